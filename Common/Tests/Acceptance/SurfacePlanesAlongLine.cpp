// The Surface flyout's infinite-plane cell on a drawing of one blue line 10 long, its choice "Along a
// Curve" taken from the prompt bar's drop-down: a click on the line puts five planes along it (the count
// field reads 5). A count of 3 typed replaces them by three, a count of 4 typed after it by four, and one
// Edit > Undo brings the three back: each change replaced exactly the planes the one before made, and the
// line stays. Counts are of the infinite planes the saved drawing holds.
#include "Acceptance/Driver/TrimScenario.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Acceptance;

TEST_F(TrimScenario, SurfacePlanesAlongLine) {
    const auto countOf = [](const std::vector<EntityContents>& contents, int kind) {
        return int(std::count_if(contents.begin(), contents.end(),
                                 [&](const EntityContents& e) { return e.kind == kind; }));
    };
    // The number read in the field box under the label.
    const auto fieldShown = [](const std::vector<TextLine>& bar, const std::string& label) {
        for (const TextLine& word : bar) {
            if (!Reads(word.text, label))
                continue;
            for (const TextLine& box : bar)
                if (box.box.top() > word.box.bottom() && std::abs(box.box.left() - word.box.left()) < 40) {
                    const size_t digit = box.text.find_first_of("-0123456789");
                    if (digit != std::string::npos)
                        return std::strtod(box.text.c_str() + digit, nullptr);
                }
        }
        return std::nan("");
    };
    std::vector<EntityContents> contents;
    int step = 0;
    // Saves the drawing until it holds the planes (and still the line).
    const auto planesSaved = [&](int planes) {
        const std::string path = FilesFolder() + "/planes-" + std::to_string(++step) + ".mvu";
        return WaitUntil(
            [&] {
                return SaveAs(path) && ReadDrawingContents(path, &contents) &&
                       countOf(contents, 2) == planes && countOf(contents, 9) == 1;
            },
            seconds(20));
    };
    QImage shown;
    ASSERT_TRUE(OpenTrimDrawing("SurfaceTubeLine.mvu", &shown));
    TakeScale(shown, 10, 0, 0);

    ASSERT_TRUE(PickFlyoutCell({"PLANESURF", "SURFACE_REVOLVE_2PTS", "TUBE"}, 0, 9));
    ASSERT_TRUE(WaitForPrompt("plane's point")) << "the plane cell did not start";
    const std::set<unsigned long> beforeList = WindowIds();
    {
        QRect current;
        std::vector<TextLine> bar;
        ASSERT_TRUE(WaitUntil(
            [&] {
                bar = ReadPromptBar();
                return FindText(bar, "Normal", &current);
            },
            seconds(10)))
            << JoinText(bar);
        desktop.Glide(current.center().x(), current.center().y());
        desktop.Click(current.center().x(), current.center().y());
        TopWindow list;
        ASSERT_TRUE(WaitForNewWindow(beforeList, &list)) << "the drop-down did not open";
        const std::vector<TextLine> items = ReadWindowText(list);
        QRect item;
        ASSERT_TRUE(FindText(items, "Along a Curve", &item)) << JoinText(items);
        desktop.Glide(item.center().x(), item.center().y());
        desktop.Click(item.center().x(), item.center().y());
    }
    ASSERT_TRUE(WaitForPrompt("curve for the planes")) << "the choice did not turn to planes along a curve";
    double count = std::nan("");
    EXPECT_TRUE(WaitUntil([&] { return (count = fieldShown(ReadPromptBar(), "Planes")) == 5; }, seconds(10)))
        << "the count field reads " << count;
    ClickAt(5, 0);
    EXPECT_TRUE(planesSaved(5)) << countOf(contents, 2) << " planes after the pick";

    ASSERT_TRUE(TypeIntoField("Planes:", "3"));
    EXPECT_TRUE(planesSaved(3)) << countOf(contents, 2) << " planes after 3 typed";
    // A second count typed without picking again replaces those in turn.
    ASSERT_TRUE(TypeIntoField("Planes:", "4"));
    EXPECT_TRUE(planesSaved(4)) << countOf(contents, 2) << " planes after 4 typed";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Plane"));
    EXPECT_TRUE(planesSaved(3)) << countOf(contents, 2) << " planes after one undo";
}
