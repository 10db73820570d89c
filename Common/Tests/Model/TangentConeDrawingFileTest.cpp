// The drawing of the tangency scenario of the acceptance suite: a cone cut off at a top radius and a
// tangency feature made from it, its top face covered again tangent to the cone's side (the cone its
// input, consumed), saved as a native drawing file and read back with the feature rebuilt; the feature
// follows the cone's height and comes back when the height does. MORVELTA_UPDATE_FIXTURES=1 writes the
// shipped copy in Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFaceTangency = 247;
constexpr int kTangencySourceLink = 112;

class TangentConeDrawingFile : public ConeDrawingFileTest {
protected:
    TangentConeDrawingFile() : ConeDrawingFileTest("tangentconefile") {}
};

// The cone cut off at top radius 1: base radius 2, height h.
double FrustumVolume(double height) {
    return kPi * height * (4 + 2 + 1) / 3;
}

// The id of the cone's flat face that is not its base.
int32_t ConeTopFaceId(SolidEntity* cone) {
    const int32_t base = ConeBaseFaceId(cone);
    ENTITY_LIST faces;
    api_get_faces(AcisGetEntity(cone), faces);
    for (int i = 0; i < faces.count(); ++i)
        if (AcisGetId(faces[i]) != base &&
            static_cast<FACE*>(faces[i])->geometry()->identity(2) == PLANE_TYPE)
            return AcisGetId(faces[i]);
    return -1;
}

TEST_F(TangentConeDrawingFile, AConeWithItsTopMadeTangentReadsBackAndFollowsTheCone) {
    const fs::path path = folder / "TangentCone.mvu";
    double volume = 0;
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* input = MakeFixtureCone(1);
        input->xAxis = Vec3{-1, 0, 0};
        input->yAxis = Vec3{0, 0, -1};
        ASSERT_GT(input->Regenerate(), 0);
        auto* feature = new SolidEntity;
        feature->attributes.subtype = kFaceTangency;
        feature->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        feature->SetLayer(layer);
        feature->refId1 = ConeTopFaceId(input);
        ASSERT_NE(feature->refId1, -1);
        input->SetLayer(layer);
        source.drawing.list.AddEntity(input);
        ASSERT_TRUE(CreateLink(input, feature, kTangencySourceLink, 0, 0));
        input->attributes.ownerState = 1;
        source.drawing.list.AddEntity(feature);
        ASSERT_GT(feature->Regenerate(), 0);
        volume = SolidBodyVolume(feature);
        // The top becomes a dome over the cut: more than the cut cone, less than the whole cone.
        EXPECT_GT(volume, FrustumVolume(3) * 1.01);
        EXPECT_LT(volume, kPi * 4 * 6 / 3);
        ASSERT_NE(AcisFindFaceById(AcisGetEntity(feature), feature->refId1, 0), nullptr);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* feature = dynamic_cast<SolidEntity*>(copy.At(1));
        ASSERT_NE(feature, nullptr);
        EXPECT_EQ(feature->attributes.subtype, kFaceTangency);
        EXPECT_NEAR(SolidBodyVolume(feature), volume, 1e-6);
        const std::vector<int32_t> ids = SolidFaceIds(feature);
        ASSERT_GT(feature->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(feature), volume, 1e-6);
        EXPECT_EQ(SolidFaceIds(feature), ids);

        // Taller and back: the feature follows the cone and comes back the same.
        auto* input = dynamic_cast<SolidEntity*>(copy.At(0));
        ASSERT_NE(input, nullptr);
        input->paramValues[3] = 5;
        ASSERT_GT(input->Regenerate(), 0);
        ASSERT_GT(feature->Regenerate(), 0);
        EXPECT_GT(SolidBodyVolume(feature), FrustumVolume(5) * 1.01);
        EXPECT_GT(SolidBodyVolume(feature), volume + FrustumVolume(5) - FrustumVolume(3) - 1);
        input->paramValues[3] = 3;
        ASSERT_GT(input->Regenerate(), 0);
        ASSERT_GT(feature->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(feature), volume, 1e-6);
        EXPECT_EQ(SolidFaceIds(feature), ids);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "TangentCone.mvu");
}

} // namespace
