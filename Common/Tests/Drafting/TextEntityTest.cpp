// The text entity: subtypes, lines, box geometry, transforms, undo data, drawing of each subtype, the
// box pick, and its record in each record version with the repair of old character data.
#include "Drafting/TextEntity.h"

#include "Drafting/Fonts.h"
#include "Drafting/StrokeFont.h"
#include "DraftingFixture.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Platform/Recording/SysDrawRecording.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFonts.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives each test two known font families and a fixed top view, so that widths, pixels and drawing
// calls can be stated as numbers.
class TextEntityTest : public DraftingFixture {
protected:
    void SetUp() override {
        DraftingFixture::SetUp();
        const String families[] = {W("Arial"), W("Courier New")};
        const bool trueType[] = {true, true};
        SYS_FillFontList(families, trueType, 2);
        // The eye looks straight down on the xy plane, and 20 x 10 units fill 200 x 100 pixels.
        // That makes ten pixels a unit with y running down: (3, 5.5) is at pixel (30, 45).
        view.SetCamera(Vec3{0, 0, 10}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetScreenRect(0, 0, 200, 100);
        view.SetViewWindow(Vec3{0, 0, 0}, Vec3{20, 10, 0});
        gCurrentView = &view;
        // The id can be looked up only after the font list has been filled above.
        sansId = FontNameToId(W("Arial"));
    }
    void TearDown() override {
        // The view is a member of the fixture, so the global pointer to it must not outlive the
        // test.
        gCurrentView = nullptr;
        DraftingFixture::TearDown();
    }

    // Writes the text's record for a file version and reads it into a new text.
    static int16_t RoundTrip(TextEntity& text, int fileVersion, int encoding, TextEntity& out) {
        // Holds the file version for as long as this function runs, for the writing as well as the
        // reading.
        SaveVersion version{int16_t(fileVersion)};
        std::FILE* file = std::tmpfile();
        EXPECT_EQ(text.WriteData(file, int16_t(encoding), fileVersion), kRecordDone);
        std::rewind(file);
        // The reader takes the character width from this setting, so it must match the version
        // before ReadData runs: version 11 sets 3, version 8 sets 2 and version 5 sets 1. The
        // setting stays after the return.
        SetBinaryCharWidth(fileVersion >= 9 ? 3 : fileVersion >= 6 ? 2 : 1);
        int16_t result = out.ReadData(file, int16_t(encoding));
        std::fclose(file);
        return result;
    }

    // The drawing calls that put text or lines on the canvas, as the recording library logs them.
    static std::vector<std::string> DrawnBy(TextEntity& text) {
        SysDC* dc = SYS_CreateMemoryContext(200, 100);
        std::vector<std::string> drawn;
        {
            // Makes the memory context the one that Draw writes to. The inner block ends this
            // before the context is deleted below.
            DrawingContextScope scope(dc);
            text.Draw(1);
            // rfind with position 0 tests for a prefix, so pen and colour calls are dropped and
            // drawn[0] is the first text or line.
            for (const std::string& call : SYS_RecordedCalls(dc))
                if (call.rfind("Draw", 0) == 0 || call.rfind("LineTo", 0) == 0)
                    drawn.push_back(call);
        }
        SYS_DeleteMemoryContext(dc);
        return drawn;
    }

    ViewRecord view;
    int16_t sansId = 0;
};

} // namespace

TEST_F(TextEntityTest, AngleSwitchesBetweenScreenFacingAndInPlane) {
    TextEntity text(Vec3{1, 1, 0}, u"Ab");
    EXPECT_EQ(text.attributes.subtype, kTextPlatform);
    // An angle other than zero cannot be shown by text that faces the screen, so the subtype
    // follows the angle in both directions.
    text.SetAngle(30.0f);
    EXPECT_EQ(text.attributes.subtype, kTextInPlane);
    text.SetAngle(0.0f);
    EXPECT_EQ(text.attributes.subtype, kTextPlatform);
    // The switch is limited to the platform and in-plane subtypes: text on a path keeps its
    // subtype at any angle.
    text.attributes.subtype = kTextOnPath;
    text.SetAngle(45.0f);
    EXPECT_EQ(text.attributes.subtype, kTextOnPath);
    text.attributes.subtype = kTextPlatform;
    text.SetFont(kStrokeFontId);
    // With the stroke font even an angle of zero gives in-plane text, so the font counts as well
    // as the angle.
    text.SetAngle(0.0f);
    EXPECT_EQ(text.attributes.subtype, kTextInPlane);
    EXPECT_FLOAT_EQ(text.GetAngle(), 0.0f);
}

TEST_F(TextEntityTest, NewTextTakesTheCurrentSettings) {
    // The settings must be in place before the text is built, since the constructor copies them.
    state->currentTextStyle.Set(sansId, kTextBold, 0.25f, 0.0f);
    state->lineAttributes.color = RgbColor{9, 8, 7};
    TextEntity text;
    EXPECT_EQ(text.Kind(), kTextKind);
    EXPECT_EQ(text.GetFont(), sansId);
    EXPECT_EQ(text.GetFontStyle(), kTextBold);
    EXPECT_DOUBLE_EQ(text.GetHeight(nullptr, true), 0.25);
    EXPECT_EQ(text.attributes.lineAttributes.color.red, 9);
    EXPECT_EQ(text.attributes.lineAttributes.lineType, 1);
    EXPECT_DOUBLE_EQ(text.data.normal.z, 1.0);
}

TEST_F(TextEntityTest, SplitAndLongestLine) {
    String longest;
    // The escaped literal is a backslash followed by P, which breaks a line just as \r does. Both
    // lines here have two characters, and the first one wins the tie.
    LongestTextLine(u"ab\\Pcd", longest);
    EXPECT_EQ(std::u16string(longest.Text()), u"ab");
    LongestTextLine(u"a\rbcd\\Pef", longest);
    EXPECT_EQ(std::u16string(longest.Text()), u"bcd");
    // A backslash followed by something other than P is ordinary text and does not split the line.
    LongestTextLine(u"single \\ line", longest);
    EXPECT_EQ(std::u16string(longest.Text()), u"single \\ line");

    std::u16string wide(300, u'x');
    // Marks the 300th character. A line that is too long is cut to 255 characters, and the last
    // place then holds the line's final character and not its 255th.
    wide.back() = u'Z';
    static char16_t lines[3][kTextChars];
    int count = 0;
    SplitTextLines(wide.c_str(), lines, &count, 3);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(std::u16string(lines[0]).size(), 255u);
    EXPECT_EQ(lines[0][254], u'Z');
    // Four lines for room of three: the fourth is dropped and the count stops at the number of
    // rows given.
    SplitTextLines(u"1\\P2\\P3\\P4", lines, &count, 3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::u16string(lines[2]), u"3");
}

TEST_F(TextEntityTest, BoxTextCornersIgnoreTheAngle) {
    TextEntity box;
    // The box is given by its top left and bottom right corners, but the corners come back from
    // the bottom left: c[0] is (0, 0), c[2] is (6, 4), and c[4] repeats c[0] to close the outline.
    Vec3 corners2[2] = {{0, 4, 0}, {6, 0, 0}};
    box.SetPoints(corners2, 2);
    box.attributes.subtype = kTextBox;
    box.data.style.SetAngle(30.0f);
    Vec3 c[5];
    box.GetBoxCorners(0, box.points[0], c);
    EXPECT_DOUBLE_EQ(c[0].x, 0);
    EXPECT_DOUBLE_EQ(c[0].y, 0);
    EXPECT_DOUBLE_EQ(c[2].x, 6);
    EXPECT_DOUBLE_EQ(c[2].y, 4);
    EXPECT_DOUBLE_EQ(c[4].y, c[0].y);
}

TEST_F(TextEntityTest, InPlaneBoxRotatesAboutTheAnchorAndGrowsForLines) {
    TextEntity text(Vec3{0, 0, 0}, u"abc");
    text.SetFont(kStrokeFontId);
    text.SetHeight(1.0, true);
    Vec3 c[5];
    text.GetBoxCorners(0, text.points[0], c);
    double width = text.GetWidth();
    EXPECT_NEAR(width, 3 * 0.7, 1e-9); // no stroke glyphs yet: every advance counts 0.7
    // The corners run bottom left, top left, top right, bottom right. With the anchor at the
    // bottom left, c[2] carries the width and c[1] the height.
    EXPECT_NEAR(c[2].x, width, 1e-9);
    EXPECT_NEAR(c[1].y, 1.0, 1e-9);
    text.SetAngle(90.0f);
    text.GetBoxCorners(0, text.points[0], c);
    // A quarter turn about the anchor takes the bottom right corner from (width, 0) to (0, width).
    EXPECT_NEAR(c[3].x, 0.0, 1e-9);
    EXPECT_NEAR(c[3].y, width, 1e-9);
    text.SetAngle(0.0f);
    text.SetText(u"ab\\Pcd");
    text.GetBoxCorners(0, text.points[0], c);
    // Each line takes 1.2 times the height. The second line puts the bottom 1.2 below the anchor,
    // and the top rises from 1.0 to 1.2, so the box is 2.4 high.
    EXPECT_NEAR(c[0].y, -1.2, 1e-9);
    EXPECT_NEAR(c[1].y, 1.2, 1e-9);
    // A stretched x axis stretches the width.
    text.data.xAxis = Vec3{2, 0, 0};
    // The longest line has two characters: 2 for the axis times 2 x 0.7 gives 2.8.
    EXPECT_NEAR(text.GetWidth(), 2 * 2 * 0.7, 1e-9);
}

TEST_F(TextEntityTest, PlatformTextWidthFollowsTheHeight) {
    TextEntity text(Vec3{0, 0, 0}, u"Hello");
    text.SetFont(uint16_t(sansId));
    text.SetHeight(1.0, true);
    double w1 = text.GetWidth();
    text.SetHeight(2.0, true);
    EXPECT_NEAR(w1, 5 * 8 / 18.0, 1e-9); // the recording measures 8 pixels a character
    EXPECT_NEAR(text.GetWidth(), 2 * w1, 1e-9);
    double above = 0, below = 0;
    EXPECT_DOUBLE_EQ(text.GetHeightParts(&above, &below, true), 2.0);
    // The height is shared out in the ratio 13 to 3: 2.0 gives 1.625 above the baseline and 0.375
    // below it.
    EXPECT_NEAR(above, 2.0 * 13 / 16, 1e-9); // the recording's ascent 13 and descent 3
    EXPECT_NEAR(below, 2.0 * 3 / 16, 1e-9);
}

TEST_F(TextEntityTest, TransformMovesMarkedCornersOnlyAndScalesHeights) {
    TextEntity box;
    Vec3 corners[2] = {{0, 4, 0}, {6, 0, 0}};
    box.SetPoints(corners, 2);
    box.attributes.subtype = kTextBox;
    int32_t marked = 1;
    // Marks the second corner alone, so (6, 0) goes to (7, 2) while the first corner keeps its
    // place.
    box.SetVertexMarks(1, &marked, 1);
    ::Transform move;
    move.Translate(move, 1, 2, 0);
    move.SetKind(kTransformTranslation);
    box.Transform(1, move, nullptr);
    EXPECT_DOUBLE_EQ(box.points[0].x, 0);
    EXPECT_DOUBLE_EQ(box.points[1].x, 7);
    EXPECT_DOUBLE_EQ(box.points[1].y, 2);

    TextEntity text(Vec3{1, 0, 0}, u"ab");
    text.SetHeight(0.5, true);
    ::Transform scale;
    scale.ScaleUniform(scale, 2.0);
    scale.SetKind(kTransformScaling);
    // The kind and the factor are set beside the matrix. The factor goes into the text's height,
    // 0.5 x 2 = 1.0, and the x axis stays a unit vector; stretching the axis too would count the
    // factor twice in the width.
    scale.SetScale(2.0);
    text.Transform(2, scale, nullptr);
    EXPECT_DOUBLE_EQ(text.points[0].x, 2.0);
    EXPECT_DOUBLE_EQ(text.GetHeight(nullptr, true), 1.0);
    EXPECT_NEAR(text.data.xAxis.Length(), 1.0, 1e-12);
    ::Transform turn;
    turn.SetCoordinateRotation(3, 90.0);
    text.Transform(2, turn, nullptr);
    // Turned text can no longer face the screen, so the subtype changes as it does for SetAngle.
    EXPECT_EQ(text.attributes.subtype, kTextInPlane);
    // Either sense of the quarter turn is accepted: the x axis must lie along y, up or down.
    EXPECT_NEAR(std::fabs(text.data.xAxis.y), 1.0, 1e-12);
    EXPECT_NEAR(text.data.normal.z, 1.0, 1e-12);
}

TEST_F(TextEntityTest, DuplicateCopiesTextAndLongTextWithANewId) {
    TextEntity text(Vec3{1, 2, 0}, u"abc");
    text.SetLongText(u"long");
    ::Transform move;
    move.Translate(move, 1, 0, 0);
    move.SetKind(kTransformTranslation);
    DrawingEntity* copy = text.Duplicate(&move);
    TextEntity* t = static_cast<TextEntity*>(copy);
    EXPECT_EQ(std::u16string(t->GetText()), u"abc");
    EXPECT_EQ(std::u16string(t->LongTextBuffer()), u"long");
    // Equal text in different buffers: a shared one would let an edit or the deletion of one text
    // reach into the other.
    EXPECT_NE(t->LongTextBuffer(), text.LongTextBuffer());
    EXPECT_NE(t->attributes.entityId, text.attributes.entityId);
    EXPECT_DOUBLE_EQ(t->points[0].x, 2);
    // Duplicate did not put the copy into the drawing, so it is deleted by hand.
    delete copy;
}

TEST_F(TextEntityTest, EachSubtypeDraws) {
    struct Case {
        uint8_t subtype;
        uint16_t font;
    } cases[] = {{kTextPlatform, uint16_t(sansId)},
                 {kTextInPlane, kStrokeFontId},
                 {kTextInPlane, uint16_t(sansId)},
                 {kTextOnPath, uint16_t(sansId)},
                 {kTextBox, uint16_t(sansId)}};
    // "T" of the stroke font: two strokes.
    WriteInstallFile("Environ/plotter.txt", "84 0.6\n2\n2 1\n0 1 0.6 1\n2 1\n0.3 1 0.3 0\n");
    // Loads the file just written: character 84, "T", of width 0.6, with a bar from (0, 1) to
    // (0.6, 1) and a stem from (0.3, 1) down to (0.3, 0).
    LoadPlotterFont();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.subtype));
        TextEntity text(Vec3{2, 5, 0}, u"Text");
        text.SetFont(c.font);
        text.SetHeight(2.0, true);
        // Set directly and after the setters, so that each case draws the subtype it names, even
        // in-plane text at an angle of zero.
        text.attributes.subtype = c.subtype;
        if (c.subtype == kTextBox) {
            // A box needs two corners and draws its long text instead of the short one, which is
            // why the check below looks for other words.
            Vec3 corners[2] = {{2, 8, 0}, {15, 2, 0}};
            text.SetPoints(corners, 2);
            text.SetLongText(u"Boxed words");
        }
        text.Regenerate();
        std::vector<std::string> drawn = DrawnBy(text);
        ASSERT_FALSE(drawn.empty());
        if (c.subtype == kTextBox)
            EXPECT_NE(drawn[0].find("Boxed words"), std::string::npos) << drawn[0];
        else if (c.font == kStrokeFontId)
            EXPECT_EQ(drawn[0].rfind("LineTo", 0), 0u) << drawn[0]; // the strokes of "T"
        else
            EXPECT_NE(drawn[0].find("Text"), std::string::npos) << drawn[0];
    }
    // The glyphs are shared by the whole program. Left loaded, they would change widths in tests
    // that count on 0.7 for each missing glyph.
    FreeStrokeFont();
    // A data text has nothing to show but is kept by the writer.
    TextEntity data;
    data.attributes.subtype = kTextData;
    EXPECT_EQ(data.Reserved1(), 1);
    EXPECT_EQ(TextEntity().Reserved1(), 0);
}

TEST_F(TextEntityTest, ASelectedTextShowsInTheHighlightColour) {
    TextEntity text(Vec3{2, 5, 0}, u"Text");
    text.SetFont(uint16_t(sansId));
    text.SetHeight(2.0, true);
    text.attributes.lineAttributes.color = RgbColor{0, 0, 255};
    text.Regenerate();
    prefs.SelectMode = 1; // selected entities shown in the selection colour
    // The colour the pen had when the text was drawn, in either form the drawing layer takes it.
    const auto colourOfText = [&] {
        SysDC* dc = SYS_CreateMemoryContext(200, 100);
        std::string colour;
        {
            DrawingContextScope scope(dc);
            text.Draw(1);
            for (const std::string& call : SYS_RecordedCalls(dc)) {
                if (call.rfind("DrawText", 0) == 0)
                    break;
                // "SetColorRGB " is 12 characters long, so what remains is "r g b". For ApplyPen
                // the colour is the last field, a single number.
                if (call.rfind("SetColorRGB", 0) == 0)
                    colour = call.substr(12);
                else if (call.rfind("ApplyPen", 0) == 0)
                    colour = call.substr(call.rfind(' ') + 1);
            }
        }
        SYS_DeleteMemoryContext(dc);
        return colour;
    };
    // Gives a colour in both notations, the three parts and the single value, so that the test
    // does not depend on which call set it.
    const auto either = [](int r, int g, int b) {
        return std::vector<std::string>{std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b),
                                        std::to_string(SysColorValue(r, g, b))};
    };
    const std::vector<std::string> own = either(0, 0, 255), highlight = either(255, 0, 0);
    text.attributes.selected = 0;
    std::string drawn = colourOfText();
    EXPECT_TRUE(drawn == own[0] || drawn == own[1]) << drawn;
    // Just the flag changes and the text is not regenerated, so the highlight must be chosen while
    // drawing.
    text.attributes.selected = 1;
    drawn = colourOfText();
    EXPECT_TRUE(drawn == highlight[0] || drawn == highlight[1]) << drawn;
}

TEST_F(TextEntityTest, PicksInsideItsBoxOnScreen) {
    TextEntity text(Vec3{2, 5, 0}, u"Picked");
    text.SetFont(uint16_t(sansId));
    text.SetHeight(2.0, true);
    // The text stands on (2, 5) and is 2 high, so the points lie inside, left of it, above it and
    // exactly on its corner, which counts as a hit.
    struct Case {
        double x, y;
        bool hit;
    } cases[] = {{3, 5.5, true}, {1, 5.5, false}, {3, 9.5, false}, {2.0, 5.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        int32_t x = 0, y = 0;
        view.WorldToScreen(c.x, c.y, 0, &x, &y);
        EXPECT_EQ(text.BoxContainsPixel(x, y), c.hit);
        // One pixel of tolerance to each side. The misses are at least ten pixels away from the
        // box, so the tolerance cannot turn them into hits.
        PickBox box = PickBoxFromScreenRect(x - 1, y - 1, x + 1, y + 1);
        SelectRequest request;
        PickRecord record;
        EXPECT_EQ(text.PickTest(&request, &box, &record), c.hit ? 1 : 0);
        if (c.hit) {
            EXPECT_EQ(record.entity, &text);
            EXPECT_NEAR(record.hitPoints[0].z, 0.0, 1e-9); // on the text's plane
        }
    }
}

TEST_F(TextEntityTest, RecordRoundTripsInEveryVersion) {
    struct Case {
        // Each file version leads to another record version, and both encodings are tried with
        // each.
        int fileVersion;
        int16_t recordVersion;
    } cases[] = {{5, 1}, {8, 2}, {10, 3}, {11, 4}};
    for (const Case& c : cases) {
        for (int encoding : {kFileBinaryDrawing, kFileTextDrawing}) {
            SCOPED_TRACE(testing::Message() << c.fileVersion << " " << encoding);
            TextEntity text(Vec3{0, 0, 0}, u"Size 10\u00b0 \u00d8");
            text.SetFont(uint16_t(sansId));
            text.SetFontStyle(kTextItalic);
            text.SetHeight(0.375, true);
            text.SetAngle(12.5f);
            // Axes turned by a quarter, unlike those of a new text, so values that were not read
            // back would show.
            text.data.xAxis = Vec3{0, 1, 0};
            text.data.yAxis = Vec3{-1, 0, 0};
            text.SetBoxAlignment(2);
            text.SetLongText(u"Long text");
            TextEntity read;
            ASSERT_EQ(RoundTrip(text, c.fileVersion, encoding, read), kRecordDone);
            EXPECT_EQ(std::u16string(read.GetText()), u"Size 10\u00b0 \u00d8");
            EXPECT_EQ(read.GetFont(), sansId);
            EXPECT_EQ(read.GetFontStyle(), kTextItalic);
            EXPECT_FLOAT_EQ(read.data.style.height, 0.375f);
            EXPECT_FLOAT_EQ(read.GetAngle(), 12.5f);
            EXPECT_DOUBLE_EQ(read.data.xAxis.y, 1.0);
            EXPECT_DOUBLE_EQ(read.data.yAxis.x, -1.0);
            // The long text and the box alignment are kept from file version 6 on. In a version 5
            // record the long text is lost, and the reader leaves it null.
            if (c.fileVersion >= 6) {
                EXPECT_EQ(read.GetBoxAlignment(), 2);
                ASSERT_NE(read.LongTextBuffer(), nullptr);
                EXPECT_EQ(std::u16string(read.LongTextBuffer()), u"Long text");
            } else {
                EXPECT_EQ(read.LongTextBuffer(), nullptr);
            }
        }
    }
}

TEST_F(TextEntityTest, TextLengthsByVersion) {
    // 255 characters is the longest text kept. Record version 3 gives back one fewer, and version
    // 4 gives back all of them.
    std::u16string wide(255, u'w');
    TextEntity text(Vec3{0, 0, 0}, wide.c_str());
    text.SetLongText(u"smile \u263a");
    TextEntity read10, read11, read8;
    RoundTrip(text, 10, kFileBinaryDrawing, read10);
    RoundTrip(text, 11, kFileBinaryDrawing, read11);
    RoundTrip(text, 8, kFileBinaryDrawing, read8);
    EXPECT_EQ(std::u16string(read10.GetText()).size(), 254u);
    EXPECT_EQ(std::u16string(read11.GetText()).size(), 255u);
    // Version 8 keeps one byte a character, so a character that does not fit becomes a question
    // mark and the rest of the text survives.
    EXPECT_EQ(std::u16string(read8.LongTextBuffer()), u"smile ?");
    EXPECT_EQ(std::u16string(read11.LongTextBuffer()), u"smile \u263a");
}

TEST_F(TextEntityTest, OldCharacterCodesAreRepaired) {
    // Version 3: the degree and diameter codes, then the accented letters of that version.
    TextEntity text(Vec3{0, 0, 0}, u"\u00a1\u00bc\u00a5\u00af\u00c8\u00e9\u008e\u0083\u00e4A");
    TextEntity read;
    RoundTrip(text, 10, kFileBinaryDrawing, read);
    // Place by place: a1 and bc become the degree sign, a5 and af the diameter sign, e9 becomes È,
    // 8e é and 83 É. The codes c8 and e4 become an underscore, and plain "A" stays as it is.
    EXPECT_EQ(std::u16string(read.GetText()), u"\u00b0\u00b0\u00d8\u00d8_\u00c8\u00e9\u00c9_A");
    // Version 4 repairs only the degree and diameter codes.
    TextEntity read4;
    RoundTrip(text, 11, kFileBinaryDrawing, read4);
    // The first four characters change and the rest come through untouched; repairing the accented
    // letters here too would spoil characters that are already right.
    EXPECT_EQ(std::u16string(read4.GetText()), u"\u00b0\u00b0\u00d8\u00d8\u00c8\u00e9\u008e\u0083\u00e4A");
}

TEST_F(TextEntityTest, RefusedAndDamagedRecords) {
    TextEntity text(Vec3{0, 0, 0}, u"keep");
    // This encoding is refused before the file is used, so even a null file is allowed.
    EXPECT_EQ(text.ReadData(nullptr, kFileRawBytes), kRecordNotThis);
    // Record version 5 is not read.
    Bytes version5 = {0, 0, 0, 10, 0, 5, 0, 0, 0, 0};
    std::FILE* file = FileOf(version5);
    EXPECT_EQ(text.ReadData(file, kFileBinaryDrawing), kRecordNotThis);
    std::fclose(file);

    // A long text whose stored length runs past the end of the record: never read past the file,
    // and the text keeps what it had.
    text.SetLongText(u"ab");
    SaveVersion version{11};
    file = std::tmpfile();
    text.WriteData(file, kFileBinaryDrawing, 11);
    Bytes bytes = Contents(file);
    std::fclose(file);
    // The long-text length is the short just before the last 3 wide characters ("ab" and the NUL).
    size_t at = bytes.size() - 6 - 2;
    // Confirms that the offset hits the length, whose low byte is 3, before it is overwritten.
    ASSERT_EQ(bytes[at + 1], 3);
    // Makes the length 0x7FFF, the largest positive short: 32767 characters are promised where
    // three are stored.
    bytes[at] = 0x7F;
    bytes[at + 1] = 0xFF;
    file = FileOf(bytes);
    TextEntity damaged(Vec3{0, 0, 0}, u"before");
    EXPECT_EQ(damaged.ReadData(file, kFileBinaryDrawing), kRecordFailed);
    std::fclose(file);
    // Reading is all or nothing here: the short text in this record was intact, yet it is not
    // taken over when the long text fails.
    EXPECT_EQ(std::u16string(damaged.GetText()), u"before");
    EXPECT_EQ(damaged.LongTextBuffer(), nullptr);

    // Character data cut short in a version-1 record.
    Bytes cut = {0, 0, 0, 40, 0, 1, 'a', 'b'};
    file = FileOf(cut);
    // A version 1 record has one byte a character. The width is shared by all readers, so it is
    // set back to 3 after the read.
    SetBinaryCharWidth(1);
    EXPECT_EQ(damaged.ReadData(file, kFileBinaryDrawing), kRecordFailed);
    SetBinaryCharWidth(3);
    std::fclose(file);
    EXPECT_EQ(std::u16string(damaged.GetText()), u"before");
}

TEST_F(TextEntityTest, UndoOfTheTextDataRestoresTextAndLongTextBothWays) {
    UndoList undo;
    UndoList* saved = gUndoList;
    // Recording goes to the global list. This one is local, so the old pointer is put back before
    // the test ends.
    gUndoList = &undo;
    TextEntity* text = new TextEntity(Vec3{0, 0, 0}, u"first");
    drawing.AddEntity(text);
    text->SetLongText(u"one");
    undo.InitList(u"Edit text");
    // Stores the text data as it is now, so it must come before the changes, between InitList,
    // which opens the step, and CloseList, which ends it.
    text->RecordUndo(7, 0);
    undo.CloseList();
    text->SetText(u"second");
    // Longer than "one", so undo and redo have to cope with long texts of different sizes and
    // cannot reuse a buffer blindly.
    text->SetLongText(u"a much longer long text than before");
    text->SetHeight(3.0, true);
    undo.Undo(1, 0);
    EXPECT_EQ(std::u16string(text->GetText()), u"first");
    EXPECT_EQ(std::u16string(text->LongTextBuffer()), u"one");
    // Redo brings back the state that undo replaced, including the height, which was changed after
    // recording.
    undo.Redo(1, 0);
    EXPECT_EQ(std::u16string(text->GetText()), u"second");
    EXPECT_EQ(std::u16string(text->LongTextBuffer()), u"a much longer long text than before");
    EXPECT_DOUBLE_EQ(text->GetHeight(nullptr, true), 3.0);
    // Drops the stored steps while the text they refer to still exists and before the list is
    // replaced.
    undo.ClearAll();
    gUndoList = saved;
}

TEST_F(TextEntityTest, CopiedTextDataOwnsItsLongText) {
    TextEntity text(Vec3{0, 0, 0}, u"first");
    text.SetLongText(u"one");
    TextEntity other(Vec3{0, 0, 0}, u"x");
    other.CopyTextData(text);
    EXPECT_EQ(std::u16string(other.GetText()), u"first");
    EXPECT_EQ(std::u16string(other.LongTextBuffer()), u"one");
    // other has a buffer of its own, so both texts can be destroyed at the end of the test without
    // freeing the same memory twice.
    EXPECT_NE(other.LongTextBuffer(), text.LongTextBuffer());
}
