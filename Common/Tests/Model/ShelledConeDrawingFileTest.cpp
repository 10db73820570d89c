// The drawing of the shelled-cone scenario of the acceptance suite: a cone and a shell made from it with
// its base open, as the shell command makes one (the cone its input, consumed), saved as a native drawing
// file and read back with the shell rebuilt; and the same shell failing once, with one report, when the
// cone is made lower than its wall is thick. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in
// Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kWall = 0.2;

class ShelledConeDrawingFile : public ConeDrawingFileTest {
protected:
    ShelledConeDrawingFile() : ConeDrawingFileTest("shelledconefile") {}
};

TEST_F(ShelledConeDrawingFile, AConeShelledWithItsBaseOpenReadsBackWithItsVolumeAndIds) {
    const fs::path path = folder / "ShelledCone.mvu";
    double volume = 0;
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* cone = MakeFixtureCone();
        auto* shell = new SolidEntity;
        shell->attributes.subtype = 230;
        shell->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        shell->SetLayer(layer);
        shell->paramValues[0] = kWall;
        FeatureItem base{Vec3{0, 0, 0}, ConeBaseFaceId(cone)};
        ASSERT_NE(base.id, -1);
        shell->itemList.Append(&base);
        // The open base, as the shell command records each picked face.
        SetShellFaceParams(shell, base.id, 0, 1);
        cone->SetLayer(layer);
        source.drawing.list.AddEntity(cone);
        ASSERT_TRUE(CreateLink(cone, shell, 79, 0, 0));
        cone->attributes.ownerState = 1;
        source.drawing.list.AddEntity(shell);
        ASSERT_GT(shell->Regenerate(), 0);
        volume = SolidBodyVolume(shell);
        const double whole = kPi * 3 * 4 / 3;
        // A thin wall: well under the cone, yet more than the wall's area times its thickness can miss.
        ASSERT_LT(volume, whole / 2);
        ASSERT_GT(volume, kWall * kPi * 2 * 2);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* shell = dynamic_cast<SolidEntity*>(copy.At(1));
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->attributes.subtype, 230);
        EXPECT_NEAR(SolidBodyVolume(shell), volume, 1e-6);
        const std::vector<int32_t> ids = SolidFaceIds(shell);
        EXPECT_EQ(ids.size(), 3u);
        // Rebuilt from the read cone, without the picks a file does not hold: the same shell.
        ASSERT_GT(shell->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(shell), volume, 1e-6);
        EXPECT_EQ(SolidFaceIds(shell), ids);

        // Taller and back: the shell follows the cone and comes back the same, its base open throughout.
        auto* cone = dynamic_cast<SolidEntity*>(copy.At(0));
        ASSERT_NE(cone, nullptr);
        cone->paramValues[3] = 5;
        ASSERT_GT(cone->Regenerate(), 0);
        ASSERT_GT(shell->Regenerate(), 0);
        EXPECT_GT(SolidBodyVolume(shell), volume + 0.1);
        EXPECT_EQ(SolidFaceIds(shell).size(), 3u);
        cone->paramValues[3] = 3;
        ASSERT_GT(cone->Regenerate(), 0);
        ASSERT_GT(shell->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(shell), volume, 1e-6);

        // Lower than the wall is thick, the cone leaves no room inside: one report, the shell kept.
        cone->paramValues[3] = 0.1;
        ASSERT_GT(cone->Regenerate(), 0);
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_EQ(shell->Regenerate(), 0);
        EXPECT_FALSE(SYS_LastScriptedBox().text.IsEmpty());
        EXPECT_NEAR(SolidBodyVolume(shell), volume, 1e-6);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "ShelledCone.mvu");
}

} // namespace
