// The aircraft-design pack's palette: one row of 14 tool cells.
#include "Aircraft/SailvanePalette.h"

#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "UserIo/PopupPalette.h"

#include <new>

PopupPalette* gSailvanePopup = nullptr;

namespace {

// Each cell's bitmap and the text that names it (its tip and its command name alike).
const struct {
    const char* bitmap;
    uint32_t text;
} kCells[kSailvaneCells] = {
    {"SAIL_AIRFOIL.bmp", StringNo(72)},           {"SAIL_OBSCURATION.bmp", StringNo(73)},
    {"SAIL_PLANFORM.bmp", StringNo(74)},          {"SAIL_AREACGCURVE.bmp", StringNo(75)},
    {"SAIL_SUMCURVES.bmp", StringNo(76)},         {"SAIL_MGC.bmp", StringNo(77)},
    {"SAIL_PERIMETER.bmp", StringNo(78)},         {"SAIL_POLYCONICSURF.bmp", StringNo(79)},
    {"SAIL_SPACESPLINE.bmp", StringNo(80)},       {"SAIL_CURVEINTEGR.bmp", StringNo(81)},
    {"SAIL_IMPORT_AIRPLANE.bmp", StringNo(4005)}, {"SAIL_REPLACECURVE.bmp", StringNo(4006)},
    {"SAIL_EXPORTCURVE.bmp", StringNo(4658)},     {"SAIL_PLOTCURVE.bmp", StringNo(4659)},
};

constexpr int32_t kOrigin = 200;

} // namespace

void BuildSailvanePopup() {
    auto* palette = new (std::nothrow) PopupPalette(u"Sailvane Popup");
    if (!palette)
        return;
    palette->columns = kSailvaneCells;
    palette->cellCount = kSailvaneCells;
    palette->rows = 1;
    palette->buttonWidth = gToolBarCellWidth;
    palette->buttonHeight = gToolBarCellHeight;
    palette->windowKind = kPaletteHorizontal;
    palette->layout = kPaletteGrid;
    palette->left = palette->top = kOrigin;
    palette->right = kSailvaneCells * gToolBarCellWidth + kOrigin + 4;
    palette->bottom = gToolBarCellHeight + kOrigin + 4;
    palette->paletteNumber = kSailvanePalette;
    // No group of its own: a click is not routed through the tool bar's table.
    palette->parentGroup = -1;
    palette->SetName(StringRef(StringNo(83)).GetString().Text());
    for (int16_t cell = 0; cell < kSailvaneCells; ++cell) {
        const String text = StringRef(kCells[cell].text).GetString();
        palette->cellBitmaps[cell] = kCells[cell].bitmap;
        palette->SetTool(cell, text.Text(), text.Text());
    }
    if (RegisterPopupPalette(palette, 0) < 0) {
        delete palette;
        return;
    }
    gSailvanePopup = palette;
    if (gAppState) {
        // Hidden at start: the Window menu's item shows it.
        gAppState->auxWindowIds[kSailvaneMenuItem - 1] = palette->windowNumber;
        gAppState->auxWindowShown[kSailvaneMenuItem - 1] = 0;
    }
}
