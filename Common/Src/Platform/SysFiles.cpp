// File operations over Qt's file system classes and the POSIX calls that make replacing atomic.
#include "Platform/SysFiles.h"

#include "Platform/QtText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool PathUsable(const QString& path) {
    return !path.isEmpty() && path.size() <= kMaxPath;
}

bool OwnerMayWrite(const QFileInfo& info) {
    return (info.permissions() & QFileDevice::WriteOwner) != 0;
}

// Copies the file into a new file beside the target, which then replaces the target in one step, and
// removes the source only once the copy is in place: a failure at any point keeps the old target.
bool MoveAcrossFileSystems(const QString& from, const QString& to) {
    QFile source(from);
    QSaveFile copy(to);
    if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "platform: cannot move %s to %s\n", from.toLocal8Bit().constData(),
                     to.toLocal8Bit().constData());
        return false;
    }
    while (!source.atEnd()) {
        QByteArray block = source.read(1 << 16);
        if (block.isEmpty() || copy.write(block) != block.size()) {
            copy.cancelWriting();
            break;
        }
    }
    if (source.error() != QFileDevice::NoError || !copy.commit()) {
        std::fprintf(stderr, "platform: cannot move %s to %s: %s\n", from.toLocal8Bit().constData(),
                     to.toLocal8Bit().constData(), copy.errorString().toLocal8Bit().constData());
        return false;
    }
    source.close();
    QFile::setPermissions(to, QFile::permissions(from));
    QFile::remove(from);
    return true;
}

} // namespace

bool SYS_FolderExists(const char16_t* path) {
    QString p = ToQString(path);
    if (!PathUsable(p))
        return false;
    return QFileInfo(p).isDir();
}

bool SYS_FileExists(const char16_t* path, bool* readOnly) {
    QString p = ToQString(path);
    if (!PathUsable(p))
        return false;
    QFileInfo info(p);
    // A "system file" of the original is a device, pipe or socket here: only regular files count.
    if (!info.exists() || !info.isFile())
        return false;
    // The read-only attribute is the owner's write bit (the one SYS_SetFileReadOnly changes), not
    // whether this process could write, which for an administrator is always true.
    if (readOnly)
        *readOnly = !OwnerMayWrite(info);
    return true;
}

bool SYS_RenameFile(const char16_t* oldPath, const char16_t* newPath) {
    QString from = ToQString(oldPath);
    QString to = ToQString(newPath);
    if (from.isEmpty() || to.isEmpty() || !QFileInfo::exists(from))
        return false;
    QFileInfo target(to);
    if (target.exists() || target.isSymLink()) {
        // A read-only file may not be replaced, nor may a folder.
        if (target.isDir() || (target.isFile() && !OwnerMayWrite(target)))
            return false;
    }
    // rename() replaces the target in one step: there is no moment at which neither file exists, so a
    // failure keeps the old file instead of losing it (deleting first and then renaming would not).
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    int cause = errno;
    // A file written in the temporary folder may lie on another file system than its target.
    if (cause == EXDEV)
        return MoveAcrossFileSystems(from, to);
    std::fprintf(stderr, "platform: cannot rename %s to %s: %s\n", from.toLocal8Bit().constData(),
                 to.toLocal8Bit().constData(), std::strerror(cause));
    return false;
}

int SYS_FlushFileToDisk(const char16_t* path) {
    const QString p = ToQString(path);
    if (!PathUsable(p))
        return ENAMETOOLONG;
    const QByteArray name = QFile::encodeName(p);
    int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int cause = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (cause != 0)
        return cause;
    // The folder's entry makes a new name last; a file system that cannot sync a folder (EINVAL) keeps
    // its entries its own way.
    const QByteArray folder = QFile::encodeName(QFileInfo(p).absolutePath());
    fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    cause = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return cause;
}

void SYS_OnFileWritten(const DrawingFileName& /*file*/) {
    // The desktop's file views watch the file system themselves: nothing to announce.
}

bool SYS_DeleteFile(const char16_t* path, String* error) {
    QString p = ToQString(path);
    QFileInfo info(p);
    if (p.isEmpty() || (!info.exists() && !info.isSymLink())) {
        SetText(error, u"file or path is not found");
        return false;
    }
    // A file marked read-only is protected from deletion, as the program's locking relies on it.
    if (info.isFile() && !info.isSymLink() && !OwnerMayWrite(info)) {
        SetText(error, u"file is read-only");
        return false;
    }
    if (::unlink(QFile::encodeName(p).constData()) != 0) {
        int cause = errno;
        SetText(error, cause == EACCES || cause == EPERM     ? u"file is read-only"
                       : cause == ENOENT || cause == ENOTDIR ? u"file or path is not found"
                                                             : u"unknown error");
        return false;
    }
    SetText(error, u"");
    return true;
}

bool SYS_CreateFolder(const char16_t* path, String* error) {
    QString p = ToQString(path);
    if (p.isEmpty()) {
        SetText(error, u"unknown error");
        return false;
    }
    if (::mkdir(QFile::encodeName(p).constData(), 0777) != 0) {
        int cause = errno;
        SetText(error, cause == EEXIST   ? u"Folder Already Exists"
                       : cause == ENOENT ? u"Parent Folder Does Not Exist"
                                         : u"unknown error");
        return false;
    }
    SetText(error, u"");
    return true;
}

bool SYS_SetFileReadOnly(const char16_t* path, bool on) {
    QString p = ToQString(path);
    QFileInfo info(p);
    if (p.isEmpty() || !info.isFile())
        return false;
    bool readOnly = !OwnerMayWrite(info);
    if (readOnly == on)
        return false;
    QFileDevice::Permissions permissions = info.permissions();
    if (on)
        permissions &= ~(QFileDevice::WriteOwner | QFileDevice::WriteUser);
    else
        permissions |= QFileDevice::WriteOwner;
    return QFile::setPermissions(p, permissions);
}

bool SYS_GetFileInfo(const char16_t* /*path*/, int16_t* attribute, int32_t* time) {
    if (attribute)
        *attribute = 0;
    if (time)
        *time = 0;
    return true;
}
