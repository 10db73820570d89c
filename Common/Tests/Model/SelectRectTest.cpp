// The selections that need no event wait: the one-shot rectangle pick, chains of connected curves and
// curves ordered by their distance from a click.
#include "Model/SelectionSet.h"

#include "Curves/LineEntity.h"
#include "Dialogs/SelectionPrefs.h"
#include "DrawingWindowFixture.h"

namespace {

class SelectRectTest : public DrawingWindowFixture {
protected:
    LineEntity* Line(const Vec3& a, const Vec3& b) {
        const Vec3 ends[2] = {a, b};
        LineEntity* line = MakeLineEntity(ends, 2); // added to the drawing
        line->UpdateExtents(17);
        return line;
    }
    // The window rectangle (left, top, right, bottom) of a world box, drawn from (x0, y0) to (x1, y1).
    void Drawn(double x0, double y0, double x1, double y1, int32_t rect[4]) {
        view.WorldToScreen(x0, y0, 0.0, &rect[0], &rect[1]);
        view.WorldToScreen(x1, y1, 0.0, &rect[2], &rect[3]);
        // Only top and bottom are put in order. Left and right stay as drawn, because a rectangle
        // whose left is greater than its right is how the selection recognises a fence drawn
        // leftwards.
        if (rect[3] < rect[1])
            std::swap(rect[1], rect[3]);
    }
};

TEST_F(SelectRectTest, AFenceDrawnLeftwardsTakesWhatItCrossesAndTheSettingComesBack) {
    // With this setting on, a rectangle takes only what it encloses. The leftward fence below
    // overrides it for a single pick, and the last check makes sure that it is on again.
    prefs.selectionGroup->entireExtents = 1;
    LineEntity* inside = Line(Vec3{60, 60, 0}, Vec3{90, 90, 0});
    // Runs from x 20 to 180 and so passes right through the box from 50 to 100 with both ends
    // outside.
    LineEntity* crossing = Line(Vec3{20, 70, 0}, Vec3{180, 70, 0});
    SelectRequest request = selection.defaultRequest;
    int32_t rect[4];
    Drawn(50, 50, 100, 100, rect); // rightwards: enclosed only
    selection.SelectInRect(request, rect, false, 1);
    EXPECT_EQ(inside->attributes.selected, 1);
    EXPECT_EQ(crossing->attributes.selected, 0);
    // Without this the second pick would begin with inside already selected and prove nothing
    // about it.
    selection.DeselectAll(false);

    Drawn(100, 50, 50, 100, rect); // leftwards: crossing too
    selection.SelectInRect(request, rect, false, 1);
    EXPECT_EQ(inside->attributes.selected, 1);
    EXPECT_EQ(crossing->attributes.selected, 1);
    EXPECT_EQ(prefs.selectionGroup->entireExtents, 1);
}

TEST_F(SelectRectTest, AChainOfTouchingCurvesIsSelectedFromAnyOne) {
    LineEntity* a = Line(Vec3{10, 10, 0}, Vec3{50, 10, 0});
    LineEntity* b = Line(Vec3{50, 10, 0}, Vec3{50, 50, 0});
    LineEntity* c = Line(Vec3{10, 50, 0}, Vec3{50, 50, 0}); // reversed against b
    LineEntity* apart = Line(Vec3{10, 100, 0}, Vec3{50, 100, 0});
    // Starts 0.001 beside the start of c at (10, 50), which is already too far to count as
    // connected.
    LineEntity* nearlyTouching = Line(Vec3{10.001, 50, 0}, Vec3{10.001, 90, 0});
    // a and c have a neighbour at one end only, b at both, so the chain must be followed in both
    // directions. The count of 3 includes the starting curve.
    for (LineEntity* start : {a, b, c}) {
        selection.DeselectAll(false);
        selection.SelectEntity(start, false, 1, false);
        EXPECT_EQ(selection.SelectConnectedCurves(), 3);
        EXPECT_EQ(a->attributes.selected, 1);
        EXPECT_EQ(b->attributes.selected, 1);
        EXPECT_EQ(c->attributes.selected, 1);
        EXPECT_EQ(apart->attributes.selected, 0);
        EXPECT_EQ(nearlyTouching->attributes.selected, 0);
    }
}

TEST_F(SelectRectTest, CurvesByDistanceComeNearestFirst) {
    // From the click at (100, 100) the distances are 50, 5 and 20. The curves are added in another
    // order than the expected one, so the drawing's order cannot pass for sorting.
    LineEntity* far = Line(Vec3{10, 150, 0}, Vec3{190, 150, 0});
    LineEntity* near = Line(Vec3{10, 105, 0}, Vec3{190, 105, 0});
    LineEntity* middle = Line(Vec3{10, 80, 0}, Vec3{190, 80, 0});
    SelectRequest request = selection.defaultRequest;
    ASSERT_EQ(selection.FillCurvesByDistance(request, Vec3{100, 100, 0}), 3);
    EXPECT_EQ(selection.Record(0).entity, near);
    EXPECT_EQ(selection.Record(1).entity, middle);
    EXPECT_EQ(selection.Record(2).entity, far);
    // The record also holds the nearest point on the curve, here on the line at y 105 and not at
    // the click's y 100.
    EXPECT_NEAR(selection.Record(0).hitPoints[0].y, 105, 1e-9);
}

} // namespace
