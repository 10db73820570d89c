// The drawing of the skin scenario of the acceptance suite: three circles (radii 1, 2, 1, one behind the
// other along -y) and the solid skin through them, saved as a native drawing file and read back with the
// skin rebuilt from its circles; a smaller middle circle makes a smaller skin, and back.
// MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "ConeDrawingFile.h"
#include "Curves/CircleEntity.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Model/SelectTool.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Shell/QuickBar.h"
#include "Solids/FeatureSolids.h"
#include "UserIo/UndoList.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The program's prompt bar, selection, undo list and preferences (regenerating at once), for the time
// of a test.
struct PromptBarEditing {
    PromptBarEditing() {
        gPrefsManager = &prefs;
        prefs.generalGroup->AutoRegen = 1;
        gUndoList = &undo;
        gSelection = &selection;
        gQuickBar = new QuickBar();
    }
    ~PromptBarEditing() {
        gQuickBarEntity = nullptr;
        delete gQuickBar;
        gQuickBar = nullptr;
        selection.DeselectAll(true);
        gSelection = savedSelection;
        undo.ClearAll();
        gUndoList = savedUndo;
        gPrefsManager = savedPrefs;
    }
    PromptBarEditing(const PromptBarEditing&) = delete;
    PromptBarEditing& operator=(const PromptBarEditing&) = delete;

    PreferencesManager prefs;
    UndoList undo;
    SelectionSet selection;
    PreferencesManager* savedPrefs = gPrefsManager;
    UndoList* savedUndo = gUndoList;
    SelectionSet* savedSelection = gSelection;
};

class SkinDrawingFile : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        folder = fs::temp_directory_path() / ("skinfile-" + std::to_string(::getpid()));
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

TEST_F(SkinDrawingFile, ASkinThroughThreeCirclesReadsBackWithItsVolumeAndFollowsThem) {
    const fs::path path = folder / "SkinThroughCircles.mvu";
    double volume = 0;
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        auto* skin = new SkinSolid;
        SkinSolid::SetOptionBit(skin, kSkinNoTwist, true);
        SkinSolid::SetOptionBit(skin, kSkinAlignDirections, true);
        skin->paramValues[1] = 1; // a solid skin
        skin->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        skin->SetLayer(layer);
        const double radii[] = {1, 2, 1};
        for (int i = 0; i < 3; ++i) {
            auto* circle =
                new CircleEntity(Vec3{0, -1.5 * i, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0}, radii[i], 0, 360);
            circle->SetLayer(layer);
            source.drawing.list.AddEntity(circle);
            ASSERT_TRUE(CreateLink(circle, skin, 64, 0, 0));
        }
        source.drawing.list.AddEntity(skin);
        ASSERT_GT(skin->Regenerate(), 0);
        volume = SolidBodyVolume(skin);
        // Swelling from radius 1 to 2 and back over a length of 3.
        ASSERT_GT(volume, 3 * kPi * 1.5);
        ASSERT_LT(volume, 3 * kPi * 4);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* skin = dynamic_cast<SolidEntity*>(copy.At(3));
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->attributes.subtype, 224);
        EXPECT_NEAR(SolidBodyVolume(skin), volume, 1e-6);
        ASSERT_GT(skin->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(skin), volume, 1e-6);

        // The middle circle as small as the others: the skin is the cylinder through them, and back.
        auto* middle = dynamic_cast<CircleEntity*>(copy.At(1));
        ASSERT_NE(middle, nullptr);
        middle->data.radius = 1;
        ASSERT_GT(skin->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(skin), 3 * kPi, 0.01);
        middle->data.radius = 2;
        ASSERT_GT(skin->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(skin), volume, 1e-6);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "SkinThroughCircles.mvu");
}

// As the user does it: the middle circle clicked, so that the prompt bar shows its fields, a radius of 1
// typed there and Enter pressed; then Edit > Undo.
TEST_F(SkinDrawingFile, ARadiusTypedOnTheMiddleCircleRebuildsTheSkinAndUndoTakesItBack) {
    FixtureDrawing drawing;
    PromptBarEditing editing;
    ASSERT_EQ(AcisStartModeller(), 1);
    ASSERT_TRUE(drawing.Read(fs::path(MORVELTA_TEST_DATA) / "Solids" / "SkinThroughCircles.mvu"));
    auto* skin = dynamic_cast<SolidEntity*>(drawing.At(3));
    auto* middle = dynamic_cast<CircleEntity*>(drawing.At(1));
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(middle, nullptr);
    const double volume = SolidBodyVolume(skin);

    editing.selection.SelectEntity(middle, false, 1, false);
    SetQuickBarEntity(middle);
    String label;
    gQuickBar->Label(3)->GetText(label);
    ASSERT_EQ(std::u16string(label.Text()), u"Radius:");
    gQuickBar->Edit(3)->SetText(u"1");
    SYS_ScriptBoxAnswer(SysButtonOk); // a failure's warning, were there one
    AcceptPromptFields(0);
    EXPECT_NEAR(middle->GetRadius(), 1, 1e-9);
    EXPECT_NEAR(middle->GetSweepAngle(), 360, 1e-9) << "the circle stays whole";
    EXPECT_FALSE(skin->RegenerationFailed());
    EXPECT_NEAR(SolidBodyVolume(skin), 3 * kPi, 0.01)
        << "the skin is the cylinder through three equal circles";

    editing.undo.Undo(1, 0);
    EXPECT_NEAR(middle->GetRadius(), 2, 1e-9);
    EXPECT_FALSE(skin->RegenerationFailed());
    EXPECT_NEAR(SolidBodyVolume(skin), volume, 1e-6);
    AcisStopModeller();
}

} // namespace
