// The slope command's edits on B-splines: which ends and anchors a pick selects, reversing, angles, end
// legs and handle lengths.
#include "Curves/SplineSlope.h"

#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Foundation/Vec3.h"

#include "CurveFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Exercises the slope functions on B-splines in three point layouts: through-points splines, whose
// two slope points follow the anchors, anchors followed by as many handles, and plain control
// points. Each test makes a spline, edits or queries it through the slope functions, then reads
// the point array and slope status back. With four anchors the start slope point is index 4 and
// the end slope point index 5. Splines from this helper are on the heap and are released with
// DeleteThis(1); the others are locals.
BSplineEntity* ThroughSpline() {
    const Vec3 points[4] = {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {6, 1, 0}};
    BSplineEntity* spline = nullptr;
    MakeBSplineThroughPoints(points, 4, 1, &spline);
    return spline;
}

// Anchors then handles, as the anchor-and-handle method leaves them.
void SetHandleSpline(BSplineEntity& spline, const Vec3* points, int32_t count) {
    // Subtype 4 goes with a point array whose first half is anchors and second half handles, so
    // the handle of anchor i is at i + count / 2 and count has to be even.
    spline.attributes.subtype = 4;
    spline.SetPoints(points, count);
}

// A copy, so the points can be compared after an edit has changed the spline's own array.
std::vector<Vec3> PointsOf(const BSplineEntity* spline) {
    return std::vector<Vec3>(spline->points, spline->points + spline->pointCount);
}

} // namespace

TEST(SplineSlope, PickedEndsAndAnchors) {
    CurveFixture fixture;
    BSplineEntity* spline = ThroughSpline();
    ASSERT_NE(spline, nullptr);
    ASSERT_EQ(spline->slopeStart, 4);
    // Vertices 0 and 4 are the start anchor and its slope point, 3 and 5 those of the end; an
    // inner anchor such as 1 selects no end. Without vertices the pick decides: (0.5, 0.2) is
    // nearest the start at the origin, (5.8, 0.9) the end at (6, 1).
    const struct {
        std::vector<int32_t> vertices;
        Vec3 pick;
        std::vector<int> ends;
    } cases[] = {
        {{0}, {}, {0}},          {{4}, {}, {0}}, {{3}, {}, {1}},           {{5}, {}, {1}},
        {{0, 4, 3}, {}, {0, 1}}, {{1}, {}, {}},  {{}, {0.5, 0.2, 0}, {0}}, {{}, {5.8, 0.9, 0}, {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickedThroughEnds(spline, c.vertices, c.pick), c.ends) << c.vertices.size();
    spline->DeleteThis(1);

    // Three anchors, then their handles: a handle stands for its anchor.
    const Vec3 anchors[6] = {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {0, 1, 0}, {3, 2, 0}, {5, 1, 0}};
    BSplineEntity handles;
    SetHandleSpline(handles, anchors, 6);
    // With three anchors, vertex 4 is a handle and 4 - 3 gives anchor 1.
    EXPECT_EQ(PickedAnchors(&handles, {4}, {}), std::vector<int32_t>{1});
    // Vertex 5 also resolves to anchor 2, which is reported once although it was picked twice.
    EXPECT_EQ(PickedAnchors(&handles, {2, 5}, {}), std::vector<int32_t>{2});
    EXPECT_EQ(PickedAnchors(&handles, {}, {3.9, 0.2, 0}), std::vector<int32_t>{2});
}

TEST(SplineSlope, ReversingTheStartSlopeTwiceRestoresTheCurve) {
    CurveFixture fixture;
    BSplineEntity* spline = ThroughSpline();
    ASSERT_NE(spline, nullptr);
    const std::vector<Vec3> before = PointsOf(spline);
    ASSERT_TRUE(ReverseEndSlopes(spline, {0}));
    // Reversing mirrors the slope point through its anchor, P4' = 2 * P0 - P4, so the slope keeps
    // its length.
    ExpectPoint(spline->points[4], 2.0 * before[0] - before[4]);
    EXPECT_EQ(spline->slopeStatus[0], 1);
    ASSERT_TRUE(ReverseEndSlopes(spline, {0}));
    for (size_t i = 0; i < before.size(); ++i)
        ExpectPoint(spline->points[i], before[i], 1e-12);
    spline->DeleteThis(1);
}

TEST(SplineSlope, AngleZeroLaysTheSlopeAlongTheWorkPlaneX) {
    CurveFixture fixture;
    BSplineEntity* spline = ThroughSpline();
    ASSERT_NE(spline, nullptr);
    // Measured before the edit, which moves point 5.
    const double length = PointDistance(spline->points[5], spline->points[3]);
    SetEndSlopeAngle(spline, 1, 0);
    ExpectPoint(spline->points[5], spline->points[3] + Vec3{length, 0, 0}, 1e-12);
    EXPECT_EQ(spline->slopeStatus[1], 1);
    spline->DeleteThis(1);
}

TEST(SplineSlope, EndLegOfControlPointsTakesTheReferenceDirection) {
    CurveFixture fixture;
    const Vec3 control[4] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    BSplineEntity spline(control, 4, 3);
    // Both vectors point along the curve: (1, 2) - (0, 0) at the start and (4, 0) - (3, 2) at the
    // end. They are read before either leg is changed.
    const Vec3 start = CurrentSlopeVector(&spline, 0), end = CurrentSlopeVector(&spline, 1);
    ExpectPoint(start, 1, 2, 0);
    ExpectPoint(end, 1, -2, 0);
    // A line along x: the start leg turns along it at its own length, the end leg likewise from the end.
    SetSlopeVector(&spline, 0, Vec3{start.Length(), 0, 0});
    SetSlopeVector(&spline, 1, Vec3{end.Length(), 0, 0});
    ExpectPoint(spline.points[1], start.Length(), 0, 0, 1e-12);
    // The end vector is taken off the last point: its length is the root of 5, about 2.236, so the
    // vertex lands at x = 4 - 2.236 = 1.764.
    ExpectPoint(spline.points[2], 4 - end.Length(), 0, 0, 1e-12);
}

TEST(SplineSlope, DefaultHandleLengthsKeepTheDirections) {
    CurveFixture fixture;
    const Vec3 points[6] = {{0, 0, 0}, {2, 0, 0}, {5, 0, 0}, {0, 3, 0}, {2, 1, 0}, {5, 0, 4}};
    BSplineEntity handles;
    SetHandleSpline(handles, points, 6);
    // Vertex 4 is the handle of anchor 1, while 2 is an anchor whose handle is point 5. Handle 4
    // already has length 1, half of 2, and stays put; handle 5 shrinks from length 4 to 1.5 along
    // z.
    DefaultHandleLengths(&handles, {0, 4, 2});
    ExpectPoint(handles.points[3], 0, 3, 0);          // vertex 0 itself is left alone
    ExpectPoint(handles.points[4], 2, 1, 0, 1e-12);   // half the nearer neighbour's distance 2
    ExpectPoint(handles.points[5], 5, 0, 1.5, 1e-12); // half the neighbour distance 3
}
