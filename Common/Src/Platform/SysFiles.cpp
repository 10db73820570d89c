// File operations over Qt's file system classes.
#include "Platform/SysFiles.h"

#include "Platform/QtText.h"

#include <QFileInfo>

namespace {

// Paths longer than this are refused, as the program's fixed path buffers would cut them.
constexpr int kMaxPath = 260;

bool PathUsable(const QString& path) {
    return !path.isEmpty() && path.size() <= kMaxPath;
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
        *readOnly = !(info.permissions() & QFileDevice::WriteOwner);
    return true;
}
