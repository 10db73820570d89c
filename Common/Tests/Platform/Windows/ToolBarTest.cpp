// The main tool bar built on a real window: its cell rectangles for both icon sizes, the groups of its
// display-mode buttons, its flyout links, the double clicks its click hook passes on, and the display-mode
// cells checked as the display mode and the current view's perspective say.
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysFrame.h"
#include "Shell/CommandState.h"
#include "Shell/MenuBar.h"
#include "Shell/ToolBars.h"
#include "Shell/ToolTable.h"
#include "UserIo/PopupPalette.h"
#include "Views/RenderOptions.h"
#include "Views/ViewPopups.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

class ToolBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        String folder;
        folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
        gStringTable = new StringTable(u"Strings_English", folder);
        gAppState = &state;
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ClearWindowTable();
    }
    void TearDown() override {
        DestroyPopupPalettes();
        CloseAllWindowRecords();
        SYS_UnregisterWindowClasses();
        QCoreApplication::processEvents();
        gToolBarCellWidth = gToolBarCellHeight = 32;
        gAppState = nullptr;
        delete gStringTable;
        gStringTable = nullptr;
    }
    static int32_t Width(const PaletteCellRect& r) { return r.right - r.left; }
    static int32_t Height(const PaletteCellRect& r) { return r.bottom - r.top; }

    AppState state;
};

} // namespace

TEST_F(ToolBarTest, CellsFollowTheIconSize) {
    struct Case {
        int16_t button;
        int32_t modeWidth, modeHeight;
    };
    for (const Case& c : {Case{26, 19, 21}, Case{34, 24, 27}}) {
        gToolBarCellWidth = gToolBarCellHeight = c.button;
        ASSERT_TRUE(BuildMainToolBar());
        PopupPalette* bar = nullptr;
        ASSERT_TRUE(FindPopupPalette(100, &bar));
        const std::vector<PaletteCellRect>& r = bar->cellRects;
        ASSERT_EQ(r.size(), 39u);
        EXPECT_EQ(bar->cellCount, 41);
        EXPECT_EQ(bar->width, 2 * c.button + 6);
        EXPECT_EQ(gToolBarBottom, 19 * c.button + 72);
        EXPECT_EQ(state.toolBarWindow, bar->windowNumber);
        // The logo spans both columns; odd cells on the left, even cells beside them.
        EXPECT_EQ(r[0].left, r[1].left);
        EXPECT_EQ(r[0].right, r[2].right);
        for (int cell = 1; cell <= 32; ++cell) {
            EXPECT_EQ(Width(r[cell]), c.button) << cell;
            EXPECT_EQ(Height(r[cell]), c.button) << cell;
            EXPECT_EQ(r[cell].group, 0) << cell;
        }
        EXPECT_EQ(r[3].top, r[4].top);
        EXPECT_EQ(r[2].left - r[1].right, 2);
        // Groups of rows are 5 pixels apart: after cells 1-2, 13-14, 15-16, 25-26, 27-28 and 29-30.
        for (int cell = 3; cell <= 31; cell += 2) {
            const bool gap = cell == 3 || cell == 15 || cell == 17 || cell == 27 || cell == 29 || cell == 31;
            EXPECT_EQ(r[cell].top - r[cell - 2].bottom, gap ? 5 : 0) << cell;
        }
        // The display-mode block: a radio group, a toggle and a push button, and the logo a push button.
        for (int cell = 33; cell <= 38; ++cell) {
            EXPECT_EQ(Width(r[cell]), c.modeWidth) << cell;
            EXPECT_EQ(Height(r[cell]), c.modeHeight) << cell;
        }
        EXPECT_EQ(r[36].top, r[33].bottom);
        for (int cell : {33, 34, 35, 36})
            EXPECT_EQ(r[cell].group, 1) << cell;
        EXPECT_EQ(r[37].group, 101);
        EXPECT_EQ(r[38].group, 201);
        EXPECT_EQ(r[0].group, 202);
        EXPECT_EQ(bar->height, r[38].bottom + 2);
        // Flyouts: the circle cell opens the "Circle Popup"; cells 29 and 30 name palettes that do not exist.
        EXPECT_EQ(bar->flyoutLinks[6], 3);
        EXPECT_EQ(bar->flyoutLinks[29], 37);
        EXPECT_EQ(bar->flyoutLinks[1], -1);
        DestroyPopupPalettes();
        CloseAllWindowRecords();
        ClearWindowTable();
    }
}

TEST_F(ToolBarTest, ADoubleClickIsPassedOnOnlyForTheLaterDisplayModeCells) {
    gToolBarCellWidth = gToolBarCellHeight = 34;
    ASSERT_TRUE(BuildMainToolBar());
    PopupPalette* bar = nullptr;
    ASSERT_TRUE(FindPopupPalette(100, &bar));
    // Cells 35 to 40: the click hook takes the double click (and clears the palette's flag).
    bar->lastHitCell = 36;
    bar->currentValue = 1;
    OnToolBarClick(bar, 1);
    EXPECT_EQ(bar->currentValue, 0);
    // Other cells leave the flag to the tool that reads it.
    bar->lastHitCell = 33;
    bar->currentValue = 1;
    OnToolBarClick(bar, 1);
    EXPECT_EQ(bar->currentValue, 1);
    // A call without a click does nothing.
    bar->lastHitCell = 36;
    OnToolBarClick(bar, 0);
    EXPECT_EQ(bar->currentValue, 1);
}

TEST_F(ToolBarTest, ADoubleClickOnAToolCellStartsItsToolAgainWithTheFlagOnTheFlyoutItShows) {
    ASSERT_TRUE(BuildMainToolBar());
    BuildViewPopups();
    PopupPalette* bar = nullptr;
    ASSERT_TRUE(FindPopupPalette(100, &bar));
    ASSERT_NE(gDynamicViewPalette, nullptr);
    // The platform took the second press of a double click on the view-rotation cell.
    bar->lastHitCell = 31;
    bar->currentValue = 1;
    gCommandState = 0;
    OnToolBarClick(bar, 1);
    EXPECT_EQ(gCommandState, 1) << "the running tool ends";
    EXPECT_EQ(state.pendingGroup, 100);
    EXPECT_EQ(state.pendingItem, 31);
    // The tool table starts the cell's tool; the flag goes to the palette whose tool the cell shows.
    RunToolPaletteItem(31, 31);
    EXPECT_EQ(bar->currentValue, 0);
    EXPECT_EQ(gDynamicViewPalette->currentValue, 1);
    gCommandState = 0;
    // The palettes go with the tear-down.
    gDynamicViewPalette = gViewPalette = nullptr;
}

TEST_F(ToolBarTest, DisplayModeCellsAreCheckedByTheModeAndThePerspective) {
    ASSERT_TRUE(BuildMainToolBar());
    PopupPalette* bar = nullptr;
    ASSERT_TRUE(FindPopupPalette(100, &bar));
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    gRenderOptions = &options;
    ViewRecord view;
    gCurrentView = &view;
    // Mode: checked cells among 33 (wireframe), 34 (hidden), 35 (dimmed), 36 (shaded).
    const struct {
        uint8_t mode;
        int checked;
    } cases[] = {{1, 33}, {12, 33}, {7, 34}, {8, 35}, {2, 36}, {4, 36}, {6, 36}, {9, 0}};
    for (const auto& c : cases) {
        options.StaticMode = c.mode;
        UpdateDisplayModeButtons();
        for (int cell = 33; cell <= 36; ++cell)
            EXPECT_EQ(bar->cellRects[size_t(cell)].state, cell == c.checked ? 1 : 0)
                << "mode " << int(c.mode) << ", cell " << cell;
    }
    for (bool on : {true, false}) {
        view.SetPerspective(on);
        UpdateDisplayModeButtons();
        EXPECT_EQ(bar->cellRects[37].state, on ? 1 : 0) << "the perspective cell follows the current view";
    }
    gCurrentView = nullptr;
    gRenderOptions = nullptr;
}
