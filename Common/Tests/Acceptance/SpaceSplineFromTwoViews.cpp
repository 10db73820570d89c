// The pack's space-spline tool (its cell on the palette of Window > View Palette): a circle drawn by two
// clicks and a line drawn down the screen through its centre, both in the top view; the circle picked,
// then the line, and the sweep vectors typed as two points each: (0,0,0)-(0,0,1) for the circle and
// (0,0,0)-(1,0,0.5) for the line. The saved drawing holds the space curve where the cylinder over the
// circle meets the plane through the line that rises 1 in 2 along +x: each of its eleven points lies on
// both, read against the circle and line as saved (3e-6: the reader prints six decimals).
#include "SailvaneScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(SailvaneScenario, SpaceSplineFromTwoViews) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QPoint centre(area.left() + area.width() / 2 - 150, area.top() + area.height() / 2 + 100);
    const int r = 80;
    ASSERT_TRUE(PickFromFlyout({"CIRCLE_1", "CIRCLE_3"}, "CIRCLE_1"));
    ASSERT_TRUE(WaitForPrompt("centre"));
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    ASSERT_TRUE(WaitForPrompt("point"));
    desktop.Glide(centre.x() + r, centre.y());
    desktop.Click(centre.x() + r, centre.y());
    ASSERT_TRUE(DrawLine(QPoint(centre.x(), centre.y() - 2 * r), QPoint(centre.x(), centre.y() + 2 * r)));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));

    ASSERT_TRUE(ClickPackCell("SAIL_SPACESPLINE"));
    ASSERT_TRUE(WaitForPrompt("first curve"));
    desktop.Glide(centre.x() - r, centre.y());
    desktop.Click(centre.x() - r, centre.y());
    ASSERT_TRUE(WaitForPrompt("second curve"));
    desktop.Glide(centre.x(), centre.y() - r * 3 / 2);
    desktop.Click(centre.x(), centre.y() - r * 3 / 2);
    ASSERT_TRUE(WaitForPrompt("Sweep vector of the first"));
    ASSERT_TRUE(TypePoint("0", "0", "0"));
    ASSERT_TRUE(TypePoint("0", "0", "1"));
    ASSERT_TRUE(WaitForPrompt("Sweep vector of the second"));
    ASSERT_TRUE(TypePoint("0", "0", "0"));
    ASSERT_TRUE(TypePoint("1", "0", "0.5"));
    ASSERT_TRUE(WaitForPrompt("first curve")) << "the tool does not ask for the next space curve";
    Keep("the space curve", desktop.Grab());
    desktop.Key("Escape");
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));

    const auto check = [&](const std::string& path) {
        std::vector<Curve> curves;
        ASSERT_TRUE(SaveAs(path));
        ASSERT_TRUE(ReadCurves(path, &curves));
        // The circle, the line, the hidden definition and the space curve.
        ASSERT_GE(curves.size(), 3u);
        const CircleOnDisk circle = CircleOf(curves[0].points);
        const double lineX = curves[1].vertices.at(0)[0];
        EXPECT_NEAR(lineX, circle.cx, 3e-6) << "the line runs through the circle's centre";
        const Curve& space = curves.back();
        ASSERT_EQ(space.points.size(), 11u);
        for (const auto& p : space.points) {
            EXPECT_NEAR(std::hypot(p[0] - circle.cx, p[1] - circle.cy), circle.radius, 3e-6) << path;
            EXPECT_NEAR(p[2], (p[0] - lineX) / 2, 3e-6) << path;
        }
        EXPECT_GT(std::fabs(space.points[0][2] - space.points[10][2]) + std::fabs(space.points[5][2]), 0.01)
            << "the curve rises off the top view's plane";
    };
    check(FilesFolder() + "/space.mvu");
}
