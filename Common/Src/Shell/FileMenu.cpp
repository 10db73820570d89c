// The File menu's commands.
#include "Shell/FileMenu.h"

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/PrintLayersDialog.h"
#include "Dialogs/PrintLayoutDialog.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypeTable.h"
#include "Files/InsertDrawing.h"
#include "Files/OpenSave.h"
#include "Foundation/ShortcutTable.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/Regeneration.h"
#include "Platform/PrintJob.h"
#include "Platform/SysFiles.h"
#include "Platform/WindowRecord.h"
#include "Shell/Application.h"
#include "Shell/CommandState.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"
#include "Shell/WindowPrinting.h"
#include "Views/WindowTable.h"

namespace {

// Carries out File menu choices: FileMenuCommand takes the item number and either calls a command
// directly or goes through the helpers here. Close-type requests (items 4 and 25) are not done on
// the spot but left in gAppState for the main loop, while both save items first pass
// ConfirmSaveWithPendingUpdates. Numbers from 27 up index the recent-file list. The helpers check
// gAppState, gPrefsManager and gMainMenuBar for null before use, so a command may do less when one
// is absent.
constexpr int16_t kFirstRecentItem = 27;
constexpr int16_t kNativeFormat = 1;
constexpr int16_t kOpenAsStartDrawing = 103;

// The drawing window that shows the file. Paths compare exactly: on a case-sensitive file system
// two names that differ only in case are two files, and the other one must be opened, not activated.
WindowRecord* FindWindowShowing(const String& path) {
    // Empty places and windows of other kinds are skipped. The match is on folder and name joined
    // without a separator, so the caller must build its path the same way, as OpenRecentFile does.
    for (int place = 0; place < kWindowPlaces; ++place) {
        WindowRecord* window = gWindows[place];
        if (window && window->kind == kDrawingWindowKind &&
            (window->file.folder + window->file.name).Equals(path))
            return window;
    }
    return nullptr;
}

// The index counts from 0; one the list cannot supply ends the command silently. A file already
// shown makes its window current instead of being opened a second time.
void OpenRecentFile(int index) {
    FilePrefs* files = gPrefsManager ? gPrefsManager->fileGroup : nullptr;
    DrawingFileName file;
    if (!files || !files->GetRecentFile(index, file))
        return;
    String path = file.folder + file.name;
    if (SYS_FileExists(path.Text())) {
        if (WindowRecord* window = FindWindowShowing(path)) {
            RefreshWindow(window->windowNumber, 2);
            if (gAppState)
                gAppState->currentWindow = window->windowNumber;
            RefreshAllWindows(1);
            return;
        }
        OpenFileByType(file, kNativeFormat, kOpenAsStartDrawing, 0, 0);
        return;
    }
    // The file is gone: answer 1 drops the entry and then refreshes the menu, so the list and its
    // items stay in step. Another answer keeps the entry.
    String text = StringRef(866).GetString();
    text += u"\r\n\r\n";
    text += StringRef(867).GetString();
    if (ShowMessageBox(2, text, StringRef(812).GetString()) == 1) {
        files->RemoveRecentFile(index);
        files->RefreshRecentFilesMenu();
    }
}

void NewDrawing() {
    if (!OpenDrawingWindow(0))
        return;
    LoadStartupDrawing();
    // Cleared after the startup drawing is loaded, so the new drawing starts out unmodified
    // whatever loading did to the flag. Item 5 of group 129, disabled next, is Save.
    if (gAppState)
        gAppState->modified = 0;
    if (gMainMenuBar)
        gMainMenuBar->EnableItem(129, 5, false);
}

void EditPrintLayout() {
    WindowRecord* window = nullptr;
    if (!FindCurrentWindowRecord(&window) || !window || window->kind != kDrawingWindowKind)
        return;
    // The dialog works on the window's own print layout through this pointer; the document is
    // marked modified on result 1 alone.
    PrintLayoutDialog dialog(&window->printLayout);
    if (dialog.RunModal() == 1)
        SetDocumentModified(1);
}

void PrintCurrentDrawing() {
    String error;
    const String name = gPrefsManager ? gPrefsManager->currentDrawing.name : String();
    if (!PrintDrawing(&error, name))
        ShowMessageBox(1, error, String());
}

// Asks the main loop for a window request, which it handles once the running tool has returned.
void RequestWindowAction(int16_t request) {
    if (gAppState)
        gAppState->windowRequest = request;
    gCommandState = 1;
}

} // namespace

int16_t ConfirmSaveWithPendingUpdates() {
    // With nothing waiting there is no question, and 1 lets the save go on.
    if (CountDirtyEntities(0) == 0)
        return 1;
    return ShowMessageBox(2, StringRef(3240).GetString(), StringRef(3241).GetString());
}

void FileMenuCommand(int16_t item) {
    switch (item) {
    case 1:
        NewDrawing();
        break;
    case 2:
        OpenFileCommand(kOpenNewWindow);
        break;
    case 4:
        RequestWindowAction(1);
        break;
    case 5:
        if (ConfirmSaveWithPendingUpdates())
            SaveDrawingCommand(1, kSaveMode);
        break;
    case 6:
        if (ConfirmSaveWithPendingUpdates())
            SaveDrawingCommand(1, kSaveAsMode);
        break;
    case 7:
        if (gPrefsManager)
            InsertDrawingFile(gPrefsManager->lastInsertion, gPrefsManager->lastInsertionOptions);
        break;
    case 9:
        FileSummaryCommand();
        break;
    case 11:
        ShowImportDialog();
        break;
    case 12:
        ShowExportDialog();
        break;
    case 13:
        PublishImageWebPage(0);
        break;
    case 16:
        if (gPrefsManager)
            gPrefsManager->OpenPreferencesDialog();
        break;
    case 17:
        OpenShortcutManager();
        break;
    case 19:
        EditPrintLayout();
        break;
    case 20:
        PrintSetupCommand();
        break;
    case 21:
        PrintCurrentDrawing();
        break;
    case 22:
        PrintCurrentWindow(-1);
        break;
    case 23:
        PrintLayersCommand(0xFFFF);
        break;
    case 25:
        RequestWindowAction(2);
        break;
    default:
        // Item 27 gives index 0 and item 30 index 3. Unassigned numbers below 27, such as 3 or 26,
        // do nothing.
        if (item >= kFirstRecentItem)
            OpenRecentFile(item - kFirstRecentItem);
        break;
    }
}
