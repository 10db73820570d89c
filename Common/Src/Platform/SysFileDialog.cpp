// The file dialogs' flow: remembered folder and filter, title, proposed name, the chosen file.
#include "Platform/SysFileDialog.h"

#include "Files/DrawingFileName.h"
#include "Files/FormatNames.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/ModalRunner.h"
#include "Platform/QtText.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Runs one modal file or folder dialog at a time and turns its answer into a name and a folder
// ending in '/'. The save and open entry points build a filter and hand over to SYS_FileDialog,
// which fills a FileDialogRun from the remembered settings, runs it and stores the folder and
// filter the user ended with. Saving then settles the extension, which can still turn a chosen
// file into a refusal. A flag shared by the file and folder dialogs refuses nested calls, and
// waiting events are drained before it is cleared.
constexpr char16_t kFilePathsFile[] = u"FilePaths.ini";

// The format id of the Open dialog that shows a preview of native drawings.
constexpr int32_t kNativeDrawing = 1;

// Set from just before a dialog is prepared until its leftover events are drained. Each return in
// between must pass the line that clears it, or every later dialog would be refused.
bool gDialogShowing = false;

struct RememberedKeys {
    const char16_t* path;
    const char16_t* filterIndex;
};

// Opening and saving use separate keys in the same section, so a format can remember one folder
// for reading and another for writing.
RememberedKeys KeysFor(bool open) {
    return open ? RememberedKeys{u"ReadPath", u"ReadFilterNdx"}
                : RememberedKeys{u"WritePath", u"WriteFilterNdx"};
}

// Reads the folder and filter entry last used for the format; false when none is remembered.
bool ReadRemembered(const char16_t* section, bool open, const String& settings, QString* folder,
                    int* filterIndex) {
    // Without a section or a settings path there is nowhere to look, and both outputs stay
    // untouched.
    if (!section || settings.IsEmpty())
        return false;
    RememberedKeys keys = KeysFor(open);
    String value;
    int16_t usedDefault = 0;
    IniGetString(section, keys.path, u"", &value, settings.Text(), &usedDefault);
    // A missing key and an empty value both count as nothing remembered; the filter entry is then
    // not read either, and the caller sets it to 1.
    if (usedDefault || value.IsEmpty())
        return false;
    *folder = ToQString(value);
    *filterIndex = IniGetShort(section, keys.filterIndex, 1, nullptr, settings.Text(), nullptr);
    return true;
}

void WriteRemembered(const char16_t* section, bool open, const String& settings, const QString& folder,
                     int filterIndex) {
    // The same condition as in ReadRemembered, so a format that cannot be looked up is not
    // written.
    if (!section || settings.IsEmpty())
        return;
    RememberedKeys keys = KeysFor(open);
    String value = ToString(folder);
    IniPutString(section, keys.path, value.Text(), settings.Text());
    // The index is narrowed to 16 bits, matching the short that ReadRemembered reads back.
    IniPutShort(section, keys.filterIndex, int16_t(filterIndex), settings.Text());
}

// Cuts at the last dot only: "plan.v2.mvu" gives "plan.v2". A name that starts with its only dot
// becomes empty, whereas ExtensionOf finds no extension in such a name.
QString NameWithoutExtension(const String& name) {
    QString text = ToQString(name);
    int dot = text.lastIndexOf(u'.');
    return dot >= 0 ? text.left(dot) : text;
}

// The texts of the file-dialog error codes.
const char* ErrorText(uint32_t code) {
    static const char* const texts[] = {
        "*",
        "Invalid structure size passed to CD",
        "Failure initializing CD.  Possibly\n\r do to insufficient memory.",
        "Failure finding custom template for CD",
        "Instance handle not passed to CD",
        "Failure loading specified string",
        "Failure finding specified resource",
        "Failure loading specified resource",
        "Failure locking specified resource",
        "Failure allocating memory for internal CD structure",
        "Failure locking memory for internal CD structure",
        "No hook function passed to CD but ENABLEHOOK\n\r was passed as a flag",
        "Failure setting up resources for CD",
        "Failure parsing strings in [devices]\n\rsection of WIN.INI",
        "PD_RETURNDEFAULT flag was set but either the \n\rhDevMode or hDevNames field was nonzero",
        "Failure loading the printers device driver",
        "The printer driver failed to initialize a DEVMODE data structure",
        "Print CD failed during initialization",
        "No printer device drivers were found",
        "No default printer was found",
        "Data in DEVMODE contradicts data in DEVNAMES",
        "Failure creating an IC",
        "Printer not found",
        "No fonts exist",
        "Failure subclassing during initialization of CD",
        "Invalide filename passed to FileOpen or FileSave",
        "Buffer passed to CD too small to accomodate string",
    };
    // Numbers count from 1 and the table holds 27 texts, so 29 lies past its end and selects the
    // fallback text. Code 12290, for example, gives 12290 - 12289 + 25 = 26, which is texts[25].
    int number = 29; // "Unknown error."
    if (code == 0xFFFF)
        number = 1;
    else if (code >= 1 && code <= 11)
        number = int(code) + 1;
    else if (code >= 4097 && code <= 4107)
        number = int(code) - 4097 + 13;
    else if (code == 8193)
        number = 24;
    else if (code >= 12289 && code <= 12291)
        number = int(code) - 12289 + 25;
    return number <= 27 ? texts[number - 1] : "Unknown error.";
}

// The chosen name's extension, without the dot; empty when it has none.
String ExtensionOf(const String& name) {
    // A dot at position 0 starts a name rather than an extension. For "plan.mvu" the dot is at 4
    // and the length 8, so the last 8 - 4 - 1 = 3 characters are returned.
    const int dot = name.ReverseFind(u'.');
    return dot > 0 ? name.Right(name.Length() - dot - 1) : String();
}

// Makes the chosen name end in an extension of the format, so that the file is written as what its name
// says and opens again by its name: the format's extension is added to a name without one, and a name
// with another format's extension is kept only when the user says so. False when the user chose to
// save nothing.
bool SettleSaveExtension(int32_t formatId, const char16_t* ownExtension, DrawingFileName& file) {
    const String extension = ExtensionOf(file.name);
    const String own(ownExtension ? ownExtension : u"");
    // With no extension of its own, or a wildcard in it, the format has nothing definite to
    // append, so the name stays as chosen.
    if (own.IsEmpty() || own.Find(u'*') >= 0 || SYS_IsExtensionOfFormat(formatId, extension))
        return true;
    String renamed = file.name;
    // Only an extension known to some format is replaced. With "mvu" as the format's own,
    // "plan.dxf" is cut to 8 - 3 - 1 = 4 characters and becomes "plan.mvu" if dxf is known, while
    // an unknown ending is kept as part of the name: "plan.v2" becomes "plan.v2.mvu".
    if (!extension.IsEmpty() && SYS_IsExtensionOfAnyFormat(extension)) {
        renamed.Truncate(renamed.Length() - extension.Length() - 1);
        renamed += u".";
        renamed += own;
        String text;
        text.Format(StringRef(StringNo(4802)).GetText(), file.name, extension, renamed);
        const SysBoxButton answer =
            RunMessageBox(ToQString(text), ToQString(StringRef(StringNo(3479)).GetString()), SysIconQuestion,
                          SysButtonsYesNoCancel);
        // Yes keeps the typed name, so the check for an existing file below is not needed; No goes
        // on with the new name, and any other answer abandons the save.
        if (answer == SysButtonYes)
            return true;
        if (answer != SysButtonNo)
            return false;
    } else {
        renamed += u".";
        renamed += own;
    }
    // The dialog asked before replacing the name it was given, not the one it became.
    String path = file.folder;
    // Plain joining works because SYS_FileDialog ends the folder with '/'.
    path += renamed;
    if (SYS_FileExists(path.Text())) {
        String text;
        text.Format(StringRef(StringNo(4790)).GetText(), renamed);
        if (RunMessageBox(ToQString(text), ToQString(StringRef(StringNo(3479)).GetString()), SysIconQuestion,
                          SysButtonsYesNo) != SysButtonYes)
            return false;
    }
    // The name is changed only after every question is answered; a refusal above leaves it as the
    // dialog returned it.
    file.name = renamed;
    return true;
}

} // namespace

bool SYS_SaveFileDialog(int32_t formatId, DrawingFileName& file) {
    const char16_t* extension = nullptr;
    String filter = SYS_GetFileFilter(formatId, false, &extension);
    filter += StringRef(StringNo(3480)).GetString();
    filter += u" (*.*)|*.*|";
    // SYS_FileDialog overwrites the reference before the extension is settled, so this copy lets a
    // refusal there give the caller back its proposal. The folder and filter remembered by then
    // stay remembered.
    const DrawingFileName proposed = file;
    if (!SYS_FileDialog(false, file, filter.Text(), formatId, extension))
        return false;
    if (SettleSaveExtension(formatId, extension, file))
        return true;
    file = proposed;
    return false;
}

bool SYS_OpenFileDialog(DrawingFileName& file, int32_t formatId) {
    // Tested before the reference is emptied, so a nested call leaves the caller's file as it was.
    // After a cancelled dialog, by contrast, name and folder stay empty.
    if (gDialogShowing)
        return false;
    file.name.Clear();
    file.folder.Clear();
    const char16_t* extension = nullptr;
    String filter = SYS_GetFileFilter(formatId, true, &extension);
    filter += StringRef(StringNo(3480)).GetString();
    filter += u" (*.*)|*.*|";
    return SYS_FileDialog(true, file, filter.Text(), formatId, extension);
}

bool SYS_FileDialog(bool open, DrawingFileName& file, const char16_t* filter, int32_t formatId,
                    const char16_t* defaultExtension) {
    if (gDialogShowing)
        return false;
    gDialogShowing = true;

    FileDialogRun run;
    run.open = open;
    run.preview = open && formatId == kNativeDrawing;
    const char16_t* section = GetFileTypeExtension(formatId);
    String settings;
    GetFolderFilePath(3, kFilePathsFile, &settings);
    // When the remembered folder no longer exists, only the folder is replaced below; the
    // remembered filter entry still applies.
    if (!ReadRemembered(section, open, settings, &run.folder, &run.filterIndex))
        run.filterIndex = 1;
    // A remembered folder that was removed or renamed since gives way to the documents folder.
    if (run.folder.isEmpty() || !QFileInfo(run.folder).isDir()) {
        String documents;
        GetInstallFolder(-3, documents);
        run.folder = ToQString(documents);
    }
    run.title =
        ToQString(open ? StringRef(StringNo(3478)).GetString() : StringRef(StringNo(3479)).GetString());
    // The proposal goes in without its extension, which is passed separately as the default one.
    run.name = NameWithoutExtension(file.name);
    run.defaultExtension = ToQString(defaultExtension);
    run.filter = ToQString(filter);

    bool chosen = RunFileDialog(run);
    if (chosen) {
        QFileInfo info(run.chosenPath);
        file.name = ToString(info.fileName());
        QString folder = info.absolutePath();
        // The root folder already ends in '/', so the separator is added only where it is missing.
        if (!folder.endsWith(u'/'))
            folder += u'/';
        file.folder = ToString(folder);
        file.fileInfo1 = 1;
        file.fileInfo2 = 1;
        WriteRemembered(section, open, settings, folder, run.chosenFilterIndex);
    } else if (run.errorCode != 0) {
        SYS_CommonDialogErrorBox(run.errorCode, 101);
    }
    // Drained while the flag is still set, so a handler run by these events cannot open a second
    // dialog.
    SYS_DrainEvents();
    gDialogShowing = false;
    return chosen;
}

bool SYS_FolderDialog(const char16_t* title, String& folder) {
    if (gDialogShowing)
        return false;
    gDialogShowing = true;
    // No filter, section or settings file is involved: the start folder comes from the caller and
    // nothing is remembered.
    FileDialogRun run;
    run.open = true;
    run.folderOnly = true;
    run.title = ToQString(title ? title : u"");
    run.folder = ToQString(folder);
    if (run.folder.isEmpty() || !QFileInfo(run.folder).isDir()) {
        String documents;
        GetInstallFolder(-3, documents);
        run.folder = ToQString(documents);
    }
    // The answer counts only if it names an existing folder; otherwise the caller's text stays
    // unchanged.
    const bool chosen = RunFileDialog(run) && QFileInfo(run.chosenPath).isDir();
    if (chosen) {
        QString path = QFileInfo(run.chosenPath).absoluteFilePath();
        if (!path.endsWith(u'/'))
            path += u'/';
        folder = ToString(path);
    }
    SYS_DrainEvents();
    gDialogShowing = false;
    return chosen;
}

void SYS_CommonDialogErrorBox(uint32_t code, int /*ownerWindow*/) {
    if (code == 0)
        return;
    RunMessageBox(QString::fromUtf8(ErrorText(code)), QStringLiteral("Error"), SysIconNone, SysButtonsOk);
}

void SYS_DrainEvents() {
    if (!QCoreApplication::instance())
        return;
    // This first look happens even without an application state; the repeated looks need its flag
    // to know when to stop.
    SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
    if (!gAppState)
        return;
    // Cleared so that a value left from earlier, or from the first look, cannot end the loop
    // before it has looked again.
    gAppState->noEvent = 0;
    // A queue that keeps filling must not hold the caller for ever.
    for (int turns = 0; !gAppState->noEvent && turns < 10000; ++turns)
        SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
    // Both ways out of the loop, the raised flag and the turn limit, leave the flag clear for the
    // next reader.
    gAppState->noEvent = 0;
}
