// The shell's start-up sequence, main loop and tear-down: every global object of the user interface is
// made here in a fixed order and deleted again in reverse.
#include "Shell/Application.h"

#include "AcisGEI/AcisGei.h"
#include "Aircraft/Sailvane.h"
#include "Dialogs/FilePrefs.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/PrintPages.h"
#include "Drafting/BomDialog.h"
#include "Drafting/DimensionStyleTable.h"
#include "Drafting/FontChooser.h"
#include "Drafting/HatchPalette.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/LineStyleTable.h"
#include "Drafting/TextMenus.h"
#include "Files/DrawingFileName.h"
#include "Files/FilesFromOutside.h"
#include "Files/OpenSave.h"
#include "Files/SettingsFileCheck.h"
#include "Files/SystemFolders.h"
#include "Foundation/MeasureCommands.h"
#include "Foundation/ShortcutTable.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EditCommands.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysAlerts.h"
#include "Platform/SysCursors.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysEntry.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFileDialog.h"
#include "Platform/SysFrame.h"
#include "Platform/SysGL.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/WindowRecord.h"
#include "Shell/MenuBar.h"
#include "Shell/MenuBuilders.h"
#include "Shell/MessageLog.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/Splash.h"
#include "Shell/TipOfTheDay.h"
#include "Shell/ToolBars.h"
#include "Shell/ToolTable.h"
#include "Solids/AssemblyPalette.h"
#include "Tools/Calculator.h"
#include "Tools/EditTools.h"
#include "Tools/SelectMask.h"
#include "Tools/SnapFilters.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogManager.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/PaletteHooks.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/StrokeGestures.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/CoordSystem.h"
#include "Views/LightEntity.h"
#include "Views/RenderOptions.h"
#include "Views/Trackball.h"
#include "Views/ViewRedraw.h"
#include "Views/WindowTable.h"

#include <clocale>

int16_t g3DDrawingSuspended = 1;
int16_t gQuitRequested = 0;
int16_t gLastToolItem = 1;

namespace {

// The cursor shown before the program's own arrow; put back when the program ends.
SysCursor* gCursorBeforeRun = nullptr;

// Every open toolkit dialog is told that the program closes.
void NotifyDialogsClosing() {
    DialogEvent closing(kEventInitialise);
    BroadcastDialogEvent(closing);
}

// The record of the drawing window that is current, else the first drawing window; null without one.
WindowRecord* CurrentDrawingRecord() {
    WindowRecord* found = nullptr;
    for (int slot = 0; slot < gWindowCount; ++slot) {
        WindowRecord* record = gWindows[slot];
        if (!record || record->kind != kDrawingWindowKind)
            continue;
        if (!found || (gAppState && record->windowNumber == gAppState->currentWindow))
            found = record;
    }
    return found;
}

void OpenCommandLineFiles() {
    for (int i = 0; i < gCommandLineFileCount; ++i)
        OpenFileFromNameAndFolder(String(gCommandLineFiles[i].name), String(gCommandLineFiles[i].folder), 0,
                                  0);
    SYS_FreeCommandLineFiles();
}

// Creates every global object; false when start-up had to stop (nothing is left to tear down then but
// what the platform made).
bool StartUp() {
    gStartupComplete = 0;
    g3DDrawingSuspended = 1;
    std::setlocale(LC_ALL, "C");
    SYS_InitPlatform();
    InitFeetInchSeparator();
    SpinWaitCursor();
    if (!LoadStringTable()) {
        SYS_Alert(1, u"Unable to load 'strings' file", u"Installation problem!");
        SYS_ShutdownPlatform();
        return false;
    }
    // Before any settings are read, so that a damaged file is never read nor kept.
    CheckSettingsFiles();
    SYS_InitDialogClasses();
    SpinWaitCursor();
    BuildMenuBars();
    if (!SYS_CreateFrame())
        return false;
    ClearWindowTable();
    if (gMainMenuBar)
        gMainMenuBar->SetActive(true);
    CreatePreferencesManager();
    InitShadowOptionTexts(1);
    CheckInstallFolders();
    SYS_SetWindowTitle(kFrameWindowNumber, String(u"Morvelta"));
    gQuitRequested = 0;
    gCommandState = 0;
    gAppState = new AppState();
    SpinWaitCursor();
    gAppState->openGLUsable = SYS_GLInit();
    ShowSplash(0);
    SpinWaitCursor();
    PumpPaintMessages();
    RepaintSplash();
    PumpPaintMessages();
    gRenderOptions = new RenderOptions();
    SpinWaitCursor();
    gSelection = new SelectionSet();
    SpinWaitCursor();
    gNamedColors = new NamedColorTable();
    SpinWaitCursor();
    gAppState->SetCtrlShiftHook(ZoomWindowHook);
    CreateLineStyleTable();
    SpinWaitCursor();
    // Sheets follow the printer's page: its metrics are read once before any drawing window opens.
    QueryPrinterPageMetrics();
    RefitPrintLayouts();
    gQuickBar = new QuickBar();
    OpenDrawingWindow(1);
    SpinWaitCursor();
    RepaintSplash();
    PumpPaintMessages();
    LoadLineTypeFile();
    SpinWaitCursor();
    BuildToolBars();
    SpinWaitCursor();
    LoadStartupDrawing();
    InitMenuStates();
    SpinWaitCursor();
    CreateShortcutTable();
    SpinWaitCursor();
    RefreshWindow(gAppState->currentWindow, 5);
    gAppState->display3D = SYS_Init3DState();
    SpinWaitCursor();
    gStartupComplete = 1;
    UpdateSelectionMenus(0);
    gAppState->SetCtrlHook(CtrlZoomHook);
    gAppState->SetWindowObjectHook(PaletteWindowHook);
    gTrackball = new TrackballSettings();
    SYS_ShowTooltip(2, 0, 0, nullptr);
    SetCursorMode(2, 0, 0);
    CloseSplash();
    UpdateSelectionMenus(0);
    if (gMainMenuBar)
        gMainMenuBar->Redraw();
    // The frame and the first window handle their creation and paint messages.
    SYS_DrainEvents();
    if (gPrefsManager && gPrefsManager->generalGroup)
        gPrefsManager->generalGroup->RestoreWindowPositions();
    OpenCommandLineFiles();
    RefreshWindow(gAppState->currentWindow, 2);
    RefreshStyleInUseFlags();
    BuildFontMenu(144, 0);
    UpdateDisplayModeButtons();
    PopupPalette* toolBar = nullptr;
    if (FindPopupPalette(kToolBarGroup, &toolBar) && toolBar) {
        // The Select tool runs from the start, so its cell shows as the current one, as after a click.
        toolBar->highlightShown = 1;
        toolBar->SetCurrentTool(kSelectToolItem, 0);
    }
    g3DDrawingSuspended = 0;
    gCommandState = 0;
    ReportDamagedSettingsFiles();
    ShowTipOfTheDay(0);
    gCursorBeforeRun = SYS_GetCursor();
    SYS_SetCursorById(1);
    return true;
}

void TearDown() {
    // The frame goes first, so that the windows closing behind it are not seen one by one.
    SYS_SelectWindow(kFrameWindowNumber, 4);
    NotifyDialogsClosing();
    SaveUserMacros();
    SpinWaitCursor();
    EyeDropperCommand(2);
    SpinWaitCursor();
    OpenSelectMask(nullptr);
    SpinWaitCursor();
    ShowFontChooser(0);
    SpinWaitCursor();
    OnHatchCommand(99, 99);
    SpinWaitCursor();
    ObjectInfoCommand(0);
    SpinWaitCursor();
    SnapFiltersCommand(0);
    SpinWaitCursor();
    SYS_ShowTooltip(3, 0, 0, nullptr);
    SpinWaitCursor();
    DestroyLineStyleTable();
    SpinWaitCursor();
    ModelExplorerCommand(0, 0);
    SpinWaitCursor();
    BomDialogCommand(0);
    SpinWaitCursor();
    delete gTrackball;
    gTrackball = nullptr;
    SpinWaitCursor();
    DestroyMessageLog();
    delete gQuickBar;
    gQuickBar = nullptr;
    SYS_FreeDialogClasses();
    SpinWaitCursor();
    delete gRenderOptions;
    gRenderOptions = nullptr;
    SpinWaitCursor();
    DeletePreferencesManager();
    SpinWaitCursor();
    UnloadStringTable();
    SetStringBufferCacheOff(1);
    DestroySailvanePopup();
    SpinWaitCursor();
    DestroyPopupPalettes();
    SpinWaitCursor();
    CloseAllWindowRecords();
    DestroyShortcutTable();
    FreeLinePatterns();
    delete gSelection;
    gSelection = nullptr;
    delete gSnapManager;
    gSnapManager = nullptr;
    delete gNamedColors;
    gNamedColors = nullptr;
    delete gAppState;
    gAppState = nullptr;
    delete gMainMenuBar;
    gMainMenuBar = nullptr;
    delete gSecondMenuBar;
    gSecondMenuBar = nullptr;
    AcisStopModeller();
    SYS_GLReleaseCurrent();
    SYS_ShutdownPlatform();
    SYS_SetCursor(gCursorBeforeRun);
    gCursorBeforeRun = nullptr;
}

} // namespace

void InitMenuStates() {
    if (!gMainMenuBar)
        return;
    if (gSelection)
        gMainMenuBar->CheckItem(130, 12, gSelection->PickOption != 0);
    if (gPrefsManager && gPrefsManager->generalGroup)
        gPrefsManager->generalGroup->SetAxisDisplayed(gPrefsManager->generalGroup->axisDisplayed);
    if (gCurrentCoordSystem)
        gMainMenuBar->CheckItem(133, 17, gCurrentCoordSystem->IsWorkPlaneActive());
    if (gRenderOptions)
        gMainMenuBar->CheckItem(143, gRenderOptions->DynamicMode, true);
    for (int item : {4, 5, 1, 6})
        gMainMenuBar->EnableItem(130, item, true);
    for (int item : {7, 5})
        gMainMenuBar->EnableItem(129, item, false);
    for (int item : {6, 21, 22, 23, 12, 11, 13})
        gMainMenuBar->EnableItem(129, item, true);
}

void LoadStartupDrawing() {
    String path;
    if (!GetFolderFilePath(-1, u"StartUp.dat", &path))
        return;
    DrawingFileName file = DrawingFileName::FromPath(path.Text());
    if (!file.Exists())
        return;
    WindowRecord* record = CurrentDrawingRecord();
    if (!record || !OpenFileByType(file, 1, kOpenStartDrawing, 0, 0))
        return;
    // The start-up drawing is a template: its window shows an unnamed drawing without changes.
    SetDocumentModified(0);
    record->modified = 0;
    const DrawingFileName untitled;
    record->file = untitled;
    if (gPrefsManager)
        gPrefsManager->currentDrawing = untitled;
    RetitleWindow(record->windowNumber);
    if (gPrefsManager && gPrefsManager->fileGroup) {
        gPrefsManager->fileGroup->RemoveRecentFile(0);
        gPrefsManager->fileGroup->RefreshRecentFilesMenu();
    }
}

void SelectToolItem(int16_t item) {
    RunToolPaletteItem(item, gLastToolItem);
    gLastToolItem = item;
}

void DispatchPendingCommand(int16_t group, int16_t item) {
    if (gAppState && gAppState->extentsStale)
        RefreshAllExtents(1);
    switch (group) {
    case 100:
        SelectToolItem(item);
        break;
    case 113:
        RunSailvaneTool();
        break;
    case 114:
        ShowHideTool();
        break;
    case kAssemblyPaletteNumber:
        AssemblyPaletteCommand(item);
        break;
    case 212:
        break;
    default:
        ShowPrompt(1, 0, StringRef(874).GetString());
        WaitForCommand();
        break;
    }
}

void ProcessWindowRequest() {
    if (!gAppState)
        return;
    switch (gAppState->windowRequest) {
    case 1:
        CloseWindowById(gAppState->currentWindow);
        gAppState->windowRequest = -1;
        gWindowChanged = 1;
        break;
    case 2:
        SaveAllPreferenceGroups();
        CloseAllWindows();
        if (gQuitRequested) {
            gAppState->windowRequest = -1;
        } else {
            gAppState->windowRequest = 0;
            gCommandState = 1;
        }
        gWindowChanged = 1;
        break;
    default:
        break;
    }
    SYS_SetCursorById(0);
}

void RunApplication() {
    if (!StartUp())
        return;
    while (!gQuitRequested && SYS_FrameExists()) {
        RefreshLayersPaneIfChanged(1);
        if (gAppState->currentWindow >= 0)
            RefreshSelectionMask(0);
        gCommandState = 0;
        DispatchPendingCommand(gAppState->pendingGroup, gAppState->pendingItem);
        // A tool ended by Escape gives way to the select tool; otherwise it would start again at once.
        if (TakeToolEndedByKey())
            EndToolCommand();
        ProcessWindowRequest();
        DeleteKernelDeltaState();
        gAppState->quitMirror = gQuitRequested;
    }
    TearDown();
}
