// The palettes of the editing tools.
#include "Tools/EditPalettes.h"

#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Tools/ShowHide.h"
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

} // namespace

// Minimal until the corner tools are built: it will build and register the corner palette (9).
void BuildCornerPopup() {}
// Minimal until the transform tools are built: it will build and register palettes 12 and 30.
void BuildXFormPopup() {}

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
