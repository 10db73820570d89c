// The drawing of the deformation scenario of the acceptance suite: a cone and a deformation feature made
// from it, its base pressed outward, saved as a native drawing file and read back with the feature rebuilt;
// the feature follows the cone's height and comes back when the height does. MORVELTA_UPDATE_FIXTURES=1
// writes the shipped copy in Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisGei.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kDeformedFace = 244;
constexpr int kDeformationLink = 94;

class DeformConeDrawingFile : public ConeDrawingFileTest {
protected:
    DeformConeDrawingFile() : ConeDrawingFileTest("deformconefile") {}
};

TEST_F(DeformConeDrawingFile, AConeWithItsBasePressedReadsBackAndFollowsTheCone) {
    const fs::path path = folder / "DeformCone.mvu";
    double volume = 0;
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* input = MakeFixtureCone();
        input->xAxis = Vec3{-1, 0, 0};
        input->yAxis = Vec3{0, 0, -1};
        ASSERT_GT(input->Regenerate(), 0);
        auto* feature = new SolidEntity;
        feature->attributes.subtype = kDeformedFace;
        feature->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        feature->SetLayer(layer);
        feature->refId1 = ConeBaseFaceId(input);
        ASSERT_NE(feature->refId1, -1);
        // A pressure on the base, resolution 20, the default stiffness.
        feature->optionWords[0] = 0;
        feature->optionWords[2] = 20;
        feature->paramValues[0] = 600;
        feature->paramValues[1] = 100;
        feature->paramValues[2] = 100;
        input->SetLayer(layer);
        source.drawing.list.AddEntity(input);
        ASSERT_TRUE(CreateLink(input, feature, kDeformationLink, 0, 0));
        input->attributes.ownerState = 1;
        source.drawing.list.AddEntity(feature);
        ASSERT_GT(feature->Regenerate(), 0);
        volume = SolidBodyVolume(feature);
        // The base bulges out of the cone by about a fifth of its volume, the cone's other faces as they
        // were.
        ASSERT_GT(volume, ConeVolume(3) * 1.1);
        ASSERT_LT(volume, ConeVolume(3) * 1.5);
        EXPECT_EQ(SolidFaceIds(feature), SolidFaceIds(input));
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    // Taller and back: the same base pressed the same way on the taller cone, and back as it was.
    double taller = 0;
    ExpectSolidFollowsConeHeight(path, kDeformedFace, volume, &taller);
    EXPECT_NEAR(taller - ConeVolume(5), volume - ConeVolume(3), 0.01 * volume);
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "DeformCone.mvu");
}

} // namespace
