// The taper, edge-taper and scale features, measured on blocks whose volumes are known.
#include "AcisGEI/AcisTaper.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"

#include <cmath>

namespace {

using AcisTaperTest = AcisTest;

const double kFive = 5 * 0.017453292519943295;

// The id of the planar face of the body whose box middle lies at the point.
int32_t FaceIdWithMiddle(ENTITY* body, const SPAposition& middle) {
    for (ENTITY* f : Faces(body))
        if ((get_face_box(static_cast<FACE*>(f)).mid() - middle).len() < 1e-6)
            return AcisGetId(f);
    return 0;
}

// A taper feature: neutral plane through the origin normal to z, the face at x = 10 tapered by `angle`.
void MakeTaperFeature(SolidEntity& feature, int32_t faceId, double angle) {
    const Vec3 points[2] = {{0, 0, 0}, {0, 0, 1}};
    feature.SetPoints(points, 2);
    feature.xAxis = Vec3{0, 0, 1};
    FeatureItem item{Vec3{10, 5, 5}, faceId};
    feature.itemList.Append(&item);
    SetSolidParam(&feature, 3, faceId, angle);
}

TEST_F(AcisTaperTest, ASideFaceTaperedInwardAboutTheBase) {
    SolidEntity source, feature;
    AcisAttachBody(&source, BoxAt(0, 0, 0, 10, 10, 10), 0);
    const int32_t side = FaceIdWithMiddle(source.body, SPAposition(10, 5, 5));
    ASSERT_NE(side, 0);
    MakeTaperFeature(feature, side, 5);
    ASSERT_EQ(AcisRegenTaper(&source, &feature), 1);
    EXPECT_NEAR(Volume(feature.body), 1000 - 500 * std::tan(kFive), 1e-6);
    // The feature's body keeps the source's face ids, the tapered face's among them.
    EXPECT_EQ(FaceIds(feature.body), FaceIds(source.body));
    EXPECT_NEAR(Volume(source.body), 1000, 1e-9);
}

TEST_F(AcisTaperTest, AnAngleBelowTheResolutionBindsAnUnchangedCopyWithTheSourcesIds) {
    SolidEntity source, feature;
    AcisAttachBody(&source, BoxAt(0, 0, 0, 10, 10, 10), 0);
    const int32_t side = FaceIdWithMiddle(source.body, SPAposition(10, 5, 5));
    MakeTaperFeature(feature, side, 1e-9);
    ASSERT_EQ(AcisRegenTaper(&source, &feature), 1);
    ASSERT_NE(feature.body, nullptr);
    EXPECT_NE(feature.body, source.body);
    EXPECT_NEAR(Volume(feature.body), 1000, 1e-9);
    EXPECT_EQ(FaceIds(feature.body), FaceIds(source.body));
    EXPECT_EQ(EdgeIds(feature.body), EdgeIds(source.body));
}

TEST_F(AcisTaperTest, AnAngleWithNoFaceFoundFailsWithOneReport) {
    SolidEntity source, feature;
    AcisAttachBody(&source, BoxAt(0, 0, 0, 10, 10, 10), 0);
    MakeTaperFeature(feature, 987654, 5);
    EXPECT_EQ(AcisTaperFaces(&source, &feature).error_number(), 1);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisRegenTaper(&source, &feature), 0);
    SYS_EndScriptedAnswers();
    EXPECT_EQ(feature.body, nullptr);
}

TEST_F(AcisTaperTest, EdgeTaperByAToolTapersEachSideByItsAngle) {
    // The tool's bottom face cuts the block at z = 5; each half narrows away from the parting line.
    const double top = 10 - 2 * 5 * std::tan(kFive);
    const double frustum = 5.0 / 3 * (100 + top * top + 10 * top);
    const struct { double first, second, volume; } cases[] = {{5, 5, 2 * frustum}, {5, 0, 500 + frustum}};
    for (const auto& c : cases) {
        SolidEntity source, tool, feature;
        AcisAttachBody(&source, BoxAt(0, 0, 0, 10, 10, 10), 0);
        AcisAttachBody(&tool, BoxAt(-5, -5, 5, 20, 20, 10), 0);
        feature.xAxis = Vec3{0, 0, 1};
        feature.paramValues[0] = c.first;
        feature.paramValues[1] = c.second;
        ASSERT_EQ(AcisRegenEdgeTaper(&source, nullptr, &tool, &feature), 1) << c.second;
        EXPECT_NEAR(Volume(feature.body), c.volume, 1e-6) << c.second;
        EXPECT_NEAR(Volume(source.body), 1000, 1e-9);
    }
}

TEST_F(AcisTaperTest, EdgeTaperByCurvesOnNoEdgeWarnsAndChangesNothing) {
    SolidEntity source, feature;
    AcisAttachBody(&source, BoxAt(0, 0, 0, 10, 10, 10), 0);
    feature.xAxis = Vec3{0, 0, 1};
    feature.paramValues[0] = 5;
    feature.paramValues[1] = 5;
    LineEntity away(Vec3{20, 0, 0}, Vec3{30, 0, 0});
    DynArray curves;
    curves.Append(&away);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisRegenEdgeTaper(&source, &curves, nullptr, &feature), 0);
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Numbered(32));
    EXPECT_EQ(Text(SYS_LastScriptedBox().caption), Numbered(33));
    SYS_EndScriptedAnswers();
    EXPECT_EQ(feature.body, nullptr);
    EXPECT_NEAR(Volume(source.body), 1000, 1e-9);
}

TEST_F(AcisTaperTest, EdgeTaperByCurvesTapersTheSideWhoseAngleIsNotZero) {
    // A loop drawn round the block at z = 5 is the parting line. The face ahead of it along z (above)
    // turns by minus the first value and the face behind by the second, so each half flares out from the
    // parting line; a side with a value of 0 stays, whichever side that is.
    const double wide = 10 + 2 * 5 * std::tan(kFive);
    const double frustum = 5.0 / 3 * (100 + wide * wide + 10 * wide);
    const struct {
        double first, second, volume;
    } cases[] = {{0, 5, 500 + frustum}, {5, 0, 500 + frustum}, {5, 5, 2 * frustum}};
    for (const auto& c : cases) {
        SolidEntity source, feature;
        AcisAttachBody(&source, BoxAt(0, 0, 0, 10, 10, 10), 0);
        LineEntity loop[4] = {
            LineEntity(Vec3{0, 0, 5}, Vec3{10, 0, 5}), LineEntity(Vec3{10, 0, 5}, Vec3{10, 10, 5}),
            LineEntity(Vec3{10, 10, 5}, Vec3{0, 10, 5}), LineEntity(Vec3{0, 10, 5}, Vec3{0, 0, 5})};
        DynArray curves;
        for (LineEntity& line : loop)
            curves.Append(&line);
        feature.xAxis = Vec3{0, 0, 1};
        feature.paramValues[0] = c.first;
        feature.paramValues[1] = c.second;
        ASSERT_EQ(AcisRegenEdgeTaper(&source, &curves, nullptr, &feature), 1) << c.first << " " << c.second;
        EXPECT_NEAR(Volume(feature.body), c.volume, 1e-6) << c.first << " " << c.second;
        // Only the faces above the parting line are ahead: with the first value alone the top grows.
        if (c.second == 0) {
            const SPAbox box = get_body_box(feature.body);
            EXPECT_NEAR(box.high().x() - box.low().x(), wide, 1e-5);
        }
    }
}

TEST_F(AcisTaperTest, ScaleFeatureGivesTheScaledBox) {
    EXPECT_EQ(AcisScaleLawText(2, 1, 0.5), "vec(2.000000x,1.000000y,0.500000z)");
    const struct { double x, y, z; } cases[] = {{2, 1, 0.5}, {1, 1, 1}};
    for (const auto& c : cases) {
        SolidEntity source, feature;
        AcisAttachBody(&source, BoxAt(0, 0, 0, 1, 1, 1), 0);
        feature.paramValues[0] = c.x;
        feature.paramValues[1] = c.y;
        feature.paramValues[2] = c.z;
        ASSERT_EQ(AcisRegenScale(&source, &feature), 1);
        const SPAbox box = get_body_box(feature.body);
        EXPECT_NEAR(box.low().x(), 0, 1e-6);
        EXPECT_NEAR(box.high().x() - box.low().x(), c.x, 1e-6);
        EXPECT_NEAR(box.high().y() - box.low().y(), c.y, 1e-6);
        EXPECT_NEAR(box.high().z() - box.low().z(), c.z, 1e-6);
        // The scaled copy is made of splines.
        for (ENTITY* f : Faces(feature.body))
            EXPECT_EQ(static_cast<FACE*>(f)->geometry()->identity(2), SPLINE_TYPE);
        EXPECT_NEAR(Volume(source.body), 1, 1e-9);
    }
}

} // namespace
