// The flyout palettes of the curve tool families: what each shows and which tool-bar cell opens it.
#include "Curves/CurvePalettes.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Platform/SysWindows.h"
#include "Platform/WindowRecord.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PopupPalette.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CurvePalettesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES u"/").c_str());
        ASSERT_TRUE(LoadStringTable());
        gAppState = new AppState;
        // A stand-in for the tool bar, whose cells open the flyouts.
        toolbar = new PopupPalette(u"ToolBar Popup");
        toolbar->paletteNumber = 100;
        toolbar->columns = toolbar->cellCount = 20;
        toolbar->rows = 1;
        toolbar->buttonWidth = toolbar->buttonHeight = 32;
        ASSERT_GE(RegisterPopupPalette(toolbar, 0), 0);
    }
    void TearDown() override {
        for (int guard = 0; gWindowCount > 0 && guard < kWindowPlaces; ++guard) {
            WindowRecord* record = gWindows[0];
            RemoveWindowRecord(record->windowNumber);
            delete record;
        }
        DestroyPopupPalettes();
        delete gAppState;
        gAppState = nullptr;
        gCommandState = 0;
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
    }

    PopupPalette* toolbar = nullptr;
};

} // namespace

TEST_F(CurvePalettesTest, StartUpRegistersTheEightFlyoutsUnderTheirToolBarCells) {
    // In the order the start-up builds them.
    BuildLinePopup();
    BuildPointPopup();
    BuildCirclePopup();
    BuildArcPopup();
    BuildConicPopup();
    BuildEllipsePopup();
    BuildSplinePopup();
    BuildTrimPopup();
    struct Case {
        int16_t number;
        PopupPalette* const* palette;
        int16_t shown;
        int16_t mainCell;
        int16_t firstTool;
        const char* firstBitmap;
    };
    const Case cases[] = {
        {14, &gPointPopup, 3, 3, 0, "POINT.bmp"},
        {1, &gLinePopup, 6, 4, 0, "LINE_RUBBER_BAND.bmp"},
        {2, &gArcPopup, 4, 5, 2, "ARC_2.bmp"},
        {3, &gCirclePopup, 5, 6, 2, "CIRCLE_3.bmp"},
        {4, &gConicPopup, 3, 7, 0, "CONIC_2_POINTS.bmp"},
        {21, &gEllipsePopup, 5, 8, 0, "ELLIPSE_CENTER.bmp"},
        {6, &gSplinePopup, 11, 10, 0, "SPLINE_THRU_POINTS.bmp"},
        {10, &gTrimPopup, 7, 12, 0, "TRIM_SIMPLE.bmp"},
    };
    for (const Case& c : cases) {
        PopupPalette* palette = nullptr;
        ASSERT_TRUE(FindPopupPalette(c.number, &palette)) << c.number;
        EXPECT_EQ(palette, *c.palette) << c.number;
        EXPECT_EQ(palette->columns, c.shown) << c.number;
        EXPECT_EQ(palette->cellCount, c.shown) << c.number;
        EXPECT_EQ(palette->rows, 1) << c.number;
        EXPECT_EQ(palette->parentGroup, 100) << c.number;
        EXPECT_EQ(toolbar->mirrorIds[c.mainCell], c.number) << "tool-bar cell " << c.mainCell;
        EXPECT_EQ(std::string(palette->cellBitmaps[0]), c.firstBitmap) << c.number;
        int16_t tool = -1, value = 0;
        palette->GetCurrentTool(&tool, &value);
        EXPECT_EQ(tool, c.firstTool) << c.number;
        EXPECT_FALSE(palette->GetCellTip(0).IsEmpty()) << c.number;
        EXPECT_FALSE(palette->GetCellTip(c.shown - 1).IsEmpty()) << c.number;
    }
}

TEST_F(CurvePalettesTest, ThePointPalettesFourthToolHasTextsButNoCellToPick) {
    BuildPointPopup();
    ASSERT_NE(gPointPopup, nullptr);
    EXPECT_FALSE(gPointPopup->GetCellTip(3).IsEmpty());
    EXPECT_EQ(gPointPopup->cellBitmaps[3], nullptr);
    const int32_t cell = gPointPopup->buttonWidth;
    EXPECT_EQ(gPointPopup->HitTestCell(2 * cell + cell / 2, cell / 2), 2);
    EXPECT_EQ(gPointPopup->HitTestCell(3 * cell + cell / 2, cell / 2), -1);
}
