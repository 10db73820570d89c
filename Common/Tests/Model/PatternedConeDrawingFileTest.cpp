// The drawing of the patterned-cone scenario of the acceptance suite: a cone and a row of three copies of
// it made by a linear pattern feature (the cone its seed, consumed, as a pattern command leaves them),
// saved as a native drawing file and read back with the pattern rebuilt, following the cone's height.
// MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "ConeDrawingFile.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A cone as the cone command makes one, lying along -y from the origin: base radius 2, height 3, pointed.
SolidEntity* PatternCone() {
    auto* cone = new SolidEntity;
    cone->attributes.subtype = 160;
    const Vec3 base{0, 0, 0};
    cone->SetPoints(&base, 1);
    cone->paramValues[0] = 2;
    cone->paramValues[1] = 1;
    cone->paramValues[2] = 0;
    cone->paramValues[3] = 3;
    cone->xAxis = Vec3{1, 0, 0};
    cone->yAxis = Vec3{0, 0, 1};
    EXPECT_GT(cone->Regenerate(), 0);
    return cone;
}

class PatternedConeDrawingFile : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        folder = fs::temp_directory_path() / ("patternedconefile-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        fs::remove_all(folder);
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
    }
    fs::path folder;
};

TEST_F(PatternedConeDrawingFile, ARowOfThreeConesReadsBackWithItsVolumeAndIds) {
    const fs::path path = folder / "PatternedCone.mvu";
    std::vector<int32_t> ids;
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* cone = PatternCone();
        auto* row = new SolidEntity;
        row->attributes.subtype = 57;
        row->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        row->SetLayer(layer);
        // Three copies 5 apart along x; the placement axes give the second and third directions.
        row->optionWords[0] = 3;
        row->optionWords[1] = 1;
        row->optionWords[2] = 1;
        row->paramValues[0] = 5;
        row->xAxis = Vec3{1, 0, 0};
        row->yAxis = Vec3{0, 0, 1};
        row->refId1 = -1;
        cone->SetLayer(layer);
        source.drawing.list.AddEntity(cone);
        ASSERT_TRUE(CreateLink(cone, row, 130, 0, 0));
        cone->attributes.ownerState = 1;
        source.drawing.list.AddEntity(row);
        ASSERT_GT(row->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(row), 3 * ConeVolume(3), 1e-6);
        ids = SolidFaceIds(row);
        ASSERT_EQ(ids.size(), 6u);
        EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size());
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* row = dynamic_cast<SolidEntity*>(copy.At(1));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->attributes.subtype, 57);
        EXPECT_NEAR(SolidBodyVolume(row), 3 * ConeVolume(3), 1e-6);
        EXPECT_EQ(SolidFaceIds(row), ids);
        // Rebuilt from the read cone: the same row with the same ids.
        ASSERT_GT(row->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(row), 3 * ConeVolume(3), 1e-6);
        EXPECT_EQ(SolidFaceIds(row), ids);

        // Taller and back: the row follows the cone.
        auto* cone = dynamic_cast<SolidEntity*>(copy.At(0));
        ASSERT_NE(cone, nullptr);
        cone->paramValues[3] = 5;
        ASSERT_GT(cone->Regenerate(), 0);
        ASSERT_GT(row->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(row), 3 * ConeVolume(5), 1e-6);
        cone->paramValues[3] = 3;
        ASSERT_GT(cone->Regenerate(), 0);
        ASSERT_GT(row->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(row), 3 * ConeVolume(3), 1e-6);
        EXPECT_EQ(SolidFaceIds(row), ids);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "PatternedCone.mvu");
}

} // namespace
