// The View and Window menus' commands, the Edit menu's arrange sub-menu and the key-only commands.
#include "Shell/ViewMenu.h"

#include "Curves/ConstructionLines.h"
#include "Curves/LineEntity.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/PrintPages.h"
#include "Drafting/BomDialog.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysSound.h"
#include "Shell/CommandState.h"
#include "Shell/MenuBar.h"
#include "Shell/Prompt.h"
#include "Tools/ConstructionLineDialog.h"
#include "Tools/SelectMask.h"
#include "Tools/SnapFilters.h"
#include "UserIo/DialogManager.h"
#include "UserIo/PopupPalette.h"
#include "Views/NamedViews.h"
#include "Views/PrintLayout.h"
#include "Views/RenderOptions.h"
#include "Views/ShadeOptions.h"
#include "Views/Trackball.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"
#include "Views/WorkPlanes.h"

#include <cmath>

namespace {

constexpr int16_t kWindowMenu = 138;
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

// The world axes shown or not: the general preferences keep the state for this run and check the View
// menu's item by it; the window's view is drawn again with or without them.
void ToggleAxisDisplay(ViewRecord* view) {
    GeneralPrefs* general = gPrefsManager ? gPrefsManager->generalGroup : nullptr;
    if (!general)
        return;
    general->SetAxisDisplayed(general->axisDisplayed ? 0 : 1);
    if (view)
        view->ViewCommand(1000);
}

} // namespace

void ViewMenuCommand(int16_t item) {
    ViewRecord* view = gWindowView;
    if (item == 1 && view) {
        view->ViewCommand(1000);
    } else if (item >= 3 && item <= 10) {
        SelectStandardView(item);
    } else if (((item >= 12 && item <= 14) || (item >= 21 && item <= 29)) && view) {
        view->ViewCommand(item);
    } else if (item == 16 && view) {
        view->ViewCommand(150);
    } else if (item == 19) {
        ViewInfoCommand();
    } else if (item == 31) {
        ToggleAxisDisplay(view);
    } else if (item == 33 && view && gRenderOptions) {
        view->Redraw(gRenderOptions->NowMode, 1);
    } else if (item == 34) {
        ShadeOptionsCommand();
    } else if (item >= 60 && item <= 63) {
        // The rotate items by the trackball's step: 61 and 60 about the screen's X axis, 62 and 63 about Y.
        static const int kStepCodes[] = {1, 0, 2, 3};
        RotateViewCommand(kStepCodes[item - 60]);
    } else if ((item == 64 || item == 65) && view) {
        // About the window's centre: the zoom by a factor with its redraw.
        view->Zoom(3, item == 64 ? 0.75 : 1.25);
    }
    RefreshWorkPlaneMenus(nullptr);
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

void ArrangeMenuCommand(int16_t item) {
    if (item < 1 || item > 4)
        return;
    if (gDrawing && CountSelectedEntities(0) == 0)
        ShowPrompt(4, 0, StringRef(696).GetString());
    else
        ArrangeSelection(item);
    gCommandState = 1;
}

namespace {

// Toggles the display mode between wireframe and the shaded mode; nothing while analysis colours show.
void ToggleDisplayMode(uint8_t shaded) {
    RenderOptions* options = gRenderOptions;
    if (!options || options->StaticMode == 9)
        return;
    options->StaticMode = options->StaticMode == 1 ? shaded : 1;
    options->DrawingMode = options->StaticMode;
    if (gWindowView)
        gWindowView->ViewCommand(1000);
    UpdateDisplayModeButtons();
}

// The current window's print layout shows its sheet, or stops showing it.
void ToggleSheetDisplay() {
    PrintLayout* layout = gAppState ? gAppState->printLayout : nullptr;
    if (!layout)
        return;
    layout->showSheet = layout->showSheet ? 0 : 1;
    if (gWindowView)
        gWindowView->ViewCommand(1000);
}

// Makes the layout's sheet one printable page of the current printer and shows the scale.
void FitSheet() {
    PrintLayout* layout = gAppState ? gAppState->printLayout : nullptr;
    double height = 0, width = 0;
    if (!layout || !GetPrintablePageSize(height, width, -1.0, 0.0))
        return;
    // Negative sizes are the automatic ones that follow the printer page.
    layout->height = -std::fabs(height);
    layout->width = -std::fabs(width);
    double sheetWidth = 0, sheetHeight = 0;
    const double scale = layout->PageSizeAtScale(sheetWidth, sheetHeight, 0.0);
    layout->scale = scale > 0.0 ? scale : 1.0;
    String text = StringRef(872).GetString();
    text.Append(u" (");
    text.Append(StringRef(873).GetString());
    text.AppendFormat(u" = %lf)", layout->scale);
    ShowPrompt(4, 0, text);
    SYS_Beep();
    uint32_t start = 0;
    SYS_GetTicks(&start);
    if (gWindowView)
        gWindowView->ViewCommand(1000);
    // The message stays up for at least a second.
    uint32_t now = start;
    while (SYS_GetTicks(&now) - start < 60 && SYS_FrameExists())
        SYS_Delay(1);
    ShowPrompt(5, 0, String());
}

void AddLastSnapToTracking() {
    SnapManager* snap = gSnapManager;
    if (snap && snap->trackingSwitch)
        snap->AddTrackedPoint(snap->GetSnapPoint());
}

} // namespace

void ShortcutOnlyCommand(int16_t item) {
    // Items 4-8, 15-17 and 24 each toggle one snap mode.
    static const struct {
        int16_t item;
        int mode;
    } kSnapToggles[] = {{4, 20}, {5, 5}, {6, 18}, {7, 8}, {8, 4}, {15, 2}, {16, 1}, {17, 3}, {24, 9}};
    for (const auto& toggle : kSnapToggles)
        if (item == toggle.item) {
            if (gSnapManager)
                gSnapManager->ToggleModeFlag(toggle.mode);
            return;
        }
    switch (item) {
    case 2:
    case 3:
        ConstructionLineTool(item);
        break;
    case 18:
        if (gSnapManager) {
            gSnapManager->ToggleModeFlag(11);
            gSnapManager->ToggleModeFlag(12);
        }
        break;
    case 9:
        if (gSnapManager)
            gSnapManager->ToggleSnapEnabled(0);
        break;
    case 19:
        if (gSnapManager)
            gSnapManager->ToggleSnapEnabled(1);
        break;
    case 29:
        AddLastSnapToTracking();
        break;
    case 10:
        ToggleSheetDisplay();
        break;
    case 12:
        FitSheet();
        break;
    case 13:
        ToggleDisplayMode(4);
        break;
    case 14:
        ToggleDisplayMode(6);
        break;
    case 25:
        ToggleDisplayMode(3);
        break;
    case 26:
        ToggleDisplayMode(5);
        break;
    case 30:
        if (gLayers)
            IsolateLayer(gLayers->GetWorkLayer(), 3);
        break;
    case 31:
        if (gSelection)
            gSelection->DeselectAll(true);
        SelectNextWorkLayer(0);
        break;
    case 39:
        SelectPreviousWorkLayer(0);
        break;
    case 32:
        SelectNextWorkLayer(1);
        break;
    case 38:
        SelectPreviousWorkLayer(1);
        break;
    case 36:
        ConstructionLineCommand();
        break;
    case 37:
        HideConstructionLines();
        break;
    default:
        break;
    }
}
