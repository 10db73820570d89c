// The View and Window menus' commands, the Edit menu's arrange sub-menu and the key-only commands.
#include "Shell/ViewMenu.h"

#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ObjectInfo.h"
#include "Drafting/BomDialog.h"
#include "Model/AppState.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/MenuBar.h"
#include "Tools/ConstructionLineDialog.h"
#include "Tools/SelectMask.h"
#include "Tools/SnapFilters.h"
#include "UserIo/DialogManager.h"
#include "UserIo/PopupPalette.h"
#include "Views/ShadeOptions.h"
#include "Views/Trackball.h"
#include "Views/WindowTable.h"

namespace {

constexpr int16_t kWindowMenu = 138;
constexpr int kTrackballSlot = 9;
constexpr int kAllPalettesSlot = 22;

// Toggles the shown flag of a slot of the application state; true when it is now shown.
bool ToggleSlot(AppState& state, int slot) {
    const int shown = state.IsAuxWindowShown(slot) ? 0 : 1;
    state.SetAuxWindowShown(slot, shown);
    return shown != 0;
}

void CheckWindowItem(int item, bool on) {
    if (gMainMenuBar)
        gMainMenuBar->CheckItem(kWindowMenu, item, on);
}

// Hides every palette and dialog, or shows again those that were shown before.
void HideOrShowAllPalettes(AppState& state) {
    const bool hidden = ToggleSlot(state, kAllPalettesSlot);
    CheckWindowItem(kAllPalettesSlot, hidden);
    if (hidden) {
        HandlePaletteEvent(-1, 0, 0, 7);
        RefreshAllDialogs(0);
        RefreshWindow(static_cast<int16_t>(state.GetAuxWindowId(14)), 4);
        RefreshWindow(static_cast<int16_t>(state.GetAuxWindowId(kTrackballSlot)), 4);
    } else {
        ShowKeptPalettes();
        RefreshAllWindows(1);
        RefreshAllDialogs(1);
        if (state.IsAuxWindowShown(kTrackballSlot))
            RefreshWindow(static_cast<int16_t>(state.GetAuxWindowId(kTrackballSlot)), 2);
    }
    if (gMainMenuBar)
        for (int item : {1, 2, 3, 4, 5, 30, 17, 6, 7, 9, 11, 12, 20, 14, 15, 16, 19})
            gMainMenuBar->EnableItem(kWindowMenu, item, !hidden);
}

} // namespace

// Minimal until the View menu is built: it will run every item's view command; so far only Shade Options
// (item 34) runs.
void ViewMenuCommand(int16_t item) {
    // The rotate items by the trackball's step: 61 and 60 about the screen's X axis, 62 and 63 about Y.
    static const struct {
        int16_t item;
        int code;
    } kRotateItems[] = {{61, 0}, {60, 1}, {62, 2}, {63, 3}};
    for (const auto& rotate : kRotateItems)
        if (item == rotate.item) {
            RotateViewCommand(rotate.code);
            return;
        }
    if (item == 34)
        ShadeOptionsCommand();
}

void PaletteMenuCommand(int16_t item) {
    AppState* state = gAppState;
    if (!state)
        return;
    switch (item) {
    case 1:
    case 11:
    case 17:
    case 19: {
        const bool shown = ToggleSlot(*state, item);
        CheckWindowItem(item, shown);
        HandlePaletteEvent(state->GetAuxWindowId(item), 0, 0, shown ? 8 : 4);
        break;
    }
    case kTrackballSlot: {
        const bool shown = ToggleSlot(*state, kTrackballSlot);
        CheckWindowItem(kTrackballSlot, shown);
        RefreshWindow(static_cast<int16_t>(state->GetAuxWindowId(kTrackballSlot)), shown ? 2 : 4);
        break;
    }
    case 12:
        SnapFiltersCommand(-2);
        break;
    case 14:
        ToggleSlot(*state, 14);
        ModelExplorerCommand(-2, 0);
        break;
    case 15:
        OpenSelectMask(gSelection);
        gCommandState = 1;
        break;
    case 16:
        ToggleSlot(*state, 16);
        ObjectInfoCommand(-2);
        break;
    case 20:
        BomDialogCommand(-2);
        break;
    case kAllPalettesSlot:
        HideOrShowAllPalettes(*state);
        break;
    default:
        break;
    }
}

// Minimal until the arrange commands are built: it will move the selection in the drawing order.
void ArrangeMenuCommand(int16_t) {}

// Minimal until the key-only commands are built: it will run every item's command; so far only the
// Construction Line dialog (item 36) runs.
void ShortcutOnlyCommand(int16_t item) {
    if (item == 36)
        ConstructionLineCommand();
}
