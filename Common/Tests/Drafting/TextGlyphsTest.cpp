// Glyph geometry of texts: the stroke-font file read from small files (comments, damage), stroke texts
// built in their plane (degree sign, stretch, line breaks), outline glyphs with their holes checked
// against fontTools' reading of the same font file, the contour walk, and the conversion into curves.
#include "Drafting/TextGlyphs.h"
#include "Drafting/StrokeFont.h"
#include "Drafting/TextEntity.h"

#include "Drafting/Fonts.h"
#include "DraftingFixture.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Platform/Recording/SysDrawRecording.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFonts.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// "A" one stroke from the origin to (0.5, 1) with advance 0.5; the degree glyph 161 a short bar.
const char* const kSmallFont = "65 0.5\n1\n2 1\n0 0 0.5 1\n"
                               "161 0.4\n1\n2 1\n0.1 0.8 0.3 0.8\n";

// Fixture for the tests below: each one starts with Arial as the sole entry of the font list and
// with a current view that looks straight down the z axis, so texts built in the xy plane are seen
// head-on. The screen rectangle and the view window have the same 2:1 shape.
class TextGlyphsTest : public DraftingFixture {
protected:
    void SetUp() override {
        DraftingFixture::SetUp();
        const String families[] = {W("Arial")};
        const bool trueType[] = {true};
        SYS_FillFontList(families, trueType, 1);
        view.SetCamera(Vec3{0, 0, 10}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetScreenRect(0, 0, 200, 100);
        view.SetViewWindow(Vec3{0, 0, 0}, Vec3{20, 10, 0});
        gCurrentView = &view;
    }
    // The stroke glyph table and gCurrentView are global and would carry over into the next test.
    // The view is a member of the fixture, so the pointer has to be cleared before the fixture is
    // destroyed.
    void TearDown() override {
        FreeStrokeFont();
        gCurrentView = nullptr;
        DraftingFixture::TearDown();
    }

    // Writes the text to the same install file on each call and loads it over whatever the table
    // held. Tests call it repeatedly without freeing the font in between.
    void LoadFont(const std::string& text) {
        LoadStrokeFontFrom(W(WriteInstallFile("Environ/plotter.txt", text).c_str()).Text());
    }

    // A stroke text of height 1 at the origin, built in its plane with the given axes.
    static void Build(TextEntity& text, const char16_t* string, Vec3 x = {1, 0, 0}, Vec3 y = {0, 1, 0}) {
        text.SetText(string);
        text.SetFont(kStrokeFontId);
        text.attributes.subtype = kTextInPlane;
        text.SetHeight(1.0, true);
        text.data.xAxis = x;
        text.data.yAxis = y;
        // The normal is derived from the axes and not normalised: x (0, 2, 0) with y (-1, 0, 0)
        // gives (0, 0, 2).
        text.data.normal = Cross(x, y);
        // Regenerate comes last because the glyph records are built from the string, font, height
        // and axes set above.
        text.Regenerate();
    }

    // Flattens the contours of one glyph slot into a single list in drawing order, widening the
    // stored floats to double. Where one contour ends and the next begins is lost. The slot must
    // lie within the text's glyphs, since it is not checked here.
    static std::vector<Vec3> Points(const TextEntity& text, int slot) {
        std::vector<Vec3> out;
        const GlyphRecord& record = text.data.glyphs[slot];
        for (int c = 0; c < record.count; ++c)
            for (int p = 0; p < record.contours[c].pointCount; ++p) {
                const Vec3f& f = record.contours[c].points[p];
                out.push_back(Vec3{f.x, f.y, f.z});
            }
        return out;
    }

    ViewRecord view;
};

struct ReaderCase {
    const char* name;
    std::string file;
    std::vector<int> present; // besides the space, which is always there
    std::vector<int> absent;
};

// Writes n coordinate pairs, so Floats(30) holds the 60 numbers a 30-point stroke needs. That case
// is then refused for its point count and not because its data runs out.
std::string Floats(int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += "0.1 0.2 ";
    return out + "\n";
}

// The table holds the space and the present codes, and none of the absent ones.
void ExpectGlyphs(const std::vector<int>& present, const std::vector<int>& absent) {
    // Code 32 is expected even though none of the test files defines it.
    EXPECT_NE(gStrokeFontGlyphs[32], nullptr);
    for (int code : present)
        EXPECT_NE(gStrokeFontGlyphs[code], nullptr) << code;
    for (int code : absent)
        EXPECT_EQ(gStrokeFontGlyphs[code], nullptr) << code;
}

// Four lines make one glyph: code and advance, stroke count, a line that starts with the point
// count, then the coordinates. Cases are put together by joining such blocks, so the closing
// newline matters.
const std::string kA = "65 0.5\n1\n2 1\n0 0 0.5 1\n";
const std::string kC = "67 0.5\n1\n2 1\n0 0 1 1\n";

TEST_F(TextGlyphsTest, ReaderKeepsTheGlyphsBeforeDamage) {
    // Damage ends the reading: the damaged glyph is dropped whole and the reader does not pick up
    // again at the next good header, which is why 67 is absent after a bad 66. Text after the last
    // needed number, as in "2 2 rest", does no harm. The NUL case is joined from pieces because a
    // plain literal would end at the NUL; with the byte dropped, "6" and "7" read as 67.
    const ReaderCase cases[] = {
        {"comments in column 1 or 2", "# a comment\n #another\n" + kA + "\n# last\n" + kC, {65, 67}, {}},
        {"a stroke count of 11", kA + "66 0.5\n11\n2 1\n0 0 1 1\n" + kC, {65}, {66, 67}},
        {"a 30-point stroke", kA + "66 0.5\n1\n30 1\n" + Floats(30) + kC, {65}, {66, 67}},
        {"code 300", kA + "300 0.5\n" + kC, {65}, {67}},
        {"a line cut off", kA + "66 0.5\n1\n3 1\n0 0 1", {65}, {66}},
        {"points over several lines", kA + "66 0.5\n1\n3 1\n0 0\n1 1\n2 2 rest\n" + kC, {65, 66, 67}, {}},
        {"a header that is not one", kA + "sixty-six\n" + kC, {65}, {67}},
        {"bytes outside ASCII", "# caf\xC3\xA9\n" + kA + "66 0.5 \xE9\n1\n2 1\r0 0 1 1\n", {65, 66}, {}},
        {"a NUL byte, which is dropped", std::string("6") + '\0' + "7 0.5\n1\n2 1\n0 0 1 1\n", {67}, {}},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is freed between cases, so the absent codes also show that a load clears the
        // previous one: the first case leaves 67 in the table and the second expects it gone.
        LoadFont(c.file);
        ExpectGlyphs(c.present, c.absent);
    }
    LoadFont(kA + "66 0.5\n1\n3 1\n0 0\n1 1\n2 2\n");
    const GlyphContour& stroke = gStrokeFontGlyphs[66]->strokes[0];
    ASSERT_EQ(stroke.pointCount, 3);
    // Stored coordinates are scaled by 120, so the file's x of 2 becomes 240. The z component is
    // no coordinate from the file; it equals the 0.5 on the glyph's header line.
    EXPECT_FLOAT_EQ(stroke.points[2].x, 240.0f);
    EXPECT_FLOAT_EQ(stroke.points[2].z, 0.5f);
}

// The start-up check reads the file before the load does: the check leaves the table empty, and the load
// gives the file as it stands then, changed since the check or not, damaged or whole.
TEST_F(TextGlyphsTest, LoadAfterTheCheckReadsTheFileAsItNowStands) {
    const std::string damaged = kA + "66 0.5\n11\n" + kC;
    const struct {
        const char* name;
        std::string checked;
        std::string loaded;
        // Line counted from 1 where the checked text is damaged, or 0 when it is whole. It
        // describes the checked text, not the loaded one, so the mended case still expects 6.
        int damageLine;
        std::vector<int> present;
        std::vector<int> absent;
    } cases[] = {
        {"unchanged", kA + kC, kA + kC, 0, {65, 67}, {66}},
        {"changed after the check", kA, kC, 0, {67}, {65}},
        {"changed to the same length", kA, "66 0.5\n1\n2 1\n0 0 0.5 1\n", 0, {66}, {65}},
        {"damaged", damaged, damaged, 6, {65}, {66, 67}},
        {"mended after the check", damaged, kA + kC, 6, {65, 67}, {66}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteInstallFile("Environ/plotter.txt", c.checked);
        EXPECT_EQ(StrokeFontFileDamage(W(path.c_str()).Text()), c.damageLine);
        // From the second case on, the table was filled by the load of the case before, so this
        // also shows that the check empties a table already in use.
        EXPECT_TRUE(std::all_of(std::begin(gStrokeFontGlyphs), std::end(gStrokeFontGlyphs),
                                [](const StrokeGlyph* glyph) { return glyph == nullptr; }));
        LoadFont(c.loaded);
        ExpectGlyphs(c.present, c.absent);
    }
}

TEST_F(TextGlyphsTest, WithoutTheFileTextsMeasureSevenTenthsOfTheHeight) {
    LoadStrokeFontFrom(W(InstallPath("Environ/missing.txt").c_str()).Text());
    ASSERT_NE(gStrokeFontGlyphs[32], nullptr);
    EXPECT_EQ(gStrokeFontGlyphs[32]->strokeCount, 0);
    // The remaining entries stay null: characters without a glyph are measured by a default width,
    // not by placeholder glyphs.
    EXPECT_EQ(std::count(std::begin(gStrokeFontGlyphs), std::end(gStrokeFontGlyphs), nullptr), 254);
    TextEntity text;
    Build(text, u"abc");
    // The height changes after Build and there is no second Regenerate, so the width must follow
    // the current height: 3 characters * 0.7 * 2.0 = 4.2.
    text.SetHeight(2.0, true);
    EXPECT_NEAR(text.GetWidth(), 3 * 0.7 * 2.0, 1e-9);
}

// The degree sign is code 176, which the small font does not define. The expected points are those
// of glyph 161, unscaled because the text height is 1.
TEST_F(TextGlyphsTest, DegreeSignDrawsGlyph161) {
    LoadFont(kSmallFont);
    TextEntity text;
    Build(text, u"\u00b0");
    ASSERT_EQ(text.data.glyphCount, 1);
    const std::vector<Vec3> points = Points(text, 0);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, 0.1, 1e-6);
    EXPECT_NEAR(points[1].x, 0.3, 1e-6);
    EXPECT_NEAR(points[1].y, 0.8, 1e-6);
}

TEST_F(TextGlyphsTest, DoubleLengthXAxisDoublesTheWidthAlongTheBaseline) {
    LoadFont(kSmallFont);
    // The baseline runs along the world y axis.
    const Vec3 y{-1, 0, 0};
    for (double stretch : {1.0, 2.0}) {
        SCOPED_TRACE(stretch);
        TextEntity text;
        // Two advances of 0.5 bring the end of the second "A" to 1.0 along the baseline, or 2.0
        // with the doubled axis. The y axis keeps length 1, so the height stays 1.0. Up is
        // measured as -x because that axis points along negative x.
        Build(text, u"AA", Vec3{0, stretch, 0}, y);
        double along = 0, up = 0;
        for (int slot = 0; slot < 2; ++slot)
            for (const Vec3& p : Points(text, slot)) {
                along = std::max(along, p.y);
                up = std::max(up, -p.x);
            }
        EXPECT_NEAR(along, stretch, 1e-6);
        EXPECT_NEAR(along, text.GetWidth(), 1e-6);
        EXPECT_NEAR(up, 1.0, 1e-6);
    }
}

TEST_F(TextGlyphsTest, QuarterTurnedAxesBuildExactly) {
    LoadFont(kSmallFont);
    TextEntity turned, standard;
    Build(turned, u"AA", Vec3{0, 1, 0}, Vec3{-1, 0, 0});
    Build(standard, u"AA");
    for (int slot = 0; slot < 2; ++slot) {
        const std::vector<Vec3> a = Points(turned, slot), b = Points(standard, slot);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            // A quarter turn takes (x, y) to (-y, x). The axes hold just 0, 1 and -1, so no
            // rounding is allowed and the comparison is exact.
            EXPECT_EQ(a[i].x, -b[i].y);
            EXPECT_EQ(a[i].y, b[i].x);
        }
    }
}

TEST_F(TextGlyphsTest, StrokeTextAtAnAngleSeenHeadOnDrawsItsStrokes) {
    LoadFont(kSmallFont);
    SysDC* dc = SYS_CreateMemoryContext(200, 100);
    SYS_SetDrawingContext(dc);
    for (float angle : {0.0f, 90.0f}) {
        SCOPED_TRACE(angle);
        TextEntity text;
        text.SetText(u"AA");
        text.SetFont(kStrokeFontId);
        text.SetHeight(1.0, true);
        text.SetAngle(angle);
        const Vec3 at{5, 2, 0};
        text.SetPoints(&at, 1);
        text.Regenerate();
        // Cleared right before Draw, so that calls recorded while the text was being set up are
        // not counted.
        SYS_ClearRecordedCalls(dc);
        text.Draw(0);
        int strokes = 0, platform = 0;
        for (const std::string& call : SYS_RecordedCalls(dc)) {
            strokes += call.compare(0, 6, "LineTo") == 0;
            // A recorded call with "Text" anywhere in it counts as platform text output; there
            // must be none, as the letters are to appear as LineTo strokes.
            platform += call.find("Text") != std::string::npos;
        }
        EXPECT_GT(strokes, 0);
        EXPECT_EQ(platform, 0);
    }
    // The context is detached before it is deleted, so the drawing layer is not left pointing at a
    // freed one. The checks above are EXPECT, so a failure still reaches this cleanup.
    SYS_SetDrawingContext(nullptr);
    SYS_DeleteMemoryContext(dc);
}

TEST_F(TextGlyphsTest, LineBreakStartsOneHeightLowerAtTheMargin) {
    LoadFont(kSmallFont);
    struct Case {
        const char16_t* text;
        // Slots count characters of the string, and the break \P takes two of them: in "AA\P A"
        // the backslash is 2, P is 3, the space 4 and the last "A" 5. That "A" starts at 0.7, the
        // width of a space the file does not define.
        int slot;
        double startX;
    } cases[] = {{u"AA\\PA", 4, 0.0}, {u"AA\\P A", 5, 0.7}};
    for (const Case& c : cases) {
        TextEntity text;
        Build(text, c.text);
        const std::vector<Vec3> points = Points(text, c.slot);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(points[0].x, c.startX, 1e-6);
        EXPECT_NEAR(points[0].y, -1.0, 1e-6);
        EXPECT_NEAR(points[1].y, 0.0, 1e-6);
        EXPECT_EQ(text.data.glyphs[2].count, 0); // the break itself draws nothing
    }
}

TEST_F(TextGlyphsTest, ContourWalkFollowsOnCurveFlags) {
    // Flag 1 marks a point on the curve, 0 a quadratic control point. With {1, 0, 0} the controls
    // (10, 0) and (10, 10) imply an on-curve point halfway at (10, 5), which gives two pieces, the
    // second ending at the start.
    struct Case {
        std::vector<uint8_t> flags;
        int lines, quadratics;
    } cases[] = {
        {{1, 1, 1}, 3, 0},    // a triangle closed back to its start
        {{1, 0, 1, 0}, 0, 2}, // two quadratic pieces, the second closing
        {{1, 0, 0}, 0, 2},    // an on-curve point implied between two controls
        {{1, 1, 1, 1}, 3, 0}, // the last point repeats the first: no closing piece
    };
    for (const Case& c : cases) {
        std::vector<Vec3f> points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
        points.resize(c.flags.size());
        if (c.flags.size() == 4 && c.flags[3] == 1)
            points[3] = points[0];
        // The contour borrows the buffers of the two vectors, so both must outlive the walk. Its
        // flags pointer is not const, hence the cast.
        GlyphContour contour;
        contour.points = points.data();
        contour.flags = const_cast<uint8_t*>(c.flags.data());
        contour.pointCount = uint8_t(points.size());
        std::vector<OutlineSegment> segments;
        ASSERT_TRUE(WalkOutline(contour, segments));
        const auto quadratics = std::count_if(segments.begin(), segments.end(),
                                              [](const OutlineSegment& s) { return s.quadratic; });
        EXPECT_EQ(quadratics, c.quadratics);
        EXPECT_EQ(int(segments.size()) - quadratics, c.lines);
        // Whatever the flags, the last segment must end at the first point, which closes the
        // outline.
        EXPECT_NEAR(PointDistance(segments.back().b, Vec3{0, 0, 0}), 0, 1e-9);
    }
}

// The number of contours fontTools reads for each character from the font file the name resolves to.
std::vector<int> FontToolsContourCounts(const String& family, const std::string& characters) {
    std::string name;
    for (int i = 0; i < family.Length(); ++i)
        name.push_back(char(family[i]));
    const std::string command = "/usr/bin/python3 \"" MORVELTA_TEST_DATA
                                "/glyph-contours.py\" \"$(fc-match -f '%{file}' '" +
                                name + ":style=Regular')\" '" + characters + "'";
    std::vector<int> counts;
    // If the tools cannot be run or print no numbers, the result is empty or short; the caller
    // detects that by its size.
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        int n = 0;
        while (std::fscanf(pipe, "%d", &n) == 1)
            counts.push_back(n);
        pclose(pipe);
    }
    return counts;
}

TEST_F(TextGlyphsTest, OutlineGlyphsHaveTheirHoles) {
    TextEntity text(Vec3{0, 0, 0}, u"o8:");
    text.SetFont(uint16_t(FontNameToId(W("Arial"))));
    text.attributes.subtype = kTextInPlane;
    text.SetHeight(1.0, true);
    text.Regenerate();
    ASSERT_EQ(text.data.glyphCount, 3);
    // "o" has an outer loop and one hole, "8" an outer loop and two holes, and ":" two separate
    // dots without a hole.
    struct Expect {
        int contours, holes;
    } expected[] = {{2, 1}, {3, 2}, {2, 0}};
    // The resolved family is asked for, not "Arial" itself, since the system may substitute
    // another face and both counts must come from the same font.
    const std::vector<int> reference = FontToolsContourCounts(SYS_ResolvedFontFamily(u"Arial"), "o8:");
    ASSERT_EQ(reference.size(), 3u) << "fontTools could not read the resolved face";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const GlyphRecord& slot = text.data.glyphs[i];
        int holes = 0;
        for (int c = 0; c < slot.count; ++c)
            holes += slot.contours[c].inner;
        EXPECT_EQ(slot.count, expected[i].contours);
        EXPECT_EQ(holes, expected[i].holes);
        // The outer contour comes first, ahead of the holes.
        EXPECT_EQ(slot.contours[0].inner, 0);
        int count = 0, points[12];
        GetGlyphContourCounts(&text, i, &count, points);
        EXPECT_EQ(count, reference[size_t(i)]);
        EXPECT_GT(points[0], 2);
    }
}

TEST_F(TextGlyphsTest, ToCurvesKeepsAPlatformTextAtSubtypeOne) {
    TextEntity text(Vec3{0, 0, 0}, u"Lo");
    text.SetFont(uint16_t(FontNameToId(W("Arial"))));
    text.SetHeight(1.0, true);
    text.data.style.angle = 30;
    text.Regenerate();
    ASSERT_EQ(text.attributes.subtype, kTextPlatform);
    DynArray curves, groups;
    text.ToCurves(&curves, &groups);
    // The conversion must leave the text a platform text, while its angle of 30 reads 0
    // afterwards.
    EXPECT_EQ(text.attributes.subtype, kTextPlatform);
    EXPECT_EQ(text.GetAngle(), 0.0f);
    // One group for each of the two letters.
    EXPECT_EQ(groups.GetCount(), 2);
    // "L" is one closed outline of straight lines, "o" two smooth loops.
    EXPECT_GE(curves.GetCount(), 3);
    // The arrays hold untyped pointers and the test has to delete the entities itself, groups and
    // curves separately.
    for (int i = 0; i < groups.GetCount(); ++i)
        static_cast<DrawingEntity*>(groups.At(i))->DeleteThis(1);
    for (int i = 0; i < curves.GetCount(); ++i)
        static_cast<DrawingEntity*>(curves.At(i))->DeleteThis(1);
}

} // namespace

namespace {

TEST_F(TextGlyphsTest, ToCurvesMakesOneLineOfAStrokeWalkedOutAndBack) {
    LoadFont(kSmallFont);
    TextEntity text;
    Build(text, u"A");
    DynArray curves;
    // Groups are optional: with a null second argument just the curves are returned.
    text.ToCurves(&curves, nullptr);
    ASSERT_EQ(curves.GetCount(), 1);
    auto* line = static_cast<DrawingEntity*>(curves.At(0));
    ASSERT_EQ(line->pointCount, 2);
    // Distances cannot be negative, so a sum near 0 means both ends match, in the stroke's own
    // direction from (0, 0) to (0.5, 1).
    EXPECT_NEAR(PointDistance(line->points[0], Vec3{0, 0, 0}) +
                    PointDistance(line->points[1], Vec3{0.5, 1, 0}),
                0, 1e-6);
    line->DeleteThis(1);
}

} // namespace
