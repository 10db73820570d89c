// The view palettes of the main tool bar with their tool loops, and its display-mode cells.
#include "Views/ViewPopups.h"

#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFrame.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/ToolBars.h"
#include "Shell/ToolTable.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"
#include "Views/NamedViews.h"
#include "Views/RenderOptions.h"
#include "Views/ShadeOptions.h"
#include "Views/ViewRecord.h"
#include "Views/ViewRotation.h"
#include "Views/WindowTable.h"

#include <new>

// Both palettes are null until BuildViewPopups runs and stay null if building fails, so the tool
// loops test them before use.
PopupPalette* gDynamicViewPalette = nullptr;
PopupPalette* gViewPalette = nullptr;
int16_t gViewDialogBusy = 0;

namespace {

// The tip and the help are string numbers, looked up when the palette is built.
struct ViewCell {
    const char* bitmap;
    uint32_t tip;
    uint32_t help;
};

// The order is fixed: DynamicViewTool switches on the index, with 0 for pan, 1 for zoom and 2 for
// rotate.
constexpr ViewCell kDynamicViewCells[] = {
    {"VIEW_PAN.bmp", 593, 592},
    {"VIEW_ZOOM.bmp", 595, 594},
    {"VIEW_ROTATE.bmp", 597, 596},
};
// ViewTool turns index 0 into view command 53 and index 1 into 54, so the order counts here too.
constexpr ViewCell kViewCells[] = {
    {"VIEW_ZOOM_UP.bmp", 589, 588},
    {"VIEW_ZOOM_DOWN.bmp", 591, 590},
};

// One row of cells 3 pixels below the main tool bar, 3 icon widths from the left, flying out of its cell.
PopupPalette* BuildViewPopup(const char16_t* name, int16_t number, int16_t parentCell, uint32_t title,
                             const ViewCell* cells, int16_t count) {
    auto* palette = new (std::nothrow) PopupPalette(name);
    if (!palette)
        return nullptr;
    palette->windowKind = kPaletteHorizontal;
    palette->layout = kPaletteGrid;
    palette->columns = count;
    palette->rows = 1;
    palette->cellCount = count;
    palette->buttonWidth = gToolBarCellWidth;
    palette->buttonHeight = gToolBarCellHeight;
    palette->left = 3 * gToolBarCellWidth;
    palette->top = gToolBarBottom + 3;
    // The width is that of the cells plus 4 pixels: three cells of 24 pixels start at 72 and end
    // at 148.
    palette->right = palette->left + count * gToolBarCellWidth + 4;
    palette->bottom = palette->top + gToolBarCellHeight + 4;
    palette->paletteNumber = number;
    palette->parentGroup = kToolBarGroup;
    for (int16_t cell = 0; cell < count; ++cell)
        palette->cellBitmaps[cell] = cells[cell].bitmap;
    SetPaletteToolId(kToolBarGroup, number, parentCell);
    palette->SetName(StringRef(title).GetString().Text());
    for (int16_t cell = 0; cell < count; ++cell)
        palette->SetTool(cell, StringRef(cells[cell].help).GetString().Text(),
                         StringRef(cells[cell].tip).GetString().Text());
    // If registration fails, the palette is deleted here and the caller gets null; otherwise it
    // lives on and is returned.
    if (RegisterPopupPalette(palette, 0) < 0) {
        delete palette;
        return nullptr;
    }
    palette->SetCurrentTool(0, 0);
    return palette;
}

void RedrawWindowView() {
    if (gWindowView && gRenderOptions)
        gWindowView->Redraw(gRenderOptions->StaticMode, 1);
}

// The pan and zoom tools redraw in the display mode after the drag mode drew the view.
void RedrawAfterDrag() {
    // When both modes are the same, the drag has already drawn the view as it should look, so a
    // second redraw is spared.
    if (!gRenderOptions || gRenderOptions->DynamicMode == gRenderOptions->StaticMode)
        return;
    if (CurrentWindow() >= 0)
        SYS_RefreshWindow(CurrentWindow());
    RedrawWindowView();
}

// A dialog from a display-mode cell: only while no command runs and no other such dialog is up.
void RunCellDialog(void (*command)()) {
    if (gCommandState != 0 || gViewDialogBusy != 0)
        return;
    // The mark is up for as long as the command runs, so a click on another cell meanwhile returns
    // at once instead of opening a second dialog.
    gViewDialogBusy = 1;
    command();
    gViewDialogBusy = 0;
}

} // namespace

void BuildViewPopups() {
    // The tool bar's cell size and bottom edge are read while building, so they must be set before
    // this call.
    gDynamicViewPalette = BuildViewPopup(u"Dynamic View Popup", 22, 31, 4463, kDynamicViewCells, 3);
    gViewPalette = BuildViewPopup(u"View Popup", 23, 32, 5338, kViewCells, 2);
}

void TogglePerspective() {
    if (gWindowView)
        SetPerspectiveAndRefit(!gWindowView->IsPerspective());
}

void OnDisplayModeCell(int16_t cell) {
    // Negative numbers open a dialog and leave the display mode alone: -37 brings the view
    // information, any other the shade options.
    if (cell < 0) {
        RunCellDialog(cell == -37 ? ViewInfoCommand : ShadeOptionsCommand);
        return;
    }
    if (cell < 33 || cell > 38 || !gRenderOptions)
        return;
    switch (cell) {
    case 33:
        gRenderOptions->StaticMode = kModeWireframe;
        break;
    case 34:
        gRenderOptions->StaticMode = kModeHidden;
        break;
    case 35:
        gRenderOptions->StaticMode = kModeHiddenDimmed;
        break;
    case 36:
        // This cell has no fixed mode; it takes the shaded mode held in the options.
        gRenderOptions->StaticMode = gRenderOptions->UserShadedStaticMode;
        break;
    case 37:
        // The display mode stays as it is; the redraw after the switch then shows the new
        // projection.
        TogglePerspective();
        break;
    default:
        // After the range check only cell 38 gets here. It returns without the shared redraw,
        // since no mode was changed.
        RunCellDialog(ViewInfoCommand);
        return;
    }
    RefreshWindow(CurrentWindow(), 0);
    RedrawWindowView();
}

void DynamicViewTool() {
    while (!gCommandState && SYS_FrameExists()) {
        // Tested on every round, because a command run in the round before can change the window's
        // view. If something is missing, the loop waits for one command and ends.
        if (!gWindowView || !gRenderOptions || !gDynamicViewPalette) {
            WaitForCommand();
            break;
        }
        int16_t cell = -1, doubleClick = 0;
        gDynamicViewPalette->GetCurrentTool(&cell, &doubleClick);
        // Only the rotate tool takes a double click; a flag left on pan or zoom must not start a spin
        // when the rotate tool is chosen later.
        if (doubleClick && cell != 2)
            gDynamicViewPalette->currentValue = 0;
        switch (cell) {
        case 0:
        case 1:
            ShowPrompt(1, 0, StringRef(cell == 0 ? 581 : 580).GetString());
            // Pan is view command 51 and zoom is 52. Either may leave the picture in the drag
            // mode, so the static mode is restored right after.
            gWindowView->ViewCommand(cell == 0 ? 51 : 52);
            RedrawAfterDrag();
            break;
        case 2:
            if (doubleClick) {
                if (gSnapManager)
                    gSnapManager->SetMode(10);
                SpinView();
                // The rotate cell is made current again with the double click cleared; otherwise
                // the next round would start another spin.
                gDynamicViewPalette->SetCurrentTool(2, 0);
            } else {
                ShowPrompt(1, 0, StringRef(511).GetString());
                DragRotateView(2);
            }
            break;
        default:
            WaitForCommand();
            break;
        }
        // Checked after each round, whichever branch ran, before the loop tests the command state
        // again.
        CheckPaletteCommandDone(gDynamicViewPalette);
    }
}

void ViewTool() {
    while (!gCommandState && SYS_FrameExists()) {
        if (!gWindowView || !gViewPalette) {
            WaitForCommand();
            break;
        }
        int16_t cell = -1, doubleClick = 0;
        gViewPalette->GetCurrentTool(&cell, &doubleClick);
        // With neither cell current, the loop waits for input rather than running a zoom.
        if (cell == 0 || cell == 1) {
            ShowPrompt(1, 0, StringRef(cell == 0 ? 583 : 582).GetString());
            gWindowView->ViewCommand(cell == 0 ? 53 : 54);
        } else {
            WaitForCommand();
        }
        CheckPaletteCommandDone(gViewPalette);
    }
}
