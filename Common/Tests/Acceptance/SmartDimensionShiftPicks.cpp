// The smart dimension tool with Shift held through two picks, on a fresh drawing of two level lines one
// above the other and a slanted line beside them, all drawn with the line tool: the lower level line and
// the slanted line make an angular dimension (83) of the angle between them on the side of the clicks,
// and the two level lines a dimension of subtype 76 between the two picked points, one on each line.
// Judged on the drawing saved and read back.
#include "Acceptance/Driver/CornerScenario.h"
#include "Acceptance/Driver/DimensionToolScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

constexpr double kShiftAngleOnDisk = 0.01;
// The dimension reader writes four decimals; the curve reader six.
constexpr double kShiftPointOnDisk = 2e-4;

} // namespace

class SmartShiftScenario : public CornerScenario {
protected:
    // Two picks with Shift held, then a click where the dimension is to stand.
    bool ShiftPicksAndPlace(const QPoint& first, const QPoint& second, const QPoint& place) {
        if (!WaitForPrompt("curve or point to dimension"))
            return false;
        desktop.HoldModifiers(Shift, true);
        ClickOn(first);
        const bool asked = WaitForPrompt("second curve or point");
        ClickOn(second);
        desktop.HoldModifiers(Shift, false);
        if (!asked || !WaitForPrompt("place the dimension"))
            return false;
        desktop.Glide(place.x(), place.y(), 8);
        desktop.Click(place.x(), place.y());
        return WaitForPrompt("curve or point to dimension");
    }
};

TEST_F(SmartShiftScenario, SmartDimensionShiftPicks) {
    ASSERT_TRUE(StartAndWait() && FindDrawingArea());
    const QRect area = Area();
    auto at = [&](double fx, double fy) {
        return QPoint(area.left() + int(area.width() * fx), area.top() + int(area.height() * fy));
    };
    DrawnLine lower, upper, slanted;
    lower.from = at(0.15, 0.75);
    lower.to = at(0.45, 0.75);
    upper.from = at(0.15, 0.45);
    upper.to = at(0.45, 0.45);
    slanted.from = at(0.55, 0.70);
    slanted.to = at(0.75, 0.35);
    std::vector<DrawnLine*> lines{&lower, &upper, &slanted};
    ASSERT_TRUE(DrawLines(lines));

    ASSERT_TRUE(PickFromFlyout(DimensionToolScenario::DimensionCellIcons(), "DIM_SMART"));
    ASSERT_TRUE(ShiftPicksAndPlace(lower.At(0.7), slanted.At(0.5), at(0.6, 0.8)));
    ASSERT_TRUE(ShiftPicksAndPlace(lower.At(0.4), upper.At(0.6), at(0.1, 0.6)));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));

    const std::string path = FilesFolder() + "/shift.mvu";
    std::vector<Dimension> dimensions;
    ASSERT_TRUE(SaveAs(path) && ReadDimensions(path, &dimensions));
    ASSERT_EQ(dimensions.size(), 2u);

    // The angle between the level line's ray to the left and the slanted line's ray up and to the right.
    EXPECT_EQ(dimensions[0].subtype, 83);
    double expected = 0;
    ASSERT_TRUE(AngleAtCrossing(lower, slanted, &expected));
    EXPECT_NEAR(dimensions[0].value, expected, kShiftAngleOnDisk);

    // Between the picks: one point on each level line, as far apart as the lines.
    EXPECT_EQ(dimensions[1].subtype, 76);
    ASSERT_GE(dimensions[1].points.size(), 2u);
    const QPointF p = dimensions[1].points[0], q = dimensions[1].points[1];
    EXPECT_NEAR(p.y(), lower.a[1], kShiftPointOnDisk) << "the first point is not on the lower line";
    EXPECT_NEAR(q.y(), upper.a[1], kShiftPointOnDisk) << "the second point is not on the upper line";
    EXPECT_NEAR(dimensions[1].value, std::hypot(q.x() - p.x(), q.y() - p.y()), kShiftPointOnDisk);
}
