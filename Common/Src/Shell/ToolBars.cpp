// The tool bars built at start-up: the main tool bar, a vertical strip of tool buttons at the left of the
// frame with the flyout palettes of the tool families and a block of display-mode buttons below.
#include "Shell/ToolBars.h"

#include "AcisGEI/AcisGei.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/PenTable.h"
#include "Foundation/ShortcutTable.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/CommandState.h"
#include "Shell/MenuBar.h"
#include "Shell/ToolTable.h"
#include "Solids/SolidTools.h"
#include "UserIo/ButtonFaces.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PopupPalette.h"
#include "Views/CoordSystem.h"
#include "Views/ViewPopups.h"
#include "Views/WorkPlanes.h"

// Start-up posts the Select command, fixes the cell size, builds the main tool bar and then the
// other palettes. For the main bar, one cell number ties everything together: it indexes the table
// of bitmaps, flyouts and texts, the rectangles laid out in the same order, and the tool that
// runs. Clicks come back through a hook that sends the logo cell to its own menu or dialogs and
// the other cells to the display-mode handler. A second hook draws the lines between groups.
int16_t gToolBarBottom = 0;

namespace {

// The cells of the main tool bar: bitmap, flyout palette (-1 none) and, for the cells that keep texts of
// their own, the numbers of their two texts.
struct ToolBarCell {
    const char* bitmap;
    int16_t flyout;
    uint32_t command;
    uint32_t tip;
};

// An entry's position is its cell number: 0 is the logo, 1 to 32 are the tools and 33 to 38 the
// display buttons. Inserting or moving an entry shifts the numbers used by the layout, the click
// hook and the tool table.
const ToolBarCell kCells[] = {
    {"LOGO.bmp", -1, 5330, 4185},
    {"SELECT_TOOL.bmp", -1, 1587, 1586},
    {"SELECT_DEEP.bmp", 0, 0, 0},
    {"POINT.bmp", 14, 0, 0},
    {"LINE_RUBBER_BAND.bmp", 1, 0, 0},
    {"ARC_1.bmp", 2, 1590, 1590},
    {"CIRCLE_1.bmp", 3, 1592, 1592},
    {"CONIC_4_POINTS.bmp", 4, 269, 269},
    {"ELLIPSE_CENTER.bmp", 21, 278, 278},
    {"POLYGON_DIAGONALS.bmp", 5, 0, 0},
    {"SPLINE_THRU_POINTS.bmp", 6, 0, 0},
    {"CORNER_2FILLET.bmp", 9, 0, 0},
    {"TRIM_SIMPLE.bmp", 10, 0, 0},
    {"TEXT.bmp", 7, 0, 0},
    {"DIM_SMART.bmp", 8, 0, 0},
    {"XLATE_MOVE.bmp", 12, 0, 0},
    {"XLATE_ARRAY.bmp", 30, 0, 0},
    {"PLANESURF.bmp", 17, 0, 0},
    {"BLOCKUIO_3PT.bmp", 25, 0, 0},
    {"OFFSET.bmp", 18, 0, 0},
    {"SOLID_EXTRUDE.bmp", 26, 0, 0},
    {"PLNSURF.bmp", 19, 0, 0},
    {"BLEND_CONSTANT.bmp", 27, 0, 0},
    {"SURFACE_MATCH.bmp", 20, 0, 0},
    {"LOCAL_DRAFT.bmp", 29, 0, 0},
    {"TRIM_SURF.bmp", 24, 0, 0},
    {"BOOL_ADD_1PT.bmp", 28, 0, 0},
    {"LIGHT_POINT.bmp", 112, 0, 0},
    {"AUXVIEW_SHEET.bmp", 150, 0, 0},
    {"RENDER_PREVIEW_1.bmp", 37, 0, 0},
    {"ANIMATE_WALKTHRU.bmp", 38, 0, 0},
    {"VIEW_PAN.bmp", 22, 0, 0},
    {"VIEW_ZOOM_UP.bmp", 23, 0, 0},
    {"PROMPT_WIREFRAME.bmp", -1, 4469, 4464},
    {"PROMPT_HIDDEN.bmp", -1, 4471, 4466},
    {"PROMPT_HIDDEN_DIM.bmp", -1, 4470, 4465},
    {"PROMPT_SHADED.bmp", -1, 4472, 4467},
    {"PROMPT_PERSPECTIVE.bmp", -1, 4473, 4468},
    {"VIEWPROPS_DLG_WIN.bmp", -1, 5331, 5332},
};
constexpr int16_t kUsedCells = static_cast<int16_t>(sizeof(kCells) / sizeof(kCells[0]));
constexpr int16_t kCommandCells = 41;
constexpr int32_t kToolBarTop = 72;
constexpr int32_t kMargin = 2;
constexpr int32_t kGroupGap = 5;
// Rows of tool buttons in each group, from cells 1-2 down to 31-32.
const int kGroupRows[] = {1, 6, 1, 5, 1, 1, 1};

String TextOrNone(uint32_t number) {
    return number ? StringRef(number).GetString() : String();
}

PaletteCellRect Rect(int32_t left, int32_t top, int32_t width, int32_t height, int16_t group) {
    PaletteCellRect r;
    r.left = left;
    r.top = top;
    r.right = left + width;
    r.bottom = top + height;
    r.group = group;
    return r;
}

// Lays the cells out; the palette's width and height follow.
void LayOutCells(PopupPalette* bar) {
    // With 34-pixel cells the width is 2+34+2+34+2 = 74; with 26-pixel cells it is 58.
    const int32_t w = gToolBarCellWidth, h = gToolBarCellHeight;
    const int32_t width = kMargin + w + kMargin + w + kMargin;
    bar->CreateCellRects(10);
    // Rectangles are appended in cell order, so the logo comes first; it spans both columns.
    bar->cellRects.push_back(Rect(kMargin, kMargin, width - 2 * kMargin, h, 202));
    int32_t y = kMargin + h + kMargin;
    for (int rows : kGroupRows) {
        for (int row = 0; row < rows; ++row, y += h) {
            bar->cellRects.push_back(Rect(kMargin, y, w, h, 0));
            bar->cellRects.push_back(Rect(kMargin + w + kMargin, y, w, h, 0));
        }
        // The gap also follows the last group and so sets off the display buttons. With 34-pixel
        // cells y runs from 38 over 16 rows and 7 gaps to 617.
        y += kGroupGap;
    }
    // The display-mode buttons: 33-35 above 36-38.
    const int32_t sw = w == 34 ? 24 : 19, sh = w == 34 ? 27 : 21;
    // Three buttons are centred in the width: 3 * 24 = 72 of 74 leaves 1 pixel at the left, 3 * 19
    // = 57 of 58 leaves 0.
    const int32_t left = (width - 3 * sw) / 2;
    // None of these groups is 0, the group of the tool cells, so the click hook can tell a tool
    // cell by its group.
    static const int16_t kGroups[] = {1, 1, 1, 1, 101, 201};
    for (int i = 0; i < 6; ++i)
        bar->cellRects.push_back(Rect(left + (i % 3) * sw, y + (i / 3) * sh, sw, sh, kGroups[i]));
    bar->width = width;
    bar->height = y + 2 * sh + kMargin;
}

// Set while a logo click is being served, so that another one arriving meanwhile does nothing.
bool gLogoBusy = false;

void OnLogoCell(PopupPalette* palette) {
    if (gLogoBusy)
        return;
    gLogoBusy = true;
    int choice = 0;
    // Button 3 offers the menu, button 2 leaves the choice at 0 and does nothing, and any other
    // button chooses directly, with Ctrl for the shortcuts.
    if (gMouseButton == 3) {
        PopupMenu menu(999);
        menu.AddItem(1, StringRef(1710).GetString());
        menu.AddItem(2, StringRef(1711).GetString());
        // The click position is relative to the palette's window, while the menu is placed on the
        // screen; the conversion changes both copies in place.
        int16_t x = palette->clickX, y = palette->clickY;
        SYS_WindowToScreen(palette->windowNumber, &x, &y);
        choice = menu.Show(-1, x, y, 0, nullptr);
    } else if (gMouseButton != 2) {
        choice = SYS_IsKeyDown(VK_CONTROL) ? 2 : 1;
    }
    if (choice == 1 && gPrefsManager)
        gPrefsManager->OpenPreferencesDialog();
    else if (choice == 2)
        OpenShortcutManager();
    gLogoBusy = false;
}

} // namespace

void OnToolBarClick(PopupPalette* palette, int16_t flag) {
    if (!palette || flag == 0)
        return;
    // 0xFF stands for no cell hit.
    int16_t cell = palette->lastHitCell == 0xFF ? -1 : palette->lastHitCell;
    if (cell < 0)
        return;
    // A double click on cells 35 to 40 is passed on as the negative number, so cell 36 arrives as
    // -36. The flag is cleared here because it has been used up; the tool cells below keep it for
    // their tool to read.
    if (palette->currentValue && cell > 34 && cell < 41) {
        cell = static_cast<int16_t>(-cell);
        palette->currentValue = 0;
    } else if (palette->currentValue && cell > 0 && cell < palette->cellCount &&
               palette->CellGroup(cell) == 0 && palette->toggleStates[cell] == 0) {
        // The second press of a double click is taken for the double click and never reaches the palette
        // as a click, so the tool that the first press started would not see the flag: the cell is chosen
        // again, and its tool starts over and reads it.
        palette->SelectCell(cell);
        // A tool's loop runs until the command state is set, so this ends the running tool and
        // lets the chosen one start.
        gCommandState = 1;
    }
    // Everything but the logo goes to this handler, tool cells and negative numbers included.
    if (cell != 0)
        OnDisplayModeCell(cell);
    else
        OnLogoCell(palette);
}

void DrawToolBarSeparators(PopupPalette* palette) {
    if (!palette || palette->windowNumber < 0 || !SYS_GetWindowContext(palette->windowNumber))
        return;
    const auto& rects = palette->cellRects;
    DrawingContextScope scope(SYS_GetWindowContext(palette->windowNumber));
    SYS_SetColorRGB(RgbColor{128, 128, 128});
    // Steps through the left column, comparing each cell with the one a row above it, up to cell
    // 33, the first display button. Rows within a group touch and give 0; between groups the
    // difference is 5. With 34-pixel cells, cell 1 ends at 72 and cell 3 starts at 77, so the line
    // is drawn at 74.
    for (size_t cell = 3; cell <= 33 && cell < rects.size(); cell += 2) {
        const int32_t upper = rects[cell - 2].bottom, lower = rects[cell].top;
        if (lower - upper < kGroupGap)
            continue;
        const int32_t y = upper + 2;
        SYS_MoveTo(kMargin, y);
        SYS_LineTo(palette->width - kMargin, y);
    }
}

bool BuildMainToolBar() {
    auto* bar = new PopupPalette(u"ToolBar Popup");
    LayOutCells(bar);
    bar->windowKind = kPaletteVertical;
    bar->columns = 2;
    bar->rows = 19;
    bar->cellCount = kCommandCells;
    bar->buttonWidth = gToolBarCellWidth;
    bar->buttonHeight = gToolBarCellHeight;
    // At (0, 72) of the frame's client area, just below the prompt bar.
    int16_t x = 0, y = kToolBarTop;
    SYS_WindowToScreen(kFrameWindowNumber, &x, &y);
    bar->left = x;
    bar->top = y;
    bar->right = x + bar->width;
    bar->bottom = y + bar->height;
    bar->paletteNumber = kToolBarGroup;
    // Counted from the frame's client area, unlike the bar's own edges, which are screen
    // positions: 19 * 34 + 72 = 718, or 566 with small cells.
    gToolBarBottom = static_cast<int16_t>(19 * gToolBarCellHeight + kToolBarTop);
    for (int16_t cell = 0; cell < kUsedCells; ++cell) {
        bar->cellBitmaps[cell] = kCells[cell].bitmap;
        bar->flyoutLinks[cell] = kCells[cell].flyout;
    }
    bar->clickCallback = OnToolBarClick;
    bar->afterDrawCallback = DrawToolBarSeparators;
    bar->SetName(StringRef(1585).GetString().Text());
    for (int16_t cell = 0; cell < kUsedCells; ++cell)
        bar->SetTool(cell, TextOrNone(kCells[cell].command).Text(), TextOrNone(kCells[cell].tip).Text());
    // A bar that was not registered is deleted here; after success it must not be, since it stays
    // in use.
    if (RegisterPopupPalette(bar, 0) < 0) {
        delete bar;
        return false;
    }
    // Matches the Select command posted at start-up, so the bar shows the tool that will run.
    bar->SetCurrentTool(kSelectToolItem, 0);
    if (gAppState)
        gAppState->toolBarWindow = bar->windowNumber;
    return true;
}

void BuildToolBars() {
    if (gAppState)
        gAppState->PostCommand(kToolBarGroup, kSelectToolItem);
    const bool small =
        gPrefsManager && gPrefsManager->interfaceGroup && gPrefsManager->interfaceGroup->UseSmallIcons;
    // Must be set before any bar is built, since the layout reads it. Without preferences the
    // large size of 34 applies.
    gToolBarCellWidth = gToolBarCellHeight = small ? 26 : 34;
    BuildMainToolBar();
    BuildSurfacePalettes();
    BuildSolidPalettes();
    LoadDefaultPen();
    BuildPopupPalettes();
    RefreshWorkPlaneMenus(gCurrentCoordSystem);
    AcisStartModeller();
    BuildViewPopups();
}
