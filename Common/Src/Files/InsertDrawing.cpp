// Inserting a native drawing file into the current drawing, and publishing the view as a web page.
#include "Files/InsertDrawing.h"

#include "Dialogs/PreferencesManager.h"
#include "Files/DrawingFileName.h"
#include "Files/FilesFromOutside.h"
#include "Files/FormatNames.h"
#include "Files/OpenSave.h"
#include "Foundation/String.h"
#include "Model/EntityList.h"
#include "Platform/SysFileDialog.h"

namespace {

constexpr int32_t kNativeDrawingFormat = 1;

} // namespace

void InsertDrawingFile(const DrawingFileName& file, int32_t options) {
    if (!gDrawing)
        return;
    DrawingFileName chosen = file;
    const char16_t* extension = nullptr;
    const String filter = SYS_GetFileFilter(kNativeDrawingFormat, true, &extension);
    if (!SYS_FileDialog(true, chosen, filter.Text(), kNativeDrawingFormat, extension))
        return;
    if (!OpenFileByType(chosen, NativeFormatIdOfFileName(chosen), kOpenIntoCurrent, int16_t(options), 1))
        return;
    // Only a drawing that went in is offered again.
    if (gPrefsManager) {
        gPrefsManager->lastInsertion = chosen;
        gPrefsManager->lastInsertionOptions = options;
    }
}

void InsertFileByPath(const char16_t* path, int16_t keepView, int16_t insertName) {
    if (!path || !*path)
        return;
    DrawingFileName file = DrawingFileName::FromPath(path);
    OpenFileByType(file, static_cast<int16_t>(FormatIdOfFileName(file)), kOpenIntoCurrent, keepView,
                   insertName);
}

void PublishImageWebPage(int) {
    PublishWebPage();
}
