// The user's colour file "rgb.txt": any file fills the palette from entry 9 with at most the entries
// it has room for, the palette saved from it loads again, and the start-up check takes what it saves.
// (Loading merges colours that are there already, so a saved palette need not load back entry for entry.)
#include "FuzzSupport.h"

#include "Files/SystemFolders.h"
#include "Foundation/String.h"
#include "UserIo/NamedColorTable.h"

#include <memory>
#include <string>

namespace {

std::string ColorFile() {
    String path;
    GetSystemFilePath(3, 2, &path);
    std::string narrow;
    for (int i = 0; i < path.Length(); ++i)
        narrow.push_back(static_cast<char>(path[i]));
    return narrow;
}

void CheckPalette(const NamedColorTable& table) {
    FUZZ_CHECK(table.Count() >= kNamedColorPalette && table.Count() <= kNamedColorCount,
               "a palette of no sane size");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WritePath(ColorFile(), data, size);
    auto table = std::make_unique<NamedColorTable>();
    CheckPalette(*table);
    const std::string file = ColorFile();
    const String path(std::u16string(file.begin(), file.end()).c_str());
    const int32_t damaged = ColorFileDamage(path.Text());
    FUZZ_CHECK(damaged >= 0 && size_t(damaged) <= size + 1, "a damaged line past the file's end");
    if (table->SaveFile()) {
        CheckPalette(*std::make_unique<NamedColorTable>());
        // The start-up check never sets aside a colour file the program wrote itself.
        FUZZ_CHECK(ColorFileDamage(path.Text()) == 0, "a saved colour file the check calls damaged");
    }
    return 0;
}

// The palette the program writes from its built-in ramps, and one with named colours of its own.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    fuzz::WritePath(ColorFile(), nullptr, 0);
    auto table = std::make_unique<NamedColorTable>();
    table->SaveFile();
    seeds.Add("ramps.txt", fuzz::ReadPath(ColorFile()));
    table->SetEntry(9, 255, 128, 0, u"Orange");
    table->SetEntry(10, 1, 2, 3, nullptr);
    table->SaveFile();
    seeds.Add("named.txt", fuzz::ReadPath(ColorFile()));
}
