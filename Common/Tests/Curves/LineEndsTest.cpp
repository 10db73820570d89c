// Rubber-band lines dragged from curves: the drag's direction makes the first end tangent or
// perpendicular, the ends slide to the touching point or the foot, a short move keeps the plain snap,
// and an end with no solution is left free.
#include "Curves/LineEnds.h"
#include "CurveFixture.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Model/SnapManager.h"
#include "UserIo/InputContext.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A drawing seen from above at 10 pixels an inch, the origin at pixel (200, 200), with a circle of
// radius 2 about the origin and the line from (10, -5) to (10, 5).
class LineEndsTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetScreenRect(0, 0, 400, 400);
        view.SetViewWindow(Vec3{-20, -20, 0}, Vec3{20, 20, 0});
        savedView = gCurrentView;
        gCurrentView = &view;
        gSnapManager = &snaps;
        snaps.SetModeFlag(SnapGridPoint, false, false);
        circle = Add(new CircleEntity(Vec3{0, 0, 0}, 2.0, Vec3{0, 0, 1}));
        line = Add(new LineEntity(Vec3{10, -5, 0}, Vec3{10, 5, 0}));
        ResetLineEnd(gLineEndA);
        ResetLineEnd(gLineEndB);
    }
    void TearDown() override {
        fixture.list.Clear(true);
        gSnapManager = nullptr;
        gCurrentView = savedView;
    }
    template <typename Curve>
    Curve* Add(Curve* curve) {
        curve->Regenerate();
        fixture.list.AddEntity(curve);
        return curve;
    }
    // The press: the context's first point on the curve, as the point input leaves it.
    void PressOn(DrawingEntity* curve, const Vec3& at) {
        context.count = 1;
        context.points[0] = at;
        view.WorldToScreen(at.x, at.y, at.z, &context.lastPixelX, &context.lastPixelY);
        context.lastSnapKind = kLineEndOnCurve;
        context.lastSnapEntity = curve;
    }
    // The cursor dragged to a point where nothing snaps; the two ends the solver gives.
    int16_t DragTo(const Vec3& cursor, Vec3 ends[2], int16_t phase = 2) {
        snaps.current.kind = SnapNone;
        snaps.hitEntity = snaps.secondHitEntity = nullptr;
        ends[0] = context.points[0];
        ends[1] = cursor;
        return ResolveLineEnds(&context, phase, cursor, ends);
    }
    static void ExpectNear(const Vec3& p, const Vec3& q, double tolerance = 1e-6) {
        EXPECT_NEAR(p.x, q.x, tolerance);
        EXPECT_NEAR(p.y, q.y, tolerance);
        EXPECT_NEAR(p.z, q.z, tolerance);
    }

    CurveFixture fixture;
    ViewRecord view;
    ViewRecord* savedView = nullptr;
    SnapManager snaps;
    InputContext context{2, 2};
    CircleEntity* circle = nullptr;
    LineEntity* line = nullptr;
};

TEST_F(LineEndsTest, TheDirectionOfTheDragChoosesTheConstraint) {
    struct Case {
        bool onCircle;
        Vec3 p, q;
        int16_t kind;
    } const cases[] = {
        {true, {2, 0, 0}, {6, 0.5, 0}, kLineEndPerpendicular},  // out along the radius
        {true, {2, 0, 0}, {2.5, 5, 0}, kLineEndTangent},        // along the circle
        {false, {10, 0, 0}, {10.5, 4, 0}, kLineEndFree},        // along a line
        {false, {10, 0, 0}, {14, 1, 0}, kLineEndPerpendicular}, // across it
    };
    for (const Case& c : cases) {
        CurveEntity* curve = c.onCircle ? static_cast<CurveEntity*>(circle) : line;
        EXPECT_EQ(ClassifyCurveEnd(curve, c.p, c.q), c.kind) << c.q.x << ", " << c.q.y;
    }
}

TEST_F(LineEndsTest, DraggingOutAlongTheRadiusGivesAPerpendicularEndAtTheFoot) {
    PressOn(circle, Vec3{2, 0, 0});
    Vec3 ends[2];
    ASSERT_EQ(DragTo(Vec3{6, 0, 0}, ends), 1);
    EXPECT_EQ(context.lastSnapKind, kLineEndPerpendicular);
    // The kind holds for the rest of the drag: the end follows the foot round the circle.
    ASSERT_EQ(DragTo(Vec3{0, 6, 0}, ends), 1);
    ExpectNear(ends[0], Vec3{0, 2, 0});
    ExpectNear(ends[1], Vec3{0, 6, 0});
    EXPECT_EQ(gLineEndA.kind, kLineEndPerpendicular);
}

TEST_F(LineEndsTest, DraggingAlongTheTangentSlidesTheEndToTheTouchingPoint) {
    PressOn(circle, Vec3{2, 0, 0});
    Vec3 ends[2];
    ASSERT_EQ(DragTo(Vec3{2, 6, 0}, ends), 1);
    EXPECT_EQ(context.lastSnapKind, kLineEndTangent);
    context.count = 2; // released: the drag's point is taken
    ASSERT_EQ(DragTo(Vec3{4, 5, 0}, ends, 3), 1);
    // Of the two touching points seen from the cursor, the one nearer the pressed point.
    EXPECT_NEAR(std::hypot(ends[0].x, ends[0].y), 2.0, 1e-6);
    EXPECT_GT(ends[0].x, 1.5);
    EXPECT_NEAR(Dot(ends[1] - ends[0], ends[0]), 0.0, 1e-6) << "the line touches the circle there";
    // The released drag keeps the solved ends.
    ExpectNear(context.points[0], ends[0]);
    ExpectNear(context.points[1], ends[1]);
}

TEST_F(LineEndsTest, AMoveUnderNinePixelsKeepsTheOnCurveSnap) {
    PressOn(circle, Vec3{2, 0, 0});
    Vec3 ends[2];
    DragTo(Vec3{2.5, 0.3, 0}, ends); // 5 + 3 pixels
    EXPECT_EQ(context.lastSnapKind, kLineEndOnCurve);
    ExpectNear(ends[0], Vec3{2, 0, 0});
    ExpectNear(ends[1], Vec3{2.5, 0.3, 0});
}

TEST_F(LineEndsTest, AnEndWithNoSolutionIsLeftFree) {
    // A tangent seen from inside the circle touches nowhere.
    PressOn(circle, Vec3{2, 0, 0});
    Vec3 ends[2];
    DragTo(Vec3{2, 6, 0}, ends);
    ASSERT_EQ(context.lastSnapKind, kLineEndTangent);
    ASSERT_EQ(DragTo(Vec3{0.5, 0.5, 0}, ends), 1);
    ExpectNear(ends[0], Vec3{2, 0, 0});
    ExpectNear(ends[1], Vec3{0.5, 0.5, 0});
    EXPECT_EQ(gLineEndA.kind, kLineEndFree);
    // A perpendicular foot beyond the end of the line.
    PressOn(line, Vec3{10, 0, 0});
    DragTo(Vec3{14, 0, 0}, ends);
    ASSERT_EQ(context.lastSnapKind, kLineEndPerpendicular);
    DragTo(Vec3{14, 9, 0}, ends);
    ExpectNear(ends[0], Vec3{10, 0, 0});
    EXPECT_EQ(gLineEndA.kind, kLineEndFree);
    EXPECT_EQ(gLineEndB.kind, kLineEndFree);
}

TEST_F(LineEndsTest, TheSnapsSwitchedOffForADragComeBackAsTheUserHadThem) {
    snaps.SetModeFlag(SnapTangent, false, false);
    EnableTangentSnaps(false);
    EXPECT_FALSE(snaps.IsModeOn(-SnapAlignment));
    EnableTangentSnaps(true);
    EXPECT_TRUE(snaps.IsModeOn(-SnapAlignment));
    EXPECT_FALSE(snaps.IsModeOn(-SnapTangent)) << "a snap the user had off stays off";
    EXPECT_FALSE(snaps.IsModeOn(SnapTangent));
}

TEST_F(LineEndsTest, DraggingFromOneCircleToAnotherGivesTheirCommonTangent) {
    auto* other = Add(new CircleEntity(Vec3{12, 12, 0}, 3.0, Vec3{0, 0, 1}));
    const double r = 2.0, s = 3.0;
    PressOn(circle, Vec3{-std::sqrt(0.5) * r, std::sqrt(0.5) * r, 0});
    Vec3 ends[2];
    DragTo(Vec3{1.6, 4.4, 0}, ends);
    ASSERT_EQ(context.lastSnapKind, kLineEndTangent);
    // Released over the other circle near its upper-left side, where the snap reports that circle.
    const Vec3 near{12 - std::sqrt(0.5) * s, 12 + std::sqrt(0.5) * s, 0};
    int32_t x = 0, y = 0;
    view.WorldToScreen(near.x, near.y, near.z, &x, &y);
    snaps.SnapAtCursor(&x, y, false);
    ASSERT_EQ(snaps.GetSnapKind(), SnapOnEntity);
    ASSERT_EQ(snaps.GetSecondSnappedEntity(), other);
    const Vec3 cursor = snaps.GetSnapPoint();
    ends[0] = context.points[0];
    ends[1] = cursor;
    ASSERT_EQ(ResolveLineEnds(&context, 3, cursor, ends), 1);
    EXPECT_EQ(gLineEndB.kind, kLineEndTangent);
    // Both ends touch: each radius stands square to the line.
    const Vec3 along = ends[1] - ends[0];
    EXPECT_NEAR(Dot(along, ends[0]), 0.0, 1e-3);
    EXPECT_NEAR(Dot(along, ends[1] - Vec3{12, 12, 0}), 0.0, 1e-3);
    EXPECT_NEAR(std::hypot(ends[1].x - 12, ends[1].y - 12), s, 1e-6);
}

} // namespace
