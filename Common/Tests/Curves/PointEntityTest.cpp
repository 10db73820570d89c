// The point entity and its associative point sets: a curve divided into equal lengths.
#include "Curves/PointEntity.h"

#include "CurveFixture.h"
#include "Curves/LineEntity.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/TransformedCopy.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Link positions count from 1, and the walk ends at the first position with no entity. Erased
// points are returned too as long as their link exists, which the surplus test depends on.
std::vector<DrawingEntity*> Dependents(DrawingEntity* master) {
    std::vector<DrawingEntity*> found;
    DrawingEntity* d = nullptr;
    for (int k = 1; FindLinkedTo(master->links, 42, k, &d) && d; ++k)
        found.push_back(d);
    return found;
}

// Sets up a master that has no points yet; they appear when the test calls Regenerate. The list
// receives the master, and the caller keeps the pointer to change the count later.
PointEntity* DivisionMaster(CurveFixture& fixture, LineEntity* curve, uint8_t count) {
    auto* master = new PointEntity;
    master->attributes.subtype = kPointCurveDivision;
    master->attributes.ownerState = 1;
    master->SetSetCount(count);
    fixture.list.AddEntity(master);
    // The curve is the source and the master its follower. The same link kind, 42, leads on from
    // the master to its points, which is how Dependents finds them.
    CreateLink(curve, master, 42, 0, 1);
    return master;
}

} // namespace

TEST(PointEntity, ConstructedPointAnswersAsACurve) {
    CurveFixture fixture;
    PointEntity point(1, 2, 3);
    EXPECT_EQ(point.attributes.kind, 8);
    EXPECT_EQ(point.attributes.lineAttributes.GetStartArrow(), 10);
    Vec3 p, d;
    // Both flags are set to 1 beforehand so that the checks after Evaluate would notice a call
    // that cleared them and did not put them back.
    fixture.state.busyFeedback = 1;
    fixture.state.escapeAllowed = 1;
    // Whatever the parameter, here 0.7, the answer is the point's own position, together with a
    // non-zero direction along x that callers can use as a tangent.
    EXPECT_EQ(point.Evaluate(2, 0.7, &p, &d), 1);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(d.x, 1);
    EXPECT_EQ(fixture.state.busyFeedback, 1);
    EXPECT_EQ(fixture.state.escapeAllowed, 1);
    EXPECT_EQ(point.GetLength(0, 1), 0);
    EXPECT_TRUE(point.IsClosed());
}

TEST(PointEntity, CurveDivisionPlacesEqualSteps) {
    struct Case {
        std::vector<Vec3> curve;
        std::vector<double> xs, ys;
    } cases[] = {
        {{{0, 0, 0}, {3, 0, 0}}, {0, 1, 2, 3}, {0, 0, 0, 0}},
        // Closed: the last step would land on the start again.
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, {0, 1, 1, 0}, {0, 0, 1, 1}},
    };
    // Four points on the open line of length 3 leave three gaps of 1, with both ends occupied. On
    // the closed square of perimeter 4 they leave four gaps of 1, because the gap back to the
    // start counts as well.
    for (const Case& c : cases) {
        CurveFixture fixture;
        LineEntity* curve = MakeLineEntity(c.curve.data(), static_cast<int32_t>(c.curve.size()));
        PointEntity* master = DivisionMaster(fixture, curve, 4);
        ASSERT_EQ(master->Regenerate(), 1);
        std::vector<DrawingEntity*> points = Dependents(master);
        ASSERT_EQ(points.size(), 4u);
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i]->attributes.kind, 8);
            EXPECT_NEAR(points[i]->points[0].x, c.xs[i], 1e-9) << i;
            EXPECT_NEAR(points[i]->points[0].y, c.ys[i], 1e-9) << i;
        }
    }
}

// Five points on a length of 4 are 1 apart, and three are 2 apart. The second Regenerate moves the
// first three points and erases the other two, which stay linked to the master.
TEST(PointEntity, FewerDivisionsKeepTheSurplusForUndo) {
    CurveFixture fixture;
    const Vec3 ends[2] = {{0, 0, 0}, {4, 0, 0}};
    LineEntity* curve = MakeLineEntity(ends, 2);
    PointEntity* master = DivisionMaster(fixture, curve, 5);
    master->Regenerate();
    master->SetSetCount(3);
    master->Regenerate();
    std::vector<DrawingEntity*> points = Dependents(master);
    ASSERT_EQ(points.size(), 5u);
    // The point that stood at x = 1 has been reused and moved to x = 2, so links to it survive a
    // change of count.
    EXPECT_NEAR(points[1]->points[0].x, 2, 1e-9);
    EXPECT_EQ(points[2]->attributes.erased, kErasedNone);
    EXPECT_EQ(points[3]->attributes.erased, kErasedUndoable);
    EXPECT_EQ(points[4]->attributes.erased, kErasedUndoable);
}

TEST(PointEntity, DivisionWithoutItsCurveFails) {
    CurveFixture fixture;
    auto* master = new PointEntity;
    master->attributes.subtype = kPointCurveDivision;
    // The master gets a subtype and a count but no link of kind 42 from a curve, so Regenerate has
    // nothing to divide and returns 0.
    master->SetSetCount(3);
    fixture.list.AddEntity(master);
    EXPECT_EQ(master->Regenerate(), 0);
}

TEST(PointEntity, FrameCarriedPointFollowsItsSourceWithoutDrifting) {
    CurveFixture fixture;
    auto* source = new PointEntity(1, 2, 3);
    fixture.list.AddEntity(source);
    Transform shift;
    shift.Translate(shift, 10, 0, 0);
    shift.SetKind(1);
    // The origin repeats the shift of 10 along x, so the carried point is expected at 1 + 10 = 11.
    shift.origin = Vec3{10, 0, 0};
    DrawingEntity* copy = nullptr;
    MakeTransformedCopy(source, copy, shift, 1, true);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->attributes.subtype, kPointOnFrame);
    // Regenerating twice shows that the position is worked out from the source each time. If the
    // shift were applied to the copy's own last position, x would reach 21.
    copy->Regenerate();
    copy->Regenerate();
    EXPECT_NEAR(copy->points[0].x, 11, 1e-9);
    // The source is changed directly, with no notice to the copy; the copy takes over the new y at
    // its next Regenerate, and x stays 11.
    source->points[0].y = 5;
    copy->Regenerate();
    EXPECT_NEAR(copy->points[0].x, 11, 1e-9);
    EXPECT_NEAR(copy->points[0].y, 5, 1e-9);
}
