// The ellipse entity: geometry by construction subtype, the setters that move the construction points,
// closed and open angles, the curve it makes, breaking, reversing, undo and the "Ellipse" record.
#include "Curves/EllipseEntity.h"

#include "CurveFixture.h"
#include "Files/FileValues.h"
#include "Model/EntityRecord.h"
#include "Model/SnapManager.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Only the subtype and the construction points are set here. The centre, axes and radii are
// derived from them by Regenerate, so the tests call that before they read any of those.
std::unique_ptr<EllipseEntity> Ellipse(uint8_t subtype, std::initializer_list<Vec3> points) {
    auto e = std::make_unique<EllipseEntity>();
    e->attributes.subtype = subtype;
    e->SetPoints(points.begin(), int32_t(points.size()));
    return e;
}

} // namespace

TEST(EllipseEntity, GeometryFollowsTheConstructionPoints) {
    CurveFixture fixture;
    // Each row gives the points and the geometry they must yield. Two opposite corners (0,0) and
    // (4,2) give half the sides as radii, 2 and 1, about the centre (2,1); a centre with a corner
    // at (3,1) gives the offsets 3 and 1 themselves. In both three-point rows the y axis comes out
    // as (0,-1,0) although the third point lies on the +y side.
    struct Case {
        uint8_t subtype;
        std::initializer_list<Vec3> points;
        Vec3 center, x, y;
        double major, minor;
    } cases[] = {
        {kEllipseCorners, {{0, 0, 0}, {4, 2, 0}}, {2, 1, 0}, {1, 0, 0}, {0, 1, 0}, 2, 1},
        {kEllipseCentreCorner, {{0, 0, 0}, {3, 1, 0}}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 3, 1},
        {kEllipseThreeCorners, {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}}, {2, 1, 0}, {1, 0, 0}, {0, -1, 0}, 2, 1},
        {kEllipseCentreConjugate, {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}}, {0, 0, 0}, {1, 0, 0}, {0, -1, 0}, 3, 1},
    };
    for (const Case& c : cases) {
        auto e = Ellipse(c.subtype, c.points);
        ASSERT_EQ(e->Regenerate(), 1) << int(c.subtype);
        ExpectPoint(e->center, c.center);
        ExpectPoint(e->xAxis, c.x);
        ExpectPoint(e->yAxis, c.y);
        EXPECT_NEAR(e->GetMajorRadius(), c.major, 1e-9) << int(c.subtype);
        EXPECT_NEAR(e->GetMinorRadius(), c.minor, 1e-9) << int(c.subtype);
        // The curve the kernel made is the ellipse of those fields.
        Vec3 quadrants[4];
        // The first quadrant point is the one at angle 0, a major radius along the x axis from the
        // centre: (4,1,0) for the first row.
        e->GetQuadrantPoints(quadrants);
        ExpectPoint(quadrants[0], c.center + c.major * c.x, 1e-6);
    }
}

TEST(EllipseEntity, CurvePointsLieOnTheEllipseOfItsFields) {
    CurveFixture fixture;
    auto e = Ellipse(kEllipseCentreCorner, {{1, 2, 0}, {4, 3, 0}});
    ASSERT_EQ(e->Regenerate(), 1);
    const double a = e->GetMajorRadius(), b = e->GetMinorRadius();
    ASSERT_NEAR(a, 3, 1e-12);
    ASSERT_NEAR(b, 1, 1e-12);
    // No mapping from curve parameter to angle is assumed. Each point is projected on the two axes
    // and divided by the radii, which gives the cosine and sine of its own angle; the point
    // rebuilt from that angle must be the one the curve returned.
    for (int i = 0; i <= 10; ++i) {
        Vec3 p;
        ASSERT_EQ(e->Evaluate(1, i / 10.0, &p, nullptr), 1);
        const Vec3 d = p - e->center;
        const double c = Dot(d, e->xAxis) / a, s = Dot(d, e->yAxis) / b;
        const double theta = std::atan2(s, c);
        ExpectPoint(p, e->center + a * std::cos(theta) * e->xAxis + b * std::sin(theta) * e->yAxis);
        // The scaled offsets satisfy the ellipse equation, so this measures the error relative to
        // the radii rather than in model units.
        EXPECT_NEAR(c * c + s * s, 1, 1e-9) << i;
    }
}

TEST(EllipseEntity, FullTurnIsClosedJustShortOfItAnArc) {
    CurveFixture fixture;
    struct Case {
        double end;
        bool full;
    } cases[] = {{360, true}, {359.99995, true}, {359.9999, false}, {180, false}};
    for (const Case& c : cases) {
        auto e = Ellipse(kEllipseCentreCorner, {{0, 0, 0}, {3, 1, 0}});
        e->SetEndAngle(c.end);
        ASSERT_EQ(e->Regenerate(), 1);
        EXPECT_EQ(e->IsFull(), c.full) << c.end;
        Vec3 end;
        e->Evaluate(1, 1, &end, nullptr);
        // Half a turn from the default start ends opposite the x axis, at minus the major radius.
        if (c.end == 180)
            ExpectPoint(end, {-3, 0, 0}, 1e-7);
    }
}

TEST(EllipseEntity, RadiusAndCentreSettersMoveThePoints) {
    CurveFixture fixture;
    auto box = Ellipse(kEllipseCorners, {{0, 0, 0}, {4, 2, 0}});
    ASSERT_EQ(box->Regenerate(), 1);
    // Zero and negative radii must be ignored, and the last pass sets the radii the 4 by 2 box
    // already has, so the second corner stays put in all three passes.
    for (double r : {0.0, -1.0, 2.0}) {
        box->SetMajorRadius(r);
        box->SetMinorRadius(r == 2.0 ? 1.0 : r);
        ExpectPoint(box->points[1], {4, 2, 0});
    }
    // The first corner is the fixed one: going from radius 2 to 3 moves the second corner from x =
    // 4 to x = 6, and so the centre from x = 2 to x = 3. The minor radius is left alone.
    box->SetMajorRadius(3);
    ASSERT_EQ(box->Regenerate(), 1);
    ExpectPoint(box->points[1], {6, 2, 0});
    ExpectPoint(box->center, {3, 1, 0});
    EXPECT_NEAR(box->GetMajorRadius(), 3, 1e-12);
    EXPECT_NEAR(box->GetMinorRadius(), 1, 1e-12);

    // All three shapes start with radii 3 and 1; the three-corner one needs a 6 by 2 box for that.
    for (uint8_t subtype : {kEllipseCentreConjugate, kEllipseThreeCorners, kEllipseCentreCorner}) {
        auto e = subtype == kEllipseCentreCorner   ? Ellipse(subtype, {{0, 0, 0}, {3, 1, 0}})
                 : subtype == kEllipseThreeCorners ? Ellipse(subtype, {{0, 0, 0}, {6, 0, 0}, {6, 2, 0}})
                                                   : Ellipse(subtype, {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}});
        ASSERT_EQ(e->Regenerate(), 1);
        // Regenerate works the geometry out from the points again, so the new radii and centre
        // survive only if the setter moved the points to match, whatever their meaning in this
        // subtype.
        e->SetRadiiAndCenter(5, 2, Vec3{1, 1, 0});
        ASSERT_EQ(e->Regenerate(), 1) << int(subtype);
        EXPECT_NEAR(e->GetMajorRadius(), 5, 1e-9) << int(subtype);
        EXPECT_NEAR(e->GetMinorRadius(), 2, 1e-9) << int(subtype);
        ExpectPoint(e->center, {1, 1, 0});
    }
    // A kernel-made ellipse keeps a moved centre through its next regeneration.
    EllipseEntity kernel(Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{0, 0, 1}, 0.5, 0, 360, 2);
    kernel.SetCenter(Vec3{1, 2, 3});
    ASSERT_EQ(kernel.Regenerate(), 1);
    ExpectPoint(kernel.center, {1, 2, 3});
}

TEST(EllipseEntity, BreakCutsAtThePointAngleAndReverseTwiceRestores) {
    CurveFixture fixture;
    auto* e = new EllipseEntity;
    e->attributes.subtype = kEllipseCentreCorner;
    const Vec3 points[2] = {{0, 0, 0}, {3, 1, 0}};
    e->SetPoints(points, 2);
    fixture.list.AddEntity(e);
    ASSERT_EQ(e->Regenerate(), 1);
    Vec3 q;
    e->Evaluate(1, 0.3, &q, nullptr);
    // PointAngle answers in degrees from the x axis. Parameter 0.3 of a full turn is 0.3 * 360 =
    // 108.
    const double theta = e->PointAngle(q);
    EXPECT_NEAR(theta, 108, 1e-6);
    // The two pieces are handed back through the globals, not as a return value. They share the
    // cut angle: 0 to 108 and 108 to 360.
    e->BreakAtPoint(0, 0.3, nullptr);
    auto* first = dynamic_cast<EllipseEntity*>(gBreakFirstCurve);
    auto* second = dynamic_cast<EllipseEntity*>(gBreakSecondCurve);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(first->GetStartAngle(), 0, 1e-9);
    EXPECT_NEAR(first->GetEndAngle(), theta, 1e-9);
    EXPECT_NEAR(second->GetStartAngle(), theta, 1e-9);
    EXPECT_NEAR(second->GetEndAngle(), 360, 1e-9);
    ExpectPoint(first->GetEndPoint(), q, 1e-6);
    // A parameter outside 0 to 1 makes no cut, and the result of the previous break must not
    // linger in the global.
    e->BreakAtPoint(0, 1.5, nullptr);
    EXPECT_EQ(gBreakFirstCurve, nullptr);

    e->SetStartAngle(10);
    e->SetEndAngle(100);
    const Vec3 y = e->yAxis;
    // Reversing mirrors the angles about the full turn: 10 to 100 becomes 360 - 100 = 260 to 360 -
    // 10 = 350. These describe the same arc only when the y axis is negated with them.
    e->Reverse(0);
    EXPECT_NEAR(e->GetStartAngle(), 260, 1e-12);
    EXPECT_NEAR(e->GetEndAngle(), 350, 1e-12);
    e->Reverse(0);
    // Compared with zero tolerance, since negating an axis twice loses nothing.
    ExpectPoint(e->yAxis, y, 0);
    EXPECT_NEAR(e->GetStartAngle(), 10, 1e-12);
    EXPECT_NEAR(e->GetEndAngle(), 100, 1e-12);
}

TEST(EllipseEntity, RecordAndUndoKeepTheDataBlock) {
    CurveFixture fixture;
    // The length of the second vector is the major radius, 3, and the ratio 0.25 makes the minor
    // radius 0.75.
    EllipseEntity e(Vec3{1, 2, 0}, Vec3{0, 3, 0}, Vec3{0, 0, 1}, 0.25, 30, 200, 2);
    e.reverseNormal = 1;
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        std::FILE* file = std::tmpfile();
        ASSERT_EQ(e.WriteData(file, int16_t(encoding), 13), kRecordDone);
        const Bytes bytes = Contents(file);
        std::fclose(file);
        EllipseEntity read;
        file = FileOf(bytes);
        EXPECT_EQ(read.ReadData(file, int16_t(encoding)), kRecordDone);
        std::fclose(file);
        EXPECT_EQ(read.majorRadius, e.majorRadius);
        EXPECT_EQ(read.minorRadius, e.minorRadius);
        EXPECT_EQ(read.startAngle, 30);
        EXPECT_EQ(read.endAngle, 200);
        ExpectPoint(read.center, e.center, 0);
        ExpectPoint(read.xAxis, e.xAxis, 0);
        ExpectPoint(read.yAxis, e.yAxis, 0);
        EXPECT_EQ(read.reverseNormal, 1);
        // A record cut short is damaged and changes nothing.
        EllipseEntity cut;
        // Dropping the last six bytes leaves the beginning of the record readable, so a reader
        // that stored values as it went would be caught below.
        Bytes shorter(bytes.begin(), bytes.begin() + long(bytes.size()) - 6);
        file = FileOf(shorter);
        EXPECT_EQ(cut.ReadData(file, int16_t(encoding)), kRecordFailed);
        std::fclose(file);
        // A new ellipse has radius 1; the record holds 3.
        EXPECT_EQ(cut.majorRadius, 1);
    }
    std::FILE* file = std::tmpfile();
    // A complete record with a different leading value is reported as not this kind, which is
    // distinct from the failure given for a damaged one.
    const long start = BeginSizedRecord(file, kFileBinaryDrawing);
    WriteShortValue(file, kFileBinaryDrawing, 2);
    EndSizedRecord(file, kFileBinaryDrawing, start);
    std::rewind(file);
    EllipseEntity other;
    EXPECT_EQ(other.ReadData(file, kFileBinaryDrawing), kRecordNotThis);
    std::fclose(file);

    UndoList undo;
    UndoList* saved = gUndoList;
    gUndoList = &undo;
    undo.InitList(u"Radius");
    // The state is saved before the setters run, inside the group that InitList opens and
    // CloseList ends; Undo then takes that group back.
    e.RecordUndo(7, 0);
    undo.CloseList();
    e.SetRadiiAndCenter(7, 5, Vec3{9, 9, 9});
    e.SetEndAngle(90);
    undo.Undo(1, 0);
    EXPECT_NEAR(e.majorRadius, 3, 1e-12);
    EXPECT_NEAR(e.minorRadius, 0.75, 1e-12);
    EXPECT_EQ(e.endAngle, 200);
    ExpectPoint(e.center, {1, 2, 0}, 0);
    // The construction points must come back along with the derived fields, or the next
    // regeneration would bring the undone centre back.
    ExpectPoint(e.points[0], {1, 2, 0}, 0);
    gUndoList = saved;
}

TEST(EllipseEntity, SnapOffersCentreQuadrantsAndArcEnds) {
    CurveFixture fixture;
    SnapManager snaps;
    SnapManager* saved = gSnapManager;
    gSnapManager = &snaps;
    // Returns just the points of one snap kind; BuildEntitySnapPoints has to run for the entity
    // first.
    auto group = [&](DrawingEntity& e, int code) {
        std::vector<Vec3> points;
        snaps.CollectSnapPoints(&e, code, points);
        return points;
    };
    auto full = Ellipse(kEllipseCentreCorner, {{0, 0, 0}, {3, 1, 0}});
    ASSERT_EQ(full->Regenerate(), 1);
    snaps.BuildEntitySnapPoints(full.get());
    ASSERT_EQ(group(*full, SnapCentre).size(), 1u);
    // A closed ellipse has no ends to offer, even though its curve starts and stops at (3,0,0).
    EXPECT_TRUE(group(*full, SnapEndPoint).empty());
    const std::vector<Vec3> quadrants = group(*full, SnapQuadrant);
    ASSERT_EQ(quadrants.size(), 4u);
    // The order counts: angles 0, 90, 180 and 270.
    const Vec3 expected[4] = {{3, 0, 0}, {0, 1, 0}, {-3, 0, 0}, {0, -1, 0}};
    for (int i = 0; i < 4; ++i)
        ExpectPoint(quadrants[size_t(i)], expected[i], 1e-6);

    // An arc offers its ends as well; its quadrant points stay on the arc.
    auto arc = Ellipse(kEllipseCentreCorner, {{0, 0, 0}, {3, 1, 0}});
    // Leaves the quarter from (3,0,0) to (0,1,0), which are also the two ends, in that order.
    arc->SetEndAngle(90);
    ASSERT_EQ(arc->Regenerate(), 1);
    snaps.BuildEntitySnapPoints(arc.get());
    const std::vector<Vec3> ends = group(*arc, SnapEndPoint);
    ASSERT_EQ(ends.size(), 2u);
    ExpectPoint(ends[0], {3, 0, 0}, 1e-6);
    ExpectPoint(ends[1], {0, 1, 0}, 1e-6);
    // The quadrants at (-3,0,0) and (0,-1,0) are off this arc and would fail here; the small slack
    // admits those lying on the axes.
    for (const Vec3& q : group(*arc, SnapQuadrant))
        EXPECT_TRUE(q.x > -1e-6 && q.y > -1e-6) << q.x << " " << q.y;
    // The manager is a local, so the global must stop pointing at it before the test returns.
    gSnapManager = saved;
}
