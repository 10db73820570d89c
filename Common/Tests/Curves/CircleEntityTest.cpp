// The circle and arc entity: geometry derived by construction subtype, angle and end edits, nearest
// points and quadrants, and its "Circle" record in every version and encoding, damaged ones included.
#include "Curves/CircleEntity.h"

#include "CurveFixture.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/SafeMath.h"
#include "Model/SnapManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr double kTol = 1e-9;

std::unique_ptr<CircleEntity> Circle(uint8_t subtype, std::initializer_list<Vec3> defining,
                                     Vec3 normal = {0, 0, 1}) {
    auto circle = std::make_unique<CircleEntity>();
    circle->attributes.subtype = subtype;
    circle->SetNormalAndXAxis(normal);
    circle->SetPoints(defining.begin(), static_cast<int32_t>(defining.size()));
    return circle;
}

Bytes WriteRecord(CircleEntity& circle, int encoding) {
    std::FILE* file = std::tmpfile();
    EXPECT_EQ(circle.WriteData(file, static_cast<int16_t>(encoding), 13), kRecordDone);
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

void ExpectSameCircle(const CircleData& a, const CircleData& b) {
    EXPECT_EQ(a.angle, b.angle);
    ExpectPoint(a.xAxis, b.xAxis.x, b.xAxis.y, b.xAxis.z, 0);
    ExpectPoint(a.normal, b.normal.x, b.normal.y, b.normal.z, 0);
    EXPECT_EQ(a.radius, b.radius);
    ExpectPoint(a.center, b.center.x, b.center.y, b.center.z, 0);
    EXPECT_EQ(a.reverseNormals, b.reverseNormals);
    EXPECT_EQ(a.startAngle, b.startAngle);
    EXPECT_EQ(a.endAngle, b.endAngle);
}

} // namespace

TEST(CircleEntity, ThreePointArcHasItsCentreRadiusAndNormal) {
    CurveFixture fixture;
    auto arc = Circle(kArcThreePoints, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    ASSERT_EQ(arc->Regenerate(), 1);
    ExpectPoint(arc->GetCenter(), 1, 0);
    EXPECT_NEAR(arc->GetRadius(), 1, kTol);
    ExpectPoint(arc->GetNormal(), 0, 0, -1);
    EXPECT_NEAR(arc->GetSweepAngle(), 180, kTol);

    auto reversed = Circle(kArcThreePoints, {{2, 0, 0}, {1, 1, 0}, {0, 0, 0}});
    ASSERT_EQ(reversed->Regenerate(), 1);
    ExpectPoint(reversed->GetNormal(), 0, 0, 1);
    // The arc runs counter-clockwise about its normal from p0 through p1 to p2.
    EXPECT_TRUE(reversed->IsPointOnArc(Vec3{1, 1, 0}, nullptr, 1));
    EXPECT_FALSE(reversed->IsPointOnArc(Vec3{1, -1, 0}, nullptr, 1));
}

TEST(CircleEntity, CollinearPointsFailWithRadiusZero) {
    CurveFixture fixture;
    for (uint8_t subtype : {kCircleThreePoints, kArcThreePoints, kArcThreePointsAlt}) {
        auto circle = Circle(subtype, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
        EXPECT_EQ(circle->Regenerate(), 0) << int(subtype);
        EXPECT_EQ(circle->GetRadius(), 0);
    }
    EXPECT_EQ(
        CircleThroughThreePoints(Vec3{0, 0, 0}, Vec3{0, 0, 0}, Vec3{1, 0, 0}, nullptr, nullptr, nullptr), 0);
}

TEST(CircleEntity, CentreStartEndArcs) {
    CurveFixture fixture;
    // Start equal to end: a full circle.
    auto full = Circle(kArcCentreStartEndAlt, {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    ASSERT_EQ(full->Regenerate(), 1);
    EXPECT_EQ(full->GetStartAngle(), 0);
    EXPECT_EQ(full->GetEndAngle(), 360);
    EXPECT_EQ(full->GetSweepAngle(), 360);

    // An end in the same direction at twice the radius is the same full circle, and stored on it.
    auto same = Circle(kArcCentreStartEnd, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    ASSERT_EQ(same->Regenerate(), 1);
    EXPECT_EQ(same->GetSweepAngle(), 360);

    // Start at 300 degrees, end at 30: the end angle runs past 360.
    const double r = 2;
    const double s = 300 * kPi / 180, e = 30 * kPi / 180;
    auto wrap = Circle(
        kArcCentreStartEndAlt,
        {{0, 0, 0}, {r * std::cos(s), r * std::sin(s), 0}, {2 * r * std::cos(e), 2 * r * std::sin(e), 0}});
    ASSERT_EQ(wrap->Regenerate(), 1);
    EXPECT_NEAR(wrap->GetStartAngle(), 300, 1e-9);
    EXPECT_NEAR(wrap->GetEndAngle(), 390, 1e-9);
    EXPECT_NEAR(wrap->GetSweepAngle(), 90, 1e-9);
    ExpectPoint(wrap->points[2], r * std::cos(e), r * std::sin(e));
    Vec3 end;
    wrap->GetEndPoint(&end);
    ExpectPoint(end, r * std::cos(e), r * std::sin(e));
}

TEST(CircleEntity, ConstructorsDeriveTheirGeometry) {
    CurveFixture fixture;
    CircleEntity circle(Vec3{1, 2, 3}, 2, Vec3{0, 0, 1});
    EXPECT_EQ(circle.attributes.subtype, kCircleCentrePoint);
    EXPECT_EQ(circle.GetRadius(), 2);
    EXPECT_EQ(circle.GetSweepAngle(), 360);

    CircleEntity arc(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 1, 0, 90);
    EXPECT_NEAR(arc.GetSweepAngle(), 90, 1e-9);
    Vec3 start, end;
    arc.GetEndPoints(&start, &end);
    ExpectPoint(start, 1, 0);
    ExpectPoint(end, 0, 1);

    const Vec3 c{0, 0, 0}, a{1, 0, 0}, m{1, 1, 0}, b{-1, 0, 0}, n{0, 0, 1};
    CircleEntity tangent(kArcTangent, &m, &c, &a, &b, &n);
    // Leaving (1, 0) along +y and ending at (-1, 0): the upper half of the unit circle.
    ExpectPoint(tangent.GetCenter(), 0, 0);
    EXPECT_NEAR(tangent.GetRadius(), 1, kTol);
    EXPECT_NEAR(tangent.GetSweepAngle(), 180, kTol);
}

TEST(CircleEntity, AnglesAreStoredReduced) {
    CurveFixture fixture;
    struct Case {
        double given, stored;
    };
    for (Case c : {Case{-30, 330}, Case{725, 5}, Case{360, 0}, Case{45, 45}}) {
        CircleEntity arc(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 1, 10, 100);
        arc.SetStartAngle(c.given);
        EXPECT_NEAR(arc.GetStartAngle(), c.stored, 1e-9) << c.given;
        // The start point follows the angle.
        ExpectPoint(arc.points[1], std::cos(c.stored * kPi / 180), std::sin(c.stored * kPi / 180), 0, 1e-9);
    }
}

TEST(CircleEntity, ClosestPointClampsToTheNearerEnd) {
    CurveFixture fixture;
    CircleEntity quarter(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 1, 0, 90);
    Vec3 nearest, tangent;
    double t = -1;
    EXPECT_EQ(quarter.ClosestPoint(0, Vec3{-1, 0.2, 0}, &nearest, &tangent, &t), 0);
    ExpectPoint(nearest, 0, 1);
    EXPECT_EQ(t, 1);
    // A point as far from both ends goes to the end.
    EXPECT_EQ(quarter.ClosestPoint(0, Vec3{-1, -1, 0}, &nearest, &tangent, &t), 0);
    ExpectPoint(nearest, 0, 1);
    EXPECT_EQ(quarter.ClosestPoint(0, Vec3{2, 2, 5}, &nearest, &tangent, &t), 1);
    ExpectPoint(nearest, std::sqrt(0.5), std::sqrt(0.5), 0, 1e-9);
    EXPECT_NEAR(t, 0.5, 1e-9);
    ExpectPoint(tangent, -std::sqrt(0.5), std::sqrt(0.5), 0, 1e-9);
}

TEST(CircleEntity, QuadrantPointsOnTheArcOnly) {
    CurveFixture fixture;
    CircleEntity quarter(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2, 0, 90);
    Vec3 q[4];
    int16_t n = 0;
    quarter.QuadrantPoints(q, &n);
    ASSERT_EQ(n, 2);
    ExpectPoint(q[0], 2, 0);
    ExpectPoint(q[1], 0, 2);
    CircleEntity full(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1});
    full.QuadrantPoints(q, &n);
    EXPECT_EQ(n, 4);
}

TEST(CircleEntity, RadiusEditsMoveTheDefiningPoints) {
    CurveFixture fixture;
    auto arc = Circle(kArcThreePoints, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    ASSERT_EQ(arc->Regenerate(), 1);
    arc->SetRadius(2);
    ASSERT_EQ(arc->Regenerate(), 1);
    ExpectPoint(arc->GetCenter(), 1, 0);
    EXPECT_NEAR(arc->GetRadius(), 2, kTol);
    ExpectPoint(arc->points[1], 1, 2);
}

TEST(CircleEntity, RecordRoundTripsInEachEncoding) {
    CurveFixture fixture;
    CircleEntity arc(Vec3{1, -2, 0.5}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 1.75, 15, 200);
    arc.SetReverseNormals(1);
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        const Bytes written = WriteRecord(arc, encoding);
        CircleEntity read;
        std::FILE* in = FileOf(written);
        ASSERT_EQ(read.ReadData(in, static_cast<int16_t>(encoding)), kRecordDone) << encoding;
        std::fclose(in);
        ExpectSameCircle(read.data, arc.data);
        EXPECT_EQ(WriteRecord(read, encoding), written) << encoding;
    }
    CircleEntity untouched;
    std::FILE* any = std::tmpfile();
    EXPECT_EQ(untouched.ReadData(any, kFileRawBytes), kRecordNotThis);
    std::fclose(any);
}

TEST(CircleEntity, VersionOneArcRecordGetsItsAnglesFromThePoints) {
    CurveFixture fixture;
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        std::FILE* file = std::tmpfile();
        const long start = BeginSizedRecord(file, encoding);
        WriteShortValue(file, encoding, 1);
        WriteValueGroupStart(file, encoding, u"Circle");
        auto group = [&](const char16_t* label, double value) {
            WriteValueGroupStart(file, encoding, label);
            WriteDoubleValue(file, encoding, value);
            WriteValueGroupEnd(file, encoding);
        };
        group(u"Angle", 180);
        Vec3{1, 0, 0}.WriteChunk(file, encoding, u"XAxis");
        Vec3{0, 0, -1}.WriteChunk(file, encoding, u"Normal");
        group(u"Radius", 1);
        Vec3{1, 0, 0}.WriteChunk(file, encoding, u"Center");
        WriteValueGroupStart(file, encoding, u"ReverseNormals");
        WriteByteValue(file, encoding, 0);
        WriteValueGroupEnd(file, encoding);
        WriteValueGroupEnd(file, encoding);
        EndSizedRecord(file, encoding, start);
        std::rewind(file);

        auto arc = Circle(kArcThreePoints, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
        ASSERT_EQ(arc->ReadData(file, static_cast<int16_t>(encoding)), kRecordDone) << encoding;
        std::fclose(file);
        // Regenerated: the angles come from the points, not the constructor's 0 and 360.
        EXPECT_NEAR(arc->GetSweepAngle(), 180, kTol);
        EXPECT_NEAR(std::fmod(arc->GetEndAngle() - arc->GetStartAngle() + 360, 360), 180, kTol);
        EXPECT_NE(arc->GetStartAngle(), 0);
        ExpectPoint(arc->GetXAxis(), 1, 0, 0);
    }
}

TEST(CircleEntity, DamagedOrForeignRecordsFailCleanly) {
    CurveFixture fixture;
    CircleEntity arc(Vec3{1, 2, 3}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2, 0, 90);
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        const Bytes good = WriteRecord(arc, encoding);
        for (size_t n = 0; n < good.size(); ++n) {
            // A text record that lost only its last line end is whole.
            if (std::all_of(good.begin() + static_cast<long>(n), good.end(),
                            [](uint8_t b) { return b == '\r' || b == '\n'; }))
                continue;
            CircleEntity read;
            const CircleData before = read.data;
            std::FILE* cut = FileOf(Bytes(good.begin(), good.begin() + static_cast<long>(n)));
            EXPECT_EQ(read.ReadData(cut, static_cast<int16_t>(encoding)), kRecordFailed)
                << encoding << " " << n;
            std::fclose(cut);
            ExpectSameCircle(read.data, before);
        }
    }
    // A record version this program does not know is left unread.
    std::FILE* file = std::tmpfile();
    const long start = BeginSizedRecord(file, kFileBinaryDrawing);
    WriteShortValue(file, kFileBinaryDrawing, 3);
    EndSizedRecord(file, kFileBinaryDrawing, start);
    std::rewind(file);
    CircleEntity read;
    EXPECT_EQ(read.ReadData(file, kFileBinaryDrawing), kRecordNotThis);
    std::fclose(file);
}

TEST(CircleEntity, SnapPointsOfCirclesAndArcs) {
    CurveFixture fixture;
    SnapManager snaps;
    SnapManager* saved = gSnapManager;
    gSnapManager = &snaps;
    auto group = [&](DrawingEntity& e, int code) {
        int32_t n = 0;
        snaps.AddSnapPoints(snaps.GetSnapPointCache(&e, false), code, nullptr, &n);
        return n;
    };
    CircleEntity quarter(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2, 0, 90);
    EXPECT_EQ(group(quarter, SnapCentre), 1);
    EXPECT_EQ(group(quarter, SnapEndPoint), 2);
    EXPECT_EQ(group(quarter, SnapQuadrant), 2);
    EXPECT_EQ(group(quarter, SnapDefinitionPoint), 0);
    CircleEntity full(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1});
    EXPECT_EQ(group(full, SnapEndPoint), 0);
    EXPECT_EQ(group(full, SnapQuadrant), 4);
    EXPECT_EQ(group(full, SnapDefinitionPoint), 1);
    gSnapManager = saved;
}
