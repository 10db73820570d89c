// The shortcut table: built-in keys running their menu commands without a shortcuts file, key sets saved
// and loaded again, keys taken from other commands, freeing a key, and key-set names that cannot become
// section names.
#include "Foundation/ShortcutTable.h"

#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/SystemFolders.h"
#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Shell/MenuBar.h"
#include "StringTestSupport.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The commands run so far, each as group * 256 + item: 132 and 1 give 33793, 132 and 21 give
// 33813. It is a global because the menu items take a plain function as callback. SetUp empties
// it.
std::vector<int32_t> gRun;
int32_t RecordingCallback(int16_t group, int16_t item) {
    gRun.push_back(group * 256 + item);
    return 1;
}

// Gives each test loaded texts, a folder of its own for the shortcuts file and a small menu bar
// that records what is run. The tests create the table themselves, so that they can write a file
// before it is read.
class ShortcutTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES "/").c_str());
        ASSERT_TRUE(LoadStringTable());
        mRoot = fs::temp_directory_path() / ("shortcuts-" + std::to_string(::getpid()));
        fs::remove_all(mRoot);
        fs::create_directories(mRoot);
        SYS_OverrideBaseFolder(1, Wide(mRoot.string() + "/").Text());
        String path;
        ASSERT_NE(GetSystemFilePath(3, 11, &path), nullptr);
        // Copies the path unit by unit into 8-bit characters, which holds for an ASCII path.
        mFile = fs::path(std::string(path.Text(), path.Text() + path.Length()));
        // Only the folder is made; without the file the table starts from its built-in keys.
        fs::create_directories(mFile.parent_path());

        // A main bar with the View menu's Redraw and Zoom In items, whose callbacks record the runs.
        mBar = new MenuBar(1);
        Menu* view = new Menu(String(u"View"), 132 * 256);
        view->AppendItem(new MenuItem(String(u"Redraw"), 33793, 0, 0, RecordingCallback, 132, 1));
        view->AppendItem(new MenuItem(String(u"Zoom In"), 33813, 0, 0, RecordingCallback, 132, 21));
        mBar->menus->AppendSubMenu(view);
        mBar->SetActive(true);
        mSavedBar = gMainMenuBar;
        gMainMenuBar = mBar;
        gRun.clear();
    }
    void TearDown() override {
        DestroyShortcutTable();
        // The global pointer gets its old bar back before this one is deleted, so it does not
        // point at a deleted bar.
        gMainMenuBar = mSavedBar;
        delete mBar;
        SYS_EndScriptedAnswers();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_OverrideBaseFolder(1, nullptr);
        fs::remove_all(mRoot);
    }
    // Opened as binary, so that the line ends reach the test as they are on disk. A missing file
    // reads as an empty text.
    std::string ReadShortcuts() {
        std::ifstream in(mFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before a table is created from it.
    void WriteShortcuts(const std::string& text) { std::ofstream(mFile, std::ios::binary) << text; }
    // The keys of the entries with exactly that name, in entry order.
    std::vector<uint16_t> KeysOf(const String& name) {
        std::vector<uint16_t> keys;
        int index = -1;
        // n picks the n-th entry of that name, counted from 0, and the first miss ends the walk.
        // Zoom In has three entries, for +, = and ].
        for (int n = 0; gShortcutTable->FindCommand(name, &index, n); ++n)
            keys.push_back(gShortcutTable->entries[index].key);
        return keys;
    }
    String Named(uint32_t title, uint32_t item) {
        return StringRef(title).GetString() + String(u":") + StringRef(item).GetString();
    }

    fs::path mRoot;
    fs::path mFile;
    MenuBar* mBar = nullptr;
    MenuBar* mSavedBar = nullptr;
};

} // namespace

TEST_F(ShortcutTableTest, DefaultKeysRunTheirMenuCommandsWithoutAShortcutsFile) {
    ASSERT_FALSE(fs::exists(mFile));
    CreateShortcutTable();
    ASSERT_NE(gShortcutTable, nullptr);
    EXPECT_EQ(gShortcutTable->count, 200);
    String name;
    ASSERT_TRUE(GetKeySetName(name));
    EXPECT_EQ(Str(name), Str(StringRef(5487).GetString()));

    struct Case {
        uint16_t key;
        int32_t command; // the item run through the bar; 0 when the bar has no item for it
        bool runs;
    };
    // Keys differ by case: r is assigned and R is not. H has a command that this bar lacks, and
    // RunKey still answers true: the result says that the key is assigned, not that something ran.
    const Case cases[] = {{u'r', 33793, true}, {u'+', 33813, true}, {u'=', 33813, true}, {u']', 33813, true},
                          {u'H', 0, true},     {u'R', 0, false},    {u'q', 0, false}};
    for (const Case& c : cases) {
        gRun.clear();
        EXPECT_EQ(gShortcutTable->RunKey(c.key), c.runs) << char(c.key);
        if (c.command)
            EXPECT_EQ(gRun, std::vector<int32_t>{c.command}) << char(c.key);
        else
            EXPECT_TRUE(gRun.empty()) << char(c.key);
    }
    // The codes 240 to 254 are F1 to F15, none of them assigned by default.
    for (uint16_t key = 240; key <= 254; ++key)
        EXPECT_FALSE(gShortcutTable->RunKey(key)) << key;
    EXPECT_FALSE(gShortcutTable->RunKey(0)); // reserved

    // Without an active bar nothing runs.
    mBar->SetActive(false);
    gRun.clear();
    EXPECT_TRUE(gShortcutTable->RunKey(u'r'));
    EXPECT_TRUE(gRun.empty());

    uint16_t key = 0;
    EXPECT_TRUE(gShortcutTable->FindKey(132, 0, 24, &key));
    EXPECT_EQ(key, u'e');
    EXPECT_FALSE(gShortcutTable->FindKey(132, 0, 2, &key));
}

TEST_F(ShortcutTableTest, SavedKeySetLoadsBackTheSameKeys) {
    CreateShortcutTable();
    const String redraw = Named(4241, 4242);
    const String zoomIn = Named(4241, 4249);
    int index = -1;
    ASSERT_TRUE(gShortcutTable->FindCommand(redraw, &index, 0));
    gShortcutTable->SetEntryKey(index, 241); // F2 instead of r
    // The second of the three Zoom In entries; the other two must keep their keys and places.
    ASSERT_TRUE(gShortcutTable->FindCommand(zoomIn, &index, 1));
    gShortcutTable->SetEntryKey(index, 242); // F3 instead of =
    ASSERT_EQ(KeysOf(zoomIn), (std::vector<uint16_t>{u'+', 242, u']'}));
    String mine(u"Mine");
    ASSERT_TRUE(SaveKeySet(&mine));

    std::string file = ReadShortcuts();
    EXPECT_NE(file.find("[Mine]"), std::string::npos) << file;
    EXPECT_NE(file.find("CurKeySetName=Mine"), std::string::npos) << file;
    // One line holds all keys of a command in entry order, with function keys by name.
    EXPECT_NE(file.find("+ F3 ]"), std::string::npos) << file;

    DestroyShortcutTable();
    // The new table finds Mine through the CurKeySetName entry and loads its keys without a call
    // to LoadKeySet.
    CreateShortcutTable();
    String current;
    ASSERT_TRUE(GetKeySetName(current));
    EXPECT_EQ(Str(current), u"Mine");
    EXPECT_EQ(KeysOf(redraw), std::vector<uint16_t>{241});
    EXPECT_EQ(KeysOf(zoomIn), (std::vector<uint16_t>{u'+', 242, u']'}));
    gRun.clear();
    EXPECT_TRUE(gShortcutTable->RunKey(241));
    EXPECT_FALSE(gShortcutTable->RunKey(u'r'));
    EXPECT_EQ(gRun, std::vector<int32_t>{33793});

    int16_t position = 0;
    String set;
    // The position is the cursor between the calls: FirstKeySet starts it and NextKeySet moves it
    // on until it answers false.
    ASSERT_TRUE(FirstKeySet(&position, set));
    std::vector<std::u16string> sets{Str(set)};
    while (NextKeySet(&position, set))
        sets.push_back(Str(set));
    EXPECT_EQ(sets.size(), 2u);
    ASSERT_TRUE(DeleteKeySet(&mine));
    EXPECT_EQ(ReadShortcuts().find("[Mine]"), std::string::npos);
}

TEST_F(ShortcutTableTest, LoadedKeysTakeTheirKeyFromOtherCommands) {
    const String undo = Named(4191, 4192);
    const String zoomIn = Named(4241, 4249);
    const String redraw = Named(4241, 4242);
    // The first = ends the command's name and the second is the key, so Undo takes = away from
    // Zoom In.
    std::string text = "[Set]\r\n" + std::string(undo.Text(), undo.Text() + undo.Length()) + "==\r\n" +
                       std::string(redraw.Text(), redraw.Text() + redraw.Length()) + "=F2 F3\r\n";
    // The display names are plain ASCII in the shipped English texts.
    std::string ascii;
    for (char c : text)
        ascii += c;
    WriteShortcuts(ascii);
    CreateShortcutTable();
    String set(u"Set");
    EXPECT_TRUE(LoadKeySet(&set));
    EXPECT_EQ(KeysOf(undo), std::vector<uint16_t>{u'='});
    // The entry that lost its key stays in place with key 0, so the entries behind it do not move.
    EXPECT_EQ(KeysOf(zoomIn), (std::vector<uint16_t>{u'+', 0, u']'}));
    EXPECT_EQ(KeysOf(redraw), std::vector<uint16_t>{241}); // one entry: F3 is ignored
}

TEST_F(ShortcutTableTest, KeyNamesAndFreeingKeys) {
    struct Case {
        const char16_t* name;
        uint16_t key;
    };
    // A function key's code is 239 plus its number, so F12 is 251, with a small or a capital f.
    // F16 is past the last one and gives 0, as do a longer text that names no function key, an
    // empty text and a control character.
    const Case cases[] = {{u"f12", 251}, {u"F1", 240}, {u"F15", 254}, {u"F16", 0},
                          {u"ab", 0},    {u"x", u'x'}, {u"", 0},      {u"\x0001", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(KeyFromName(String(c.name)), c.key) << std::string(c.name, c.name + 1);
    String out;
    EXPECT_TRUE(KeyName(0, out).IsEmpty());
    EXPECT_EQ(Str(KeyName(245, out)), u"F6");
    EXPECT_EQ(Str(KeyName(u'[', out)), u"[");

    CreateShortcutTable();
    // ClearKey answers whether the key is free in the end. With 1, 0 it warns and keeps the key,
    // with 1, 1 it asks and frees the key on Yes, and with 0, 0 it reports without a box.
    EXPECT_TRUE(gShortcutTable->ClearKey(u'q', 1, 1)); // free: no question
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(gShortcutTable->ClearKey(u'r', 1, 0)); // warned, kept
    uint16_t key = 0;
    EXPECT_TRUE(gShortcutTable->FindKey(132, 0, 1, &key));
    SYS_ScriptBoxAnswer(SysButtonNo);
    EXPECT_FALSE(gShortcutTable->ClearKey(u'r', 1, 1));
    EXPECT_TRUE(gShortcutTable->FindKey(132, 0, 1, &key));
    SYS_ScriptBoxAnswer(SysButtonYes);
    EXPECT_TRUE(gShortcutTable->ClearKey(u'r', 1, 1));
    EXPECT_FALSE(gShortcutTable->FindKey(132, 0, 1, &key));
    EXPECT_FALSE(gShortcutTable->ClearKey(u'a', 0, 0)); // a test only
    EXPECT_TRUE(gShortcutTable->FindKey(132, 0, 3, &key));

    // Edit mode: leaving without keeping restores every key.
    ASSERT_TRUE(BeginShortcutEdit());
    // A second edit is refused while one is open.
    EXPECT_FALSE(BeginShortcutEdit());
    EXPECT_FALSE(ShortcutEditChanged());
    // 250 is F11, which no built-in entry uses, so this is a change whatever key entry 0 held.
    gShortcutTable->SetEntryKey(0, 250);
    EXPECT_TRUE(ShortcutEditChanged());
    EndShortcutEdit(0);
    EXPECT_NE(gShortcutTable->entries[0].key, 250);
    EXPECT_FALSE(ShortcutEditChanged());
}

// A key-set name becomes a section header: a "]" or a line break in it would write another section or
// break the file, so such names are refused and the file stays as it was.
TEST_F(ShortcutTableTest, KeySetNamesThatCannotBeSectionsAreRefused) {
    CreateShortcutTable();
    String good(u"Good");
    SetKeySetName(&good);
    // A null name saves under the current one, here Good.
    ASSERT_TRUE(SaveKeySet(nullptr));
    const std::string before = ReadShortcuts();
    for (const char16_t* bad :
         {u"Bad]Name", u"Bad[Name", u"Two\nLines", u"Two\rLines", u"Tab\tName", u"Bell\u0007", u""}) {
        String name(bad);
        EXPECT_FALSE(SaveKeySet(&name));
        EXPECT_FALSE(LoadKeySet(&name));
        EXPECT_FALSE(DeleteKeySet(&name));
        // A name that cannot be a section is ignored here, and the current name stays.
        SetKeySetName(&name);
        String current;
        GetKeySetName(current);
        EXPECT_EQ(Str(current), u"Good");
    }
    EXPECT_EQ(ReadShortcuts(), before);

    // A damaged current-set entry falls back to the default set.
    WriteShortcuts("[Default]\r\nCurKeySetName=x]y\r\n");
    // The current set's name is read when the table is created, so the table has to be made anew.
    DestroyShortcutTable();
    CreateShortcutTable();
    String current;
    GetKeySetName(current);
    EXPECT_EQ(Str(current), Str(StringRef(5487).GetString()));
}

TEST_F(ShortcutTableTest, EntriesSplitIntoMenuAndItemParts) {
    CreateShortcutTable();
    String menu, item, text;
    uint16_t key = 0;
    int index = -1;
    ASSERT_TRUE(gShortcutTable->FindCommand(Named(4370, 4371), &index, 0));
    ASSERT_TRUE(GetShortcutEntry(index, &menu, &item, &key, &text));
    EXPECT_EQ(Str(menu), Str(StringRef(4370).GetString()));
    EXPECT_EQ(Str(item), Str(StringRef(4371).GetString()));
    EXPECT_EQ(Str(text), Str(StringRef(4374).GetString()));
    // 511 lies past the 200 entries in use.
    EXPECT_FALSE(GetShortcutEntry(511, &menu, &item, &key, &text));

    int16_t position = 0;
    String first;
    ASSERT_TRUE(FirstShortcutMenu(&position, first));
    // Starts at 1 because FirstShortcutMenu has already delivered a menu.
    int menus = 1;
    String next;
    while (NextShortcutMenu(&position, next))
        ++menus;
    EXPECT_EQ(menus, 15);
    ASSERT_TRUE(FindShortcutMenu(&position, StringRef(4355).GetString(), item));
    EXPECT_TRUE(NextShortcutMenuItem(&position, item));
    EXPECT_FALSE(NextShortcutMenuItem(&position, item));
}

TEST_F(ShortcutTableTest, NoKeyRunsWhileShortcutKeysAreOff) {
    CreateShortcutTable();
    PreferencesManager prefs;
    PreferencesManager* saved = gPrefsManager;
    gPrefsManager = &prefs;
    // The preference is looked at in each call and leaves the table alone: at 0 the key of Redraw
    // neither runs nor is found, and at 1 it runs again without a reload.
    prefs.generalGroup->ShortCutKeys = 0;
    uint16_t key = 0;
    EXPECT_FALSE(gShortcutTable->RunKey(u'r'));
    EXPECT_FALSE(gShortcutTable->FindKey(132, 0, 1, &key));
    EXPECT_TRUE(gRun.empty());
    prefs.generalGroup->ShortCutKeys = 1;
    EXPECT_TRUE(gShortcutTable->RunKey(u'r'));
    // prefs is a local, so the global pointer has to go back before the test ends.
    gPrefsManager = saved;
}
