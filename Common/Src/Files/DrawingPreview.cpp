// Reading the preview picture of a native drawing.
#include "Files/DrawingPreview.h"

#include "Files/DrawingBody.h"
#include "Files/DrawingFileSettings.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"

// Opens a native drawing just far enough to take its preview bitmap: the header version first,
// then the settings, then the preview group, and closes the file whether or not a preview was
// found.
SysBitmap* ReadDrawingPreview(const char16_t* path, float* version) {
    if (version)
        *version = 0;
    double headerVersion = 0;
    std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeRead, path, &headerVersion);
    if (!file)
        return nullptr;
    if (version)
        *version = static_cast<float>(headerVersion);
    DrawingFileSettings settings;
    SysBitmap* preview = nullptr;
    // Bit 0 of miscFlags decides whether the group is read: 5 has it set, 4 does not.
    if (ReadDrawingSettings(file, kFileBinaryDrawing, settings) && (settings.miscFlags & 1) &&
        settings.ReadPreviewGroup(file, kFileBinaryDrawing)) {
        preview = settings.preview;
        settings.preview = nullptr; // the caller's now
    }
    CloseDrawingFile(file, kFileBinaryDrawing);
    return preview;
}
