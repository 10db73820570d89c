// Feature control frames: the record round trip in both encodings, cut datum letters, damaged records,
// the row count, datum letters and the symbol table of "gdt.ini".
#include "Drafting/GdtFrame.h"

#include "DraftingTestSupport.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/String.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// Writes a frame to a temporary file and reads it back as text and as binary, then checks the
// helpers that count rows, judge datum letters and look up symbols. SampleFrame supplies the
// record, and the ExpectRowEqual and ExpectDatumEqual helpers compare it field by field. For the
// record functions 101 means done and 102 refused. The symbol table is global: a test that loads a
// gdt.ini names its path through ResetGdtSymbols first and calls it again without a path at the
// end, so that its table does not carry over to the next test.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The values differ from those a new frame starts with where NewFrameDefaults pins them:
// showLeader is 0 instead of 1, toleranceType 4 instead of 3, frameKind 3 instead of 1. A reader
// that skipped one of these fields would leave the default and fail the comparison.
GdtFrame SampleFrame() {
    GdtFrame frame;
    frame.showLeader = 0;
    frame.frameOnly = 1;
    frame.toleranceType = 4;
    frame.featureCount = 3;
    frame.featureSymbol = 2;
    frame.nominalValue = 1.25;
    frame.upperValue = 1.3;
    frame.lowerValue = 1.2;
    frame.valueSuffix = 4;
    frame.valueModifier = 2;
    frame.isReference = 1;
    frame.frameKind = 3;
    frame.showAllAround = 1;
    GdtCompartment& row = frame.rows[0];
    row.characteristic = 8;
    row.diameterZone = 1;
    row.tolerance = 0.005;
    row.unitBasis = GdtUnitBasis{2, 1.5, 0.75};
    row.materialModifier = 1;
    row.zoneModifier = 3;
    row.projectedZone = 1;
    row.projectedHeight = 0.5;
    row.datums[0].kind = 1;
    row.datums[0].letter = u"A";
    row.datums[0].modifier = 2;
    row.datums[1].kind = 2;
    row.datums[1].letter = u"B";
    row.datums[1].secondLetter = u"C";
    row.datums[1].secondModifier = 3;
    // The second row sets few fields, so the round trip also covers untouched ones, such as the
    // kind of -1 in its unused datums.
    frame.rows[1].characteristic = 2;
    frame.rows[1].tolerance = 0.01;
    frame.rows[1].datums[0].kind = 1;
    frame.rows[1].datums[0].letter = u"ABCDEFGHJ"; // 9 letters: only 7 come back
    return frame;
}

void ExpectDatumEqual(const GdtDatumRef& a, const GdtDatumRef& b) {
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_TRUE(a.letter.Equals(b.letter));
    EXPECT_TRUE(a.secondLetter.Equals(b.secondLetter));
    EXPECT_EQ(a.modifier, b.modifier);
    EXPECT_EQ(a.secondModifier, b.secondModifier);
}

void ExpectRowEqual(const GdtCompartment& a, const GdtCompartment& b) {
    EXPECT_EQ(a.characteristic, b.characteristic);
    EXPECT_EQ(a.diameterZone, b.diameterZone);
    EXPECT_DOUBLE_EQ(a.tolerance, b.tolerance);
    EXPECT_EQ(a.unitBasis.kind, b.unitBasis.kind);
    EXPECT_DOUBLE_EQ(a.unitBasis.length, b.unitBasis.length);
    EXPECT_DOUBLE_EQ(a.unitBasis.width, b.unitBasis.width);
    EXPECT_EQ(a.materialModifier, b.materialModifier);
    EXPECT_EQ(a.zoneModifier, b.zoneModifier);
    EXPECT_EQ(a.projectedZone, b.projectedZone);
    EXPECT_DOUBLE_EQ(a.projectedHeight, b.projectedHeight);
    // All three datum slots are compared, the unset ones too, so a reader that filled an empty
    // slot would be caught.
    for (int i = 0; i < 3; ++i)
        ExpectDatumEqual(a.datums[i], b.datums[i]);
}

// The parameter is the file type handed to both the writer and the reader, so each case runs once
// per encoding.
class GdtRecord : public testing::TestWithParam<int> {
protected:
    // The character width is global state. It is set before the case starts, so writing and
    // reading happen under the same width, and TearDown puts it back to 0 for the tests that
    // follow.
    void SetUp() override {
        CloseTextDrawingFile(nullptr);
        SetBinaryCharWidth(3);
    }
    void TearDown() override { SetBinaryCharWidth(0); }
};

} // namespace

TEST_P(GdtRecord, FrameRoundTrips) {
    const int type = GetParam();
    const GdtFrame written = SampleFrame();
    File file(std::tmpfile());
    ASSERT_EQ(WriteGdtFrame(file.get(), type, written), 101);
    // Moves back to the start of the record; C also requires a repositioning between writing to a
    // stream and reading from it.
    std::rewind(file.get());

    GdtFrame* read = nullptr;
    ASSERT_EQ(ReadGdtFrame(file.get(), type, &read), 101);
    // The reader hands over a frame that the caller must delete. The raw pointer stays usable for
    // the checks below while this owner lives.
    std::unique_ptr<GdtFrame> owned(read);
    EXPECT_EQ(read->showLeader, written.showLeader);
    EXPECT_EQ(read->frameOnly, written.frameOnly);
    EXPECT_EQ(read->toleranceType, written.toleranceType);
    EXPECT_EQ(read->featureCount, written.featureCount);
    EXPECT_EQ(read->featureSymbol, written.featureSymbol);
    EXPECT_DOUBLE_EQ(read->nominalValue, written.nominalValue);
    EXPECT_DOUBLE_EQ(read->upperValue, written.upperValue);
    EXPECT_DOUBLE_EQ(read->lowerValue, written.lowerValue);
    EXPECT_EQ(read->valueSuffix, written.valueSuffix);
    EXPECT_EQ(read->valueModifier, written.valueModifier);
    EXPECT_EQ(read->isReference, written.isReference);
    EXPECT_EQ(read->frameKind, written.frameKind);
    EXPECT_EQ(read->showAllAround, written.showAllAround);
    ExpectRowEqual(read->rows[0], written.rows[0]);

    // Only the letter differs from what was written: ABCDEFGHJ comes back as ABCDEFG. The rest of
    // the row must still match, so cutting the letters may not put the reader out of step with the
    // fields after them.
    GdtCompartment expected = written.rows[1];
    expected.datums[0].letter = u"ABCDEFG";
    ExpectRowEqual(read->rows[1], expected);
}

TEST_P(GdtRecord, RecordCutShortIsRefused) {
    const int type = GetParam();
    File full(std::tmpfile());
    WriteGdtFrame(full.get(), type, SampleFrame());
    // The position after the write equals the record length because the temporary file began
    // empty.
    const long length = std::ftell(full.get());
    std::rewind(full.get());
    std::string bytes(size_t(length), '\0');
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), full.get()), bytes.size());

    File cut(std::tmpfile());
    std::fwrite(bytes.data(), 1, bytes.size() / 2, cut.get());
    std::rewind(cut.get());
    // Starts as a non-null marker that is never dereferenced, so the null check below proves that
    // a refused read clears the caller's pointer.
    GdtFrame* read = reinterpret_cast<GdtFrame*>(1);
    EXPECT_EQ(ReadGdtFrame(cut.get(), type, &read), 102);
    EXPECT_EQ(read, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Encodings, GdtRecord, testing::Values(kFileTextDrawing, kFileBinaryDrawing));

TEST(GdtFrame, NewFrameDefaults) {
    GdtFrame frame;
    EXPECT_EQ(frame.showLeader, 1);
    EXPECT_EQ(frame.toleranceType, 3);
    EXPECT_EQ(frame.frameKind, 1);
    EXPECT_EQ(frame.rows[0].characteristic, -1);
    EXPECT_EQ(frame.rows[1].datums[2].kind, -1);
    // Starts true so that the call has to write false even when it finds no rows.
    bool composite = true;
    EXPECT_EQ(GdtFrameRowCount(frame, &composite), 0);
    EXPECT_FALSE(composite);
}

TEST(GdtFrame, RowCounts) {
    struct Case {
        int16_t kind, first, second;
        int rows;
        bool composite;
    };
    // Kind 1 gives one row; kind 2 adds the second only if its characteristic is set, so {2, 5,
    // -1} gives 1 and {2, 5, 6} gives 2. Kind 3 is composite and gives 2 rows even with the second
    // unset, but none without the first. An unknown kind such as 7 gives 0.
    const Case cases[] = {
        {1, 5, -1, 1, false}, {2, 5, -1, 1, false}, {2, 5, 6, 2, false},
        {3, 5, -1, 2, true},  {3, -1, 6, 0, false}, {7, 5, 6, 0, false},
    };
    for (const Case& c : cases) {
        GdtFrame frame;
        frame.frameKind = c.kind;
        frame.rows[0].characteristic = c.first;
        frame.rows[1].characteristic = c.second;
        bool composite = false;
        EXPECT_EQ(GdtFrameRowCount(frame, &composite), c.rows) << c.kind << " " << c.first << " " << c.second;
        EXPECT_EQ(composite, c.composite);
    }
}

TEST(GdtFrame, DatumLetters) {
    EXPECT_TRUE(IsDatumLetters(u"A"));
    EXPECT_TRUE(IsDatumLetters(u"AB"));
    EXPECT_FALSE(IsDatumLetters(u"AI"));
    EXPECT_FALSE(IsDatumLetters(u"a"));
    EXPECT_FALSE(IsDatumLetters(u"A1"));
    EXPECT_FALSE(IsDatumLetters(u""));
}

TEST(GdtFrame, SymbolIndexes) {
    EXPECT_EQ(GdtFeatureSymbolIndex(1), 3);
    EXPECT_EQ(GdtFeatureSymbolIndex(11), 35);
    // Feature symbols run up to 11; a value past the end gives -1 rather than the index of some
    // other symbol.
    EXPECT_EQ(GdtFeatureSymbolIndex(12), -1);
    EXPECT_EQ(GdtCharacteristicSymbolIndex(14), 33);
    // Wrapping both sides in String compares the text, not the addresses of two literals.
    EXPECT_EQ(String(GdtSymbolName(GdtCharacteristicSymbolIndex(8))), String(u"Position"));
    EXPECT_EQ(GdtMaterialModifierSymbolIndex(3), kGdtRegardlessFS);
    EXPECT_EQ(GdtZoneModifierSymbolIndex(2), kGdtStatTol);
    EXPECT_EQ(GdtValueModifierSymbolIndex(3), -1);
    EXPECT_EQ(GdtSymbolName(37), nullptr);
}

TEST(GdtFrame, SymbolsFromTheIniFile) {
    ScratchFolder folder;
    const std::string text =
        "[_Header_]\r\nFontName=Shapes\r\n[Shapes]\r\nPlusMinus=177\r\nPosition=8982\r\n";
    const String path = folder.File("gdt.ini", &text);
    ResetGdtSymbols(path.Text());
    // A value no lookup here returns, so the check of 177 shows that the call wrote it.
    int16_t code = -5;
    // Codes in the file are decimal: 177 is 0xB1, the plus-minus sign, and 8982 is 0x2316, the
    // position sign.
    EXPECT_TRUE(GdtSymbolText(0, &code).EqualsWide(u"\u00B1"));
    EXPECT_EQ(code, 177);
    EXPECT_TRUE(GdtSymbolText(27).EqualsWide(u"\u2316"));
    // A symbol without its key has code 0 and no text; the others are unaffected.
    EXPECT_TRUE(GdtSymbolText(36, &code).IsEmpty());
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(GdtSymbolText(37, &code).IsEmpty());
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(GdtSymbolText(-1).IsEmpty());
    EXPECT_TRUE(GdtFontName().EqualsWide(u"Shapes"));
    EXPECT_EQ(GdtFontId(), 0); // not in the font list
    ResetGdtSymbols();
}

TEST(GdtFrame, ShippedSymbolFileNamesAnInstalledFont) {
    String path;
    path.FromUtf8(MORVELTA_RESOURCES "/Environ/gdt.ini");
    ResetGdtSymbols(path.Text());
    EXPECT_TRUE(GdtFontName().EqualsWide(u"Symbola"));
    // A key dropped from the shipped file would show here as code 0 and empty text. The code is an
    // int16_t, so a passing one lies between 1 and 32767.
    for (int i = 0; i < kGdtSymbolCount; ++i) {
        int16_t code = 0;
        EXPECT_EQ(GdtSymbolText(i, &code).Length(), 1) << i;
        EXPECT_GT(code, 0) << i;
    }
    ResetGdtSymbols();
}

TEST(GdtFrame, MissingIniFileLeavesTheTableUnloaded) {
    ScratchFolder folder;
    const String path = folder.File("absent.ini");
    ResetGdtSymbols(path.Text());
    // Starts at 0, the code of a symbol whose key is absent, so that -1 is seen to be the separate
    // answer for a table that was not loaded.
    int16_t code = 0;
    EXPECT_TRUE(GdtSymbolText(3, &code).IsEmpty());
    EXPECT_EQ(code, -1);
    EXPECT_TRUE(GdtFontName().IsEmpty());
    ResetGdtSymbols();
}
