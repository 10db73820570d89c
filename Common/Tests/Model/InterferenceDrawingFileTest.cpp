// The drawings of the interference scenario of the acceptance suite: two 2-inch boxes that overlap by 1
// inch in x, and two that only touch. The common solid that the interference check adds to the first is
// saved and read back with its body. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copies in
// Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "ConeDrawingFile.h"
#include "FixtureDrawing.h"
#include "Foundation/MeasureCommands.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidEntity.h"
#include "UserIo/UndoList.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

SolidEntity* Box(double x, uint16_t layer) {
    auto* box = new SolidEntity;
    box->attributes.subtype = 120;
    const Vec3 base{x, 0, 0};
    box->SetPoints(&base, 1);
    box->paramValues[0] = box->paramValues[1] = box->paramValues[2] = 2;
    box->xAxis = Vec3{1, 0, 0};
    box->yAxis = Vec3{0, 1, 0};
    box->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
    box->SetLayer(layer);
    EXPECT_GT(box->Regenerate(), 0);
    return box;
}

// The drawing's solid of the subtype; null when it has none.
SolidEntity* FindSolid(const FixtureDrawing& drawing, int subtype) {
    for (int i = 0; DrawingEntity* entity = drawing.At(i); ++i)
        if (entity->Kind() == 4 && entity->attributes.subtype == subtype)
            return static_cast<SolidEntity*>(entity);
    return nullptr;
}

class InterferenceDrawingFile : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        folder = fs::temp_directory_path() / ("interference-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
    }
    // Two boxes whose base centres lie `apart` inches apart in x, written to the file.
    void WriteBoxes(const fs::path& path, double apart) {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        source.drawing.list.AddEntity(Box(0, layer));
        source.drawing.list.AddEntity(Box(apart, layer));
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }

    fs::path folder;
};

TEST_F(InterferenceDrawingFile, OverlappingBoxesAndTheirCommonSolidReadBack) {
    const fs::path path = folder / "TwoBoxesOverlap.mvu";
    WriteBoxes(path, 1);
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "TwoBoxesOverlap.mvu");

    const fs::path checked = folder / "checked.mvu";
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        UndoList undo;
        UndoList* saved = gUndoList;
        gUndoList = &undo;
        bool added = false;
        BeginUndo(u"Interference");
        const auto lines = CheckInterference({copy.At(0), copy.At(1)}, &added);
        EndUndo();
        gUndoList = saved;
        EXPECT_TRUE(added);
        ASSERT_EQ(lines.size(), 1u);
        SolidEntity* common = FindSolid(copy, 202);
        ASSERT_NE(common, nullptr);
        EXPECT_NEAR(SolidBodyVolume(common), 4, 1e-6);
        ASSERT_TRUE(copy.Write(checked));
        undo.ClearAll();
        AcisStopModeller();
    }
    FixtureDrawing again;
    ASSERT_EQ(AcisStartModeller(), 1);
    ASSERT_TRUE(again.Read(checked));
    // Read back without the boxes as its inputs, it is a plain body.
    SolidEntity* common = FindSolid(again, 16);
    ASSERT_NE(common, nullptr);
    EXPECT_NEAR(SolidBodyVolume(common), 4, 1e-6);
    AcisStopModeller();
}

TEST_F(InterferenceDrawingFile, TouchingBoxes) {
    const fs::path path = folder / "TwoBoxesTouch.mvu";
    WriteBoxes(path, 2);
    FixtureDrawing copy;
    ASSERT_EQ(AcisStartModeller(), 1);
    ASSERT_TRUE(copy.Read(path));
    bool added = true;
    const auto lines = CheckInterference({copy.At(0), copy.At(1)}, &added);
    EXPECT_FALSE(added);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(FindSolid(copy, 202), nullptr);
    AcisStopModeller();
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "TwoBoxesTouch.mvu");
}

} // namespace
