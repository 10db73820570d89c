// The palettes of the text and polygon tools.
#include "Drafting/DraftingPalettes.h"

#include "Drafting/PolygonTools.h"
#include "Drafting/StrokeFont.h"
#include "Drafting/TextMenus.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Shell/ToolTable.h"
#include "UserIo/PopupPalette.h"

#include <cstddef>
#include <new>

PopupPalette* gTextPalette = nullptr;

namespace {

constexpr int16_t kTextPaletteId = 7;
constexpr int16_t kTextToolCell = 13;

// One cell of a flyout: its bitmap, and the numbers of its command text and its tip.
struct PaletteCell {
    const char* bitmap;
    int help, tip;
};

constexpr int16_t kPolygonPaletteId = 5;
constexpr int16_t kPolygonToolCell = 9;

const PaletteCell kPolygonCells[] = {
    {"POLYGON_DIAGONALS.bmp", StringNo(677), StringNo(678)},
    {"POLY_NSIDED_1.bmp", StringNo(679), StringNo(680)},
    {"POLY_NSIDED_2.bmp", StringNo(681), StringNo(682)},
    {"POLY_ARB.bmp", StringNo(683), StringNo(684)},
    {"POLY_CURVES.bmp", StringNo(685), StringNo(686)},
};

const PaletteCell kTextCells[] = {
    {"TEXT.bmp", 716, 717},
    {"TEXT_PATH.bmp", 718, 719},
    {"TEXT_ANGLE.bmp", 720, 721},
    {"TEXT_BOX.bmp", 5213, 5214},
};

// A one-row flyout of the cells on a tool-bar cell, registered with cell 0 current; null when it cannot be
// made or registered.
template <size_t N>
PopupPalette* BuildToolFlyout(const char16_t* key, int16_t paletteId, int16_t toolCell, int nameText,
                              const PaletteCell (&cellTable)[N]) {
    auto* palette = new (std::nothrow) PopupPalette(key);
    if (!palette)
        return nullptr;
    const int16_t cells = int16_t(N);
    palette->columns = cells;
    palette->cellCount = cells;
    palette->rows = 1;
    palette->buttonWidth = gToolBarCellWidth;
    palette->buttonHeight = gToolBarCellHeight;
    palette->layout = kPaletteGrid;
    palette->windowKind = kPaletteHorizontal;
    palette->left = palette->top = 100;
    palette->right = cells * gToolBarCellWidth + 104;
    palette->bottom = gToolBarCellHeight + 104;
    palette->paletteNumber = paletteId;
    palette->parentGroup = kToolBarGroup;
    SetPaletteToolId(kToolBarGroup, paletteId, toolCell);
    palette->SetName(StringRef(uint32_t(nameText)).GetString().Text());
    for (int16_t cell = 0; cell < cells; ++cell) {
        palette->cellBitmaps[cell] = cellTable[cell].bitmap;
        palette->SetTool(cell, StringRef(uint32_t(cellTable[cell].help)).GetString().Text(),
                         StringRef(uint32_t(cellTable[cell].tip)).GetString().Text());
    }
    if (RegisterPopupPalette(palette, 0) < 0) {
        delete palette;
        return nullptr;
    }
    return palette;
}

} // namespace

void BuildTextPopup() {
    LoadPlotterFont();
    PopupPalette* palette = BuildToolFlyout(u"Text Popup", kTextPaletteId, kTextToolCell, 715, kTextCells);
    if (!palette)
        return;
    gTextPalette = palette;
    // The current text settings from the user's preferences.
    if (gAppState) {
        gAppState->LoadTextDefaults();
        gAppState->currentTextStyle = gAppState->defaultTextStyle;
    }
    RefreshTextSizeMenu();
}

void BuildPolygonPopup() {
    PopupPalette* palette =
        BuildToolFlyout(u"Polygon Popup", kPolygonPaletteId, kPolygonToolCell, StringNo(676), kPolygonCells);
    if (!palette)
        return;
    gPolygonPopup = palette;
    // Metric drawings start from 10 mm; others from the inch defaults.
    const int16_t unit = GetDrawingUnit();
    if (unit == kUnitMillimetre || unit == kUnitCentimetre)
        gPolygonRadius = gPolygonWidth = gPolygonHeight = UnitToInches(1.0, kUnitCentimetre);
}
