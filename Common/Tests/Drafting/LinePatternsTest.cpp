// The line-pattern table: the shipped "TRAX.LIN", the file rules, appending, names, and the drawing's
// record with the renumbering of line types on reading into another table.
#include "Drafting/LinePatterns.h"

#include "DraftingFixture.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Model/DrawingEntity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Checks the global line-pattern table from the text file that fills it to the drawing record that
// carries it. Tests write a small TRAX.LIN, load it and look at the table; entry 0 is the
// continuous line, so patterns from a file start at 1. The record tests give entities chosen line
// types, write the record, replace the table and read back. The table outlives a test, so TearDown
// frees it.
class LinePatternsTest : public DraftingFixture {
protected:
    void TearDown() override {
        FreeLinePatterns();
        DraftingFixture::TearDown();
    }

    void LoadText(const std::string& text) {
        std::string path = WriteInstallFile("Environ/TRAX.LIN", text);
        LoadLineTypeFile();
    }

    static std::u16string NameOf(int i) {
        String name;
        return GetLinePatternName(i, name) ? std::u16string(name.Text()) : u"<none>";
    }

    // The index goes into one byte and is not compared with the table here, so a test can plant
    // one such as 40 that has no pattern.
    DrawingEntity* AddEntity(int lineType) {
        DrawingEntity* e = new DrawingEntity;
        e->attributes.kind = 27;
        e->attributes.lineAttributes.lineType = uint8_t(lineType);
        drawing.AddEntity(e);
        return e;
    }
};

} // namespace

TEST_F(LinePatternsTest, ShippedFileHoldsThePatternsTheStylesName) {
    LoadLinePatternsFrom(W(MORVELTA_RESOURCES "/Environ/TRAX.LIN").Text());
    ASSERT_GE(GetLinePatternCount(), 9);
    // Positions count, not just names: built-in line style 3 refers to line type 7, which is
    // Hidden only while the file keeps this order.
    EXPECT_EQ(NameOf(0), u"Continuous");
    EXPECT_EQ(NameOf(2), u"Dashed");
    EXPECT_EQ(NameOf(4), u"Center");
    EXPECT_EQ(NameOf(6), u"Construction");
    EXPECT_EQ(NameOf(7), u"Hidden");
    EXPECT_EQ(NameOf(8), u"Phantom");
    EXPECT_EQ(gHiddenEdgeLinePattern, 7);
    EXPECT_EQ(gAuxViewLinePattern, 8);
    double dashes[10];
    GetLinePatternDashes(7, 2.0, dashes);
    EXPECT_EQ(dashes[0], 2);
    EXPECT_DOUBLE_EQ(dashes[1], 0.5);
    EXPECT_DOUBLE_EQ(dashes[2], -0.25);
    GetLinePatternDashes(0, 1.0, dashes);
    EXPECT_EQ(dashes[0], 0);
}

TEST_F(LinePatternsTest, FileRules) {
    // The comment and "abc" make no entry. NoDesc takes its values from the line below, although
    // that begins with X and uses spaces, and the second NoDesc is left out as a duplicate.
    LoadText(";; a comment\n"
             "abc\n"
             "NoDesc\n"
             "X 0.5 -0.25\n"
             "Twelve,many values\n"
             "A,1,2,3,4,5,6,7,8,9,10,11,12\n"
             "NoDesc,again\n"
             "A,1\n"
             "AVeryLongPatternNameIndeed,A description longer than nineteen\n"
             "A,0.3\n");
    double dot[] = {0.0, -0.1};
    AddLinePattern(String(), W("unnamed"), 2, dot);
    ASSERT_EQ(GetLinePatternCount(), 5);
    String name, description;
    ASSERT_TRUE(GetLinePatternNames(1, name, description));
    EXPECT_TRUE(name.Equals(W("NoDesc")));
    EXPECT_TRUE(description.IsEmpty());
    EXPECT_EQ(gLinePatterns[1].dashCount, 2);
    EXPECT_EQ(gLinePatterns[1].dashValues[0], 0.5);
    EXPECT_EQ(gLinePatterns[1].dashValues[1], -0.25);
    EXPECT_EQ(gLinePatterns[2].dashCount, 9);
    EXPECT_EQ(gLinePatterns[2].dashValues[8], 9.0);
    EXPECT_EQ(NameOf(4), u"UnNamed_5");
    GetLinePatternNames(3, name, description);
    EXPECT_EQ(name.Length(), 19);
    EXPECT_EQ(description.Length(), 19);
    EXPECT_EQ(GetLinePatternName(5, name), 0);
}

// A user-edited file with a value that is not a length, an empty definition or none loses that pattern
// only: the rest loads, and the file is closed again.
TEST_F(LinePatternsTest, PatternsWithValuesThatAreNoLengthsAreLeftOut) {
    // The iterator's own descriptor is counted in both calls and cancels out, so a higher second
    // count points to a file left open by the loading.
    const auto openFiles = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto before = openFiles();
    // 4.00000001e308 is above the largest double, about 1.8e308, while 1e7 is an ordinary double
    // refused for its size. Zero is a valid value, as in Dot, which stands after the refused
    // patterns to show that the loader finds the next header again.
    LoadText("Dash,first\nA,0.5,-0.25\n"
             "Word,a value that is a word\nA,0.5,x\n"
             "Huge,beyond every double\nA,4.00000001e308,-1\n"
             "Far,beyond any drawing\nA,1e7,-1\n"
             "Dot,last\nA,0,-0.1\n"
             "Empty,a definition of nothing\n\n"
             "Tail,a header at the end without its definition\n");
    EXPECT_EQ(openFiles(), before);
    ASSERT_EQ(GetLinePatternCount(), 3);
    EXPECT_EQ(NameOf(1), u"Dash");
    EXPECT_EQ(NameOf(2), u"Dot");
}

TEST_F(LinePatternsTest, MissingFileLeavesTheContinuousLineOnly) {
    LoadLineTypeFile();
    EXPECT_EQ(GetLinePatternCount(), 1);
    // -1 means that no pattern was found; 0 would name the continuous line.
    EXPECT_EQ(gHiddenEdgeLinePattern, -1);
    double dashes[10];
    GetLinePatternDashes(40, 1.0, dashes); // past the table: entry 0
    EXPECT_EQ(dashes[0], 0);
}

TEST_F(LinePatternsTest, TableIsFullAtSeventyFive) {
    LoadText("");
    double value = 1.0;
    for (int i = 0; i < 100; ++i) {
        // Distinct names leave the table's limit to stop the additions: with Continuous at 0, P0
        // to P73 fit and the other 26 calls add nothing.
        String name = W("P");
        name.AppendInt(i);
        AddLinePattern(name, String(), 1, &value);
    }
    EXPECT_EQ(GetLinePatternCount(), kMaxLinePatterns);
}

TEST_F(LinePatternsTest, NamesByPrefixAndUniqueNames) {
    LoadText("Dashed,d\nA,0.5,-0.25\nDashed2,d\nA,0.25,-0.1\n");
    // The text sought must begin the entry's name and the first match wins, so Dash finds Dashed
    // at 1, while Dashed2 passes over it. Case counts, and an empty text finds nothing.
    EXPECT_EQ(FindLinePatternByName(u"Dash"), 1);
    EXPECT_EQ(FindLinePatternByName(u"Dashed2"), 2);
    EXPECT_EQ(FindLinePatternByName(u"dashed"), -1);
    EXPECT_EQ(FindLinePatternByName(u""), -1);
    // The call with 0 uses up no number; DASHED5 takes the 5 and moves the counter on, so the
    // empty name gets 6.
    gUnnamedPatternCounter = 5;
    String name = W("DASHED");
    UniqueLinePatternName(0, name);
    EXPECT_TRUE(name.Equals(W("DASHED")));
    UniqueLinePatternName(3, name);
    EXPECT_TRUE(name.Equals(W("DASHED5")));
    String empty;
    UniqueLinePatternName(3, empty);
    EXPECT_TRUE(empty.Equals(W("UNNAMED_6")));
}

// A drawing's patterns go with it: another program's table renumbers its entities on reading.
TEST_F(LinePatternsTest, DrawingPatternsAreWrittenAndRenumberedOnReading) {
    for (int fileVersion : {8, 11}) {
        for (int encoding : {kFileBinaryDrawing, kFileTextDrawing}) {
            SCOPED_TRACE(testing::Message() << fileVersion << " " << encoding);
            SaveVersion version{int16_t(fileVersion)};
            LoadText("Dashed,d\nA,0.5,-0.25\nHidden,h\nA,0.25,-0.125\nMine,m\nA,0.1,-0.1,0,-0.1\n");
            AddEntity(3);                                          // Mine
            AddEntity(2)->attributes.lineAttributes.penIndex = 12; // Hidden, with a pen style
            AddEntity(0);                                          // continuous
            AddEntity(40);                                         // past the table: reset on writing
            std::FILE* file = std::tmpfile();
            WriteLinePatterns(file, int16_t(encoding), fileVersion);
            std::rewind(file);
            // Writing changes the drawing in memory too, not just the record.
            EXPECT_EQ(drawing.head->next->next->next->entity->attributes.lineAttributes.lineType, 0);

            // The reading program knows Hidden at 1 and lacks Mine.
            LoadText("Hidden,h\nA,0.25,-0.125\nOther,o\nA,1\n");
            int master = fileVersion >= 9 ? 3 : 2;
            EXPECT_EQ(ReadLinePatterns(file, int16_t(encoding), drawing.head->entity, master), 1);
            std::fclose(file);
            // The table holds Continuous, Hidden and Other, so Mine becomes 3. Dashed, which no
            // entity uses, took no entry, or Mine would stand at 4.
            EXPECT_EQ(drawing.head->entity->attributes.lineAttributes.lineType, 3); // Mine appended
            EXPECT_EQ(NameOf(3), u"Mine");
            EXPECT_EQ(gLinePatterns[3].dashCount, 4);
            EXPECT_EQ(drawing.head->next->entity->attributes.lineAttributes.lineType, 1); // Hidden
            EXPECT_EQ(drawing.head->next->entity->attributes.lineAttributes.penIndex, 12);
            EXPECT_EQ(drawing.head->next->next->entity->attributes.lineAttributes.lineType, 0);
            // The next round checks entities from the head of the same drawing, so this round's
            // have to go first.
            drawing.Clear(true);
        }
    }
}

TEST_F(LinePatternsTest, OldRecordsStoreNamesAsTwentyBytes) {
    SaveVersion version(8);
    LoadText("Dashed,d\nA,0.5,-0.25\n");
    AddEntity(1);
    std::FILE* file = std::tmpfile();
    WriteLinePatterns(file, kFileBinaryDrawing, 8);
    Bytes bytes = Contents(file);
    std::fclose(file);
    // count, ten doubles, two names of 20 bytes, the index byte; no record version.
    ASSERT_EQ(bytes.size(), 2u + 80u + 40u + 1u);
    // The count is stored high byte first, so its low half is byte 1. The name starts at 2 + 80 =
    // 82 and the description at 102, which leaves byte 122 for the index.
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[82], 'D');
    EXPECT_EQ(bytes.back(), 1);
}

TEST_F(LinePatternsTest, RawFilesAndDamagedRecords) {
    LoadText("Dashed,d\nA,0.5,-0.25\n");
    DrawingEntity* e = AddEntity(1);
    EXPECT_EQ(ReadLinePatterns(nullptr, kFileRawBytes, e, 3), 100);
    // A count of three patterns with only part of one stored: nothing invented, nothing renumbered.
    Bytes cut = {0, 1, 0, 3, 0x40, 0, 0, 0};
    std::FILE* file = FileOf(cut);
    EXPECT_EQ(ReadLinePatterns(file, kFileBinaryDrawing, e, 3), 1);
    std::fclose(file);
    EXPECT_EQ(GetLinePatternCount(), 2);
    EXPECT_EQ(e->attributes.lineAttributes.lineType, 1);

    // A pattern whose dash count is a real far beyond any integer adds nothing.
    Bytes huge = {0, 1, 0, 1, 0xF8, 0, 0, 0, 0xEE, 0x3C, 0xEA, 0xF6}; // -1.05659e270
    // These values are ordinary lengths, so the dash count is what rules the pattern out.
    for (int i = 0; i < kMaxDashValues; ++i)
        huge.insert(huge.end(), {0x3F, 0xE0, 0, 0, 0, 0, 0, 0}); // 0.5
    huge.insert(huge.end(), {0, 3, 0, 'O', 0, 'd', 0, 'd', 0, 0, 0, 0, 1});
    file = FileOf(huge);
    EXPECT_EQ(ReadLinePatterns(file, kFileBinaryDrawing, e, 3), 1);
    std::fclose(file);
    EXPECT_EQ(GetLinePatternCount(), 2);
}
