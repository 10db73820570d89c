// Popup tool palettes: registry, layout, drawing, clicks, flyouts and their tear-off, palette events,
// tooltips' texts, help pages, window settings and snapping.
#include "UserIo/PopupPalette.h"

#include "Aircraft/SailvanePalette.h"
#include "Curves/CurvePalettes.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/DimensionTools.h"
#include "Drafting/DraftingPalettes.h"
#include "Drafting/StrokeFont.h"
#include "Files/SystemFolders.h"
#include "Foundation/DynArray.h"
#include "Foundation/IniFile.h"
#include "Foundation/ShortcutTable.h"
#include "Foundation/Timer.h"
#include "Model/AppState.h"
#include "Model/SelectPalette.h"
#include "Platform/SysControls.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFiles.h"
#include "Platform/SysFrame.h"
#include "Platform/SysOverlays.h"
#include "Platform/SysShell.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/SysWindows.h"
#include "Platform/WindowRecord.h"
#include "Shell/Application.h"
#include "Shell/MessageBox.h"
#include "Shell/QuickBar.h"
#include "Solids/AssemblyPalette.h"
#include "Tools/EditPalettes.h"
#include "UserIo/ButtonFaces.h"
#include "UserIo/DialogBase.h"
#include "UserIo/RectOps.h"
#include "UserIo/ToolIcons.h"
#include "Views/LightTools.h"
#include "Views/ViewPalettes.h"
#include "Views/WindowTable.h"

#include <chrono>
#include <cstdlib>
#include <thread>

// Keeps the table of popup tool palettes and carries a click on one through to a posted command.
// HandlePaletteClick finds the palette of a window, OnClick turns the pixel into a cell, and
// SelectCell highlights it and posts either the palette's own command or, for a flyout, the cell
// of the parent that links to it. Flyouts borrow one shared window while the button is held and
// return to their own when it ends. Selection, highlight and window number live in each palette,
// while the pending command lives in gAppState and gCommandState. Palettes must be registered
// before lookups by id or window can find them.
int16_t gToolBarCellWidth = 32;
int16_t gToolBarCellHeight = 32;

namespace {

// Registered palettes are owned here: DestroyPopupPalettes deletes whatever the slots hold, so a
// palette must come from new. A slot may be empty, so each loop over the table has to test for
// null.
PopupPalette* gPalettes[kPaletteSlots] = {};
// The window shared by all flyouts while they are attached; 255 means that it has not been created
// yet.
int16_t gFlyoutWindow = 255;
// The flyout open while a press in its owner's cell is tracked.
PopupPalette* gOpenFlyout = nullptr;
// Ticks a press is held before the flyout opens.
constexpr uint32_t kFlyoutDelay = 15;

// Toolbar cells 26 pixels wide take the 24-pixel icons, any other width the 32-pixel ones.
int16_t IconSize() {
    return gToolBarCellWidth == 26 ? 24 : 32;
}

void ShowRememberedTip();

// The hover-tip delay: fires once the pointer rested, shows the remembered tip and from then on lets
// further tips of the same window appear at once.
class HoverTipTimer : public Timer {
public:
    HoverTipTimer() : Timer(nullptr, 0) {
        SetOneShot(true);
        SetIntervalTenths(8);
    }
    int32_t Notify(int32_t code) override {
        if (code != kTimerFired)
            return Timer::Notify(code);
        // Stopped before the tip is shown, because showing it changes this timer's interval to the
        // reshow delay.
        Stop();
        ShowRememberedTip();
        return 0;
    }
};

// The one tip that can be waiting or visible. The window pointer serves only as an identity to
// compare with and is never followed. The timer is null before BuildPopupPalettes and after
// DestroyPopupPalettes, and ShowHoverTip does nothing in that time.
struct HoverTip {
    const void* window = nullptr;
    int16_t cell = -1;
    int32_t x = 0;
    int32_t y = 0;
    String text;
    bool shown = false;
    HoverTipTimer* timer = nullptr;
    uint8_t enabled = 1;
    int32_t initialDelay = 8; // tenths of a second
    int32_t reshowDelay = 0;
} gHoverTip;

void ShowRememberedTip() {
    SYS_ShowTooltip(1, gHoverTip.x, gHoverTip.y, gHoverTip.text.Text());
    gHoverTip.shown = true;
    if (gHoverTip.timer)
        gHoverTip.timer->SetIntervalTenths(gHoverTip.reshowDelay);
}

// Hides the tip but keeps the cell it belongs to.
void HideTipOnly() {
    // The window, cell and text stay, so a further move in the same cell is still recognised by
    // ShowHoverTip as belonging to this tip.
    gHoverTip.shown = false;
    if (gHoverTip.timer)
        gHoverTip.timer->Stop();
    SYS_ShowTooltip(0, 0, 0, nullptr);
}

bool ToolTipsWanted() {
    // Without loaded preferences tips count as wanted.
    return !gPrefsManager || !gPrefsManager->generalGroup || gPrefsManager->generalGroup->ToolTips != 0;
}

bool SameTextNoCase(const String& a, const String& b) {
    // With equal lengths, finding b at position 0 of a means that the two are equal. Two empty
    // texts are answered by the length alone, without a search for an empty text.
    return a.Length() == b.Length() && (a.Length() == 0 || a.FindTextNoCase(b.Text()) == 0);
}

// The shortcut key of a cell: (palette id, -1, cell) for a palette of its own, (parent group, cell,
// palette id) for a flyout; 0 when none.
uint16_t CellKey(const PopupPalette& palette, int16_t cell) {
    uint16_t key = 0;
    if (!gShortcutTable)
        return 0;
    const bool found = palette.parentGroup == -1
                           ? gShortcutTable->FindKey(palette.paletteNumber, -1, cell, &key)
                           : gShortcutTable->FindKey(palette.parentGroup, cell, palette.paletteNumber, &key);
    return found ? key : 0;
}

// The palette of the pending command, or the flyout that its pending cell links to, with that palette's
// current cell.
bool FindPendingTool(PopupPalette** palette, int16_t* cell) {
    // The test for a negative group has to come first: FindPopupPalette takes a negative id as 0
    // and would answer palette 0 when no command is pending.
    if (!gAppState || gAppState->pendingGroup < 0 || !FindPopupPalette(gAppState->pendingGroup, palette) ||
        !*palette)
        return false;
    *cell = gAppState->pendingItem;
    if (*cell < 0 || *cell >= kPaletteCells)
        return false;
    // A cell without a flyout answers the palette's current cell rather than the pending item.
    // With a link of -37, for example, the lookup below goes to palette 37 and answers its current
    // cell; if that palette is not registered or has no current cell, the linking cell itself
    // stands.
    if ((*palette)->flyoutLinks[*cell] == -1) {
        *cell = (*palette)->selectedCell;
        return *cell >= 0 && *cell < kPaletteCells;
    }
    PopupPalette* flyout = nullptr;
    if ((*palette)->flyoutLinks[*cell] != -1 &&
        FindPopupPalette(std::abs((*palette)->flyoutLinks[*cell]), &flyout) && flyout &&
        flyout->selectedCell >= 0 && flyout->selectedCell < kPaletteCells) {
        *palette = flyout;
        *cell = flyout->selectedCell;
    }
    return true;
}

bool StartsWithNoCase(const String& text, const char16_t* prefix) {
    return text.FindTextNoCase(prefix) == 0;
}

bool ContainsNoCase(const String& text, const char16_t* part) {
    return text.FindTextNoCase(part) >= 0;
}

void CallClick(PopupPalette* palette, int16_t value) {
    if (palette->clickCallback)
        palette->clickCallback(palette, value);
}

// Selects in the parent palette the cell that links to this flyout, and posts it.
void SelectLinkingCell(PopupPalette* palette) {
    PopupPalette* parent = nullptr;
    // While OpenFlyout tracks the button the parent is marked busy, and nothing is posted from
    // here: the press in the parent has already posted the linking cell. A click in a torn-off
    // flyout finds the parent idle and does post.
    if (!FindPopupPalette(palette->parentGroup, &parent) || !parent || parent->flyoutBusy)
        return;
    for (int16_t cell = 0; cell < kPaletteCells; ++cell) {
        if (std::abs(parent->flyoutLinks[cell]) == palette->paletteNumber) {
            if (gAppState)
                gAppState->PostCommand(parent->paletteNumber, cell);
            // The parent keeps its value and changes only its cell, so its highlight moves to the
            // linking cell.
            parent->SetCurrentTool(cell, parent->currentValue);
            return;
        }
    }
}

// A screen point of a window pixel (the frame's client area for no numbered window).
void ToScreen(int16_t window, int32_t x, int32_t y, int32_t* sx, int32_t* sy) {
    int16_t px = static_cast<int16_t>(x), py = static_cast<int16_t>(y);
    SYS_WindowToScreen(window >= 0 ? window : 101, &px, &py);
    *sx = px;
    *sy = py;
}

void Pause() {
    // Short sleep for the loops that poll for events, so that holding the button still does not
    // keep the processor busy.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Waits while the button is held: true when the press becomes a flyout gesture (held longer than the
// delay, or moved into another window or past the cell's right edge), false on a release.
bool WaitFlyoutGesture(PopupPalette* palette, int16_t cell) {
    const uint32_t start = SYS_GetTicks(nullptr);
    const int32_t cellRight = palette->CellOrigin(cell).x + palette->buttonWidth;
    while (gMouseButton != 0) {
        int32_t x = 0, y = 0;
        int16_t window = -1;
        if (SYS_GetEvent(&x, &y, nullptr, nullptr, &window, 2)) {
            // The event just taken may have been the release, so the button is looked at again
            // before the position can count as a gesture.
            if (gMouseButton == 0)
                return false;
            if (window >= 0 && window != palette->windowNumber)
                return true;
            if (window == palette->windowNumber && x > cellRight)
                return true;
        } else {
            Pause();
        }
        // Tested on each pass, with or without an event, so a pointer held quite still opens the
        // flyout too.
        if (!SYS_TicksBefore(SYS_GetTicks(nullptr), start + kFlyoutDelay))
            return true;
    }
    return false;
}

// Opens the flyout of the link next to the cell, tracks the held button in it (choosing a cell, or
// tearing the flyout off when the pointer leaves it to the right) and closes it.
void OpenFlyout(PopupPalette* owner, int16_t cell, int16_t link) {
    PopupPalette* flyout = nullptr;
    // A link to an unregistered palette, or to the owner itself, opens nothing.
    if (!FindPopupPalette(std::abs(link), &flyout) || !flyout || flyout == owner)
        return;
    HideHoverTip();
    // At the cell's right edge on the screen, kept inside the usable screen area.
    const IntPoint origin = owner->CellOrigin(cell);
    int32_t x = 0, y = 0;
    ToScreen(owner->windowNumber, origin.x + owner->buttonWidth, origin.y, &x, &y);
    int32_t areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0;
    int16_t flag = 0;
    SYS_GetScreenArea(&areaLeft, &areaTop, &areaRight, &areaBottom, &flag, 1);
    // A flyout 100 pixels wide that would start at 1900 on an area ending at 1920 is moved back to
    // 1820, so that it ends at the area's edge. The height is treated the same way.
    if (x + flyout->width > areaRight)
        x = areaRight - flyout->width;
    if (y + flyout->height > areaBottom)
        y = areaBottom - flyout->height;
    WindowRecord* record = nullptr;
    // The shared window is created for the first flyout and reused afterwards. It is created again
    // when its record can no longer be found.
    if (gFlyoutWindow == 255 || !FindWindowRecord(gFlyoutWindow, &record)) {
        int16_t number = -1;
        if (!AddWindow(x, y, x + flyout->width, y + flyout->height, kPaletteFlyout, flyout, &number))
            return;
        gFlyoutWindow = number;
        FindWindowRecord(gFlyoutWindow, &record);
    }
    // The window record is pointed at this flyout for as long as it is open and cleared at the
    // end, so the shared window does not go on referring to a palette that has left it.
    if (record)
        record->palette = flyout;
    SYS_SizeWindow(gFlyoutWindow, flyout->width, flyout->height);
    SYS_MoveWindow(gFlyoutWindow, x, y, false);
    // The flyout's own window number and shown state are put aside, because its drawing and lookup
    // by window go through windowNumber, which now has to name the shared window. Each way out
    // after this point must restore the number.
    const int16_t ownWindow = flyout->windowNumber;
    const int16_t wasShown = flyout->displayed;
    flyout->windowNumber = gFlyoutWindow;
    // The flyout shows its current tool highlighted.
    flyout->highlightShown = 1;
    RefreshWindow(gFlyoutWindow, 2);
    PopupPalette::Show(flyout, 0, -1, -1);

    // Track while the button stays down.
    bool attached = true;
    int32_t lastX = x, lastY = y;
    gOpenFlyout = flyout;
    // Makes SelectLinkingCell return early, so that moving over the flyout's cells changes its
    // current tool without posting a command for each one.
    owner->flyoutBusy = 1;
    while (gMouseButton == 1 && attached) {
        int32_t ex = 0, ey = 0;
        int16_t window = -1;
        if (!SYS_GetEvent(&ex, &ey, nullptr, nullptr, &window, 2)) {
            Pause();
            continue;
        }
        if (window < 0)
            continue;
        // Event coordinates belong to whichever window the pointer is over, so they are brought to
        // the screen before they are compared with the flyout's rectangle.
        int32_t sx = 0, sy = 0;
        ToScreen(window, ex, ey, &sx, &sy);
        lastX = sx;
        lastY = sy;
        // Tearing off needs 8 pixels beyond the right edge, so a slight overshoot does not do it.
        // Leaving on another side keeps the flyout attached with its last chosen cell.
        if (sx >= x + flyout->width + 8) {
            attached = false;
            break;
        }
        if (sx >= x && sy >= y && sy < y + flyout->height) {
            const int16_t hit = flyout->HitTestCell(sx - x, sy - y);
            // Acts only when the cell changes, so moves within one cell do not select and redraw
            // it again.
            if (hit >= 0 && hit != flyout->selectedCell) {
                gCommandState = 0;
                flyout->SelectCell(hit);
            }
        }
    }
    owner->flyoutBusy = 0;
    gOpenFlyout = nullptr;
    // The prompt bar's sub-tools closing while still attached end the running step.
    if (attached && flyout->paletteNumber == 36)
        gCommandState = 2;
    // From here the flyout draws into its own window again. This comes before the tear-off and the
    // final Show, which would otherwise act on the shared window.
    flyout->windowNumber = ownWindow;
    RefreshWindow(gFlyoutWindow, 4);
    if (record)
        record->palette = nullptr;
    if (!attached) {
        // Torn off: its outline follows the pointer until the release; it floats where it was dropped.
        SYS_DragOutline(ownWindow, &lastX, &lastY, flyout->width, flyout->height);
        flyout->MoveTo(lastX, lastY, true);
        PopupPalette::Show(flyout, 2, -1, -1);
        return;
    }
    // A flyout that was already floating changed its tool while drawing into the shared window, so
    // its own window has to be brought up to date.
    if (wasShown)
        PopupPalette::Show(flyout, 1, -1, -1);
}

void HideWindowOf(PopupPalette* palette) {
    RefreshWindow(palette->windowNumber, 4);
}

} // namespace

// The value -1 marks a cell without a flyout, without another palette to mirror and without a help
// page. It cannot be 0, since 0 is a valid palette id.
PopupPalette::PopupPalette(const char16_t* keyName) : name(keyName ? keyName : u"") {
    for (int i = 0; i < kPaletteCells; ++i) {
        flyoutLinks[i] = -1;
        mirrorIds[i] = -1;
        cellHasHelp[i] = -1;
    }
}

PopupPalette::~PopupPalette() {
    if (gOpenFlyout == this)
        gOpenFlyout = nullptr;
}

// The tip carries two texts, split by GetCellTip and GetCellHelpName: the hover text in front and,
// behind the first vertical bar, the name of the help page. A null text is stored as empty, and a
// cell out of range is ignored.
void PopupPalette::SetTool(int16_t cell, const char16_t* command, const char16_t* tip) {
    if (cell < 0 || cell >= kPaletteCells)
        return;
    cellCommands[cell] = String(command ? command : u"");
    cellTips[cell] = String(tip ? tip : u"");
}

// Mode 0 paints into the window as it is; modes 1 and 2 bring the window up first. An x of -1
// keeps the present place, whatever y is. The displayed flag is left alone, so callers that open a
// palette set it themselves or through MoveTo.
void PopupPalette::Show(PopupPalette* palette, int mode, int x, int y) {
    if (!palette || palette->windowNumber < 0)
        return;
    if (x != -1)
        palette->MoveTo(x, y, false);
    SysDC* dc = SYS_GetWindowContext(palette->windowNumber);
    if (!dc)
        return;
    // Showing without activating; mode 0 only draws.
    if (mode == 1 || mode == 2)
        RefreshWindow(palette->windowNumber, 2);
    // An owner-drawn palette paints everything in its callback; neither the cells nor the
    // after-draw callback follow.
    if (palette->IsOwnerDrawn()) {
        DrawingContextScope scope(dc);
        palette->ownerDrawCallback(palette);
        return;
    }
    {
        DrawingContextScope scope(dc);
        if (palette->layout == 2)
            SYS_SetColorRGB(palette->background);
        else if (palette->layout == 3)
            SYS_SetColorRGB(gFaceColor);
        else
            SYS_SetColorRGB(RgbColor{});
        SYS_FillRect(2, 0, 0, palette->width + 1, palette->height + 1, 0);
        // A grid paints columns times rows cells, which may be more than cellCount, so unused
        // places at the end get the plain face too. A list palette takes the count from its
        // rectangles. Both stop at kPaletteCells, the size of the cell arrays.
        const int cells = palette->layout == 3 ? static_cast<int>(palette->cellRects.size())
                                               : palette->columns * palette->rows;
        for (int16_t cell = 0; cell < cells && cell < kPaletteCells; ++cell)
            palette->DrawCell(cell == palette->selectedCell && palette->highlightShown ? 1 : 0, cell);
    }
    if (palette->afterDrawCallback)
        palette->afterDrawCallback(palette);
}

void PopupPalette::GetCurrentTool(int16_t* cell, int16_t* value) const {
    if (cell)
        *cell = selectedCell;
    if (value)
        *value = currentValue;
}

// Stores the selection even when the palette has no window to draw in, and redraws just the old
// and the new cell. It posts no command: SelectCell does that, so this method can follow a tool
// chosen elsewhere.
void PopupPalette::SetCurrentTool(int16_t cell, int16_t value) {
    const int16_t old = selectedCell;
    selectedCell = cell;
    currentValue = value;
    if (windowNumber < 0 || !SYS_GetWindowContext(windowNumber))
        return;
    if (IsOwnerDrawn()) {
        if (displayed)
            Show(this, 0, -1, -1);
        return;
    }
    DrawingContextScope scope(SYS_GetWindowContext(windowNumber));
    // The old cell is drawn plain before the new one is highlighted; when both are the same, the
    // one draw below is enough.
    if (old >= 0 && old != cell)
        DrawCell(0, old);
    if (cell >= 0)
        DrawCell(highlightShown ? 1 : 0, cell);
}

// Cells run down the columns in a palette taller than wide, otherwise along the rows. With 2
// columns and 5 rows, cell 7 lies in column 1, row 2. The step is one pixel less than the size
// given, so a width of 32 puts it at x 31; DrawCell passes the width plus one and so steps by the
// full width. HitTestCell numbers cells in the same order, and the two must agree.
IntPoint PopupPalette::GridCellOrigin(int16_t cell, int32_t cellWidth, int32_t cellHeight) const {
    int32_t column = 0, row = 0;
    if (columns < rows && rows > 0) {
        column = cell / rows;
        row = cell % rows;
    } else if (columns > 0) {
        row = cell / columns;
        column = cell % columns;
    }
    return IntPoint{column * (cellWidth - 1), row * (cellHeight - 1)};
}

int16_t PopupPalette::HitTestCell(int32_t x, int32_t y) const {
    // List cells have their own rectangles, with right and bottom edges outside. Where rectangles
    // overlap the first one wins, and a gap between them answers -1.
    if (layout == 3) {
        for (size_t cell = 0; cell < cellRects.size(); ++cell) {
            const PaletteCellRect& r = cellRects[cell];
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                return static_cast<int16_t>(cell);
        }
        return -1;
    }
    // Sizes of 1 or less are refused, because the divisions below use the size minus one.
    if (buttonWidth <= 1 || buttonHeight <= 1 || cellCount <= 0)
        return -1;
    if (windowKind == kPaletteHorizontal || windowKind == kPaletteVertical) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return -1;
        // In these kinds the position along the palette's length alone picks the cell. The
        // one-pixel shift follows the highlight, which is drawn one pixel inside the cell: with
        // 34-pixel cells, x 34 still belongs to cell 0 and x 35 to cell 1. Pixels past the last
        // cell count as the last cell.
        int32_t cell = windowKind == kPaletteHorizontal ? (x < 3 ? 2 : x - 1) / buttonWidth
                                                        : (y < 3 ? 2 : y - 1) / buttonHeight;
        if (cell >= cellCount)
            cell = cellCount - 1;
        return static_cast<int16_t>(cell);
    }
    if (x < 0 || y < 0 || x >= columns * (buttonWidth - 1) + 1 || y >= rows * (buttonHeight - 1) + 1)
        return -1;
    // The last border pixel is inside the bounds but divides to one column too many: with 2
    // columns of width 32, x 62 gives 62 / 31 = 2 and is brought back to column 1.
    int32_t column = x / (buttonWidth - 1), row = y / (buttonHeight - 1);
    if (column >= columns)
        column = columns - 1;
    if (row >= rows)
        row = rows - 1;
    const int32_t cell = columns < rows ? column * rows + row : row * columns + column;
    // A grid may have more places than cells, and the empty ones at the end answer -1.
    return cell < cellCount ? static_cast<int16_t>(cell) : -1;
}

// Draws one cell into the current drawing context and does nothing without one, so callers open a
// DrawingContextScope first. A cell marked in cellHighlights is lit whatever state is passed.
void PopupPalette::DrawCell(int16_t state, int16_t cell) {
    if (cell < 0 || cell >= kPaletteCells || !gCurrentDC)
        return;
    if (layout == 3) {
        DrawListCell(state, cell);
        return;
    }
    // Cells step by the cell size.
    const IntPoint origin = GridCellOrigin(cell, buttonWidth + 1, buttonHeight + 1);
    const int16_t size = IconSize();
    if (cellHighlights[cell] != 0 || state == 1) {
        gToolIcons.DrawIconAlpha("TOOL_HILITE.bmp", size, origin.x + 1, origin.y + 1);
    } else {
        SYS_SetColorRGB(gFaceColor);
        SYS_FillRect(2, origin.x, origin.y, origin.x + buttonWidth, origin.y + buttonHeight, 0);
    }
    if (const char* bitmap = CellBitmap(cell))
        gToolIcons.DrawIconAlpha(bitmap, size, origin.x + 2, origin.y + 2);
}

// A cell with a flyout wears the picture of the flyout's current tool, or of the palette named in
// mirrorIds when one is set there. Its own bitmap is used when that palette is missing or has no
// current cell or picture.
const char* PopupPalette::CellBitmap(int16_t cell) const {
    PopupPalette* mirror = nullptr;
    if (flyoutLinks[cell] != -1 &&
        FindPopupPalette(mirrorIds[cell] >= 0 ? mirrorIds[cell] : std::abs(flyoutLinks[cell]), &mirror) &&
        mirror && mirror->selectedCell >= 0 && mirror->cellBitmaps[mirror->selectedCell])
        return mirror->cellBitmaps[mirror->selectedCell];
    return cellBitmaps[cell];
}

void PopupPalette::DrawListCell(int16_t state, int16_t cell) {
    if (cell >= static_cast<int16_t>(cellRects.size()))
        return;
    const PaletteCellRect& r = cellRects[static_cast<size_t>(cell)];
    const int32_t wide = r.right - r.left;
    // The rectangle's width tells the button size: 19 takes 16-pixel icons and 24 takes 24-pixel
    // ones, both with the small highlight. Other widths use the toolbar's icon size.
    const bool small = wide == 19 || wide == 24;
    // Cells in a group light up from their stored state, which is why RedrawCellGroup can pass
    // state 0 for all of them.
    const bool on = state == 1 || cellHighlights[cell] != 0 || (r.group > 0 && r.state != 0);
    // The small buttons take the small icons.
    const int16_t size = small ? (wide == 19 ? 16 : 24) : IconSize();
    SYS_SetColorRGB(gFaceColor);
    SYS_FillRect(2, r.left, r.top, r.right, r.bottom, 0);
    if (on)
        gToolIcons.DrawIconAlpha(small ? "TOOL_HILITE_SMALL.bmp" : "TOOL_HILITE.bmp", size, r.left, r.top);
    if (const char* bitmap = CellBitmap(cell))
        gToolIcons.DrawIconAlpha(bitmap, size, r.left + 1, r.top + 1);
    // A cell that opens a flyout shows the tear-off arrow in its bottom-right corner.
    if (flyoutLinks[cell] != -1) {
        if (SysBitmap* arrow = gToolIcons.GetIcon("TEAR_ARROW.bmp", 0)) {
            const uint32_t flags = kBitmapRight | kBitmapBottom | kBitmapAlpha;
            DrawBitmapInRect(arrow, IntRect{r.left, r.top, r.right, r.bottom}, flags);
        }
    }
}

// Codes 1 and 2 repaint the whole palette, code 3 a single cell, and other codes do nothing. For
// code 1 or 2 the state and cell are not looked at.
void PopupPalette::Invalidate(int16_t code, int16_t state, int16_t cell) {
    if (code == 1 || code == 2) {
        Show(this, 0, -1, -1);
        return;
    }
    if (code != 3 || windowNumber < 0 || !SYS_GetWindowContext(windowNumber))
        return;
    {
        DrawingContextScope scope(SYS_GetWindowContext(windowNumber));
        DrawCell(state, cell);
    }
    // Lighting a cell that has a flyout also lights the current tool in that flyout if it is on
    // the screen. Drawing the cell plain does not reach the flyout.
    PopupPalette* flyout = nullptr;
    if (state == 1 && cell >= 0 && cell < kPaletteCells && flyoutLinks[cell] != -1 &&
        FindPopupPalette(std::abs(flyoutLinks[cell]), &flyout) && flyout && flyout->IsShown())
        flyout->Invalidate(3, 1, flyout->selectedCell);
}

void PopupPalette::SelectCell(int16_t cell) {
    // Must come before highlightShown is set, because it clears that flag, in this palette too.
    // For a palette that posts commands it clears the highlights of all the others as well, so
    // that one tool stays lit.
    ClearFlyoutHighlights(this);
    highlightShown = 1;
    SetCurrentTool(cell, currentValue);
    if (parentGroup != -1) {
        // A flyout has no command of its own: the pending command names the parent's linking cell,
        // and the flyout's current cell tells which tool is meant. FindPendingTool reads it back
        // in the same way.
        SelectLinkingCell(this);
    } else if (!StartsWithNoCase(name, u"Color Popup") && !ContainsNoCase(name, u"prompt popup")) {
        if (gAppState)
            gAppState->PostCommand(paletteNumber, cell);
    }
}

// Answers 1 when a plain cell was selected or the palette draws itself, and 0 for toggles, for a
// miss and for a click that was refused.
int16_t PopupPalette::OnClick(int16_t* current, int32_t x, int32_t y) {
    HideHoverTip();
    // Clicks are refused while a command state is set, and within the outermost pixel at the left
    // and right. In that case *current is left as the caller had it.
    if (gCommandState || x < 1 || x > width - 1)
        return 0;
    clickX = static_cast<int16_t>(x);
    clickY = static_cast<int16_t>(y);
    if (IsOwnerDrawn()) {
        if (pressCallback)
            pressCallback(this, true);
        if (current)
            *current = selectedCell;
        return 1;
    }
    const int16_t cell = HitTestCell(x, y);
    // The cell is kept in 8 bits, so a miss, -1, is stored as 255.
    lastHitCell = static_cast<uint8_t>(cell);
    highlightShown = 1;
    int16_t taken = 0;
    bool toggle = false;
    if (CellGroup(cell) > 0) {
        // Radio, toggle and momentary cells change state and post nothing.
        toggle = true;
        SetCellState(cell);
    } else if (cell >= 0 && toggleStates[cell] != 0) {
        toggle = true;
        // 0 is a plain cell that selects a tool, 1 a toggle that is off and 2 one that is on. A
        // click swaps 1 and 2 and never leads back to 0.
        toggleStates[cell] = toggleStates[cell] == 1 ? 2 : 1;
        Invalidate(3, toggleStates[cell] == 2 ? 1 : 0, cell);
    } else if (cell >= 0 && cell < cellCount) {
        SelectCell(cell);
        taken = 1;
        if (paletteNumber == 36 && gQuickBar)
            gQuickBar->ResetFields();
        const int16_t link = flyoutLinks[cell];
        // A link below -2 opens its flyout at the press, while -2 and positive links wait for a
        // held or dragged button: -37 opens palette 37 at once, 37 only after the gesture. No
        // second flyout opens while one is being tracked.
        if (!gOpenFlyout && link != -1 && (link < -2 || WaitFlyoutGesture(this, cell))) {
            OpenFlyout(this, cell, link);
            // The cell's picture follows the flyout's current tool, which may just have changed.
            Invalidate(3, 1, cell);
        }
    }
    // Set after the flyout has closed, since the tracking loop puts the state back to 0 at each
    // new cell. From here on OnClick refuses further clicks until the state is cleared.
    if (postsCommands && !toggle && cell >= 0)
        gCommandState = 1;
    CallClick(this, 1);
    if (current)
        *current = selectedCell;
    HideHoverTip();
    if (gAppState && gAppState->currentWindow >= 0)
        RefreshWindow(gAppState->currentWindow, 0);
    return taken;
}

// Takes the text up to the first vertical bar or opening bracket and drops blanks at its end. From
// "Line (two points)|Line Tool" it cuts "Line " and answers "Line". A cell out of range gives an
// empty text.
String PopupPalette::GetCellTip(int16_t cell) const {
    if (cell < 0 || cell >= kPaletteCells)
        return String();
    const String& tip = cellTips[cell];
    int end = tip.Length();
    for (int i = 0; i < tip.Length(); ++i) {
        if (tip[i] == u'|' || tip[i] == u'(') {
            end = i;
            break;
        }
    }
    String out;
    for (int i = 0; i < end; ++i)
        out += tip[i];
    while (out.Length() > 0 && out[out.Length() - 1] == u' ')
        out = String(std::u16string(out.Text(), static_cast<size_t>(out.Length() - 1)).c_str());
    return out;
}

// Answers the text behind the first vertical bar, so "Line (two points)|Line Tool" gives "Line
// Tool". Without a bar the result is empty, which callers take as having no help page.
String PopupPalette::GetCellHelpName(int16_t cell) const {
    String out;
    if (cell < 0 || cell >= kPaletteCells)
        return out;
    const String& tip = cellTips[cell];
    bool after = false;
    for (int i = 0; i < tip.Length(); ++i) {
        if (after)
            out += tip[i];
        else if (tip[i] == u'|')
            after = true;
    }
    return out;
}

// The stored rectangle is updated even for a palette without a window, so that registering it
// later opens the window in the right place.
void PopupPalette::MoveTo(int32_t x, int32_t y, bool markShown) {
    if (windowNumber >= 0)
        SYS_MoveWindow(windowNumber, x, y, false);
    left = x;
    top = y;
    right = x + width;
    bottom = y + height;
    if (markShown)
        displayed = 1;
}

// Turns a palette between horizontal and vertical by giving it a new window and registering it
// again. The current cell, the shown state and the rolled-up edges are carried over. Pointers to
// its old window record are invalid afterwards, and its slot and window number may differ.
void PopupPalette::Flip(int16_t kind) {
    if (kind == windowKind || (kind != kPaletteHorizontal && kind != kPaletteVertical))
        return;
    // The caption moves from one side to the other: the window's outer corner stays where it was.
    WindowRecord* record = nullptr;
    int16_t roll[4] = {};
    const bool hasRecord = windowNumber >= 0 && FindWindowRecord(windowNumber, &record) && record;
    if (hasRecord) {
        int32_t actualLeft = 0, actualTop = 0, actualRight = 0, actualBottom = 0;
        SYS_GetWindowFrameRect(windowNumber, &actualLeft, &actualTop, &actualRight, &actualBottom);
        // The distances from the outer frame to the content are swapped between the axes. With 15
        // pixels at the left and 3 at the top, left moves by -12 and top by +12; the new window
        // has 3 and 15, so its outer corner falls on the same point.
        const int32_t dx = std::abs(actualLeft - left), dy = std::abs(actualTop - top);
        roll[0] = record->rollLeft;
        roll[1] = record->rollRight;
        roll[2] = record->rollTop;
        roll[3] = record->rollBottom;
        left += dy - dx;
        top += dx - dy;
    }
    windowKind = kind;
    // Rows become columns, and the size is worked out again from them. Cell numbers do not change,
    // so the current cell stays valid.
    std::swap(columns, rows);
    const int32_t frame = layout == kPaletteList ? 4 : 0;
    right = left + columns * buttonWidth + frame;
    bottom = top + rows * buttonHeight + frame;
    width = right - left;
    height = bottom - top;

    const int16_t current = selectedCell;
    const bool wasShown = displayed != 0;
    bool registered = false;
    // The palette is taken out of the table so that RegisterPopupPalette can enter it anew. Left
    // in, it would stand in two slots and be deleted twice at the end.
    for (PopupPalette*& slot : gPalettes) {
        if (slot == this) {
            slot = nullptr;
            registered = true;
        }
    }
    if (!registered) {
        // A palette outside the registry keeps its window, which takes the new shape.
        MoveTo(left, top, false);
        if (windowNumber >= 0)
            SYS_SizeWindow(windowNumber, width, height);
        if (wasShown)
            Show(this, 2, -1, -1);
        return;
    }
    // The record goes before the number is reset, as it is found by that number. The edges needed
    // later are already copied into roll.
    if (hasRecord) {
        RemoveWindowRecord(windowNumber);
        delete record;
    }
    windowNumber = -1;
    // RegisterPopupPalette adds two pixels to the cell size of a grid again. Without taking them
    // off here, the cells would grow with each flip.
    if (layout == kPaletteGrid) {
        buttonWidth -= 2;
        buttonHeight -= 2;
    }
    // Registering selects the given cell, so the one current before the flip is passed on.
    RegisterPopupPalette(this, current);

    WindowRecord* fresh = nullptr;
    if (hasRecord && windowNumber >= 0 && FindWindowRecord(windowNumber, &fresh) && fresh) {
        // The roll-up edges turn with the palette.
        const bool toVertical = kind == kPaletteVertical;
        // Turning to vertical moves bottom to left, top to right, left to top and right to bottom.
        // Turning to horizontal is the exact reverse, so two flips give back the original edges. A
        // change to one branch needs the matching change in the other.
        fresh->rollLeft = toVertical ? roll[3] : roll[2];
        fresh->rollRight = toVertical ? roll[2] : roll[3];
        fresh->rollTop = toVertical ? roll[0] : roll[1];
        fresh->rollBottom = toVertical ? roll[1] : roll[0];
    }
    displayed = wasShown ? 1 : 0;
    if (wasShown)
        Show(this, 2, -1, -1);
}

// The position comes in screen pixels. It is converted for the hit test, but the tip is placed
// with the screen values. Off the cells the text stays empty, which makes ShowHoverTip take the
// tip away.
void PopupPalette::OnMouseOver(int32_t x, int32_t y) {
    int16_t wx = static_cast<int16_t>(x), wy = static_cast<int16_t>(y);
    if (windowNumber < 0 || !SYS_ScreenToWindow(windowNumber, &wx, &wy))
        return;
    const int16_t cell = HitTestCell(wx, wy);
    String tip;
    if (cell >= 0 && cell < kPaletteCells) {
        PopupPalette* flyout = nullptr;
        if (flyoutLinks[cell] != -1 && FindPopupPalette(std::abs(flyoutLinks[cell]), &flyout) && flyout &&
            flyout->selectedCell >= 0) {
            // The cell stands for the flyout's current tool.
            tip = FormatTipWithKey(flyout->GetCellTip(flyout->selectedCell),
                                   CellKey(*flyout, flyout->selectedCell));
        } else {
            tip = FormatTipWithKey(GetCellTip(cell), CellKey(*this, cell));
        }
    }
    ShowHoverTip(this, cell, x, y, tip);
}

// Switches the palette to list layout with no cells yet. From then on drawing, hit tests and
// groups go by cellRects instead of columns and rows.
void PopupPalette::CreateCellRects(int16_t) {
    layout = 3;
    cellRects.clear();
}

IntPoint PopupPalette::CellOrigin(int16_t cell) const {
    if (layout == 3) {
        if (cell >= 0 && cell < static_cast<int16_t>(cellRects.size()))
            return IntPoint{cellRects[static_cast<size_t>(cell)].left,
                            cellRects[static_cast<size_t>(cell)].top};
        return IntPoint{0, 0};
    }
    return GridCellOrigin(cell, buttonWidth, buttonHeight);
}

int16_t PopupPalette::CellGroup(int16_t cell) const {
    if (layout != 3 || cell < 0 || cell >= static_cast<int16_t>(cellRects.size()))
        return 0;
    return cellRects[static_cast<size_t>(cell)].group;
}

// The group number decides the behaviour. Up to 100 it is a radio group, where this cell goes on
// and the others off; from 101 to 200 the cell toggles by itself; above 200 it never stays on. In
// group 5 a click turns off the other cells of group 5, while in group 150 it swaps just the
// clicked cell.
void PopupPalette::SetCellState(int16_t cell) {
    const int16_t group = CellGroup(cell);
    if (group <= 0)
        return;
    PaletteCellRect& r = cellRects[static_cast<size_t>(cell)];
    if (group <= 100) {
        for (PaletteCellRect& other : cellRects)
            if (other.group == group)
                other.state = 0;
        r.state = 1;
    } else if (group <= 200) {
        r.state = r.state ? 0 : 1;
    } else {
        r.state = 0;
    }
    RedrawCellGroup(cell);
}

void PopupPalette::RedrawCellGroup(int16_t cell) {
    if (windowNumber < 0 || !SYS_GetWindowContext(windowNumber))
        return;
    DrawingContextScope scope(SYS_GetWindowContext(windowNumber));
    const int16_t group = CellGroup(cell);
    for (int16_t each = 0; each < static_cast<int16_t>(cellRects.size()); ++each)
        if (each == cell || (group > 0 && cellRects[static_cast<size_t>(each)].group == group))
            DrawCell(0, each);
}

// Opens the palette's window, enters the palette in the first free slot and answers that slot, or
// -1 for null or a full table. The table owns the palette from then on; after -1 it still belongs
// to the caller.
int16_t RegisterPopupPalette(PopupPalette* palette, int16_t currentCell) {
    if (!palette)
        return -1;
    int16_t slot = -1;
    for (int16_t i = 0; i < kPaletteSlots; ++i) {
        if (!gPalettes[i]) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        ShowMessageBox(1, String(u"Popup Array FULL!"), String(u"Internal Error"));
        return -1;
    }
    // Room for the highlight and the icon, which are drawn one and two pixels inside the cell.
    // Five columns of 32 pixels thus give a width of 5 * 34 = 170.
    if (palette->layout == 2 && !palette->IsOwnerDrawn()) {
        palette->buttonWidth += 2;
        palette->buttonHeight += 2;
    }
    // A list palette and an owner-drawn one keep the size their builder gave them.
    if (palette->layout != 3 && !palette->IsOwnerDrawn()) {
        palette->width = palette->buttonWidth * palette->columns;
        palette->height = palette->buttonHeight * palette->rows;
    }
    palette->right = palette->left + palette->width;
    palette->bottom = palette->top + palette->height;
    int16_t number = -1;
    // If no window can be added, the palette is registered all the same and keeps its former
    // window number. Drawing and lookup by window pass over a negative number.
    if (AddWindow(palette->left, palette->top, palette->right, palette->bottom, palette->windowKind, palette,
                  &number))
        palette->windowNumber = number;
    palette->selectedCell = currentCell;
    // Help is looked up once, here: a cell counts as having help when it has a command, a help
    // name and a page that exists on disk. Commands and tips must therefore be set before
    // registering.
    for (int cell = 0; cell < kPaletteCells; ++cell) {
        const String help = palette->GetCellHelpName(static_cast<int16_t>(cell));
        palette->cellHasHelp[cell] = -1;
        if (!palette->cellCommands[cell].IsEmpty() && !help.IsEmpty()) {
            const String page = ToolHelpPagePath(help);
            if (!page.IsEmpty() && SYS_FileExists(page.Text()))
                palette->cellHasHelp[cell] = 1;
        }
    }
    gPalettes[slot] = palette;
    return slot;
}

PopupPalette* PaletteInSlot(int slot) {
    return slot >= 0 && slot < kPaletteSlots ? gPalettes[slot] : nullptr;
}

// Negative ids are taken as 0, so a caller whose "none" is -1 has to test for it before calling.
// *out is always written when given, with null if nothing is found.
bool FindPopupPalette(int id, PopupPalette** out) {
    if (id < 0)
        id = 0;
    for (PopupPalette* palette : gPalettes) {
        if (palette && palette->paletteNumber == id) {
            if (out)
                *out = palette;
            return true;
        }
    }
    if (out)
        *out = nullptr;
    return false;
}

PopupPalette* FindPaletteOfWindow(int16_t windowNumber) {
    // Palettes without a window hold a negative number, so a negative search must not be allowed
    // to match them.
    if (windowNumber < 0)
        return nullptr;
    for (PopupPalette* palette : gPalettes) {
        if (palette && palette->windowNumber == windowNumber)
            return palette;
    }
    return nullptr;
}

// Names another palette whose current tool the linking cell shows as its picture. The link itself
// stays, so the flyout that opens is unchanged; a negative value returns to the picture of the
// linked flyout.
int16_t SetPaletteToolId(int16_t paletteId, int16_t value, int16_t cell) {
    PopupPalette* palette = nullptr;
    if (cell < 0 || cell >= kPaletteCells || !FindPopupPalette(paletteId, &palette) || !palette)
        return 0;
    palette->mirrorIds[cell] = value;
    return 1;
}

void SelectPaletteTool(int16_t paletteId, int16_t cell) {
    PopupPalette* palette = nullptr;
    if (!FindPopupPalette(paletteId, &palette) || !palette) {
        if (gAppState)
            RefreshWindow(gAppState->currentWindow, 0);
        return;
    }
    // Clears highlightShown before the cell is set, so a palette that had a current tool shows the
    // new one without a highlight. No command is posted.
    ClearFlyoutHighlights(palette);
    palette->SetCurrentTool(cell, palette->currentValue);
}

// Clears the command state when the pending command is already the palette's current cell, so it
// does not count as a change of tool. It leaves the state alone while the program is quitting or a
// window request waits.
void CheckPaletteCommandDone(PopupPalette* palette) {
    if (!palette || !gCommandState || gQuitRequested || !gAppState || gAppState->windowRequest > 0)
        return;
    if (gAppState->pendingGroup == palette->paletteNumber && gAppState->pendingItem == palette->selectedCell)
        gCommandState = 0;
}

void ClearFlyoutHighlights(PopupPalette* palette) {
    // Null, or a palette that posts commands, clears every palette, because a new command replaces
    // whatever tool was lit. A palette that posts nothing clears its own highlight only.
    const bool all = !palette || palette->postsCommands;
    for (PopupPalette* treated : gPalettes) {
        if (!treated || (!all && treated != palette) || treated->selectedCell < 0)
            continue;
        // The click callback gets 0 here, against 1 on a click, so that the palette's owner learns
        // that its tool is no longer the lit one. Hidden palettes lose the flag without drawing
        // and do not come back lit.
        if (treated->IsShown() && treated->highlightShown) {
            treated->Invalidate(3, 0, treated->selectedCell);
            CallClick(treated, 0);
        }
        treated->highlightShown = 0;
    }
}

// Sets a flyout's current tool from outside without posting a command. Nothing happens when the
// cell has no link or the flyout is not registered.
void SelectFlyoutTool(int16_t paletteId, int16_t cell, int16_t newCurrent) {
    PopupPalette* palette = nullptr;
    PopupPalette* flyout = nullptr;
    if (cell < 0 || cell >= kPaletteCells || !FindPopupPalette(paletteId, &palette) || !palette ||
        palette->flyoutLinks[cell] == -1 ||
        !FindPopupPalette(std::abs(palette->flyoutLinks[cell]), &flyout) || !flyout)
        return;
    flyout->SetCurrentTool(newCurrent, flyout->currentValue);
    // The linking cell shows the flyout's current tool.
    palette->Invalidate(3, palette->selectedCell == cell && palette->highlightShown ? 1 : 0, cell);
}

bool GetPendingToolBitmap(String* tip, const char** bitmap, int16_t* hasHelp) {
    PopupPalette* palette = nullptr;
    int16_t cell = -1;
    if (!FindPendingTool(&palette, &cell))
        return false;
    if (tip)
        *tip = palette->GetCellTip(cell);
    if (bitmap)
        *bitmap = palette->cellBitmaps[cell];
    if (hasHelp)
        *hasHelp = palette->cellHasHelp[cell];
    return true;
}

bool OpenPaletteToolHelp() {
    PopupPalette* palette = nullptr;
    int16_t cell = -1;
    if (!FindPendingTool(&palette, &cell))
        return false;
    const String page = ToolHelpPagePath(palette->GetCellHelpName(cell));
    // The tests run in this order so that the shell is asked only for a page that exists. The
    // answer is false when there is no page or it could not be opened.
    return !page.IsEmpty() && SYS_FileExists(page.Text()) && SYS_ShellOpen(page.Text());
}

int PaletteClickHook(void* object) {
    auto* palette = static_cast<PopupPalette*>(object);
    if (!palette)
        return 0;
    palette->currentValue = 1;
    CallClick(palette, 1);
    return 1;
}

void ShowKeptPalettes() {
    for (PopupPalette* palette : gPalettes) {
        if (!palette || !palette->displayed || palette->windowNumber < 0)
            continue;
        // Serves palettes hidden by event code 7, which leaves their displayed flag set.
        PopupPalette::Show(palette, 1, -1, -1);
        if (palette->highlightShown && palette->selectedCell >= 0)
            palette->Invalidate(3, 1, palette->selectedCell);
    }
}

// The code decides what value means: a palette number for 0 to 3 and 7, where 2 and 7 take -1 for
// all palettes, and a window number for 4, 6 and 8. Code 5 ignores value and repaints. Codes 2 and
// 7 both hide, but 7 keeps the displayed flag, so ShowKeptPalettes can bring the palettes back.
void HandlePaletteEvent(int value, int x, int y, int code) {
    auto byId = [value](PopupPalette** out) { return FindPopupPalette(value, out) && *out; };
    PopupPalette* palette = nullptr;
    switch (code) {
    case 0:
        if (byId(&palette)) {
            HideWindowOf(palette);
            palette->displayed = 0;
            palette->highlightShown = 0;
            if (palette->hideCallback)
                palette->hideCallback(palette);
        }
        break;
    case 1:
    case 3:
        if (byId(&palette)) {
            PopupPalette::Show(palette, code == 1 ? 1 : 2, x, y);
            palette->displayed = 1;
        }
        break;
    case 2:
    case 7:
        for (PopupPalette* each : gPalettes) {
            if (each && (value == -1 || each->paletteNumber == value)) {
                HideWindowOf(each);
                if (code == 2)
                    each->displayed = 0;
            }
        }
        break;
    case 4:
        if ((palette = FindPaletteOfWindow(static_cast<int16_t>(value)))) {
            // Found by window rather than by id, and unlike code 0 this does not call the hide
            // callback.
            palette->displayed = 0;
            palette->highlightShown = 0;
            HideWindowOf(palette);
        }
        break;
    case 5:
        for (PopupPalette* each : gPalettes) {
            if (each && each->IsShown())
                PopupPalette::Show(each, 0, -1, -1);
        }
        // The pending command's cell is drawn highlighted again.
        if (gAppState && FindPopupPalette(gAppState->pendingGroup, &palette) && palette &&
            palette->selectedCell >= 0)
            palette->Invalidate(3, 1, palette->selectedCell);
        break;
    case 6:
    case 8:
        if ((palette = FindPaletteOfWindow(static_cast<int16_t>(value)))) {
            palette->displayed = 1;
            if (code == 8)
                PopupPalette::Show(palette, 2, -1, -1);
        }
        break;
    default:
        break;
    }
}

int16_t HandlePaletteClick(int16_t windowNumber, int32_t x, int32_t y) {
    PopupPalette* palette = FindPaletteOfWindow(windowNumber);
    if (!palette)
        return 0;
    int16_t current = -1;
    palette->OnClick(&current, x, y);
    // The click counts as used whenever the window belongs to a palette, even if OnClick refused
    // it or hit no cell.
    return 1;
}

// The timer is created once and its interval set back to the initial delay. The order of the
// builders decides which slots their palettes take, and with it the order in which loops over the
// table, such as the snapping, meet them.
void BuildPopupPalettes() {
    if (!gHoverTip.timer)
        gHoverTip.timer = new HoverTipTimer;
    gHoverTip.timer->SetIntervalTenths(gHoverTip.initialDelay);
    BuildSelectPopup();
    BuildLinePopup();
    BuildPointPopup();
    BuildCirclePopup();
    BuildArcPopup();
    BuildConicPopup();
    BuildEllipsePopup();
    BuildSplinePopup();
    BuildCornerPopup();
    BuildAuxviewPopup();
    BuildAssemblyPopup();
    BuildTrimPopup();
    BuildXFormPopup();
    InitDimensionTools();
    BuildTextPopup();
    BuildPolygonPopup();
    BuildSailvanePopup();
    BuildShowHidePopup();
    InitLightPopup(1);
}

void DestroyPopupPalettes() {
    // The tip goes first, while its timer still exists to be stopped. Once the timer is null,
    // ShowHoverTip returns at once.
    HideHoverTip();
    delete gHoverTip.timer;
    gHoverTip.timer = nullptr;
    for (PopupPalette*& palette : gPalettes) {
        // The palette's window stays until the window table closes: it must no longer draw the palette.
        WindowRecord* record = nullptr;
        if (palette && palette->windowNumber >= 0 && FindWindowRecord(palette->windowNumber, &record) &&
            record && record->palette == palette) {
            record->palette = nullptr;
            RefreshWindow(palette->windowNumber, 4);
        }
        delete palette;
        palette = nullptr;
    }
    // The next flyout after a rebuild then creates a new shared window instead of looking for the
    // old number.
    gFlyoutWindow = 255;
    gOpenFlyout = nullptr;
    InitLightPopup(0);
    FreeStrokeFont();
    DeleteDimensionStyleTable();
}

// Keys 33 to 127 are shown as their character. Keys 240 to 248 are F1 to F9: 240 - 191 = 49, the
// character 1. Keys 249 to 254 are F10 to F15: 249 - 201 = 48, the character 0 behind "F1". Other
// values, including the 0 that CellKey gives for no shortcut, leave the tip unchanged.
String FormatTipWithKey(const String& tip, int32_t key) {
    String out = tip;
    if (key >= 33 && key <= 127) {
        out.Format(u"%s  [%c]", tip.Text(), static_cast<char16_t>(key));
    } else if (key >= 240 && key <= 248) {
        out.Format(u"%s  [F%c]", tip.Text(), static_cast<char16_t>(key - 191));
    } else if (key >= 249 && key <= 254) {
        out.Format(u"%s  [F1%c]", tip.Text(), static_cast<char16_t>(key - 201));
    }
    return out;
}

// Builds the path from a help name by dropping the listed signs and the blanks at both ends.
// Blanks inside stay, so "Trim / Extend" becomes "Trim  Extend.htm" with two blanks. Path
// separators and dots are among the dropped signs, so what is left is a single file name. The
// result is empty when nothing remains or the folder is unknown.
String ToolHelpPagePath(const String& helpName) {
    static const char16_t kRemoved[] = u"/\\@.!#$%^&*()-+={}[]|:;<>?,~\"'`";
    std::u16string name;
    for (int i = 0; i < helpName.Length(); ++i) {
        const char16_t c = helpName[i];
        bool drop = false;
        for (const char16_t* r = kRemoved; *r; ++r)
            drop = drop || c == *r;
        if (!drop)
            name += c;
    }
    while (!name.empty() && name.front() == u' ')
        name.erase(name.begin());
    while (!name.empty() && name.back() == u' ')
        name.pop_back();
    if (name.empty())
        return String();
    name += u".htm";
    String folder;
    if (!GetInstallFolder(9, folder) || folder.IsEmpty())
        return String();
    folder += name.c_str();
    return folder;
}

namespace {

// The name, place and shown state of a palette window or of the trackball window; false for others.
bool ToolWindowKeys(const WindowRecord& window, String* name, int32_t* x, int32_t* y, bool* shown) {
    if (window.palette) {
        *name = window.palette->name;
        *x = window.palette->left;
        *y = window.palette->top;
        *shown = window.palette->displayed != 0;
        return !name->IsEmpty();
    }
    if (window.kind != kTrackballWindowKind)
        return false;
    *name = u"ViewBall";
    *x = window.left;
    *y = window.top;
    *shown = gAppState && gAppState->IsAuxWindowShown(9);
    return true;
}

} // namespace

// Writes up to four entries, all starting with the window's name: the place, "Displayed",
// "Collapse" and "Flip". LoadPaletteWindowState builds the same keys, so a change to a name or a
// suffix here must be made there too.
void SavePaletteWindowState(WindowRecord* window, const char16_t* file, const char16_t* section) {
    String name;
    int32_t x = 0, y = 0;
    bool shown = false;
    if (!window || !ToolWindowKeys(*window, &name, &x, &y, &shown))
        return;
    if (window->kind != 6) {
        IniPutPair(section, name.Text(), x, y, file);
        IniPutBool(section, (name + u"Displayed").Text(), shown, file);
    }
    if (window->rollLeft || window->rollRight || window->rollTop || window->rollBottom)
        IniPutRect(section, (name + u"Collapse").Text(), window->rollLeft, window->rollRight, window->rollTop,
                   window->rollBottom, file);
    const PopupPalette* palette = window->palette;
    if (palette && (palette->windowKind == kPaletteHorizontal || palette->windowKind == kPaletteVertical))
        IniPutString(section, (name + u"Flip").Text(),
                     palette->windowKind == kPaletteHorizontal ? u"Horizontal" : u"Vertical", file);
}

namespace {

// Whether a tool window placed at (x, y) shows its caption on the screen: a position from a file that
// lies off it (a damaged file, or one from a larger screen) leaves the window where it is, in reach.
bool PaletteCaptionOnScreen(int32_t x, int32_t y) {
    // At least this many pixels must remain between the position and the right and bottom edges.
    // On an area from 0 to 1920, an x of 1904 is accepted and 1905 is not.
    constexpr int32_t kCaptionInReach = 16;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int16_t flag = 0;
    SYS_GetScreenArea(&left, &top, &right, &bottom, &flag, 2);
    if (right < left || bottom < top)
        return true; // no screen to judge by
    return x >= left && y >= top && x <= right - kCaptionInReach && y <= bottom - kCaptionInReach;
}

} // namespace

// Restores place and visibility, then the rolled-up edges, then the direction. The direction comes
// last because Flip replaces the window record and carries the edges over to the new one.
void LoadPaletteWindowState(WindowRecord* window, const char16_t* file, const char16_t* section,
                            bool* flipped) {
    if (flipped)
        *flipped = false;
    String name;
    int32_t x = 0, y = 0;
    bool shown = false;
    if (!window || !ToolWindowKeys(*window, &name, &x, &y, &shown))
        return;
    PopupPalette* palette = window->palette;
    // The shown state is read only together with an accepted position. With a missing or
    // unreachable one, the window keeps both its place and its visibility.
    if (IniGetPair(section, name.Text(), &x, &y, file) && PaletteCaptionOnScreen(x, y)) {
        shown = IniGetBool(section, (name + u"Displayed").Text(), 1, file);
        if (palette) {
            palette->MoveTo(x, y, false);
            if (shown) {
                PopupPalette::Show(palette, 2, -1, -1);
                palette->displayed = 1;
            } else {
                RefreshWindow(palette->windowNumber, 4);
                palette->displayed = 0;
                palette->highlightShown = 0;
            }
        } else {
            SYS_MoveWindow(window->windowNumber, x, y, false);
            UpdateWindowRect(window->windowNumber);
            RefreshWindow(window->windowNumber, shown ? 2 : 4);
            if (gAppState)
                gAppState->SetAuxWindowShown(9, shown ? 1 : 0);
        }
    }
    int32_t a = 0, b = 0, c = 0, d = 0;
    // Each stored value counts just as zero or not, and the first of each pair wins: 1, 1, 0, 1
    // rolls up the left and the bottom edge.
    if (IniGetRect(section, (name + u"Collapse").Text(), &a, &b, &c, &d, file) && (a || b || c || d)) {
        // Roll-up edges: at most one of left and right, one of top and bottom.
        window->rollLeft = static_cast<int16_t>(a != 0);
        window->rollRight = static_cast<int16_t>(a == 0 && b != 0);
        window->rollTop = static_cast<int16_t>(c != 0);
        window->rollBottom = static_cast<int16_t>(c == 0 && d != 0);
        UpdateWindowRect(window->windowNumber);
    }
    String flip;
    if (palette && (palette->windowKind == kPaletteHorizontal || palette->windowKind == kPaletteVertical) &&
        IniGetString(section, (name + u"Flip").Text(), u"", &flip, file) > 0 && !flip.IsEmpty()) {
        // A first letter h in either case means horizontal, and any other text vertical.
        const int16_t kind = (flip[0] == u'h' || flip[0] == u'H') ? kPaletteHorizontal : kPaletteVertical;
        if (kind != palette->windowKind) {
            // Flip may delete the record that window points to, so window must not be used after
            // this. *flipped tells the caller to fetch the record again.
            palette->Flip(kind);
            if (flipped)
                *flipped = true;
        }
    }
}

// Called for each pointer move, with screen coordinates. A first call for a cell only remembers
// it; later moves within the cell start the timer, and when the timer fires the remembered tip
// appears.
void ShowHoverTip(const void* window, int16_t cell, int32_t x, int32_t y, const String& text) {
    HoverTip& tip = gHoverTip;
    if (!tip.timer || !tip.enabled)
        return;
    if (!ToolTipsWanted() || text.IsEmpty()) {
        HideHoverTip(true);
        return;
    }
    if (window == tip.window && cell == tip.cell) {
        // A repeated call for the same pixel changes nothing, so a resting pointer does not keep
        // putting off its own tip.
        if (x == tip.x && y == tip.y)
            return;
        tip.x = x;
        tip.y = y;
        if (!SameTextNoCase(text, tip.text)) {
            // The old text is taken off the screen before the new one is stored, and the new one
            // then waits for the timer like a fresh tip.
            HideTipOnly();
            tip.text = text;
        }
        // A visible tip follows the pointer. Otherwise the timer starts over with each move, so it
        // fires once the pointer rests. A text of one single blank never starts it.
        if (tip.shown) {
            SYS_ShowTooltip(1, x, y, tip.text.Text());
        } else if (!(tip.text.Length() == 1 && tip.text[0] == u' ')) {
            tip.timer->Stop();
            tip.timer->SetActive(true);
        }
        return;
    }
    // Compared before HideHoverTip clears the remembered window. Within one window the interval
    // stays at the reshow delay once a tip has been shown, while another window goes back to the
    // initial delay. The new values are stored afterwards, since hiding clears them.
    const bool otherWindow = window != tip.window;
    HideHoverTip(otherWindow);
    tip.text = text;
    tip.window = window;
    tip.cell = cell;
    tip.x = x;
    tip.y = y;
}

// Forgets the cell as well as hiding the tip, so the next move counts as a first visit. With
// restart the timer returns to the initial delay, 8 tenths of a second.
void HideHoverTip(bool restart) {
    gHoverTip.window = nullptr;
    gHoverTip.cell = -1;
    gHoverTip.text = String();
    HideTipOnly();
    if (restart && gHoverTip.timer)
        gHoverTip.timer->SetIntervalTenths(gHoverTip.initialDelay);
}

void SetHoverTipsEnabled(bool on) {
    gHoverTip.enabled = on ? 1 : 0;
}

bool IsHoverTipShown() {
    return gHoverTip.shown;
}

namespace {

// One window's edges against the dragged rectangle, test by test; a test that applies moves x or y
// so that the edges meet and sets the code.
struct SnapTarget {
    int32_t l, t, r, b;
    int32_t* x;
    int32_t* y;
    int32_t width, height;
    int16_t* code;

    // Edges are compared only where the two rectangles overlap along the other axis, or miss each
    // other by less than 6 pixels, so that a distant window in line with the dragged one does not
    // attract it.
    bool AlongX() const { return *x < r + 6 && *x + width > l - 6; }
    bool AlongY() const { return *y < b + 6 && *y + height > t - 6; }
    // 6 top to bottom, 7 bottom to bottom.
    void BottomEdges() {
        // An edge catches within 5 pixels. With the target's bottom at 100, a dragged top at 104
        // moves to 100, while one at 106 stays. The top edge is tried first, and the bottom edge
        // only if that fails.
        if (AlongX() && std::abs(*y - b) < 6) {
            *y = b;
            *code = 6;
        } else if (AlongX() && std::abs(*y + height - b) < 6) {
            *y = b - height;
            *code = 7;
        }
    }
    // 1 left to left, 2 right to left.
    void LeftEdges() {
        if (AlongY() && std::abs(*x - l) < 6) {
            *x = l;
            *code = 1;
        } else if (AlongY() && std::abs(*x + width - l) < 6) {
            *x = l - width;
            *code = 2;
        }
    }
    // 3 top to top, 4 bottom to top.
    void TopEdges() {
        if (AlongX() && std::abs(*y - t) < 6) {
            *y = t;
            *code = 3;
        } else if (AlongX() && std::abs(*y + height - t) < 6) {
            *y = t - height;
            *code = 4;
        }
    }
    // 5 left to right.
    void RightEdge() {
        if (AlongY() && std::abs(*x - r) < 6) {
            *x = r;
            *code = 5;
        }
    }
};

} // namespace

// Adjusts a dragged window's position in place: first against the shown palettes, then the
// trackball and side windows, and last the screen, which therefore has the final word. *edge tells
// which window edge was met, or 0; meeting the screen does not change it.
void SnapWindowToPalettes(int32_t window, int32_t* x, int32_t* y, int32_t width, int32_t height,
                          int16_t* edge) {
    int16_t code = 0;
    auto target = [&](int32_t number, SnapTarget* out) {
        *out = SnapTarget{0, 0, 0, 0, x, y, width, height, &code};
        // The dragged window is left out, as it would otherwise snap to its own old place. Unused
        // entries come as -1 and are passed over.
        return number >= 0 && number != window &&
               SYS_GetWindowRect(number, &out->l, &out->t, &out->r, &out->b);
    };
    SnapTarget other{};
    for (PopupPalette* palette : gPalettes) {
        if (!palette || !palette->IsShown() || !target(palette->windowNumber, &other))
            continue;
        other.BottomEdges();
        other.LeftEdges();
        other.TopEdges();
        other.RightEdge();
    }
    // The trackball and the side windows, when open.
    if (gAppState) {
        const int32_t others[] = {gAppState->IsAuxWindowShown(9) ? gAppState->GetAuxWindowId(9) : -1,
                                  gAppState->sideWindows[0], gAppState->sideWindows[1]};
        for (int32_t number : others) {
            if (!target(number, &other))
                continue;
            // The tests run in another order here than for palettes. As a later test overwrites
            // both position and code, the order decides the result near a corner.
            other.RightEdge();
            other.BottomEdges();
            other.LeftEdges();
            other.TopEdges();
        }
    }
    // Anything within 8 pixels of the zero line moves onto it, so both -8 and 8 become 0.
    if (*x >= -8 && *x <= 8)
        *x = 0;
    if (*y >= -8 && *y <= 8)
        *y = 0;
    int32_t areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0;
    int16_t flag = 0;
    SYS_GetScreenArea(&areaLeft, &areaTop, &areaRight, &areaBottom, &flag, 1);
    // The right and bottom edges use the usable area and the same reach of 8 pixels. The window
    // keeps its size, and its origin is moved so that the far edge meets the area's edge.
    if (std::abs(areaRight - (*x + width)) < 9)
        *x = areaRight - width;
    if (std::abs(areaBottom - (*y + height)) < 9)
        *y = areaBottom - height;
    if (edge)
        *edge = code;
}

// Places the tip 6 pixels right of and 16 below the pointer, and on the other side where it would
// leave the usable area. Each axis is decided by itself. At x 1900 with a width of 80 and an area
// ending at 1920, 1906 + 80 is too far, so the tip starts at 1820.
void PlaceTooltipRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t* left, int32_t* top) {
    int32_t areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0;
    int16_t flag = 0;
    SYS_GetScreenArea(&areaLeft, &areaTop, &areaRight, &areaBottom, &flag, 1);
    *left = x + 6;
    *top = y + 16;
    if (*left + width > areaRight)
        *left = x - width;
    if (*top + height > areaBottom)
        *top = y - height;
}
