// The palettes of the text and polygon tools.
#include "Drafting/DraftingPalettes.h"

#include "Drafting/StrokeFont.h"
#include "Drafting/TextMenus.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Shell/ToolTable.h"
#include "UserIo/PopupPalette.h"

#include <iterator>
#include <new>

PopupPalette* gTextPalette = nullptr;

namespace {

constexpr int16_t kTextPaletteId = 7;
constexpr int16_t kTextToolCell = 13;

struct TextCell {
    const char* bitmap;
    int help, tip;
};
const TextCell kTextCells[] = {
    {"TEXT.bmp", 716, 717},
    {"TEXT_PATH.bmp", 718, 719},
    {"TEXT_ANGLE.bmp", 720, 721},
    {"TEXT_BOX.bmp", 5213, 5214},
};

} // namespace

void BuildTextPopup() {
    LoadPlotterFont();
    auto* palette = new (std::nothrow) PopupPalette(u"Text Popup");
    if (!palette)
        return;
    const int16_t cells = int16_t(std::size(kTextCells));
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
    palette->paletteNumber = kTextPaletteId;
    palette->parentGroup = kToolBarGroup;
    SetPaletteToolId(kToolBarGroup, kTextPaletteId, kTextToolCell);
    palette->SetName(StringRef(715).GetString().Text());
    for (int16_t cell = 0; cell < cells; ++cell) {
        palette->cellBitmaps[cell] = kTextCells[cell].bitmap;
        palette->SetTool(cell, StringRef(kTextCells[cell].help).GetString().Text(),
                         StringRef(kTextCells[cell].tip).GetString().Text());
    }
    if (RegisterPopupPalette(palette, 0) < 0) {
        delete palette;
        return;
    }
    gTextPalette = palette;
    // The current text settings from the user's preferences.
    if (gAppState) {
        gAppState->LoadTextDefaults();
        gAppState->currentTextStyle = gAppState->defaultTextStyle;
    }
    RefreshTextSizeMenu();
}
// Minimal until the polygon palette is built: it will build and register palette 5.
void BuildPolygonPopup() {}
