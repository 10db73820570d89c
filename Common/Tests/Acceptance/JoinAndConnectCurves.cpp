// Join and connect from the Trim flyout: two collinear lines that touch end to start, picked one after the
// other with the join tool, become one line from the free start to the free end. With the connect tool, a
// fence round an open triangle whose gaps are below the tolerance closes every gap. Saved, the drawing holds
// the one joined line and the triangle's three lines meeting end to end.
#include "Acceptance/Driver/TrimScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(TrimScenario, JoinAndConnectCurves) {
    QImage shown;
    ASSERT_TRUE(OpenTrimDrawing("TrimConnect.mvu", &shown));
    // Blue lines from (5, 15) to (9, 15) and on to (15, 15); the magenta triangle (6, 5), (14, 5), (10, 11).
    TakeScale(shown, 10, 5, 15);

    // Join: the flyout's fifth cell.
    ASSERT_TRUE(PickFlyoutCell(TrimCellIcons(), 4, 7));
    ASSERT_TRUE(WaitForPrompt("two curves to join"));
    ClickAt(7, 15);
    ClickAt(12, 15);
    ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(10)))
        << "the two picks changed nothing";

    // Connect: the flyout's fourth cell; a fence round the triangle takes its three lines at once.
    ASSERT_TRUE(PickFlyoutCell(TrimCellIcons(), 3, 7));
    ASSERT_TRUE(WaitForPrompt("two curves near the ends"));
    Drag(At(5, 3.5), At(15, 12.5));

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string saved = FilesFolder() + "/connected.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    const std::vector<Curve> joined = OfColour(curves, 0, 0, 255);
    ASSERT_EQ(joined.size(), 1u) << "the two lines became one";
    const double from = std::min(joined[0].points.front()[0], joined[0].points.back()[0]);
    const double to = std::max(joined[0].points.front()[0], joined[0].points.back()[0]);
    EXPECT_NEAR(from, 5, 1e-9);
    EXPECT_NEAR(to, 15, 1e-9);
    for (const auto& p : joined[0].points)
        EXPECT_NEAR(p[1], 15, 1e-9);

    const std::vector<Curve> sides = OfColour(curves, 255, 0, 255);
    ASSERT_EQ(sides.size(), 3u);
    // Every end of a side lies exactly on an end of another side.
    for (size_t i = 0; i < sides.size(); ++i)
        for (const auto* end : {&sides[i].points.front(), &sides[i].points.back()}) {
            double nearest = 1e9;
            for (size_t j = 0; j < sides.size(); ++j)
                if (j != i)
                    for (const auto* other : {&sides[j].points.front(), &sides[j].points.back()})
                        nearest =
                            std::min(nearest, std::hypot((*end)[0] - (*other)[0], (*end)[1] - (*other)[1]));
            EXPECT_LT(nearest, 1e-9) << "a gap of " << nearest << " stayed open";
        }
}
