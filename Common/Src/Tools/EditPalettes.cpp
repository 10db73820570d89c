// The palettes of the editing tools.
#include "Tools/EditPalettes.h"

#include "Drafting/DimensionCommandTools.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Shell/ToolTable.h"
#include "Tools/CornerPicks.h"
#include "Tools/CornerTools.h"
#include "Tools/ShowHide.h"
#include "Tools/XFormTools.h"
#include "UserIo/PopupPalette.h"

#include <new>

namespace {

// The Window menu's slot of the show/hide palette.
constexpr int kShowHideSlot = 11;

// One cell of the show/hide palette. It has a single text where XFormCell has two, because
// BuildShowHidePopup gives SetTool the same string for both of its text arguments.
struct ShowHideCell {
    const char* bitmap;
    uint32_t text;
};

// The position in this table is the cell number that ShowHideTool switches on: entry 0 runs
// ShowCommand, entry 4 InvertShownCommand, entry 6 HideParentCommand. Reordering or inserting an
// entry needs the same change in that switch.
const ShowHideCell kShowHideCells[] = {
    {"SHOW.bmp", StringNo(530)},         {"SHOW_ALL.bmp", StringNo(532)}, {"SHOW_ONLY.bmp", StringNo(536)},
    {"HIDE.bmp", StringNo(528)},         {"INVERT.bmp", StringNo(534)},   {"SHOW_PARENT.bmp", StringNo(3330)},
    {"HIDE_PARENT.bmp", StringNo(3329)},
};
// Taken from the table, so a new entry widens the palette by itself; seven entries give 7.
constexpr int16_t kShowHideCellCount =
    static_cast<int16_t>(sizeof(kShowHideCells) / sizeof(kShowHideCells[0]));

// One cell of a tool-bar flyout. Both numbers go through StringRef when the palette is built; keep
// tip and help apart, since SetTool takes the help text first and the tip second.
struct XFormCell {
    const char* bitmap;
    uint32_t tip;
    uint32_t help;
};

// Same order as the cases of XFormTool: 0 moves, 1 rotates, 2 scales, 3 mirrors, 4 is the linear
// and 5 the polar duplicate.
const XFormCell kXFormCells[] = {
    {"XLATE_MOVE.bmp", StringNo(1006), StringNo(1005)},  {"ROTATE_3PTS.bmp", StringNo(1008), StringNo(1007)},
    {"XFORM_SCALE.bmp", StringNo(1010), StringNo(1009)}, {"XFORM_MIRROR.bmp", StringNo(1012), StringNo(1011)},
    {"XLATE_ARRAY.bmp", StringNo(4446), StringNo(969)},  {"ROTATE_POLAR.bmp", StringNo(4447), StringNo(991)},
};
constexpr int16_t kXFormCellCount = static_cast<int16_t>(sizeof(kXFormCells) / sizeof(kXFormCells[0]));

// Path copy, align and distribute, assembly connection, stretch and twist.
const XFormCell kXFormCopyCells[] = {
    {"XLATE_PATH.bmp", StringNo(968), StringNo(4445)},
    {"XFORM_ALIGN.bmp", StringNo(4456), StringNo(1839)},
    {"ASSEMBLY_CONNECT.bmp", StringNo(3346), StringNo(3345)},
    {"WARP_STRETCH.bmp", StringNo(3823), StringNo(3823)},
    {"WARP_TWIST.bmp", StringNo(3822), StringNo(3822)},
};
constexpr int16_t kXFormCopyCellCount =
    static_cast<int16_t>(sizeof(kXFormCopyCells) / sizeof(kXFormCopyCells[0]));

// Fillet of two curves, fillet of three curves, curve fill, chamfer and angled chamfer.
const XFormCell kCornerCells[] = {
    {"CORNER_2FILLET.bmp", StringNo(635), StringNo(634)},
    {"CORNER_3FILLET.bmp", StringNo(637), StringNo(636)},
    {"CURVE_FILL.bmp", StringNo(5417), StringNo(5416)},
    {"CORNER_CHAMFER.bmp", StringNo(639), StringNo(638)},
    {"CORNER_ANG_CHAMFER.bmp", StringNo(641), StringNo(640)},
};
constexpr int16_t kCornerCellCount = static_cast<int16_t>(sizeof(kCornerCells) / sizeof(kCornerCells[0]));

// Builds and registers one row of tool cells as the flyout of a main tool-bar cell, cell 0 current.
void BuildToolBarFlyout(const char16_t* key, int16_t number, int16_t toolBarCell, uint32_t name,
                        const XFormCell* cells, int16_t count) {
    // The non-throwing new gives null when memory runs out; the flyout is then left out and the
    // caller goes on.
    auto* palette = new (std::nothrow) PopupPalette(key);
    if (!palette)
        return;
    // One row holds all cells, so the column count and the cell count are the same number.
    palette->columns = count;
    palette->cellCount = count;
    palette->rows = 1;
    // The button size is read from the tool bar's globals at this moment, so they must hold their
    // final values before a flyout is built.
    palette->buttonWidth = gToolBarCellWidth;
    palette->buttonHeight = gToolBarCellHeight;
    palette->layout = kPaletteGrid;
    palette->windowKind = kPaletteHorizontal;
    palette->left = palette->top = 100;
    // The frame starts at 100 and ends 4 past the cells: five cells of width 24 would give 5 * 24
    // + 104 = 224.
    palette->right = static_cast<int16_t>(count * gToolBarCellWidth + 104);
    palette->bottom = static_cast<int16_t>(gToolBarCellHeight + 104);
    palette->paletteNumber = number;
    palette->parentGroup = kToolBarGroup;
    SetPaletteToolId(kToolBarGroup, number, toolBarCell);
    palette->SetName(StringRef(name).GetString().Text());
    for (int16_t cell = 0; cell < count; ++cell) {
        palette->cellBitmaps[cell] = cells[cell].bitmap;
        palette->SetTool(cell, StringRef(cells[cell].help).GetString().Text(),
                         StringRef(cells[cell].tip).GetString().Text());
    }
    // A negative result means the palette was not registered, so it is still owned here and must
    // be deleted. After a success it must stay alive, and this function lets go of it.
    if (RegisterPopupPalette(palette, 0) < 0)
        delete palette;
}

} // namespace

void BuildCornerPopup() {
    BuildToolBarFlyout(u"Corner Popup", kCornerPalette, kCornerToolBarCell, StringNo(633), kCornerCells,
                       kCornerCellCount);
    // Cleared before the lookup, so that a failed build cannot leave a pointer from an earlier
    // one. CornerTool looks the palette up by number when this is null.
    gCornerPalette = nullptr;
    FindPopupPalette(kCornerPalette, &gCornerPalette);
    SetDefaultCornerValues();
    // The angular dimension tool picks its two lines as the corner tools pick their curves.
    SetCornerCurvesPick(PickCornerCurves);
}

void BuildXFormCopyPopup() {
    BuildToolBarFlyout(u"XForm Copy Popup", kXFormCopyPalette, kXFormCopyToolBarCell, StringNo(5337),
                       kXFormCopyCells, kXFormCopyCellCount);
}

void BuildXFormPopup() {
    BuildToolBarFlyout(u"XForm Popup", kXFormPalette, kXFormToolBarCell, StringNo(1004), kXFormCells,
                       kXFormCellCount);
    BuildXFormCopyPopup();
}

// Unlike the flyouts, this palette gets no parent group and no tool-bar cell; it is reached
// through its window number in gAppState.
void BuildShowHidePopup() {
    auto* palette = new (std::nothrow) PopupPalette(u"ShowHide Popup");
    if (!palette)
        return;
    palette->columns = kShowHideCellCount;
    palette->cellCount = kShowHideCellCount;
    palette->rows = 1;
    palette->windowKind = kPaletteHorizontal;
    palette->layout = kPaletteGrid;
    palette->buttonWidth = gToolBarCellWidth;
    palette->buttonHeight = gToolBarCellHeight;
    palette->left = palette->top = 200;
    palette->paletteNumber = kShowHidePalette;
    palette->SetName(StringRef(StringNo(527)).GetString().Text());
    for (int16_t cell = 0; cell < kShowHideCellCount; ++cell) {
        // Held in a local so that both arguments of SetTool point into one live string.
        const String text = StringRef(kShowHideCells[cell].text).GetString();
        palette->cellBitmaps[cell] = kShowHideCells[cell].bitmap;
        palette->SetTool(cell, text.Text(), text.Text());
    }
    if (RegisterPopupPalette(palette, 0) < 0) {
        delete palette;
        // Leaving here keeps the code below from reading the window number of a deleted palette.
        return;
    }
    if (gAppState) {
        // The slot is counted from 1 and the array from 0, so slot 11 is element 10. The number is
        // read only after registration has succeeded.
        gAppState->auxWindowIds[kShowHideSlot - 1] = palette->windowNumber;
        // The palette starts out marked as not shown.
        gAppState->auxWindowShown[kShowHideSlot - 1] = 0;
    }
}
