// Open, save, revert and auto save of drawings: the dispatchers by format id, the moved-aside copy
// that keeps the previous file safe while a new one is written, the file-sharing lock and the
// numbered auto-save files.
#include "Files/OpenSave.h"

#include "AcisGEI/AcisFacets.h"
#include "AcisGEI/AcisSatFile.h"
#include "Curves/CurveTextFile.h"
#include "Dialogs/ModelExplorer.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/PictureFile.h"
#include "Files/CadTranslators.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/DrawingFileSettings.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/FormatNames.h"
#include "Files/InsertDrawing.h"
#include "Files/MeshTranslators.h"
#include "Files/StagedWrites.h"
#include "Files/SystemFolders.h"
#include "Foundation/DynArray.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysAlerts.h"
#include "Platform/SysFileDialog.h"
#include "Platform/SysFiles.h"
#include "Platform/SysSound.h"
#include "Platform/WindowRecord.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Solids/GridSurfaceFile.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <cerrno>
#include <utility>
#include <vector>

namespace {

constexpr int16_t kBinaryFileType = 2;
constexpr int16_t kTextFileType = 1;
constexpr int16_t kDataFileType = 11; // plain bytes, to look at a file that did not open as a drawing
constexpr int kReadMode = 20;
constexpr int16_t kErrorWriteFailed = -34;
constexpr int16_t kErrorDiskFull = -43;
constexpr int16_t kErrorReadOnlyDisk = -46;
constexpr int16_t kErrorNoPermission = -54;
constexpr int16_t kErrorNoFolder = -120;
constexpr int16_t kBackupFolderKind = 11;
constexpr int16_t kTemplatesFolderKind = 1;
constexpr int kMaxBackupFiles = 10;

char16_t gBackupCounter = u'0';

bool IsNativeBinaryId(int16_t id) {
    return id == 1 || id == 59 || id == 62;
}

bool IsNativeId(int16_t id) {
    return IsNativeBinaryId(id) || id == 2 || id == 64;
}

FilePrefs* Files() {
    return gPrefsManager ? gPrefsManager->fileGroup : nullptr;
}

// The drawing window the commands work on; null without one.
WindowRecord* CurrentWindowRecord() {
    if (!gAppState || gAppState->currentWindow < 0)
        return nullptr;
    for (WindowRecord* window : gWindows)
        if (window && window->windowNumber == gAppState->currentWindow && window->kind == kDrawingWindowKind)
            return window;
    return nullptr;
}

// The file the current drawing was read from or saved to.
DrawingFileName* DrawingFile() {
    return gPrefsManager ? &gPrefsManager->currentDrawing : nullptr;
}

void SetDrawingFile(const DrawingFileName& file) {
    if (DrawingFileName* current = DrawingFile())
        *current = file;
    if (WindowRecord* window = CurrentWindowRecord())
        window->file = file;
}

void RetitleCurrentWindow() {
    if (gAppState && gAppState->currentWindow >= 0)
        RetitleWindow(gAppState->currentWindow);
}

bool DrawingHasEntities() {
    return gDrawing && gDrawing->head;
}

String Joined(uint32_t first, const char16_t* between, uint32_t second) {
    String text = StringRef(first).GetString();
    text += between;
    text += StringRef(second).GetString();
    return text;
}

bool AskYesNo(const String& text, const String& caption) {
    return ShowMessageBox(2, text, caption) == 1;
}

void Warn(const String& text, const String& caption) {
    ShowMessageBox(1, text, caption);
}

void BeepTwice() {
    SYS_Beep();
    SYS_Beep();
}

// Applies the view and display settings that a drawing file carries.
void ApplyFileSettings(const DrawingFileSettings& settings) {
    ColorPrefs* colors = gPrefsManager ? gPrefsManager->colorGroup : nullptr;
    if (colors && settings.backgroundFlag)
        colors->background = settings.background;
    // Tutorial drawings are shown black on white whatever the user's colours.
    if (colors && settings.tutorialFile == 3) {
        colors->foreground = RgbColor{0, 0, 0};
        colors->background = RgbColor{255, 255, 255};
    }
    if (!gCurrentView)
        return;
    if (settings.zoomExtents)
        gCurrentView->ZoomToExtents(false, true);
    else
        gCurrentView->ViewCommand(1);
}

// Why a file did not open as a drawing of the type: the number of the text that says so.
uint32_t ReasonDrawingDidNotOpen(const String& path, int16_t type) {
    std::FILE* raw = OpenDrawingFile(kDataFileType, kReadMode, path.Text(), nullptr);
    if (!raw)
        return StringNo(4801);
    uint32_t reason = StringNo(4800);
    uint8_t typeSizes[7];
    if (std::fgetc(raw) == EOF)
        reason = StringNo(4799);
    else if (type == kBinaryFileType && std::fseek(raw, 0, SEEK_SET) == 0 && FindFileMagic(raw, typeSizes))
        reason = StringNo(3766); // it starts as a drawing does, but its header is cut or spoilt
    CloseDrawingFile(raw, kDataFileType);
    return reason;
}

// Opens a drawing file for reading with its header read; null, after saying why under the file's
// name, when it is no drawing of the type or cannot be read.
std::FILE* OpenDrawingForReading(const DrawingFileName& file, int16_t type, double* headerVersion) {
    const String path = file.GetFullPathText();
    if (std::FILE* stream = OpenDrawingFile(type, kReadMode, path.Text(), headerVersion))
        return stream;
    String text = StringRef(ReasonDrawingDidNotOpen(path, type)).GetString();
    text += u"\r\n\r\n";
    text += path;
    ShowFileError(&text);
    return nullptr;
}

// Opens the file for reading, reads its body into the current drawing and closes it again.
bool ReadNativeBody(DrawingFileName& file, int16_t type, int namingMode, int layerOption, int keepPrint,
                    DrawingFileSettings& settings) {
    double headerVersion = 0.0;
    file.stream = OpenDrawingForReading(file, type, &headerVersion);
    if (!file.stream)
        return false;
    bool read = ReadDrawingEntities(file, type, &settings, headerVersion, namingMode, layerOption, keepPrint);
    CloseDrawingFile(file.stream, type);
    file.stream = nullptr;
    settings.ClearPreview();
    return read;
}

// Trades the layers of two trees; the tree objects stay with whoever owns them.
void TradeLayers(LayerTree& a, LayerTree& b) {
    std::swap(a.layerItems, b.layerItems);
    std::swap(a.workLayer, b.workLayer);
    std::swap(a.countsStale, b.countsStale);
}

// What a failed read may have changed in the drawing window it reused, and gives back: the saved views
// the file brought, the view shown and the modified mark.
class DrawingKept {
public:
    DrawingKept()
        : lastView_(gNamedViews && gNamedViews->tail ? gNamedViews->tail->entity : nullptr),
          view_(gWindowView), modified_(gAppState ? gAppState->modified : 0) {}
    void Restore() const {
        SetActiveView(view_);
        if (gNamedViews)
            gNamedViews->RemoveFrom(gNamedViews->NextNodeAfter(lastView_), true);
        if (gAppState && gAppState->modified != modified_)
            SetDocumentModified(modified_);
        RetitleCurrentWindow();
    }

private:
    DrawingEntity* lastView_;
    ViewRecord* view_;
    uint8_t modified_;
};

int SelectLinked(DrawingEntity* other, void*) {
    if (!other->attributes.selected) {
        other->attributes.selected = 1;
        ForEachLinkedFrom(other, 255, SelectLinked, nullptr);
    }
    return 1;
}

// The entities selected when an export began; ExportScope's end selects them again.
std::vector<DrawingEntity*> gScopeSelection;

// A format id that the open or save dispatcher does not know: a failure, never a silent success.
void ReportUnknownFormat(int16_t formatId, bool open) {
    String text;
    text.Format(u"%s (%d)", StringRef(4796).GetString(), static_cast<int32_t>(formatId));
    Warn(text, StringRef(open ? 813 : 3760).GetString());
}

// The import of a format by its translator; false when the id has none (reported) or nothing was read.
bool ImportByFormat(DrawingFileName& file, int16_t formatId) {
    int16_t result = 0;
    switch (formatId) {
    case 3:
    case 18:
        result = ImportDwgDxfFile(file, nullptr);
        break;
    case 4:
        result = AcisImportSatFile(file, nullptr, 1, LastEntity(), 0);
        break;
    case 6:
        result = IgesTranslate(file, nullptr);
        break;
    case 7:
        result = ImportFacetFile(file);
        break;
    case 8:
    case 19:
    case 22:
        // Image files too: the platform's image loader reads them for the placed picture.
        result = PlacePictureFile(1, file);
        break;
    case 15:
        result = ImportCurveTextFile(file);
        break;
    case 32:
        result = ImportIllustratorFile(file, nullptr);
        break;
    case 33:
        result = Import3dsFile(file, nullptr);
        break;
    case 34:
        result = ImportStepFile(file, nullptr);
        break;
    case 36:
        result = 1;
        break; // nothing to read: only the zoom below
    case 37:
        result = ImportProeFile(file, nullptr);
        break;
    case 38:
        result = ImportCatiaFile(file);
        break;
    case 43:
        result = ImportTextFile(file);
        break;
    case 44:
        result = ImportGridSurfaceFile(file);
        break;
    case 45:
        result = ImportCobFile(file);
        break;
    case 46:
        result = ImportRhinoFile(file, nullptr);
        break;
    case 48:
        result = ImportObjFile(file);
        break;
    case 65:
        result = ImportVpFile(file, 0);
        break;
    default:
        ReportUnknownFormat(formatId, true);
        return false;
    }
    if (result == 0)
        return false;
    switch (formatId) {
    case 3:
    case 4:
    case 6:
    case 7:
    case 18:
    case 32:
    case 33:
    case 34:
    case 36:
    case 37:
    case 38:
    case 43:
    case 45:
    case 46:
    case 48:
        if (gCurrentView)
            gCurrentView->ViewCommand(24);
        break;
    default:
        break;
    }
    return true;
}

// The export of a format by its writer; false when the id has none (reported) or the write failed.
bool ExportByFormat(DrawingFileName& file, int16_t formatId, int16_t mode) {
    switch (formatId) {
    case 5:
        return ExportStlAscii(file, mode) != 0;
    case 7:
        return ExportFacetFile(file, mode) != 0;
    case 12: {
        int16_t result = ExportEpsFile(file);
        if (gCurrentView)
            gCurrentView->ViewCommand(1);
        return result != 0;
    }
    case 31:
        return ExportRawFacetFile(file, mode);
    case 32:
        return ExportIllustratorFile(file, mode) != 0;
    case 36:
        return ExportCgmFile(file, mode) != 0;
    case 43:
        return ExportTextFile(file, mode) != 0;
    case 65:
        return ExportVpFile(file, mode) != 0;
    case 8:
        return ReportTranslatorUnavailable(u"MetaFile", false) != 0;
    default:
        ReportUnknownFormat(formatId, false);
        return false;
    }
}

// The file a drawing is written to before it takes the drawing's name: beside it, so that the rename
// stays on one file system, and hidden (".name.saving"), so that one left by a save that was stopped
// neither shows in the file lists nor takes the name of a file of the user's.
String TemporarySavePath(const String& path) {
    const int slash = path.ReverseFind(u'/');
    String temporary = path;
    temporary.Truncate(slash + 1);
    temporary += u".";
    temporary += path.Text() + slash + 1;
    temporary += u".saving";
    return temporary;
}

// The application's error code for the system's reason (errno) that a file could not be written.
int16_t WriteErrorCode(int cause) {
    switch (cause) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kErrorDiskFull;
    case EROFS:
        return kErrorReadOnlyDisk;
    case EACCES:
    case EPERM:
        return kErrorNoPermission;
    case ENOENT:
    case ENOTDIR:
        return kErrorNoFolder;
    default:
        return kErrorWriteFailed;
    }
}

// The failed native write: the warning that names the failure and, after " - ", its reason, the
// application's last error.
void ReportFailedWrite(const DrawingFileName& file, int16_t formatId, int16_t mode) {
    const String& caption = StringRef(3760).GetString();
    String first;
    if (formatId == 2)
        first = String(u"Could Not Save ASCII File");
    else if (file.name.Length() > 0 && file.name.Text()[0] == u'.')
        first = StringRef(3757).GetString();
    else
        first = StringRef(mode == kAutoSaveMode ? 3759 : 3758).GetString();
    String text;
    if (gAppState && gAppState->errorCode != 0) {
        String error = LastErrorText(false);
        text.Format(u"%s%s%s", first, u" - ", error);
    } else {
        text = first;
    }
    Warn(text, caption);
    SYS_Beep();
}

} // namespace

// Records the creation of every entity after `last` in the open undo group.
void DeleteEntitiesAfter(DrawingEntity* last) {
    if (!gDrawing)
        return;
    std::vector<DrawingEntity*> made;
    for (EntityListNode* node = gDrawing->NextNodeAfter(last); node; node = node->next)
        made.push_back(node->entity);
    // Links first, so that no older entity keeps a link to one that goes.
    for (DrawingEntity* entity : made)
        entity->DetachLinks(false, false);
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        gDrawing->RemoveEntity(*it);
        (*it)->DeleteThis(1);
    }
}

void RecordCreations(DrawingEntity* last) {
    if (!gDrawing)
        return;
    EntityListNode* node = last ? gDrawing->NextNodeAfter(last) : gDrawing->head;
    for (; node; node = node->next)
        node->entity->RecordUndo(kUndoCreation, 0);
}

int16_t ReportTranslatorUnavailable(const char16_t* format, bool importing) {
    String text = StringRef(4795).GetString();
    text += u" (";
    text += format;
    text += u")";
    Warn(text, StringRef(importing ? 5957 : 3760).GetString());
    return 0;
}

String LastErrorText(bool show) {
    int16_t code = gAppState ? gAppState->errorCode : 0;
    String text;
    if (code != 0) {
        uint32_t number = 799;
        switch (code) {
        case -34:
            number = 793;
            break;
        case -43:
            number = 794;
            break;
        case -45:
            number = 795;
            break;
        case -41:
            number = 796;
            break;
        case -39:
            number = 797;
            break;
        case -100:
            number = 798;
            break;
        case kErrorReadOnlyDisk:
            number = 5941;
            break;
        case kErrorNoPermission:
            number = 5942;
            break;
        case kErrorNoFolder:
            number = 5943;
            break;
        default:
            break;
        }
        text = StringRef(number).GetString();
        if (show)
            Warn(text, StringRef(3760).GetString());
        gAppState->errorCode = 0;
    }
    return text;
}

bool MoveAsideExistingFile(const DrawingFileName&, const String& fullPath, String& aside) {
    String base = fullPath;
    base.Truncate(255);
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        aside = base;
        aside += letter;
        if (SYS_FileExists(aside.Text())) {
            // A copy left behind by an earlier failed save may be the user's only good version: it is
            // replaced only on request, else the next free letter is used.
            if (letter != u'A')
                continue;
            String text = StringRef(4797).GetString();
            text += u"\r\n\r\n";
            text += aside;
            if (!AskYesNo(text, StringRef(803).GetString()))
                continue;
        }
        if (SYS_RenameFile(fullPath.Text(), aside.Text()))
            return true;
    }
    aside.Clear();
    return false;
}

bool SaveFileByType(DrawingFileName& file, int16_t formatId, int16_t mode) {
    SetHeaderVersion(HeaderVersionOf(GetSaveFileVersion()));
    if (gPrefsManager)
        SetHeaderUserName(gPrefsManager->userName.Text());
    String path;
    file.GetFullPath(path);

    if (!IsNativeBinaryId(formatId) && formatId != 2)
        return ExportByFormat(file, formatId, mode);

    // The drawing is written whole beside its file and put on the disk before it takes the file's name in
    // one step: a save stopped at any moment (a power loss, a killed program) leaves the previous file or
    // the new one under the name, never a part of one. The previous file is moved aside only for that step.
    const int16_t type = formatId == 2 ? kTextFileType : kBinaryFileType;
    const String temporary = TemporarySavePath(path);
    TakeStagedWriteError();
    errno = 0;
    std::FILE* stream = OpenDrawingFile(type, kFileModeWrite, temporary.Text(), nullptr);
    int cause = 0;
    bool saved = false;
    if (!stream) {
        cause = errno != 0 ? errno : EIO;
    } else {
        saved = WriteDrawingFile(file, mode == kSaveSelectionMode, stream, type);
        if (!saved)
            CloseDrawingFile(stream, type);
        // A failure of the last bytes shows only when the stream closes.
        cause = TakeStagedWriteError();
        saved = saved && cause == 0;
    }
    if (saved) {
        cause = SYS_FlushFileToDisk(temporary.Text());
        saved = cause == 0;
    }
    String aside;
    if (saved && SYS_FileExists(path.Text())) {
        errno = 0;
        if (!MoveAsideExistingFile(file, path, aside)) {
            cause = errno != 0 ? errno : EACCES;
            saved = false;
        }
    }
    if (saved) {
        errno = 0;
        if (SYS_RenameFile(temporary.Text(), path.Text())) {
            // The new name's entry in its folder, so that it outlasts a power loss too.
            SYS_FlushFileToDisk(path.Text());
        } else {
            cause = errno != 0 ? errno : EACCES;
            saved = false;
            if (!aside.IsEmpty())
                SYS_RenameFile(aside.Text(), path.Text());
            aside.Clear();
        }
    }
    if (!saved) {
        SYS_DeleteFile(temporary.Text());
        if (cause != 0 && gAppState)
            gAppState->errorCode = WriteErrorCode(cause);
        else if (gAppState && gAppState->errorCode == 0)
            gAppState->errorCode = kErrorWriteFailed;
        ReportFailedWrite(file, formatId, mode);
    }

    if (saved && formatId != 2 && (mode == kSaveMode || mode == kSaveAsMode)) {
        file.untitled = 0;
        SetDrawingFile(file);
        SaveCurrentWindowState();
        SetDocumentModified(0);
        RetitleCurrentWindow();
        if (FilePrefs* files = Files())
            files->AddRecentFile(file);
    }
    if (saved && !aside.IsEmpty())
        SYS_DeleteFile(aside.Text());
    return saved;
}

int16_t OpenNativeDrawing(DrawingFileName& file, int16_t formatId, int16_t mode, int16_t keepPrint) {
    const bool hadEntities = DrawingHasEntities();
    DrawingFileSettings settings;
    const int16_t type = formatId == 2 ? kTextFileType : kBinaryFileType;
    // A drawing opened on its own keeps its entities on their layers however it came (File > Open, the
    // command line, a drop): only a drawing read into another one may be put on that one's work layer.
    const bool ownDrawing = keepPrint == 0 || (mode == kOpenStartDrawing && !hadEntities);
    if (!ReadNativeBody(file, type, mode, ownDrawing ? 1 : 0, keepPrint, settings))
        return 0;
    if (keepPrint == 0 && (mode != kOpenIntoCurrent || !hadEntities)) {
        // A drawing read from its file has that file to be saved to and gone back to.
        file.untitled = 0;
        SetDrawingFile(file);
    }
    ApplyFileSettings(settings);
    return 1;
}

namespace {

// The drawing a foreign file opened as: titled by that file under the native name it would be saved as,
// beside it, and still untitled, so that Save asks where to write and never writes over the file read.
DrawingFileName NativeNameOf(const DrawingFileName& file) {
    DrawingFileName named = DrawingFileName::FromNameAndFolder(file.name.Text(), file.folder.Text());
    const int dot = named.name.ReverseFind(u'.');
    if (dot > 0)
        named.name = named.name.Mid(0, dot);
    named.name += u".";
    named.name += GetFileTypeExtension(1);
    named.untitled = 1;
    return named;
}

// One open of OpenFileByType; `damaged` tells a native drawing that was missing or could not be read
// from an open the user declined.
int16_t OpenFileOnce(DrawingFileName& file, int16_t formatId, int16_t mode, int16_t keepPrint,
                     int16_t undoName, bool& damaged) {
    damaged = false;
    if (IsNativeBinaryId(formatId)) {
        bool readOnly = false;
        if (!file.Exists(&readOnly)) {
            Warn(StringRef(812).GetString(), StringRef(813).GetString());
            damaged = true;
            return 0;
        }
        if (readOnly && mode != kOpenIntoCurrent) {
            if (!AskYesNo(Joined(814, u"!!", 815), StringRef(803).GetString()))
                return 0;
            file.readOnly = 1;
        } else {
            file.readOnly = 0;
        }
    }
    // A drawing opened on its own goes into a new window unless the current drawing is empty.
    const bool needsWindow = mode != kOpenIntoCurrent && (!gDrawing || DrawingHasEntities());
    if (needsWindow && !gAppState)
        return 0; // no window can open before the program's state exists
    // A file that is no drawing at all is refused before any window or drawing is touched.
    if (IsNativeId(formatId)) {
        const int16_t type = formatId == 2 ? kTextFileType : kBinaryFileType;
        std::FILE* stream = OpenDrawingForReading(file, type, nullptr);
        if (!stream) {
            damaged = true;
            return 0;
        }
        CloseDrawingFile(stream, type);
    }

    DrawingEntity* last = LastEntity();
    const int16_t previousWindow = gAppState ? gAppState->currentWindow : -1;
    bool newWindow = false;
    // An insert inside a caller's open undo group belongs to that group, which the caller records and
    // closes; otherwise the insert is a group of its own.
    const bool ownGroup = mode == kOpenIntoCurrent && !IsUndoOpen();
    if (ownGroup) {
        BeginUndo(FileUndoName(undoName ? 694 : 770, file.name).Text());
    } else if (mode != kOpenIntoCurrent && needsWindow) {
        if (!OpenDrawingWindow(0))
            return 0;
        newWindow = true;
        last = nullptr;
    }
    // A drawing opened on its own starts with a layer tree of its own, while inserting keeps the current
    // drawing's layers. The drawing holds no entity here, so nothing refers to the layers it had.
    LayerTree keptLayers(false);
    const bool freshLayers = IsNativeId(formatId) && gLayers && mode != kOpenIntoCurrent;
    if (freshLayers)
        TradeLayers(*gLayers, keptLayers);
    const DrawingKept kept;

    int16_t result = 0;
    if (IsNativeId(formatId)) {
        result = OpenNativeDrawing(file, formatId, mode, keepPrint);
        damaged = result == 0;
        if (result && (formatId == 1 || formatId == 59) && keepPrint == 0) {
            if (FilePrefs* files = Files()) {
                files->AddRecentFile(file);
                if (files->NetFileSharing && !file.readOnly && mode != kOpenIntoCurrent)
                    file.SetReadOnly(true);
            }
        }
    } else {
        result = ImportByFormat(file, formatId) ? 1 : 0;
    }

    if (!result) {
        // A failed open leaves the windows and drawings as they were.
        if (ownGroup) {
            if (EndUndo() > 0 && gUndoList)
                gUndoList->Undo(1, 2);
        } else if (mode == kOpenIntoCurrent) {
            DeleteEntitiesAfter(last);
        } else if (newWindow) {
            DiscardDrawingWindow(previousWindow);
        } else {
            if (freshLayers && gLayers)
                TradeLayers(*gLayers, keptLayers);
            kept.Restore();
        }
        return 0;
    }
    if (ownGroup) {
        RecordCreations(last);
        EndUndo();
    }
    if (mode == kOpenStartDrawing) {
        file.untitled = 0;
        SetDrawingFile(file);
    }
    if (mode == kOpenNewWindow && (formatId == 3 || formatId == 18))
        SetDrawingFile(NativeNameOf(file));
    if (mode == kOpenNewWindow || mode == kOpenStartDrawing)
        SetDocumentModified(0);
    RetitleCurrentWindow();
    // The menus that list what the drawing holds (its saved views, its fonts) show what was read.
    RefreshDocumentMenus();
    return 1;
}

// The copy of a drawing's previous version that a save moved aside (the drawing's name and a letter) and
// that opens as a drawing of the type: the newest one, whose letter comes last; empty when none does.
String CopyBeside(const String& path, int16_t type) {
    String found;
    String base = path;
    base.Truncate(255);
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        String aside = base;
        aside += letter;
        if (!SYS_FileExists(aside.Text()))
            break;
        if (std::FILE* stream = OpenDrawingFile(type, kReadMode, aside.Text(), nullptr)) {
            CloseDrawingFile(stream, type);
            found = aside;
        }
    }
    return found;
}

// After a native drawing was found damaged or missing: offers the copy of its previous version that lies
// beside it, and opens that under the drawing's own name, modified, so that a save puts a whole drawing
// back in its place. 0 when there is none, the user declines or the copy does not open either.
int16_t OpenCopyBeside(DrawingFileName& file, int16_t formatId, int16_t mode, int16_t keepPrint,
                       int16_t undoName) {
    const String path = file.GetFullPathText();
    const String copy = CopyBeside(path, formatId == 2 ? kTextFileType : kBinaryFileType);
    if (copy.IsEmpty())
        return 0;
    String text;
    text.Format(StringRef(5944).GetString().Text(), path);
    text += u"\r\n\r\n";
    text += copy;
    text += u"\r\n\r\n";
    text += StringRef(5945).GetString();
    if (!AskYesNo(text, StringRef(813).GetString()))
        return 0;
    DrawingFileName previous = DrawingFileName::FromPath(copy.Text());
    bool damaged = false;
    if (!OpenFileOnce(previous, formatId, mode, keepPrint, undoName, damaged))
        return 0;
    if (mode != kOpenIntoCurrent && keepPrint == 0) {
        file.untitled = 0;
        file.readOnly = previous.readOnly;
        SetDrawingFile(file);
        SetDocumentModified(1);
        RetitleCurrentWindow();
    }
    return 1;
}

} // namespace

int16_t OpenFileByType(DrawingFileName& file, int16_t formatId, int16_t mode, int16_t keepPrint,
                       int16_t undoName) {
    bool damaged = false;
    const int16_t result = OpenFileOnce(file, formatId, mode, keepPrint, undoName, damaged);
    if (result || !damaged)
        return result;
    return OpenCopyBeside(file, formatId, mode, keepPrint, undoName);
}

int16_t NativeFormatIdOfFileName(const DrawingFileName& file) {
    const int16_t formatId = static_cast<int16_t>(FormatIdOfFileName(file));
    return IsNativeId(formatId) ? formatId : int16_t(1);
}

bool InsertSymbolFileAt(const Vec3& point, const char16_t* path) {
    if (!gDrawing || !path || !*path)
        return false;
    DrawingFileName file = DrawingFileName::FromPath(path);
    const int16_t formatId = NativeFormatIdOfFileName(file);
    const int16_t type = formatId == 2 ? kTextFileType : kBinaryFileType;
    std::FILE* stream = OpenDrawingForReading(file, type, nullptr);
    if (!stream)
        return false;
    CloseDrawingFile(stream, type);

    DrawingEntity* last = LastEntity();
    BeginUndo(FileUndoName(694, file.name).Text());
    if (!OpenNativeDrawing(file, formatId, kOpenIntoCurrent, 1)) {
        if (EndUndo() > 0 && gUndoList)
            gUndoList->Undo(1, 2);
        return false;
    }
    RecordCreations(last);
    DynArray inserted;
    for (EntityListNode* node = last ? gDrawing->NextNodeAfter(last) : gDrawing->head; node;
         node = node->next)
        if (!node->entity->IsErased() && node->entity->attributes.ownerState == 0)
            inserted.Append(node->entity);
    GroupEntity* group = CreateInstanceGroup(&inserted, &point, true, false);
    if (group)
        group->RecordUndo(kUndoCreation, 0);
    if (group && gSelection) {
        gSelection->SelectEntity(nullptr, true, 0, false);
        gSelection->SelectEntity(group, false, 1, false);
    }
    EndUndo();
    RefreshLayersPaneIfChanged(0);
    if (gAppState && gAppState->currentWindow >= 0)
        RefreshWindow(gAppState->currentWindow, 0);
    return group != nullptr;
}

void OpenFileCommand(int16_t mode) {
    DrawingFileName file;
    if (!SYS_OpenFileDialog(file, 1))
        return;
    OpenFileByType(file, static_cast<int16_t>(FormatIdOfFileName(file)), mode, 0, 0);
}

void ResetBackupCounter() {
    gBackupCounter = u'0';
}

void MakeBackupFileName(const DrawingFileName& drawing, DrawingFileName& out) {
    int count = 5;
    if (FilePrefs* files = Files())
        count = static_cast<int>(files->MaxTmpFiles);
    // With no count the numbering would run past the digits: one file is always kept.
    count = count < 1 ? 1 : (count > kMaxBackupFiles ? kMaxBackupFiles : count);
    if (gBackupCounter >= u'0' + count)
        gBackupCounter = u'0';
    // Only the extension is cut, so that a.b.mvu and a.c.mvu keep apart; a drawing of the same name in
    // another folder, open at the same time, adds its folder's code, and an untitled drawing while
    // another untitled one is open adds the number of its window (the auto save is the current one's).
    String stem = drawing.GetName();
    int dot = stem.ReverseFind(u'.');
    if (dot >= 0)
        stem.Truncate(dot);
    const int16_t current = gAppState ? gAppState->currentWindow : -1;
    for (WindowRecord* window : gWindows) {
        if (!window || window->kind != kDrawingWindowKind)
            continue;
        if (window->file.untitled || window->file.name.IsEmpty()) {
            if (drawing.name.IsEmpty() && window->windowNumber != current) {
                stem.AppendFormat(u"-%d", static_cast<int>(current));
                break;
            }
            continue;
        }
        if (window->file.name.Equals(drawing.name) && !window->file.folder.Equals(drawing.folder)) {
            uint32_t hash = 2166136261u;
            for (int i = 0; i < drawing.folder.Length(); ++i)
                hash = (hash ^ drawing.folder.Text()[i]) * 16777619u;
            stem.AppendFormat(u"-%08lx", static_cast<int32_t>(hash));
            break;
        }
    }
    String folder;
    GetInstallFolder(kBackupFolderKind, folder);
    String name = stem;
    name += u".bk";
    name += gBackupCounter++;
    name += u".";
    name += GetFileTypeExtension(1);
    out.Clear();
    out.folder = folder;
    out.name = name;
    out.untitled = 0;
}

bool SaveDrawingCommand(int16_t formatId, int16_t mode) {
    DrawingFileName* drawingFile = DrawingFile();
    if (!gDrawing || !drawingFile || !CurrentWindowRecord())
        return false;
    FilePrefs* files = Files();
    const bool sharing = files && files->NetFileSharing;

    DrawingFileName target;
    if (mode == kAutoSaveMode) {
        String prefs;
        const String& section = StringRef(3501).GetString();
        if (!section.IsEmpty() && GetSystemFilePath(3, 0, &prefs) &&
            IniGetBool(section.Text(), u"AutoSaveDlg", 0, prefs.Text()) &&
            !AskYesNo(String(u"Auto save file?"), String(u"Auto Save")))
            return false;
        MakeBackupFileName(*drawingFile, target);
        CreateFolderOfKind(kBackupFolderKind, nullptr);
        formatId = 1;
    } else {
        target = *drawingFile;
    }

    bool dialogUsed = false;
    bool otherReadOnly = false;
    if (mode != kAutoSaveMode &&
        (drawingFile->untitled || mode == kSaveAsMode || mode == kSaveSelectionMode)) {
        if (target.name.IsEmpty()) {
            target.name = StringRef(605).GetString();
            target.name += u".";
            target.name += GetFileTypeExtension(1);
        }
        if (!SYS_SaveFileDialog(formatId, target))
            return false;
        dialogUsed = true;
        bool readOnly = false;
        String own, chosen;
        drawingFile->GetFullPath(own);
        target.GetFullPath(chosen);
        // Paths compare exactly: on a case-sensitive file system another spelling is another file.
        otherReadOnly = target.Exists(&readOnly) && readOnly && !chosen.Equals(own);
    }

    if (formatId == 1) {
        bool readOnly = false;
        const bool exists = target.Exists(&readOnly);
        if (mode == kAutoSaveMode) {
            if (exists && readOnly)
                target.SetReadOnly(false);
        } else if (otherReadOnly) {
            BeepTwice();
            if (AskYesNo(Joined(802, u"\r\n\r\n", 804), StringRef(803).GetString()))
                return false;
            if (!AskYesNo(Joined(802, u"\r\n\r\n", 805), StringRef(803).GetString()))
                return false;
            target.SetReadOnly(false);
        } else if (exists && sharing) {
            if (readOnly) {
                target.SetReadOnly(false);
                bool still = false;
                target.Exists(&still);
                if (still) {
                    BeepTwice();
                    Warn(Joined(810, u"\r\n\r\n", 811), StringRef(809).GetString() + u"!!");
                    return false;
                }
            } else if (!dialogUsed &&
                       !AskYesNo(Joined(808, u"\r\n\r\n", 807), StringRef(25).GetString() + u"!!")) {
                return false;
            }
        } else if (exists && readOnly && !dialogUsed) {
            // Without file sharing a read-only drawing is the user's own protection: ask before writing.
            BeepTwice();
            if (!AskYesNo(Joined(802, u"\r\n\r\n", 805), StringRef(803).GetString()))
                return false;
            target.SetReadOnly(false);
        } else if (!exists && !dialogUsed &&
                   !AskYesNo(Joined(806, u"\r\n\r\n", 807), StringRef(25).GetString() + u"!!")) {
            return false;
        }
    }

    if (dialogUsed && mode != kAutoSaveMode && !drawingFile->untitled) {
        String own, chosen;
        if (!drawingFile->GetFullPath(own).Equals(target.GetFullPath(chosen)))
            drawingFile->SetReadOnly(false);
    }
    if (files && files->ClearUndoOnSave && mode != kAutoSaveMode) {
        if (gUndoList)
            gUndoList->ClearAll();
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            if (node->entity->attributes.erased == kErasedUndoable)
                node->entity->attributes.erased = kErasedPurge;
    }

    if (files)
        files->Suspend();
    ExportScope(mode, true);
    bool saved = SaveFileByType(target, formatId, mode);
    ExportScope(mode, false);
    if (files)
        files->Resume();

    if (saved && sharing && mode != kAutoSaveMode && !otherReadOnly)
        target.SetReadOnly(true);
    LastErrorText(true);
    return saved;
}

void ExportScope(int16_t mode, bool begin) {
    if (!gDrawing)
        return;
    if (begin) {
        gScopeSelection.clear();
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            if (node->entity->attributes.selected)
                gScopeSelection.push_back(node->entity);
        if (mode == kSaveSelectionMode) {
            for (DrawingEntity* entity : gScopeSelection)
                ForEachLinkedFrom(entity, 255, SelectLinked, nullptr);
        } else {
            for (EntityListNode* node = gDrawing->head; node; node = node->next)
                node->entity->attributes.selected = 1;
        }
        return;
    }
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        node->entity->attributes.selected = 0;
    for (DrawingEntity* entity : gScopeSelection)
        if (gDrawing->FindNode(entity))
            entity->attributes.selected = 1;
    gScopeSelection.clear();
}

void ClearDrawing() {
    if (gUndoList)
        gUndoList->ClearAll();
    if (gLayers)
        gLayers->Reset(true, false);
    if (gDrawing) {
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            node->entity->attributes.selected = 0;
        gDrawing->Clear(true);
    }
}

void RevertDrawing(DrawingFileName& file) {
    if (!gDrawing || !AskYesNo(StringRef(4798).GetString(), StringRef(803).GetString()))
        return;
    if (!file.Exists()) {
        Warn(StringRef(812).GetString(), StringRef(813).GetString());
        return;
    }
    ClearDrawing();
    DrawingFileSettings settings;
    if (!ReadNativeBody(file, kBinaryFileType, kOpenNewWindow, 1, 0, settings))
        return;
    SetDrawingFile(file);
    SaveCurrentWindowState();
    SetDocumentModified(0);
    RetitleCurrentWindow();
    ApplyFileSettings(settings);
    gCommandState = 1;
}

bool MergeTemplateDrawing(const char16_t* name) {
    String folder;
    if (!name || !GetInstallFolder(kTemplatesFolderKind, folder))
        return false;
    DrawingFileName file = DrawingFileName::FromNameAndFolder(name, folder.Text());
    DrawingFileSettings settings;
    if (!ReadNativeBody(file, kBinaryFileType, kOpenIntoCurrent, 0, 0, settings))
        return false;
    ApplyFileSettings(settings);
    return true;
}

bool ExportRawFacetFile(DrawingFileName& file, int16_t mode) {
    if (!gDrawing)
        return false;
    std::FILE* stream = OpenDrawingFile(17, kFileModeWrite, file.GetFullPathText().Text(), nullptr);
    if (!stream) {
        Warn(StringRef(3758).GetString(), StringRef(3760).GetString());
        return false;
    }
    DynArray entities;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (entity->IsPickable(false) && (mode != kSaveSelectionMode || entity->attributes.selected))
            entities.Append(entity);
    }
    int32_t bodies = 0;
    int32_t facets = AcisWriteRawFacets(entities, stream, &bodies);
    CloseDrawingFile(stream, 17);
    String text;
    text.Format(u"%s = %4ld\n%s = %4ld", StringRef(4128).GetString(), facets, StringRef(4129).GetString(),
                bodies);
    ShowMessageBox(4, text, StringRef(4127).GetString());
    return true;
}
