// The program's entry: the instance lock decides whether this start runs the program or hands its files
// to the instance that already runs; the command line is read into hand-over records either way.
#include "Platform/SysEntry.h"

#include "Platform/ModalRunner.h"
#include "Platform/QtApp.h"
#include "Platform/QtHandOver.h"
#include "Platform/QtText.h"
#include "Platform/SysFiles.h"
#include "Platform/SysFrame.h"
#include "Shell/Application.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <cstring>
#include <memory>
#include <new>

FileHandOverRecord* gCommandLineFiles = nullptr;
int16_t gCommandLineFileCount = 0;

namespace {

constexpr int kFolderUnits = sizeof(FileHandOverRecord::folder) / sizeof(char16_t);
constexpr int kNameUnits = sizeof(FileHandOverRecord::name) / sizeof(char16_t);

std::unique_ptr<QLockFile> gInstanceLock;

int Length(const char16_t* text) {
    int n = 0;
    while (text[n])
        ++n;
    return n;
}

// Copies a QString into a fixed field; false when it does not fit with its terminator.
bool CopyToField(const QString& text, char16_t* field, int units) {
    if (text.size() >= units)
        return false;
    std::memcpy(field, text.utf16(), text.size() * sizeof(char16_t));
    field[text.size()] = 0;
    return true;
}

// Splits `text` (at most 259 characters, as typed) into the record; true when the folder and the name
// are both non-empty. `mustExist` also asks for an existing file.
bool FillRecord(const QString& text, FileHandOverRecord& record, bool mustExist) {
    char16_t path[kMaxPath + 1] = {};
    if (!CopyToField(text, path, kMaxPath + 1))
        return false;
    std::memset(&record, 0, sizeof(record));
    if (!SYS_SplitFullPath(path, record.folder, record.name))
        return false;
    if (mustExist && !SYS_IsExistingFile(path))
        return false;
    return record.folder[0] != 0 && record.name[0] != 0;
}

} // namespace

bool SYS_SplitFullPath(char16_t* path, char16_t* folder, char16_t* name) {
    QString text = ToQString(path);
    folder[0] = 0;
    name[0] = 0;
    if (text.isEmpty() || text.size() > kMaxPath)
        return false;
    QFileInfo info(QDir::current(), text);
    QString full = QDir::cleanPath(info.absoluteFilePath());
    QFileInfo fullInfo(full);
    QString folderText = fullInfo.path();
    if (!folderText.endsWith(u'/'))
        folderText += u'/';
    QString nameText = fullInfo.fileName();
    if (full.endsWith(u'/') || text.endsWith(u'/'))
        nameText.clear();
    if (folderText.size() + nameText.size() > kMaxPath || !CopyToField(folderText, folder, kFolderUnits) ||
        !CopyToField(nameText, name, kNameUnits)) {
        folder[0] = 0;
        name[0] = 0;
        return false;
    }
    CopyToField(folderText + nameText, path, kMaxPath + 1);
    return true;
}

bool SYS_IsExistingFile(const char16_t* path) {
    // A "system file" of other platforms is a device, pipe or socket here: SYS_FileExists refuses those.
    return path && Length(path) <= kMaxPath && SYS_FileExists(path);
}

void SYS_CheckWindowsVersion() {}

bool SYS_NextCommandLineFile(const char16_t*& cursor, FileHandOverRecord& record) {
    while (*cursor == u' ')
        ++cursor;
    if (*cursor == u'"') {
        const char16_t* start = cursor + 1;
        int n = 0;
        while (n < kMaxPath - 1 && start[n] && start[n] != u'"')
            ++n;
        if (start[n] != u'"')
            return false;
        cursor = start + n + 1;
        return FillRecord(QString::fromUtf16(start, n), record, false);
    }
    if (*cursor == 0)
        return false;
    int n = 0;
    while (n < kMaxPath - 1 && cursor[n])
        ++n;
    QString copy = QString::fromUtf16(cursor, n);
    if (!copy.contains(u' ')) {
        cursor += n;
        return FillRecord(copy, record, true);
    }
    // Unquoted text with blanks: the path may hold blanks itself, so each candidate up to a blank is
    // tried until one names an existing file.
    for (int blank = copy.indexOf(u' '); blank >= 0; blank = copy.indexOf(u' ', blank + 1)) {
        QString candidate = copy.left(blank);
        if (candidate.contains(u'"'))
            return false;
        if (FillRecord(candidate, record, true)) {
            cursor += blank + 1;
            return true;
        }
    }
    return false;
}

void SYS_CollectCommandLineFiles(const char16_t* commandLine) {
    if (!commandLine || !*commandLine)
        return;
    const char16_t* cursor = commandLine;
    FileHandOverRecord record;
    // The program's own path comes first, whatever it names.
    SYS_NextCommandLineFile(cursor, record);
    if (cursor == commandLine)
        return;
    while (gCommandLineFileCount < kCommandLineFileLimit) {
        if (!SYS_NextCommandLineFile(cursor, record))
            break;
        if (!gCommandLineFiles) {
            gCommandLineFiles = new (std::nothrow) FileHandOverRecord[kCommandLineFileLimit]();
            if (!gCommandLineFiles)
                break;
        }
        gCommandLineFiles[gCommandLineFileCount++] = record;
    }
}

void SYS_FreeCommandLineFiles() {
    delete[] gCommandLineFiles;
    gCommandLineFiles = nullptr;
    gCommandLineFileCount = 0;
}

bool SYS_IsOtherInstanceRunning() {
    if (gInstanceLock)
        return false;
    EnsureGuiApplication();
    auto lock = std::make_unique<QLockFile>(InstanceLockPath());
    // A lock left by an instance that died is taken over: QLockFile sees that its process is gone.
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError;
    gInstanceLock = std::move(lock);
    return false;
}

void SYS_ReleaseInstanceLock() {
    gInstanceLock.reset();
}

int WinMain(const char16_t* commandLine) {
    EnsureGuiApplication();
    SYS_CollectCommandLineFiles(commandLine);

    if (SYS_IsOtherInstanceRunning()) {
        // Without files the running instance only raises its frame; with no instance listening there
        // is nothing to raise.
        const bool handed = HandOverToRunningInstance(gCommandLineFiles, gCommandLineFileCount);
        if (!handed && gCommandLineFileCount > 0)
            RunMessageBox(QStringLiteral("Could not connect to Server."), QStringLiteral("Info"), SysIconNone,
                          SysButtonsOk);
        SYS_FreeCommandLineFiles();
        return 0;
    }

    SYS_CheckWindowsVersion();
    {
        // Without the service the instance runs on; only hand-overs are lost.
        HandOverServer server;
        server.Listen();
        if (SYS_RegisterWindowClasses()) {
            RunApplication();
            SYS_DestroyFrameWindow();
            SYS_UnregisterWindowClasses();
        }
    }
    SYS_FreeCommandLineFiles();
    SYS_ReleaseInstanceLock();
    return 0;
}
