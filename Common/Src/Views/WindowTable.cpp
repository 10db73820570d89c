// The window table: records by slot and by window number, adding and removing them, redraw requests and
// tool-window states.
#include "Views/WindowTable.h"

#include "Dialogs/PrintPages.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/SysWindows.h"
#include "Platform/WindowRecord.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"
#include "UserIo/DialogCollapseTimer.h"
#include "UserIo/PopupPalette.h"
#include "Views/Trackball.h"

// Keeps the window records in one fixed array, found by slot or by window number. AddWindow
// appends at gWindowCount and RemoveWindowRecord closes the gap it makes, so the used places stay
// packed from 0 and the count is also the next free slot. Both then update the menu items that
// depend on free room. The records also carry each window's full rectangle, which RollUp leaves
// alone while the window is shrunk to a strip, so that Unroll can restore it.
WindowRecord* gWindows[kWindowPlaces] = {};
int16_t gWindowCount = 0;

namespace {

// The size is settled first, so the later shift to high - size cannot fall below low. With low 0,
// high 1000 and size 300, a start of 900 would reach 1199 and becomes 700.
void ClampSpan(int32_t* start, int32_t* size, int32_t low, int32_t high) {
    if (*size > high - low) {
        *start = 0;
        *size = high - low;
    } else if (*start + *size - 1 > high) {
        *start = high - *size;
    } else if (*start < low) {
        *start = low + 1;
    }
}

// New and Open stay enabled while the table has room for another window.
void EnableNewWindowItems() {
    // Windows can be added or removed while there is no menu bar.
    if (!gMainMenuBar)
        return;
    gMainMenuBar->EnableItem(129, 1, gWindowCount < kWindowPlaces);
    gMainMenuBar->EnableItem(129, 2, gWindowCount < kWindowPlaces);
}

} // namespace

// Only forgets the records: unlike CloseAllWindowRecords it destroys no window and deletes no
// record.
void ClearWindowTable() {
    for (WindowRecord*& slot : gWindows)
        slot = nullptr;
    gWindowCount = 0;
}

// The palette must be null or really point to a PopupPalette, as the cast from void* checks
// nothing. Answers 1 on success; on 0 the table is as before and outId is not written.
int AddWindow(int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t kind, void* palette,
              int16_t* outId) {
    if (gWindowCount >= kWindowPlaces) {
        ShowMessageBox(1, String(u"gWindows[] Array FULL!"), String(u"Internal Error"));
        return 0;
    }
    auto* record = new WindowRecord;
    record->kind = kind;
    record->left = left;
    record->top = top;
    record->right = right;
    record->bottom = bottom;
    record->palette = static_cast<PopupPalette*>(palette);
    // The record enters its slot before the window is created, but the count rises only after
    // success. A failure therefore has just this slot to clear and the record to delete.
    const int slot = gWindowCount;
    gWindows[slot] = record;
    if (!SYS_CreateWindow(record)) {
        gWindows[slot] = nullptr;
        delete record;
        return 0;
    }
    if (outId)
        *outId = record->windowNumber;
    ++gWindowCount;
    if (kind == kDrawingWindowKind) {
        // A new drawing's sheet follows the printer page; without a known printer the unit's default
        // sheet stays, so that the sheet never has a size of nothing.
        record->printLayout.sizeChoice = 0;
        double height = 0.0, width = 0.0;
        if (GetPrintablePageSize(height, width, 0.0, 1.0)) {
            // The sides are stored negated: a printable width of 8.5 is kept as -8.5.
            record->printLayout.width = -width;
            record->printLayout.height = -height;
        }
    }
    EnableNewWindowItems();
    return 1;
}

// The output is cleared before any test, so callers may check the pointer instead of the answer,
// as IsWindowModified does.
int FindWindowRecord(int windowId, WindowRecord** outRecord) {
    if (outRecord)
        *outRecord = nullptr;
    // 0xFFFF and every other number with bit 15 set name no window.
    if (windowId < 0 || (windowId & 0x8000))
        return 0;
    for (int slot = 0; slot < kWindowPlaces; ++slot) {
        if (gWindows[slot] && gWindows[slot]->windowNumber == windowId) {
            if (outRecord)
                *outRecord = gWindows[slot];
            return 1;
        }
    }
    return 0;
}

// Without the application state there is no current window, and the output is null as for an
// unknown number.
int FindCurrentWindowRecord(WindowRecord** outRecord) {
    if (!gAppState) {
        if (outRecord)
            *outRecord = nullptr;
        return 0;
    }
    return FindWindowRecord(gAppState->currentWindow, outRecord);
}

void RemoveWindowRecord(int windowId) {
    for (int slot = 0; slot < kWindowPlaces; ++slot) {
        if (!gWindows[slot] || gWindows[slot]->windowNumber != windowId)
            continue;
        // Later records move down one slot: removing slot 1 of four puts slot 2 into 1 and 3 into
        // 2. A slot index kept from before the call may then name another window; window numbers
        // do not change.
        for (int later = slot; later + 1 < kWindowPlaces; ++later)
            gWindows[later] = gWindows[later + 1];
        // In a full table the shift leaves the last pointer in two places, so the last one is
        // cleared.
        gWindows[kWindowPlaces - 1] = nullptr;
        if (gWindowCount > 0)
            --gWindowCount;
        EnableNewWindowItems();
        // The record has already left the table, so a lookup of this number during the destruction
        // finds nothing.
        SYS_DestroyWindowNumber(windowId);
        return;
    }
}

void CloseAllWindowRecords() {
    for (WindowRecord*& slot : gWindows) {
        if (!slot)
            continue;
        // The number is read from the record, so the window goes before the record is deleted.
        if (slot->windowNumber >= 0)
            SYS_DestroyWindowNumber(slot->windowNumber);
        delete slot;
        slot = nullptr;
    }
    gWindowCount = 0;
}

// The number -1 asks about the current window. Both the window's own mark and that of the
// application state must be set; an unknown window answers 0.
int IsWindowModified(int windowId) {
    WindowRecord* record = nullptr;
    if (windowId == -1)
        FindCurrentWindowRecord(&record);
    else
        FindWindowRecord(windowId, &record);
    return record && record->modified && gAppState && gAppState->modified ? 1 : 0;
}

void UpdateWindowRect(int windowId) {
    WindowRecord* record = nullptr;
    if (!FindWindowRecord(windowId, &record))
        return;
    SYS_GetWindowRect(windowId, &record->left, &record->top, &record->right, &record->bottom);
}

void ClampRectToScreen(int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
    // Several monitors make one rectangle's placement ambiguous: it is left to the user.
    if (SYS_GetMonitorCount() != 1)
        return;
    int32_t left, top, right, bottom;
    int16_t flag;
    SYS_GetScreenArea(&left, &top, &right, &bottom, &flag, 2);
    // Without a usable work area there is nothing to fit into; the rectangle stays as saved.
    if (right <= left || bottom <= top)
        return;
    ClampSpan(x, width, left, right);
    ClampSpan(y, height, top, bottom);
}

// The place is a slot, not a window number. The outputs are written only when the answer is true.
bool GetToolWindowState(int place, int32_t* left, int32_t* top, String* name, int16_t includeHidden,
                        int16_t* displayed) {
    if (place < 0 || place >= kWindowPlaces || !gWindows[place])
        return false;
    const WindowRecord& window = *gWindows[place];
    if (window.kind == kTrackballWindowKind) {
        *left = window.left;
        *top = window.top;
        *name = u"ViewBall";
        *displayed = gAppState ? static_cast<int16_t>(gAppState->IsAuxWindowShown(9)) : 1;
        return true;
    }
    if (!IsPaletteWindowKind(window.kind) || !window.palette || window.palette->name.IsEmpty())
        return false;
    if (!window.palette->displayed && !includeHidden)
        return false;
    *left = window.palette->left;
    *top = window.palette->top;
    *name = window.palette->name;
    *displayed = window.palette->displayed;
    return true;
}

// Counting stops at the limit, so a limit of 1 just asks whether there is a drawing window at all.
int CountDrawingWindows(int limit) {
    int count = 0;
    for (int place = 0; place < kWindowPlaces && count < limit; ++place) {
        if (gWindows[place] && gWindows[place]->kind == kDrawingWindowKind)
            ++count;
    }
    return count;
}

// Answers 1 even when redrawing is switched off and nothing was selected; only the number -1 gives
// 0.
int16_t RefreshWindow(int16_t window, int16_t mode) {
    if (window == -1)
        return 0;
    if (!gAppState || gAppState->redrawEnabled)
        SYS_SelectWindow(window, mode);
    return 1;
}

// The rectangle is relative to the window's own corner: a record from 100 to 500 across gives 0 to
// 400. An unknown window gets 400 by 400, so callers always have a size to work with.
void GetWindowPixelRect(int windowId, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
    WindowRecord* record = nullptr;
    *left = 0;
    *top = 0;
    if (!FindWindowRecord(windowId, &record)) {
        *right = 400;
        *bottom = 400;
        return;
    }
    *right = record->right - record->left;
    *bottom = record->bottom - record->top;
}

void WindowRecord::SetRect(int32_t newLeft, int32_t newTop, int32_t newRight, int32_t newBottom) {
    // While rolled up, the fields hold the rectangle that Unroll restores and must not be
    // overwritten.
    if (rolledUp)
        return;
    left = newLeft;
    top = newTop;
    right = newRight;
    bottom = newBottom;
    if (palette) {
        // The palette follows the new corner but keeps its own size, which must be taken before
        // its edges change: one from 10 to 110 moved to 50 ends at 150.
        const int32_t width = palette->right - palette->left, height = palette->bottom - palette->top;
        palette->left = left;
        palette->top = top;
        palette->right = left + width;
        palette->bottom = top + height;
    }
    SYS_InvalidateWindowRect(windowNumber, 0, 0, -1, -1);
}

void WindowRecord::RollUp() {
    if (rolledUp || !(rollLeft || rollRight || rollTop || rollBottom))
        return;
    // Set before the platform calls, so that a SetRect arriving during them is ignored.
    rolledUp = 1;
    int32_t stripLeft = left, stripTop = top, stripRight = right, stripBottom = bottom;
    // Left wins over right and top over bottom; one flag of each pair gives a strip in a corner. A
    // window from 100 to 300 across with rollRight shrinks to 290 to 300 at full height.
    if (rollLeft)
        stripRight = left + 10;
    else if (rollRight)
        stripLeft = right - 10;
    if (rollTop)
        stripBottom = top + 10;
    else if (rollBottom)
        stripTop = bottom - 10;
    // Shrinks first and moves second, while Unroll moves first and grows second, so between the
    // two calls the window stays within its full rectangle. Strips at the left or top keep their
    // corner and need no move.
    SYS_SizeWindow(windowNumber, stripRight - stripLeft, stripBottom - stripTop);
    if (rollRight || rollBottom)
        SYS_MoveWindow(windowNumber, stripLeft, stripTop, false);
}

void WindowRecord::Unroll() {
    if (!rolledUp)
        return;
    if (rollRight || rollBottom)
        SYS_MoveWindow(windowNumber, left, top, false);
    SYS_SizeWindow(windowNumber, right - left, bottom - top);
    // Cleared last, so the full rectangle stays protected from SetRect until the window has its
    // size back.
    rolledUp = 0;
}

void RollUpToolWindows(int windowId) {
    // Dialogs that collapse to an edge go first, as the pointer has left them for a window.
    if (windowId != 0)
        CollapseOtherDialogs(nullptr);
    for (WindowRecord* record : gWindows) {
        if (!record)
            continue;
        // Only the window with this number opens; RollUp passes over those that have no roll edge
        // or are already rolled up.
        if (record->windowNumber == windowId)
            record->Unroll();
        else
            record->RollUp();
    }
}

void WindowRecord::OnMouseOver(int32_t x, int32_t y) {
    if (palette)
        palette->OnMouseOver(x, y);
    else
        HideHoverTip();
}

void WindowRecord::OnDoubleClick(int flag, int32_t x, int32_t y) {
    if (!flag || !gAppState)
        return;
    // The palette is tested first, so a window that has one never reaches the tests of its kind.
    if (palette)
        gAppState->CallWindowObjectHook(palette);
    else if (kind == kDrawingWindowKind)
        gAppState->CallDrawingWindowHook(windowNumber);
    else if (kind == kTrackballWindowKind && gTrackball)
        gTrackball->OnDoubleClick(x, y);
}
