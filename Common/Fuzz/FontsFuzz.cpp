// The font substitution file FONTS, as far as the program reads it: any file gives every name a font
// id of the list (or 0) and a name for every id.
#include "FuzzSupport.h"

#include "Drafting/Fonts.h"
#include "Files/SystemFolders.h"
#include "Foundation/String.h"
#include "Platform/SysFonts.h"

#include <string>

namespace {

std::string FontsFile() {
    String path;
    GetSystemFilePath(2, 20, &path);
    std::string narrow;
    for (int i = 0; i < path.Length(); ++i)
        narrow.push_back(static_cast<char>(path[i]));
    return narrow;
}

void FillFontList() {
    if (gFontList && gFontList->Count() > 2)
        return;
    const String families[] = {String(u"Arial"), String(u"Courier New"), String(u"<OSymbolic"),
                               String(u"Zeta Bitmap")};
    const bool trueType[] = {true, true, true, false};
    SYS_FillFontList(families, trueType, 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FillFontList();
    fuzz::WritePath(FontsFile(), data, size);
    // The start-up check names a line of the file, or none.
    const std::string file = FontsFile();
    const int damaged =
        FontSubstitutionFileDamage(String(std::u16string(file.begin(), file.end()).c_str()).Text());
    FUZZ_CHECK(damaged >= 0 && size_t(damaged) <= size + 1, "a damaged line past the file's end");
    // Names the file may alias: the list's own, a common alias, and one drawn from the input.
    std::u16string fromInput;
    for (size_t i = 0; i < size && i < 24 && data[i] >= ' ' && data[i] != ','; ++i)
        fromInput.push_back(data[i]);
    for (const char16_t* name : {u"Helvetica", u"Old Typewriter", u"", fromInput.c_str()}) {
        const int16_t id = FontNameToId(name);
        FUZZ_CHECK(id == 0 || id == 32000 || (id >= 0 && id < gFontList->Count()), "a font id of no font");
        String back;
        FontIdToName(id, back);
    }
    return 0;
}

// The substitution file the program ships.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("shipped", fuzz::ReadResource("Environ/FONTS"));
}
