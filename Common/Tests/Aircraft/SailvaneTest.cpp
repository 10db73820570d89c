// The pack's palette and its dispatcher.
#include "Aircraft/Sailvane.h"

#include "Aircraft/AirfoilPlacement.h"
#include "Aircraft/SailvanePalette.h"
#include "Aircraft/SailvaneTools.h"
#include "AircraftFixture.h"
#include "Platform/ScriptedAnswers.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PopupPalette.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class SailvaneTest : public AircraftFixture {
protected:
    void SetUp() override {
        AircraftFixture::SetUp();
        BuildSailvanePopup();
    }
    void TearDown() override {
        gCommandState = 0;
        DestroySailvanePopup();
        DestroyPopupPalettes();
        AircraftFixture::TearDown();
    }
    static int16_t CurrentCell() {
        int16_t cell = -1, value = 0;
        gSailvanePopup->GetCurrentTool(&cell, &value);
        return cell;
    }
};

TEST_F(SailvaneTest, PaletteIsOneHiddenRowOfFourteenCells) {
    ASSERT_NE(gSailvanePopup, nullptr);
    PopupPalette* found = nullptr;
    ASSERT_TRUE(FindPopupPalette(kSailvanePalette, &found));
    EXPECT_EQ(found, gSailvanePopup);
    EXPECT_EQ(gSailvanePopup->cellCount, 14);
    EXPECT_EQ(gSailvanePopup->rows, 1);
    EXPECT_EQ(gSailvanePopup->parentGroup, -1);
    EXPECT_EQ(std::string(gSailvanePopup->cellBitmaps[0]), "SAIL_AIRFOIL.bmp");
    EXPECT_EQ(std::string(gSailvanePopup->cellBitmaps[13]), "SAIL_PLOTCURVE.bmp");
    EXPECT_EQ(Utf8(gSailvanePopup->GetCellTip(10)), TextOf(4005));
    EXPECT_EQ(Utf8(gSailvanePopup->displayName), TextOf(83));
    EXPECT_EQ(gSailvanePopup->left, 200);
    EXPECT_EQ(gSailvanePopup->top, 200);
    EXPECT_EQ(state->GetAuxWindowId(kSailvaneMenuItem), gSailvanePopup->windowNumber);
    EXPECT_EQ(state->IsAuxWindowShown(kSailvaneMenuItem), 0);
    EXPECT_EQ(CurrentCell(), 0);
}

// The cell is set as a click leaves it, without drawing: these tests draw through the recording
// library, which has no palette windows. The import's hand-back to the airfoil cell is shown on the
// screen by the acceptance scenario.
TEST_F(SailvaneTest, ToolsKeepTheirCellAndOthersWaitForACommand) {
    for (int16_t cell : {int16_t(5), int16_t(13), int16_t(14), int16_t(-1)}) {
        gSailvanePopup->selectedCell = cell;
        gCommandState = 1; // the command that will end the tool is already chosen
        RunSailvaneTool();
        EXPECT_EQ(CurrentCell(), cell);
        EXPECT_EQ(gCommandState, 1);
    }
}

// The airfoil entry over an empty library warns, and the wizard still opens for the equation page.
TEST_F(SailvaneTest, EmptyAirfoilLibraryWarns) {
    OpenFrame();
    std::filesystem::remove_all(InstallPath("Airfoil"));
    SYS_ScriptBoxAnswer(SysButtonOk);
    bool wizardShown = false;
    SYS_ScriptDialogAnswer(kIdCancel, [&](SysWindow*) { wizardShown = true; });
    const Vec3 chord[2] = {{0, 0, 0}, {1, 0, 0}};
    PlaceAirfoil(1, chord);
    EXPECT_EQ(Utf8(SYS_LastScriptedBox().text), TextOf(45));
    EXPECT_EQ(Utf8(SYS_LastScriptedBox().caption), TextOf(42));
    EXPECT_TRUE(wizardShown);
    SYS_EndScriptedAnswers();
}

} // namespace
