// Snapping at the cursor: cached points with their marker and label, crossings, perpendicular and
// tangent points from a from-point, alignment lines and axis locks, and the snap-point caches.
#include "Model/SnapManager.h"
#include "Curves/CurveEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Platform/SysDraw.h"
#include "TestEntity.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// A straight segment between its two points, or a circle about its first point: enough curve geometry
// for the snaps, without the real curve kinds.
class TestCurve : public CurveEntity {
public:
    // A segment (kind 9, a two-point line).
    TestCurve(const Vec3& a, const Vec3& b) {
        attributes.kind = 9;
        Vec3 ends[2] = {a, b};
        SetPoints(ends, 2);
    }
    // A circle (kind 10) of the given radius in the x-y plane; its points are its quadrant points.
    TestCurve(const Vec3& centre, double r) : circle(true), radius(r) {
        attributes.kind = 10;
        // The centre goes in first, because the other methods read it back as points[0]; the four
        // quadrant points follow it.
        Vec3 ring[5] = {centre, centre + Vec3{r, 0, 0}, centre + Vec3{0, r, 0}, centre - Vec3{r, 0, 0},
                        centre - Vec3{0, r, 0}};
        SetPoints(ring, 5);
    }

    // A segment runs from parameter 0 at its first point to 1 at its second. A circle answers 0
    // and leaves position and tangent unwritten, so a caller must test the result before using
    // them.
    int16_t Evaluate(int16_t, double t, Vec3* position, Vec3* tangent) override {
        if (circle)
            return 0;
        LerpPoint(t, points[0], points[1], *position);
        if (tangent)
            (points[1] - points[0]).Normalize(*tangent);
        return 1;
    }
    uint8_t ClosestPoint(int16_t, Vec3 p, Vec3* closest, Vec3* tangent, double* parameter) override {
        if (circle) {
            // The nearest point on a circle lies on the ray from the centre through p, one radius
            // out. This branch writes only the closest point, not the tangent or the parameter.
            Vec3 u;
            (p - points[0]).Normalize(u);
            *closest = points[0] + radius * u;
            return 1;
        }
        double t = ProjectPointToLine(p, points[0], points[1], *closest);
        // The projection is onto the endless line, so the parameter is held to 0..1 and the point
        // worked out again. For a segment from (0, 0) to (10, 0) and p at (12, 3), t is 1.2,
        // becomes 1, and the closest point is the end (10, 0).
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        LerpPoint(t, points[0], points[1], *closest);
        if (tangent)
            (points[1] - points[0]).Normalize(*tangent);
        if (parameter)
            *parameter = t;
        return 1;
    }
    double GetLength(double t0, double t1) override {
        return circle ? 0.0 : (t1 - t0) * PointDistance(points[0], points[1]);
    }
    int16_t PointAtLength(double s, Vec3* out, Vec3* tangent, double*) override {
        // Dividing by the whole length turns a distance into a parameter: 2.5 along a segment of
        // length 10 is 0.25.
        return Evaluate(1, s / GetLength(0, 1), out, tangent);
    }
    int16_t TangentPointsFrom(Vec3 p, Vec3* out, int16_t* count) override {
        *count = int16_t(circle ? CircleTangentPoints(Vec3{0, 0, 1}, points[0], radius, p, out) : 0);
        return *count;
    }

    // The segment constructor leaves this false, which sends each method above down its segment
    // branch.
    bool circle = false;
    double radius = 0.0;
};

// A drawing seen from above: 10 pixels per inch, the world origin at pixel (200, 200), a white canvas,
// the shipped strings and a snap manager with the grid off.
class SnapTest : public ::testing::Test {
protected:
    void SetUp() override {
        String folder;
        folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
        gStringTable = new StringTable(u"Strings_English", folder);
        ASSERT_TRUE(gStringTable->IsLoaded());
        view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetScreenRect(0, 0, 400, 400);
        // The window is 40 units wide on 400 pixels, so one unit is 10 pixels and world (10, 0)
        // falls on pixel (300, 200). The pixel distances in the tests below rest on this scale.
        view.SetViewWindow(Vec3{-20, -20, 0}, Vec3{20, 20, 0});
        savedView = gCurrentView;
        gCurrentView = &view;
        gSnapManager = &snaps;
        // With the grid on, a node near the cursor could be taken where a test expects SnapNone.
        // The one grid test switches it back on for itself.
        snaps.SetModeFlag(SnapGridPoint, false, false);
        canvas = SYS_CreateMemoryContext(400, 400);
        scope = new DrawingContextScope(canvas);
    }
    void TearDown() override {
        // The scope was built on the canvas, so it has to go before the canvas is deleted. The
        // entities are cleared while the view and the snap manager are still in place.
        delete scope;
        SYS_DeleteMemoryContext(canvas);
        drawing.list.Clear(true);
        gSnapManager = nullptr;
        gCurrentView = savedView;
        UnloadStringTable();
    }

    // Takes a curve made with new and hands it to the list, which TearDown clears, so a test must
    // not delete it. A test that changes percentFraction does so before adding the curve, or calls
    // BuildEntitySnapPoints again afterwards.
    TestCurve* AddCurve(TestCurve* curve) {
        curve->Regenerate();
        drawing.list.AddEntity(curve);
        return curve;
    }
    TestCurve* AddLine(Vec3 a, Vec3 b) { return AddCurve(new TestCurve(a, b)); }

    void Pixel(const Vec3& world, int32_t* x, int32_t* y) {
        view.WorldToScreen(world.x, world.y, world.z, x, y);
    }
    // Snaps with the cursor at a world point moved by (dx, dy) pixels.
    void SnapNear(const Vec3& world, int dx = 0, int dy = 0) {
        int32_t x = 0, y = 0;
        // The cursor is a whole pixel, so a world point is met only to about 0.1 unit. Tests whose
        // result follows the cursor allow for that, while snaps to exact geometry are held to
        // 1e-9.
        Pixel(world, &x, &y);
        x += dx;
        y += dy;
        snaps.SnapAtCursor(&x, y, false);
    }
    // Counts the pixels that are not white, with right and bottom left out of the range. A count
    // of 0 over the whole canvas means that all feedback has been erased again.
    int CountInked(int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (SYS_GetContextPixel(canvas, x, y) != 0xFFFFFF)
                    ++n;
        return n;
    }
    void ExpectPoint(const Vec3& expected) {
        Vec3 p = snaps.GetSnapPoint();
        EXPECT_NEAR(p.x, expected.x, 1e-9);
        EXPECT_NEAR(p.y, expected.y, 1e-9);
        EXPECT_NEAR(p.z, expected.z, 1e-9);
    }

    DrawingFixture drawing;
    ViewRecord view;
    ViewRecord* savedView = nullptr;
    SnapManager snaps;
    SysDC* canvas = nullptr;
    DrawingContextScope* scope = nullptr;
};

TEST_F(SnapTest, EndPointShowsMarkerAndLabelAndMovingAwayLeavesNoTrace) {
    AddLine(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    SnapNear(Vec3{10, 0, 0}, 3, -2);
    EXPECT_EQ(snaps.GetSnapKind(), SnapEndPoint);
    ExpectPoint(Vec3{10, 0, 0});
    int32_t sx = 0, sy = 0;
    Pixel(Vec3{10, 0, 0}, &sx, &sy);
    // The point is at pixel (300, 200); these two samples lie 3 pixels below it, one to the right
    // and one to the left, where the marker must have left ink.
    EXPECT_NE(SYS_GetContextPixel(canvas, sx + 3, sy + 3), 0xFFFFFF) << "marker";
    EXPECT_NE(SYS_GetContextPixel(canvas, sx - 3, sy + 3), 0xFFFFFF) << "marker";
    // Only some ink below and to the right of the marker is asked for, so the test does not depend
    // on the exact shape of the letters.
    EXPECT_GT(CountInked(sx + 5, sy + 4, sx + 60, sy + 20), 5) << "label";

    // Far from every point and line: the plain work-plane point, and the canvas is white again.
    SnapNear(Vec3{-15, 15, 0});
    EXPECT_EQ(snaps.GetSnapKind(), SnapNone);
    EXPECT_EQ(CountInked(0, 0, 400, 400), 0);
}

TEST_F(SnapTest, LabelFollowsTheStringTable) {
    AddLine(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    snaps.SetModeFlag(-SnapEndPoint, false, false);
    SnapNear(Vec3{5, 0, 0}, 2, 2);
    EXPECT_EQ(snaps.GetSnapKind(), SnapMidpoint);
    // This reads the table's entry, not the pixels of the drawn label.
    EXPECT_EQ(std::u16string(gStringTable->Lookup(3122).Text()), u"midpoint");
}

TEST_F(SnapTest, FeedbackDrawnTwiceIsErasedOnce) {
    AddLine(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    SnapNear(Vec3{0, 0, 0}, 1, 1);
    // The cursor moves by one pixel but finds the same end point, so feedback is already on the
    // canvas when this snap is made. However the second drawing is handled, one reset must leave
    // the canvas white.
    SnapNear(Vec3{0, 0, 0}, 2, 1);
    EXPECT_EQ(snaps.GetSnapKind(), SnapEndPoint);
    snaps.ResetTracking(0);
    EXPECT_EQ(CountInked(0, 0, 400, 400), 0);
}

TEST_F(SnapTest, SwitchesAndOnlyModeStopSnapping) {
    AddLine(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    snaps.SetSnapEnabled(0, false);
    snaps.SetSnapEnabled(1, false);
    // Turning off both switches must clear the active flag of each mode, not just hide the result.
    for (uint8_t flag : snaps.activeModes)
        EXPECT_EQ(flag, 0);
    SnapNear(Vec3{10, 0, 0}, 1, 1);
    EXPECT_EQ(snaps.GetSnapKind(), SnapNone);
    EXPECT_EQ(CountInked(0, 0, 400, 400), 0);

    // A tool may switch active modes on itself while its switch is on.
    snaps.SetSnapEnabled(0, true);
    snaps.SetModeFlag(-SnapEndPoint, true, false);
    SnapNear(Vec3{10, 0, 0}, 1, 1);
    EXPECT_EQ(snaps.GetSnapKind(), SnapEndPoint);

    // The end point has just snapped at this very pixel; after this selection it must not,
    // although its own mode was switched on.
    snaps.SelectOnlyMode(-100, false);
    SnapNear(Vec3{10, 0, 0}, 1, 1);
    EXPECT_EQ(snaps.GetSnapKind(), SnapNone);
}

TEST_F(SnapTest, ApertureIsStrict) {
    AddLine(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    // The cursor stays on the line itself in both snaps, so with these modes on something other
    // than the end point could answer at 12 pixels and hide the edge of the aperture.
    snaps.SetModeFlag(SnapOnEntity, false, false);
    snaps.SetModeFlag(SnapIntersection, false, false);
    snaps.SetModeFlag(SnapAlignment, false, false);
    SnapNear(Vec3{0, 0, 0}, 11, 0);
    EXPECT_EQ(snaps.GetSnapKind(), SnapEndPoint);
    // The squared distance must be less than 144: 11 pixels give 121 and snap, 12 pixels give
    // exactly 144 and do not.
    SnapNear(Vec3{0, 0, 0}, 12, 0);
    EXPECT_EQ(snaps.GetSnapKind(), SnapNone);
}

TEST_F(SnapTest, FilterModeAndHiddenGroupsKeepEntitiesOut) {
    TestCurve* line = AddLine(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    line->attributes.selected = 1;
    // Mode 1 keeps the selected line out and mode 2 lets it in; the line, the cursor and the other
    // settings are the same for both snaps.
    snaps.filterMode = 1;
    SnapNear(Vec3{10, 0, 0}, 2, 2);
    EXPECT_EQ(snaps.GetSnapKind(), SnapNone);
    snaps.filterMode = 2;
    SnapNear(Vec3{10, 0, 0}, 2, 2);
    EXPECT_EQ(snaps.GetSnapKind(), SnapEndPoint);
    snaps.filterMode = 0;
    line->attributes.selected = 0;

    TestEntity* group = drawing.Add(22);
    line->attributes.ownerState = 2;
    ASSERT_TRUE(CreateLink(line, group, kLinkGroupMember, 0, kLinkMembership));
    // The line's own displayed flag is not touched. It has to drop out because the group it is
    // linked to is hidden, and come back with the group.
    group->attributes.displayed = 0;
    SnapNear(Vec3{10, 0, 0}, 2, 2);
    EXPECT_EQ(snaps.GetSnapKind(), SnapNone);
    group->attributes.displayed = 1;
    SnapNear(Vec3{10, 0, 0}, 2, 2);
    EXPECT_EQ(snaps.GetSnapKind(), SnapEndPoint);
}

// Point entities (definition points) seen from above: the eye looks down, so a larger z is nearer.
TEST_F(SnapTest, TiesWithinTwoSquaredPixelsGoToThePointNearerTheEye) {
    // The cursor is on the origin's pixel, so 0.3 unit is 3 pixels, or 9 squared. In the third
    // case the later point has only 1 against 9, yet the first one stays because it is nearer the
    // eye.
    struct Case {
        Vec3 first, second;
        bool sameEntity;
        double expectedZ;
    } cases[] = {
        {{0.3, 0, 0}, {0.3, 0.1, 1}, true, 1.0}, // 9 then 10, nearer: the second
        {{0.3, 0, 0}, {0.3, 0.2, 1}, true, 0.0}, // 9 then 13: the first
        {{0.3, 0, 1}, {0.1, 0, 0}, false, 1.0},  // a later entity nearer on screen but farther away
    };
    for (const Case& c : cases) {
        // The cases share one place on the screen, so points left from an earlier case would
        // compete with the new ones.
        drawing.list.Clear(true);
        if (c.sameEntity) {
            TestEntity* points = drawing.Add(8);
            Vec3 both[2] = {c.first, c.second};
            points->SetPoints(both, 2);
            points->Regenerate();
        } else {
            for (const Vec3& p : {c.first, c.second}) {
                TestEntity* point = drawing.Add(8);
                point->SetPoints(&p, 1);
                point->Regenerate();
            }
        }
        SnapNear(Vec3{0, 0, 0});
        EXPECT_EQ(snaps.GetSnapKind(), SnapDefinitionPoint);
        EXPECT_EQ(snaps.GetSnapPoint().z, c.expectedZ);
    }
}

TEST_F(SnapTest, WorkPlaneOnlyLeavesOutCurvesAboveThePlane) {
    // Seen from above, a height of 0.001 does not move the line on the screen, so only the test
    // against the work plane can keep it out.
    AddLine(Vec3{0, 0, 0.001}, Vec3{10, 0, 0.001});
    snaps.SetWorkPlaneOnly(1);
    SnapNear(Vec3{10, 0, 0}, 2, 2);
    EXPECT_EQ(snaps.GetSnapKind(), SnapNone);
    snaps.SetWorkPlaneOnly(0);
    SnapNear(Vec3{10, 0, 0}, 2, 2);
    EXPECT_EQ(snaps.GetSnapKind(), SnapEndPoint);
}

TEST_F(SnapTest, CrossingLinesSnapToTheirCrossing) {
    AddLine(Vec3{-2, 2, 0}, Vec3{12, 2, 0});
    AddLine(Vec3{2, -2, 0}, Vec3{2, 12, 0});
    // The cursor is 5 pixels from one line and 4 from the other, 41 squared from the crossing. The
    // uneven ends keep end points and midpoints at least 25 pixels away, so the crossing competes
    // only with the nearest points on the lines, and must win.
    SnapNear(Vec3{2, 2, 0}, 5, -4);
    EXPECT_EQ(snaps.GetSnapKind(), SnapIntersection);
    ExpectPoint(Vec3{2, 2, 0});
    EXPECT_NE(snaps.GetSnappedEntity(), nullptr);
}

TEST_F(SnapTest, CrossingsAreFoundWithOnEntitySnapOff) {
    AddLine(Vec3{-2, 2, 0}, Vec3{12, 2, 0});
    AddLine(Vec3{2, -2, 0}, Vec3{2, 12, 0});
    // The lines may no longer be offered as snaps themselves, but they still have to be gathered
    // under the cursor, or there would be nothing to intersect.
    snaps.SetModeFlag(SnapOnEntity, false, false);
    SnapNear(Vec3{2, 2, 0}, 5, -4);
    EXPECT_EQ(snaps.GetSnapKind(), SnapIntersection);
    ExpectPoint(Vec3{2, 2, 0});
}

TEST_F(SnapTest, OnEntityGivesTheNearestPoint) {
    AddLine(Vec3{0, 0, 0}, Vec3{14, 0, 0});
    SnapNear(Vec3{4, 0, 0}, 0, -3);
    EXPECT_EQ(snaps.GetSnapKind(), SnapOnEntity);
    ExpectPoint(Vec3{4, 0, 0});
}

TEST_F(SnapTest, PerpendicularFootFromTheFromPoint) {
    // The length of 14 puts the midpoint at (7, 0), out of the cursor's reach. A line of length 10
    // would have its midpoint at (5, 0), exactly on the perpendicular foot, and the two kinds
    // could not be told apart.
    AddLine(Vec3{0, 0, 0}, Vec3{14, 0, 0});
    snaps.SetFromPoint(Vec3{5, 8, 0}, true);
    SnapNear(Vec3{5.5, 0.3, 0});
    EXPECT_EQ(snaps.GetSnapKind(), SnapPerpendicular);
    ExpectPoint(Vec3{5, 0, 0});
}

TEST_F(SnapTest, TangentPointFromTheFromPoint) {
    AddCurve(new TestCurve(Vec3{0, 0, 0}, 5.0));
    snaps.SetFromPoint(Vec3{10, 0, 0}, true);
    // Lines from (10, 0) touch the circle at (2.5, +-sqrt(18.75)); the perpendicular foot (5, 0) is
    // out of reach of this cursor.
    SnapNear(Vec3{2.7, 4.1, 0});
    EXPECT_EQ(snaps.GetSnapKind(), SnapTangent);
    // The touching point has x = 25 / 10 = 2.5, the squared radius over the distance, and y =
    // sqrt(25 - 6.25) = sqrt(18.75), about 4.33.
    ExpectPoint(Vec3{2.5, std::sqrt(18.75), 0});

    // Without a tangent point in reach the nearest point is taken.
    SnapNear(Vec3{-3, 4, 0});
    EXPECT_EQ(snaps.GetSnapKind(), SnapOnEntity);
    Vec3 onCircle = snaps.GetSnapPoint();
    EXPECT_NEAR(onCircle.Length(), 5.0, 1e-9);
    EXPECT_NEAR(onCircle.x, -3.0, 0.1);
}

TEST_F(SnapTest, TrackedPointGivesAlignmentLines) {
    snaps.AddTrackedPoint(Vec3{0, 0, 0});
    // The cursor is 4 pixels from the horizontal through the tracked point but 60 from the
    // vertical, so just one line is made.
    SnapNear(Vec3{6, 0.4, 0});
    EXPECT_EQ(snaps.GetSnapKind(), SnapAlignment);
    ExpectPoint(Vec3{6, 0, 0});
    ASSERT_EQ(snaps.alignmentCount, 1);
    EXPECT_EQ(snaps.alignmentLines[0].key, 0.0);
    EXPECT_EQ(snaps.alignmentLines[0].code, 126);
    EXPECT_GT(CountInked(0, 0, 400, 400), 100) << "the dotted line across the view";

    // Close to the point itself no line is made.
    SnapNear(Vec3{0, 0, 0}, 3, 3);
    EXPECT_EQ(snaps.GetSnapKind(), SnapNone);
    EXPECT_EQ(CountInked(0, 0, 400, 400), 0);
}

TEST_F(SnapTest, TwoTrackedPointsCrossAtTheirLines) {
    snaps.AddTrackedPoint(Vec3{0, 0, 0});
    snaps.AddTrackedPoint(Vec3{6, 5, 0});
    // Each point gives one of the two lines: the first its horizontal y = 0, the second its
    // vertical x = 6. The cursor is 3 pixels from both, and the snap goes to where they meet.
    SnapNear(Vec3{6.3, 0.3, 0});
    EXPECT_EQ(snaps.GetSnapKind(), SnapAlignment);
    ExpectPoint(Vec3{6, 0, 0});
    EXPECT_EQ(snaps.alignmentCount, 2);
    SnapNear(Vec3{-15, 15, 0});
    EXPECT_EQ(CountInked(0, 0, 400, 400), 0);
}

// The key test is a plain function with no state of its own, so the held keys live here. They
// outlast a test, which must therefore empty the set when it is done.
std::set<int32_t> gHeld;
bool HeldKeys(int32_t key) {
    return gHeld.count(key) != 0;
}

TEST_F(SnapTest, AlignmentLineMeetsTheCurveUnderTheCursor) {
    AddLine(Vec3{6, -5, 0}, Vec3{6, 10, 0});
    snaps.AddTrackedPoint(Vec3{0, 5, 0});
    // The horizontal through the tracked point, y = 5, meets the line at (6, 5), 5 pixels from the
    // cursor. The line's midpoint (6, 2.5) is too far off to be taken instead.
    SnapNear(Vec3{6.3, 5.4, 0});
    EXPECT_EQ(snaps.GetSnapKind(), SnapAlignment);
    ExpectPoint(Vec3{6, 5, 0});
    SnapNear(Vec3{-15, 15, 0});
    EXPECT_EQ(CountInked(0, 0, 400, 400), 0);
}

TEST_F(SnapTest, ConstructionAxisGivesTangentAndPerpendicularLines) {
    const double h = std::sqrt(0.5);
    // The axis is turned by 45 degrees, so its lines are x = y and x = -y and cannot be confused
    // with the horizontal and vertical lines of a tracked point.
    snaps.SetConstructionAxis(Vec3{0, 0, 0}, Vec3{h, h, 0}, Vec3{-h, h, 0});
    SnapNear(Vec3{5, 5.3, 0});
    EXPECT_EQ(snaps.GetSnapKind(), SnapAlignment);
    ASSERT_EQ(snaps.alignmentCount, 1);
    // The code tells where a line comes from: 124 runs along the axis, 125 square to it, and 126
    // in the tests above belongs to a tracked point.
    EXPECT_EQ(snaps.alignmentLines[0].code, 124);
    Vec3 p = snaps.GetSnapPoint();
    EXPECT_NEAR(p.x, p.y, 1e-9);
    // The foot of (5, 5.3) on x = y is (5.15, 5.15); the tolerance covers the rounding of the
    // cursor to a pixel.
    EXPECT_NEAR(p.x, 5.15, 0.06);

    SnapNear(Vec3{-4, 4.2, 0});
    ASSERT_EQ(snaps.alignmentCount, 1);
    EXPECT_EQ(snaps.alignmentLines[0].code, 125);
    EXPECT_NEAR(snaps.GetSnapPoint().x, -snaps.GetSnapPoint().y, 1e-9);

    // Without mode 11 the axis gives nothing.
    snaps.SetModeFlag(-SnapTangent, false, false);
    SnapNear(Vec3{5, 5.3, 0});
    EXPECT_EQ(snaps.GetSnapKind(), SnapNone);
}

TEST_F(SnapTest, ReferenceSegmentGivesTrackingLinesAtTheLastSnap) {
    TestCurve* segment = AddLine(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    // This snap must come first, because the tracking lines are laid through the point of the last
    // snap, here the end (10, 0).
    SnapNear(Vec3{10, 0, 0});
    ASSERT_EQ(snaps.GetSnapKind(), SnapEndPoint);
    ASSERT_TRUE(snaps.UpdateTrackingFromEntity(segment));
    EXPECT_EQ(snaps.GetSecondSnappedEntity(), segment);

    // Along the segment past its end, and square to it through the end.
    SnapNear(Vec3{15, 0.3, 0});
    EXPECT_EQ(snaps.GetSnapKind(), SnapAlignment);
    ASSERT_EQ(snaps.alignmentCount, 1);
    EXPECT_EQ(snaps.alignmentLines[0].code, 124);
    ExpectPoint(Vec3{15, 0, 0});
    SnapNear(Vec3{10.3, 6, 0});
    ASSERT_EQ(snaps.alignmentCount, 1);
    EXPECT_EQ(snaps.alignmentLines[0].code, 125);
    EXPECT_NEAR(snaps.GetSnapPoint().x, 10, 1e-9);
    EXPECT_NEAR(snaps.GetSnapPoint().y, 6, 0.15) << "the cursor's pixel carried onto the line";
}

TEST_F(SnapTest, NoTrackingLinesFromAReferenceWithoutTangentModeOrAfterACentre) {
    TestCurve* segment = AddLine(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    // Each case breaks one condition and keeps the other, so a refusal can be traced to the mode
    // or to the kind of the last snap.
    struct Case {
        const char* name;
        bool tangentMode;
        SnapKind lastKind;
    } const cases[] = {{"tangent mode off", false, SnapEndPoint}, {"last snap a centre", true, SnapCentre}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        snaps.ResetTracking(2);
        snaps.SetModeFlag(-SnapTangent, c.tangentMode, false);
        // The last snap is written directly, since the cursor could not find a centre on a
        // straight segment.
        snaps.current.point = Vec3{10, 0, 0};
        snaps.current.kind = c.lastKind;
        EXPECT_FALSE(snaps.UpdateTrackingFromEntity(segment));
        EXPECT_EQ(snaps.constructionAxisFlag, 0);
    }
}

TEST_F(SnapTest, MarkedCentresKeepTenDistinctCrosses) {
    EXPECT_TRUE(snaps.AddMarkedCentre(Vec3{0, 0, 0}));
    EXPECT_FALSE(snaps.AddMarkedCentre(Vec3{0, 0, 0}));
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(snaps.AddMarkedCentre(Vec3{double(i), 0, 0}));
    EXPECT_EQ(snaps.markedCentreCount, 10);
    // With 0 to 10 there are eleven different centres for ten places, so the oldest, x = 0, has
    // been dropped and x = 1 has moved to the front.
    EXPECT_EQ(snaps.markedCentres[0].x, 1.0);
    // Forgetting erases the crosses it drew.
    snaps.ResetTracking(1);
    EXPECT_EQ(snaps.markedCentreCount, 0);
    EXPECT_EQ(CountInked(0, 0, 400, 400), 0);
}

TEST_F(SnapTest, HoldingXLocksToX) {
    snaps.keyDown = HeldKeys;
    snaps.AddTrackedPoint(Vec3{1, 1, 0});
    // 88 and 89 are the character codes of the letters X and Y.
    gHeld = {88};
    SnapNear(Vec3{5, 4, 0});
    EXPECT_EQ(snaps.GetAxisLock(), kLockX);
    EXPECT_EQ(snaps.GetSnapKind(), SnapAlignment);
    // The x comes from the cursor and the y from the tracked point (1, 1).
    ExpectPoint(Vec3{5, 1, 0});
    // Tracking is off while the key is held, and back afterwards.
    EXPECT_EQ(snaps.trackingSwitch, 1);

    // Pressing Y as well must not take over: the lock stays on X until X is let go.
    gHeld = {88, 89};
    SnapNear(Vec3{3, 7, 0});
    EXPECT_EQ(snaps.GetAxisLock(), kLockX);
    ExpectPoint(Vec3{3, 1, 0});

    gHeld = {89};
    SnapNear(Vec3{3, 7, 0});
    EXPECT_EQ(snaps.GetAxisLock(), kLockY);
    EXPECT_NEAR(snaps.GetSnapPoint().x, 1.0, 1e-9);
    EXPECT_NEAR(snaps.GetSnapPoint().y, 7.0, 0.15); // the cursor's pixel
    gHeld.clear();
}

TEST_F(SnapTest, TrackedPointsKeepTenDistinct) {
    snaps.AddTrackedPoint(Vec3{0, 0, 0});
    snaps.AddTrackedPoint(Vec3{0, 0, 0});
    EXPECT_EQ(snaps.trackedCount, 1);
    for (int i = 1; i <= 10; ++i)
        snaps.AddTrackedPoint(Vec3{double(i), 0, 0});
    EXPECT_EQ(snaps.trackedCount, 10);
    EXPECT_EQ(snaps.trackedPoints[0].x, 1.0);
}

TEST_F(SnapTest, AlignmentLineKeysAreUnique) {
    EXPECT_TRUE(snaps.AddAlignmentLine(Vec3{0, 0, 0}, Vec3{1, 0, 0}, 126, 0.0));
    // The second line lies elsewhere, but its code and key match the first, and that is enough to
    // refuse it.
    EXPECT_FALSE(snaps.AddAlignmentLine(Vec3{5, 5, 0}, Vec3{6, 5, 0}, 126, 0.0));
    EXPECT_EQ(snaps.alignmentCount, 1);
}

TEST_F(SnapTest, RecentPointsKeepTheLastFifteen) {
    Vec3 points[20];
    for (int i = 0; i < 20; ++i)
        points[i].Set(i + 1, 0, 0);
    snaps.SetRecentPoints(points, 20);
    ASSERT_EQ(snaps.recentCount, 15);
    // Of the x values 1 to 20 the last fifteen are 6 to 20, still in their order.
    EXPECT_EQ(snaps.recentPoints[0].x, 6.0);
    snaps.recordInputPoints = 0;
    snaps.SetRecentPoints(points, 3);
    // With recording off the call must change nothing; had it been carried out, the count would be
    // 3.
    EXPECT_EQ(snaps.recentCount, 15);
}

TEST_F(SnapTest, GridNodeWinsTiesWithinItsCircle) {
    snaps.SetModeFlag(SnapGridPoint, true, false);
    snaps.gridSpacing = 2.0;
    SnapNear(Vec3{4, 2, 0}, 8, 8); // 8 px across and down: 128 <= 144
    EXPECT_EQ(snaps.GetSnapKind(), SnapGridPoint);
    ExpectPoint(Vec3{4, 2, 0});
    // The neighbouring nodes are out of reach too: the closest are 9 and 11 pixels away along the
    // two axes, 202 squared.
    SnapNear(Vec3{4, 2, 0}, 9, 9); // 162 > 144
    EXPECT_EQ(snaps.GetSnapKind(), SnapNone);
}

TEST_F(SnapTest, CachesGroupPointsByCode) {
    snaps.percentFraction = 0.25;
    TestCurve* line = AddLine(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    SnapPointCache* cache = snaps.GetSnapPointCache(line, false);
    ASSERT_NE(cache, nullptr);
    int32_t n = 0;
    // Without points to add, the call looks a group up instead: it returns the group's first point
    // and writes the number of points to n, or returns null when the cache has no such group.
    Vec3* percent = snaps.AddSnapPoints(cache, SnapPercentPoint, nullptr, &n);
    ASSERT_NE(percent, nullptr);
    // A quarter step gives the points at 0.25, 0.5 and 0.75; the two ends are not part of this
    // group.
    ASSERT_EQ(n, 3);
    EXPECT_NEAR(percent[0].x, 2.5, 1e-12);
    EXPECT_NEAR(percent[2].x, 7.5, 1e-12);
    Vec3* ends = snaps.AddSnapPoints(cache, SnapEndPoint, nullptr, &n);
    ASSERT_NE(ends, nullptr);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(ends[1].x, 10.0);
    EXPECT_EQ(snaps.AddSnapPoints(cache, SnapDefinitionPoint, nullptr, &n), nullptr);

    // A whole step gives an empty group; no fraction gives none.
    snaps.percentFraction = 1.0;
    snaps.BuildEntitySnapPoints(line);
    ASSERT_NE(snaps.AddSnapPoints(line->snapPoints, SnapPercentPoint, nullptr, &n), nullptr);
    // An empty group still gives a pointer that is not null, so a caller has to look at n before
    // reading a point.
    EXPECT_EQ(n, 0);
    snaps.percentFraction = 0.0;
    snaps.BuildEntitySnapPoints(line);
    EXPECT_EQ(snaps.AddSnapPoints(line->snapPoints, SnapPercentPoint, nullptr, &n), nullptr);

    // A consumed entity keeps its cache.
    SnapPointCache* before = line->snapPoints;
    line->attributes.ownerState = 1;
    snaps.BuildEntitySnapPoints(line);
    EXPECT_EQ(line->snapPoints, before);
}

TEST_F(SnapTest, FindFormSkipsEarlierGroups) {
    TestEntity entity(8);
    SnapPointCache* cache = snaps.GetSnapPointCache(&entity, true);
    Vec3 ends[2] = {{1, 0, 0}, {2, 0, 0}};
    Vec3 defs[1] = {{7, 7, 7}};
    int32_t two = 2, one = 1, n = 0;
    snaps.AddSnapPoints(cache, SnapEndPoint, ends, &two);
    snaps.AddSnapPoints(cache, SnapDefinitionPoint, defs, &one);
    // The search has to step over the whole group of end points, including its coordinates, to
    // reach the second group.
    Vec3* found = snaps.AddSnapPoints(cache, SnapDefinitionPoint, nullptr, &n);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(found->x, 7.0);
    // The two groups hold three points together; the other two entries come to one for each group.
    EXPECT_EQ(cache->count, 5);
}

} // namespace
