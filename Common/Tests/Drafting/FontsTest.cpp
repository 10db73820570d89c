// Font ids and names both ways, the "<O" prefix, the substitution file FONTS, the Fonts menu
// numbering, and the text style's height, angle and pixel size.
#include "Drafting/Fonts.h"

#include "Drafting/TextStyle.h"
#include "DraftingFixture.h"
#include "Foundation/String.h"
#include "Platform/SysFonts.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Checks the font list, the mapping between font names and ids, and the text style against four
// made-up installed faces. Setting up hands those faces to the platform, and the tests then go
// through the global font list, looking ids up by name instead of fixing their numbers.
// Substitutions are read from the scratch installation folder, so a test without such a file sees
// the plain fallback.
class FontsTest : public DraftingFixture {
protected:
    void SetUp() override {
        DraftingFixture::SetUp();
        const String families[] = {W("Arial"), W("Courier New"), W("<OSymbolic"), W("Zeta Bitmap")};
        const bool trueType[] = {true, true, true, false};
        SYS_FillFontList(families, trueType, 4);
    }

    static int16_t IdOf(const char* name) {
        // Entries 0 and 1 are not looked at: the installed faces start at 2. The name is compared
        // as stored, so a prefixed face must be asked for with its prefix.
        for (int i = 2; i < gFontList->Count(); ++i)
            if (String(gFontList->At(i)->name).Equals(W(name)))
                return gFontList->At(i)->fontId;
        // This doesn't end the test; the caller goes on with -1, which then fails its comparison.
        ADD_FAILURE() << "no font " << name;
        return -1;
    }

    static std::u16string Name(int16_t id) {
        String out;
        // The text is copied into the result before the local string is destroyed.
        return std::u16string(FontIdToName(id, out).Text());
    }
};

} // namespace

TEST_F(FontsTest, IdsAndNamesMapBothWays) {
    for (const char* name : {"Arial", "Courier New", "Zeta Bitmap"}) {
        int16_t id = IdOf(name);
        EXPECT_EQ(FontNameToId(W(name)), id) << name;
        EXPECT_EQ(String(Name(id).c_str()).Equals(W(name)), true) << name;
    }
    EXPECT_EQ(FontNameToId(W("cOURIER nEW")), IdOf("Courier New"));
    EXPECT_EQ(Name(int16_t(kStrokeFontId)), u"Plotter");
    EXPECT_EQ(FontNameToId(W("plotter")), int16_t(kStrokeFontId));
    // An id that no entry has gives this fixed name rather than an empty one.
    EXPECT_EQ(Name(1234), u"UNDEFINED");
}

TEST_F(FontsTest, PrefixedNamesAreMatchedAndReportedWithoutPrefix) {
    int16_t id = IdOf("<OSymbolic");
    EXPECT_EQ(Name(id), u"Symbolic");
    EXPECT_EQ(FontNameToId(W("symbolic")), id);
    FontListEntry* found = gFontList->FindFirstOf(u"Missing; Symbolic", 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->fontId, id);
}

TEST_F(FontsTest, FindFirstOfTakesTheFirstTokenThatMatchesAndHonoursIncludeAll) {
    // Blanks around a token and letter case don't count, and comma, colon and semicolon all
    // separate. The order of the request decides: Courier New wins although Arial comes first
    // among the faces.
    EXPECT_EQ(gFontList->FindFirstOf(u" nothing , courier new : arial", 0)->fontId, IdOf("Courier New"));
    EXPECT_EQ(gFontList->FindFirstOf(u"Plotter", 0), nullptr); // entries 0 and 1 need includeAll
    ASSERT_NE(gFontList->FindFirstOf(u"Plotter", 1), nullptr);
    EXPECT_EQ(gFontList->FindFirstOf(u"Plotter", 1)->fontId, int16_t(kStrokeFontId));
    EXPECT_EQ(gFontList->FindFirstOf(u";;,", 1), nullptr);
}

// An index outside the list gives an entry that can be read, not null, so callers need no check
// before using it.
TEST_F(FontsTest, OutOfRangeEntryIsTheSharedEmptyEntry) {
    FontListEntry* entry = gFontList->At(gFontList->Count());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry, &gEmptyFontEntry);
    EXPECT_EQ(entry->name[0], 0);
    EXPECT_EQ(entry->fontId, 0);
    EXPECT_EQ(gFontList->At(-1), &gEmptyFontEntry);
}

TEST_F(FontsTest, SubstitutionFileNeedsSomethingAfterTheSubstitute) {
    WriteInstallFile("Environ/FONTS", "Old Typewriter, Courier New,\n"
                                      "Gothic Display, Courier New\n"
                                      "bad line without separator\n");
    EXPECT_EQ(FontNameToId(W("old typewriter")), IdOf("Courier New"));
    // Without the trailing separator the line is skipped: the fallback is Arial.
    EXPECT_EQ(FontNameToId(W("Gothic Display")), IdOf("Arial"));
    EXPECT_EQ(FontNameToId(W("Nowhere")), IdOf("Arial"));
}

TEST_F(FontsTest, MissingSubstitutionFileFallsBackToArialElseZero) {
    // This test writes no substitution file, so the name goes straight to the fallback.
    EXPECT_EQ(FontNameToId(W("Nowhere")), IdOf("Arial"));
    const String only[] = {W("Zeta Bitmap")};
    const bool trueType[] = {false};
    // The new list has no Arial, so the fallback itself fails and the id is 0.
    SYS_FillFontList(only, trueType, 1);
    EXPECT_EQ(FontNameToId(W("Nowhere")), 0);
}

TEST_F(FontsTest, FontsMenuNumbering) {
    EXPECT_EQ(FontMenuIndexToId(1), int16_t(kStrokeFontId));
    EXPECT_EQ(FontIdToMenuIndex(int16_t(kStrokeFontId)), 1);
    // From 2 on, the menu index equals the list index; an unknown id falls back to 1, the stroke
    // font.
    for (int index = 2; index < gFontList->Count(); ++index) {
        int16_t id = FontMenuIndexToId(index);
        EXPECT_EQ(id, gFontList->At(index)->fontId);
        EXPECT_EQ(FontIdToMenuIndex(id), index);
    }
    EXPECT_EQ(FontIdToMenuIndex(4321), 1);
}

// Results lie between 0 and 360, both included. A positive whole number of turns ends at 360 and
// -360 ends at 0; -7230 plus 21 turns (7560) is 330.
TEST_F(FontsTest, AngleIsKeptInWholeTurns) {
    struct Case {
        float in, out;
    } cases[] = {{-90, 270}, {720, 360}, {360, 360}, {-360, 0}, {45, 45}, {7200, 360}, {-7230, 330}};
    TextStyle style;
    for (const Case& c : cases) {
        style.SetAngle(c.in);
        EXPECT_FLOAT_EQ(style.angle, c.out) << c.in;
    }
}

TEST_F(FontsTest, HeightsPointSizesAndScale) {
    TextStyle style;
    // The sign is dropped and the height divided by the scale: 7 / 2 = 3.5. Reading it back with
    // the same scale gives 7 again.
    style.SetHeight(-7.0f, 2.0f);
    EXPECT_FLOAT_EQ(style.height, 3.5f);
    EXPECT_DOUBLE_EQ(style.GetHeight(2.0), 7.0);
    style.SetPointSize(12, 1);
    // A point is 1/72 of an inch.
    EXPECT_NEAR(style.height, 12.0 / 72.0, 1e-7);
    EXPECT_NEAR(style.GetPointSize(nullptr, 1.0), 12.0, 1e-5);
    style.Set(3, 1, 2.0f, 30.0f);
    EXPECT_EQ(style.pixelSize, 0);
    EXPECT_EQ(style.fontId, 3);
}

TEST_F(FontsTest, NewStylesStartFromTheCurrentTextSettings) {
    // This must come before the style is constructed, because the constructor takes its values
    // from the application state.
    state->currentTextStyle.Set(7, kTextItalic, 0.5f, 15.0f);
    TextStyle style;
    EXPECT_EQ(style.fontId, 7);
    EXPECT_EQ(style.style, kTextItalic);
    EXPECT_FLOAT_EQ(style.height, 0.5f);
}

TEST_F(FontsTest, PixelSizeOfAHeightIsClamped) {
    EXPECT_EQ(TextHeightToPixels(1.0), 12); // no view
    ViewRecord view;
    view.viewMin = Vec3{0, 0, -1};
    view.viewMax = Vec3{100, 100, 1};
    view.SMinY = 0;
    view.SMaxY = 200;
    gCurrentView = &view;
    // The view shows 100 units on 200 pixels, so one unit is 2 pixels. A height of 10 gives 20,
    // while 500 would give 1000 and is held at 800; the lower limit is 2.
    EXPECT_EQ(TextHeightToPixels(10.0), 20);
    EXPECT_EQ(TextHeightToPixels(0.25), 2); // 0.5 pixels
    EXPECT_EQ(TextHeightToPixels(0.7), 2);  // 1.4 pixels
    EXPECT_EQ(TextHeightToPixels(500.0), 800);
    // The view is a local, so the global must not keep pointing at it.
    gCurrentView = nullptr;
}

TEST_F(FontsTest, ShippedSubstitutionsNameFacesOfTheList) {
    // Base folder 0 is the scratch folder, so the shipped file has to be copied there to be found.
    fs::copy_file(MORVELTA_RESOURCES "/Environ/FONTS", InstallPath("Environ/FONTS"));
    EXPECT_EQ(FontNameToId(W("Helvetica")), IdOf("Arial"));
    EXPECT_EQ(FontNameToId(W("courier")), IdOf("Courier New"));
}
