// The palette of the assembly commands: one row of the four modes, each cell starting the command in its
// mode.
#include "Solids/AssemblyPalette.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "UserIo/PopupPalette.h"

#include <new>

// Builds one four-cell row for the assembly modes and registers it under palette number 201. The
// global pointer is set only after registration succeeds, so it stays null when allocation or
// registration fails. After that the window number goes into the application state, with the
// palette marked as not shown.
PopupPalette* gAssemblyPalette = nullptr;

namespace {

// The order is the mode order: the cell index is the mode the command starts in.
const char* const kAssemblyCellBitmaps[4] = {"ASSEMBLY_CONNECT.bmp", "ASSEMBLY_MATE.bmp",
                                             "ASSEMBLY_ALIGN.bmp", "ASSEMBLY_INSERT.bmp"};

} // namespace

void BuildAssemblyPopup() {
    auto* palette = new (std::nothrow) PopupPalette(u"Assembly Popup");
    if (!palette)
        return;
    palette->columns = 4;
    palette->rows = 1;
    palette->cellCount = 4;
    palette->windowKind = kPaletteHorizontal;
    palette->layout = 2;
    palette->buttonWidth = gToolBarCellWidth;
    palette->buttonHeight = gToolBarCellHeight;
    palette->left = palette->top = 100;
    // With cells 24 wide the right edge is 100 + 96 + 4 = 200.
    palette->right = 100 + 4 * gToolBarCellWidth + 4;
    palette->bottom = 100 + gToolBarCellHeight + 4;
    palette->paletteNumber = kAssemblyPaletteNumber;
    // No parent: a click posts the palette's own command (201, cell).
    palette->parentGroup = -1;
    for (int16_t cell = 0; cell < 4; ++cell)
        palette->cellBitmaps[cell] = kAssemblyCellBitmaps[cell];
    SetPaletteToolId(-1, kAssemblyPaletteNumber, 16);
    String title = StringRef(3156).GetString();
    title += u':';
    palette->SetName(title.Text());
    // Each cell takes two consecutive strings: cell 0 uses 3345 and 3346, cell 3 uses 3351 and
    // 3352.
    for (int16_t cell = 0; cell < 4; ++cell)
        palette->SetTool(cell, StringRef(uint32_t(3345 + 2 * cell)).GetString().Text(),
                         StringRef(uint32_t(3346 + 2 * cell)).GetString().Text());
    // A refused palette is still owned here, so it is deleted.
    if (RegisterPopupPalette(palette, 0) < 0) {
        delete palette;
        return;
    }
    gAssemblyPalette = palette;
    if (gAppState) {
        // Slots count from 1, so slot 7 is index 6.
        gAppState->auxWindowIds[kAssemblyPaletteSlot - 1] = palette->windowNumber;
        gAppState->auxWindowShown[kAssemblyPaletteSlot - 1] = 0;
    }
}
