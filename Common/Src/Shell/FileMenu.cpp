// The File menu's commands.
#include "Shell/FileMenu.h"

#include "Dialogs/PreferencesManager.h"
#include "Files/DrawingFileName.h"
#include "Files/OpenSave.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysFiles.h"
#include "Platform/WindowRecord.h"
#include "Shell/MessageBox.h"
#include "Views/WindowTable.h"

namespace {

constexpr int16_t kFirstRecentItem = 27;
constexpr int16_t kNativeFormat = 1;
constexpr int16_t kOpenAsStartDrawing = 103;

// The drawing window that shows the file. Paths compare exactly: on a case-sensitive file system
// two names that differ only in case are two files, and the other one must be opened, not activated.
WindowRecord* FindWindowShowing(const String& path) {
    for (int place = 0; place < kWindowPlaces; ++place) {
        WindowRecord* window = gWindows[place];
        if (window && window->kind == kDrawingWindowKind &&
            (window->file.folder + window->file.name).Equals(path))
            return window;
    }
    return nullptr;
}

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
            return;
        }
        OpenFileByType(file, kNativeFormat, kOpenAsStartDrawing, 0, 0);
        return;
    }
    String text = StringRef(866).GetString();
    text += u"\r\n\r\n";
    text += StringRef(867).GetString();
    if (ShowMessageBox(2, text, StringRef(812).GetString()) == 1)
        files->RemoveRecentFile(index);
}

// The Preferences item.
constexpr int16_t kPreferencesItem = 16;

} // namespace

// Minimal until the File menu is built: only the recent files are handled; the other items will follow.
void FileMenuCommand(int16_t item) {
    if (item == kPreferencesItem && gPrefsManager)
        gPrefsManager->OpenPreferencesDialog();
    else if (item >= kFirstRecentItem)
        OpenRecentFile(item - kFirstRecentItem);
}
