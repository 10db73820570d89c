// The shortcuts file: whatever it holds, the table is built within its slots, and the key set saved from
// it loads again. (A damaged file, with key names holding NULs or stray line ends, need not load back
// key for key: the save writes what was understood of it.)
#include "FuzzSupport.h"

#include "Files/SystemFolders.h"
#include "Foundation/ShortcutTable.h"
#include "Foundation/String.h"

namespace {

std::string ShortcutsFile() {
    String path;
    GetSystemFilePath(3, 11, &path);
    std::string narrow;
    for (int i = 0; i < path.Length(); ++i)
        narrow.push_back(static_cast<char>(path[i]));
    return narrow;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings();
    const std::string file = ShortcutsFile();
    fuzz::WritePath(file, data, size);
    fuzz::AnsweredBoxes boxes;
    CreateShortcutTable();
    FUZZ_CHECK(gShortcutTable && gShortcutTable->count >= 0 && gShortcutTable->count <= kShortcutSlots,
               "the shortcut table is missing or overfull");
    if (SaveKeySet(nullptr)) {
        CreateShortcutTable();
        FUZZ_CHECK(gShortcutTable->count >= 0 && gShortcutTable->count <= kShortcutSlots,
                   "a saved key set loads into no sane table");
    }
    DestroyShortcutTable();
    return 0;
}

// Key sets the program writes: the default set, and one with keys moved.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    fuzz::UseShippedStrings();
    fuzz::WritePath(ShortcutsFile(), nullptr, 0);
    CreateShortcutTable();
    String mine(u"Mine");
    SaveKeySet(nullptr);
    seeds.Add("default.ini", fuzz::ReadPath(ShortcutsFile()));
    if (gShortcutTable->count > 2) {
        gShortcutTable->SetEntryKey(0, 241);
        gShortcutTable->SetEntryKey(1, 'q');
    }
    SaveKeySet(&mine);
    seeds.Add("mine.ini", fuzz::ReadPath(ShortcutsFile()));
    DestroyShortcutTable();
}
