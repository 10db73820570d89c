// Folder listings over QDir.
#include "Platform/SysFolderList.h"

#include "Foundation/DynArray.h"
#include "Platform/QtText.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Appends the name as one record of the list's size, cut to fit before its terminating 0; a record
// too small for any character fails. The record is built at full size, so the list never reads past
// the name.
bool AppendName(DynArray& list, const QString& name) {
    int size = 0;
    list.GetData(&size);
    int room = size / int(sizeof(char16_t)) - 1;
    if (room < 1)
        return false;
    std::vector<unsigned char> record(size_t(size), 0);
    int n = std::min(room, int(name.size()));
    std::memcpy(record.data(), name.utf16(), size_t(n) * sizeof(char16_t));
    return list.Append(record.data()) != 0;
}

} // namespace

int SYS_ListFolder(const char16_t* folder, const char16_t* pattern, DynArray* files, DynArray* folders) {
    if (!folder || !*folder || !pattern)
        return 0;
    QDir dir(ToQString(folder));
    if (!dir.exists())
        return 0;
    // Without QDir::Hidden and QDir::System, dot names, devices, pipes and sockets stay out; names
    // compare exactly, as the file system does.
    dir.setFilter(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    dir.setNameFilters({QStringLiteral("*") + ToQString(pattern)});
    dir.setSorting(QDir::Name);
    bool added = false;
    for (const QFileInfo& entry : dir.entryInfoList()) {
        DynArray* list = entry.isDir() ? folders : files;
        if (!list)
            continue;
        if (!AppendName(*list, entry.fileName()))
            break;
        added = true;
    }
    return added ? 1 : 0;
}

int SYS_ListFolderFiles(const char16_t* folder, const char16_t* pattern, DynArray* list) {
    return SYS_ListFolder(folder, pattern, list, nullptr);
}

int SYS_ListFolderDirectories(const char16_t* folder, DynArray* list, const char16_t* pattern) {
    return SYS_ListFolder(folder, pattern ? pattern : u"", nullptr, list);
}

bool SYS_ListSubfolders(const char16_t* folder, std::vector<String>& names) {
    names.clear();
    if (!folder || !*folder)
        return false;
    QDir dir(ToQString(folder));
    if (!dir.exists())
        return false;
    dir.setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    dir.setSorting(QDir::Name);
    constexpr int kLongestName = 512;
    for (const QFileInfo& entry : dir.entryInfoList()) {
        const QString name = entry.fileName();
        if (name.startsWith(QLatin1Char('.')) || name.size() > kLongestName)
            continue;
        names.push_back(ToString(name));
    }
    return true;
}

String SYS_CanonicalPath(const char16_t* path) {
    if (!path || !*path)
        return String(u"");
    return ToString(QFileInfo(ToQString(path)).canonicalFilePath());
}
