// A text of two lines, "alpha" and "bravo", typed with the Text tool (Ctrl+Enter breaks the line), is
// double-clicked with the Select tool: its Parameters tab shows the two lines. A third line, "charlie",
// added at the end and applied gives a saved text of the three joined by "\P", and the window shows three
// lines. Edit > Undo gives back two (on screen and on disk); after Edit > Redo the drawing, saved and
// opened again, keeps the three.
#include "Acceptance/Driver/ConeScenario.h"
#include "Acceptance/TextLineBands.h"

using namespace Acceptance;

namespace {

// The columns of the region whose pixels changed, as one span (left, right); (0, -1) for none.
std::pair<int, int> TextColumns(const QImage& before, const QImage& after, const QRect& region) {
    std::pair<int, int> span{0, -1};
    for (int x = region.left(); x <= region.right(); ++x) {
        if (CountChanged(before, after, QRect(x, region.top(), 1, region.height())) == 0)
            continue;
        if (span.second < span.first)
            span.first = x;
        span.second = x;
    }
    return span;
}

} // namespace

TEST_F(ConeScenario, ObjectInfoTextLines) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");
    // Left in the window, clear of Object Info at the frame's right edge.
    const int left = area.left() + area.width() / 10, cy = area.top() + area.height() / 3;
    const QRect strip(left - 10, cy - area.height() / 4, area.width() / 3, area.height() / 2);

    ASSERT_TRUE(PickFromFlyout({"TEXT"}, "TEXT"));
    ASSERT_TRUE(WaitForPrompt("text starts"));
    desktop.Glide(left, cy);
    desktop.Click(left, cy);
    ASSERT_TRUE(WaitForPrompt("Type the text"));
    desktop.Type("alpha");
    desktop.Key("Return", Control);
    desktop.Type("bravo");
    // Enter ends the text and starts the next a line lower; Escape leaves that one empty.
    desktop.Key("Return");
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("text starts"));
    std::vector<std::pair<int, int>> bands;
    QImage typed;
    ASSERT_TRUE(WaitForScreen(
        "two lines typed",
        [&](const QImage& s) {
            bands = ChangedBands(before, s, strip);
            typed = s;
            return bands.size() == 2;
        },
        seconds(10)))
        << "the typed text shows as " << bands.size() << " bands of rows";

    // On the first line's glyphs.
    const std::pair<int, int> columns = TextColumns(before, typed, strip);
    ASSERT_LT(columns.first, columns.second);
    const QPoint onText((columns.first + columns.second) / 2, (bands[0].first + bands[0].second) / 2);
    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(onText, &dialog))
        << "a double click on the text opened no Object Info";
    std::vector<TextLine> lines;
    QRect tab, alpha, bravo;
    // The page's edit fills the tab under its label "Text:": its lines are read there alone, a line at a
    // time (read word by word, the first line runs into the label).
    const auto readEdit = [&] {
        std::vector<TextLine> words = ReadText(desktop.Grab(dialog.frame), dialog.frame, true);
        if (!FindText(words, "Parameters", &tab))
            return words;
        const QRect edit(dialog.frame.left() + 4, tab.bottom() + 24, dialog.frame.width() - 8, 150);
        return ReadText(desktop.Grab(dialog.frame), edit);
    };
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = readEdit();
            return FindText(lines, "alpha", &alpha) && FindText(lines, "bravo", &bravo);
        },
        seconds(10)))
        << JoinWords(lines);
    EXPECT_GT(bravo.top(), alpha.bottom()) << "the tab shows the two lines on one line";
    EXPECT_LT(std::abs(bravo.left() - alpha.left()), 6)
        << "the second line does not start where the first does";

    // The third line, after the last: the caret put at the very end of the edit.
    desktop.Click(bravo.right() + 20, bravo.center().y());
    desktop.Key("End", Control);
    desktop.Key("Return");
    desktop.Type("charlie");
    QRect charlie;
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = readEdit();
            return FindText(lines, "charlie", &charlie);
        },
        seconds(10)))
        << JoinWords(lines);
    EXPECT_GT(charlie.top(), bravo.bottom());
    ClickObjectInfoApply(dialog);
    EXPECT_TRUE(WaitForScreen(
        "three lines",
        [&](const QImage& s) {
            bands = ChangedBands(before, s, strip);
            return bands.size() == 3;
        },
        seconds(15)))
        << "after Apply the text shows as " << bands.size() << " bands of rows";
    const std::string applied = FilesFolder() + "/applied.mvu";
    ASSERT_TRUE(SaveAs(applied));
    EXPECT_TRUE(FileHoldsWideText(applied, "alpha\\Pbravo\\Pcharlie")) << "no text of the three lines saved";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "two lines again",
        [&](const QImage& s) {
            bands = ChangedBands(before, s, strip);
            return bands.size() == 2;
        },
        seconds(15)))
        << "after Edit > Undo the text shows as " << bands.size() << " bands of rows";
    const std::string undone = FilesFolder() + "/undone.mvu";
    ASSERT_TRUE(SaveAs(undone));
    EXPECT_TRUE(FileHoldsWideText(undone, "alpha\\Pbravo"));
    EXPECT_FALSE(FileHoldsWideText(undone, "charlie")) << "the undone drawing still holds the third line";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen(
        "three lines redone",
        [&](const QImage& s) {
            bands = ChangedBands(before, s, strip);
            return bands.size() == 3;
        },
        seconds(15)))
        << "after Edit > Redo the text shows as " << bands.size() << " bands of rows";
    const std::string redone = FilesFolder() + "/redone.mvu";
    ASSERT_TRUE(SaveAs(redone));
    ASSERT_TRUE(ExitProgram());
    ASSERT_TRUE(StartAndWait({redone}));
    ASSERT_TRUE(FindDrawingArea());
    const std::string reopened = FilesFolder() + "/reopened.mvu";
    ASSERT_TRUE(SaveAs(reopened));
    EXPECT_TRUE(FileHoldsWideText(reopened, "alpha\\Pbravo\\Pcharlie")) << "the three lines did not stay";
}
