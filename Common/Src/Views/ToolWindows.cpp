// Tool windows and drawing windows found by place: the caption menu of layouts and roll-up edges,
// placing palettes and the trackball window, hover tips, and the drawing window under a screen point.
#include "Views/WindowTable.h"

#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/WindowRecord.h"
#include "Shell/MenuBar.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/SysObject.h"

namespace {

// The caption menu's own group: the menu answers with (group, item).
constexpr int16_t kRollUpMenuGroup = 61;

// Setting an edge clears its opposite, so a toggle that sets one never leaves both set; both may
// be clear. With top 1 and bottom 0, toggling bottom gives top 0 and bottom 1, and toggling bottom
// again leaves both 0.
void Toggle(int16_t* edge, int16_t* opposite) {
    *edge = *edge ? 0 : 1;
    if (*edge)
        *opposite = 0;
}

} // namespace

// The slots are searched in table order and the first drawing window wins. outIndex receives the
// slot, not the window number; when there is no drawing window it stays -1 and the four
// coordinates are not written.
int GetFirstDrawingWindowRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom, int* outIndex) {
    *outIndex = -1;
    for (int slot = 0; slot < kWindowPlaces; ++slot) {
        WindowRecord* record = gWindows[slot];
        if (!record || record->kind != kDrawingWindowKind)
            continue;
        SYS_GetWindowRect(record->windowNumber, left, top, right, bottom);
        *outIndex = slot;
        return 1;
    }
    return 0;
}

int DrawingWindowAtPoint(int32_t x, int32_t y, int16_t* outId, WindowRecord** outRecord) {
    WindowRecord* record = SYS_WindowRecordFromPoint(x, y);
    // The platform hands back whatever record is bound there; only one of the table's drawing windows
    // counts, so a stale binding can never pass for a drawing.
    WindowRecord* listed = nullptr;
    if (!record || !FindWindowRecord(record->windowNumber, &listed) || listed != record ||
        record->kind != kDrawingWindowKind) {
        // Both outputs are optional, and a miss overwrites them, so a caller never goes on with
        // the window of an earlier call.
        if (outId)
            *outId = -1;
        if (outRecord)
            *outRecord = nullptr;
        return 0;
    }
    if (outId)
        *outId = record->windowNumber;
    if (outRecord)
        *outRecord = record;
    return 1;
}

int DrawingWindowAtEventPoint(const IntPoint& point, int16_t* outId, WindowRecord** outRecord) {
    return DrawingWindowAtPoint(point.x, point.y, outId, outRecord);
}

void ClearWindowBackground() {
    if (!gAppState || !gAppState->redrawEnabled)
        return;
    WindowRecord* record = nullptr;
    if (!FindCurrentWindowRecord(&record))
        return;
    // The fill starts at the window's own corner, so only the record's size enters: edges at 100
    // and 299 give 200.
    SYS_SetPen(0, 1, 1);
    SYS_FillRect(1, 0, 0, record->right - record->left + 1, record->bottom - record->top + 1, 0);
}

// Only reports the choice; the caller applies it. Items 1 and 2 are the layouts, 4 to 7 the top,
// right, bottom and left edges, and 0 means that nothing usable was picked.
int ShowRollUpMenu(const RollUpMenuState& state, int32_t x, int32_t y) {
    PopupMenu menu(kRollUpMenuGroup);
    menu.AddItem(1, StringRef(4621).GetString());
    menu.AddItem(2, StringRef(4622).GetString());
    menu.AddSeparator();
    // The text number follows the item number: item 4 takes text 4623, item 7 takes 4626.
    for (int16_t item = 4; item <= 7; ++item)
        menu.AddItem(item, StringRef(4619 + item).GetString());
    menu.CheckItem(1, state.layoutHorizontal != 0);
    menu.CheckItem(2, state.layoutVertical != 0);
    menu.EnableItem(1, state.layoutEnabled != 0);
    menu.EnableItem(2, state.layoutEnabled != 0);
    menu.CheckItem(4, state.rollTop != 0);
    menu.CheckItem(5, state.rollRight != 0);
    menu.CheckItem(6, state.rollBottom != 0);
    menu.CheckItem(7, state.rollLeft != 0);
    int16_t group = 0;
    const int32_t item = menu.Show(state.windowId, x, y, 0, &group);
    // Number 3 is skipped where the separator stands, so it is refused like an answer from another
    // menu group.
    return group == kRollUpMenuGroup && item >= 1 && item <= 7 && item != 3 ? item : 0;
}

// Item 0 and the layout items change nothing, so the answer of ShowRollUpMenu can be passed on
// without a test.
void ApplyRollUpChoice(int item, int16_t* rollTop, int16_t* rollRight, int16_t* rollBottom,
                       int16_t* rollLeft) {
    switch (item) {
    case 4:
        Toggle(rollTop, rollBottom);
        break;
    case 5:
        Toggle(rollRight, rollLeft);
        break;
    case 6:
        Toggle(rollBottom, rollTop);
        break;
    case 7:
        Toggle(rollLeft, rollRight);
        break;
    default:
        break;
    }
}

void ToolWindowCaptionMenu(int windowId, int32_t x, int32_t y) {
    WindowRecord* record = nullptr;
    if (!FindWindowRecord(windowId, &record))
        return;
    RollUpMenuState state;
    state.windowId = static_cast<int16_t>(windowId);
    PopupPalette* palette = record->palette;
    if (palette) {
        // The colour and pattern palettes keep their shape; the tool bar keeps it while its cells are
        // placed one by one.
        const int16_t number = palette->paletteNumber;
        state.layoutEnabled = number != 250 && number != 251 && !(number == 100 && palette->layout == 3);
        state.layoutHorizontal = palette->windowKind == kPaletteHorizontal;
        state.layoutVertical = palette->windowKind == kPaletteVertical;
    }
    state.rollTop = record->rollTop;
    state.rollRight = record->rollRight;
    state.rollBottom = record->rollBottom;
    state.rollLeft = record->rollLeft;
    const int item = ShowRollUpMenu(state, x, y);
    // Flip is reached only by a layout choice on a palette that allows it. Every other answer goes
    // to ApplyRollUpChoice, which changes the record's flags for 4 to 7 and ignores the rest.
    if ((item == 1 || item == 2) && palette && state.layoutEnabled)
        palette->Flip(item == 1 ? kPaletteHorizontal : kPaletteVertical);
    else
        ApplyRollUpChoice(item, &record->rollTop, &record->rollRight, &record->rollBottom, &record->rollLeft);
}

void PlaceToolWindow(WindowRecord* record, int32_t x, int32_t y, int show) {
    if (!record)
        return;
    if (IsPaletteWindowKind(record->kind)) {
        if (!record->palette)
            return;
        record->palette->MoveTo(x, y, show != 0);
        if (show)
            PopupPalette::Show(record->palette, 2, -1, -1);
        return;
    }
    if (record->kind != kTrackballWindowKind)
        return;
    // The clamp may change these copies. The record is filled from them below, so that its edges
    // agree with the position given to SYS_MoveWindow.
    int32_t width = record->right - record->left, height = record->bottom - record->top;
    ClampRectToScreen(&x, &y, &width, &height);
    if (show) {
        RefreshWindow(record->windowNumber, 3);
        // TrackballSettings::Refresh paints nothing while this flag is clear, so it is set before
        // the redraw at the end. With show 0 the window still moves and the flag keeps its value.
        if (gAppState)
            gAppState->SetAuxWindowShown(9, 1);
    }
    SYS_MoveWindow(record->windowNumber, x, y, false);
    record->left = x;
    record->top = y;
    record->right = x + width;
    record->bottom = y + height;
    record->Redraw();
}

// With tool tips switched off the call ends before either branch. Otherwise a window that is no
// palette takes down the tip that a palette may have left.
void WindowRecord::OnHover(int32_t x, int32_t y) {
    if (!gPrefsManager || !gPrefsManager->generalGroup || !gPrefsManager->generalGroup->ToolTips)
        return;
    if ((kind == kPaletteHorizontal || kind == kPaletteVertical || kind == kPaletteFlyout) && palette)
        OnMouseOver(x, y);
    else
        HideHoverTip();
}
