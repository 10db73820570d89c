// The compiled strings file: any file either loads a table whose every entry can be looked up, or is
// refused with the reason.
#include "FuzzSupport.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratch("strings/Strings.ini", "[IString]\r\nLanguage=Strings_English\r\n");
    fuzz::WriteScratch("strings/Strings_English", data, size);
    StringTable table(u"Strings_English", fuzz::ScratchString("strings/"));
    if (!table.IsLoaded()) {
        FUZZ_CHECK(!table.GetLoadError().IsEmpty(), "a refused strings file gives no reason");
        return 0;
    }
    // Every number the file holds, and one past them, looks up (placeholders expanded).
    for (uint32_t number = 0; number <= table.GetEntryCount() + 1 && number < 256; ++number) {
        table.Lookup(number);
        table.Unlock(number);
    }
    return 0;
}

// The compiled file the program ships, and one the compiler makes from a small master file.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    const std::string shipped = fuzz::ReadResource("Strings/Strings_English");
    seeds.Add("shipped-head", shipped.substr(0, 4096));
    fuzz::WriteScratch("compile/Strings.ini", "[IString]\r\nLanguage=Strings_English\r\n");
    fuzz::WriteScratch("compile/Master_Strings_English",
                       "First text\r\nSecond, with %s\r\n(no text)\r\nLast\r\n");
    fuzz::WriteScratch("compile/Strings_English", shipped);
    StringTable table(u"Strings_English", fuzz::ScratchString("compile/"));
    if (table.CompileMasterFile(u"Strings_English") == 1)
        seeds.Add("compiled", fuzz::ReadScratch("compile/Strings_English"));
}
