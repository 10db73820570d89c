// The curve fill of the Corner flyout between two lines drawn with the line tool that stop short of each
// other: clicked near the level line's right end and near the upright line's lower end, a free-form curve
// comes that starts at the one end and ends at the other, leaving the first line along its direction and
// reaching the second along its own; both lines stay as drawn. One step ("Undo Curve Fill") takes it away.
#include "Acceptance/Driver/CornerScenario.h"

using namespace Acceptance;

namespace {

// The cosine of the angle between two directions.
double FillCosine(const std::array<double, 3>& u, const std::array<double, 3>& v) {
    const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2], vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    return (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / std::sqrt(uu * vv);
}

} // namespace

TEST_F(CornerScenario, CurveFillTwoLines) {
    ASSERT_TRUE(DrawCornerLines());
    ASSERT_TRUE(PickCornerTool(2));
    ASSERT_TRUE(WaitForPrompt("end to fill from"));
    const QImage before = Look("lines before the fill");
    ClickOn(level.At(0.9));
    EXPECT_TRUE(WaitForPrompt("end to fill to"));
    ClickOn(upright.At(0.1));
    const QRect corner(upright.from.x() - 40, upright.from.y(), 40, 40);
    EXPECT_TRUE(WaitForScreen(
        "the fill drawn", [&](const QImage& s) { return CountChanged(before, s, corner) > 10; }, seconds(10)))
        << "no curve showed in the gap";
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    std::vector<Curve> curves;
    ASSERT_TRUE(SaveAndRead("filled.mvu", &curves));

    const std::vector<Curve> fills = OfKind(curves, 17);
    ASSERT_EQ(fills.size(), 1u) << "one free-form curve";
    const std::vector<Point>& p = fills[0].points;
    const Point corner3 = Corner();
    // The near ends of the lines: the ends next to the corner.
    const Point from = FarEnd(level) == level.a ? level.b : level.a;
    const Point to = FarEnd(upright) == upright.a ? upright.b : upright.a;
    EXPECT_LT(Length(p.front(), from), kReadBack) << "the fill starts at the level line's end";
    EXPECT_LT(Length(p.back(), to), kReadBack) << "the fill ends at the upright line's end";
    // It goes on from each line towards the corner, within a few degrees of the line's own direction over
    // its first and last tenth.
    EXPECT_GT(FillCosine(Minus(p[1], p[0]), Minus(corner3, from)), std::cos(10 * M_PI / 180));
    EXPECT_GT(FillCosine(Minus(p[p.size() - 1], p[p.size() - 2]), Minus(to, corner3)),
              std::cos(10 * M_PI / 180));
    EXPECT_EQ(Lines(curves).size(), 2u);
    EXPECT_TRUE(HasLine(curves, level.a, level.b));
    EXPECT_TRUE(HasLine(curves, upright.a, upright.b));

    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Curve Fill"));
    ASSERT_TRUE(SaveAndRead("undone.mvu", &curves));
    EXPECT_EQ(OfKind(curves, 17).size(), 0u);
    ExpectWholeLines(curves);
}
