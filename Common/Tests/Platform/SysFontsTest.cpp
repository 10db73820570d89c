// Fonts: the order of the font list, substituted Windows faces and glyph outlines as closed contours.
#include "Platform/SysFonts.h"

#include "Drafting/Fonts.h"
#include "Foundation/Memory.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads the global list that the SYS_ calls fill, so a test must fill or build it first and keep
// the index below its count.
std::u16string Name(int i) {
    return std::u16string(gFontList->At(i)->name);
}

// Two head entries and three distinct families make five: the second "Zeta" is dropped. "Alpha"
// would come first by name but is not TrueType, so it goes behind "Beta" and "Zeta".
TEST(SysFonts, ListKeepsTheHeadEntriesThenTrueTypeFirstByName) {
    const String families[] = {String(u"Zeta"), String(u"Alpha"), String(u"Beta"), String(u"Zeta")};
    const bool trueType[] = {true, false, true, true};
    SYS_FillFontList(families, trueType, 4);
    ASSERT_EQ(gFontList->Count(), 5);
    const String& system = GetSystemFontName(0);
    EXPECT_EQ(Name(0), std::u16string(system.Text(), system.Length()));
    EXPECT_EQ(gFontList->At(0)->fontId, 0);
    EXPECT_EQ(Name(1), u"Plotter");
    EXPECT_EQ(gFontList->At(1)->fontId, 32000);
    EXPECT_EQ(Name(2), u"Beta");
    EXPECT_EQ(Name(3), u"Zeta");
    EXPECT_EQ(Name(4), u"Alpha");
    // From entry 2 on, the id equals the position. The head entries do not follow that rule in
    // general: "Plotter" sits at 1 with id 32000.
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(gFontList->At(i)->fontId, i);
    EXPECT_EQ(SYS_FindFontIndex(u"Zeta"), 3);
    // Entry 0 doubles as the answer for an unknown name, so a caller cannot tell "not found" from
    // the head entry.
    EXPECT_EQ(SYS_FindFontIndex(u"zeta"), 0); // exact names only
    EXPECT_EQ(SYS_FindFontIndex(u"Gamma"), 0);
}

// Needs a system font name that sorts after "Aardvark", which puts the family at position 3,
// behind the two head entries. Entry 0 stays first but takes id 3, and the user-interface font id
// follows it.
TEST(SysFonts, AnEntryNamedLikeTheSystemFontLendsEntryZeroItsId) {
    const String& system = GetSystemFontName(0);
    const String families[] = {String(u"Aardvark"), system};
    const bool trueType[] = {true, true};
    SYS_FillFontList(families, trueType, 2);
    // The family is listed after "Aardvark" (the head entries are not searched for duplicates), and
    // entry 0 takes its id.
    ASSERT_EQ(gFontList->Count(), 4);
    EXPECT_TRUE(String(gFontList->At(3)->name).Equals(system));
    EXPECT_EQ(gFontList->At(0)->fontId, 3);
    EXPECT_EQ(gUiFontId, 3);
}

// New texts take the user-interface font when no text font is set; a drawing saves a text's font by
// name, and the name must read back as the same font.
TEST(SysFonts, TheUserInterfaceFontIsSavedByANameThatReadsBackAsItself) {
    // The list is global, and earlier tests in the same process may have left their made-up
    // families in it, so it is built anew here.
    SYS_BuildFontList();
    String name;
    FontIdToName(gUiFontId, name);
    const String& system = GetSystemFontName(0);
    EXPECT_TRUE(name.Equals(system));
    // The round trip from id to name and back must end at the same id. That id also has to be
    // usable as a position in the list for the next check.
    EXPECT_EQ(FontNameToId(name), gUiFontId);
    // Listed as the head entry was, not as TrueType: its texts still face the viewer.
    EXPECT_EQ(gFontList->At(gUiFontId)->isTrueType, 0);
}

// Needs the Liberation families installed. The list must hold at least one family besides the two
// head entries, and the default must be such a family, hence an index above 1. A null name gives
// this default, unlike an unknown name, which gives 0.
TEST(SysFonts, WindowsFacesAreDrawnWithMetricCompatibleFreeFaces) {
    SYS_BuildFontList();
    EXPECT_GE(gFontList->Count(), 3);
    EXPECT_GT(SYS_GetDefaultFontIndex(), 1);
    EXPECT_EQ(SYS_FindFontIndex(nullptr), SYS_GetDefaultFontIndex());
    const String resolved = SYS_ResolvedFontFamily(u"Arial");
    EXPECT_EQ(std::u16string(resolved.Text(), resolved.Length()), u"Liberation Sans");
    const String serif = SYS_ResolvedFontFamily(u"Times New Roman");
    EXPECT_EQ(std::u16string(serif.Text(), serif.Length()), u"Liberation Serif");
}

// Holds the records the outline calls fill. The contours in them are released in TearDown, which
// passes all four records to SYS_FreeGlyphRecord, including those a test never filled.
class GlyphTest : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_BuildFontList();
        font = SYS_FindFontIndex(u"Liberation Sans");
        // Index 0 would mean the family was not found and 1 is a head entry. A fatal failure here
        // skips the test body, while TearDown still runs.
        ASSERT_GT(font, 1);
    }
    void TearDown() override {
        for (GlyphRecord& r : records)
            SYS_FreeGlyphRecord(r);
    }
    // The last point repeats the first, so even a triangle takes four points. The assertion on the
    // count returns from this helper only, not from the calling test, but it keeps the accesses
    // below it in range.
    static void ExpectClosed(const GlyphContour& c) {
        ASSERT_GE(c.pointCount, 4);
        EXPECT_EQ(c.points[0].x, c.points[c.pointCount - 1].x);
        EXPECT_EQ(c.points[0].y, c.points[c.pointCount - 1].y);
        EXPECT_EQ(c.flags[0], 1);
        EXPECT_EQ(c.flags[c.pointCount - 1], 1);
        for (int i = 0; i < c.pointCount; ++i)
            EXPECT_EQ(c.points[i].z, 0.0f);
    }
    int32_t font = 0;
    GlyphRecord records[4];
};

TEST_F(GlyphTest, LetterOHasAnOuterThenAnInnerClosedContour) {
    ASSERT_TRUE(SYS_GetGlyphOutlines(String(u"o"), font, records, 0));
    ASSERT_EQ(records[0].count, 2);
    const GlyphContour& outer = records[0].contours[0];
    const GlyphContour& inner = records[0].contours[1];
    ExpectClosed(outer);
    ExpectClosed(inner);
    EXPECT_EQ(outer.inner, 0);
    EXPECT_EQ(inner.inner, 1);
    // The start values lie far outside a glyph of 120 pixels, so the first point replaces them.
    float outerMin = 1e9f, innerMin = 1e9f, top = -1e9f;
    bool curved = false;
    for (int i = 0; i < outer.pointCount; ++i) {
        outerMin = std::min(outerMin, outer.points[i].x);
        top = std::max(top, outer.points[i].y);
        // Flag 0 marks points on the curved parts, while the ends of a contour carry 1. A round
        // letter without such a point would have been reduced to straight lines.
        curved = curved || outer.flags[i] == 0;
    }
    for (int i = 0; i < inner.pointCount; ++i)
        innerMin = std::min(innerMin, inner.points[i].x);
    // The outer contour must reach further left than the inner one. This checks that the first
    // contour really is the surrounding one, whatever the inner flags say.
    EXPECT_LT(outerMin, innerMin);
    EXPECT_TRUE(curved);
    EXPECT_GT(top, 30.0f); // outline units point up, at a height of 120 pixels
}

// The dot and the stem give two contours just as "o" does, but neither encloses the other, so both
// must be marked as not inner. The flag therefore has to come from the geometry and not from the
// position in the record.
TEST_F(GlyphTest, LetterIHasTwoContoursSideBySide) {
    ASSERT_TRUE(SYS_GetGlyphOutlines(String(u"i"), font, records, 0));
    ASSERT_EQ(records[0].count, 2);
    EXPECT_EQ(records[0].contours[0].inner, 0);
    EXPECT_EQ(records[0].contours[1].inner, 0);
}

// "B" has an outline and two holes, "l" a single outline. Both calls write to record 0, so its
// count must fall from 3 to 1 instead of keeping the old value.
TEST_F(GlyphTest, AReusedRecordReportsTheNewCountAndEachCharacterMovesThePen) {
    ASSERT_TRUE(SYS_GetGlyphOutlines(String(u"B"), font, records, 0));
    EXPECT_EQ(records[0].count, 3);
    ASSERT_TRUE(SYS_GetGlyphOutlines(String(u"l"), font, records, 0));
    EXPECT_EQ(records[0].count, 1);
    ExpectClosed(records[0].contours[0]);

    // Two characters fill two records. The letters are the same, so the distance between their
    // first points is the pen's advance alone, with no difference in shape mixed in.
    ASSERT_TRUE(SYS_GetGlyphOutlines(String(u"ll"), font, records, -1));
    ASSERT_EQ(records[1].count, 1);
    EXPECT_GT(records[1].contours[0].points[0].x, records[0].contours[0].points[0].x + 10);
}

// U+E000 is a private-use code, for which the font is expected to have no glyph. A null record
// array must be refused as well, even for a letter that has an outline.
TEST_F(GlyphTest, ACharacterWithoutAnOutlineFails) {
    EXPECT_FALSE(SYS_GetGlyphOutlines(String(u"\uE000"), font, records, 0));
    EXPECT_FALSE(SYS_GetGlyphOutlines(String(u"o"), font, nullptr, 0));
}

} // namespace
