// The scale tool by factors on a drawn line chosen with Edit > Select All. The mode is chosen with the mouse
// from the prompt bar's drop-down: that press is the drop-down's, and the tool still waits for its base
// point. With the three factors typed equal, the click on the base point first shows the box that says the
// scale is uniform, and once it is closed the line is twice as long, still starting at the base point. The
// mode chosen is remembered for the next time.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <algorithm>
#include <cctype>

using namespace Acceptance;

TEST_F(ConeScenario, ScaleByFactors) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QImage before = Look("before");
    const QRect area(Area().left(), Area().center().y() + 40, Area().width(),
                     Area().bottom() - Area().center().y() - 40);
    const int length = Area().width() / 10;
    const int left = Area().left() + Area().width() / 5, row = Area().top() + Area().height() * 3 / 4;
    const QRect along(left + 10, row - 3, length - 20, 7);
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    desktop.Glide(left, row);
    desktop.Click(left, row);
    desktop.Glide(left + length, row);
    desktop.Click(left + length, row);
    ASSERT_TRUE(WaitForScreen(
        "line drawn", [&](const QImage& s) { return CountChanged(before, s, along) > along.width() * 3 / 4; },
        seconds(10)))
        << "no line between the two clicks";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(WaitForScreen(
        "the line selected", [&](const QImage& s) { return CountColour(s, area, kRed) > length / 2; },
        seconds(10)));

    ASSERT_TRUE(PickFromFlyout({"XLATE_MOVE", "ROTATE_3PTS", "ROTATE_ANGLE", "XFORM_SCALE", "XFORM_MIRROR"},
                               "XFORM_SCALE"));
    ASSERT_TRUE(WaitForPrompt("Factor"));
    const std::set<unsigned long> beforeList = WindowIds();
    unsigned long listId = 0;
    {
        // The drop-down shows the mode in force; a click opens its list, a click on an item chooses it.
        QRect shown;
        const std::vector<TextLine> bar = ReadPromptBar();
        ASSERT_TRUE(FindText(bar, "By Reference", &shown)) << JoinText(bar);
        desktop.Glide(shown.center().x(), shown.center().y());
        desktop.Click(shown.center().x(), shown.center().y());
        TopWindow list;
        ASSERT_TRUE(WaitForNewWindow(beforeList, &list)) << "the drop-down did not open";
        listId = list.id;
        const std::vector<TextLine> items = ReadWindowText(list);
        QRect item;
        ASSERT_TRUE(FindText(items, "By Factors", &item)) << JoinText(items);
        desktop.Glide(item.center().x(), item.center().y());
        desktop.Click(item.center().x(), item.center().y());
    }
    ASSERT_TRUE(WaitForPrompt("Scale X: Scale Y:")) << "the tool did not turn to the mode chosen";
    // Nothing took a press as a point: the list has gone and no box came, the prompt still asks for the base
    // point.
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(listId); }, seconds(10))) << "the list stays open";
    TopWindow early;
    ASSERT_FALSE(WaitForNewWindow(beforeList, &early, milliseconds(500)))
        << "a window came after the mode was chosen (the list's press taken as a point?): " << early.title;
    EXPECT_TRUE(WaitForPrompt("base point"));
    EXPECT_GT(CountColour(desktop.Grab(), along, kRed), along.width() * 3 / 4) << "the line changed";
    ASSERT_TRUE(TypeIntoField("Scale X:", "2", "Tab"));
    // Tab has moved on to the next field with its text selected.
    desktop.Type("2");
    desktop.Key("Tab");
    desktop.Type("2");
    desktop.Key("Return");
    // The three factors taken: the fields read 2, 2 and 2, the only numbers on the prompt bar (a field's
    // frame may read as a stroke beside its digit).
    std::string factors;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::vector<TextLine> words = ReadPromptBar();
            factors = JoinWords(words);
            std::string digits;
            for (const TextLine& word : words)
                if (std::none_of(word.text.begin(), word.text.end(),
                                 [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                    for (char c : word.text)
                        if (std::isdigit(static_cast<unsigned char>(c)))
                            digits += c;
            return digits == "222";
        },
        seconds(10)))
        << "the prompt bar reads " << factors;

    // By now the program has read the list's press and all the typing after it: still no window came.
    const std::set<unsigned long> beforeBox = WindowIds();
    EXPECT_TRUE(std::includes(beforeList.begin(), beforeList.end(), beforeBox.begin(), beforeBox.end()))
        << "a window came after the mode was chosen (the list's press taken as a point?)";
    desktop.Glide(left, row);
    desktop.Click(left, row);
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(beforeBox, &box)) << "no box before the uniform scale";
    const std::vector<TextLine> said = ReadWindowText(box);
    EXPECT_TRUE(FindText(said, "uniform")) << JoinText(said);
    ASSERT_TRUE(DismissBox(box));

    const QRect doubled(left + length + 10, row - 3, length - 20, 7);
    EXPECT_TRUE(WaitForScreen(
        "scaled",
        [&](const QImage& s) {
            return CountColour(s, doubled, kRed) > doubled.width() * 3 / 4 &&
                   CountColour(s, along, kRed) > along.width() * 3 / 4;
        },
        seconds(10)))
        << "the line is not twice as long from the base point";

    QFile prompt(QString::fromStdString(UserSettingsFolder() + "/prompt.ini"));
    ASSERT_TRUE(prompt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(prompt.readAll().contains("CurMenuItem18=2")) << "the chosen mode is not remembered";
}
