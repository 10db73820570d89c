// The exchange format descriptor: the base import and export through the open and save dispatchers,
// and the line-ending rewrite of exported text files.
#include "Files/FormatDescriptor.h"

#include "Files/DrawingFileName.h"
#include "Files/FileTypeTable.h"
#include "Files/FileTypes.h"
#include "Files/OpenSave.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextLines.h"
#include "Platform/SysFileDialog.h"
#include "Platform/SysFiles.h"
#include "UserIo/DialogPane.h"
#include "UserIo/SysObject.h"

#include <cstring>
#include <vector>

namespace {

// Gives each exchange format a common base: a file is chosen and opened, or saved, through the
// dispatchers by the format's id, with the scope flag picking the part of the drawing or the
// window concerned. It also keeps the format's option controls in separate import and export
// lists, which the owning table adopts and which are shown or hidden together. A separate helper
// rewrites the line endings of a finished text file by way of a temporary file.
constexpr int kLineBufferSize = 64000;
constexpr int kBinaryDataFile = 11;

} // namespace

String UntitledFileName(const String& extension) {
    String name;
    name.Format(u"%s.%s", StringRef(605).GetString(), extension);
    return name;
}

FormatDescriptor::FormatDescriptor(FileTypeTable* owner, int16_t formatId, const char16_t* name,
                                   const char16_t* extension, int16_t canImport, int16_t canExport,
                                   int16_t isText)
    : owner(owner), formatId(formatId), name(name ? name : u""), extension(extension ? extension : u""),
      importFlag(canImport), exportFlag(canExport), textFlag(isText), section(name ? name : u"") {}

const String* FormatDescriptor::GetName(int16_t forImport) const {
    // Only the value 1 asks about import; any other value asks about export. The null result tells
    // the caller that the format does not work in that direction.
    const bool supported = forImport == 1 ? CanImport() != 0 : CanExport() != 0;
    return supported ? &name : nullptr;
}

int16_t FormatDescriptor::Import() {
    DrawingFileName file;
    file.name = UntitledFileName(extension);
    if (!SYS_OpenFileDialog(file, formatId))
        return 0;
    return OpenFileByType(file, formatId, scopeFlag ? kOpenIntoCurrent : kOpenNewWindow, 0, 0);
}

int16_t FormatDescriptor::Export(DrawingFileName& file) {
    const int16_t mode = scopeFlag ? kSaveSelectionMode : kExportAllMode;
    ExportScope(mode, true);
    const bool saved = SaveFileByType(file, formatId, mode);
    // The closing call is made whether or not the save succeeded, with the same mode as the
    // opening one, so the two stay paired.
    ExportScope(mode, false);
    return saved ? 1 : 0;
}

int16_t FormatDescriptor::ShowOptions(int16_t forImport) {
    // AddOptionsControl files new controls under import or export by this value, so it has to be
    // set before a panel's controls are created.
    importMode = forImport;
    return 0;
}

int16_t FormatDescriptor::HideOptions() {
    ShowPanel(false);
    return 1;
}

void FormatDescriptor::OnPanelEvent(int32_t, vekEvent&) {}

void FormatDescriptor::ShowPanel(bool show) {
    for (DialogControl* control : PanelControls())
        control->Show(show);
}

int16_t FormatDescriptor::AdoptOptionsControls(SysObject* parent) {
    return AdoptControls(parent, PanelControls()) ? 1 : 0;
}

int16_t FormatDescriptor::AdoptOptionsControlsInOwner() {
    return owner ? AdoptOptionsControls(owner) : 1;
}

// Takes over the control: if the owner is missing or refuses it, the control is deleted here.
// Callers must go on with the returned pointer, which is then null, and not with the one they
// passed.
DialogControl* FormatDescriptor::AddOptionsControl(DialogControl* control) {
    if (!control)
        return nullptr;
    if (!owner || !owner->AddControl(control)) {
        delete control;
        return nullptr;
    }
    (importMode ? importControls : exportControls).push_back(control);
    return control;
}

void FormatDescriptor::EnsureOptionsPanel(SysObject* parent) {
    // Only a successful adoption is remembered, so a failed one is tried again at the next call,
    // and a placed panel is not adopted twice.
    if (!panelPlaced)
        panelPlaced = AdoptOptionsControls(parent);
}

// Writes the whole text to a second file with the new endings and then renames that over the
// original, so the original stays intact until the copy is complete. Without force only a
// one-character ending is accepted: "\n" passes, while "\r\n" has length 2 and returns 0.
int16_t FormatDescriptor::ConvertLineEndings(const char16_t* path, const char* ending, int16_t force) {
    if (!path || !ending || (!force && std::strlen(ending) != 1))
        return 0;
    // The temporary name is the path with a B added, as "part.dxf" gives "part.dxfB", so it lies
    // in the same folder as the file it will replace.
    String temporary(path);
    temporary += u'B';
    std::FILE* in = OpenDrawingFile(kTextDataFile, 20, path, nullptr);
    std::FILE* out = in ? OpenDrawingFile(kBinaryDataFile, 21, temporary.Text(), nullptr) : nullptr;
    if (!out) {
        if (in)
            CloseDrawingFile(in, kTextDataFile);
        return 0;
    }
    std::vector<char> line(kLineBufferSize);
    const size_t endingLength = std::strlen(ending);
    bool written = true;
    while (ReadNarrowLine(in, line.data(), kLineBufferSize)) {
        size_t length = std::strlen(line.data());
        // A longer line is cut: the rest of it is read and dropped.
        if (length == kLineBufferSize - 1) {
            // A second buffer takes the dropped pieces, because the first 63,999 characters in
            // `line` are still to be written.
            std::vector<char> rest(kLineBufferSize);
            while (ReadNarrowLine(in, rest.data(), kLineBufferSize) &&
                   std::strlen(rest.data()) == kLineBufferSize - 1) {
            }
        }
        // One short write makes this false for good: the remaining lines are still read, but
        // nothing more is written. The last line gets the ending too, even if it had none before.
        written = written && std::fwrite(line.data(), 1, length, out) == length &&
                  std::fwrite(ending, 1, endingLength, out) == endingLength;
    }
    // Both files are closed before the rename, since buffered output must reach the disk first and
    // some systems refuse to rename an open file.
    CloseDrawingFile(in, kTextDataFile);
    CloseDrawingFile(out, kBinaryDataFile);
    // A rewrite cut short must not replace the translator's complete file.
    if (!written || !SYS_RenameFile(temporary.Text(), path)) {
        SYS_DeleteFile(temporary.Text());
        return 0;
    }
    // Reported only once the new content stands under its final name.
    SYS_OnFileWritten(DrawingFileName::FromPath(path));
    return 1;
}
