// The hatch pattern library and its loading from the library files.
#include "Drafting/HatchLibrary.h"

#include "Files/FolderFileList.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/WideText.h"
#include "Platform/SysEvents.h"
#include "Platform/SysSound.h"
#include "Shell/Progress.h"

#include <cstring>

// Holds the tree of hatch patterns and fills it from the library files. LoadHatchLibrary and
// LoadHatchLibraryFrom pick the files and hand them to LoadFiles, which calls
// HatchPatternFile::Load for each file at depth 3. Load calls itself for the next level down,
// where each key found is in turn the section to read, until depth 1 reads the patterns. Entries
// merge by key into the same lists, so the order of the files decides which pattern is kept. Each
// list owns its child lists and patterns.
HatchLibraryList gHatchLibrary;

namespace {

constexpr int32_t kEscapeKey = 27;

// Clears the whole buffer first, so the name ends in a zero even when cut to kHatchNameChars - 1
// characters; a null source gives an empty name.
void CopyName(char16_t* target, const char16_t* source) {
    std::memset(target, 0, sizeof(char16_t) * kHatchNameChars);
    for (int i = 0; source && source[i] && i < kHatchNameChars - 1; ++i)
        target[i] = source[i];
}

// Deleting the child list runs its own Clear, so this frees the whole branch below the entry.
void FreeEntry(HatchLibraryEntry& entry) {
    delete entry.children;
    delete entry.pattern;
    entry.children = nullptr;
    entry.pattern = nullptr;
}

// Reads the files of the list into the library; the progress dialog, when given, shows each file and
// can stop the loading.
int16_t LoadFiles(HatchLibraryList* list, FolderFileList& files, ProgressDialog* progress) {
    int16_t result = 0;
    files.Rescan(true);
    files.Sort();
    const int count = files.GetCount();
    for (int i = 0; i < count; ++i) {
        if (progress) {
            // Stopping keeps what the earlier files brought in; the list is not rolled back.
            if (SYS_PeekKey() == kEscapeKey || progress->IsCancelled()) {
                SYS_Beep();
                break;
            }
            String label;
            if (!files.GetName(i, label))
                label = StringRef(748).GetString();
            progress->SetLabel1(label.Text(), 0);
            progress->SetFraction(double(i + 1) / count);
        }
        String path;
        if (files.GetFullPath(i, path) && HatchPatternFile::Load(list, u"Standards", path.Text(), 3))
            result = 1;
    }
    return result;
}

} // namespace

HatchLibraryList::HatchLibraryList() : entries(int(sizeof(HatchLibraryEntry)), 5), name{} {}

HatchLibraryList::~HatchLibraryList() {
    Clear();
}

void HatchLibraryList::Clear() {
    for (int i = 0; i < Count(); ++i)
        FreeEntry(*Entry(i));
    entries.RemoveAll();
    selected = 0;
}

int16_t HatchLibraryList::FindEntry(const HatchLibraryList* list, const char16_t* key, int* index) {
    if (!list || !key)
        return 0;
    for (int i = 0; i < list->Count(); ++i)
        if (!WideCompareNoCase(list->Entry(i)->key, key)) {
            if (index)
                *index = i;
            return 1;
        }
    return 0;
}

// The copy is shallow: out shares children and pattern with the list, which still owns them, so
// the caller must not delete them.
HatchLibraryEntry* HatchLibraryList::CopyEntry(const HatchLibraryList* list, int index,
                                               HatchLibraryEntry& out) {
    const HatchLibraryEntry* entry = list ? list->Entry(index) : nullptr;
    if (!entry)
        return nullptr;
    out = *entry;
    return &out;
}

int16_t HatchLibraryList::FindPattern(const HatchLibraryList* list, const char16_t* key,
                                      HatchLibraryEntry& found) {
    if (!list || !key)
        return 0;
    for (int i = 0; i < list->Count(); ++i) {
        const HatchLibraryEntry* entry = list->Entry(i);
        // An entry with children is searched below and its own key is not compared, so a group's
        // key is no match.
        if (entry->children) {
            if (FindPattern(entry->children, key, found))
                return 1;
        } else if (!WideCompareNoCase(entry->key, key)) {
            found = *entry;
            return 1;
        }
    }
    return 0;
}

int16_t HatchPatternFile::Load(HatchLibraryList* list, const char16_t* section, const char16_t* path,
                               int depth) {
    // The depth drops by one per level, which ends the recursion even when sections name each
    // other.
    if (!list || !section || !*section || depth < 1)
        return 0;
    String keys;
    IniListKeys(section, &keys, path);
    if (keys.IsEmpty())
        return 0;
    CopyName(list->name, section);
    int16_t result = 0;
    String key;
    int32_t position = 0;
    for (bool more = IniFirstListItem(keys.Text(), &key, &position); more;
         more = IniNextListItem(keys.Text(), &key, &position)) {
        if (key.IsEmpty())
            continue;
        // An entry already there (from an earlier file) is worked on through a copy that shares its
        // child list, so that this file's groups and patterns merge into it.
        HatchLibraryEntry entry{};
        int existing = -1;
        const bool isNew = !HatchLibraryList::FindEntry(list, key.Text(), &existing);
        if (isNew) {
            entry.owner = list;
            CopyName(entry.key, key.Text());
        } else {
            // The copy is not written back: of an existing entry, only what is reached through its
            // child list changes.
            HatchLibraryList::CopyEntry(list, existing, entry);
        }
        String display;
        IniGetString(section, key.Text(), u"", &display, path);
        if (depth == 1) {
            String ownName;
            IniGetString(key.Text(), u"Name", u"", &ownName, path);
            CopyName(entry.displayName, ownName.IsEmpty() ? display.Text() : ownName.Text());
            auto* pattern = new HatchPattern;
            // A pattern key met twice keeps the first pattern.
            if (isNew && LoadHatchPattern(*pattern, key.Text(), path)) {
                entry.pattern = pattern;
                entry.children = nullptr;
                if (list->entries.Append(&entry))
                    result = 1;
                else
                    delete pattern;
            } else {
                delete pattern;
            }
            continue;
        }
        CopyName(entry.displayName, display.Text());
        const bool madeChildren = !entry.children;
        if (madeChildren)
            entry.children = new HatchLibraryList;
        // A new group is appended after its content has loaded, so one that yields nothing stays
        // out of the list. For an existing entry the call has already filled the shared child
        // list.
        if (Load(entry.children, key.Text(), path, depth - 1)) {
            if (isNew) {
                int index = -1;
                if (list->entries.Append(&entry, &index)) {
                    // The stored entry holds the same child pointer, so the links set here are
                    // seen from the list; ShowPattern climbs them to select the group and the
                    // file.
                    entry.children->parent = list;
                    entry.children->indexInParent = index;
                    result = 1;
                } else {
                    delete entry.children;
                }
            }
        } else if (madeChildren) {
            // A list made in this pass is dropped; one taken over from an existing entry still
            // belongs to the library.
            delete entry.children;
        }
    }
    return result;
}

int16_t LoadHatchLibraryFrom(HatchLibraryList* list, const char16_t* folder, bool keep) {
    if (!list)
        list = &gHatchLibrary;
    if (!keep)
        list->Clear();
    FolderFileList files(folder, u"", true);
    return LoadFiles(list, files, nullptr);
}

int16_t LoadHatchLibrary(HatchLibraryList* list, bool keep) {
    if (!list)
        list = &gHatchLibrary;
    // Clearing frees the child lists and patterns, so pointers taken into the list earlier are no
    // longer valid.
    if (!keep)
        list->Clear();
    FolderFileList files(int16_t(32), u"", true);
    ProgressDialog progress(2, 0, 0);
    progress.RunModal();
    const int16_t result = LoadFiles(list, files, &progress);
    progress.Close();
    return result;
}
