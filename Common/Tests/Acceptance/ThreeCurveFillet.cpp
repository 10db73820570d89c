// The fillet of three curves from the Corner flyout: two level lines drawn with the line tool and an upright
// one across both, clicked level, upright, level. The arc that comes touches all three, its radius half the
// lines' distance; the upright line, touched in the middle, goes, and the level lines keep their parts away
// from it, ending at the arc. One step ("Undo Three-Curve Fillet") brings the three lines back.
#include "Acceptance/Driver/CornerScenario.h"

using namespace Acceptance;

TEST_F(CornerScenario, ThreeCurveFillet) {
    ASSERT_TRUE(StartAndWait() && FindDrawingArea());
    const QRect area = Area();
    const int left = area.left() + area.width() / 4, right = area.left() + area.width() * 3 / 4;
    const int low = area.top() + area.height() * 2 / 3, high = area.top() + area.height() / 3;
    const int across = left + area.width() / 10;
    DrawnLine lower, upper, cross;
    lower.from = QPoint(left, low), lower.to = QPoint(right, low);
    upper.from = QPoint(left, high), upper.to = QPoint(right, high);
    cross.from = QPoint(across, low + 60), cross.to = QPoint(across, high - 60);
    std::vector<DrawnLine*> lines{&lower, &upper, &cross};
    ASSERT_TRUE(DrawLines(lines));

    ASSERT_TRUE(PickCornerTool(1));
    ASSERT_TRUE(WaitForPrompt("three curves"));
    const QImage before = Look("three lines");
    ClickOn(lower.At(0.6));
    ClickOn(cross.At(0.5));
    ClickOn(upper.At(0.6));
    const QRect gone(across - 3, (low + high) / 2 - 20, 7, 40);
    EXPECT_TRUE(WaitForScreen(
        "the upright line replaced", [&](const QImage& s) { return CountChanged(before, s, gone) > 10; },
        seconds(10)))
        << "the crossing line still shows in the middle";
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    std::vector<Curve> curves;
    ASSERT_TRUE(SaveAndRead("fillet3.mvu", &curves));

    const std::vector<Curve> arcs = OfKind(curves, 10);
    ASSERT_EQ(arcs.size(), 1u);
    const std::vector<Point>& p = arcs[0].points;
    Point centre{};
    double radius = 0;
    ASSERT_TRUE(CircleThrough(p.front(), p[p.size() / 2], p.back(), &centre, &radius));
    const double gap = OffLine(upper.a, lower.a, lower.b);
    EXPECT_NEAR(radius, gap / 2, 1e-5) << "the arc spans the distance of the level lines";
    for (const DrawnLine* line : {&lower, &upper, &cross})
        EXPECT_NEAR(OffLine(centre, line->a, line->b), radius, 1e-5) << "the arc touches each line";
    // The arc's ends are its touch points on the level lines; the crossing line's touch point is its middle.
    const Point ends[2] = {p.front(), p.back()};
    for (const DrawnLine* line : {&lower, &upper}) {
        const Point* end =
            OffLine(ends[0], line->a, line->b) < OffLine(ends[1], line->a, line->b) ? &ends[0] : &ends[1];
        EXPECT_NEAR(OffLine(*end, line->a, line->b), 0, 1e-5);
        // The part kept runs from the touch point away from the crossing line: to the right end.
        const Point far = line->a[0] > line->b[0] ? line->a : line->b;
        EXPECT_TRUE(HasLine(curves, far, *end)) << "the level line keeps its part away from the crossing";
    }
    EXPECT_EQ(Lines(curves).size(), 2u) << "the crossing line is gone";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Three-Curve Fillet"));
    ASSERT_TRUE(SaveAndRead("undone.mvu", &curves));
    EXPECT_EQ(OfKind(curves, 10).size(), 0u);
    EXPECT_EQ(Lines(curves).size(), 3u);
    for (const DrawnLine* line : {&lower, &upper, &cross})
        EXPECT_TRUE(HasLine(curves, line->a, line->b)) << "each line as drawn";
}
