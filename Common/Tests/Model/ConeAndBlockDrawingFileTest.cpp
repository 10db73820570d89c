// The drawings of the acceptance suite's scenarios of a cone and a block over its base (a cone as the cone
// command makes one, the block as the block command does): the solid of what the cone has beyond the block,
// and the cone split by the block into the pieces within it; each saved as a native drawing file and read
// back rebuilt, and following a taller cone. With MORVELTA_UPDATE_FIXTURES=1 the shipped copies in
// Common/Tests/Data/Solids are written anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "ConeDrawingFile.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A cone as the cone command makes one, lying along -y from the origin: base radius 2, pointed.
SolidEntity* ConeOfHeight(double height) {
    auto* cone = new SolidEntity;
    cone->attributes.subtype = 160;
    const Vec3 base{0, 0, 0};
    cone->SetPoints(&base, 1);
    cone->paramValues[0] = 2;
    cone->paramValues[1] = 1;
    cone->paramValues[2] = 0;
    cone->paramValues[3] = height;
    cone->xAxis = Vec3{1, 0, 0};
    cone->yAxis = Vec3{0, 0, 1};
    EXPECT_GT(cone->Regenerate(), 0);
    return cone;
}

// A 6 x 6 x 6 block over the cone's base: y from -1 to 5, x and z from -3 to 3.
SolidEntity* Block() {
    auto* block = new SolidEntity;
    block->attributes.subtype = 120;
    const Vec3 base{0, 2, -3};
    block->SetPoints(&base, 1);
    block->paramValues[0] = 6;
    block->paramValues[1] = 6;
    block->paramValues[2] = 6;
    block->xAxis = Vec3{1, 0, 0};
    block->yAxis = Vec3{0, 1, 0};
    EXPECT_GT(block->Regenerate(), 0);
    return block;
}

// What is left of the cone of the height beyond y = -1: the cone's tip, 1 shorter.
double TipVolume(double height) {
    const double r = 2 * (height - 1) / height;
    return kPi * r * r * (height - 1) / 3;
}

// The cone's slice inside the block, between its base and y = -1.
double BaseSliceVolume(double height) {
    return kPi * 4 * height / 3 - TipVolume(height);
}

class ConeAndBlockDrawingFile : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        folder = fs::temp_directory_path() / ("coneandblock-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
    }
    fs::path folder;
};

TEST_F(ConeAndBlockDrawingFile, TheConeBeyondTheBlockReadsBackAndFollowsTheCone) {
    const fs::path path = folder / "ConeLessBlock.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* cone = ConeOfHeight(3);
        SolidEntity* block = Block();
        auto* rest = new SolidEntity;
        rest->attributes.subtype = 246;
        rest->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        rest->SetLayer(layer);
        for (SolidEntity* input : {cone, block}) {
            input->SetLayer(layer);
            source.drawing.list.AddEntity(input);
            ASSERT_TRUE(CreateLink(input, rest, 120, 0, 0));
            input->attributes.ownerState = 1;
        }
        source.drawing.list.AddEntity(rest);
        ASSERT_GT(rest->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(rest), TipVolume(3), 1e-3);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* rest = dynamic_cast<SolidEntity*>(copy.At(2));
        ASSERT_NE(rest, nullptr);
        EXPECT_EQ(rest->attributes.subtype, 246);
        EXPECT_NEAR(SolidBodyVolume(rest), TipVolume(3), 1e-3);
        ASSERT_GT(rest->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(rest), TipVolume(3), 1e-3);

        // Taller and back: the solid follows the cone.
        auto* cone = dynamic_cast<SolidEntity*>(copy.At(0));
        ASSERT_NE(cone, nullptr);
        cone->paramValues[3] = 5;
        ASSERT_GT(cone->Regenerate(), 0);
        ASSERT_GT(rest->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(rest), TipVolume(5), 1e-3);
        cone->paramValues[3] = 3;
        ASSERT_GT(cone->Regenerate(), 0);
        ASSERT_GT(rest->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(rest), TipVolume(3), 1e-3);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "ConeLessBlock.mvu");
}

// The visible pieces of the split, smallest first.
std::vector<double> PieceVolumes(SolidEntity* split) {
    std::vector<double> volumes;
    DrawingEntity* piece = nullptr;
    for (int n = 1; FindLinkedTo(split->links, 52, n, &piece) && piece; ++n, piece = nullptr)
        if (piece->attributes.ownerState != 3)
            volumes.push_back(SolidBodyVolume(piece));
    std::sort(volumes.begin(), volumes.end());
    return volumes;
}

void ExpectPieces(SolidEntity* split, double height) {
    const std::vector<double> volumes = PieceVolumes(split);
    std::vector<double> want{TipVolume(height), BaseSliceVolume(height)};
    std::sort(want.begin(), want.end());
    ASSERT_EQ(volumes.size(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(volumes[i], want[i], 1e-3);
}

TEST_F(ConeAndBlockDrawingFile, TheConeSplitByTheBlockReadsBackAndFollowsTheCone) {
    const fs::path path = folder / "ConeSplitByBlock.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        // The pieces take the current colour.
        source.drawing.state.lineAttributes.SetColor(RgbColor{200, 60, 40});
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* cone = ConeOfHeight(3);
        SolidEntity* block = Block();
        auto* split = new SolidEntity;
        split->attributes.subtype = 205;
        // Only the pieces within the cone: the block's own region would hide them.
        split->optionWords[0] = 1;
        split->SetLayer(layer);
        for (SolidEntity* input : {cone, block}) {
            input->SetLayer(layer);
            source.drawing.list.AddEntity(input);
            ASSERT_TRUE(CreateLink(input, split, 52, 0, 0));
            input->attributes.ownerState = 1;
        }
        source.drawing.list.AddEntity(split);
        ASSERT_EQ(RegenerateFeature(split), 1);
        ExpectPieces(split, 3);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* split = dynamic_cast<SolidEntity*>(copy.At(2));
        ASSERT_NE(split, nullptr);
        EXPECT_EQ(split->attributes.subtype, 205);
        ExpectPieces(split, 3);
        auto* cone = dynamic_cast<SolidEntity*>(copy.At(0));
        ASSERT_NE(cone, nullptr);
        cone->paramValues[3] = 5;
        ASSERT_GT(cone->Regenerate(), 0);
        ASSERT_EQ(RegenerateFeature(split), 1);
        ExpectPieces(split, 5);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "ConeSplitByBlock.mvu");
}

} // namespace
