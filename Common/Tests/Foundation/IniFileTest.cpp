// The ini file functions against byte-exact fixtures: encodings kept, lines found, changed, added and
// dropped where they should be, typed values round-tripped, and the file never lost by a rewrite.
#include "Foundation/IniFile.h"

#include "Foundation/String.h"
#include "IniTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The UTF-8 byte order mark. A rewritten file starts with it unless it was UTF-16, so most
// expected contents below begin with it even where the fixture had none.
const std::string kBom = "\xEF\xBB\xBF";

// Gives the tests one file to work on and helpers that deal in raw bytes, so that marks, line ends
// and blank lines are compared as they stand on disk.
class IniFileTest : public IniFolderTest {
protected:
    void SetUp() override {
        IniFolderTest::SetUp();
        mPath = PathOf("settings.ini");
    }
    const char16_t* P() const { return mPath.Text(); }
    void Write(const std::string& bytes) const { WriteBytes("settings.ini", bytes); }
    std::string Read() const { return ReadBytes("settings.ini"); }
    // Uses a default that no fixture contains, so a missing entry cannot be mistaken for one with
    // an empty value. usedDefault may be left out.
    String Get(const char16_t* section, const char16_t* key, int16_t* usedDefault = nullptr) const {
        String out;
        IniGetString(section, key, u"<default>", &out, P(), usedDefault);
        return out;
    }

    String mPath;
};

// Reading a missing file must not create it; the first write does, with the mark, the section
// header and CRLF line ends.
TEST_F(IniFileTest, PutIntoMissingFileCreatesUtf8FileWithHeader) {
    int16_t usedDefault = 0;
    EXPECT_EQ(Get(u"Units", u"Width", &usedDefault), u"<default>");
    EXPECT_EQ(usedDefault, 1);
    EXPECT_FALSE(Exists("settings.ini"));

    EXPECT_TRUE(IniPutString(u"Units", u"Width", u"10", P()));
    EXPECT_EQ(Read(), kBom + "[Units]\r\nWidth=10\r\n");
    EXPECT_EQ(Get(u"Units", u"Width", &usedDefault), u"10");
    EXPECT_EQ(usedDefault, 0);
    // Rewrites go through a scratch file in the same folder, which must be gone once the write has
    // succeeded.
    EXPECT_FALSE(Exists("scratch.ini"));
}

// Removing something that is not there is a success, since the wanted state already holds. No
// empty file may appear as a side effect.
TEST_F(IniFileTest, RemovingFromMissingFileCreatesNothing) {
    EXPECT_TRUE(IniPutString(u"Units", u"Width", nullptr, P()));
    EXPECT_TRUE(IniDeleteSection(u"Units", P()));
    EXPECT_FALSE(Exists("settings.ini"));
}

TEST_F(IniFileTest, Utf16FilesStayUtf16AndOthersBecomeUtf8WithMark) {
    struct Case {
        std::string mark;
        bool utf16;
        bool bigEndian;
    };
    const Case cases[] = {
        {"\xFF\xFE", true, false}, {"\xFE\xFF", true, true}, {"", false, false}, {kBom, false, false}};
    for (const Case& c : cases) {
        auto encode = [&](const std::string& text) { return c.utf16 ? Utf16Bytes(text, c.bigEndian) : text; };
        // The fixture ends its lines with a bare LF, and the rewrite turns them into CRLF, so the
        // expected text differs in more than the added entry.
        Write(c.mark + encode("[A]\nk=v\n"));
        EXPECT_EQ(Get(u"a", u"K"), u"v");
        ASSERT_TRUE(IniPutString(u"A", u"n", u"w", P()));
        // Files without a mark and files with the UTF-8 mark end up alike; just the two UTF-16
        // forms keep their own mark and byte order.
        const std::string mark = c.utf16 ? c.mark : kBom;
        EXPECT_EQ(Read(), mark + encode("[A]\r\nk=v\r\nn=w\r\n")) << "mark of " << c.mark.size() << " bytes";
        EXPECT_EQ(Get(u"A", u"n"), u"w");
    }
}

TEST_F(IniFileTest, UnknownEncodingReadsDefaultAndRefusesWrites) {
    const std::string bytes = "\xC3\xA9[A]\r\nk=v\r\n"; // UTF-8 without a mark that starts above 0x7F
    Write(bytes);
    int16_t usedDefault = 0;
    EXPECT_EQ(Get(u"A", u"k", &usedDefault), u"<default>");
    EXPECT_EQ(usedDefault, 1);
    // A text that cannot be decoded could not be written back faithfully, so the write is refused
    // and the file stays byte for byte as it was.
    EXPECT_FALSE(IniPutString(u"A", u"k", u"w", P()));
    EXPECT_EQ(Read(), bytes);
}

TEST_F(IniFileTest, SectionsAndKeysCompareIgnoringCase) {
    Write("[Window]\r\nWidth=5\r\n");
    EXPECT_EQ(Get(u"WINDOW", u"width"), u"5");
    EXPECT_TRUE(IniPutString(u"window", u"WIDTH", u"6", P()));
    // The entry keeps its place and the file's spelling of the key.
    EXPECT_EQ(Read(), kBom + "[Window]\r\nWidth=6\r\n");
}

TEST_F(IniFileTest, LinesAreClassifiedAsTheyStand) {
    // A section's name runs from the '[' to the last ']' of the line, so the comment text becomes
    // part of it. Blanks before a key are dropped, while those between key and '=' or after the
    // '=' are kept. A '[' without its ']' is no header, and a line starting with ';' is no entry;
    // neither interrupts the section.
    Write("[Units] ; comment ]\r\n  Width=10\r\nHeight =20\r\n\tDepth= 30\r\n[Bad\r\n;x=1\r\n");
    EXPECT_EQ(Get(u"Units] ; comment ", u"Width"), u"10");
    EXPECT_EQ(Get(u"Units] ; comment ", u"Height"), u"<default>");
    EXPECT_EQ(Get(u"Units] ; comment ", u"Height "), u"20");
    EXPECT_EQ(Get(u"Units] ; comment ", u"Depth"), u" 30");
    EXPECT_EQ(Get(u"Units", u"Width"), u"<default>");
    String keys;
    IniListKeys(u"Units] ; comment ", &keys, P());
    // The names are separate literals because a hex escape takes in as many hex digits as follow:
    // written in one piece, the D of Depth would become part of the escape before it.
    EXPECT_EQ(keys, u"Width\x0001"
                    u"Height \x0001"
                    u"Depth\x0001");
}

TEST_F(IniFileTest, EveryReadSeesTheFileAsItNowStands) {
    // For plain ASCII, UTF-16 little-endian is each character followed by a zero byte, after the
    // mark FF FE.
    const auto Utf16Le = [](const std::string& ascii) {
        std::string bytes = "\xFF\xFE";
        for (const char c : ascii)
            bytes += {c, '\0'};
        return bytes;
    };
    // Each change is made behind the functions' back, at once after a read of the file before it: the
    // same length rewritten in place, another encoding of the same text, the file gone, and back.
    const std::vector<std::pair<std::string, const char16_t*>> versions{
        {"[Window]\r\nWidth=5\r\n", u"5"},
        {"[Window]\r\nWidth=6\r\n", u"6"},
        {kBom + "[Window]\r\nWidth=6\r\n", u"6"},
        {Utf16Le("[Window]\r\nWidth=7\r\n"), u"7"},
        {"", nullptr},
        {"[Window]\r\nWidth=5\r\n", u"5"},
    };
    // A null width stands for the file being deleted, in which case the default is expected.
    for (const auto& [bytes, width] : versions) {
        if (width)
            Write(bytes);
        else
            std::remove(Native("settings.ini").c_str());
        EXPECT_EQ(Get(u"Window", u"Width"), width ? width : u"<default>") << bytes;
        // The second reading asks the unchanged file again, so an answer kept from the first one
        // would have to agree, too.
        EXPECT_EQ(Get(u"Window", u"Width"), width ? width : u"<default>") << bytes;
    }
    // A write through the functions is read back at once as well.
    EXPECT_TRUE(IniPutString(u"Window", u"Width", u"8", P()));
    EXPECT_EQ(Get(u"Window", u"Width"), u"8");
}

TEST_F(IniFileTest, OnlyTheFirstOccurrenceOfASectionIsReadAndGrows) {
    Write("[A]\r\nk=1\r\n[B]\r\nb=2\r\n[A]\r\nk=3\r\nm=4\r\n");
    EXPECT_EQ(Get(u"A", u"k"), u"1");
    EXPECT_EQ(Get(u"A", u"m"), u"<default>");
    String sections;
    // A repeated section is listed at each place it occurs. The result is the length of the list:
    // three names of one character, each followed by U+0001, make 6.
    EXPECT_EQ(IniListSections(&sections, P()), 6);
    EXPECT_EQ(sections, u"A\x0001"
                        u"B\x0001"
                        u"A\x0001");

    // A new key ends the first occurrence; a replaced key changes in every occurrence.
    ASSERT_TRUE(IniPutString(u"A", u"n", u"5", P()));
    ASSERT_TRUE(IniPutString(u"A", u"k", u"9", P()));
    EXPECT_EQ(Read(), kBom + "[A]\r\nk=9\r\nn=5\r\n\r\n[B]\r\nb=2\r\n\r\n[A]\r\nk=9\r\nm=4\r\n");
}

// A section not yet in the file is appended after the last line, set off by an empty line.
TEST_F(IniFileTest, NewSectionGoesToTheEnd) {
    Write("[A]\r\nk=1\r\n");
    ASSERT_TRUE(IniPutString(u"B", u"x", u"2", P()));
    EXPECT_EQ(Read(), kBom + "[A]\r\nk=1\r\n\r\n[B]\r\nx=2\r\n");
}

TEST_F(IniFileTest, RewriteDropsBlankLinesAndSpacesHeadersAndCommentBlocks) {
    // Just truly empty lines are dropped; the one holding three spaces and the one that is not an
    // entry are kept as text. An empty line is then put before a header and before the first line
    // of a comment block, which is why "; one" and "; two" stay together. The block at the top
    // gets its empty line as well.
    Write("; head\r\n\r\n\r\n[A]\r\nk=1\r\n; one\r\n; two\r\n\r\n[B]\r\nnot an entry\r\n   \r\n");
    ASSERT_TRUE(IniPutString(u"A", u"k", u"2", P()));
    const std::string once = Read();
    EXPECT_EQ(once,
              kBom +
                  "\r\n; head\r\n\r\n[A]\r\nk=2\r\n\r\n; one\r\n; two\r\n\r\n[B]\r\nnot an entry\r\n   \r\n");
    // Rewriting without a change gives the same file.
    ASSERT_TRUE(IniPutString(u"A", u"k", u"2", P()));
    EXPECT_EQ(Read(), once);
}

TEST_F(IniFileTest, RemovingKeysAndSections) {
    // The fixture already has the layout a rewrite would give it, so the byte comparisons that
    // follow show just what the removals change.
    const std::string original = kBom + "[A]\r\nk=1\r\n\r\n; note\r\nm=2\r\n\r\n[B]\r\nx=3\r\n";
    Write(original);
    // Removing an unknown key or a key of an unknown section succeeds and leaves the file as it
    // is.
    ASSERT_TRUE(IniPutString(u"A", u"missing", nullptr, P()));
    ASSERT_TRUE(IniPutString(u"Missing", u"k", nullptr, P()));
    EXPECT_EQ(Read(), original);

    ASSERT_TRUE(IniPutString(u"A", u"K", nullptr, P()));
    // The header stays although its first entry is gone, and so does the comment between the
    // entries.
    EXPECT_EQ(Read(), kBom + "[A]\r\n\r\n; note\r\nm=2\r\n\r\n[B]\r\nx=3\r\n");

    // The section's header and entries go; its comment stays.
    ASSERT_TRUE(IniDeleteSection(u"a", P()));
    EXPECT_EQ(Read(), kBom + "\r\n; note\r\n\r\n[B]\r\nx=3\r\n");
    EXPECT_FALSE(IniSectionExists(u"A", P()));
    EXPECT_TRUE(IniSectionExists(u"B", P()));
}

TEST_F(IniFileTest, SectionWithoutEntriesCountsAsAbsent) {
    Write("[Empty]\r\n[Full]\r\nk=v\r\n");
    // Existing means having at least one entry; a bare header is not enough. The header that
    // follows ends the empty section, so its neighbour's entry does not count for it.
    EXPECT_FALSE(IniSectionExists(u"Empty", P()));
    EXPECT_TRUE(IniSectionExists(u"full", P()));
}

// An entry is one line. A line end inside the value, the key or the section would split it, and
// the rest would be read as lines of their own, here even as a new section. The texts are refused,
// not shortened.
TEST_F(IniFileTest, LineEndsInsideTextsAreRefused) {
    Write("[A]\r\nk=1\r\n");
    EXPECT_FALSE(IniPutString(u"A", u"k", u"2\r\n[Evil]\r\nx=1", P()));
    EXPECT_FALSE(IniPutString(u"A", u"k\n", u"2", P()));
    EXPECT_FALSE(IniPutString(u"A\r", u"k", u"2", P()));
    // The fixture has no mark, and the file still has none, so the refusals came before any
    // rewrite.
    EXPECT_EQ(Read(), "[A]\r\nk=1\r\n");
}

TEST_F(IniFileTest, LinesThatAreNotUtf8SurviveARewrite) {
    // The file begins with '[', so it is accepted although it has no mark. The lone byte E9 is not
    // valid UTF-8, so its line is read with one character per byte, as U+00E9. The rewrite then
    // stores that character as the two bytes C3 A9, and the text survives though its bytes change.
    Write("[A]\r\nName=Jos\xE9\r\n; caf\xE9\r\n");
    EXPECT_EQ(Get(u"A", u"Name"), u"Jos\u00E9");
    ASSERT_TRUE(IniPutString(u"A", u"k", u"1", P()));
    EXPECT_EQ(Read(), kBom + "[A]\r\nName=Jos\xC3\xA9\r\n\r\n; caf\xC3\xA9\r\nk=1\r\n");
}

// A line may be of any length; one cut into pieces by a fixed buffer would come back as several
// lines or lose its end.
TEST_F(IniFileTest, LongLinesAreKeptWhole) {
    const std::string longValue(5000, 'x');
    Write("[A]\r\nlong=" + longValue + "\r\n");
    ASSERT_TRUE(IniPutString(u"A", u"k", u"1", P()));
    EXPECT_EQ(Read(), kBom + "[A]\r\nlong=" + longValue + "\r\nk=1\r\n");
}

// A new file put in place of the old one starts with permissions of its own, so the old ones must
// be carried over. Without that, a private file could become readable to others by a mere change
// of one value.
TEST_F(IniFileTest, ReplacingKeepsTheFilesPermissions) {
    Write("[A]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(Native("settings.ini").c_str(), 0600), 0);
    ASSERT_TRUE(IniPutString(u"A", u"k", u"2", P()));
    struct stat info {};
    ASSERT_EQ(::stat(Native("settings.ini").c_str(), &info), 0);
    // The mask removes the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// On POSIX systems, replacing a file by renaming another over it asks for rights on the folder,
// not on the file. The write protection therefore holds just because the function itself respects
// it and refuses.
TEST_F(IniFileTest, ReadOnlyFileIsNotReplaced) {
    Write("[A]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(Native("settings.ini").c_str(), 0444), 0);
    EXPECT_FALSE(IniPutString(u"A", u"k", u"2", P()));
    EXPECT_EQ(Read(), "[A]\r\nk=1\r\n");
    EXPECT_FALSE(Exists("scratch.ini"));
}

TEST_F(IniFileTest, PlantedScratchLinkIsNotFollowed) {
    WriteBytes("victim", "precious");
    // A link lies where the scratch file will be created. Opening that name for writing in the
    // ordinary way would follow the link and empty the file it points to; the write must succeed
    // without touching it.
    ASSERT_EQ(::symlink(Native("victim").c_str(), Native("scratch.ini").c_str()), 0);
    ASSERT_TRUE(IniPutString(u"A", u"k", u"1", P()));
    EXPECT_EQ(ReadBytes("victim"), "precious");
    EXPECT_EQ(Read(), kBom + "[A]\r\nk=1\r\n");
}

TEST_F(IniFileTest, FailedReplacementIsReportedAndLosesNothing) {
    // A folder where the file should be cannot be read as one nor replaced.
    ASSERT_EQ(::mkdir(Native("settings.ini").c_str(), 0700), 0);
    EXPECT_FALSE(IniPutString(u"A", u"k", u"1", P()));
    struct stat info {};
    ASSERT_EQ(::stat(Native("settings.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_FALSE(Exists("scratch.ini"));

    // A file in a folder that does not exist cannot be created.
    const String lost = PathOf("no/such/settings.ini");
    EXPECT_FALSE(IniPutString(u"A", u"k", u"1", lost.Text()));
}

TEST_F(IniFileTest, FailedScratchCreationLeavesTheFile) {
    // The super-user may create files in a folder without write permission, and the failure this
    // test needs would not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the super-user";
    Write("[A]\r\nk=1\r\n");
    // With 0500 the folder can be searched and listed, but nothing can be created in it, so the
    // scratch file fails first.
    ASSERT_EQ(::chmod(mFolder.c_str(), 0500), 0);
    // A failed expectation lets the test go on to the line that restores the folder's permissions;
    // an assertion would return and leave the folder locked.
    EXPECT_FALSE(IniPutString(u"A", u"k", u"2", P()));
    ::chmod(mFolder.c_str(), 0700);
    EXPECT_EQ(Read(), "[A]\r\nk=1\r\n");
}

TEST_F(IniFileTest, NullAndEmptyPathsAndOutsFail) {
    String out;
    // Without a path there is no file, and the default is delivered as for any missing entry; the
    // 1 is the length of "d". A null default or a null output gives 0 instead.
    EXPECT_EQ(IniGetString(u"A", u"k", u"d", &out, nullptr), 1);
    EXPECT_EQ(out, u"d");
    EXPECT_EQ(IniGetString(u"A", u"k", nullptr, &out, P()), 0);
    EXPECT_EQ(IniGetString(u"A", u"k", u"d", nullptr, P()), 0);
    EXPECT_FALSE(IniPutString(u"A", u"k", u"v", u""));
    EXPECT_FALSE(IniPutString(nullptr, u"k", u"v", P()));
    EXPECT_FALSE(Exists("settings.ini"));
}

TEST_F(IniFileTest, BooleansReadOneAndTrueInAnyCase) {
    Write("[B]\r\na=True\r\nb=1\r\nc=yes\r\nd=0\r\ne=\r\n");
    struct Case {
        const char16_t* key;
        int16_t defaultValue;
        bool expected;
        int16_t missing;
    };
    // Any text other than 1 or TRUE reads as false, even against a default of true, as "yes"
    // shows. An empty value counts as missing and takes the default, just like a key that is not
    // there.
    const Case cases[] = {{u"a", 0, true, 0},  {u"b", 0, true, 0}, {u"c", 1, false, 0},
                          {u"d", 1, false, 0}, {u"e", 1, true, 1}, {u"none", 1, true, 1}};
    for (const Case& c : cases) {
        int16_t missing = -1;
        EXPECT_EQ(IniGetBool(u"B", c.key, c.defaultValue, P(), &missing), c.expected) << (const char*)c.key;
        EXPECT_EQ(missing, c.missing);
    }
    ASSERT_TRUE(IniPutBool(u"B", u"f", true, P()));
    ASSERT_TRUE(IniPutBool(u"B", u"g", false, P()));
    EXPECT_EQ(Get(u"B", u"f"), u"TRUE");
    EXPECT_EQ(Get(u"B", u"g"), u"FALSE");
}

TEST_F(IniFileTest, IntegersRoundTripAndFallBackToIntegerReading) {
    // The values sit at or near the ends of their types: 4000000000 does not fit a signed 32-bit
    // integer and would turn negative if it passed through one.
    ASSERT_TRUE(IniPutULong(u"N", u"ul", 4000000000u, P()));
    ASSERT_TRUE(IniPutLong(u"N", u"l", -123456, P()));
    ASSERT_TRUE(IniPutUShort(u"N", u"us", 65535, P()));
    ASSERT_TRUE(IniPutShort(u"N", u"s", -32768, P()));
    EXPECT_EQ(Get(u"N", u"ul"), u"4000000000");
    EXPECT_EQ(Get(u"N", u"s"), u"-32768");

    // valid and missing are separate answers: valid says whether the text was a proper number,
    // missing whether the default was used.
    int16_t valid = 0, missing = 1;
    EXPECT_EQ(IniGetULong(u"N", u"ul", 7, &valid, P(), &missing), 4000000000u);
    EXPECT_EQ(valid, 1);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(IniGetLong(u"N", u"l", 7, &valid, P(), &missing), -123456);
    EXPECT_EQ(IniGetUShort(u"N", u"us", 7, &valid, P(), &missing), 65535);
    EXPECT_EQ(IniGetShort(u"N", u"s", 7, &valid, P(), &missing), -32768);

    // Absent: the default, missing but valid.
    valid = 0;
    EXPECT_EQ(IniGetULong(u"N", u"none", 77, &valid, P(), &missing), 77u);
    EXPECT_EQ(valid, 1);
    EXPECT_EQ(missing, 1);

    // Texts the calculator refuses are read as integers; characters left over make them invalid.
    Write("[N]\r\nhex=0x1F\r\ntail=12abc\r\n");
    // The 0x prefix is understood: 1F is 16 + 15 = 31.
    EXPECT_EQ(IniGetULong(u"N", u"hex", 0, &valid, P()), 31u);
    EXPECT_EQ(valid, 1);
    // The leading digits are still returned, so a caller that cares about the rest of the text has
    // to look at valid. The entry is there, so missing stays 0.
    EXPECT_EQ(IniGetULong(u"N", u"tail", 0, &valid, P(), &missing), 12u);
    EXPECT_EQ(valid, 0);
    EXPECT_EQ(missing, 0);
}

TEST_F(IniFileTest, RealsRoundTripInFixedNotation) {
    ASSERT_TRUE(IniPutReal(u"R", u"half", 0.5, P()));
    // A double is written with 16 decimals and a float with 8, padded with zeros, and never with
    // an exponent.
    EXPECT_EQ(Get(u"R", u"half"), u"0.5000000000000000");
    ASSERT_TRUE(IniPutFloat(u"R", u"f", 0.25f, P()));
    EXPECT_EQ(Get(u"R", u"f"), u"0.25000000");
    ASSERT_TRUE(IniPutRealDigits(u"R", u"many", 1.0 / 3.0, 40, P()));
    // 40 decimals were asked for and 32 are written; the other two characters are the "0." in
    // front.
    EXPECT_EQ(Get(u"R", u"many").Length(), 2 + 32);
    ASSERT_TRUE(IniPutRealDigits(u"R", u"none", 2.5, 0, P()));
    // With no decimals the point is dropped, too. 2.5 lies exactly between 2 and 3 and goes to the
    // even neighbour.
    EXPECT_EQ(Get(u"R", u"none"), u"2");

    int16_t missing = 1;
    EXPECT_DOUBLE_EQ(IniGetReal(u"R", u"half", 9, P(), &missing), 0.5);
    EXPECT_EQ(missing, 0);
    EXPECT_DOUBLE_EQ(IniGetFloat(u"R", u"f", 9, P(), &missing), 0.25);
    EXPECT_NEAR(IniGetReal(u"R", u"many", 9, P()), 1.0 / 3.0, 1e-15);

    Write("[R]\r\nword=abc\r\nempty=\r\n");
    // A text that is no number, an empty one and an absent key are treated alike for reals: the
    // default is returned and reported as missing. There is no separate valid flag as there is for
    // integers.
    for (const char16_t* key : {u"word", u"empty", u"none"}) {
        missing = 0;
        EXPECT_EQ(IniGetReal(u"R", key, 9.5, P(), &missing), 9.5);
        EXPECT_EQ(missing, 1);
    }
}

TEST_F(IniFileTest, PairsRectanglesPointsColoursAndVersionsRoundTrip) {
    ASSERT_TRUE(IniPutPair(u"T", u"pair", -3, 400, P()));
    ASSERT_TRUE(IniPutRect(u"T", u"rect", 10, -20, 30, 40, P()));
    ASSERT_TRUE(IniPutPoint(u"T", u"point", 1.5, -2.25, 0.125, P()));
    ASSERT_TRUE(IniPutColor(u"T", u"colour", 1, 128, 255, P()));
    // The parts of a version are joined by points, while the other tuples use commas.
    ASSERT_TRUE(IniPutVersion(u"T", u"version", 7, 12, 255, P()));
    EXPECT_EQ(Get(u"T", u"pair"), u"-3,400");
    EXPECT_EQ(Get(u"T", u"rect"), u"10,-20,30,40");
    EXPECT_EQ(Get(u"T", u"point"), u"1.500000,-2.250000,0.125000");
    EXPECT_EQ(Get(u"T", u"colour"), u"1,128,255");
    EXPECT_EQ(Get(u"T", u"version"), u"7.12.255");

    int32_t a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(IniGetPair(u"T", u"pair", &a, &b, P()));
    EXPECT_EQ(a, -3);
    EXPECT_EQ(b, 400);
    ASSERT_TRUE(IniGetRect(u"T", u"rect", &a, &b, &c, &d, P()));
    EXPECT_EQ(std::vector<int32_t>({a, b, c, d}), std::vector<int32_t>({10, -20, 30, 40}));
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(IniGetPoint(u"T", u"point", &x, &y, &z, P()));
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({1.5, -2.25, 0.125}));
    uint8_t red = 0, green = 0, blue = 0;
    // 1 is a fraction: full intensity.
    ASSERT_TRUE(IniGetColor(u"T", u"colour", &red, &green, &blue, P()));
    // Red does not survive the round trip: it was stored as 1 and comes back as 255, whereas 128
    // is above 1 and is taken as it stands.
    EXPECT_EQ(std::vector<int>({red, green, blue}), std::vector<int>({255, 128, 255}));
    ASSERT_TRUE(IniGetVersion(u"T", u"version", &a, &b, &c, P()));
    EXPECT_EQ(std::vector<int32_t>({a, b, c}), std::vector<int32_t>({7, 12, 255}));
    // One null output makes the call fail, although the entry itself is well formed.
    EXPECT_FALSE(IniGetPair(u"T", u"pair", &a, nullptr, P()));
}

TEST_F(IniFileTest, TupleTextsAreCheckedAndCut) {
    Write("[T]\r\n"
          "colour=0.5,1,200\r\ncolourShort=0.5, 1\r\n"
          "rect=10,20,40000,50\r\n"
          "pairSpaced=  3 ,, 4\r\npairTrailing=3,4,\r\npairLong=3,4,5\r\npairWord=3,x\r\n"
          "version=1.2.3\r\nversionShort=1.2\r\nversionBig=1.2.300\r\n"
          "point=1 2,3 extra\r\npointBad=1,x,3\r\n");
    uint8_t r = 0, g = 0, b = 0;
    ASSERT_TRUE(IniGetColor(u"T", u"colour", &r, &g, &b, P()));
    // Parts up to 1 are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 127, 1 gives
    // 255, and 200 is already a byte value.
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({127, 255, 200}));
    EXPECT_FALSE(IniGetColor(u"T", u"colourShort", &r, &g, &b, P()));

    int32_t p[4] = {};
    ASSERT_TRUE(IniGetRect(u"T", u"rect", &p[0], &p[1], &p[2], &p[3], P()));
    // 40000 exceeds 32767 and wraps: 40000 - 65536 = -25536.
    EXPECT_EQ(p[2], -25536); // cut to 16 bits

    int32_t first = 99, second = 99;
    // Spaces and a doubled comma between the numbers are passed over. After the second number
    // nothing may follow, so a trailing comma or a third number fails below.
    ASSERT_TRUE(IniGetPair(u"T", u"pairSpaced", &first, &second, P()));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 4);
    for (const char16_t* key : {u"pairTrailing", u"pairLong", u"pairWord", u"none"}) {
        // Both are set again in each round, so a value left by an earlier key cannot hide a store
        // on failure.
        first = second = 99;
        EXPECT_FALSE(IniGetPair(u"T", key, &first, &second, P()));
        EXPECT_EQ(first, 99); // nothing stored on failure
    }

    int32_t v[3] = {};
    ASSERT_TRUE(IniGetVersion(u"T", u"version", &v[0], &v[1], &v[2], P()));
    EXPECT_EQ(std::vector<int32_t>(v, v + 3), std::vector<int32_t>({1, 2, 3}));
    EXPECT_FALSE(IniGetVersion(u"T", u"versionShort", &v[0], &v[1], &v[2], P()));
    ASSERT_TRUE(IniGetVersion(u"T", u"versionBig", &v[0], &v[1], &v[2], P()));
    // A version part is cut to a byte: 300 - 256 = 44.
    EXPECT_EQ(v[2], 44);

    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(IniGetPoint(u"T", u"point", &x, &y, &z, P()));
    // Points are read more loosely than pairs: a space separates as well as a comma, and text
    // after the third number is ignored.
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({1, 2, 3}));
    // The first coordinate is stored before the second fails.
    x = y = 9;
    EXPECT_FALSE(IniGetPoint(u"T", u"pointBad", &x, &y, &z, P()));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 9);
}

TEST_F(IniFileTest, ListsWalkNamesSeparatedByU0001) {
    Write("[S]\r\nalpha=1\r\nbeta=2\r\n=3\r\n[T]\r\n");
    String list;
    // "alpha" and "beta" take 6 and 5 characters with their separators, and the empty key of "=3"
    // adds a separator alone: 12.
    EXPECT_EQ(IniListKeys(u"S", &list, P()), 12);
    EXPECT_EQ(list, u"alpha\x0001"
                    u"beta\x0001\x0001");
    std::vector<String> names;
    String name;
    int32_t position = 0;
    // The position carries the walk from one call to the next. An empty name ends it, so the
    // list's last separator yields no third name.
    for (bool more = IniFirstListItem(list.Text(), &name, &position); more;
         more = IniNextListItem(list.Text(), &name, &position))
        names.push_back(name);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], u"alpha");
    EXPECT_EQ(names[1], u"beta");
    // At the end the position is -1, and asking again with it fails instead of starting over.
    EXPECT_EQ(position, -1);
    EXPECT_FALSE(IniNextListItem(list.Text(), &name, &position));

    // The list is appended to what the string already holds, and the result counts just the added
    // part: "S" and "T" with a separator each make 4, without the 5 characters of "kept:".
    String sections(u"kept:");
    EXPECT_EQ(IniListSections(&sections, P()), 4);
    EXPECT_EQ(sections, u"kept:S\x0001T\x0001");
}

TEST_F(IniFileTest, NumberedTextReferencesResolve) {
    std::vector<std::u16string> texts(12, u"text");
    // References count from 1, so the text at index 11 is number 12.
    texts[11] = u"Width";
    LoadStringTable("Strings_English", texts);
    Write("[A]\r\n"
          "plain=@CSTR12\r\nlower=@cstr 12\r\nleading= @CSTR12 \r\nsum=@CSTR 10+2\r\n"
          "zero=@CSTR0\r\nword=@CSTRx\r\nunknown=@CSTR99\r\nother=@ISTR12\r\n");
    // The word may be in any case with blanks around it, and the number may be a sum: 10+2 is 12
    // as well.
    for (const char16_t* key : {u"plain", u"lower", u"leading", u"sum"}) {
        String text;
        EXPECT_EQ(IniGetString(u"A", key, u"", &text, P()), 5);
        EXPECT_EQ(text, u"Width");
    }
    // Zero is no valid number, and a word is none at all, so the value is returned literally
    // instead of being resolved.
    EXPECT_EQ(Get(u"A", u"zero"), u"@CSTR0");
    EXPECT_EQ(Get(u"A", u"word"), u"@CSTRx");
    EXPECT_EQ(Get(u"A", u"unknown"), u""); // a number without a text reads as the empty text
    EXPECT_EQ(Get(u"A", u"other"), u"@ISTR12");
    // A default is a text read like any other.
    EXPECT_EQ(Get(u"A", u"missing"), u"<default>");
    String text;
    // The default goes through the same resolution as a stored value, so a caller can pass a
    // reference as its default.
    IniGetString(u"A", u"missing", u"@CSTR12", &text, P());
    EXPECT_EQ(text, u"Width");
}

// A file read once answers every reading as the functions over the file give it: typed values, flags,
// first occurrences, repeated headers, names in any case, references and lists, any encoding, no file.
TEST_F(IniFileTest, SnapshotAnswersAsTheFileDoes) {
    std::vector<std::u16string> texts(12, u"text");
    texts[11] = u"Width";
    LoadStringTable("Strings_English", texts);
    // The body gathers the awkward lines: an entry before the first header, a section split over
    // three places and spelled in two cases, a header without entries and one without its bracket.
    // The entry z thus lands in the section Empty.
    const std::string body =
        "; head\r\nstray=1\r\n[A]\r\nk=1\r\nFlag=TRUE\r\nn=0x1F\r\nw=12abc\r\nr=2.5\r\n"
        "e=\r\nref=@CSTR12\r\n  pad =x\r\n[a]\r\nm=4\r\nk=2\r\n[B]\r\nb=no\r\n[A]\r\nlate=5\r\n"
        "[Empty]\r\n[Bad\r\nz=1\r\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : body)
        utf16 += {c, '\0'};
    const char16_t* sections[] = {u"A", u"a", u"B", u"Empty", u"Bad", u"None", u""};
    const char16_t* keys[] = {u"k",    u"K",   u"Flag", u"n", u"w",    u"r", u"e",     u"ref",
                              u"pad ", u"pad", u"m",    u"b", u"late", u"z", u"stray", u"none"};
    // The same text comes plain, with a mark and as UTF-16. Then follow bytes whose encoding is
    // unknown, and an empty string that stands for no file at all.
    for (const std::string& bytes :
         {body, kBom + body, utf16, std::string("\x81\x82[A]\r\nk=1\r\n"), std::string()}) {
        if (bytes.empty())
            std::remove(Native("settings.ini").c_str());
        else
            Write(bytes);
        // The snapshot is taken after the file was written or removed, since it reads once, when
        // it is constructed.
        const IniSnapshot file(P());
        for (const char16_t* section : sections) {
            String listed, snapshotListed;
            // The expected values come from the functions over the file, so the two ways of
            // reading are held together here; what the right values are is pinned by the tests
            // above.
            EXPECT_EQ(file.ListKeys(section, &snapshotListed), IniListKeys(section, &listed, P()));
            EXPECT_EQ(snapshotListed, listed);
            EXPECT_EQ(file.SectionExists(section), IniSectionExists(section, P()));
            for (const char16_t* key : keys) {
                String text, snapshotText;
                // Both sides start at -1, so an output that one of them sets and the other leaves
                // alone shows up as a difference.
                int16_t used = -1, snapshotUsed = -1;
                EXPECT_EQ(file.GetString(section, key, u"dflt", &snapshotText, &snapshotUsed),
                          IniGetString(section, key, u"dflt", &text, P(), &used));
                EXPECT_EQ(snapshotText, text);
                EXPECT_EQ(snapshotUsed, used);
                int16_t valid = -1, missing = -1, snapshotValid = -1, snapshotMissing = -1;
                EXPECT_EQ(file.GetUShort(section, key, 7, &snapshotValid, &snapshotMissing),
                          IniGetUShort(section, key, 7, &valid, P(), &missing));
                EXPECT_EQ(snapshotValid, valid);
                EXPECT_EQ(snapshotMissing, missing);
                EXPECT_EQ(file.GetBool(section, key, 1, &snapshotMissing),
                          IniGetBool(section, key, 1, P(), &missing));
                EXPECT_EQ(snapshotMissing, missing);
                EXPECT_EQ(file.GetReal(section, key, -3.0, &snapshotMissing),
                          IniGetReal(section, key, -3.0, P(), &missing));
                EXPECT_EQ(snapshotMissing, missing);
            }
        }
    }
    // A snapshot is the file as it was read; the next one sees a change.
    Write("[A]\r\nk=1\r\n");
    const IniSnapshot before(P());
    Write("[A]\r\nk=2\r\n");
    String text;
    before.GetString(u"A", u"k", u"", &text);
    EXPECT_EQ(text, u"1");
    // A temporary snapshot reads the file as it is now, while the older one keeps answering with
    // the text of its own time.
    IniSnapshot(P()).GetString(u"A", u"k", u"", &text);
    EXPECT_EQ(text, u"2");
}

TEST_F(IniFileTest, PathFolder) {
    // The folder keeps its last slash, so a file name can be appended directly. A bare name has no
    // folder and gives the empty text.
    EXPECT_EQ(GetPathFolder(u"/home/user/a.ini"), u"/home/user/");
    EXPECT_EQ(GetPathFolder(u"a.ini"), u"");
}

} // namespace
