// The pack's replace-curve tool (its cell on the palette of Window > View Palette) on a space curve made
// as the space-spline scenario makes it (a circle swept along z, a line through its centre swept along
// (1, 0, 0.5)): a second, larger circle about the same centre drawn, the first circle picked as the curve
// to be replaced and the larger one as its replacement. The saved drawing's space curve then lies on the
// cylinder over the larger circle (each of its eleven points within 3e-6 of that radius, read against the
// circle as saved) and still on the plane through the line.
#include "SailvaneScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(SailvaneScenario, ReplaceCurveOfSpaceSpline) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QPoint centre(area.left() + area.width() / 2 - 150, area.top() + area.height() / 2 + 100);
    const int r = 80, larger = 120;
    const auto drawCircle = [&](int radius) {
        if (!PickFromFlyout({"CIRCLE_1", "CIRCLE_3"}, "CIRCLE_1") || !WaitForPrompt("centre"))
            return false;
        desktop.Glide(centre.x(), centre.y());
        desktop.Click(centre.x(), centre.y());
        if (!WaitForPrompt("point"))
            return false;
        desktop.Glide(centre.x() + radius, centre.y());
        desktop.Click(centre.x() + radius, centre.y());
        return true;
    };
    ASSERT_TRUE(drawCircle(r));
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
    ASSERT_TRUE(WaitForPrompt("first curve")) << "the space curve was not made";
    desktop.Key("Escape");
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(drawCircle(larger));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));

    ASSERT_TRUE(ClickPackCell("SAIL_REPLACECURVE"));
    ASSERT_TRUE(WaitForPrompt("to be replaced"));
    // The first circle where neither the line nor the larger circle passes.
    desktop.Glide(centre.x() - r, centre.y());
    desktop.Click(centre.x() - r, centre.y());
    ASSERT_TRUE(WaitForPrompt("takes this curve"));
    desktop.Glide(centre.x() - larger, centre.y());
    desktop.Click(centre.x() - larger, centre.y());
    ASSERT_TRUE(WaitForPrompt("to be replaced")) << "the tool does not ask for the next curve";
    Keep("the curve replaced", desktop.Grab());
    desktop.Key("Escape");
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));

    const std::string path = FilesFolder() + "/replaced.mvu";
    ASSERT_TRUE(SaveAs(path));
    std::vector<Curve> curves;
    ASSERT_TRUE(WaitUntil([&] { return ReadCurves(path, &curves) && curves.size() >= 3; }, seconds(20)));
    // The larger circle (the largest of the circles), the line, and the space curve (off the top plane).
    const Curve* circle = nullptr;
    const Curve* line = nullptr;
    const Curve* space = nullptr;
    double largest = 0;
    for (const Curve& c : curves) {
        if (c.kind == 10 && !c.points.empty()) {
            const double radius = CircleOf(c.points).radius;
            if (radius > largest)
                largest = radius, circle = &c;
        }
        if (c.kind == 9 && !c.vertices.empty())
            line = &c;
        double rise = 0;
        for (const auto& p : c.points)
            rise = std::max(rise, std::fabs(p[2]));
        if (rise > 0.01 && c.points.size() == 11)
            space = &c;
    }
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(space, nullptr) << "no space curve saved";
    const CircleOnDisk c = CircleOf(circle->points);
    const double lineX = line->vertices.at(0)[0];
    for (const auto& p : space->points) {
        EXPECT_NEAR(std::hypot(p[0] - c.cx, p[1] - c.cy), c.radius, 3e-6) << "off the larger cylinder";
        EXPECT_NEAR(p[2], (p[0] - lineX) / 2, 3e-6) << "off the plane through the line";
    }
}
