// The drawings of the hole scenario of the acceptance suite: a cone with a blind hole in its base face made
// from it as the hole command makes one (the cone its parent, consumed), saved as a native drawing file
// and read back with the hole rebuilt; and a cone with a hole whose axis lies in that face, left for the
// program to build, which cannot be made and changes nothing. MORVELTA_UPDATE_FIXTURES=1 writes the
// shipped copies in Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/MessageBox.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kHoleRadius = 0.5;
constexpr double kHoleDepth = 1;

// A blind hole in the cone's base at its middle, as the hole command makes one, on the layer.
HoleSolid* HoleIn(SolidEntity* cone, uint16_t layer) {
    auto* hole = new HoleSolid(212, 0);
    hole->paramValues[0] = kHoleRadius;
    hole->paramValues[1] = kHoleDepth;
    hole->paramValues[5] = hole->paramValues[6] = 1000.5;
    hole->refId1 = ConeBaseFaceId(cone);
    EXPECT_NE(hole->refId1, -1);
    hole->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
    hole->SetLayer(layer);
    return hole;
}

class HoleInConeDrawingFile : public ConeDrawingFileTest {
protected:
    HoleInConeDrawingFile() : ConeDrawingFileTest("holeconefile") {}
};

TEST_F(HoleInConeDrawingFile, AHoleInAConesBaseReadsBackWithItsVolumeAndIds) {
    const fs::path path = folder / "HoleInCone.mvu";
    const double holed = ConeVolume(3) - kPi * kHoleRadius * kHoleRadius * kHoleDepth;
    std::vector<int32_t> ids;
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* cone = MakeFixtureCone();
        cone->SetLayer(layer);
        HoleSolid* hole = HoleIn(cone, layer);
        source.drawing.list.AddEntity(cone);
        // The hole command makes the hole the next feature of the cone's history.
        ASSERT_TRUE(CreateLink(cone, hole, 55, 0, kLinkOwned));
        cone->attributes.ownerState = 1;
        source.drawing.list.AddEntity(hole);
        ASSERT_GT(hole->Regenerate(), 0);
        ASSERT_NEAR(SolidBodyVolume(hole), holed, 1e-6);
        ids = SolidFaceIds(hole);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* hole = dynamic_cast<SolidEntity*>(copy.At(1));
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(hole->attributes.subtype, 212);
        EXPECT_NEAR(SolidBodyVolume(hole), holed, 1e-6);
        EXPECT_EQ(SolidFaceIds(hole), ids);
        EXPECT_EQ(FindHistorySuccessor(copy.At(0), 1, true), hole) << "the hole is the cone's next feature";
        // Rebuilt from the read cone: the same hole with the same ids.
        ASSERT_GT(hole->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(hole), holed, 1e-6);
        EXPECT_EQ(SolidFaceIds(hole), ids);

        // A taller cone keeps its base where it was: the hole follows it there, and back.
        auto* cone = dynamic_cast<SolidEntity*>(copy.At(0));
        ASSERT_NE(cone, nullptr);
        cone->paramValues[3] = 5;
        ASSERT_GT(cone->Regenerate(), 0);
        ASSERT_GT(hole->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(hole), ConeVolume(5) - kPi * kHoleRadius * kHoleRadius * kHoleDepth,
                    1e-6);
        cone->paramValues[3] = 3;
        ASSERT_GT(cone->Regenerate(), 0);
        ASSERT_GT(hole->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(hole), holed, 1e-6);
        EXPECT_EQ(SolidFaceIds(hole), ids);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "HoleInCone.mvu");
}

TEST_F(HoleInConeDrawingFile, AHoleWhoseAxisLiesInItsFaceChangesNothing) {
    const fs::path path = folder / "HoleAlongConeBase.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* cone = MakeFixtureCone();
        cone->SetLayer(layer);
        cone->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        // Its axis is the x axis, which lies in the base; the program is left to build it.
        HoleSolid* hole = HoleIn(cone, layer);
        hole->optionWords[0] = 1;
        hole->yAxis = Vec3{1, 0, 0};
        source.drawing.list.AddEntity(cone);
        ASSERT_TRUE(CreateLink(cone, hole, 55, 0, 0));
        source.drawing.list.AddEntity(hole);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* cone = dynamic_cast<SolidEntity*>(copy.At(0));
        auto* hole = dynamic_cast<SolidEntity*>(copy.At(1));
        ASSERT_NE(cone, nullptr);
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(AcisGetEntity(hole), nullptr);
        // Any box from here on stops the test.
        SYS_ScriptBoxAnswer(SysButtonOk);
        ShowMessageBox(1, String(u"before"), String(u""));
        EXPECT_EQ(hole->Regenerate(), 0);
        EXPECT_EQ(AcisGetEntity(hole), nullptr);
        EXPECT_NEAR(SolidBodyVolume(cone), ConeVolume(3), 1e-6);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "HoleAlongConeBase.mvu");
}

// A cone with two holes in its base, one after the other in its history as the hole command leaves them:
// a wide one in the middle and a shallow narrow one off it, each with its placement point.
TEST_F(HoleInConeDrawingFile, TwoHolesInAConesBaseReadBackAsTheConesNextFeatures) {
    const fs::path path = folder / "TwoHolesInCone.mvu";
    const double narrow = kPi * 0.3 * 0.3 * 0.3;
    const double both = ConeVolume(3) - kPi * kHoleRadius * kHoleRadius * kHoleDepth - narrow;
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* cone = MakeFixtureCone();
        cone->SetLayer(layer);
        source.drawing.list.AddEntity(cone);
        SolidEntity* previous = cone;
        for (int i = 0; i < 2; ++i) {
            HoleSolid* hole = HoleIn(cone, layer);
            if (i == 1) {
                hole->paramValues[0] = 0.3;
                hole->paramValues[1] = 0.3;
                hole->paramValues[5] = hole->paramValues[6] = 1000.25;
            }
            Vec3 at, normal;
            ASSERT_TRUE(AcisEvalEntityFace(cone, hole->refId1, hole->paramValues[5], hole->paramValues[6], at,
                                           normal));
            hole->SetPoints(&at, 1);
            ASSERT_TRUE(CreateLink(previous, hole, 55, 0, kLinkOwned));
            previous->attributes.ownerState = 1;
            source.drawing.list.AddEntity(hole);
            ASSERT_GT(hole->Regenerate(), 0);
            previous = hole;
        }
        ASSERT_NEAR(SolidBodyVolume(previous), both, 1e-6);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* first = dynamic_cast<SolidEntity*>(copy.At(1));
        auto* second = dynamic_cast<SolidEntity*>(copy.At(2));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(FindHistorySuccessor(copy.At(0), 1, true), first);
        EXPECT_EQ(FindHistorySuccessor(first, 1, true), second);
        EXPECT_NEAR(SolidBodyVolume(second), both, 1e-6);
        ASSERT_NE(second->points, nullptr);
        EXPECT_NEAR(second->points[0].x, -1, 1e-6);
        EXPECT_NEAR(second->points[0].z, -1, 1e-6);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "TwoHolesInCone.mvu");
}

} // namespace
