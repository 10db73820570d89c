// The space spline from two views and the replacement of a curve it is built from.
#include "Aircraft/SpaceSpline.h"

#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSections.h"
#include "AircraftFixture.h"
#include "Curves/ACurveEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The difference of the points is (0, 0.5, 0) and the result (0, 50, 0): the direction is kept,
// the length grows a hundredfold and the position of the first point drops out.
TEST(SweepVectorFromPoints, AVectorHalfAUnitLongReachesFifty) {
    const Vec3 v = SweepVectorFromPoints(Vec3{1, 2, 3}, Vec3{1, 2.5, 3});
    EXPECT_LT(PointDistance(v, Vec3{0, 50, 0}), 1e-12);
}

// Builds a space spline on a running modelling kernel. Tests change or replace the circle it comes
// from and then follow the links from the definition to see which curve it now depends on and what
// shape it has.
class SpaceSplineTest : public AircraftUndoFixture {
protected:
    void SetUp() override {
        AircraftUndoFixture::SetUp();
        // A failure here is fatal, so the test body is not run without the kernel.
        ASSERT_EQ(AcisStartModeller(), 1);
    }
    void TearDown() override {
        // The entities go before the kernel does.
        drawing.Clear(true);
        AircraftUndoFixture::TearDown();
        // The kernel stops after the base fixture too, so whatever the base still releases is
        // released while the kernel runs.
        AcisStopModeller();
    }
    // The curve that the definition gives.
    static CurveEntity* Result(DrawingEntity* definition) {
        // The result hangs on the outgoing link 98, number 1. The same numbers asked for with
        // FindLinkedFrom give the circle instead. The family is checked before the cast, and a
        // null result is reported by ExpectOnCylinderAndPlane.
        DrawingEntity* result = nullptr;
        if (!FindLinkedTo(definition->links, 98, 1, &result) || !result || result->GetFamily() != 1)
            return nullptr;
        return static_cast<CurveEntity*>(result);
    }
    // Every point of the curve lies on the cylinder of the radius about z and on the plane z = x / 2.
    static void ExpectOnCylinderAndPlane(CurveEntity* curve, double radius, const char* which) {
        // This leaves the helper alone, not the calling test, which goes on with its next line.
        ASSERT_NE(curve, nullptr) << which;
        // Eleven parameters from 0 to 1, both ends included.
        for (int i = 0; i <= 10; ++i) {
            Vec3 p, t;
            ASSERT_TRUE(curve->Evaluate(1, i / 10.0, &p, &t)) << which;
            EXPECT_NEAR(std::hypot(p.x, p.y), radius, 1e-6) << which;
            // The line rises 2 over a run of 4 in x and is swept along y, which gives this plane.
            // At x = 2 the curve is at z = 1.
            EXPECT_NEAR(p.z, p.x / 2, 1e-6) << which;
        }
    }
    // The circle of radius 2 and the inclined line, swept along z and y 100 units far (vectors 1 long).
    DrawingEntity* BuildSpaceSpline(CircleEntity*& circle) {
        // The circle starts at z = -50 and the line at y = -50, so sweeps of 100 run from -50 to
        // 50 and cross around the origin. The line covers x from -2 to 2, so a circle of radius 2
        // or less is cut all the way round.
        circle = new CircleEntity(Vec3{0, 0, -50}, 2, Vec3{0, 0, 1});
        auto* line = new LineEntity(Vec3{-2, -50, -1}, Vec3{2, -50, 1});
        drawing.AddEntity(circle);
        drawing.AddEntity(line);
        const Vec3 v1{0, 0, 100}, v2{0, 100, 0};
        // The intersection takes its vectors as plain arrays and the definition as Vec3. Both must
        // describe the same sweep, so the arrays are filled from v1 and v2.
        const double d1[3] = {v1.x, v1.y, v1.z}, d2[3] = {v2.x, v2.y, v2.z};
        CurveEntity* result = nullptr;
        // An ASSERT cannot be used in a function that returns a value, so a failure returns null
        // and the caller's own ASSERT_NE ends the test.
        EXPECT_EQ(AcisIntersectSweptCurves(circle, line, d1, d2, &result), 1);
        if (!result)
            return nullptr;
        DrawingEntity* definition = nullptr;
        EXPECT_TRUE(CreateSpaceSplineDefinition(circle, line, result, v1, v2, &definition));
        drawing.AddEntity(result);
        return definition;
    }
};

TEST_F(SpaceSplineTest, EllipseOfTheTwoViewsFollowsTheCircle) {
    CircleEntity* circle = nullptr;
    DrawingEntity* definition = BuildSpaceSpline(circle);
    ASSERT_NE(definition, nullptr);
    auto* owner = static_cast<ACurveEntity*>(definition);
    EXPECT_EQ(owner->attributes.subtype, 5);
    EXPECT_EQ(owner->attributes.ownerState, 1) << "not shown or picked on its own";
    EXPECT_EQ(owner->s4, 1);
    // Both sweep vectors are 100 long, the value expected in each of these two places.
    EXPECT_DOUBLE_EQ(owner->r[2], 100);
    EXPECT_DOUBLE_EQ(owner->r[4], 100);
    ExpectOnCylinderAndPlane(Result(definition), 2, "built");

    // The circle is changed and regenerated first. Regenerating the drawing then has to carry the
    // new radius on to the curve.
    circle->SetRadius(1.5);
    ASSERT_GT(circle->Regenerate(), 0);
    ASSERT_TRUE(RegenerateDrawing(0));
    // The result is looked up again through its link, so the check holds whether the rebuild
    // alters the curve or puts another in its place.
    ExpectOnCylinderAndPlane(Result(definition), 1.5, "after the radius changed");
}

TEST_F(SpaceSplineTest, ReplacingTheCircleRebuildsFromTheNewOne) {
    CircleEntity* circle = nullptr;
    DrawingEntity* definition = BuildSpaceSpline(circle);
    ASSERT_NE(definition, nullptr);
    // Centre and axis match the first circle, so the radius alone shows which one the curve was
    // built from. At 1.8 it still fits within the width of the line.
    auto* wider = new CircleEntity(Vec3{0, 0, -50}, 1.8, Vec3{0, 0, 1});
    drawing.AddEntity(wider);
    ASSERT_TRUE(ReplaceCurveLinks(circle, wider));
    ExpectOnCylinderAndPlane(Result(definition), 1.8, "replaced");
    DrawingEntity* maker = nullptr;
    ASSERT_TRUE(FindLinkedFrom(definition->links, 98, 1, &maker));
    EXPECT_EQ(maker, wider);
    EXPECT_FALSE(ReplaceCurveLinks(wider, wider)) << "a curve replaced by itself changes nothing";
}

// A line built from one curve only: its regeneration fails once it is linked from any other.
class BoundToItsCurve : public LineEntity {
public:
    // The curve is kept for comparison and is not owned here.
    explicit BoundToItsCurve(DrawingEntity* curve)
        : LineEntity(Vec3{5, 0, 0}, Vec3{6, 0, 0}), curve_(curve) {}
    // Returning 0 reports failure. Once the replacement has moved the link to another circle, the
    // maker differs from curve_ and the regeneration is refused.
    int16_t Regenerate() override {
        DrawingEntity* maker = nullptr;
        if (!FindLinkedFrom(links, kBoundLink, 1, &maker) || maker != curve_)
            return 0;
        return LineEntity::Regenerate();
    }
    // Differs from the 98 of the space spline, so neither lookup can find the other's link.
    static constexpr int kBoundLink = 99;

private:
    DrawingEntity* curve_;
};

TEST_F(SpaceSplineTest, AReplacementWhoseRegenerationFailsIsTakenBack) {
    CircleEntity* circle = nullptr;
    DrawingEntity* definition = BuildSpaceSpline(circle);
    ASSERT_NE(definition, nullptr);
    auto* bound = new BoundToItsCurve(circle);
    drawing.AddEntity(bound);
    // Now two things depend on the circle: the definition, which could be rebuilt from the new
    // circle, and this line, which refuses it. The failure of one must undo the change to both.
    ASSERT_TRUE(CreateLink(circle, bound, BoundToItsCurve::kBoundLink, 0, 1));
    auto* wider = new CircleEntity(Vec3{0, 0, -50}, 1.8, Vec3{0, 0, 1});
    drawing.AddEntity(wider);
    // Erased entities can stay in the list, so they are left out and the count shows what the
    // drawing really holds.
    const auto liveEntities = [this] {
        int count = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            count += node->entity->IsErased() ? 0 : 1;
        return count;
    };
    // An earlier step, which the roll-back must not take with it.
    undo.InitList(u"Earlier step");
    auto* earlier = new LineEntity(Vec3{0, 9, 0}, Vec3{1, 9, 0});
    drawing.AddEntity(earlier);
    earlier->RecordUndo(4, 0);
    undo.CloseList();
    // Both counts are taken after the earlier step is closed, so they include it and a roll-back
    // that goes too far would show.
    const int liveBefore = liveEntities();
    const int32_t groupsBefore = undo.CountGroups();

    EXPECT_FALSE(ReplaceCurveLinks(circle, wider));

    EXPECT_EQ(liveEntities(), liveBefore);
    EXPECT_EQ(wider->links, nullptr) << "the replacement keeps no link";
    DrawingEntity* maker = nullptr;
    ASSERT_TRUE(FindLinkedFrom(definition->links, 98, 1, &maker));
    EXPECT_EQ(maker, circle);
    ASSERT_TRUE(FindLinkedFrom(bound->links, BoundToItsCurve::kBoundLink, 1, &maker));
    EXPECT_EQ(maker, circle);
    // Radius 2 rather than 1.8 shows that the shape is back as well as the links.
    ExpectOnCylinderAndPlane(Result(definition), 2, "after the failed replacement");
    EXPECT_EQ(undo.CountGroups(), groupsBefore) << "the failed step leaves no undo group";
    EXPECT_EQ(undo.redoTail, nullptr) << "nor anything to redo";
    EXPECT_FALSE(earlier->IsErased()) << "the earlier step is still done";
}

} // namespace
