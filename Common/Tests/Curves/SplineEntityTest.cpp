// The spline entity: automatic slopes, parameters to segments, cutting for breaks, trims and point
// insertion (the curve keeps its shape), point removal, moving explicit points with their handles, and
// the "Spline" record by file version, damaged vertex counts included.
#include "Curves/SplineEntity.h"

#include "CurveFixture.h"
#include "Files/FileValues.h"
#include "Foundation/Transform.h"
#include "Model/EntityRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// No slopes are passed, so they are all automatic. The handles are not worked out until Regenerate
// is called, which the tests do themselves.
std::unique_ptr<SplineEntity> Spline(const std::vector<Vec3>& through) {
    auto spline = std::make_unique<SplineEntity>();
    spline->SetThroughPoints(int32_t(through.size()), through.data(), nullptr);
    return spline;
}

// The largest distance from points along one curve to the other.
double CoarseDeviation(CurveEntity& from, CurveEntity& to) {
    double worst = 0;
    // Takes 41 samples and measures in one direction. A piece cut from a curve therefore gives
    // nearly 0 against the whole, though the whole would not against the piece; to prove two
    // curves equal, call it both ways.
    for (int i = 0; i <= 40; ++i) {
        Vec3 p, q;
        from.Evaluate(1, i / 40.0, &p, nullptr);
        to.ClosestPoint(0, p, &q, nullptr, nullptr);
        worst = std::max(worst, PointDistance(p, q));
    }
    return worst;
}

// Five through points make four segments, each covering a quarter of the parameter range.
const std::vector<Vec3> kWave = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1.5, 0}, {4, 0.5, 0}};

} // namespace

TEST(SplineEntity, AutomaticSlopesComeFromTheNeighbours) {
    CurveFixture fixture;
    auto two = Spline({{0, 0, 0}, {4, 0, 0}});
    ASSERT_EQ(two->Regenerate(), 1);
    Vec3 control[4];
    // The handles are a quarter of the chord long: for a chord of 4 the inner control points lie
    // at x = 1 and x = 3.
    two->SegmentControlPoints(0, control);
    ExpectPoint(control[1], {1, 0, 0});
    ExpectPoint(control[2], {3, 0, 0});
    // The points array holds the through points first and then one handle for each, so with n
    // points the handle of point i is at n + i. The last handle points onwards, to 4 + 1 = 5, and
    // the control point at 3 is its mirror image.
    ExpectPoint(two->points[3], {5, 0, 0});
    EXPECT_EQ(two->slopes[0].length, 0);

    // Collinear points turn along the chords; points on a circle along its tangents.
    auto line = Spline({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    ASSERT_EQ(line->Regenerate(), 1);
    // The middle handle follows the next chord, not the previous one: 1 + 2 / 4 = 1.5.
    ExpectPoint(line->points[4], {1.5, 0, 0});
    auto arc = Spline({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}});
    ASSERT_EQ(arc->Regenerate(), 1);
    // Each chord of this quarter arc is the square root of 2 long, so the handle is a quarter of
    // that, laid along the circle's tangent at the point.
    ExpectPoint(arc->points[4], Vec3{0, 1, 0} + (0.25 * std::sqrt(2.0)) * Vec3{-1, 0, 0});
    ExpectPoint(arc->points[3], Vec3{1, 0, 0} + (0.25 * std::sqrt(2.0)) * Vec3{0, 1, 0});
    EXPECT_NEAR(arc->slopes[1].length, 0.25 * std::sqrt(2.0), 1e-12);

    // An explicit slope is left as it was set.
    arc->slopes[1].status = kSlopeExplicit;
    arc->points[4] = Vec3{-1, 2, 0};
    ASSERT_EQ(arc->Regenerate(), 1);
    ExpectPoint(arc->points[4], {-1, 2, 0});
}

TEST(SplineEntity, ParametersMapToSegments) {
    CurveFixture fixture;
    auto spline = Spline(kWave);
    struct Case {
        double u;
        int16_t segment;
        double t;
    } cases[] = {{0.00005, 0, 0}, {0.9995, 3, 1}, {0.5, 2, 0}, {0.6, 2, 0.4}, {0.2502, 1, 0}, {0.7499, 2, 1}};
    // With four segments, u = 0.6 gives 2.4: segment 2 at t = 0.4. A joint belongs to the segment
    // that starts there, so 0.5 is segment 2 at 0. Values close to a joint snap to it without
    // changing segment: 0.2502 gives 1.0008, taken as segment 1 at 0, and 0.7499 gives 2.9996,
    // taken as segment 2 at 1.
    for (const Case& c : cases) {
        // Both outputs start at -1, which no case expects, so an output left unwritten fails the
        // test.
        double t = -1;
        int16_t k = -1;
        spline->ParamToSegment(c.u, &t, &k);
        EXPECT_EQ(k, c.segment) << c.u;
        EXPECT_NEAR(t, c.t, 1e-9) << c.u;
    }
}

TEST(SplineEntity, CutsKeepTheCurve) {
    CurveFixture fixture;
    auto* spline = new SplineEntity;
    spline->SetThroughPoints(int32_t(kWave.size()), kWave.data(), nullptr);
    fixture.list.AddEntity(spline);
    ASSERT_EQ(spline->Regenerate(), 1);
    // The later cuts change the spline itself, so the shape to compare with has to be copied
    // first.
    auto original = std::unique_ptr<SplineEntity>(static_cast<SplineEntity*>(spline->Duplicate(nullptr)));

    // The two pieces are handed back through the globals gBreakFirstCurve and gBreakSecondCurve,
    // not through the call.
    spline->BreakAtPoint(0, 0.6, nullptr);
    ASSERT_NE(gBreakFirstCurve, nullptr);
    ASSERT_NE(gBreakSecondCurve, nullptr);
    // u = 0.6 lies in segment 2, so the first piece has through points 0, 1, 2 and the cut, and
    // the second has the cut, 3 and 4. The point count is double that because of the handles.
    EXPECT_EQ(gBreakFirstCurve->pointCount, 2 * 4);
    EXPECT_EQ(gBreakSecondCurve->pointCount, 2 * 3);
    EXPECT_LT(CoarseDeviation(*gBreakFirstCurve, *original), 1e-6);
    EXPECT_LT(CoarseDeviation(*gBreakSecondCurve, *original), 1e-6);

    Vec3 at;
    // The spline is still whole after the break. u = 0.35 lies in segment 1, so the trim that
    // keeps the start leaves points 0, 1 and the cut, which makes 3.
    spline->Evaluate(1, 0.35, &at, nullptr);
    ASSERT_EQ(spline->TrimToPoint(&at, 2), 1);
    EXPECT_EQ(spline->ThroughCount(), 3);
    EXPECT_LT(CoarseDeviation(*spline, *original), 1e-6);
    // Copied out of the array, since the trim works on that same array. Trimming at the start
    // would leave no curve, so it returns 0 and changes nothing.
    const Vec3 start = spline->points[0];
    EXPECT_EQ(spline->TrimToPoint(&start, 2), 0);
    EXPECT_EQ(spline->ThroughCount(), 3);
}

TEST(SplineEntity, InsertedPointKeepsTheShape) {
    CurveFixture fixture;
    const std::vector<Vec3> seven = {{0, 0, 0},   {1, 1, 0}, {2, 0, 0}, {3, 1.5, 0},
                                     {4, 0.5, 0}, {5, 1, 0}, {6, 0, 0}};
    auto spline = Spline(seven);
    ASSERT_EQ(spline->Regenerate(), 1);
    auto original = std::unique_ptr<SplineEntity>(static_cast<SplineEntity*>(spline->Duplicate(nullptr)));
    Vec3 at;
    // Seven points make six segments, and 7/12 of 6 is 3.5: the middle of segment 3, well away
    // from any existing point.
    spline->Evaluate(1, 7.0 / 12, &at, nullptr);
    spline->InsertPoint(at);
    EXPECT_EQ(spline->ThroughCount(), 8);
    // There must be one slope record for each through point, so an insertion has to extend both
    // arrays.
    EXPECT_EQ(spline->slopes.size(), 8u);
    // Measured both ways, because the two curves must coincide over their whole length.
    EXPECT_LT(CoarseDeviation(*spline, *original), 1e-6);
    EXPECT_LT(CoarseDeviation(*original, *spline), 1e-6);
    // At or past an end nothing is inserted.
    spline->InsertPoint(seven[0]);
    spline->InsertPoint(seven[6] + Vec3{1, 0, 0});
    EXPECT_EQ(spline->ThroughCount(), 8);
}

TEST(SplineEntity, LongSplinesTakeInsertedPoints) {
    CurveFixture fixture;
    std::vector<Vec3> many;
    for (int i = 0; i < 150; ++i)
        many.push_back(Vec3{double(i), std::sin(i * 0.3), 0});
    auto spline = Spline(many);
    ASSERT_EQ(spline->Regenerate(), 1);
    Vec3 at;
    // 0.9 of 149 segments is 134.1, so the new point falls near the end and the points after it
    // have to shift.
    spline->Evaluate(1, 0.9, &at, nullptr);
    spline->InsertPoint(at);
    EXPECT_EQ(spline->ThroughCount(), 151);
    EXPECT_EQ(spline->slopes.size(), 151u);
    // The old last point moves from index 149 to 150, and the handles begin right behind it at
    // 151.
    ExpectPoint(spline->points[150], many[149]);
}

TEST(SplineEntity, RemovingAndMovingPoints) {
    CurveFixture fixture;
    auto two = Spline({{0, 0, 0}, {4, 0, 0}});
    // Two through points are the least a spline can have, so the removal is ignored.
    two->RemovePoint(Vec3{0, 0, 0});
    EXPECT_EQ(two->ThroughCount(), 2);
    auto spline = Spline(kWave);
    ASSERT_EQ(spline->Regenerate(), 1);
    // A point 1e-5 away from the vertex does not hit it and nothing is removed; at 1e-7 it does.
    spline->RemovePoint(Vec3{2, 0.00001, 0});
    EXPECT_EQ(spline->ThroughCount(), 5);
    spline->RemovePoint(Vec3{2, 0.0000001, 0});
    EXPECT_EQ(spline->ThroughCount(), 4);
    EXPECT_EQ(spline->slopes.size(), 4u);
    ExpectPoint(spline->points[2], kWave[3]);

    // A marked explicit point carries its handle; an automatic one gets its handle recomputed.
    spline->slopes[1].status = kSlopeExplicit;
    // Four through points are left, so the handle of point 1 is at index 4 + 1 = 5.
    const Vec3 handle = spline->points[5];
    ::Transform move;
    // The translation is in the last row of the matrix, here 2 along y.
    move.m[3][1] = 2;
    int32_t marked[2] = {1, 2};
    spline->SetVertexMarks(2, marked, 1);
    spline->Transform(1, move, nullptr);
    // An explicit handle is a position and not an offset, so it must move along with its point;
    // otherwise the slope there would change.
    ExpectPoint(spline->points[1], kWave[1] + Vec3{0, 2, 0});
    ExpectPoint(spline->points[5], handle + Vec3{0, 2, 0});
    ExpectPoint(spline->points[2], kWave[3] + Vec3{0, 2, 0});
}

TEST(SplineEntity, RecordVersionFollowsTheFileVersion) {
    CurveFixture fixture;
    auto spline = Spline(kWave);
    // The status is set before Regenerate, so the length of 0.75 survives it while the other
    // lengths are computed.
    spline->slopes[2] = SlopeRecord{kSlopeExplicit, 0.75};
    ASSERT_EQ(spline->Regenerate(), 1);
    for (int fileVersion : {8, 9}) {
        for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
            std::FILE* file = std::tmpfile();
            ASSERT_EQ(spline->WriteData(file, int16_t(encoding), fileVersion), kRecordDone);
            const Bytes bytes = Contents(file);
            std::rewind(file);
            // The record size comes before the version number, so it has to be read first to reach
            // the version.
            ReadRecordSize(file, encoding);
            EXPECT_EQ(ReadShortValue(file, encoding), fileVersion > 8 ? 2 : 1);
            std::fclose(file);
            SplineEntity read;
            // The vertices are not part of this record. They must be set before ReadData, which
            // takes from their count how many slopes to expect: 10 points, 5 slopes.
            read.SetPoints(spline->points, spline->pointCount);
            file = FileOf(bytes);
            EXPECT_EQ(read.ReadData(file, int16_t(encoding)), kRecordDone) << fileVersion;
            // The reader must stop exactly at the end of the record, or whatever follows it in a
            // drawing would be read from the wrong place.
            EXPECT_EQ(std::ftell(file), long(bytes.size()));
            std::fclose(file);
            ASSERT_EQ(read.slopes.size(), 5u);
            EXPECT_EQ(read.slopes[2].status, kSlopeExplicit);
            EXPECT_EQ(read.slopes[2].length, 0.75);
            EXPECT_NEAR(read.slopes[3].length, spline->slopes[3].length, 1e-12);

            // A vertex count that is odd or too short for a spline is damage.
            for (int32_t count : {9, 2}) {
                SplineEntity bad;
                bad.SetPoints(spline->points, count);
                file = FileOf(bytes);
                EXPECT_EQ(bad.ReadData(file, int16_t(encoding)), kRecordFailed) << count;
                std::fclose(file);
                EXPECT_TRUE(bad.slopes.empty());
            }
        }
    }
}
