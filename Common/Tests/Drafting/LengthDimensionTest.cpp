// Length dimensions: the value along the curve, the offset dimension line and its segment count, the
// text, explode, dragged handles, and the geometry and value kept once the curve is deleted.
#include "Drafting/LengthDimension.h"

#include "Curves/LineEntity.h"
#include "DimensionTestStyle.h"
#include "Drafting/DimensionSettings.h"
#include "Drafting/Fonts.h"
#include "Drafting/TextEntity.h"
#include "DraftingFixture.h"
#include "DraftingTestSupport.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds length dimensions on straight polylines and compares their display points, values and
// text with positions worked out by hand. Regenerate must run after a style or curve is changed
// directly; it rebuilds the display points, which hold the pieces of the dimension line first, two
// points each, and the two extension lines in the last four. While the curve exists the dimension
// is linked to it, so tests call DetachLinks before the two go out of scope. Other tests delete
// the curve first and check that the dimension goes on from what it has kept.
void ExpectPointNear(const Vec3& p, const Vec3& expected, const std::string& what) {
    EXPECT_NEAR(p.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(p.y, expected.y, 1e-6) << what;
    EXPECT_NEAR(p.z, expected.z, 1e-6) << what;
}

// Display points are stored as floats; they are widened here so that they compare with the same
// Vec3 values as the model points.
Vec3 Display(const DimensionEntity& d, int i) {
    Vec3 p;
    p.FromFloats(d.floatPoints[i]);
    return p;
}

std::unique_ptr<LengthDimension> Along(LineEntity& line, double y) {
    return LengthAlong(line, y, 3);
}

class LengthDimensionTest : public DraftingFixture {};

} // namespace

TEST_F(LengthDimensionTest, ValueAndDimensionLineOnEitherSide) {
    struct Case {
        uint16_t flags;
        double side;
    };
    // Bit 0 of dimFlags chooses the side: clear puts the line at y = 0.5, set at y = -0.5.
    for (const Case c : {Case{0, 0.5}, Case{1, -0.5}}) {
        LineEntity line(Vec3{0, 0, 0}, Vec3{10, 0, 0});
        auto d = Along(line, 0);
        d->style.dimFlags = c.flags;
        ASSERT_EQ(d->Regenerate(), 1);
        EXPECT_NEAR(d->GetMeasurement(), 5.0, 1e-9);
        EXPECT_EQ(std::u16string(d->GetSubEntity(0)->GetText()), u"5.00");
        const int n = d->floatPointCount;
        const int s = LengthDimension::SegmentCount(*d);
        // The text takes pieces out of the dimension line, so the segment count is asked for and
        // not fixed; two points for each segment and four for the extension lines must use up the
        // array exactly.
        ASSERT_EQ(n, 2 * s + 4);
        ExpectPointNear(Display(*d, 0), Vec3{2, c.side, 0}, "dimension line start");
        ExpectPointNear(Display(*d, 2 * s - 1), Vec3{7, c.side, 0}, "dimension line end");
        const double sign = c.side > 0 ? 1 : -1;
        // Each extension line leaves a gap of 0.0625 at the curve and runs 0.125 past the
        // dimension line: 0.5 + 0.125 = 0.625.
        ExpectPointNear(Display(*d, n - 4), Vec3{2, sign * 0.0625, 0}, "first extension line from the gap");
        ExpectPointNear(Display(*d, n - 3), Vec3{2, sign * 0.625, 0}, "first extension line beyond the line");
        ExpectPointNear(Display(*d, n - 1), Vec3{7, sign * 0.625, 0}, "second extension line");
        // The text point: FirstOffset from the middle of the stretch, the text centred on it.
        ASSERT_EQ(d->pointCount, 3);
        ExpectPointNear(d->points[2], Vec3{4.5, c.side, 0}, "text point");
        Vec3 box[5];
        ASSERT_EQ(d->GetTextBox(0, box), 1);
        // Points 0 and 2 of the box are opposite corners, so their mean is its centre.
        ExpectPointNear(0.5 * (box[0] + box[2]), Vec3{4.5, c.side, 0}, "text centre");
        d->DetachLinks(false, false);
    }
}

TEST_F(LengthDimensionTest, SegmentsByResolutionLevel) {
    struct Case {
        uint8_t level;
        int segments;
    };
    for (const Case c : {Case{1, 54}, Case{2, 69}, Case{3, 94}, Case{4, 249}, Case{5, 124}, Case{0, 49}}) {
        LineEntity line(Vec3{0, 0, 0}, Vec3{10, 0, 0});
        auto d = Along(line, 0);
        // Without the text nothing interrupts the dimension line, so the counts depend on the
        // level alone, and Explode has no text to add.
        d->style.showMeasuredValue = 0;
        d->DeleteSubEntity(0);
        // The level is written straight to the attribute here, so the line changes only with the
        // Regenerate that follows; SetResolutionLevel, used below, needs none.
        d->attributes.resolutionLevel = c.level;
        ASSERT_EQ(d->Regenerate(), 1);
        EXPECT_EQ(d->floatPointCount, 2 * c.segments + 4) << int(c.level);
        DynArray list(sizeof(DrawingEntity*), 8);
        // The segments and the two extension lines each become an entity and two more are added,
        // so level 1 gives 54 + 2 + 2 = 58.
        EXPECT_EQ(d->Explode(list), 2 + (c.segments + 2)) << int(c.level);
        // Explode hands its new entities to the caller, who has to delete them.
        for (int i = 0; i < list.GetCount(); ++i)
            (*static_cast<DrawingEntity**>(list.At(i)))->DeleteThis(1);
        d->DetachLinks(false, false);
    }
    // Changing the level rebuilds the line at once.
    LineEntity line(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    auto d = Along(line, 0);
    ASSERT_EQ(d->Regenerate(), 1);
    d->SetResolutionLevel(4);
    EXPECT_EQ(d->floatPointCount, 2 * 249 + 4);
    d->DetachLinks(false, false);
}

TEST_F(LengthDimensionTest, AnEndPickedAtAVertexStaysThere) {
    const Vec3 vertices[4] = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}};
    LineEntity line(vertices, 4);
    auto d = Along(line, 0);
    // The polyline is 6 long, so the start at 0.1 lies at x = 0.6. The end at 2/3 lies at x = 4,
    // which is vertex 2, and its point code ties it to that vertex; the value is 4 - 0.6 = 3.4.
    d->assocParams[0] = 0.1;
    d->assocParams[1] = 2.0 / 3;
    d->assocPointCodes[1] = 2;
    ASSERT_EQ(d->Regenerate(), 1);
    EXPECT_NEAR(d->GetMeasurement(), 3.4, 1e-9);
    line.points[2] = Vec3{5, 0, 0};
    // The point was written directly, so the curve is regenerated before the dimension that
    // measures it.
    line.Regenerate();
    ASSERT_EQ(d->Regenerate(), 1);
    // The start keeps its parameter, the end its vertex.
    EXPECT_NEAR(d->GetMeasurement(), 5.0 - 0.6, 1e-9);
    d->DetachLinks(false, false);
}

TEST_F(LengthDimensionTest, DraggingTheTextPointSetsOffsetAndSide) {
    LineEntity line(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    auto d = Along(line, 0);
    ASSERT_EQ(d->Regenerate(), 1);
    ::Transform move;
    move.Translate(move, 0, -1.5, 0);
    // The text point goes from y = 0.5 to y = -1, so the offset becomes its distance 1.0 from the
    // curve and the side bit is set. The dimension line is checked below without another
    // Regenerate, so the move itself has to rebuild it.
    d->Transform(1, move, nullptr);
    EXPECT_NEAR(d->style.firstOffset, 1.0, 1e-9);
    EXPECT_EQ(d->style.dimFlags & 1, 1);
    ExpectPointNear(Display(*d, 0), Vec3{2, -1, 0}, "the line follows to the other side");
    d->DetachLinks(false, false);
}

namespace {

class LengthDimensionDrawTest : public TopViewFixture {};

} // namespace

TEST_F(LengthDimensionDrawTest, KeepsItsLinesOnceItsCurveIsGone) {
    auto line = std::make_unique<LineEntity>(Vec3{0, 5, 0}, Vec3{10, 5, 0});
    auto d = Along(*line, 5);
    // With the text gone, the recorded LineTo calls come from the lines alone.
    d->style.showMeasuredValue = 0;
    d->DeleteSubEntity(0);
    ASSERT_EQ(d->Regenerate(), 1);
    Clear();
    d->Draw(1);
    const std::vector<std::string> before = Calls("LineTo");
    ASSERT_FALSE(before.empty());

    // The link is cut before the curve is deleted, so the next Regenerate has no curve and must
    // work from the geometry kept in the dimension.
    line->DetachLinks(false, false);
    line.reset();
    ASSERT_EQ(d->Regenerate(), 1);
    Clear();
    d->Draw(1);
    // The recorded calls are compared as text, so the redrawn lines must match call for call.
    EXPECT_EQ(Calls("LineTo"), before);
    DynArray list(sizeof(DrawingEntity*), 8);
    // 69 is the segment count of resolution level 2, as in the table of the test by levels, so 73
    // entities are expected.
    EXPECT_EQ(d->Explode(list), 2 + (69 + 2));
    for (int i = 0; i < list.GetCount(); ++i)
        (*static_cast<DrawingEntity**>(list.At(i)))->DeleteThis(1);
}

TEST_F(LengthDimensionTest, KeepsItsValueOnceItsCurveIsGone) {
    auto line = std::make_unique<LineEntity>(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    // Released because the drawing takes over the dimension in the next line; the test never
    // deletes it.
    auto* d = Along(*line, 0).release();
    drawing.AddEntity(d);
    ASSERT_EQ(d->Regenerate(), 1);
    line->DetachLinks(false, false);
    line.reset();
    ASSERT_EQ(d->Regenerate(), 1);
    EXPECT_NEAR(d->GetMeasurement(), 5.0, 1e-9);
    EXPECT_EQ(std::u16string(d->GetSubEntity(0)->GetText()), u"5.00");

    // A change of the drawing's unit leaves the frozen value and its text as they were.
    d->style.units = kUnitDrawing;
    SetUnit(kUnitMillimetre);
    OnDrawingUnitChanged();
    EXPECT_NEAR(d->GetMeasurement(), 5.0, 1e-9);
    EXPECT_EQ(std::u16string(d->GetSubEntity(0)->GetText()), u"5.00");
    // A dimension linked to its curve has 3 points; the extra ones are what it keeps in place of
    // the deleted curve.
    EXPECT_GT(d->pointCount, 3);
}

TEST_F(LengthDimensionTest, TextByPlacement) {
    // Along a vertical line the tangent is (0, 1, 0): the text turns by 90 degrees except when
    // horizontal, and Over and Under stand on opposite sides of the text point.
    struct Case {
        uint8_t placement;
        float angle;
    };
    double over = 0, under = 0;
    for (const Case c : {Case{1, 0}, Case{2, 90}, Case{3, 90}, Case{4, 90}}) {
        LineEntity line(Vec3{0, 0, 0}, Vec3{0, 10, 0});
        auto d = Along(line, 0);
        d->style.textPlacement = c.placement;
        ASSERT_EQ(d->Regenerate(), 1);
        const TextEntity* value = d->GetSubEntity(0);
        EXPECT_FLOAT_EQ(value->GetAngle(), c.angle) << int(c.placement);
        // The text point lies FirstOffset from the middle of the stretch, on the side of N x T.
        ExpectPointNear(d->points[2], Vec3{-0.5, 4.5, 0}, "text point");
        Vec3 box[5];
        ASSERT_EQ(d->GetTextBox(0, box), 1);
        const Vec3 centre = 0.5 * (box[0] + box[2]);
        // Placements 1 and 2 centre the text on its point; 3 and 4 move it off, and their centres
        // are kept for the comparison after the loop.
        if (c.placement <= 2)
            ExpectPointNear(centre, d->points[2], "centred");
        if (c.placement == 3)
            over = centre.x;
        if (c.placement == 4)
            under = centre.x;
        d->DetachLinks(false, false);
    }
    // Text turned by 90 degrees has its upper side towards negative x, so over lies left of the
    // text point at x = -0.5 and under lies right of it.
    EXPECT_LT(over, -0.5);
    EXPECT_GT(under, -0.5);
}
