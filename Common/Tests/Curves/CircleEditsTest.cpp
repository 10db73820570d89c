// Edits of circles and arcs through the curve operations: trimming, reversing, splitting, offsetting,
// mirroring, tangent points from a point, and circles made tangent to curves.
#include "Curves/CircleEntity.h"

#include "CurveFixture.h"
#include "Curves/CircleConstructions.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<CircleEntity> CentreArc(uint8_t subtype, Vec3 centre, Vec3 start, Vec3 end) {
    auto arc = std::make_unique<CircleEntity>();
    arc->attributes.subtype = subtype;
    const Vec3 defining[3] = {centre, start, end};
    arc->SetPoints(defining, 3);
    arc->Regenerate();
    return arc;
}

} // namespace

TEST(CircleEdits, TrimmingAnEndOfACentreArcStoresTheRawPoint) {
    CurveFixture fixture;
    auto arc = CentreArc(kArcCentreStartEnd, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    const Vec3 raw{-3, 3, 0};
    ASSERT_EQ(arc->TrimToPoint(&raw, 2), 1);
    const double h = std::sqrt(0.5);
    ExpectPoint(arc->points[2], {-h, h, 0});
    EXPECT_NEAR(arc->GetSweepAngle(), 135, 1e-9);
}

TEST(CircleEdits, ReverseSwapsTheEndsAndKeepsTheShape) {
    CurveFixture fixture;
    CircleEntity arc(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 1, 0, 90);
    ASSERT_EQ(arc.Reverse(0), 1);
    Vec3 start, end;
    arc.GetEndPoints(&start, &end);
    ExpectPoint(start, {0, 1, 0});
    ExpectPoint(end, {1, 0, 0});
    ExpectPoint(arc.GetNormal(), {0, 0, -1});
    EXPECT_NEAR(arc.GetSweepAngle(), 90, 1e-9);

    auto three = std::make_unique<CircleEntity>();
    three->attributes.subtype = kArcThreePoints;
    const Vec3 defining[3] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    three->SetPoints(defining, 3);
    three->Regenerate();
    three->Reverse(0);
    ExpectPoint(three->points[0], {2, 0, 0});
    ExpectPoint(three->GetNormal(), {0, 0, 1});
    EXPECT_NEAR(three->GetSweepAngle(), 180, 1e-9);
}

TEST(CircleEdits, SplittingAFullCircleUsesTheFirstTwoPoints) {
    CurveFixture fixture;
    CircleEntity circle(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1});
    const Vec3 cuts[3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    DynArray pieces;
    circle.SplitAtPoints(cuts, 3, &pieces);
    ASSERT_EQ(pieces.GetCount(), 2);
    auto* first = static_cast<CircleEntity*>(pieces.At(0));
    auto* second = static_cast<CircleEntity*>(pieces.At(1));
    EXPECT_EQ(first->attributes.subtype, kArcCentreStartEnd);
    EXPECT_NEAR(first->GetSweepAngle(), 90, 1e-9);
    EXPECT_NEAR(second->GetSweepAngle(), 270, 1e-9);
    first->DeleteThis(1);
    second->DeleteThis(1);
}

TEST(CircleEdits, OffsetByThePickSide) {
    CurveFixture fixture;
    CircleEntity circle(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
    const Vec3 outside{5, 0, 0}, inside{0.5, 0, 0};
    std::unique_ptr<CurveEntity> bigger(circle.Offset(3, 0.01, 0.5, nullptr, &outside));
    ASSERT_TRUE(bigger);
    EXPECT_NEAR(static_cast<CircleEntity*>(bigger.get())->GetRadius(), 2.5, 1e-9);
    std::unique_ptr<CurveEntity> smaller(circle.Offset(3, 0.01, 0.5, nullptr, &inside));
    ASSERT_TRUE(smaller);
    EXPECT_NEAR(static_cast<CircleEntity*>(smaller.get())->GetRadius(), 1.5, 1e-9);
    std::unique_ptr<CurveEntity> through(circle.Offset(1, 0.01, 0, nullptr, &outside));
    EXPECT_NEAR(static_cast<CircleEntity*>(through.get())->GetRadius(), 5, 1e-9);
    // Nothing is left of a circle shrunk to its centre.
    EXPECT_EQ(circle.Offset(3, 0.01, 2, nullptr, &inside), nullptr);
    // Nor of one without defining points.
    CircleEntity free;
    EXPECT_EQ(free.Offset(3, 0.01, 1, nullptr, &outside), nullptr);
}

TEST(CircleEdits, MirroredArcStaysTheMirrorImage) {
    CurveFixture fixture;
    CircleEntity arc(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 1, 0, 90);
    ::Transform mirror;
    MakeMirrorTransform(Vec3{1, 0, 0}, mirror);
    mirror.kind = kTransformMirror;
    arc.Transform(2, mirror, nullptr);
    Vec3 start, end;
    arc.GetEndPoints(&start, &end);
    ExpectPoint(start, {-1, 0, 0});
    ExpectPoint(end, {0, 1, 0});
    EXPECT_NEAR(arc.GetSweepAngle(), 90, 1e-9);
    EXPECT_TRUE(arc.IsPointOnArc(Vec3{-std::sqrt(0.5), std::sqrt(0.5), 0}, nullptr, 1));
}

TEST(CircleEdits, TangentPointsFromAPoint) {
    CurveFixture fixture;
    const double h = std::sqrt(0.75);
    CircleEntity circle(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1});
    Vec3 points[2];
    int16_t count = 0;
    EXPECT_EQ(circle.TangentPointsFrom(Vec3{2, 0, 0}, points, &count), 2);
    EXPECT_NEAR(points[0].x, 0.5, 1e-9);
    EXPECT_NEAR(std::fabs(points[0].y), h, 1e-9);
    EXPECT_EQ(circle.TangentPointsFrom(Vec3{0.5, 0, 0}, points, &count), 0);
    CircleEntity upper(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 1, 0, 180);
    EXPECT_EQ(upper.TangentPointsFrom(Vec3{2, 0, 0}, points, &count), 1);
    ExpectPoint(points[0], {0.5, h, 0});
}

TEST(CircleEdits, CirclesTangentToCurves) {
    CurveFixture fixture;
    LineEntity floor(Vec3{-5, 0, 0}, Vec3{5, 0, 0});
    const Vec3 picks[3] = {{0.3, 0.1, 0}, {1, 1, 0}, {-1, 1, 0}};
    std::unique_ptr<CircleEntity> touching(MakeCircleTangentToCurve(&floor, picks, 0));
    ASSERT_TRUE(touching);
    ExpectPoint(touching->GetCenter(), {0, 1, 0});
    EXPECT_NEAR(touching->GetRadius(), 1, 1e-9);

    LineEntity wall(Vec3{0, -5, 0}, Vec3{0, 5, 0});
    const Vec3 corner[3] = {{1, 0.01, 0}, {1.2, 1.9, 0}, {0.01, 1, 0}};
    std::unique_ptr<CircleEntity> both(MakeCircleTangentToTwoCurves(&floor, &wall, corner, 1));
    ASSERT_TRUE(both);
    const Vec3 c = both->GetCenter();
    EXPECT_NEAR(c.x, both->GetRadius(), 1e-4);
    EXPECT_NEAR(c.y, both->GetRadius(), 1e-4);
    EXPECT_EQ(both->attributes.subtype, kArcThreePoints);

    // A circle picked on its far side is touched there.
    CircleEntity ring(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
    Vec3 touch;
    const Vec3 far{-2, 0, 0};
    ASSERT_EQ(NearestTangentPoint(&ring, Vec3{1, 0, 0}, &far, &touch), 1);
    ExpectPoint(touch, {-2, 0, 0});
    const Vec3 nearSide{2, 0.1, 0};
    NearestTangentPoint(&ring, Vec3{1, 0, 0}, &nearSide, &touch);
    ExpectPoint(touch, {2, 0, 0});
}

TEST(CircleEdits, DraggedStartOfATangentArcTakesItsHandleAlong) {
    CurveFixture fixture;
    const Vec3 start{1, 0, 0}, handle{1, 1, 0}, end{-1, 0, 0}, normal{0, 0, 1};
    CircleEntity arc(kArcTangent, &handle, nullptr, &start, &end, &normal);
    const int32_t marked = 0;
    arc.SetVertexMarks(1, &marked, 1);
    ::Transform shift;
    shift.Translate(shift, 0.5, 0, 0);
    arc.Transform(1, shift, nullptr);
    ExpectPoint(arc.points[0], {1.5, 0, 0});
    ExpectPoint(arc.points[1], {1.5, 1, 0});
    ExpectPoint(arc.points[2], {-1, 0, 0});
    // Still leaving its start along +y: the centre lies on the x axis between the ends.
    ExpectPoint(arc.GetCenter(), {0.25, 0, 0});
}

TEST(CircleEdits, CircleTangentToThreeLinesIsTheIncircle) {
    CurveFixture fixture;
    LineEntity floor(Vec3{-5, 0, 0}, Vec3{5, 0, 0});
    LineEntity wall(Vec3{0, -5, 0}, Vec3{0, 5, 0});
    LineEntity slope(Vec3{-1, 5, 0}, Vec3{5, -1, 0});
    CurveEntity* curves[3] = {&floor, &wall, &slope};
    Vec3 picks[3] = {{1.2, 0.05, 0}, {0.05, 1.2, 0}, {2.9, 1.1, 0}};
    std::unique_ptr<CircleEntity> circle(MakeCircleTangentToThreeCurves(curves, picks, 0));
    ASSERT_TRUE(circle);
    const double r = 4 - 2 * std::sqrt(2.0);
    EXPECT_NEAR(circle->GetRadius(), r, 1e-5);
    ExpectPoint(circle->GetCenter(), {r, r, 0}, 1e-5);
    // The picks became the tangent points.
    ExpectPoint(picks[0], {r, 0, 0}, 1e-5);

    // Three parallel lines have no such circle.
    LineEntity a(Vec3{-5, 0, 0}, Vec3{5, 0, 0}), b(Vec3{-5, 1, 0}, Vec3{5, 1, 0}),
        c(Vec3{-5, 2, 0}, Vec3{5, 2, 0});
    CurveEntity* parallel[3] = {&a, &b, &c};
    Vec3 near[3] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}};
    EXPECT_EQ(MakeCircleTangentToThreeCurves(parallel, near, 0), nullptr);
}

TEST(CircleEdits, UndoOfAnEditRestoresDataAndPointsBothWays) {
    CurveFixture fixture;
    UndoList undo;
    UndoList* saved = gUndoList;
    gUndoList = &undo;
    auto* arc = new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 1, 0, 90);
    fixture.list.AddEntity(arc);
    undo.InitList(u"Radius");
    arc->RecordUndo(7, 0);
    undo.CloseList();
    arc->SetRadius(3);
    arc->Regenerate();
    undo.Undo(1, 0);
    EXPECT_EQ(arc->GetRadius(), 1);
    ExpectPoint(arc->points[1], {1, 0, 0});
    undo.Redo(1, 0);
    EXPECT_EQ(arc->GetRadius(), 3);
    ExpectPoint(arc->points[1], {3, 0, 0});
    undo.ClearAll();
    gUndoList = saved;
}

TEST(CircleEdits, ProjectionOntoParallelAndPerpendicularPlanes) {
    CurveFixture fixture;
    CircleEntity circle(Vec3{1, 1, 0}, 2, Vec3{0, 0, 1});
    const Vec3 high{0, 0, 5}, up{0, 0, 1};
    std::unique_ptr<CurveEntity> lifted(circle.ProjectOntoPlane(&high, &up, 0));
    ASSERT_TRUE(lifted);
    ASSERT_EQ(lifted->Kind(), 10);
    ExpectPoint(static_cast<CircleEntity*>(lifted.get())->GetCenter(), {1, 1, 5});
    EXPECT_NEAR(static_cast<CircleEntity*>(lifted.get())->GetRadius(), 2, 1e-9);

    const Vec3 origin{0, 0, 0}, side{0, 1, 0};
    std::unique_ptr<CurveEntity> edgeOn(circle.ProjectOntoPlane(&origin, &side, 0));
    ASSERT_TRUE(edgeOn);
    ASSERT_EQ(edgeOn->Kind(), 9);
    ASSERT_EQ(edgeOn->pointCount, 2);
    EXPECT_NEAR(PointDistance(edgeOn->points[0], edgeOn->points[1]), 4, 1e-9);
    EXPECT_NEAR(edgeOn->points[0].y, 0, 1e-9);
}
