// The B-spline entity: its "BSpline" record by file version and damaged, reversal, slope points that
// follow their end points, point edits with undo, display sample counts, and its NURB data checked by an
// outside B-spline evaluator.
#include "Curves/BSplineEntity.h"

#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "CurveFixture.h"
#include "Curves/NurbDataClass.h"
#include "Files/FileTypes.h"
#include "Files/FileValueState.h"
#include "Files/FileValues.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Compares each coordinate on its own. The default tolerance suits stored points; most callers
// pass 1e-6 for points that the kernel evaluates.
void ExpectNear(const Vec3& a, const Vec3& b, double tolerance = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Subtype 1 passes through its points. Regenerating appends two slope points, one for each end:
// four through points give a `pointCount` of 6, with `slopeStart` at 4.
std::unique_ptr<BSplineEntity> Through(std::vector<Vec3> points) {
    auto spline = std::make_unique<BSplineEntity>(points.data(), int32_t(points.size()), uint8_t(1));
    EXPECT_EQ(spline->Regenerate(), 1);
    return spline;
}

// Subtype 3 uses the points as control points, so the curve need not pass through the inner ones.
std::unique_ptr<BSplineEntity> ControlPoints(std::vector<Vec3> points) {
    auto spline = std::make_unique<BSplineEntity>(points.data(), int32_t(points.size()), uint8_t(3));
    EXPECT_EQ(spline->Regenerate(), 1);
    return spline;
}

// Subtype 4 keeps the anchors in the first half of the points and the handles in the second. With
// n anchors, the handle of anchor i is point i + n, so the list must have an even length.
std::unique_ptr<BSplineEntity> Handles(std::vector<Vec3> anchorsThenHandles) {
    auto spline = std::make_unique<BSplineEntity>();
    spline->attributes.subtype = 4;
    spline->SetPoints(anchorsThenHandles.data(), int32_t(anchorsThenHandles.size()));
    EXPECT_EQ(spline->Regenerate(), 1);
    return spline;
}

// Holds the "BSpline" record alone. Points and subtype are not part of it, so tests give the
// reading spline its own before or do without.
Bytes SplineRecord(BSplineEntity& spline, int encoding, int fileVersion) {
    std::FILE* file = std::tmpfile();
    EXPECT_EQ(spline.WriteData(file, int16_t(encoding), fileVersion), kRecordDone);
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

// The counterpart of `SplineRecord`. The nesting is checked after a finished read only, while the
// reset always runs, which the many cut records below depend on.
int16_t ReadSplineRecord(BSplineEntity& spline, const Bytes& bytes, int encoding) {
    std::FILE* file = FileOf(bytes);
    const int16_t result = spline.ReadData(file, int16_t(encoding));
    std::fclose(file);
    if (result == kRecordDone) {
        EXPECT_EQ(file_values::gTextDepth, 0);
        EXPECT_EQ(file_values::gPendingBlanks, 0);
    }
    // A record given up half-way leaves the text layer's nesting where it stopped, as the drawing
    // reader knows; the next record starts afresh.
    file_values::gTextDepth = 0;
    file_values::gPendingBlanks = 0;
    return result;
}

// Meant for text records, where the group names are written out and can be searched for.
bool Contains(const Bytes& bytes, const std::string& text) {
    return std::string(bytes.begin(), bytes.end()).find(text) != std::string::npos;
}

// A hand-made record of the given version, fields in file order; `knotCount` may lie about the knots
// that follow.
Bytes HandRecord(int16_t version, double r7, int32_t knotCount, int knotsWritten) {
    // Builds the record field by field and not through `WriteData`, so it can hold versions and
    // counts that a real spline would never write.
    std::FILE* file = std::tmpfile();
    const int e = kFileBinaryDrawing;
    const long start = BeginSizedRecord(file, e);
    WriteShortValue(file, e, version);
    WriteValueGroupStart(file, e, u"BSpline");
    WriteValueGroupStart(file, e, u"S1..S4,SlopeStart");
    for (int16_t v : {0, 0, 0, 0, 3})
        WriteShortValue(file, e, v);
    WriteValueGroupEnd(file, e);
    WriteValueGroupStart(file, e, u"R1..R7");
    for (int i = 0; i < 6; ++i)
        WriteDoubleValue(file, e, 0);
    WriteDoubleValue(file, e, r7);
    WriteValueGroupEnd(file, e);
    WriteValueGroupStart(file, e, u"ReverseNormals, DisplayMethod, Surfaces Ptr");
    WriteByteValue(file, e, 0);
    WriteByteValue(file, e, 0);
    WriteValueGroupEnd(file, e);
    WriteValueGroupStart(file, e, u"Slope Status");
    // The first slope status is set and the second is not, so a reader that swaps or skips them is
    // noticed.
    WriteByteValue(file, e, 1);
    WriteByteValue(file, e, 0);
    WriteValueGroupEnd(file, e);
    // The NURB group belongs to version 4 and up. A lower version goes straight to the closing
    // group, so `knotCount` has no effect there.
    if (version >= 4) {
        WriteValueGroupStart(file, e, u"More nurb data...");
        WriteShortValue(file, e, 3);
        WriteLongValue(file, e, knotCount);
        for (int i = 0; i < knotsWritten; ++i)
            WriteDoubleValue(file, e, i);
        WriteLongValue(file, e, 0);
        WriteValueGroupEnd(file, e);
    }
    WriteValueGroupEnd(file, e);
    // The size is closed here, before the filler, so the doubles that follow lie in the file but
    // outside the record.
    EndSizedRecord(file, e, start);
    // Further records follow in a drawing: the counts must not reach into them.
    for (int i = 0; i < 64; ++i)
        WriteDoubleValue(file, e, 7);
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

} // namespace

// Saves one spline for file versions on both sides of each change of format, in both encodings,
// and reads it back.
TEST(BSplineEntity, RecordVersionFollowsTheFileVersionAndRoundTrips) {
    CurveFixture fixture;
    auto spline = std::make_unique<BSplineEntity>(int16_t(3), nullptr, 0, nullptr, nullptr, 0);
    const std::vector<Vec3> control = {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 1, 1}, {4, 0, 0}};
    spline->SetPoints(control.data(), int32_t(control.size()));
    // Nine knots go with five control points of degree 3, as 5 + 3 + 1 = 9. The ends are repeated
    // four times and one knot lies inside.
    spline->knots = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
    spline->weights = {1, 2, 1, 1, 1};
    // Each field gets its own value, so two fields swapped in the record cannot pass as equal.
    spline->s1 = 5, spline->s2 = -2, spline->r[2] = 4.25, spline->r7 = 0.002, spline->reverseNormals = 1;
    ASSERT_EQ(spline->Regenerate(), 1);
    struct Case {
        int fileVersion;
        int16_t version;
        bool nurbGroup;
    };
    // File versions 0 and 1 give record version 3, 2 to 8 give 4, and from 9 on it is 5. The pairs
    // 1 and 2, and 8 and 9, pin down where each change falls.
    for (const Case& c : {Case{0, 3, false}, Case{1, 3, false}, Case{2, 4, true}, Case{8, 4, true},
                          Case{9, 5, true}, Case{13, 5, true}}) {
        EXPECT_EQ(RecordVersion(SplineRecord(*spline, kFileBinaryDrawing, c.fileVersion)), c.version)
            << c.fileVersion;
        const Bytes text = SplineRecord(*spline, kFileTextDrawing, c.fileVersion);
        EXPECT_EQ(Contains(text, "More nurb data..."), c.nurbGroup) << c.fileVersion;
        for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
            const Bytes written = SplineRecord(*spline, encoding, c.fileVersion);
            BSplineEntity read;
            read.attributes.subtype = 3;
            // The reader gets the same points first, since the record does not bring them.
            read.SetPoints(control.data(), int32_t(control.size()));
            ASSERT_EQ(ReadSplineRecord(read, written, encoding), kRecordDone)
                << c.fileVersion << " " << encoding;
            EXPECT_EQ(read.s1, 5);
            EXPECT_EQ(read.s2, -2);
            EXPECT_EQ(read.s4, kBSplineUseStoredNurb);
            EXPECT_EQ(read.r[2], 4.25);
            EXPECT_EQ(read.reverseNormals, 1);
            // Below file version 2 the knots and weights are not written, so the reader must end
            // with empty lists and not with leftovers.
            EXPECT_EQ(read.knots, c.nurbGroup ? spline->knots : std::vector<double>());
            EXPECT_EQ(read.weights, c.nurbGroup ? spline->weights : std::vector<double>());
            // A control-point spline keeps no slope status.
            EXPECT_FALSE(read.hasSlopeStatus);
            // Writing the read spline again must give the same bytes. This is asked only where the
            // knots and weights travelled, as a spline read from an older record has lost them.
            if (c.nurbGroup) {
                EXPECT_EQ(SplineRecord(read, encoding, c.fileVersion), written)
                    << c.fileVersion << " " << encoding;
            }
        }
    }
}

TEST(BSplineEntity, DisplayListTravelsFromFileVersionNine) {
    CurveFixture fixture;
    auto spline = Through({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
    // Without this check the comparison at the end could pass with 0 on both sides.
    ASSERT_GT(spline->floatPointCount, 0);
    BSplineEntity eight, nine;
    eight.SetPoints(spline->points, spline->pointCount);
    nine.SetPoints(spline->points, spline->pointCount);
    ASSERT_EQ(ReadSplineRecord(eight, SplineRecord(*spline, kFileBinaryDrawing, 8), kFileBinaryDrawing),
              kRecordDone);
    ASSERT_EQ(ReadSplineRecord(nine, SplineRecord(*spline, kFileBinaryDrawing, 9), kFileBinaryDrawing),
              kRecordDone);
    // Neither spline is regenerated after reading, so a display list can only have come from the
    // record.
    EXPECT_EQ(eight.floatPointCount, 0);
    EXPECT_EQ(nine.floatPointCount, spline->floatPointCount);
}

TEST(BSplineEntity, OldRecordsTakeTheDefaultFitTolerance) {
    CurveFixture fixture;
    for (int16_t version : {2, 3}) {
        BSplineEntity read;
        ASSERT_EQ(ReadSplineRecord(read, HandRecord(version, 0.01, 0, 0), kFileBinaryDrawing), kRecordDone);
        // The record holds 0.01 in both cases. Version 2 must set it aside for 0.0005, while
        // version 3 keeps it.
        EXPECT_EQ(read.r7, version == 2 ? 0.0005 : 0.01) << version;
        EXPECT_EQ(read.slopeStatus[0], 1);
    }
    BSplineEntity unknown;
    // 0 and 6 are outside the known versions and must be turned down as foreign, not as damaged.
    for (int16_t version : {0, 6})
        EXPECT_EQ(ReadSplineRecord(unknown, HandRecord(version, 0.01, 0, 0), kFileBinaryDrawing),
                  kRecordNotThis);
}

// The reader has to check a count against the bytes left in its own record before it uses it, and
// must store nothing until the whole record is good.
TEST(BSplineEntity, CountsBeyondTheRecordAreRefusedAndChangeNothing) {
    CurveFixture fixture;
    // The record holds 2 knots each time. A count of 1000000 runs past the file and -1 is no count
    // at all. 40 is the subtle one: the missing 38 knots need 304 bytes and the filler has 512, so
    // a reader that looks only for the end of the file would accept it.
    for (int32_t count : {1000000, 40, -1}) {
        BSplineEntity read;
        read.r7 = 0.25;
        // Marker values that a refused read must leave in place.
        read.knots = {9};
        EXPECT_EQ(ReadSplineRecord(read, HandRecord(4, 0.01, count, 2), kFileBinaryDrawing), kRecordFailed)
            << count;
        EXPECT_EQ(read.r7, 0.25);
        EXPECT_EQ(read.knots, std::vector<double>{9});
    }
    // Every cut of a good record fails the same way.
    auto spline = Through({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        const Bytes good = SplineRecord(*spline, encoding, 13);
        // Cuts every third byte, starting with an empty file and always leaving at least three
        // bytes off. Adding 2 on the left avoids subtracting from an unsigned size.
        for (size_t n = 0; n + 2 < good.size(); n += 3) {
            BSplineEntity read;
            EXPECT_EQ(ReadSplineRecord(read, Bytes(good.begin(), good.begin() + long(n)), encoding),
                      kRecordFailed)
                << encoding << " " << n;
            EXPECT_EQ(read.r7, 0.0005);
        }
    }
}

// Runs a through-point, a control-point and a handle spline through the same steps, since each
// orders its points in its own way.
TEST(BSplineEntity, ReversingTwiceRestoresPointsAndStatuses) {
    CurveFixture fixture;
    std::vector<std::unique_ptr<BSplineEntity>> splines;
    splines.push_back(Through({{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 3, 0}}));
    // With four through points the start's slope point is at index 4. Only this end is set, so the
    // two statuses differ and a swap can be seen.
    splines.back()->slopeStatus[0] = 1;
    splines.back()->points[4] = Vec3{-1, 1, 0};
    ASSERT_EQ(splines.back()->Regenerate(), 1);
    splines.push_back(ControlPoints({{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 3, 0}, {6, 0, 0}}));
    splines.push_back(Handles({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {0.5, 0.5, 0}, {2.5, 1, 0}, {4.5, 0.5, 0}}));
    for (auto& spline : splines) {
        // Copied out first, as `Reverse` rewrites the spline's own points.
        const std::vector<Vec3> before(spline->points, spline->points + spline->pointCount);
        const uint8_t s0 = spline->slopeStatus[0], s1 = spline->slopeStatus[1];
        Vec3 start, end, d;
        spline->Evaluate(1, 0, &start, &d);
        spline->Evaluate(1, 1, &end, &d);
        ASSERT_EQ(spline->Reverse(0), 1);
        Vec3 reversedStart;
        spline->Evaluate(1, 0, &reversedStart, &d);
        // The old end must be the new start, which a `Reverse` that does nothing would fail even
        // though it passes the double reversal.
        ExpectNear(reversedStart, end, 1e-6);
        // The slope belongs to its end of the curve, so its status has to change places with the
        // points. Only subtype 1 is checked for this.
        if (spline->attributes.subtype == 1) {
            EXPECT_EQ(spline->slopeStatus[0], s1);
            EXPECT_EQ(spline->slopeStatus[1], s0);
        }
        ASSERT_EQ(spline->Reverse(0), 1);
        ASSERT_EQ(spline->pointCount, int32_t(before.size()));
        for (size_t i = 0; i < before.size(); ++i)
            ExpectNear(spline->points[i], before[i], 1e-9);
        EXPECT_EQ(spline->slopeStatus[0], s0);
        EXPECT_EQ(spline->slopeStatus[1], s1);
    }
}

// Edits go through vertex marks and `Transform`. Each one is recorded first, so that undo has the
// state from before the edit.
TEST(BSplineEntity, SlopePointsFollowTheirEndsAndEachEditUndoes) {
    CurveFixture fixture;
    UndoList undo;
    UndoList* saved = gUndoList;
    gUndoList = &undo;
    auto* spline =
        new BSplineEntity(std::vector<Vec3>{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}.data(), 4, 1);
    fixture.list.AddEntity(spline);
    ASSERT_EQ(spline->Regenerate(), 1);
    ASSERT_EQ(spline->slopeStart, 4);
    spline->slopeStatus[0] = 1;
    spline->points[4] = Vec3{-1, 1, 0};
    ASSERT_EQ(spline->Regenerate(), 1);
    const std::vector<Vec3> original(spline->points, spline->points + spline->pointCount);
    ::Transform move;
    move.m[3][0] = 0.5;
    move.m[3][1] = -0.25;
    const Vec3 offset{0.5, -0.25, 0};

    // The first through point carries its set slope point; the status stays as it was.
    undo.InitList(u"Move");
    // The state is saved between `InitList` and `CloseList`, and the edit comes after. Recording
    // after the edit would leave undo nothing to go back to.
    spline->RecordUndo(7, 0);
    undo.CloseList();
    int32_t first = 0;
    // Only point 0 is marked. Point 4 has to move by the same offset, or the slope at the start
    // would change with the move.
    spline->SetVertexMarks(1, &first, 1);
    spline->Transform(1, move, nullptr);
    ExpectNear(spline->points[0], original[0] + offset);
    ExpectNear(spline->points[4], original[4] + offset);
    EXPECT_EQ(spline->slopeStatus[0], 1);
    undo.Undo(1, 0);
    ExpectNear(spline->points[0], original[0]);
    ExpectNear(spline->points[4], original[4]);

    // A free slope point set by the user becomes a set one.
    spline->slopeStatus[0] = 0;
    // With the status at 0 the slope point is free, and regenerating comes before the next step so
    // the spline is settled in that state.
    ASSERT_EQ(spline->Regenerate(), 1);

    undo.InitList(u"Move");
    spline->RecordUndo(7, 0);
    undo.CloseList();
    // The slope point itself is marked this time. Moving it must turn the status to 1, or the next
    // regeneration would treat it as free again.
    int32_t slope = 4;
    spline->SetVertexMarks(1, &slope, 1);
    spline->Transform(1, move, nullptr);
    EXPECT_EQ(spline->slopeStatus[0], 1);
    undo.Undo(1, 0);
    EXPECT_EQ(spline->slopeStatus[0], 0);
    // Only the state before the move was recorded, so undo has to keep the moved state for redo to
    // bring back.
    undo.Redo(1, 0);
    EXPECT_EQ(spline->slopeStatus[0], 1);

    // Inserting and deleting through points.
    undo.InitList(u"Insert");
    spline->RecordUndo(7, 0);
    undo.CloseList();
    Vec3 near;
    spline->Evaluate(1, 0.5, &near, nullptr);
    // The new point lies 0.01 off the middle of the curve and goes in among the through points.
    // The slope points shift up by one, so `slopeStart` goes from 4 to 5 and `pointCount` from 6
    // to 7.
    ASSERT_EQ(spline->InsertPoint(near + Vec3{0, 0.01, 0}), 1);
    EXPECT_EQ(spline->pointCount, 7);
    EXPECT_EQ(spline->slopeStart, 5);
    // A point that coincides with an existing one is refused.
    EXPECT_EQ(spline->InsertPoint(spline->points[2]), 0);
    undo.Undo(1, 0);
    EXPECT_EQ(spline->pointCount, 6);
    EXPECT_EQ(spline->slopeStart, 4);

    spline->slopeStatus[0] = 1;
    // Deleting an end point also drops the slope set there, as it belonged to the point that is
    // gone.
    ASSERT_EQ(spline->DeletePoint(spline->points[0]), 1);
    EXPECT_EQ(spline->slopeStatus[0], 0);
    EXPECT_EQ(spline->pointCount, 5);
    // Three through points are left, so index 2 is the last of them and this tests the other end.
    ASSERT_EQ(spline->DeletePoint(spline->points[2]), 1);
    EXPECT_EQ(spline->slopeStatus[1], 0);
    // Two through points are the least.
    EXPECT_EQ(spline->DeletePoint(spline->points[0]), 0);
    // The 4 points are two through points and two slope points.
    EXPECT_EQ(spline->pointCount, 4);
    // Emptied while it is still the current list, then the global pointer goes back before `undo`
    // leaves scope.
    undo.ClearAll();
    gUndoList = saved;
}

TEST(BSplineEntity, AnchorEditsKeepHandlesWithTheirAnchors) {
    CurveFixture fixture;
    auto spline = Handles({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {0.5, 0.5, 0}, {2.5, 1, 0}, {4.5, 0.5, 0}});
    ::Transform move;
    move.m[3][1] = 1;
    // Point 1 is an anchor and point 4 its handle, as there are three anchors and 1 + 3 = 4.
    int32_t both[2] = {1, 4};
    spline->SetVertexMarks(2, both, 1);
    spline->Transform(1, move, nullptr);
    ExpectNear(spline->points[1], Vec3{2, 2, 0});
    // A marked handle moves once.
    ExpectNear(spline->points[4], Vec3{2.5, 2, 0});
    int32_t anchor = 0;
    spline->SetVertexMarks(1, &anchor, 1);
    spline->Transform(1, move, nullptr);
    // Only anchor 0 is marked here, and its handle at index 3 goes along, from y 0.5 to 1.5.
    ExpectNear(spline->points[3], Vec3{0.5, 1.5, 0});
    EXPECT_EQ(spline->InsertPoint(spline->points[1]), 0);
    // Pointing at a handle deletes the pair, so the count falls from 6 to 4 and the halves stay
    // equal.
    EXPECT_EQ(spline->DeletePoint(spline->points[4]), 1);
    EXPECT_EQ(spline->pointCount, 4);
}

TEST(BSplineEntity, DisplaySampleCountByLevel) {
    struct Case {
        int level;
        int points;
        int16_t expected;
    };
    // Level 4 gives 100 samples a point: 39 points make 3900, while 40 would make 4000 and are
    // held to 3998.
    for (const Case& c : {Case{2, 200, 1000}, Case{4, 39, 3900}, Case{4, 40, 3998}, Case{1, 101, 101},
                          Case{7, 20, 10}, Case{3, 10, 75}, Case{5, 150, 3000}}) {
        BSplineEntity spline;
        spline.attributes.resolutionLevel = uint8_t(c.level);
        std::vector<Vec3> points(size_t(c.points), Vec3{0, 0, 0});
        spline.SetPoints(points.data(), c.points);
        EXPECT_EQ(spline.GetResolutionValue(), c.expected) << c.level << " " << c.points;
    }
}

// A handle beyond the range of the display's floats: the curve is drawn from no polyline rather than
// from infinities.
TEST(BSplineEntity, HandleBeyondTheDisplayRangeLeavesNoInfiniteDisplayPoint) {
    CurveFixture fixture;
    // 5.6e43 fits a double but is past the largest float, about 3.4e38, so converting it would
    // give infinity.
    const auto spline = Handles({{0, 0, 0}, {2, 1, 0}, {0.5, 0.5, 0}, {5.6e43, 1.5, 0}});
    // Passes with no display points at all, which is an allowed outcome. What may not happen is a
    // stored point that is not finite.
    for (int32_t i = 0; spline->floatPoints && i < spline->floatPointCount; ++i) {
        const Vec3f& p = spline->floatPoints[i];
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << i;
    }
}

// Builds a small Python script from the spline's NURB data, lets SciPy evaluate it and compares
// the points at the same parameters.
TEST(BSplineEntity, NurbDataAgreesWithAnOutsideEvaluator) {
    CurveFixture fixture;
    auto spline =
        ControlPoints({{0, 0, 0}, {1, 2, 0.5}, {2, -1, 1}, {3, 3, 0}, {4, 0, -1}, {5, 1, 0}, {6, 0, 2}});
    NurbDataClass data;
    ASSERT_EQ(AcisEdgeToNurbData(spline.get(), &data, 0), 1);
    ASSERT_EQ(data.degree, 3);
    ASSERT_EQ(data.knotCount, 11);
    // 7 control points of degree 3 need 7 + 3 + 1 = 11 knots. Four at each end clamp the curve,
    // and the three between them split it into four equal spans.
    const double expectedKnots[11] = {0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1};
    for (int i = 0; i < 11; ++i)
        EXPECT_NEAR(data.knots[i], expectedKnots[i], 1e-12);
    std::ostringstream script;
    // 17 significant digits bring a double back exactly from text, so no rounding enters the
    // comparison through the script.
    script.precision(17);
    // If SciPy cannot be imported the script leaves with code 3, so a missing library is reported
    // as such and not as a wrong curve.
    script << "import sys\ntry:\n from scipy.interpolate import BSpline\nexcept ImportError:\n sys.exit(3)\n"
           << "import numpy as np\nk=np.array([";
    for (int i = 0; i < data.knotCount; ++i)
        script << data.knots[i] << ",";
    // The weights are not passed on, so the two sides can agree only while all weights are equal.
    script << "])\nc=np.array([";
    for (int i = 0; i < data.controlPointCount; ++i)
        script << "[" << data.controlPoints[i].x << "," << data.controlPoints[i].y << ","
               << data.controlPoints[i].z << "],";
    script << "])\nb=BSpline(k,c," << data.degree << ")\n"
           << "for i in range(11):\n p=b(i/10.0)\n print('%.17g %.17g %.17g'%(p[0],p[1],p[2]))\n";
    // `mkdtemp` writes the folder's name over the X letters, so this has to be a writable array.
    char folder[] = "/tmp/bsplinecheckXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/check.py";
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(script.str().c_str(), file);
    std::fclose(file);
    // Isolated: nothing in the script's folder or the user's site can stand in for the evaluator.
    FILE* pipe = popen(("/usr/bin/python3 -I " + path).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<Vec3> outside;
    double x, y, z;
    // Stops at the end of the output or at the first line that is not three numbers. The size
    // check below catches output that is too short.
    while (std::fscanf(pipe, "%lf %lf %lf", &x, &y, &z) == 3)
        outside.push_back(Vec3{x, y, z});
    const int status = pclose(pipe);
    // The script goes first, as `rmdir` takes only an empty folder. Both are removed before the
    // assertions, which would leave the test early.
    std::remove(path.c_str());
    rmdir(folder);
    ASSERT_EQ(status, 0) << "python3-scipy is part of the set-up";
    ASSERT_EQ(outside.size(), 11u);
    for (int i = 0; i <= 10; ++i) {
        Vec3 p;
        ASSERT_EQ(spline->Evaluate(1, i / 10.0, &p, nullptr), 1);
        ExpectNear(p, outside[size_t(i)], 1e-9);
    }
}

// A subtype 6 spline keeps a pair of surface parameters for each point in `knots`, and its points
// must follow from those pairs.
TEST(BSplineEntity, SurfaceSplineLiesOnItsSurfaceAndStaysThere) {
    CurveFixture fixture;
    SurfaceEntity* sheet = nullptr;
    ASSERT_EQ(AcisLawSurfaceSheet(String(u"vec(u,v,u*v)"), 0, 1, 0, 1, &sheet), 1);
    fixture.list.AddEntity(sheet);
    // The same formula as the sheet's law, so expected points come straight from a parameter pair:
    // (0.4, 0.9) gives (0.4, 0.9, 0.36).
    auto onSheet = [](double u, double v) { return Vec3{u, v, u * v}; };
    const std::vector<double> pairs = {0.1, 0.2, 0.4, 0.9, 0.7, 0.6, 0.9, 0.95};
    // Four points off the surface, each with its surface parameters, on the sheet's first face.
    auto tie = [&](BSplineEntity& spline, int16_t closed) {
        spline.attributes.subtype = 6;
        // All points start at (5, 5, 5), away from the sheet, so the right positions can come only
        // from the pairs.
        const std::vector<Vec3> anywhere(4, Vec3{5, 5, 5});
        spline.SetPoints(anywhere.data(), 4);
        spline.knots = pairs;
        spline.r[0] = -1;
        spline.s1 = closed;
        // The link is how the spline finds its surface, so it must exist before the first
        // `Regenerate`.
        CreateLink(sheet, &spline, 124, 0, 1);
    };

    for (int16_t closed : {0, 1}) {
        BSplineEntity spline;
        tie(spline, closed);
        ASSERT_EQ(spline.Regenerate(), 1) << closed;
        for (int i = 0; i < 4; ++i) {
            // A closed spline ends where it starts: its fourth point takes the place of the first,
            // and its own pair (0.9, 0.95) is not used.
            const Vec3 expected = closed && i == 3 ? onSheet(pairs[0], pairs[1])
                                                   : onSheet(pairs[size_t(2 * i)], pairs[size_t(2 * i + 1)]);
            ExpectNear(spline.points[i], expected, 1e-6);
            Vec3 near;
            spline.ClosestPoint(0, spline.points[i], &near, nullptr, nullptr);
            ExpectNear(near, spline.points[i], 1e-6);
        }
        if (closed) {
            Vec3 start, end, startTangent, endTangent;
            spline.Evaluate(2, 0, &start, &startTangent);
            spline.Evaluate(2, 1, &end, &endTangent);
            ExpectNear(start, end, 1e-6);
            // The cosine between the tangents must be 1, so the curve closes without a corner. The
            // lengths of the tangents may differ.
            EXPECT_NEAR(Dot(startTangent, endTangent) / (startTangent.Length() * endTangent.Length()), 1,
                        1e-6);
        }
        // The sheet lives on in the drawing's list while the spline dies with this pass, so the
        // link is cut first.
        UnlinkPair(sheet, &spline);
    }

    // A point dragged off the surface is put back on it, and its pair follows.
    BSplineEntity spline;
    tie(spline, 0);
    ASSERT_EQ(spline.Regenerate(), 1);
    const int32_t vertex = 1;
    spline.SetVertexMarks(1, &vertex, 1);
    Transform lift;
    // Takes point 1 from (0.4, 0.9, 0.36) to (0.45, 0.9, 0.86), well above the sheet, which is at
    // 0.405 there.
    lift.Translate(lift, 0.05, 0, 0.5);
    lift.SetKind(kTransformTranslation);
    spline.Transform(1, lift, nullptr);
    const Vec3 moved = spline.points[1];
    EXPECT_NEAR(moved.z, moved.x * moved.y, 1e-6);
    // Entries 2 and 3 are the pair of point 1. An old pair left here would pull the point back at
    // the next regeneration.
    ExpectNear(onSheet(spline.knots[2], spline.knots[3]), moved, 1e-6);
    // Rules out the easy way of staying on the surface, which is to put the point back where it
    // was.
    EXPECT_GT(PointDistance(moved, onSheet(0.4, 0.9)), 0.01);
    UnlinkPair(sheet, &spline);
}
