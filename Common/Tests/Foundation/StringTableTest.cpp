// The numbered-text table: compiling master files, loading compiled files (good and damaged),
// lookups with their counters, placeholders, and the shipped strings files.
#include "Foundation/StringTable.h"

#include "Foundation/IniFile.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysAlerts.h"
#include "Platform/SysFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

String FromUtf8(const std::string& text) {
    String s;
    s.FromUtf8(text.c_str());
    return s;
}

std::string ToUtf8(const String& text) {
    BufferHolder utf8(&text);
    // Get() can be null, and a std::string must not be built from a null pointer.
    return utf8.Get() ? utf8.Get() : "";
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // Binary mode keeps "\r\n" and the compiled bytes exactly as given; text mode would change
    // line ends on Windows.
    std::ofstream(path, std::ios::binary) << bytes;
}

Bytes ReadFile(const fs::path& path) {
    // A file that cannot be opened reads as empty, so a comparison with expected contents fails
    // instead of throwing.
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ReadText(const fs::path& path) {
    Bytes bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Writes the highest byte first, so 1 becomes 00 00 00 01 on every machine.
void Put32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// A compiled strings file of the given version with (number, text) entries; the length is the text's
// unless `length` overrides it.
struct Entry {
    uint32_t number;
    std::u16string text;
    // -1 stands for "use the text's own size". The field has 64 bits so that 0xFFFFFFFF can still
    // be given as a length to write.
    int64_t length = -1;
};

// Layout: version, entry count, then for each entry its number, its length in 16-bit units and the
// units themselves, high byte first and without a closing 0. The count always matches the entries,
// so a test that needs a wrong one patches the bytes afterwards.
Bytes CompiledFile(uint32_t version, const std::vector<Entry>& entries) {
    Bytes out;
    Put32(out, version);
    Put32(out, static_cast<uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        Put32(out, e.number);
        Put32(out, e.length >= 0 ? static_cast<uint32_t>(e.length) : static_cast<uint32_t>(e.text.size()));
        for (char16_t c : e.text) {
            out.push_back(static_cast<uint8_t>(c >> 8));
            out.push_back(static_cast<uint8_t>(c));
        }
    }
    return out;
}

// Gives each test an empty folder of its own and helpers that fill it. A test writes its files
// first and then calls Load(), because the table reads them while it is constructed.
class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seed and test name keep the folders of different tests apart.
        mFolder = fs::temp_directory_path() /
                  ("morvelta-strings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an interrupted run with the same seed may have left, since an old ini or
        // compiled file would change the result.
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
    }
    void TearDown() override {
        // The table goes first because unloading can still write the statistics log into the
        // folder.
        UnloadStringTable();
        fs::remove_all(mFolder);
    }

    String Folder() const { return FromUtf8(mFolder.string()); }
    void WriteIni(const std::string& entries) {
        // Replaces the whole file, so settings from an earlier call in the same test are gone.
        WriteFile(mFolder / "Strings.ini", "[IString]\r\n" + entries);
    }
    void WriteCompiled(const Bytes& bytes) {
        WriteFile(mFolder / "Strings_English", std::string(bytes.begin(), bytes.end()));
    }
    // Loads the folder's table and makes it the program's table.
    StringTable* Load() {
        // The global pointer is about to be overwritten, so the previous table is released first.
        // Pointers from an earlier Load() are invalid from here on.
        UnloadStringTable();
        gStringTable = new StringTable(u"Strings_English", Folder());
        return gStringTable;
    }

    fs::path mFolder;
};

std::string Utf8Of(const String& s) {
    return ToUtf8(s);
}

} // namespace

TEST_F(StringTableTest, MasterFileCompilesAndLoads) {
    // A text's number is its line number, so the second line becomes text 2. The last line counts
    // although it has no line end.
    WriteFile(mFolder / "Master_Strings_English", "Open\r\nAngle in $$DEG$$\nClose");
    WriteIni("CreateFile=TRUE\r\n");

    StringTable* table = Load();
    ASSERT_TRUE(table->IsLoaded()) << Utf8Of(table->GetLoadError());
    EXPECT_EQ(table->GetEntryCount(), 3u);
    EXPECT_EQ(Utf8Of(table->Lookup(2)), "Angle in \xC2\xB0");
    EXPECT_EQ(Utf8Of(StringRef(3).GetString()), "Close");

    // The compiled file still holds $$DEG$$ as written; only the looked-up text has the degree
    // sign.
    Bytes expected = CompiledFile(1, {{1, u"Open"}, {2, u"Angle in $$DEG$$"}, {3, u"Close"}});
    EXPECT_EQ(ReadFile(mFolder / "Strings_English"), expected);
    EXPECT_NE(ReadText(mFolder / "StringErrors.log").find("No errors found."), std::string::npos);
    // One-shot: the next start loads the compiled file without compiling again.
    EXPECT_FALSE(IniGetBool(u"IString", u"CreateFile", 1, (Folder() + u"/Strings.ini").Text(), nullptr));
}

TEST_F(StringTableTest, MasterEncodingsGiveTheSameFile) {
    std::u16string lines = u"caf\u00E9\r\nx\u20ACy\r\n";
    // These are the byte-order marks of UTF-16. DetectTextFileBom reports 1 for little-endian, 2
    // for big-endian and 0 for a file without a mark.
    std::string little = "\xFF\xFE", big = "\xFE\xFF";
    for (char16_t c : lines) {
        // The low byte comes first in one file and the high byte in the other: U+20AC is AC 20 in
        // `little` and 20 AC in `big`.
        little += static_cast<char>(c & 0xFF);
        little += static_cast<char>(c >> 8);
        big += static_cast<char>(c >> 8);
        big += static_cast<char>(c & 0xFF);
    }
    Bytes expected = CompiledFile(1, {{1, u"caf\u00E9"}, {2, u"x\u20ACy"}});
    for (const std::string& master : {little, big}) {
        WriteFile(mFolder / "Master_Strings_English", master);
        EXPECT_EQ(DetectTextFileBom(Folder() + u"/Master_Strings_English"), master == little ? 1 : 2);
        StringTable table(u"Strings_English", Folder());
        // The compile is called directly, so neither CreateFile nor the program's global table
        // plays a part.
        EXPECT_EQ(table.CompileMasterFile(u"Strings_English"), 1);
        EXPECT_EQ(ReadFile(mFolder / "Strings_English"), expected);
    }

    // Without a mark every byte is the character of the same code.
    WriteFile(mFolder / "Master_Strings_English", "caf\xE9\r\n\x80\r\n");
    EXPECT_EQ(DetectTextFileBom(Folder() + u"/Master_Strings_English"), 0);
    StringTable table(u"Strings_English", Folder());
    EXPECT_EQ(table.CompileMasterFile(u"Strings_English"), 1);
    // Byte 0x80 becomes U+0080, not the euro sign it would be in Windows code page 1252.
    EXPECT_EQ(ReadFile(mFolder / "Strings_English"), CompiledFile(1, {{1, u"caf\u00E9"}, {2, u"\u0080"}}));
}

TEST_F(StringTableTest, BlankMasterLineIsLoggedAndKeepsTheLoadableFile) {
    Bytes good = CompiledFile(1, {{1, u"Old"}});
    WriteCompiled(good);
    WriteFile(mFolder / "Master_Strings_English", "One\r\n\r\nThree\r\n");
    WriteIni("CreateFile=TRUE\r\n");

    StringTable* table = Load();
    EXPECT_FALSE(table->IsLoaded());
    std::string log = ReadText(mFolder / "StringErrors.log");
    EXPECT_NE(log.find("Line: 2 BLANK LINE FOUND"), std::string::npos) << log;
    EXPECT_NE(log.find("1 error found."), std::string::npos) << log;
    // A failed compile must leave the earlier compiled file unchanged to the last byte, even
    // though this load fails.
    EXPECT_EQ(ReadFile(mFolder / "Strings_English"), good);

    // With the compile switched off again the earlier file still loads.
    WriteIni("CreateFile=FALSE\r\n");
    EXPECT_TRUE(Load()->IsLoaded());
}

TEST_F(StringTableTest, MissingMasterFileFailsTheCompile) {
    StringTable table(u"Strings_English", Folder());
    EXPECT_EQ(table.CompileMasterFile(u"Strings_English"), 0);
    EXPECT_FALSE(fs::exists(mFolder / "Strings_English"));
}

TEST_F(StringTableTest, LookupsFindOnlyNumbersAtTheirPosition) {
    // An entry is found only when its number equals its position. Number 7 stands second, so
    // Lookup(2) meets the wrong number and Lookup(7) is beyond the three entries.
    WriteCompiled(CompiledFile(1, {{1, u"one"}, {7, u"seven"}, {3, u"three"}}));
    StringTable* table = Load();
    ASSERT_TRUE(table->IsLoaded());

    EXPECT_EQ(Utf8Of(table->Lookup(1)), "one");
    EXPECT_EQ(Utf8Of(table->Lookup(3)), "three");
    // Comparing addresses proves that the shared empty string itself is returned, not merely some
    // empty text.
    EXPECT_EQ(&table->Lookup(2), &gEmptyString);
    EXPECT_EQ(&table->Lookup(7), &gEmptyString);
    {
        StringRef zero(0);
        EXPECT_EQ(zero.GetText()[0], u'\0');
    }
    // The three are numbers 2, 7 and 0.
    EXPECT_EQ(table->GetNullLookups(), 3u);

    // Read beforehand because the test checks the change: GetString() adds one, and the end of the
    // inner block, where `ref` is destroyed, takes it away again.
    uint32_t live = table->GetEntry(1)->liveLookups;
    {
        StringRef ref(1);
        ref.GetString();
        EXPECT_EQ(table->GetEntry(1)->liveLookups, live + 1);
    }
    EXPECT_EQ(table->GetEntry(1)->liveLookups, live);
    // Hits do not go down: one is from Lookup(1) above, the other from the reference.
    EXPECT_EQ(table->GetEntry(1)->hits, 2u);
}

TEST_F(StringTableTest, NoTableGivesNullAndTheEmptyString) {
    UnloadStringTable();
    StringRef ref(1);
    // Without a table the text pointer is null, whereas number 0 with a loaded table gives an
    // empty text. Callers of GetText() have to allow for both.
    EXPECT_EQ(ref.GetText(), nullptr);
    EXPECT_EQ(&ref.GetString(), &gEmptyString);
}

TEST_F(StringTableTest, Placeholders) {
    // Texts count only at their own position, so 60 entries are needed to have numbers 12, 50 and
    // 55. Index 11 is text 12.
    std::vector<Entry> entries(60, Entry{0, u"x"});
    for (uint32_t i = 0; i < entries.size(); ++i)
        entries[i].number = i + 1;
    entries[11].text = u"$$DEG$$ and $$DEG$$, not $$deg$$";
    entries[49].text = u"Alt";
    // $$OPTION_EQ$$ takes in text 50, "Alt", and $$BR$$ becomes a carriage return. An unknown name
    // such as $$XYZ$$ stays as it is.
    entries[54].text = u"hold $$OPTION_EQ$$$$BR$$then $$XYZ$$";
    WriteCompiled(CompiledFile(1, entries));

    StringTable* table = Load();
    ASSERT_TRUE(table->IsLoaded());
    EXPECT_EQ(Utf8Of(table->Lookup(12)), "\xC2\xB0 and \xC2\xB0, not $$deg$$");
    // Text 345 does not exist, so its placeholder stays.
    EXPECT_EQ(Utf8Of(table->Lookup(55)), "hold Alt\rthen $$XYZ$$");

    // With the prefix, a later text receives text 50 with its prefix.
    WriteIni("PrefixWithId=TRUE\r\n");
    // A new table has to be built for the changed setting; the compiled file remains the same.
    table = Load();
    EXPECT_EQ(Utf8Of(table->Lookup(12)), "12 \xC2\xB0 and \xC2\xB0, not $$deg$$");
    EXPECT_EQ(Utf8Of(table->Lookup(55)), "55 hold 50 Alt\rthen $$XYZ$$");
}

TEST_F(StringTableTest, DamagedFilesFailWithAReason) {
    Bytes good = CompiledFile(1, {{1, u"one"}, {2, u"two"}});
    // Cuts the last 16-bit unit in half.
    Bytes truncatedText(good.begin(), good.end() - 1);
    // Six bytes hold the version and only half of the count.
    Bytes truncatedHeader(good.begin(), good.begin() + 6);
    Bytes hugeCount = good;
    // Byte 4 is the highest byte of the count, which becomes 0x7F000002 in a file of 36 bytes.
    hugeCount[4] = 0x7F;
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"header cut", truncatedHeader},
        {"unknown version", CompiledFile(2, {{1, u"one"}})},
        {"version 0", CompiledFile(0, {})},
        {"count beyond the file", hugeCount},
        {"length 0", CompiledFile(1, {{1, u"one"}, {2, u"", 0}})},
        {"length 4095", CompiledFile(1, {{1, std::u16string(4095, u'a')}})},
        {"length beyond the file", CompiledFile(1, {{1, u"one", 2000}})},
        {"length 0xFFFFFFFF", CompiledFile(1, {{1, u"one", 0xFFFFFFFF}})},
        {"text cut", truncatedText},
    };
    // Each row must fail with a reason. The 4095 characters are really present in their file, so
    // that row tests the length limit; 4094 is accepted below.
    for (const Case& c : cases) {
        WriteCompiled(c.bytes);
        StringTable* table = Load();
        EXPECT_FALSE(table->IsLoaded()) << c.what;
        EXPECT_FALSE(table->GetLoadError().IsEmpty()) << c.what;
    }

    // The explicit 5 keeps the characters behind the 0, which a plain literal would lose. The file
    // therefore stores length 5, while the loaded text has two characters.
    WriteCompiled(CompiledFile(1, {{1, std::u16string(4094, u'a')}, {2, std::u16string(u"ab\0cd", 5)}}));
    StringTable* table = Load();
    ASSERT_TRUE(table->IsLoaded()) << Utf8Of(table->GetLoadError());
    EXPECT_EQ(table->Lookup(1).Length(), 4094);
    EXPECT_EQ(Utf8Of(table->Lookup(2)), "ab"); // a 0 unit ends the text
}

TEST_F(StringTableTest, MissingFileFailsTheLoad) {
    StringTable* table = Load();
    EXPECT_FALSE(table->IsLoaded());
    EXPECT_NE(Utf8Of(table->GetLoadError()).find("cannot read"), std::string::npos);
}

// Start-up's path: the installation's strings file is loaded, and when it is missing or damaged the
// load fails and the installation-problem box follows.
TEST_F(StringTableTest, LoadStringTableFromTheInstallation) {
    fs::create_directories(mFolder / "Strings");
    String root = FromUtf8(mFolder.string() + "/");
    // The override holds for the whole program, not just this fixture, so the test resets it with
    // nullptr at its end.
    SYS_OverrideBaseFolder(0, root.Text());

    // A failed LoadStringTable() returns 0 but still leaves a table object behind, which is why
    // the pointer is checked separately from IsLoaded().
    EXPECT_EQ(LoadStringTable(), 0);
    ASSERT_NE(gStringTable, nullptr);
    EXPECT_FALSE(gStringTable->IsLoaded());
    // The answer has to be in place before the box is shown; its text and caption are read back
    // afterwards.
    SYS_ScriptBoxAnswer(SysButtonOk);
    SYS_ShowStringsFileError();
    SYS_EndScriptedAnswers();
    EXPECT_EQ(SYS_LastScriptedBox().text, u"Unable to load 'strings' file");
    EXPECT_EQ(SYS_LastScriptedBox().caption, u"Installation problem!");

    Bytes damaged = CompiledFile(1, {{1, u"one"}});
    // Removes the last letter of "one", while the stored length still says 3.
    damaged.resize(damaged.size() - 2);
    WriteFile(mFolder / "Strings" / "Strings_English", std::string(damaged.begin(), damaged.end()));
    EXPECT_EQ(LoadStringTable(), 0);

    Bytes good = CompiledFile(1, {{1, u"one"}});
    WriteFile(mFolder / "Strings" / "Strings_English", std::string(good.begin(), good.end()));
    EXPECT_EQ(LoadStringTable(), 1);
    EXPECT_EQ(Utf8Of(StringRef(1).GetString()), "one");
    UnloadStringTable();
    EXPECT_EQ(gStringTable, nullptr);
    SYS_OverrideBaseFolder(0, nullptr);
}

TEST_F(StringTableTest, LanguageAndTipsFileNames) {
    WriteIni("Language=Strings_German\r\nTipsFile=tipps.ini\r\n");
    StringTable* table = Load();
    EXPECT_FALSE(table->IsLoaded()); // no such compiled file
    char16_t buffer[5];
    // The ini entry wins over the name given to the constructor, even though the load failed. The
    // returned text is complete; only the copy is cut, to four characters and a closing 0.
    EXPECT_EQ(std::u16string(table->GetLanguage(buffer, 5)), u"Strings_German");
    EXPECT_EQ(std::u16string(buffer), u"Stri");
    EXPECT_EQ(std::u16string(table->GetTipsFile(nullptr, 0)), u"tipps.ini");
}

// The font settings are read once per run, so this is the only test that asks for them.
TEST_F(StringTableTest, SystemFonts) {
    fs::create_directories(mFolder / "Strings");
    WriteFile(mFolder / "Strings" / "Strings.ini", "[IString]\r\nSysFont=\r\nSysFontDefUser=DejaVu Sans\r\n"
                                                   "SysFontPtSizeDefUser=36\r\n");
    String root = FromUtf8(mFolder.string() + "/");
    // Has to come before the first font query, because the settings read then stay for the rest of
    // the run.
    SYS_OverrideBaseFolder(0, root.Text());
    EXPECT_EQ(GetSystemFontName(5), u"MS Sans Serif"); // an empty value gives the default
    EXPECT_EQ(GetSystemFontName(1), u"DejaVu Sans");
    // The ini file has no size for this case, so the default of 8 is used.
    EXPECT_EQ(GetSystemFontSize(0), 8);
    EXPECT_EQ(GetSystemFontSize(1), 36);
    SYS_OverrideBaseFolder(0, nullptr);
}

TEST_F(StringTableTest, StatisticsLog) {
    WriteCompiled(CompiledFile(1, {{1, u"one"}, {2, u"two"}, {3, u"three"}}));
    WriteIni("ShowStats=TRUE\r\n");
    StringTable* table = Load();
    // `kept` is still alive when the table is unloaded, so text 1 shows a live lookup (lk) as well
    // as a hit. The temporary for text 2 is gone by the end of its statement and leaves only the
    // hit.
    StringRef kept(1);
    kept.GetString();
    StringRef(2).GetString();
    // No text 9 exists, so this is the one null string in the log.
    table->Lookup(9);
    UnloadStringTable();

    std::string log = ReadText(mFolder / "StringStats.log");
    // rfind with position 0 tests only the beginning: the log must start with the UTF-8 byte-order
    // mark.
    EXPECT_EQ(log.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_NE(log.find("1 null strings returned."), std::string::npos) << log;
    EXPECT_NE(log.find("id    lk hits  string"), std::string::npos);
    EXPECT_NE(log.find("    1  1     1 one"), std::string::npos) << log;
    EXPECT_NE(log.find("    2        1 two"), std::string::npos) << log;
    EXPECT_NE(log.find("    3          three"), std::string::npos) << log;
}

// The shipped files: the compiled file is the compiled master file, and every number the program
// asks for has a text (numbers that nothing uses yet hold "(no text)" in the master file). Set
// MORVELTA_UPDATE_STRINGS=1 to rewrite the shipped compiled file after editing the master file.
TEST_F(StringTableTest, ShippedStringsFile) {
    fs::path shipped = fs::path(MORVELTA_RESOURCES) / "Strings";
    // Compiling a copy keeps the log and the result out of the resource folder, which changes only
    // when the update variable is set.
    fs::copy_file(shipped / "Master_Strings_English", mFolder / "Master_Strings_English");
    StringTable compiler(u"Strings_English", Folder());
    ASSERT_EQ(compiler.CompileMasterFile(u"Strings_English"), 1) << ReadText(mFolder / "StringErrors.log");
    Bytes compiled = ReadFile(mFolder / "Strings_English");
    if (std::getenv("MORVELTA_UPDATE_STRINGS"))
        fs::copy_file(mFolder / "Strings_English", shipped / "Strings_English",
                      fs::copy_options::overwrite_existing);
    // Compared after the optional copy, so a run that updates the shipped file passes as well.
    EXPECT_EQ(ReadFile(shipped / "Strings_English"), compiled)
        << "the shipped strings file is not the compiled master file: run the tests with "
           "MORVELTA_UPDATE_STRINGS=1";

    StringTable table(u"Strings_English", FromUtf8(shipped.string()));
    ASSERT_TRUE(table.IsLoaded()) << Utf8Of(table.GetLoadError());

    // Every literal number of a StringRef or a StringNo in the program's sources ...
    std::regex use(R"((?:StringRef\s*(?:\w+\s*)?[({]|StringNo\s*\()\s*(\d+)\s*[)}])");
    std::set<uint32_t> numbers;
    fs::path sources = fs::path(MORVELTA_RESOURCES).parent_path() / "Common" / "Src";
    for (const auto& item : fs::recursive_directory_iterator(sources)) {
        std::string ext = item.path().extension().string();
        if (ext != ".h" && ext != ".cpp")
            continue;
        // The text needs a variable of its own because the regex iterator and its matches point
        // into it throughout the loop.
        std::string text = ReadText(item.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), use); it != std::sregex_iterator();
             ++it)
            numbers.insert(static_cast<uint32_t>(std::stoul((*it)[1].str())));
    }
    // and every "@CSTR" reference of the shipped ini files.
    std::regex iniUse(R"(@CSTR\s*(\d+))", std::regex::icase);
    for (const auto& item : fs::recursive_directory_iterator(MORVELTA_RESOURCES)) {
        if (item.path().extension() != ".ini")
            continue;
        std::string text = ReadText(item.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), iniUse); it != std::sregex_iterator();
             ++it)
            numbers.insert(static_cast<uint32_t>(std::stoul((*it)[1].str())));
    }
    // Guards against a pattern that no longer matches anything, since the loop below would then
    // pass without checking a single number.
    EXPECT_GT(numbers.size(), 30u);
    for (uint32_t number : numbers) {
        // The set reports a number once however often it is used. The entry pointer is tested
        // first because a number beyond the table may have no entry.
        const StringTableEntry* entry = table.GetEntry(number);
        EXPECT_TRUE(entry && !entry->text.IsEmpty() && !entry->text.EqualsWide(u"(no text)"))
            << "numbered text " << number << " is asked for but has no text in Master_Strings_English";
    }
}
