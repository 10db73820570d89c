// Measure > Analysis Display > Zebra Stripes with nothing that can be analysed selected only says so in a
// box, and the drawing window stays as it was.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, AnalysisNeedsASolid) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QImage before = Look("empty drawing");
    const std::set<unsigned long> windows = WindowIds();
    ASSERT_TRUE(ChooseSubMenuItem("Measure", "Analysis Display", "Zebra Stripes"));
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(windows, &box)) << "no box says that nothing can be analysed";
    EXPECT_NE(box.title.find("Analysis"), std::string::npos) << box.title;
    const std::vector<TextLine> text = ReadWindowText(box);
    EXPECT_TRUE(FindText(text, "Select at least one solid")) << JoinText(text);
    EXPECT_TRUE(DismissBox(box));
    int changed = -1;
    EXPECT_TRUE(WaitForScreen(
        "after the box",
        [&](const QImage& screen) {
            changed = CountChanged(before, screen, Area(), 40);
            return changed < 50;
        },
        seconds(5)))
        << changed << " pixels of the drawing window changed";
}
