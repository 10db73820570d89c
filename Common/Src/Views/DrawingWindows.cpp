// Drawing windows: a new window with its empty document, the drawing context swapped in and out of the
// records, titles, the modified mark, and closing one window or all of them.
#include "Views/WindowTable.h"

#include "AcisGEI/AcisId.h"
#include "Dialogs/ColorPrefs.h"
#include "Dialogs/FilePrefs.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/PrintPages.h"
#include "Drafting/TextMenus.h"
#include "Files/DrawingDocument.h"
#include "Files/FileTypes.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/LinkRecords.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/Sys3DMouse.h"
#include "Platform/SysDraw.h"
#include "Platform/SysPrint.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/SysWindows.h"
#include "Platform/WindowRecord.h"
#include "Shell/Application.h"
#include "Shell/CommandState.h"
#include "Shell/MenuBar.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Tools/SelectMask.h"
#include "UserIo/DialogManager.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/NamedViews.h"
#include "Views/RenderOptions.h"
#include "Views/Trackball.h"
#include "Views/ViewRecord.h"
#include "Views/WorkPlanes.h"

namespace {

void EnableSaveItem(bool modified) {
    if (gMainMenuBar)
        gMainMenuBar->EnableItem(129, 5, modified);
}

} // namespace

String MakeUntitledName() {
    const String base = NumberedText(605);
    String candidate;
    for (int n = 1;; ++n) {
        candidate.Format(u"%s %d", base, n);
        bool used = false;
        for (WindowRecord* record : gWindows) {
            if (record && record->file.name.Equals(candidate))
                used = true;
        }
        if (!used)
            return candidate;
    }
}

int OpenDocumentState(int slotIndex, int windowId) {
    if (slotIndex < 0 || slotIndex >= kWindowPlaces || !gWindows[slotIndex] || !gAppState)
        return 0;
    WindowRecord& record = *gWindows[slotIndex];
    gCurrentCoordSystem = new CoordSystem(kCoordSystemDrawing);
    gDrawing = new EntityList;
    gLayers = new LayerTree(true);
    gUndoList = new UndoList;
    gAppState->activeAuxView = nullptr;
    ClearSuspendedAuxView();
    gAppState->currentWindow = static_cast<int16_t>(windowId);
    gAppState->modified = 0;
    gAppState->printLayout = &record.printLayout;
    record.file = DrawingFileName();
    record.file.name = MakeUntitledName();
    record.file.fileInfo1 = static_cast<int16_t>(0xFF01);
    record.file.fileInfo2 = static_cast<int32_t>(0xFFFFFF01);
    if (gPrefsManager)
        gPrefsManager->currentDrawing = record.file;
    RefreshWindow(static_cast<int16_t>(windowId), 0);
    gNamedViews = new EntityList;
    gWindowView = nullptr;
    gCurrentView = nullptr;
    const bool aircraft =
        gPrefsManager && gPrefsManager->generalGroup && gPrefsManager->generalGroup->AerospaceViewDefs;
    CreateStandardViews(aircraft);
    record.modified = 0;
    record.SaveState();
    SetCurrentCoordSystem(nullptr, true);
    return 1;
}

bool OpenDrawingWindow(int startUp) {
    if (!gAppState)
        return false;
    if (gSelection && gDrawing)
        gSelection->DeselectAll(false);
    SwitchAuxViewContext(5);
    gAppState->windowRequest = 0;
    if (gAppState->pendingGroup < 0 || gAppState->pendingItem < 0)
        gAppState->PostCommand(-gAppState->pendingGroup, -gAppState->pendingItem);

    int32_t left = 50, top = 50, right = 0, bottom = 0;
    WindowRecord* current = nullptr;
    if (startUp || !FindCurrentWindowRecord(&current)) {
        int16_t flag;
        SYS_GetScreenArea(&left, &top, &right, &bottom, &flag, 0);
        left += 31;
        top += 3;
        bottom -= 3;
        // Without a frame to fill, the window gets a usual size.
        if (right - left < 100 || bottom - top < 100) {
            right = left + 640;
            bottom = top + 480;
        }
    } else {
        SYS_GetWindowRect(current->windowNumber, &left, &top, &right, &bottom);
        // Windows cascade down and to the right until they reach the middle of the frame; then they start
        // again at the left, just below the prompt bar.
        if (left <= 370 && top <= 370) {
            left += 22;
            top += 22;
            right += 22;
            bottom += 22;
        } else {
            const int32_t width = right - left;
            left = 125;
            right = left + width;
            top = 50;
        }
        current->OnLeftCurrent();
    }

    int16_t id = -1;
    if (!AddWindow(left, top, right, bottom, kDrawingWindowKind, nullptr, &id))
        return false;
    if (gPrefsManager && gPrefsManager->colorGroup)
        SYS_SetWindowBackColor(id, gPrefsManager->colorGroup->background);
    gAppState->currentWindow = -1;
    if (!OpenDocumentState(gWindowCount - 1, id))
        return false;
    if (!startUp && gPrefsManager && gPrefsManager->generalGroup)
        gPrefsManager->generalGroup->PlaceDrawingWindow(gWindowCount - 1);
    WindowRecord* record = nullptr;
    FindWindowRecord(id, &record);
    int32_t l, t, r, b;
    SYS_GetWindowRect(id, &l, &t, &r, &b);
    record->SetRect(l, t, r, b);
    RefitSavedViews();
    SelectStandardView(5);
    RefreshWindow(id, 2);
    record->OnBecameCurrent();
    UpdateWindowRect(id);
    if (!startUp) {
        gCommandState = 1;
        // The first drawing window after none brings the main menu bar back.
        if (CountDrawingWindows(2) == 1 && gMainMenuBar && !gMainMenuBar->IsActive()) {
            if (gSecondMenuBar)
                gSecondMenuBar->SetActive(false);
            gMainMenuBar->SetActive(true);
            // The palettes that the last drawing's close hid, keeping them marked shown, come back with
            // the first drawing after none; without them the new drawing had no tool bar to work with.
            ShowKeptPalettes();
        }
    }
    // The window menu's items come back with a drawing; the aux-view editing window is not open.
    gAppState->SetAuxWindowShown(22, 0);
    if (gMainMenuBar) {
        for (int16_t item = 1; item <= 19; ++item)
            gMainMenuBar->EnableItem(138, item, true);
    }
    SetPromptCallback(nullptr);
    RetitleWindow(id);
    RefreshAllDialogs(1);
    if (gAppState->IsAuxWindowShown(9))
        RefreshWindow(static_cast<int16_t>(gAppState->GetAuxWindowId(9)), 2);
    RefreshWorkPlaneMenus(nullptr);
    RefreshDocumentMenus();
    if (gQuickBar)
        gQuickBar->Show(true);
    RefreshWindow(id, 2);
    RefreshAllWindows(0);
    return true;
}

void WindowRecord::SaveState() {
    if (!gAppState || gAppState->currentWindow == -1) {
        ShowPrompt(1, 0, NumberedText(598));
        return;
    }
    if (kind != kDrawingWindowKind)
        return;
    drawing = gDrawing;
    if (gPrefsManager)
        file = gPrefsManager->currentDrawing;
    windowView = gWindowView;
    namedViews = gNamedViews;
    layers = gLayers;
    coordSystem = gCurrentCoordSystem;
    undoList = gUndoList;
    snapManager = gSnapManager;
    modified = gAppState->modified;
}

void WindowRecord::Activate(int doSwitch) {
    if (kind != kDrawingWindowKind || !gAppState || gAppState->currentWindow == -1)
        return;
    const bool alreadyCurrent = gAppState->currentWindow == windowNumber;
    // The globals are this drawing's own while it is current, and newer than its record's copy (a view
    // made current since, say): they are kept, not replaced by that older copy.
    if (alreadyCurrent)
        SaveState();
    WindowRecord* previous = nullptr;
    if (!alreadyCurrent && FindCurrentWindowRecord(&previous)) {
        // The leaving drawing's globals may have changed since its record last saw them (a new window
        // view, a new undo list): they go back into its record before this drawing's come in.
        previous->SaveState();
        if (doSwitch) {
            if (gSelection)
                gSelection->DeselectAll(false);
            if (gSnapManager)
                gSnapManager->ResetTracking(1);
            gCommandState = 1;
            previous->OnLeftCurrent();
            SwitchAuxViewContext(5);
        }
    }
    gAppState->modified = modified;
    gAppState->printLayout = &printLayout;
    // Each drawing keeps its own orientation: the printer follows it, and its pages are measured again.
    if (SYS_IsPrintLandscape() != (printLayout.landscape != 0)) {
        SYS_SetPrintLandscape(printLayout.landscape != 0);
        QueryPrinterPageMetrics();
    }
    gCurrentCoordSystem = coordSystem;
    gDrawing = drawing;
    if (gPrefsManager)
        gPrefsManager->currentDrawing = file;
    SetActiveView(windowView);
    gNamedViews = namedViews;
    if (gLayers != layers) {
        gLayers = layers;
        RefreshLayersPaneIfChanged(0);
    }
    gUndoList = undoList;
    if (gUndoList)
        gUndoList->UpdateUndoMenuText(false);
    if (doSwitch) {
        OnBecameCurrent();
        if (gTrackball)
            gTrackball->Refresh(1);
    }
    if (alreadyCurrent)
        return;
    BatchSelectionUpdate(1);
    if (gSnapManager)
        gSnapManager->ResetTracking(1);
    gAppState->extentsValid = 0;
    gAppState->currentWindow = windowNumber;
    // What the drawing that became current draws goes to its own window.
    if (doSwitch)
        RefreshWindow(windowNumber, 0);
    ShowCursorCoordinates(2, 0, 0, 0);
    ShowPrompt(5, 0, String());
    // The last snap named entities and points of the drawing that was current.
    if (gSnapManager)
        gSnapManager->ClearState();
    UpdateStandardViewChecks();
    RefreshWorkPlaneMenus(nullptr);
    RefreshDocumentMenus();
    EnableSaveItem(modified != 0);
    BatchSelectionUpdate(2);
    ClearSuspendedAuxView();
}

void WindowRecord::OnBecameCurrent() {
    ShowCursorCoordinates(2, 0, 0, 0);
    RefreshObjectTreeIfShown();
    if (kind != kDrawingWindowKind)
        return;
    SelectMaskNotify(15);
    Bind3DMouse(1, windowNumber);
}

void RefreshDocumentMenus() {
    RebuildSavedViewMenus();
    BuildFontMenu(144, 0);
}

void RefreshObjectTreeIfShown() {
    if (gAppState && gAppState->IsAuxWindowShown(14))
        UpdateObjectTree(0);
}

void WindowRecord::OnLeftCurrent() {
    if (kind == kDrawingWindowKind)
        Bind3DMouse(0, windowNumber);
}

void ActivateWindowById(int windowId, int mode) {
    WindowRecord* record = nullptr;
    if (!FindWindowRecord(windowId, &record))
        return;
    if (mode == 1)
        record->Activate(1);
    else if (mode == 2)
        record->SaveState();
}

bool SaveCurrentWindowState() {
    WindowRecord* record = nullptr;
    if (!FindCurrentWindowRecord(&record))
        return false;
    record->SaveState();
    return true;
}

void SetDocumentModified(int modified) {
    WindowRecord* record = nullptr;
    if (!FindCurrentWindowRecord(&record))
        return;
    record->modified = modified ? 1 : 0;
    gAppState->modified = record->modified;
    EnableSaveItem(modified != 0);
    RetitleWindow(record->windowNumber);
    // Every change counts towards the automatic save; a saved drawing starts the count again.
    if (gPrefsManager && gPrefsManager->fileGroup) {
        if (modified)
            gPrefsManager->fileGroup->CountCommand();
        else
            gPrefsManager->fileGroup->ResetCommandCount(true);
    }
}

void RetitleWindow(int windowId) {
    WindowRecord* record = nullptr;
    if (!FindWindowRecord(windowId, &record))
        return;
    String title = record->file.name;
    if (record->modified)
        title.Append(String(u"*"));
    title.Append(String(u"--"));
    // A window that is not current keeps its own view; the current one may have chosen another since.
    ViewRecord* view = gAppState && gAppState->currentWindow == windowId ? gWindowView : record->windowView;
    if (view)
        title.Append(view->name);
    if (record->file.readOnly)
        title.Append(NumberedText(604));
    SYS_SetWindowTitle(windowId, title);
}

int CloseWindowById(int windowId) {
    WindowRecord* record = nullptr;
    if (!FindWindowRecord(windowId, &record))
        return 0;
    // A tool window has no document: closing hides it.
    if (record->kind != kDrawingWindowKind) {
        record->Close();
        return 1;
    }
    record->Activate(0);
    // The link graph is made whole before the drawing goes, so that nothing released points astray.
    if (gDrawing && gDrawing->NextNode(nullptr))
        RepairLinks(gDrawing->NextNode(nullptr), kProgramHeaderVersion * 0.1);
    if (!CloseDrawing()) {
        record->closing = 0;
        return 0;
    }
    SelectMaskNotify(15);
    record->Close();
    delete record;
    return 1;
}

void DiscardDrawingWindow(int previous) {
    if (!gAppState || gAppState->currentWindow < 0)
        return;
    const int opened = gAppState->currentWindow;
    // A window opens maximised beside a maximised one, which the frame then showed at its normal size.
    const bool maximised = SYS_IsWindowZoomed(opened);
    gAppState->modified = 0;
    if (!CloseWindowById(opened))
        return;
    WindowRecord* record = nullptr;
    if (previous != opened && FindWindowRecord(previous, &record) && record->kind == kDrawingWindowKind) {
        if (maximised)
            SYS_SizeWindow(previous, 0, 0);
        RefreshWindow(static_cast<int16_t>(previous), 0);
        record->Activate(1);
    }
}

void WindowRecord::Close() {
    closing = 1;
    if (kind == kDrawingWindowKind) {
        ClearSuspendedAuxView();
        BatchSelectionUpdate(1);
        for (WindowRecord*& child : children) {
            if (child) {
                child->Close();
                child = nullptr;
            }
        }
        if (gSelection)
            gSelection->recordCount = 0;
        const int16_t number = windowNumber;
        RemoveWindowRecord(number);
        const int another = ActivateNextDrawingWindow(number);
        RefreshDocumentMenus();
        // What the closed window covered or shared with the others is drawn again from each one's own
        // drawing, so that no picture of the closed drawing stays behind.
        if (another && !gQuitRequested)
            RefreshAllWindows(1);
        if (!another && !gQuitRequested && gAppState) {
            // Without drawings the second menu bar offers what can still be done.
            if (gMainMenuBar)
                gMainMenuBar->SetActive(false);
            if (gSecondMenuBar)
                gSecondMenuBar->SetActive(true);
            gAppState->printLayout = nullptr;
            ResetEntityIdCounter();
            gNextEntityId = 1;
            if (gNamedColors)
                gNamedColors->ClearUpper();
        }
        // While a drawing is open with file sharing its file is marked read-only for others; a drawing
        // opened read-only leaves the mark as it found it.
        if (!file.readOnly && !file.untitled)
            file.SetReadOnly(false);
        BatchSelectionUpdate(2);
        Bind3DMouse(0, -1);
        return;
    }
    if (IsPaletteWindowKind(kind) || kind == kTrackballWindowKind) {
        RefreshWindow(windowNumber, 4);
        if (palette)
            palette->displayed = 0;
        if (gAppState) {
            const int aux = gAppState->FindAuxWindowKind(windowNumber);
            if (aux > 0)
                gAppState->SetAuxWindowShown(aux, 0);
        }
    }
}

int ActivateNextDrawingWindow(int closedId) {
    const int active = SYS_GetActiveWindowNumber();
    WindowRecord* record = nullptr;
    if (active < 0 || active == closedId || !FindWindowRecord(active, &record) ||
        record->kind != kDrawingWindowKind) {
        // Without an active child the frame cannot say which drawing comes next: the last drawing window
        // of the table does, so that no drawing is left open behind the no-drawing state.
        record = nullptr;
        for (WindowRecord* candidate : gWindows) {
            if (candidate && candidate->kind == kDrawingWindowKind && candidate->windowNumber != closedId)
                record = candidate;
        }
    }
    if (record) {
        RefreshWindow(record->windowNumber, 0);
        record->Activate(1);
        RefreshLayersPaneIfChanged(0);
        RefreshObjectTreeIfShown();
        // The frame's title follows the drawing that is current now.
        RetitleWindow(record->windowNumber);
        return 1;
    }
    if (gSelection && gDrawing)
        gSelection->DeselectAll(false);
    RefreshObjectInfo(0);
    HandlePaletteEvent(-1, 0, 0, 7);
    RefreshAllDialogs(0);
    if (gPrefsManager) {
        gPrefsManager->currentDrawing = DrawingFileName();
        gPrefsManager->currentDrawing.name = NumberedText(563);
        gPrefsManager->currentDrawing.fileInfo1 = static_cast<int16_t>(0xFF01);
        gPrefsManager->currentDrawing.fileInfo2 = static_cast<int32_t>(0xFFFFFF01);
    }
    if (gAppState) {
        gAppState->currentWindow = -1;
        gAppState->activeAuxView = nullptr;
        gAppState->modified = 0;
        gAppState->printLayout = nullptr;
    }
    gDrawing = nullptr;
    gCurrentView = nullptr;
    gWindowView = nullptr;
    gNamedViews = nullptr;
    gLayers = nullptr;
    gCurrentCoordSystem = nullptr;
    gUndoList = nullptr;
    ClearSuspendedAuxView();
    SetPromptCallback(nullptr);
    SetPromptEntity(nullptr);
    if (gAppState) {
        for (int aux : {14, 9}) {
            if (gAppState->GetAuxWindowId(aux) >= 0)
                RefreshWindow(static_cast<int16_t>(gAppState->GetAuxWindowId(aux)), 4);
        }
    }
    if (gQuickBar)
        gQuickBar->Show(false);
    gCommandState = 1;
    ResetEntityIdCounter();
    // A command chosen while no drawing is open waits, negated, for the next drawing window.
    if (gAppState && gAppState->pendingGroup > 0)
        gAppState->PostCommand(-gAppState->pendingGroup, -gAppState->pendingItem);
    return 0;
}

void CloseAllWindows() {
    gQuitRequested = 1;
    gCommandState = 1;
    for (bool found = true; found;) {
        found = false;
        for (int slot = 0; slot < gWindowCount; ++slot) {
            WindowRecord* record = gWindows[slot];
            if (!record || record->kind != kDrawingWindowKind)
                continue;
            found = true;
            if (!CloseWindowById(record->windowNumber)) {
                gQuitRequested = 0;
                return;
            }
            // The later records moved down a slot.
            --slot;
        }
    }
}

void WindowRecord::Redraw() {
    if (!gAppState || !gRenderOptions)
        return;
    if (IsPaletteWindowKind(kind)) {
        if (!palette || !palette->IsShown())
            return;
        palette->Invalidate(2, 0, 0);
        if (palette->highlightShown && palette->selectedCell >= 0)
            palette->Invalidate(3, 1, palette->selectedCell);
        return;
    }
    if (kind == kTrackballWindowKind) {
        if (gTrackball && gAppState->IsAuxWindowShown(9))
            gTrackball->Refresh(0);
        return;
    }
    if (kind != kDrawingWindowKind)
        return;
    if (SYS_IsWindowIconic(windowNumber) || gAppState->currentWindow == -1)
        return;
    WindowRecord* previous = nullptr;
    FindCurrentWindowRecord(&previous);
    Activate(0);
    RefreshWindow(windowNumber, 0);
    SYS_InvalidateWindowRect(windowNumber, 0, 0, -1, -1);
    if (gWindowView)
        gWindowView->Redraw(gRenderOptions->StaticMode, 0);
    if (previous && previous != this) {
        previous->Activate(0);
        RefreshWindow(previous->windowNumber, 0);
    }
}

void RefreshAllWindows(int includeDrawingWindows) {
    const int16_t current = gAppState ? gAppState->currentWindow : -1;
    for (WindowRecord* record : gWindows) {
        if (record && (record->kind != kDrawingWindowKind || includeDrawingWindows))
            record->Redraw();
    }
    WindowRecord* record = nullptr;
    if (FindWindowRecord(current, &record))
        record->Activate(0);
    RefreshWindow(current, 0);
    ShowCursorCoordinates(2, 0, 0, 0);
    ShowPrompt(5, 0, String());
}

void WindowRecord::OnMoved() {
    if (closing)
        return;
    if (kind == kDrawingWindowKind)
        Activate(1);
    else if (rolledUp)
        return;
    UpdateWindowRect(windowNumber);
}

void WindowRecord::OnSized() {
    if (closing || kind != kDrawingWindowKind)
        return;
    Activate(1);
    UpdateWindowRect(windowNumber);
    if (gWindowView)
        gWindowView->ViewCommand(110);
    // While the window fills the work area its saved rectangle is the one to go back to: the size
    // that the enlargement itself brings must not overwrite it.
    if (zoomState != 2) {
        savedLeft = left;
        savedTop = top;
        savedRight = right;
        savedBottom = bottom;
    }
    Redraw();
}

void WindowRecord::SetPlacement(int32_t x, int32_t y, int32_t width, int32_t height) {
    SYS_MoveWindow(windowNumber, x, y, false);
    SYS_SizeWindow(windowNumber, width, height);
    left = x;
    top = y;
    right = x + width;
    bottom = y + height;
    RefreshWindow(windowNumber, 0);
    // Only a drawing window shows the drawing's views: fitting them to a tool window placed here (the
    // prompt bar's sub-tool strip, a palette) would shrink the drawing's picture to that window's size.
    if (!gAppState)
        return;
    if (kind == kDrawingWindowKind) {
        // The views are fitted to the current window's size: this one is current while they are.
        const int16_t current = gAppState->currentWindow;
        gAppState->currentWindow = windowNumber;
        RefitSavedViews();
        gAppState->currentWindow = current;
    }
    Redraw();
}

void WindowRecord::ToggleZoom() {
    if (kind == kPaletteButtonWindowKind && palette && palette->captionButtonHook) {
        palette->captionButtonHook(palette);
        return;
    }
    if (kind == kTrackballWindowKind && gTrackball) {
        gTrackball->OnCaptionButton();
        return;
    }
    if (kind != kDrawingWindowKind)
        return;
    int32_t areaLeft, areaTop, areaRight, areaBottom;
    int16_t flag;
    SYS_GetScreenArea(&areaLeft, &areaTop, &areaRight, &areaBottom, &flag, 1);
    int32_t targetLeft = areaLeft, targetTop = areaTop, targetRight = areaRight, targetBottom = areaBottom;
    if (zoomState == 2) {
        targetLeft = savedLeft;
        targetTop = savedTop;
        targetRight = savedRight;
        targetBottom = savedBottom;
        zoomState = 1;
    } else {
        savedLeft = left;
        savedTop = top;
        savedRight = right;
        savedBottom = bottom;
        zoomState = 2;
    }
    SYS_MoveWindow(windowNumber, targetLeft, targetTop, false);
    SYS_SizeWindow(windowNumber, targetRight - targetLeft, targetBottom - targetTop);
    left = targetLeft;
    top = targetTop;
    right = targetRight;
    bottom = targetBottom;
    RefitSavedViews();
    if (gWindowView)
        gWindowView->ViewCommand(110);
    Redraw();
}
