// A click where two lines lie over each other (the green one over the left half of the blue one) opens
// the Pick Object list with a line for each, the topmost first: moving over the second line highlights
// the blue line, Cancel leaves both unselected, and clicking the second line selects the blue one.
#include "Acceptance/Driver/SelectLinesScenario.h"

using namespace Acceptance;

class PickObjectScenario : public SelectLinesScenario {
protected:
    // Clicks the point and waits for the list; the boxes of its lines (top first) on the screen.
    bool OpenList(const QPoint& at, TopWindow* list, std::vector<QRect>* lines) {
        const std::set<unsigned long> before = WindowIds();
        // A click of its own: right after Cancel's click it would be the second of a double click.
        desktop.WaitOutDoubleClick();
        desktop.Click(at.x(), at.y());
        if (!WaitForNewWindow(before, list)) {
            Note("a click on the two lines opened no Pick Object list");
            return false;
        }
        std::vector<TextLine> read;
        const bool found = WaitUntil(
            [&] {
                read = ReadWindowText(*list);
                lines->clear();
                for (const TextLine& line : read)
                    if (line.text.find("Polyline") != std::string::npos)
                        lines->push_back(line.box);
                return lines->size() == 2;
            },
            seconds(10));
        if (!found)
            Note("the Pick Object list reads: " + JoinText(read));
        return found;
    }
};

TEST_F(PickObjectScenario, PickObjectOverlap) {
    QImage screen;
    ASSERT_TRUE(OpenSelectLines(&screen));
    const int blueRow = BusiestRow(screen, Area(), kBlue);
    const QRect green = BoxOfColour(screen, Band(blueRow), kGreen);
    const QRect blue = BoxOfColour(screen, Band(blueRow), kBlue);
    ASSERT_TRUE(green.isValid() && blue.isValid());
    const QPoint overlap(green.center().x(), blueRow);
    const QRect blueOnly(green.right() + 10, blueRow - 4, blue.right() - green.right() - 20, 9);

    TopWindow list;
    std::vector<QRect> lines;
    ASSERT_TRUE(OpenList(overlap, &list, &lines));
    desktop.MoveTo(lines[1].center().x(), lines[1].center().y());
    EXPECT_TRUE(Expect("the second candidate highlighted", [&](const QImage& s) {
        return CountColour(s, blueOnly, kRed) > 20 && CountColour(s, blueOnly, kBlue) == 0;
    })) << "moving over the second line did not highlight the blue line";

    QRect cancel;
    std::vector<TextLine> read = ReadWindowText(list);
    ASSERT_TRUE(FindText(read, "Cancel", &cancel)) << JoinText(read);
    desktop.Click(cancel.center().x(), cancel.center().y());
    // The pointer leaving the list's line already takes its highlight off the drawing: what Cancel left
    // is judged once the list has gone, and the next click is not given to a list still closing.
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(list.id); }, seconds(10)))
        << "Cancel left the list open";
    EXPECT_TRUE(Expect("nothing selected after Cancel", [&](const QImage& s) {
        return CountColour(s, Band(blueRow), kRed) == 0 && CountColour(s, blueOnly, kBlue) > 20 &&
               CountColour(s, Band(blueRow), kGreen) > 20;
    })) << "Cancel left a candidate selected";

    ASSERT_TRUE(OpenList(overlap, &list, &lines));
    desktop.MoveTo(lines[1].center().x(), lines[1].center().y());
    desktop.Click(lines[1].center().x(), lines[1].center().y());
    EXPECT_TRUE(Expect("the blue line selected", [&](const QImage& s) {
        return CountColour(s, blueOnly, kRed) > 20 && CountColour(s, blueOnly, kBlue) == 0;
    })) << "clicking the second line did not select the blue line";
}
