// The "Select Popup" palette of the select tools and its command loop.
#include "Model/SelectPalette.h"

#include "Foundation/MeasureTape.h"
#include "Foundation/StringTable.h"
#include "Model/EyeDropper.h"
#include "Model/SelectTool.h"
#include "Model/SelectionSet.h"
#include "Platform/SysFrame.h"
#include "Shell/ToolTable.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"

#include <new>

namespace {

constexpr int16_t kSelectPalette = 0;
constexpr int16_t kSelectPaletteCell = 2; // the main palette's cell that opens it

// One palette cell: its bitmap and the numbers of the two strings that SetTool receives.
struct SelectCell {
    const char* bitmap;
    uint32_t firstText;
    uint32_t secondText;
};

// The order is binding: a cell's index is the tool number that RunSelectPalette branches on, 0 for
// deep select, 1 for the eye dropper and 2 for the tape measure.
const SelectCell kCells[] = {
    {"SELECT_DEEP.bmp", 5245, 5244},
    {"SELECT_EYEDROP.bmp", 2675, 2674},
    {"SELECT_TAPE_MEASURE.bmp", 5914, 5914},
};
constexpr int16_t kCellCount = static_cast<int16_t>(sizeof(kCells) / sizeof(kCells[0]));

} // namespace

// Builds a one-row palette with a column for each entry of kCells. Without memory it returns
// quietly.
void BuildSelectPopup() {
    auto* palette = new (std::nothrow) PopupPalette(u"Select Popup");
    if (!palette)
        return;
    palette->columns = kCellCount;
    palette->cellCount = kCellCount;
    palette->rows = 1;
    palette->windowKind = kPaletteHorizontal;
    palette->layout = 2;
    palette->buttonWidth = gToolBarCellWidth;
    palette->buttonHeight = gToolBarCellHeight;
    palette->left = palette->top = 100;
    palette->paletteNumber = kSelectPalette;
    palette->parentGroup = kToolBarGroup;
    SetPaletteToolId(kToolBarGroup, kSelectPalette, kSelectPaletteCell);
    String title = StringRef(StringNo(1586)).GetString();
    title.Append(u":");
    palette->SetName(title.Text());
    for (int16_t cell = 0; cell < kCellCount; ++cell) {
        palette->cellBitmaps[cell] = kCells[cell].bitmap;
        palette->SetTool(cell, StringRef(StringNo(kCells[cell].firstText)).GetString().Text(),
                         StringRef(StringNo(kCells[cell].secondText)).GetString().Text());
    }
    // A negative result means that the palette was not taken over, so it is deleted here;
    // otherwise it must stay alive.
    if (RegisterPopupPalette(palette, 0) < 0)
        delete palette;
}

// Looks the palette up again on each turn, so the choice made while a tool was running takes
// effect when that tool returns.
void RunSelectPalette() {
    PopupPalette* palette = nullptr;
    while (!gCommandState && SYS_FrameExists()) {
        // Reset on each turn: without a palette, tool stays -1 and the loop waits for a command.
        int16_t tool = -1, clicked = 0;
        if (FindPopupPalette(kSelectPalette, &palette) && palette)
            palette->GetCurrentTool(&tool, &clicked);
        if (tool == 0 && clicked) {
            if (gSelection)
                gSelection->SelectAll(1, 0);
        } else if (tool == 0) {
            DeepSelectTool();
        } else if (tool == 1) {
            EyeDropperTool();
        } else if (tool == 2) {
            MeasureTapeTool();
        } else {
            WaitForCommand();
        }
        // Clearing the click keeps SelectAll from repeating; with tool 0 still current, the next
        // turn enters DeepSelectTool.
        if (clicked && palette)
            palette->SetCurrentTool(tool, 0);
    }
}
