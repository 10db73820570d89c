// The sorted list of a folder's files that match a set of patterns.
#include "Files/FolderFileList.h"

#include "Files/DrawingFileName.h"
#include "Files/SystemFolders.h"
#include "Foundation/WideText.h"
#include "Platform/SysFolderList.h"

#include <cstdlib>

namespace {

// Keeps a folder's matching file names as fixed-size, terminated entries in a growing array, next
// to the folder and pattern text they came from. Changing either text sets a flag saying that the
// entries are out of date, and a rescan empties the array, lets the platform's listing fill it
// once per pattern, and sets the flag anew from the result. Names and full paths are then read by
// index. Rescanning does not call the sort, so a caller that needs the order asks for it after
// each rescan.
constexpr int kEntryBytes = FolderFileList::kEntryChars * 2;

} // namespace

int CompareFileNames(const void* a, const void* b) {
    return WideCompareNoCase(static_cast<const char16_t*>(a), static_cast<const char16_t*>(b));
}

FolderFileList::FolderFileList(const char16_t* folderPath, const char16_t* patternText, bool rescan)
    : DynArray(kEntryBytes, 10) {
    Reset(folderPath, patternText, rescan);
}

FolderFileList::FolderFileList(int16_t folderKind, const char16_t* patternText, bool rescan)
    : DynArray(kEntryBytes, 10) {
    String path;
    GetInstallFolder(folderKind, path);
    Reset(path.Text(), patternText, rescan);
}

void FolderFileList::Reset(const char16_t* folderPath, const char16_t* patternText, bool rescan) {
    rescanNeeded = 1;
    folder.Clear();
    patterns.Clear();
    SetGrowStep(-2);
    // Both setters run without their own rescan, so the folder is never listed with only one of
    // the two texts in place; one forced scan follows if asked for.
    SetFolder(folderPath, false);
    SetPatterns(patternText, false);
    if (rescan)
        Rescan(true);
}

bool FolderFileList::SetFolder(const char16_t* folderPath, bool rescan) {
    if (!folderPath || !*folderPath)
        return false;
    String path(folderPath);
    // The separator is added before the comparison, so the same folder given with and without it
    // counts as unchanged and causes no rescan.
    if (path.LastChar() != kPathSeparator)
        path.AppendChar(kPathSeparator);
    if (!path.Equals(folder)) {
        folder = path;
        rescanNeeded = 1;
    }
    if (rescan)
        Rescan(false);
    return true;
}

bool FolderFileList::SetPatterns(const char16_t* patternText, bool rescan) {
    if (!patternText)
        return false;
    if (!patterns.EqualsWide(patternText)) {
        patterns = patternText;
        rescanNeeded = 1;
    }
    if (rescan)
        Rescan(false);
    return true;
}

bool FolderFileList::Rescan(bool force) {
    if (!force && !rescanNeeded)
        return true;
    RemoveAll();
    bool found = false;
    if (patterns.IsEmpty()) {
        found = SYS_ListFolderFiles(folder.Text(), u"", this) != 0;
    } else {
        String pattern;
        int position = 0;
        while (position >= 0 && patterns.NextToken(pattern, u"|", position)) {
            // An empty piece, as between the bars of ".ini||.txt", is skipped: an empty pattern is
            // what the branch above passes to list without a filter.
            if (!pattern.IsEmpty() && SYS_ListFolderFiles(folder.Text(), pattern.Text(), this))
                found = true;
        }
    }
    // When nothing was found the flag stays set, so the next unforced call looks at the folder
    // again instead of reporting an empty list as up to date.
    rescanNeeded = found ? 0 : 1;
    return found;
}

bool FolderFileList::GetName(int index, String& out) const {
    const auto* entry = static_cast<const char16_t*>(At(index));
    // An index out of range gives no entry, and the output string is then left as it was.
    if (!entry)
        return false;
    out = entry;
    return true;
}

bool FolderFileList::GetFullPath(int index, String& out) const {
    String entryName;
    if (!GetName(index, entryName))
        return false;
    BuildFullPath(folder, entryName, out);
    return true;
}

void FolderFileList::Sort() {
    int size = 0;
    void* data = GetData(&size);
    if (data && GetCount() > 1)
        std::qsort(data, static_cast<size_t>(GetCount()), static_cast<size_t>(size), CompareFileNames);
}
