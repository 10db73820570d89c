// The kernel-held NURB curve: the "ACurve" and "NurbDataClass" records by file version, damaged and
// foreign, the subtype written for old files, point edits and display sample counts.
#include "Curves/ACurveEntity.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "CurveFixture.h"
#include "Curves/BSplineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Files/FileTypes.h"
#include "Files/FileValueState.h"
#include "Files/FileValues.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// A subtype-20 curve of the NURB data of a control-point B-spline.
std::unique_ptr<ACurveEntity> NurbCurve(const std::vector<Vec3>& control) {
    BSplineEntity spline(control.data(), int32_t(control.size()), 3);
    EXPECT_EQ(spline.Regenerate(), 1);
    NurbDataClass data;
    EXPECT_EQ(AcisEdgeToNurbData(&spline, &data, 0), 1);
    auto curve = std::make_unique<ACurveEntity>(data);
    EXPECT_EQ(curve->EnsureNurbData(), 1);
    EXPECT_EQ(curve->Regenerate(), 1);
    return curve;
}

const std::vector<Vec3> kControl = {{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {3, 1, 0}, {4, 0, 0}};

Bytes Record(ACurveEntity& curve, int encoding, int fileVersion) {
    std::FILE* file = std::tmpfile();
    EXPECT_EQ(curve.WriteData(file, int16_t(encoding), fileVersion), kRecordDone);
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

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

int16_t RecordVersion(const Bytes& binary) {
    std::FILE* file = FileOf(binary);
    ReadRecordSize(file, kFileBinaryDrawing);
    const int16_t version = ReadShortValue(file, kFileBinaryDrawing);
    std::fclose(file);
    return version;
}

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

TEST(ACurveEntity, NurbRecordRoundTripsAndRefusesOtherVersions) {
    CurveFixture fixture;
    auto curve = NurbCurve(kControl);
    NurbDataClass& data = *curve->nurbData;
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
    ReadShortValue(file, kFileBinaryDrawing);
    ReadValueGroupStart(file, kFileBinaryDrawing);
    for (int i = 0; i < 6; ++i)
        ReadShortValue(file, kFileBinaryDrawing);
    EXPECT_EQ(ReadDoubleValue(file, kFileBinaryDrawing), data.startParameter);
    EXPECT_EQ(ReadDoubleValue(file, kFileBinaryDrawing), data.endParameter);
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
    NurbDataClass untouched;
    EXPECT_EQ(untouched.Read(bad, kFileBinaryDrawing), kRecordFailed);
    EXPECT_EQ(untouched.controlPoints, nullptr);
    std::fclose(bad);
    // The NURB record sits after the version, the groups, PId, S1..S4, R1..R7, two bytes and two
    // references: its version short is the first short 1 after them.
    const size_t at = 4 + 2 + 4 + 8 + 56 + 2 + 8;
    ASSERT_LT(at + 1, written.size());
    ASSERT_EQ(written[at], 0);
    ASSERT_EQ(written[at + 1], 1);
    written[at + 1] = 2;
    ACurveEntity read;
    read.r[0] = 7;
    EXPECT_EQ(ReadRecord(read, written, kFileBinaryDrawing), kRecordFailed);
    EXPECT_EQ(read.r[0], 7);
    EXPECT_EQ(read.nurbData, nullptr);
}

TEST(ACurveEntity, RecordVersionsCarryBodyAndDisplayListByFileVersion) {
    CurveFixture fixture;
    auto curve = NurbCurve(kControl);
    curve->pid = 12, curve->s3 = 4, curve->r[6] = 1.5;
    struct Case {
        int fileVersion;
        int16_t version;
    };
    for (const Case& c : {Case{2, 1}, Case{3, 2}, Case{6, 3}, Case{9, 5}}) {
        for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
            const Bytes written = Record(*curve, encoding, c.fileVersion);
            if (encoding == kFileBinaryDrawing) {
                EXPECT_EQ(RecordVersion(written), c.version) << c.fileVersion;
            }
            ACurveEntity read;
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
    for (int16_t version : {0, 6}) {
        std::FILE* file = std::tmpfile();
        const long start = BeginSizedRecord(file, kFileBinaryDrawing);
        WriteShortValue(file, kFileBinaryDrawing, version);
        EndSizedRecord(file, kFileBinaryDrawing, start);
        std::rewind(file);
        ACurveEntity read;
        EXPECT_EQ(read.ReadData(file, kFileBinaryDrawing), kRecordNotThis) << version;
        std::fclose(file);
    }
}

TEST(ACurveEntity, NurbCurveWrittenForOldFilesIsAPlainKernelCurve) {
    CurveFixture fixture;
    auto curve = NurbCurve(kControl);
    for (int fileVersion : {2, 3}) {
        std::FILE* file = std::tmpfile();
        ASSERT_EQ(curve->Write(file, kFileBinaryDrawing, fileVersion), kRecordDone);
        EXPECT_EQ(curve->attributes.subtype, 20);
        std::rewind(file);
        ACurveEntity read;
        ASSERT_EQ(read.Read(file, kFileBinaryDrawing), kRecordDone) << fileVersion;
        std::fclose(file);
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
    ASSERT_EQ(curve->InsertPoint(onCurve), 1);
    EXPECT_EQ(curve->pointCount, 6);
    EXPECT_EQ(curve->nurbData->controlPointCount, 6);
    ASSERT_EQ(curve->RemovePoint(curve->points[2].x, curve->points[2].y, curve->points[2].z), 1);
    EXPECT_EQ(curve->pointCount, 5);

    auto four = NurbCurve({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
    EXPECT_EQ(four->RemovePoint(1, 1, 0), 0);
    EXPECT_EQ(four->pointCount, 4);

    // A curve with the most points an insertion takes refuses and changes nothing.
    std::vector<Vec3> many;
    for (int i = 0; i < kMaxACurvePoints; ++i)
        many.push_back(Vec3{double(i), double(i % 3), 0});
    auto full = NurbCurve(many);
    ASSERT_EQ(full->pointCount, kMaxACurvePoints);
    const NurbDataClass* before = full->nurbData;
    Vec3 inside;
    full->Evaluate(1, 0.5, &inside, nullptr);
    EXPECT_EQ(full->InsertPoint(inside), 0);
    EXPECT_EQ(full->pointCount, kMaxACurvePoints);
    EXPECT_EQ(full->nurbData, before);
}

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
        if (c.points > 0)
            curve.SetPoints(points.data(), c.points);
        EXPECT_EQ(curve.GetResolutionValue(), c.expected) << c.level << " " << c.points;
    }
}
