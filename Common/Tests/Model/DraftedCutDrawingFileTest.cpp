// The drawings of the drafted-cut scenarios of the acceptance suite: a cone and a drafted cut made from it
// and a circle profile as the cut-out command makes one (the cone and the profile its inputs, consumed),
// saved as a native drawing file and read back with the cut rebuilt; and the same with an open arc for a
// profile, which no cut can be made of. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copies in
// Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "Curves/CircleEntity.h"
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

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes the cone, the profile and the cut made of them; the cut's volume, or -1 without a body.
double WriteCut(const fs::path& path, CircleEntity* profile) {
    FixtureDrawing source;
    String layerName(u"Solids");
    const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
    source.layers.SetWorkLayer(layer);
    EXPECT_EQ(AcisStartModeller(), 1);
    SolidEntity* cone = MakeFixtureCone(0.5);
    auto* cut = new SolidEntity;
    cut->attributes.subtype = 218;
    cut->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
    cut->SetLayer(layer);
    // First use: along the profile's normal (into the cone), 2 deep, without a draft.
    cut->optionWords[0] = 1;
    cut->paramValues[0] = 2;
    cut->refId1 = 0;
    cone->SetLayer(layer);
    profile->SetLayer(layer);
    source.drawing.list.AddEntity(cone);
    source.drawing.list.AddEntity(profile);
    EXPECT_TRUE(CreateLink(cone, cut, 59, 0, 0));
    EXPECT_TRUE(CreateLink(profile, cut, 59, 0, 0));
    cone->attributes.ownerState = 1;
    profile->attributes.ownerState = 1;
    source.drawing.list.AddEntity(cut);
    cut->Regenerate();
    const double volume = cut->body ? SolidBodyVolume(cut) : -1;
    EXPECT_TRUE(source.Write(path));
    AcisStopModeller();
    return volume;
}

class DraftedCutDrawingFile : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        folder = fs::temp_directory_path() / ("draftedcutfile-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
    }
    fs::path folder;
};

TEST_F(DraftedCutDrawingFile, ACircleCutIntoAConeReadsBackWithItsVolumeAndIds) {
    const fs::path path = folder / "ConeDraftedCut.mvu";
    const double cone = kPi * 3 * (4 + 1 + 0.25) / 3;
    const double hole = kPi * 0.3 * 0.3 * 2;
    const double volume = WriteCut(path, new CircleEntity(Vec3{0, 0, 0}, 0.3, Vec3{0, -1, 0}));
    ASSERT_NEAR(volume, cone - hole, 1e-3);
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* cut = dynamic_cast<SolidEntity*>(copy.At(2));
        ASSERT_NE(cut, nullptr);
        EXPECT_EQ(cut->attributes.subtype, 218);
        EXPECT_NEAR(SolidBodyVolume(cut), volume, 1e-6);
        // The first use left the mode at 0 with the profile's normal stored.
        EXPECT_EQ(cut->optionWords[0], 0);
        EXPECT_NEAR(cut->paramValues[5], -1, 1e-12);
        const std::vector<int32_t> ids = SolidFaceIds(cut);
        ASSERT_GT(cut->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(cut), volume, 1e-6);
        EXPECT_EQ(SolidFaceIds(cut), ids);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "ConeDraftedCut.mvu");
}

TEST_F(DraftedCutDrawingFile, AnArcProfileLeavesTheCutWithoutABody) {
    const fs::path path = folder / "ConeArcCut.mvu";
    SYS_ScriptBoxAnswer(SysButtonOk);
    const double volume =
        WriteCut(path, new CircleEntity(Vec3{0, 0, 0}, Vec3{0, -1, 0}, Vec3{1, 0, 0}, 0.3, 0.0, 90.0));
    EXPECT_EQ(volume, -1);
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "ConeArcCut.mvu");
}

} // namespace
