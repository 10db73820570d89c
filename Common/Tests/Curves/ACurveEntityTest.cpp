// The kernel-held NURB curve: the "ACurve" and "NurbDataClass" records by file version, damaged and
// foreign, the subtype written for old files, point edits and display sample counts.
#include "Curves/ACurveEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisTransform.h"
#include "CurveFixture.h"
#include "Curves/BSplineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Files/FileTypes.h"
#include "Files/FileValueState.h"
#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Platform/SysFolders.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A subtype-20 curve of the NURB data of a control-point B-spline.
std::unique_ptr<ACurveEntity> NurbCurve(const std::vector<Vec3>& control) {
    // The last argument is the subtype: 3 takes the points as control points, so
    // `controlPointCount` later equals the number of points passed in.
    BSplineEntity spline(control.data(), int32_t(control.size()), 3);
    EXPECT_EQ(spline.Regenerate(), 1);
    NurbDataClass data;
    // The spline and `data` are both locals of this helper, so the returned curve must stand on
    // its own once they are gone.
    EXPECT_EQ(AcisEdgeToNurbData(&spline, &data, 0), 1);
    auto curve = std::make_unique<ACurveEntity>(data);
    // The NURB data is made sure of first and the curve regenerated from it after, so callers get
    // a curve that can be evaluated at once.
    EXPECT_EQ(curve->EnsureNurbData(), 1);
    EXPECT_EQ(curve->Regenerate(), 1);
    return curve;
}

// Five points, one of them out of the z = 0 plane. The point edit test counts up and down from
// this 5, so a change here has to be carried there.
const std::vector<Vec3> kControl = {{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {3, 1, 0}, {4, 0, 0}};

// Calls `WriteData`, not `Write`, so the bytes hold the "ACurve" record alone. The subtype does
// not come back from them, and a reader has to be given it by hand.
Bytes Record(ACurveEntity& curve, int encoding, int fileVersion) {
    std::FILE* file = std::tmpfile();
    EXPECT_EQ(curve.WriteData(file, int16_t(encoding), fileVersion), kRecordDone);
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

// Hands back the result code unjudged, since some callers expect a refusal. Only a finished read
// must leave the text layer balanced, with every group opened also closed. The reset below runs
// either way, because the nesting is global and would spoil the next read.
int16_t ReadRecord(ACurveEntity& curve, const Bytes& bytes, int encoding) {
    std::FILE* file = FileOf(bytes);
    const int16_t result = curve.ReadData(file, int16_t(encoding));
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

// Compares with exact equality, so both encodings must bring each double back bit for bit. The
// counts are asserted before the loops because they bound the array indexes. A failed assertion
// leaves only this helper, and the calling test runs on.
void ExpectSameData(const NurbDataClass& a, const NurbDataClass& b) {
    EXPECT_EQ(a.closed, b.closed);
    EXPECT_EQ(a.periodic, b.periodic);
    EXPECT_EQ(a.degree, b.degree);
    EXPECT_EQ(a.rational, b.rational);
    ASSERT_EQ(a.controlPointCount, b.controlPointCount);
    ASSERT_EQ(a.knotCount, b.knotCount);
    for (int i = 0; i < a.controlPointCount; ++i) {
        EXPECT_EQ(a.controlPoints[i].x, b.controlPoints[i].x);
        EXPECT_EQ(a.controlPoints[i].y, b.controlPoints[i].y);
        EXPECT_EQ(a.controlPoints[i].z, b.controlPoints[i].z);
        EXPECT_EQ(a.weights[i], b.weights[i]);
    }
    for (int i = 0; i < a.knotCount; ++i)
        EXPECT_EQ(a.knots[i], b.knots[i]);
    EXPECT_EQ(a.startParameter, b.startParameter);
    EXPECT_EQ(a.endParameter, b.endParameter);
}

} // namespace

// Covers the NURB record alone in both encodings, then its field order, then a refused version,
// first on its own and then inside a curve's record.
TEST(ACurveEntity, NurbRecordRoundTripsAndRefusesOtherVersions) {
    CurveFixture fixture;
    auto curve = NurbCurve(kControl);
    NurbDataClass& data = *curve->nurbData;
    // A set flag and one odd weight in the middle of the list make a dropped field or a shifted
    // weight show up in the comparison.
    data.closed = 1;
    data.weights[2] = 2.5;
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        std::FILE* file = std::tmpfile();
        ASSERT_EQ(data.Write(file, int16_t(encoding)), kRecordDone);
        std::rewind(file);
        NurbDataClass read;
        ASSERT_EQ(read.Read(file, int16_t(encoding)), kRecordDone);
        std::fclose(file);
        ExpectSameData(read, data);
    }
    // Weights follow each control point, the start parameter precedes the end parameter.
    std::FILE* file = std::tmpfile();
    data.Write(file, kFileBinaryDrawing);
    std::rewind(file);
    // The first short is the record's version. In binary the group start that follows is read for
    // the sake of the sequence.
    ReadShortValue(file, kFileBinaryDrawing);
    ReadValueGroupStart(file, kFileBinaryDrawing);
    // Six shorts stand between the group start and the two parameters.
    for (int i = 0; i < 6; ++i)
        ReadShortValue(file, kFileBinaryDrawing);
    EXPECT_EQ(ReadDoubleValue(file, kFileBinaryDrawing), data.startParameter);
    EXPECT_EQ(ReadDoubleValue(file, kFileBinaryDrawing), data.endParameter);
    // The x, y and z of the first control point are skipped, so the next double has to be its
    // weight. Were all points written before the weights, the x of the second point would turn up
    // here instead.
    for (int i = 0; i < 3; ++i)
        ReadDoubleValue(file, kFileBinaryDrawing);
    EXPECT_EQ(ReadDoubleValue(file, kFileBinaryDrawing), data.weights[0]);
    std::fclose(file);

    // A version-2 record: 102 and the record as it was; so is the curve whose record holds it.
    Bytes written = Record(*curve, kFileBinaryDrawing, 9);
    std::FILE* bad = std::tmpfile();
    WriteShortValue(bad, kFileBinaryDrawing, 2);
    WriteShortValue(bad, kFileBinaryDrawing, 0);
    std::rewind(bad);
    // The reader has to refuse on the version before it allocates anything, which is why the
    // control points must still be null after the failed read.
    NurbDataClass untouched;
    EXPECT_EQ(untouched.Read(bad, kFileBinaryDrawing), kRecordFailed);
    EXPECT_EQ(untouched.controlPoints, nullptr);
    std::fclose(bad);
    // The NURB record sits after the version, the groups, PId, S1..S4, R1..R7, two bytes and two
    // references: its version short is the first short 1 after them.
    const size_t at = 4 + 2 + 4 + 8 + 56 + 2 + 8;
    ASSERT_LT(at + 1, written.size());
    // Shorts are stored high byte first, so version 1 is the bytes 0 and 1. Both are checked
    // before the patch, so a changed layout fails here and not by damaging some other field.
    ASSERT_EQ(written[at], 0);
    ASSERT_EQ(written[at + 1], 1);
    written[at + 1] = 2;
    ACurveEntity read;
    // A marker value. R1..R7 come before the NURB record in the file, so the reader has already
    // passed them when the bad version turns up, and it may store them only once the whole record
    // has proved good.
    read.r[0] = 7;
    EXPECT_EQ(ReadRecord(read, written, kFileBinaryDrawing), kRecordFailed);
    EXPECT_EQ(read.r[0], 7);
    EXPECT_EQ(read.nurbData, nullptr);
}

// Writes one curve for four file versions and checks which parts come back: the NURB data from
// file version 3, the kernel body from 6 and the display list from 9.
TEST(ACurveEntity, RecordVersionsCarryBodyAndDisplayListByFileVersion) {
    CurveFixture fixture;
    auto curve = NurbCurve(kControl);
    // Values from the start, middle and end of the fixed fields, so a shift in any of them is
    // noticed whatever the record version.
    curve->pid = 12, curve->s3 = 4, curve->r[6] = 1.5;
    struct Case {
        int fileVersion;
        int16_t version;
    };
    // File versions 2, 3, 6 and 9 give record versions 1, 2, 3 and 5. Each is a version at which
    // the expected content or record number differs from the case before.
    for (const Case& c : {Case{2, 1}, Case{3, 2}, Case{6, 3}, Case{9, 5}}) {
        for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
            const Bytes written = Record(*curve, encoding, c.fileVersion);
            // The version is looked up by its place in the bytes, which suits the binary form
            // only.
            if (encoding == kFileBinaryDrawing) {
                EXPECT_EQ(RecordVersion(written), c.version) << c.fileVersion;
            }
            ACurveEntity read;
            // `ReadData` is called here without the outer `Read`, so the subtype is set by hand
            // before the record is read.
            read.attributes.subtype = 20;
            ASSERT_EQ(ReadRecord(read, written, encoding), kRecordDone) << c.fileVersion << " " << encoding;
            EXPECT_EQ(read.pid, 12);
            EXPECT_EQ(read.s3, 4);
            EXPECT_EQ(read.r[6], 1.5);
            EXPECT_EQ(read.nurbData != nullptr, c.fileVersion >= 3) << c.fileVersion;
            EXPECT_EQ(read.kernelEntity != nullptr, c.fileVersion >= 6) << c.fileVersion;
            EXPECT_EQ(read.floatPointCount > 0, c.fileVersion >= 9) << c.fileVersion;
            if (read.nurbData)
                ExpectSameData(*read.nurbData, *curve->nurbData);
        }
    }
    // 0 and 6 lie just outside the record versions 1 to 5. The answer must be `kRecordNotThis`,
    // which is told apart from `kRecordFailed` for a damaged record.
    for (int16_t version : {0, 6}) {
        std::FILE* file = std::tmpfile();
        const long start = BeginSizedRecord(file, kFileBinaryDrawing);
        WriteShortValue(file, kFileBinaryDrawing, version);
        // The end call needs the position returned by the begin call. The record is well formed in
        // size and holds nothing but its version.
        EndSizedRecord(file, kFileBinaryDrawing, start);
        std::rewind(file);
        ACurveEntity read;
        EXPECT_EQ(read.ReadData(file, kFileBinaryDrawing), kRecordNotThis) << version;
        std::fclose(file);
    }
}

// Uses the full `Write` and `Read`, as these carry the subtype along with the record.
TEST(ACurveEntity, NurbCurveWrittenForOldFilesIsAPlainKernelCurve) {
    CurveFixture fixture;
    auto curve = NurbCurve(kControl);
    for (int fileVersion : {2, 3}) {
        std::FILE* file = std::tmpfile();
        ASSERT_EQ(curve->Write(file, kFileBinaryDrawing, fileVersion), kRecordDone);
        // The lower subtype belongs to the file alone. Saving for an old version must leave the
        // curve in memory a NURB curve.
        EXPECT_EQ(curve->attributes.subtype, 20);
        std::rewind(file);
        ACurveEntity read;
        ASSERT_EQ(read.Read(file, kFileBinaryDrawing), kRecordDone) << fileVersion;
        std::fclose(file);
        // File version 2 has no room for NURB data, so a subtype of 20 would come back with
        // nothing behind it and 0 is written instead. From version 3 the data travels and 20 is
        // kept.
        EXPECT_EQ(read.attributes.subtype, fileVersion < 3 ? 0 : 20);
        EXPECT_EQ(read.nurbData != nullptr, fileVersion >= 3);
    }
}

TEST(ACurveEntity, PointEditsOfNurbCurves) {
    CurveFixture fixture;
    auto curve = NurbCurve(kControl);
    ASSERT_EQ(curve->pointCount, 5);
    Vec3 onCurve;
    curve->Evaluate(1, 0.4, &onCurve, nullptr);
    // The point to insert is taken from the curve itself, at parameter 0.4. Both the entity's
    // points and the NURB control points must grow from 5 to 6, as the two lists have to stay in
    // step.
    ASSERT_EQ(curve->InsertPoint(onCurve), 1);
    EXPECT_EQ(curve->pointCount, 6);
    EXPECT_EQ(curve->nurbData->controlPointCount, 6);
    // Removal finds its point by position and not by index, so the coordinates are read from the
    // curve as it stands after the insertion.
    ASSERT_EQ(curve->RemovePoint(curve->points[2].x, curve->points[2].y, curve->points[2].z), 1);
    EXPECT_EQ(curve->pointCount, 5);

    // A cubic needs at least 4 control points, degree plus one. With exactly 4 the removal must
    // answer 0 and leave the count alone.
    auto four = NurbCurve({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
    EXPECT_EQ(four->RemovePoint(1, 1, 0), 0);
    EXPECT_EQ(four->pointCount, 4);

    // A curve with the most points an insertion takes refuses and changes nothing.
    std::vector<Vec3> many;
    // The y values run 0, 1, 2, 0, 1, 2, so the curve bends and no two points coincide.
    for (int i = 0; i < kMaxACurvePoints; ++i)
        many.push_back(Vec3{double(i), double(i % 3), 0});
    auto full = NurbCurve(many);
    ASSERT_EQ(full->pointCount, kMaxACurvePoints);
    // Keeping the pointer shows more than equal counts would: a refused insertion must not even
    // swap the data for a fresh copy.
    const NurbDataClass* before = full->nurbData;
    Vec3 inside;
    full->Evaluate(1, 0.5, &inside, nullptr);
    EXPECT_EQ(full->InsertPoint(inside), 0);
    EXPECT_EQ(full->pointCount, kMaxACurvePoints);
    EXPECT_EQ(full->nurbData, before);
}

// Needs no `CurveFixture`, since nothing is regenerated. The count depends on the resolution level
// and the number of points.
TEST(ACurveEntity, DisplaySampleCountByLevel) {
    struct Case {
        int level;
        int points;
        int16_t expected;
    };
    for (const Case& c :
         {Case{2, 2, 100}, Case{4, 100, 3998}, Case{3, 10, 850}, Case{9, 3, 30}, Case{1, 0, 125}}) {
        ACurveEntity curve;
        curve.attributes.resolutionLevel = uint8_t(c.level);
        std::vector<Vec3> points(size_t(c.points), Vec3{0, 0, 0});
        // With no points `SetPoints` is left out, as `data()` of an empty vector may be null. The
        // expected 125 is then the count for a curve that was never given points.
        if (c.points > 0)
            curve.SetPoints(points.data(), c.points);
        EXPECT_EQ(curve.GetResolutionValue(), c.expected) << c.level << " " << c.points;
    }
}

TEST(ACurveEntity, DefaultNamesBySubtype) {
    CurveFixture fixture;
    // The folder has to be set before `LoadStringTable`, which looks for its file there. The u
    // prefix on the first literal makes the joined literal UTF-16.
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    const struct {
        uint8_t subtype;
        std::u16string name;
    } cases[] = {{0, u"NURB Curve"}, {2, u"NURB Curve"}, {20, u"NURB Curve"},
                 {1, u"Edge Curve"}, {10, u"Helix"},     {5, u"Entity 5"}};
    // Subtypes 0, 2 and 20 share one name, 1 and 10 have their own, and 5 stands for a subtype
    // without a name, which falls back to "Entity" and its number. Asking for the id appends an
    // underscore and the entity id, as in "Helix_7".
    for (const auto& c : cases) {
        ACurveEntity curve;
        curve.attributes.subtype = c.subtype;
        curve.attributes.entityId = 7;
        String name;
        EXPECT_EQ(std::u16string(curve.GetDefaultName(name, false).Text()), c.name) << int(c.subtype);
        EXPECT_EQ(std::u16string(curve.GetDefaultName(name, true).Text()), c.name + u"_7") << int(c.subtype);
    }
    UnloadStringTable();
}

TEST(ACurveEntity, HelixThirdAxisPointLiesAcrossTheAxisAtHalfTheDiameter) {
    CurveFixture fixture;
    // The diameter is 2 below, so the radius is 1. In the first case (3, 4, 2) loses its part
    // along z, leaving (3, 4, 0) of length 5, which is cut to (0.6, 0.8, 0). The second does the
    // same from the start (1, 1, 1). With `s2` 1 the axis is y, so (0, 3, 4) becomes (0, 0, 1).
    // With `s2` 3 the point stays 5 away, whatever the radius.
    const struct {
        int16_t s2;
        std::vector<Vec3> axis;
        Vec3 direction; // R5..R7
        Vec3 expectedThird;
    } cases[] = {
        // Projected into the plane across the axis at the start, then put at the radius.
        {0, {{0, 0, 0}, {0, 0, 5}, {3, 4, 2}}, {0, 0, 0}, {0.6, 0.8, 0}},
        {0, {{1, 1, 1}, {1, 1, 6}, {4, 5, 8}}, {0, 0, 0}, {1.6, 1.8, 1}},
        // The axis direction given as a vector.
        {1, {{0, 0, 0}, {0, 0, 5}, {0, 3, 4}}, {0, 1, 0}, {0, 0, 1}},
        // Kept as it is.
        {3, {{0, 0, 0}, {3, 0, 0}, {0, 0, 5}}, {0, 0, 0}, {0, 0, 5}},
    };
    for (const auto& c : cases) {
        ACurveEntity helix;
        helix.attributes.subtype = 10;
        helix.s2 = c.s2;
        helix.r[0] = 1;
        helix.r[1] = 2;
        helix.r[3] = 5;
        // R5..R7 are `r[4]` to `r[6]`, as the array counts from 0.
        helix.r[4] = c.direction.x, helix.r[5] = c.direction.y, helix.r[6] = c.direction.z;
        helix.SetPoints(c.axis.data(), int32_t(c.axis.size()));
        helix.Regenerate();
        ASSERT_EQ(helix.pointCount, 3);
        EXPECT_NEAR(PointDistance(helix.points[2], c.expectedThird), 0, 1e-9) << c.s2;
    }

    // A two-point axis gets its third point, half the diameter across the axis from the start.
    ACurveEntity helix;
    helix.attributes.subtype = 10;
    helix.r[0] = 1;
    // The diameter, so the new point must lie 1.5 from the axis start, and at z = 0 because the
    // axis runs along z.
    helix.r[1] = 3;
    helix.r[3] = 5;
    const Vec3 axis[2] = {{0, 0, 0}, {0, 0, 5}};
    helix.SetPoints(axis, 2);
    ASSERT_EQ(helix.Regenerate(), 1);
    ASSERT_EQ(helix.pointCount, 3);
    EXPECT_NEAR(helix.points[2].z, 0, 1e-12);
    EXPECT_NEAR(PointDistance(helix.points[2], axis[0]), 1.5, 1e-12);
    Vec3 start;
    // The helix begins at the third point, so that point sets the starting angle as well as the
    // radius. The looser tolerance allows for the evaluated curve.
    helix.Evaluate(1, 0, &start, nullptr);
    EXPECT_NEAR(PointDistance(start, helix.points[2]), 0, 1e-6);
}

// Checks each transform against `ApplyToPoint`: a point of the changed curve must be the old point
// transformed, at the same parameter. A transform that reshapes the curve correctly but shifts its
// parameters would fail too.
TEST(ACurveEntity, KernelCurveFollowsScalesAndMirrors) {
    CurveFixture fixture;
    BSplineEntity spline(kControl.data(), int32_t(kControl.size()), 3);
    ASSERT_EQ(spline.Regenerate(), 1);
    auto scaled = [](double x, double y, double z) {
        Transform t;
        t.Scale(t, x, y, z);
        t.SetKind(kTransformScaling);
        return t;
    };
    Transform mirror = scaled(-1, 1, 1);
    mirror.SetKind(kTransformMirror);
    mirror.SetXAxis(Vec3{1, 0, 0});
    Transform general = scaled(2, 2, 2);
    general.SetKind(kTransformGeneral);
    // An uneven scale, an even one, a mirror and a transform of the general kind. Both curves are
    // made anew for each, so the changes do not pile up.
    for (const Transform& t : {scaled(2, 1, 3), scaled(2, 2, 2), mirror, general}) {
        // A plain kernel curve and a NURB curve of its own data.
        auto plain = std::make_unique<ACurveEntity>();
        AcisCopyEntityTo(&spline, plain.get(), 0);
        ASSERT_EQ(plain->Regenerate(), 1);
        for (auto* curve : {plain.get(), NurbCurve(kControl).release()}) {
            // The list holds raw pointers. The NURB curve was released into it and is taken back
            // here, while `plain` still has its owner, so null is stored for it to avoid a double
            // delete.
            std::unique_ptr<ACurveEntity> owned(curve == plain.get() ? nullptr : curve);
            std::vector<Vec3> before(5);
            for (int i = 0; i <= 4; ++i)
                curve->Evaluate(1, i / 4.0, &before[size_t(i)], nullptr);
            curve->Transform(2, t, nullptr);
            for (int i = 0; i <= 4; ++i) {
                Vec3 after, expected;
                curve->Evaluate(1, i / 4.0, &after, nullptr);
                t.ApplyToPoint(expected, before[size_t(i)]);
                EXPECT_NEAR(PointDistance(after, expected), 0, 1e-6)
                    << t.kind << " subtype " << int(curve->attributes.subtype) << " at " << i;
            }
        }
    }
}

// Takes one edge of a sheet through its life: found again after its id is lost, followed when the
// body moves, then cut loose and restored by undo.
TEST(ACurveEntity, EdgeCurvesOfABodyFindTheirEdgeAndFollowIt) {
    CurveFixture fixture;
    SurfaceEntity* sheet = nullptr;
    // The law gives a flat sheet at z = 0, 4 long in x and 2 wide in y. The point (2, 0, 0) is the
    // middle of the edge from (0, 0, 0) to (4, 0, 0).
    ASSERT_EQ(AcisLawSurfaceSheet(String(u"vec(u,v,0)"), 0, 4, 0, 2, &sheet), 1);
    fixture.list.AddEntity(sheet);
    const int32_t id = AcisFindEdgeNearPoint(sheet, -1, Vec3{2, 0, 0}, 1e-6);
    ASSERT_GT(id, 0);
    // An edge may run either way, so each expected corner is matched with the nearer of the two
    // curve ends.
    auto ends = [](CurveEntity* curve, double z) {
        SCOPED_TRACE(z);
        Vec3 a, b;
        curve->Evaluate(1, 0, &a, nullptr);
        curve->Evaluate(1, 1, &b, nullptr);
        EXPECT_NEAR(std::min(PointDistance(a, Vec3{0, 0, z}), PointDistance(b, Vec3{0, 0, z})), 0, 1e-6);
        EXPECT_NEAR(std::min(PointDistance(a, Vec3{4, 0, z}), PointDistance(b, Vec3{4, 0, z})), 0, 1e-6);
    };

    // A lost id is found again by the edge's shape.
    ACurveEntity* edge = MakeBodyEdgeCurve(sheet, id);
    ASSERT_NE(edge, nullptr);
    fixture.list.AddEntity(edge);
    EXPECT_EQ(edge->attributes.subtype, 1);
    ends(edge, 0);
    edge->pid = id + 1000;
    ASSERT_EQ(edge->Regenerate(), 1);
    EXPECT_EQ(edge->pid, id);

    // A follower makes its curve again from the moved body.
    ACurveEntity* definition = nullptr;
    // Two entities come out: the definition, which holds the edge id, and the curve extracted from
    // it, joined to the definition by a link of type 65. Both must already be in the drawing's
    // list.
    CurveEntity* extracted = MakeFollowingBodyEdgeCurve(sheet, &definition, id);
    ASSERT_NE(extracted, nullptr);
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->s4, 1);
    EXPECT_EQ(definition->pid, id);
    ASSERT_NE(fixture.list.FindNode(extracted), nullptr);
    ASSERT_NE(fixture.list.FindNode(definition), nullptr);
    ends(extracted, 0);
    ASSERT_EQ(AcisMoveEntity(sheet, Vec3{0, 0, 1}), 1);
    definition->attributes.dirty = 1; // as the moved body leaves it
    ASSERT_EQ(definition->Regenerate(), 1);
    DrawingEntity* now = nullptr;
    // The replaced curve is marked erased and not freed, so its flag can still be read below. The
    // link has to lead to the new curve.
    ASSERT_TRUE(FindLinkedTo(definition->links, 65, 1, &now));
    ASSERT_NE(now, extracted);
    EXPECT_NE(extracted->attributes.erased, 0);
    ends(static_cast<CurveEntity*>(now), 1);
    // The new curve regenerates without making itself again.
    ASSERT_EQ(now->Regenerate(), 1);
    DrawingEntity* still = nullptr;
    ASSERT_TRUE(FindLinkedTo(definition->links, 65, 1, &still));
    EXPECT_EQ(still, now);
    // The plain edge curve has no extracted curve; its own regeneration picks up the moved body,
    // now at z = 1.
    ASSERT_EQ(edge->Regenerate(), 1);
    ends(edge, 1);

    // Cut from its body, an edge curve keeps its shape as a NURB curve, and undo makes it an edge curve
    // again; the follower stays an edge curve.
    UndoList undo;
    // The global list is swapped for a local one and put back at the end, as the pointer would
    // otherwise outlive `undo`.
    UndoList* savedUndo = gUndoList;
    gUndoList = &undo;
    Vec3 middle, after;
    edge->Evaluate(1, 0.5, &middle, nullptr);
    undo.InitList(u"Detach");
    edge->DetachLinks(true, false);
    undo.CloseList();
    EXPECT_EQ(edge->attributes.subtype, 20);
    ASSERT_NE(edge->nurbData, nullptr);
    // Regenerating after the cut proves that the NURB data is enough without the body.
    ASSERT_EQ(edge->Regenerate(), 1);
    edge->Evaluate(1, 0.5, &after, nullptr);
    EXPECT_NEAR(PointDistance(middle, after), 0, 1e-6);
    // Undo has to restore more than the subtype: the NURB data goes, the edge id returns and the
    // link back to the sheet stands again.
    undo.Undo(1, 0);
    EXPECT_EQ(edge->attributes.subtype, 1);
    EXPECT_EQ(edge->nurbData, nullptr);
    EXPECT_EQ(edge->pid, id);
    DrawingEntity* body = nullptr;
    EXPECT_TRUE(FindLinkedFrom(edge->links, 65, 1, &body));
    EXPECT_EQ(body, sheet);
    gUndoList = savedUndo;
    definition->DetachLinks(false, false);
    EXPECT_EQ(definition->attributes.subtype, 1);
}
