// The palettes of the editing tools.
#include "Tools/EditPalettes.h"

#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Shell/ToolTable.h"
#include "Tools/ShowHide.h"
#include "Tools/XFormTools.h"
#include "UserIo/PopupPalette.h"

#include <new>

namespace {

// The Window menu's slot of the show/hide palette.
constexpr int kShowHideSlot = 11;

struct ShowHideCell {
    const char* bitmap;
    uint32_t text;
};

const ShowHideCell kShowHideCells[] = {
    {"SHOW.bmp", StringNo(530)},         {"SHOW_ALL.bmp", StringNo(532)}, {"SHOW_ONLY.bmp", StringNo(536)},
    {"HIDE.bmp", StringNo(528)},         {"INVERT.bmp", StringNo(534)},   {"SHOW_PARENT.bmp", StringNo(3330)},
    {"HIDE_PARENT.bmp", StringNo(3329)},
};
constexpr int16_t kShowHideCellCount =
    static_cast<int16_t>(sizeof(kShowHideCells) / sizeof(kShowHideCells[0]));

struct XFormCell {
    const char* bitmap;
    uint32_t tip;
    uint32_t help;
};

const XFormCell kXFormCells[] = {
    {"XLATE_MOVE.bmp", StringNo(1006), StringNo(1005)},  {"ROTATE_3PTS.bmp", StringNo(1008), StringNo(1007)},
    {"XFORM_SCALE.bmp", StringNo(1010), StringNo(1009)}, {"XFORM_MIRROR.bmp", StringNo(1012), StringNo(1011)},
    {"XLATE_ARRAY.bmp", StringNo(4446), StringNo(969)},  {"ROTATE_POLAR.bmp", StringNo(4447), StringNo(991)},
};
constexpr int16_t kXFormCellCount = static_cast<int16_t>(sizeof(kXFormCells) / sizeof(kXFormCells[0]));

} // namespace

// Minimal until the corner tools are built: it will build and register the corner palette (9).
void BuildCornerPopup() {}
// Minimal until the copy-along-a-path, stretch and twist tools are built: it will build and register the
// transformed-copy palette (30).
void BuildXFormCopyPopup() {}

void BuildXFormPopup() {
    auto* palette = new (std::nothrow) PopupPalette(u"XForm Popup");
    if (palette) {
        palette->columns = kXFormCellCount;
        palette->cellCount = kXFormCellCount;
        palette->rows = 1;
        palette->buttonWidth = gToolBarCellWidth;
        palette->buttonHeight = gToolBarCellHeight;
        palette->layout = kPaletteGrid;
        palette->windowKind = kPaletteHorizontal;
        palette->left = palette->top = 100;
        palette->right = kXFormCellCount * gToolBarCellWidth + 104;
        palette->bottom = gToolBarCellHeight + 104;
        palette->paletteNumber = kXFormPalette;
        palette->parentGroup = kToolBarGroup;
        SetPaletteToolId(kToolBarGroup, kXFormPalette, kXFormToolBarCell);
        palette->SetName(StringRef(StringNo(1004)).GetString().Text());
        for (int16_t cell = 0; cell < kXFormCellCount; ++cell) {
            palette->cellBitmaps[cell] = kXFormCells[cell].bitmap;
            palette->SetTool(cell, StringRef(kXFormCells[cell].help).GetString().Text(),
                             StringRef(kXFormCells[cell].tip).GetString().Text());
        }
        if (RegisterPopupPalette(palette, 0) < 0)
            delete palette;
    }
    BuildXFormCopyPopup();
}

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
        const String text = StringRef(kShowHideCells[cell].text).GetString();
        palette->cellBitmaps[cell] = kShowHideCells[cell].bitmap;
        palette->SetTool(cell, text.Text(), text.Text());
    }
    if (RegisterPopupPalette(palette, 0) < 0) {
        delete palette;
        return;
    }
    if (gAppState) {
        gAppState->auxWindowIds[kShowHideSlot - 1] = palette->windowNumber;
        gAppState->auxWindowShown[kShowHideSlot - 1] = 0;
    }
}
