// The Dimension palette as the program builds it: ten cells shown, the GD&T cell defined beyond them,
// and every cell, the hidden one too, reachable by a key bound to it in the shortcut table.
#include "Drafting/DimensionTools.h"
#include "Drafting/PenTable.h"
#include "Foundation/ShortcutTable.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Platform/WindowRecord.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PopupPalette.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

constexpr int16_t kToolBar = 100;
constexpr int16_t kDimensionCell = 14;
constexpr int16_t kDimensionPaletteId = 8;
// Counted from 0, so this is the eleventh cell, one past the ten that show.
constexpr int16_t kGdtCell = 10;
constexpr uint16_t kF7 = 246;

class DimensionPaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        // Must precede LoadStringTable, which takes no path of its own.
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES u"/").c_str());
        ASSERT_TRUE(LoadStringTable());
        gAppState = new AppState;
        // A stand-in for the tool bar, whose cell 14 opens the Dimension palette.
        toolbar = new PopupPalette(u"ToolBar Popup");
        toolbar->paletteNumber = kToolBar;
        // One row of 20 cells, enough for cell 14 to exist.
        toolbar->columns = toolbar->cellCount = 20;
        toolbar->rows = 1;
        toolbar->buttonWidth = toolbar->buttonHeight = 32;
        // The link is the palette's number, not a pointer, so it can be set before
        // InitDimensionTools has made that palette.
        toolbar->flyoutLinks[kDimensionCell] = kDimensionPaletteId;
        ASSERT_GE(RegisterPopupPalette(toolbar, 1), 0);
        InitDimensionTools();
        ASSERT_NE(gDimensionPalette, nullptr);
        CreateShortcutTable();
        ASSERT_NE(gShortcutTable, nullptr);
    }
    void TearDown() override {
        DestroyShortcutTable();
        // Takes the first record until none is left. The guard ends the loop after kWindowPlaces
        // rounds, so a removal that did not lower gWindowCount could not hang the run.
        for (int guard = 0; gWindowCount > 0 && guard < kWindowPlaces; ++guard) {
            WindowRecord* record = gWindows[0];
            // The number is read from the record, so removal comes before the delete.
            RemoveWindowRecord(record->windowNumber);
            delete record;
        }
        DestroyPopupPalettes();
        delete gAppState;
        gAppState = nullptr;
        // Running a key sets this to 1, which would otherwise carry over into the next test.
        gCommandState = 0;
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
    }

    // The shortcut entry of the Dimension palette's cell: "<palette title>:<cell's command name>".
    int EntryOfCell(int16_t cell) {
        String name = NumberedText(486);
        name += u':';
        name += gDimensionPalette->cellCommands[cell];
        int index = -1;
        // Gives -1 for an unlisted command, which callers must rule out before using the result as
        // an index.
        return gShortcutTable->FindCommand(name, &index, 0) ? index : -1;
    }

    // Not deleted by the fixture: once registered, it is left to DestroyPopupPalettes.
    PopupPalette* toolbar = nullptr;
};

} // namespace

TEST_F(DimensionPaletteTest, TenCellsShowAndTheGdtCellIsDefinedBeyondThem) {
    PopupPalette& palette = *gDimensionPalette;
    EXPECT_EQ(palette.columns, 10);
    EXPECT_EQ(palette.cellCount, 11);
    // The width follows the ten columns, not the eleven cells, which is what keeps the last cell
    // off the strip.
    EXPECT_EQ(palette.width, 10 * palette.buttonWidth);
    // Made a std::string so that the characters are compared, not two addresses.
    EXPECT_EQ(std::string(palette.cellBitmaps[kGdtCell]), "DIM_GDT.bmp");
    // The last pixel of the strip is the tenth cell; nothing leads to the eleventh by the pointer.
    EXPECT_EQ(palette.HitTestCell(palette.width - 2, palette.height / 2), 9);
}

TEST_F(DimensionPaletteTest, EveryCellIsACommandOfTheToolBarsDimensionCell) {
    for (int16_t cell = 0; cell <= kGdtCell; ++cell) {
        const int index = EntryOfCell(cell);
        ASSERT_GE(index, 0) << "cell " << cell;
        const ShortcutEntry& entry = gShortcutTable->entries[index];
        // Three numbers address a cell reached through the tool bar: the bar, the bar's cell and
        // the palette's own cell. The GD&T cell is thus 100, 14, 10.
        EXPECT_EQ(entry.group, kToolBar) << "cell " << cell;
        EXPECT_EQ(entry.item, kDimensionCell) << "cell " << cell;
        EXPECT_EQ(entry.subIndex, cell);
        EXPECT_EQ(entry.postsTool, 1) << "cell " << cell;
        EXPECT_FALSE(entry.text.IsEmpty()) << "cell " << cell;
        EXPECT_LT(entry.text.Find(u'|'), 0) << "the help name stays out of the description of cell " << cell;
    }
}

TEST_F(DimensionPaletteTest, AKeyBoundToTheGdtCellMakesItTheToolTheDimensionCellRuns) {
    const int index = EntryOfCell(kGdtCell);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(gShortcutTable->SetEntryKey(index, kF7));
    // Cleared so that the 1 expected below can come from RunKey alone.
    gCommandState = 0;

    ASSERT_TRUE(gShortcutTable->RunKey(kF7));

    EXPECT_EQ(gCommandState, 1) << "the running tool ends";
    // The pending tool names the tool bar's cell. Which dimension tool it stands for is kept as
    // the palette's own current cell, checked below.
    EXPECT_EQ(gAppState->pendingGroup, kToolBar);
    EXPECT_EQ(gAppState->pendingItem, kDimensionCell);
    // Starting at -1 makes a call that writes nothing fail the comparisons.
    int16_t toolBarCell = -1, dimensionCell = -1;
    toolbar->GetCurrentTool(&toolBarCell, nullptr);
    gDimensionPalette->GetCurrentTool(&dimensionCell, nullptr);
    EXPECT_EQ(toolBarCell, kDimensionCell);
    EXPECT_EQ(dimensionCell, kGdtCell);
}

TEST_F(DimensionPaletteTest, DimensionModeIsTheToolBarsDimensionCellBeingCurrent) {
    // The last row is cell 13, next to the Dimension cell, and would catch a comparison that is
    // off by one.
    const struct {
        int16_t cell;
        bool dimensionMode;
    } cases[] = {{kDimensionCell, true}, {1, false}, {kDimensionCell - 1, false}};
    for (const auto& c : cases) {
        toolbar->SetCurrentTool(c.cell, 0);
        EXPECT_EQ(IsDimensionToolCurrent(), c.dimensionMode) << c.cell;
    }
}

TEST_F(DimensionPaletteTest, ACellsTipWithoutItsHelpNameAndKeyHintDescribesItsCommand) {
    // A floating palette of its own, whose cells' tips take every form a builder gives them.
    auto* palette = new PopupPalette(u"Tips Popup");
    // No flyout link leads to this number, so its entries carry group 40, the cell as item, and -1
    // as subIndex.
    palette->paletteNumber = 40;
    palette->columns = palette->cellCount = 4;
    palette->rows = 1;
    palette->buttonWidth = palette->buttonHeight = 32;
    palette->SetName(u"Tips");
    palette->SetTool(0, u"Empty", u"");
    palette->SetTool(1, u"One", u"X");
    // Cutting at the bar leaves " Move [M] "; without the bracketed hint and the outer spaces,
    // "Move" remains. In the next tip the brackets are the whole text, so they stay.
    palette->SetTool(2, u"Hinted", u" Move [M] |MoveHelp");
    palette->SetTool(3, u"Bracketed", u"[Draft]");
    ASSERT_GE(RegisterPopupPalette(palette, 0), 0);
    // The table was built in SetUp, before this palette existed, and does not list it until
    // rebuilt.
    gShortcutTable->RebuildCommands(1);

    struct Case {
        const char16_t* name;
        const char16_t* text; // null: not listed
    };
    // In the order of the SetTool calls above, because the row number is also compared with the
    // entry's cell.
    const Case cases[] = {
        {u"Tips:Empty", nullptr},
        {u"Tips:One", u"X"},
        {u"Tips:Hinted", u"Move"},
        {u"Tips:Bracketed", u"[Draft]"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        int index = -1;
        const bool listed = gShortcutTable->FindCommand(String(c.name), &index, 0);
        ASSERT_EQ(listed, c.text != nullptr) << "case " << i;
        // An unlisted command has no index, so there is no entry to look at.
        if (!listed)
            continue;
        const ShortcutEntry& entry = gShortcutTable->entries[index];
        EXPECT_EQ(std::u16string(entry.text.Text()), std::u16string(c.text)) << "case " << i;
        EXPECT_EQ(entry.group, 40) << "case " << i;
        EXPECT_EQ(entry.item, int16_t(i)) << "case " << i;
        EXPECT_EQ(entry.subIndex, -1) << "case " << i;
    }
}
