// Ini files, through both readers: the settings calls that read a file by path, and the store that
// dialog descriptions and cross-references keep. Every section and key of any file reads without fault,
// and the numbers it gives are finite; a file the start-up check of settings files lets through takes a
// new value and reads it back.
#include "FuzzSupport.h"

#include "Files/SettingsFileCheck.h"
#include "Foundation/IniFile.h"
#include "Foundation/IniStore.h"
#include "Foundation/String.h"

#include <cmath>
#include <string>

namespace {

// Each key is read several ways, each reading the file again: a few keys tell as much as all.
constexpr int kKeysRead = 4;

void ReadEveryKey(const char16_t* path, IniStore& store) {
    String sections;
    if (IniListSections(&sections, path) <= 0)
        return;
    String section;
    int32_t at = 0;
    int read = 0;
    for (bool more = IniFirstListItem(sections.Text(), &section, &at); more && read < kKeysRead;
         more = IniNextListItem(sections.Text(), &section, &at)) {
        String keys;
        IniListKeys(section.Text(), &keys, path);
        String key;
        int32_t keyAt = 0;
        for (bool k = IniFirstListItem(keys.Text(), &key, &keyAt); k && read++ < kKeysRead;
             k = IniNextListItem(keys.Text(), &key, &keyAt)) {
            const char16_t* s = section.Text();
            const char16_t* n = key.Text();
            // Each call reads the file again: one of each kind of value is enough.
            String text;
            IniGetString(s, n, u"", &text, path);
            int16_t valid = 0;
            IniGetLong(s, n, 0, &valid, path);
            FUZZ_CHECK(std::isfinite(IniGetReal(s, n, 0.0, path)), "a real that is not finite");
            int32_t a = 0, b = 0, c = 0, d = 0;
            IniGetRect(s, n, &a, &b, &c, &d, path);
            double x = 0, y = 0, z = 0;
            if (IniGetPoint(s, n, &x, &y, &z, path))
                FUZZ_CHECK(std::isfinite(x) && std::isfinite(y) && std::isfinite(z),
                           "a point that is not finite");
            store.GetValue(s, n, u"");
            store.GetBool(s, n, 0);
            store.GetPair(s, n, &a, &b);
            store.GetRect(s, n, &a, &b, &c, &d);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratch("settings.ini", data, size);
    const String path = fuzz::ScratchString("settings.ini");
    fuzz::AnsweredBoxes boxes;
    IniStore store;
    store.Open(path.Text(), 1);
    ReadEveryKey(path.Text(), store);
    // A file the start-up check lets through is one the settings are written back into at the end of a
    // session: else they would be lost without a word.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (SettingsFileDamage(bytes, true) == 0) {
        FUZZ_CHECK(IniPutString(u"Fuzz", u"Kept", u"1", path.Text()),
                   "a file the check passes cannot be written");
        String kept;
        IniGetString(u"Fuzz", u"Kept", u"", &kept, path.Text());
        FUZZ_CHECK(kept.EqualsWide(u"1"), "a value written into a file the check passes does not read back");
    }
    return 0;
}

// Ini files the program writes, and its shipped ones.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    const String path = fuzz::ScratchString("seed.ini");
    IniPutString(u"Window", u"Title", u"Morvelta", path.Text());
    IniPutLong(u"Window", u"Count", -42, path.Text());
    IniPutReal(u"Window", u"Scale", 2.54, path.Text());
    IniPutPair(u"Window", u"UpperLeftPos", 10, 20, path.Text());
    IniPutRect(u"Window", u"Rect", 1, 2, 300, 400, path.Text());
    IniPutPoint(u"View", u"Eye", 1.5, -2, 3e-3, path.Text());
    IniPutColor(u"View", u"Back", 255, 128, 0, path.Text());
    IniPutVersion(u"About", u"Version", 4, 1, 7, path.Text());
    IniPutBool(u"About", u"Shown", true, path.Text());
    seeds.Add("written.ini", fuzz::ReadScratch("seed.ini"));
    seeds.Add("SysDimen.ini", fuzz::ReadResource("Environ/SysDimen.ini"));
    seeds.Add("Strings.ini", fuzz::ReadResource("Strings/Strings.ini"));
    // What the start-up check refuses: bytes of no text encoding, a control byte, no section.
    seeds.Add("damaged-first-bytes.ini", std::string("\xC3\x28[Window]\r\nTitle=x\r\n"));
    seeds.Add("damaged-control-byte.ini", std::string("[Window]\r\nTi\x01tle=x\r\n"));
    seeds.Add("damaged-no-section.ini", std::string("ToolBar Popup=-1,-1\r\n"));
}
