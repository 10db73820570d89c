// The named colour table: the built-in ramps, the user's colour file, lookups and additions.
#include "UserIo/NamedColorTable.h"

#include "Files/SystemFolders.h"
#include "Platform/SysFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The length is passed explicitly, so the copy covers the whole String and doesn't depend on a
// terminating zero.
std::u16string Text(const String& s) {
    return std::u16string(s.Text(), s.Length());
}

// The user's settings folder points into a scratch folder, so each test chooses its own "rgb.txt".
class NamedColorTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test runs that go on at the same time out of each
        // other's folder.
        scratch = fs::temp_directory_path() / ("morvelta-colors-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        // The override has to stand before GetInstallFolder is asked, because the settings folder
        // is worked out from it. A failed assertion there skips the test body, so no test runs
        // against a folder it did not choose.
        SYS_OverrideBaseFolder(1, (scratch.u16string() + u"/").c_str());
        String folder;
        ASSERT_TRUE(GetInstallFolder(3, folder));
        settings = fs::path(std::u16string(folder.Text(), folder.Length()));
        fs::create_directories(settings);
    }
    void TearDown() override {
        // Passing null withdraws the override, so later tests in this process don't resolve to the
        // folder deleted on the next line.
        SYS_OverrideBaseFolder(1, nullptr);
        fs::remove_all(scratch);
    }
    // Call this before making a table, whose constructor reads the file. The stream is a
    // temporary, so the text is flushed and closed by the end of the statement, and binary mode
    // keeps each line ending as given.
    void WriteColors(const std::string& text) {
        std::ofstream(settings / "rgb.txt", std::ios::binary) << text;
    }
    std::string ReadColors() {
        std::ifstream in(settings / "rgb.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // No found flag is asked for here, so an index outside the table looks the same as a black
    // entry.
    static RgbColor At(const NamedColorTable& t, int i) {
        RgbColor c;
        return t.GetRGB(c, i, nullptr);
    }
    static bool Is(const RgbColor& c, int r, int g, int b) {
        return c.red == r && c.green == g && c.blue == b;
    }

    fs::path scratch;
    fs::path settings;
};

// The palette holds 16 colours in 16 shades, and shade s of colour c stands at c + 16 * s. Entries
// 0 to 15 are the pure colours, and 240 to 255 are the last shades.
TEST_F(NamedColorTableTest, WithoutAFileTheRampsFillThePalette) {
    NamedColorTable t;
    EXPECT_EQ(t.Count(), 256);
    EXPECT_TRUE(Is(At(t, 0), 0, 0, 0));
    EXPECT_TRUE(Is(At(t, 1), 255, 255, 255));
    EXPECT_TRUE(Is(At(t, 2), 255, 0, 0));
    EXPECT_TRUE(Is(At(t, 3), 0, 0, 255));
    EXPECT_TRUE(Is(At(t, 4), 0, 255, 0));
    EXPECT_TRUE(Is(At(t, 8), 255, 255, 0));
    EXPECT_TRUE(Is(At(t, 16), 8, 8, 8)); // black's second shade: 120 / 15
    EXPECT_TRUE(Is(At(t, 240), 120, 120, 120));
    // 241 is 1 + 16 * 15, the last shade of white, which runs down to grey while black runs up to
    // it.
    EXPECT_TRUE(Is(At(t, 241), 128, 128, 128));
    EXPECT_TRUE(Is(At(t, 9 + 16 * 15), 255, 128, 128)); // the last shade is exactly the end colour
    // A shade between: 144 + 7 x 111 / 15 = 195.8 rounds to 196, 16 + 7 x 112 / 15 = 68.3 to 68.
    EXPECT_TRUE(Is(At(t, 9 + 16 * 7), 196, 68, 68));
    EXPECT_NE(Text(t.Entry(16).name).find(u" (8,8,8)"), std::u16string::npos);
    // The spill area is empty.
    EXPECT_TRUE(t.Entry(256).name.IsEmpty());
}

TEST_F(NamedColorTableTest, IndexesOutsideTheTableGiveBlackAndNotFound) {
    NamedColorTable t;
    // The colour and the flag start with values that differ from the expected ones, so a call that
    // left them alone would fail the test.
    RgbColor c{1, 2, 3};
    int16_t found = 7;
    EXPECT_TRUE(Is(t.GetRGB(c, 512, &found), 0, 0, 0));
    EXPECT_EQ(found, 0);
    t.GetRGB(c, -1, &found);
    EXPECT_EQ(found, 0);
    // 511 is the last valid index. The ramps stop at 255, so found reports an index inside the
    // table, not an entry that somebody has filled.
    t.GetRGB(c, 511, &found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(t.SetEntry(512, 1, 2, 3, u"x"), 0);
    EXPECT_EQ(t.SetEntry(-1, 1, 2, 3, u"x"), 0);
}

// Of the nine lines four are stored, at 9 to 12. The comment, the blank line, the line with a
// non-numeric part, the one without a name and the exact repeat use up no index, which is why
// Tabbed ends at 12.
TEST_F(NamedColorTableTest, FileLinesBecomeEntriesFromNine) {
    WriteColors("! a comment\r\n"
                "255 128 0  Orange \r\n"
                "\r\n"
                "10,20,30,Dusk Blue,\n"
                "1 x 3 Broken\n"
                "4 5 6\n"
                "255 128 0 Orange\n"
                "1 2 3 Orange\n"
                "\t7\t8\t9\tTabbed\n");
    NamedColorTable t;
    EXPECT_TRUE(Is(At(t, 9), 255, 128, 0));
    EXPECT_EQ(Text(t.Entry(9).name), u"Orange");
    EXPECT_TRUE(Is(At(t, 10), 10, 20, 30));
    EXPECT_EQ(Text(t.Entry(10).name), u"Dusk Blue");
    // The repeated colour and name is not stored again; the same name with another colour is.
    EXPECT_TRUE(Is(At(t, 11), 1, 2, 3));
    EXPECT_EQ(Text(t.Entry(11).name), u"Orange (1,2,3)");
    EXPECT_EQ(Text(t.Entry(12).name), u"Tabbed");
    EXPECT_TRUE(t.Entry(13).name.IsEmpty()); // no ramps once the file gave colours
    // The search ignores case but needs the whole name. The second argument comes back when
    // nothing matches, and also for a null name.
    EXPECT_EQ(t.FindByName(u"dusk BLUE", -1), 10);
    EXPECT_EQ(t.FindByName(u"Dusk", -1), -1);
    EXPECT_EQ(t.FindByName(nullptr, -9), -9);
}

TEST_F(NamedColorTableTest, LoadStopsAtThePaletteEnd) {
    std::string text;
    // Each line has its own colour and name, so none is dropped as a repeat. From entry 9 only 247
    // of the 300 fit below 256.
    for (int i = 0; i < 300; ++i)
        text += std::to_string(i % 256) + " " + std::to_string(i / 256) + " 7 c" + std::to_string(i) + "\n";
    WriteColors(text);
    NamedColorTable t;
    EXPECT_EQ(t.Entry(255).name.IsEmpty(), false);
    EXPECT_TRUE(t.Entry(256).name.IsEmpty());
    // LoadFile returns how many entries it stored: none from 256, and six from 250, at 250 to 255.
    EXPECT_EQ(t.LoadFile(256), 0);
    EXPECT_EQ(t.LoadFile(250), 6);
}

TEST_F(NamedColorTableTest, FindColorAddsAfterTheLastNamedEntry) {
    WriteColors("255 128 0 Orange\n");
    NamedColorTable t;
    // An exact search that fails returns the fourth argument, whatever it is. Only kNamedColorAdd
    // stores the colour, here at 10, behind Orange at 9.
    EXPECT_EQ(t.FindColor(12, 34, 56, -1, 0), -1);
    EXPECT_EQ(t.FindColor(12, 34, 56, 77, 0), 77);
    EXPECT_EQ(t.FindColor(12, 34, 56, kNamedColorAdd, 0), 10);
    EXPECT_EQ(Text(t.Entry(10).name), u"12,34,56");
    // The tolerance holds for each component by itself: red and green are both off by 2 and still
    // match. One component off by 3 is too far.
    EXPECT_EQ(t.FindColor(14, 32, 56, -1, 2), 10);
    EXPECT_EQ(t.FindColor(15, 32, 56, -1, 2), -1);
}

TEST_F(NamedColorTableTest, FindColorOnAFullTableGivesMinusOne) {
    NamedColorTable t;
    // The ramps take 0 to 255 and this loop the rest, leaving no free entry. Entries set with a
    // null name count as taken too.
    for (int i = 256; i < 512; ++i)
        t.SetEntry(i, 1, 1, i - 256, nullptr);
    EXPECT_EQ(t.FindColor(3, 4, 250, kNamedColorAdd, 0), -1);
    t.ClearUpper();
    EXPECT_EQ(t.FindColor(3, 4, 250, kNamedColorAdd, 0), 256);
}

TEST_F(NamedColorTableTest, NameOfAColourNotInTheTableIsItsNumbers) {
    NamedColorTable t;
    EXPECT_EQ(Text(t.NameOfRGB(RgbColor{12, 34, 56})), u"12,34,56");
    // The name search ends at the first entry without a name. The ramps fill up to 255 and 256 is
    // empty, so 300 is out of reach while 20 is found.
    t.SetEntry(300, 12, 34, 56, u"Mine");
    EXPECT_EQ(Text(t.NameOfRGB(RgbColor{12, 34, 56})), u"12,34,56"); // behind the first empty name
    t.SetEntry(20, 12, 34, 56, u"Mine");
    EXPECT_EQ(Text(t.NameOfRGB(RgbColor{12, 34, 56})), u"Mine");
    String s;
    EXPECT_EQ(Text(FormatRgbText(1, 2, 3, s, u"(", u")")), u"(1,2,3)");
}

TEST_F(NamedColorTableTest, SaveWritesThePaletteFromTheLoadStartAndReadsBack) {
    WriteColors("255 128 0 Orange\n");
    NamedColorTable t;
    t.SetEntry(10, 1, 2, 3, u"Caf\u00E9");
    ASSERT_EQ(t.SaveFile(), 1);
    const std::string saved = ReadColors();
    // Each component is padded to three digits and the names are written as UTF-8. The first line
    // has 20 bytes and the second 19, since the accented letter takes two. Entry 9 comes first
    // because saving starts where loading does.
    EXPECT_EQ(saved.substr(0, 39), "255 128 000 Orange\r\n001 002 003 Caf\xC3\xA9\r\n");
    NamedColorTable again;
    EXPECT_EQ(Text(again.Entry(10).name), u"Caf\u00E9");
    EXPECT_TRUE(Is(At(again, 10), 1, 2, 3));
}

} // namespace
