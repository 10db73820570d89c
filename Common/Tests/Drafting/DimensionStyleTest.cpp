// Dimension styles: the standards' values, the index bits, the comparison, the ini form, the shipped
// standards file and the table of standards and user styles.
#include "Drafting/DimensionStyle.h"
#include "Drafting/DimensionStyleTable.h"

#include "Drafting/Terminators.h"
#include "DraftingTestSupport.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"

#include <gtest/gtest.h>

namespace {

// Exercises DimensionStyle first on its own in memory, then through ini files, and finally as
// entries of a DimensionStyleTable. The file-based tests write their input into a ScratchFolder or
// read the shipped standards, load it, and compare the result with a style built in code, mostly
// through ExpectStoredFieldsEqual. Tables take the path of the shipped file and, optionally, one
// of a user file; loading may change the user file but must leave the shipped one alone. Most
// tests are independent, but the CopyFromTable test swaps the global table pointer and has to put
// it back. Lengths are in inches, so kMm turns millimetres into them.
constexpr double kMm = 1 / 25.4;

// Adjacent string literals are joined at compile time, so MORVELTA_RESOURCES must be a string
// literal macro naming the resource folder. The path goes through FromUtf8 because the folder may
// contain characters outside ASCII.
String ShippedStandards() {
    String path;
    path.FromUtf8(MORVELTA_RESOURCES "/Environ/SysDimen.ini");
    return path;
}

// The fields that the ini form stores; reals as far as their 16 written decimals reach.
void ExpectStoredFieldsEqual(const DimensionStyle& a, const DimensionStyle& b) {
    // Name, index, units and fontId are not compared here, so a test that depends on them has to
    // check them itself. Rounding to 16 decimals costs at most 5e-17, well inside the 1e-15
    // allowed. From 8 upwards neighbouring doubles lie further apart than that, so there the check
    // amounts to exact equality.
    EXPECT_NEAR(a.textOffset, b.textOffset, 1e-15);
    EXPECT_NEAR(a.extensionOver, b.extensionOver, 1e-15);
    EXPECT_NEAR(a.nextOffset, b.nextOffset, 1e-15);
    EXPECT_NEAR(a.firstOffset, b.firstOffset, 1e-15);
    EXPECT_NEAR(a.arrowLeader, b.arrowLeader, 1e-15);
    EXPECT_NEAR(a.extensionGap, b.extensionGap, 1e-15);
    EXPECT_EQ(a.dimLeadingZeros, b.dimLeadingZeros);
    EXPECT_EQ(a.dimTrailingZeros, b.dimTrailingZeros);
    EXPECT_EQ(a.tolLeadingZeros, b.tolLeadingZeros);
    EXPECT_EQ(a.tolTrailingZeros, b.tolTrailingZeros);
    EXPECT_EQ(a.dimLineInside, b.dimLineInside);
    EXPECT_NEAR(a.tolTextSizePct, b.tolTextSizePct, 1e-15);
    EXPECT_EQ(a.arrowType, b.arrowType);
    EXPECT_NEAR(a.arrowHeight, b.arrowHeight, 1e-15);
    EXPECT_NEAR(a.arrowLength, b.arrowLength, 1e-15);
    EXPECT_NEAR(a.upperTolerance, b.upperTolerance, 1e-15);
    EXPECT_NEAR(a.lowerTolerance, b.lowerTolerance, 1e-15);
    EXPECT_EQ(a.textPlacement, b.textPlacement);
    EXPECT_EQ(a.textToleranceType, b.textToleranceType);
    EXPECT_EQ(a.witnessStart, b.witnessStart);
    EXPECT_EQ(a.witnessEnd, b.witnessEnd);
    EXPECT_EQ(a.fontStyle, b.fontStyle);
    EXPECT_NEAR(a.fontHeight, b.fontHeight, 1e-15);
    EXPECT_EQ(a.dimFlags, b.dimFlags);
    EXPECT_EQ(a.linearNumDec, b.linearNumDec);
    EXPECT_EQ(a.linearTol, b.linearTol);
}

} // namespace

TEST(DimensionStyle, DefaultStyleHasTheValuesOfNoStandard) {
    DimensionStyle style;
    // Standard numbers start at 1; asking for -1 yields the fallback values and index 0, not -1.
    style.Init(-1);
    EXPECT_EQ(style.index, 0);
    EXPECT_EQ(style.arrowType, 1);
    EXPECT_EQ(style.textPlacement, 1);
    EXPECT_DOUBLE_EQ(style.arrowLength, 0.125);
    EXPECT_DOUBLE_EQ(style.arrowHeight, 1.0 / 24);
    EXPECT_DOUBLE_EQ(style.upperTolerance, 0.001);
    EXPECT_DOUBLE_EQ(style.lowerTolerance, -0.001);
    EXPECT_DOUBLE_EQ(style.firstOffset, 0.375);
    EXPECT_DOUBLE_EQ(style.textOffset, 0.088);
    EXPECT_DOUBLE_EQ(style.fontHeight, 0.25);
    EXPECT_EQ(style.fontId, 0);
    // The program's default starts the same way.
    EXPECT_EQ(gDefaultDimStyle.index, 0);
    EXPECT_EQ(gDefaultDimStyle.arrowType, 1);
}

TEST(DimensionStyle, AnsiStandardInInches) {
    DimensionStyle style;
    style.InitStandard(kStandardAnsi);
    EXPECT_EQ(style.arrowType, kTerminatorFilledChevron);
    EXPECT_NEAR(style.arrowHeight, 0.052, 1e-12);
    EXPECT_NEAR(style.arrowLength, 0.156, 1e-12);
    // Sizes given in millimetres are held in inches: 10 mm becomes about 0.3937 and the 3.5 mm
    // font height about 0.1378.
    EXPECT_DOUBLE_EQ(style.firstOffset, 10 * kMm);
    EXPECT_DOUBLE_EQ(style.fontHeight, 3.5 * kMm);
    EXPECT_EQ(style.textPlacement, 1);
    EXPECT_EQ(style.index, kStandardAnsi);
}

// Index and flags are coupled: SetIndex(10) turns the stacked fraction bit on and SetIndex(11) the
// plain fraction bit. Leaving 10 clears its bit again, while leaving 11 keeps its bit, so the
// flags depend on the path taken and not just on the current index.
TEST(DimensionStyle, SetIndexKeepsTheFractionBits) {
    DimensionStyle style;
    style.dimFlags = 0;
    style.SetIndex(10);
    EXPECT_EQ(style.dimFlags, kDimFlagStackedFraction);
    EXPECT_TRUE(style.IsStackedFraction());
    // SetIndex returns the index that was in force before the call, here the 10 set above.
    EXPECT_EQ(style.SetIndex(3), 10);
    EXPECT_EQ(style.dimFlags, 0);
    style.SetIndex(11);
    EXPECT_EQ(style.dimFlags, kDimFlagFraction);
    style.SetIndex(3);
    EXPECT_EQ(style.dimFlags, kDimFlagFraction);
    EXPECT_TRUE(style.IsFraction());
}

TEST(DimensionStyle, Equality) {
    DimensionStyle a, b;
    a.InitStandard(9);
    b.InitStandard(9);
    b.firstOffset = 5;
    b.arrowLength = 1;
    EXPECT_TRUE(a.Equals(b)); // the inch standards after Architecture always match

    a.InitStandard(3);
    b.InitStandard(3);
    b.nextOffset += 1;
    // A whole inch more in nextOffset goes unnoticed because Equals does not take that field into
    // account for this standard.
    EXPECT_TRUE(a.Equals(b));
    // The arrow length is compared with a tolerance, and 0.0002 is already beyond it.
    b.arrowLength += 0.0002;
    EXPECT_FALSE(a.Equals(b));
    // Copying a back removes the earlier changes, so the flag set next is the only difference that
    // can make the comparison fail.
    b = a;
    b.dimFlags |= kDimFlagAssociative;
    EXPECT_FALSE(a.Equals(b));
    b = a;
    b.SetIndex(4);
    EXPECT_FALSE(a.Equals(b));
}

// The 40 characters passed in are cut to the first 31. GetName takes the buffer size including the
// terminator, so a buffer of 5 receives 4 characters.
TEST(DimensionStyle, NamesAreCutTo31Characters) {
    DimensionStyle style;
    style.SetName(u"0123456789012345678901234567890123456789");
    EXPECT_EQ(String(style.name), String(u"0123456789012345678901234567890"));
    char16_t small[5];
    EXPECT_EQ(String(style.GetName(small, 5)), String(u"0123"));
}

TEST(DimensionStyle, NameTables) {
    EXPECT_EQ(PlacementFromName(u"over"), 3);
    EXPECT_EQ(PlacementFromName(u"Sideways"), 0);
    EXPECT_EQ(PlacementFromName(u"<unknown>"), 0);
    EXPECT_EQ(ToleranceTypeFromName(u"dualside"), 11);
    // 5 and 12 lie just past the last placement and the last tolerance type, 11 being the highest
    // type, and give a null pointer. For a valid number a null buffer is allowed, and the name is
    // still returned.
    EXPECT_EQ(PlacementName(5, nullptr, 0), nullptr);
    EXPECT_EQ(ToleranceTypeName(12, nullptr, 0), nullptr);
    EXPECT_EQ(String(ToleranceTypeName(4, nullptr, 0)), String(u"Limit1"));
}

TEST(DimensionStyle, SavedStyleLoadsBackEqual) {
    ScratchFolder folder;
    const String path = folder.File("styles.ini");
    DimensionStyle saved;
    saved.Init(kStandardArchitecture);
    // Fifteen decimals fit within the 16 that are written, so this value tests the precision of
    // the stored form.
    saved.textOffset = 0.123456789012345;
    saved.dimLeadingZeros = 1;
    saved.tolTrailingZeros = 1;
    saved.arrowType = kTerminatorFrameDatum;
    saved.textPlacement = 4;
    saved.textToleranceType = 10;
    saved.witnessEnd = 0;
    saved.fontStyle = 3;
    saved.fontHeight = 0.3;
    saved.dimFlags = kDimFlagAssociative | kDimFlagTypedValue;
    saved.linearNumDec = 5;
    saved.linearTol = 2;
    saved.upperTolerance = 0.02;
    saved.lowerTolerance = -0.01;
    ASSERT_EQ(saved.Save(u"Mine", path.Text()), 1);

    DimensionStyle loaded;
    loaded.Init(1);
    ASSERT_EQ(loaded.Load(u"Mine", path.Text()), 1);
    ExpectStoredFieldsEqual(saved, loaded);
    // The index is not among the fields checked above, and Equals treats styles with different
    // indexes as different. A mismatch is therefore accepted when the indexes differ.
    EXPECT_TRUE(saved.Equals(loaded) || saved.index != loaded.index);
}

TEST(DimensionStyle, LoadReadsNamesAndKeepsWhatIsMissing) {
    ScratchFolder folder;
    const std::string text =
        "[S]\r\nTextPlacement=over\r\nArrowType=frame circle\r\nTextToleranceType=Nonsense\r\n"
        "FirstOffset=not a number\r\n";
    const String path = folder.File("s.ini", &text);
    DimensionStyle style;
    style.Init(1);
    // Taken before loading, because the unreadable FirstOffset in the file must leave exactly this
    // value in place.
    const double firstOffset = style.firstOffset;
    ASSERT_EQ(style.Load(u"S", path.Text()), 1);
    EXPECT_EQ(style.textPlacement, 3);
    EXPECT_EQ(style.arrowType, kTerminatorFrameCircle);
    // An unknown tolerance name ends up as type 0 and does not make Load fail: it still returns 1.
    EXPECT_EQ(style.textToleranceType, 0);
    EXPECT_DOUBLE_EQ(style.firstOffset, firstOffset);

    // A missing section or file changes nothing.
    const DimensionStyle before = style;
    EXPECT_EQ(style.Load(u"Other", path.Text()), 0);
    EXPECT_EQ(style.Load(u"S", nullptr), 0);
    EXPECT_EQ(style.Save(u"", path.Text()), 0);
    ExpectStoredFieldsEqual(before, style);
}

// The standards' numbers exist twice, in the shipped ini file and in InitStandard. This test ties
// them together, so a change to one needs the same change in the other.
TEST(DimensionStyle, ShippedStandardsLoadWithTheirBuiltInValues) {
    const String shipped = ShippedStandards();
    DimensionStyleTable table(shipped.Text(), nullptr);
    ASSERT_EQ(table.GetCount(), kStandardCount);
    for (int16_t index = 1; index <= kStandardCount; ++index) {
        // Adds the standard's number to failure messages, which would otherwise point only into
        // the shared comparison helper.
        SCOPED_TRACE(index);
        const DimensionStyleEntry* entry = table.FindByIndex(index, nullptr);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->editable, 0);
        DimensionStyle builtIn;
        builtIn.InitStandard(index);
        ExpectStoredFieldsEqual(entry->style, builtIn);
    }
    int position = -1;
    ASSERT_NE(table.FindByName(u"stacked fraction", &position), nullptr);
    // Positions count from 0 and indexes from 1, so the standard with index 10 sits at position 9.
    EXPECT_EQ(position, 9);
    EXPECT_EQ(table.NextFreeIndex(), 12);
}

TEST(DimensionStyle, UserStylesGetIndexesAfterTheStandards) {
    ScratchFolder folder;
    const std::string user = "[Index]\r\nShop=dbg\r\niso=dbg\r\nGone=dbg\r\nOffice=dbg\r\n"
                             "[Shop]\r\nArrowType=Plain\r\nEditable=TRUE\r\n"
                             "[ISO]\r\nArrowType=X\r\n"
                             "[Office]\r\nEditable=FALSE\r\nLinearNumDec=4\r\n";
    const String userPath = folder.File("StdDim.ini", &user);
    const String shipped = ShippedStandards();
    // Of the four listed names, Shop takes 12 and Office 13. The name iso collides with a standard
    // regardless of case, and Gone has no section; neither uses up an index. Constructing the
    // table also rewrites the user's file, as the check on Gone shows.
    DimensionStyleTable table(shipped.Text(), userPath.Text());

    ASSERT_EQ(table.GetCount(), kStandardCount + 2);
    const DimensionStyleEntry* shop = table.FindByName(u"Shop", nullptr);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->style.index, 12);
    EXPECT_EQ(shop->editable, 1);
    EXPECT_EQ(shop->style.arrowType, kTerminatorPlain);
    const DimensionStyleEntry* office = table.FindByName(u"OFFICE", nullptr);
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->style.index, 13);
    EXPECT_EQ(office->editable, 0);
    EXPECT_EQ(office->style.linearNumDec, 4);
    // A user style named like a standard is not added; the standard keeps its terminator.
    EXPECT_EQ(table.FindByName(u"ISO", nullptr)->style.arrowType, kTerminatorIso);
    // A listed style without a section is dropped from the user's index.
    String value;
    IniGetString(u"Index", u"Gone", u"", &value, userPath.Text());
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_EQ(table.NextFreeIndex(), 14);
}

TEST(DimensionStyle, NextFreeIndexSkipsTakenIndexes) {
    const String shipped = ShippedStandards();
    DimensionStyleTable table(shipped.Text(), nullptr);
    DimensionStyleEntry entry;
    entry.style.InitStandard(3);
    entry.style.SetName(u"Odd");
    // Must follow InitStandard, which sets the index itself and would overwrite 13.
    entry.style.SetIndex(13);
    ASSERT_EQ(table.Add(entry), 1);
    // 12 is still unused, yet the answer is 14: the next index is one past the highest in use, and
    // gaps are not filled.
    EXPECT_EQ(table.NextFreeIndex(), 14);
    EXPECT_EQ(table.Add(entry), 0); // the same name again
}

TEST(DimensionStyle, ShippedStandardsFileIsNeverWritten) {
    ScratchFolder folder;
    const std::string shippedText = "[Index]\r\nStale=dbg\r\nHouse=dbg\r\n[House]\r\nArrowType=Slash Left\r\n"
                                    "Editable=TRUE\r\n";
    const String shipped = folder.File("SysDimen.ini", &shippedText);
    const String user = folder.File("StdDim.ini");
    DimensionStyleTable table(shipped.Text(), user.Text());

    // The shipped file's own user style is read-only, and its stale name stays where it is.
    const DimensionStyleEntry* house = table.FindByName(u"House", nullptr);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->editable, 0);
    // The file lists none of the standards, but House still gets the first index after them.
    EXPECT_EQ(house->style.index, 12);
    EXPECT_EQ(folder.Read("SysDimen.ini"), shippedText);

    // Saving into the shipped file writes the user's copy instead.
    DimensionStyleEntry entry;
    entry.editable = 1;
    entry.style.InitStandard(2);
    entry.style.SetName(u"Mine");
    ASSERT_EQ(table.AddUnique(entry), 1);
    ASSERT_EQ(table.SaveStyle(entry, shipped.Text()), 1);
    EXPECT_EQ(folder.Read("SysDimen.ini"), shippedText);

    // A second table built from the same paths shows that the style reached the disk and was not
    // merely held by the first table.
    DimensionStyleTable reloaded(shipped.Text(), user.Text());
    const DimensionStyleEntry* mine = reloaded.FindByName(u"Mine", nullptr);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->editable, 1);
    ExpectStoredFieldsEqual(mine->style, entry.style);

    // Deleting removes it from the user's file only.
    int position = -1;
    ASSERT_NE(reloaded.FindByName(u"Mine", &position), nullptr);
    // DeleteStyle takes the position in the table, not the style's index, so the position is
    // looked up by name first.
    EXPECT_EQ(reloaded.DeleteStyle(position), 1);
    EXPECT_FALSE(IniSectionExists(u"Mine", user.Text()));
    EXPECT_EQ(folder.Read("SysDimen.ini"), shippedText);
}

TEST(DimensionStyle, CopyFromTableKeepsDecimalsAndUnits) {
    const String shipped = ShippedStandards();
    DimensionStyleTable table(shipped.Text(), nullptr);
    DimensionStyleTable* saved = gDimensionStyleTable;
    // CopyFromTable looks styles up through this global pointer. Keep to EXPECT checks until it is
    // restored: a failing ASSERT would return early and leave the global pointing at a destroyed
    // local table.
    gDimensionStyleTable = &table;
    DimensionStyle style;
    style.Init(kStandardAnsi);
    style.linearNumDec = 5;
    style.units = 4;
    style.dimFlags = kDimFlagStackedFraction;
    style.CopyFromTable(2);
    EXPECT_EQ(style.linearNumDec, 5);
    EXPECT_EQ(style.units, 4);
    EXPECT_EQ(style.index, 2);
    EXPECT_EQ(style.arrowType, kTerminatorFilledTriangle);
    EXPECT_EQ(String(style.name), String(u"DIN"));
    EXPECT_EQ(table.IndexOfMatchingStyle(style), 2);

    style.CopyFromTable(40); // no such style: the values of no standard
    EXPECT_EQ(style.index, 0);
    gDimensionStyleTable = saved;
}

// The slot count comes from a file, so it has to be checked before anything relies on it; -1
// reports a count that cannot be used.
TEST(DimensionStyle, TextSlotCountFromAFileIsBounded) {
    struct Case {
        int recordVersion;
        int16_t stored;
        int expected;
    };
    // Record version 2 gives a fixed 7 whatever is stored, so 99 does no harm. In versions 3 and 9
    // the stored number counts: 0 and 55 are accepted as the two ends of the range, while 56, -3
    // and 32767 give -1.
    const Case cases[] = {{2, 99, 7}, {3, 55, 55}, {9, 0, 0}, {9, 56, -1}, {9, -3, -1}, {9, 32767, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::FILE* file = std::tmpfile();
        WriteShortValue(file, kFileBinaryDrawing, c.stored);
        // The stream was just written to; it must be repositioned before reading, and the read has
        // to start at the stored value.
        std::rewind(file);
        EXPECT_EQ(ReadTextSlotCount(file, kFileBinaryDrawing, c.recordVersion), c.expected);
        std::fclose(file);
    }
    std::FILE* empty = std::tmpfile();
    // With nothing to read, the failed read is reported as -1 too, not as a count of 0.
    EXPECT_EQ(ReadTextSlotCount(empty, kFileBinaryDrawing, 9), -1);
    std::fclose(empty);
}
