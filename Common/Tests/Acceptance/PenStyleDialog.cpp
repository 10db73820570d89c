// Attributes > Line Styles > Pen Style... makes a new pen style named "Wide" with the dialog's first colour
// and its 4-pixel weight; the new style then stands at the end of the Line Styles menu, and chosen there
// for two selected lines it gives both pen style 10 (the first style of the user's), black and 4 pixels
// wide in the saved drawing. While the dialog is open a click on the frame leaves the dialog on top and
// active: the rest of the name typed after it goes into the dialog. A second new style under the same name
// is refused and the dialog stays open.
#include "Acceptance/Driver/TwoLinesScenario.h"

#include <algorithm>

using namespace Acceptance;

TEST_F(TwoLinesScenario, PenStyleDialog) {
    ASSERT_TRUE(OpenTwoLines());

    // The dialog opens without the keyboard: a click on its "Name:" label makes it the active window.
    // Then a click in the name field, (8, 25) - (148, 46) of the dialog's 156 x 268 layout, the name typed,
    // the weight list opened at (8, 121) - (148, 142) and its item "4 pixel" clicked, and OK, the default
    // button at (8, 237) - (70, 260). `beforeOk` gets the windows shown just before OK. With `frameClick`
    // the frame is clicked, away from the dialog, halfway through the name.
    auto newStyle = [&](const std::string& name, TopWindow* shown, std::set<unsigned long>* beforeOk,
                        bool frameClick) {
        const std::set<unsigned long> windows = WindowIds();
        const QImage under = desktop.Grab();
        if (!ChooseSubMenuItem("Attributes", "Line Styles", "Pen Style"))
            return false;
        if (!WaitForNewWindow(windows, shown) || shown->title.find("Pen Style") != 0) {
            Note("the window \"" + shown->title + "\" is not the Pen Style dialog");
            return false;
        }
        WaitUntilPainted(shown->frame, under);
        const std::vector<TextLine> words = ReadWindowText(*shown);
        QRect label;
        if (!FindText(words, "Name:", &label)) {
            Note("the dialog reads: " + JoinText(words));
            return false;
        }
        auto at = [&](int x, int y) {
            return QPoint(shown->frame.left() + shown->frame.width() * x / 156,
                          shown->frame.top() + shown->frame.height() * y / 268);
        };
        for (const QPoint& p : {label.center(), at(78, 35)}) {
            desktop.Glide(p.x(), p.y());
            desktop.Click(p.x(), p.y());
        }
        if (frameClick) {
            TopWindow frame;
            if (!WaitForFrame(&frame)) {
                Note("no frame to click");
                return false;
            }
            // The dialog as it shows once the first half of the name has come into its field.
            const QRect field(at(10, 27), at(146, 44));
            const std::string first = name.substr(0, name.size() / 2);
            const QImage empty = desktop.Grab();
            desktop.Type(first);
            QImage held;
            if (!WaitForScreen(
                    "the name begun", [&](const QImage& s) { return CountChanged(empty, s, field) > 30; },
                    seconds(5), &held)) {
                Note("the name field took no keys");
                return false;
            }
            // The corner of the drawing area farthest from the dialog.
            const QRect area = DrawingArea(frame).adjusted(20, 20, -20, -20);
            QPoint away = area.topLeft();
            for (const QPoint& corner : {area.topRight(), area.bottomLeft(), area.bottomRight()})
                if ((corner - shown->frame.center()).manhattanLength() >
                    (away - shown->frame.center()).manhattanLength())
                    away = corner;
            desktop.Glide(away.x(), away.y());
            desktop.Click(away.x(), away.y());
            desktop.Type(name.substr(first.size()));
            // Below the name field the dialog shows as it did before the click; inside the field the
            // whole name reads.
            const QRect below(at(0, 50), shown->frame.bottomRight());
            int changed = 0;
            std::string read;
            if (!WaitForScreen(
                    "the dialog on top after a click on the frame",
                    [&](const QImage& s) {
                        changed = CountChanged(held, s, below);
                        read = JoinText(ReadText(s, field));
                        return changed < below.width() * below.height() / 100 && Reads(read, name);
                    },
                    seconds(5))) {
                Note("after the click on the frame " + std::to_string(changed) +
                     " pixels of the dialog changed; its name field reads: " + read);
                return false;
            }
        } else {
            desktop.Type(name);
        }
        const std::set<unsigned long> beforeList = WindowIds();
        const QImage dialogShown = desktop.Grab();
        const QPoint weights = at(78, 131);
        desktop.Glide(weights.x(), weights.y());
        desktop.Click(weights.x(), weights.y());
        TopWindow list;
        if (!WaitForNewWindow(beforeList, &list)) {
            Note("the weight list did not open");
            return false;
        }
        WaitUntilPainted(list.frame, dialogShown);
        const std::vector<TextLine> items = ReadWindowText(list);
        // Read exactly: the reader's tolerance would take "1 pixel" for "4 pixel".
        QRect fourPixels;
        const auto four = std::find_if(items.begin(), items.end(),
                                       [](const TextLine& item) { return item.text.rfind("4 pix", 0) == 0; });
        if (four != items.end())
            fourPixels = four->box;
        if (four == items.end()) {
            Note("the weight list reads: " + JoinText(items));
            return false;
        }
        desktop.Glide(fourPixels.left() + 8, fourPixels.center().y());
        desktop.Click(fourPixels.left() + 8, fourPixels.center().y());
        if (!WaitUntil([&] { return !WindowIds().count(list.id); }, seconds(5)))
            return false;
        Keep("the pen style filled in", desktop.Grab());
        *beforeOk = WindowIds();
        const QPoint ok = at(39, 248);
        desktop.Glide(ok.x(), ok.y());
        desktop.Click(ok.x(), ok.y());
        return true;
    };
    TopWindow dialog;
    std::set<unsigned long> beforeOk;
    ASSERT_TRUE(newStyle("Wide", &dialog, &beforeOk, true));
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(10)))
        << "OK did not end the Pen Style dialog";

    ASSERT_TRUE(SelectBothLines());
    ASSERT_TRUE(ChooseSubMenuItem("Attributes", "Line Styles", "Wide"));
    std::vector<EntityLook> looks;
    ASSERT_TRUE(SaveAs(FilesFolder() + "/wide.mvu"));
    ASSERT_TRUE(ReadEntityLooks(FilesFolder() + "/wide.mvu", &looks));
    ASSERT_EQ(looks.size(), 2u);
    for (const EntityLook& line : looks) {
        EXPECT_EQ(line.penStyle, 10);
        EXPECT_EQ(line.colour[0] + line.colour[1] + line.colour[2], 0);
        EXPECT_NEAR(line.width, 4.0, 1e-6);
    }

    // The same name again: the box says so and the dialog stays.
    ASSERT_TRUE(newStyle("Wide", &dialog, &beforeOk, false));
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(beforeOk, &box)) << "no box said the name is taken";
    const std::vector<TextLine> said = ReadWindowText(box);
    EXPECT_TRUE(FindText(said, "already in use")) << JoinText(said);
    ASSERT_TRUE(DismissBox(box));
    EXPECT_TRUE(WindowIds().count(dialog.id)) << "the Pen Style dialog closed on a refused name";
}
