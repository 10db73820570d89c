// Drawing primitives on an off-screen canvas: inverting pens that erase what they drew, the fill
// patterns, single pixels of lines, pen styles, text and the font cache.
#include "Platform/SysDraw.h"

#include "Drafting/Fonts.h"
#include "Model/RgbColor.h"
#include "Platform/QtApp.h"
#include "Platform/QtDraw.h"
#include "Platform/SysFonts.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Draws on a 64 x 48 memory canvas and checks the result by reading pixels back, mostly by
// counting those that differ from the background. The drawing calls take no canvas argument: they
// work on the current context, whose pen, colours and font are set by earlier calls. The fixture
// therefore makes a new context current for each test and gives it a white background, black
// colour and a plain pen. Pixel values are read as 0xRRGGBB.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0x000000;

// Owns the canvas for one test. The pattern bitmaps are loaded here too, because pattern fills
// draw nothing without them.
class SysDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs a GUI application object before fonts can be used.
        EnsureGuiApplication();
        SYS_LoadPatternBitmaps();
        dc = SYS_CreateMemoryContext(64, 48);
        ASSERT_NE(dc, nullptr);
        SYS_SetDrawingContext(dc);
        SYS_SetBackColor(RgbColor{255, 255, 255});
        SYS_SetColorRGB(RgbColor{0, 0, 0});
        SYS_SetPen(0, 1, 1);
    }
    void TearDown() override { SYS_DeleteMemoryContext(dc); }

    // Adds one for each pixel whose colour differs. On a canvas cleared to white, CountNot(kWhite)
    // is thus the number of pixels drawn, at most 64 * 48 = 3072.
    int CountNot(int32_t color) const {
        int n = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                n += SYS_GetContextPixel(dc, x, y) != color;
        return n;
    }
    // A deep copy, so later drawing on the canvas can't alter the picture kept for comparison.
    QImage Snapshot() const { return dc->image->copy(); }
    // Something to draw over: stripes of colours, so that an inverting pen changes every pixel.
    void PaintBackground() {
        // Red reaches 63 * 4 = 252 and green 47 * 5 = 235, so both fit a byte; only the product
        // needs the mask.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                SYS_SetPixel(x, y, x * 4, y * 5, (x * y) & 255);
    }

    SysDC* dc = nullptr;
};

TEST_F(SysDrawTest, LineToTheSamePointSetsOnePixel) {
    SYS_MoveTo(10, 10);
    SYS_LineTo(10, 10);
    EXPECT_EQ(CountNot(kWhite), 1);
    EXPECT_EQ(SYS_GetContextPixel(dc, 10, 10), kBlack);

    // Kind 7 paints the whole canvas white again, so the next count starts from zero.
    SYS_FillRect(7, 0, 0, 64, 48, 0);
    SYS_DrawLine(20, 5, 20, 5);
    EXPECT_EQ(CountNot(kWhite), 1);
    EXPECT_EQ(SYS_GetContextPixel(dc, 20, 5), kBlack);
}

TEST_F(SysDrawTest, LinesIncludeBothEndsAndLineToLeavesItsEnd) {
    SYS_DrawLine(2, 3, 11, 3);
    // Columns 2 to 11 with both ends are 10 pixels; SYS_LineTo below stops before column 11 and
    // sets 9.
    EXPECT_EQ(CountNot(kWhite), 10);
    SYS_FillRect(7, 0, 0, 64, 48, 0);
    SYS_MoveTo(2, 3);
    SYS_LineTo(11, 3);
    EXPECT_EQ(CountNot(kWhite), 9);
    EXPECT_EQ(SYS_GetContextPixel(dc, 11, 3), kWhite);
}

TEST_F(SysDrawTest, NoContextDrawsNothing) {
    SYS_SetDrawingContext(nullptr);
    EXPECT_EQ(SYS_DrawLine(1, 1, 5, 5), 0);
    EXPECT_EQ(SYS_FillRect(2, 0, 0, 10, 10, 0), 0);
    EXPECT_EQ(SYS_DrawText(5, 20, String(u"x"), 0), 0);
    // Starts nonzero to prove that the call writes a height of 0 even when there is no context.
    int32_t h = 5;
    EXPECT_EQ(SYS_GetTextExtent(String(u"x"), &h), 0);
    EXPECT_EQ(h, 0);
    // The canvas is made current again only to confirm that none of the calls above reached it.
    SYS_SetDrawingContext(dc);
    EXPECT_EQ(CountNot(kWhite), 0);
}

TEST_F(SysDrawTest, LineKindsChooseThePenStyle) {
    struct Case {
        int16_t kind;
        int style;
    };
    // Kind 0 gives style 0, kind 1 style 1, and 26 or 1000 to 1003 style 2. Other values, negative
    // ones included, give style 3; 999 and 1004 probe the two edges of the range.
    const Case cases[] = {{0, 0},    {1, 1},   {26, 2},   {1000, 2}, {1001, 2}, {1002, 2},
                          {1003, 2}, {999, 3}, {1004, 3}, {2, 3},    {-5, 3}};
    for (const Case& c : cases) {
        SYS_SetPen(0, 1, c.kind);
        EXPECT_EQ(dc->penStyle, c.style) << "line kind " << c.kind;
    }
}

TEST_F(SysDrawTest, DottedPenLeavesGaps) {
    SYS_SetPen(0, 1, 26);
    SYS_DrawLine(0, 5, 40, 5);
    // A solid line from 0 to 40 would set 41 pixels. The loose bounds demand gaps without fixing
    // the exact dot pattern.
    const int drawn = CountNot(kWhite);
    EXPECT_GT(drawn, 10);
    EXPECT_LT(drawn, 35);
}

// Each shape drawn twice with the inverting pen leaves the canvas exactly as it was.
TEST_F(SysDrawTest, InvertingShapesDrawnTwiceRestoreTheCanvas) {
    PaintBackground();
    const int32_t xs[] = {5, 40, 10, 30, 20}, ys[] = {5, 8, 40, 35, 2};
    // The polygon's lambda refers to xs and ys by reference, so both arrays must outlive this
    // list.
    const std::vector<std::pair<const char*, std::function<void()>>> shapes = {
        {"line", [] { SYS_DrawLine(3, 4, 50, 30); }},
        {"steep line", [] { SYS_DrawLine(60, 1, 55, 46); }},
        {"point line", [] { SYS_DrawLine(7, 7, 7, 7); }},
        {"rectangle outline", [] { SYS_DrawRectOutline(4, 4, 40, 30); }},
        {"dashed line",
         [] {
             SYS_SetPen(2, 1, 5);
             SYS_DrawLine(0, 20, 63, 22);
         }},
        {"wide line",
         [] {
             SYS_SetPen(2, 3, 1);
             SYS_DrawLine(5, 40, 60, 10);
         }},
        {"ellipse", [] { SYS_FillEllipse(2, 10, 10, 40, 30, 0); }},
        {"rounded rectangle", [] { SYS_FillRect(6, 8, 8, 50, 40, 4); }},
        {"triangle",
         [] {
             SYS_FillTriangle(RgbColor{200, 30, 90}, 3, 3, 60, 20, 20, 45);
         }},
        {"inverted rectangle", [] { SYS_FillRect(3, 10, 10, 30, 30, 0); }},
        {"inverted frame", [] { SYS_FillRect(9, 10, 10, 30, 30, 0); }},
        {"inverted polygon", [&] { SYS_FillPolygon(0, 5, xs, ys, 2); }},
        {"cross", [] { SYS_InvertCross(20, 20); }},
        {"point marker", [] { SYS_DrawPointMarker(30, 30, 2); }},
    };
    for (const auto& [name, draw] : shapes) {
        // Some shapes select a pen of their own, so the plain inverting pen is set before each of
        // the two drawings; both then start from the same state.
        SYS_SetPen(2, 1, 1);
        const QImage before = Snapshot();
        draw();
        // Without this check a shape that draws nothing would pass the restore test below.
        EXPECT_NE(Snapshot(), before) << name << " drew nothing";
        SYS_SetPen(2, 1, 1);
        draw();
        EXPECT_EQ(Snapshot(), before) << name;
    }
}

TEST_F(SysDrawTest, MergePenOrsWithTheCanvas) {
    SYS_FillRect(2, 0, 0, 64, 48, 0); // black
    SYS_SetColorRGB(RgbColor{0x10, 0x20, 0x40});
    SYS_SetPixel(5, 5, 0x01, 0x02, 0x04);
    SYS_SetPen(10, 1, 1);
    SYS_DrawLine(5, 5, 5, 5);
    // Each channel is combined by OR: 0x10 | 0x01 = 0x11, 0x20 | 0x02 = 0x22, 0x40 | 0x04 = 0x44.
    EXPECT_EQ(SYS_GetContextPixel(dc, 5, 5), 0x112244);
}

TEST_F(SysDrawTest, EachFillPatternMatchesItsRows) {
    SYS_SetBackColor(RgbColor{255, 255, 255});
    SYS_SetColorRGB(RgbColor{0, 0, 0});
    for (int16_t slot = 0; slot <= 39; ++slot) {
        SYS_FillRect(4, 0, 0, 16, 16, slot);
        // Slots 0 and 39 have no look of their own here: both are drawn as pattern 20.
        const int shown = slot == 0 || slot == 39 ? 20 : slot;
        for (int y = 0; y < 16; ++y) {
            const uint8_t row = SYS_PatternRow(int16_t(shown), y % 8);
            for (int x = 0; x < 16; ++x) {
                // The highest bit is the leftmost pixel, and a set bit shows the back colour. Row
                // 0 of pattern 9 is 0x4E, binary 01001110, so x = 0 is black, x = 1 white and x =
                // 2 black. The pattern repeats every 8 pixels.
                const int32_t expected = (row >> (7 - x % 8)) & 1 ? kWhite : kBlack;
                ASSERT_EQ(SYS_GetContextPixel(dc, x, y), expected)
                    << "pattern " << slot << " at " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(SYS_PatternRow(9, 0), 0x4E);
    EXPECT_EQ(SYS_PatternRow(38, 7), 0xF7);
    // A number past the last pattern gives an empty row.
    EXPECT_EQ(SYS_PatternRow(40, 0), 0);
}

TEST_F(SysDrawTest, PatternsAreNotDrawnBeforeTheyAreLoaded) {
    SYS_FreePatternBitmaps();
    SYS_FillRect(4, 0, 0, 16, 16, 1);
    EXPECT_EQ(CountNot(kWhite), 0);
    SYS_LoadPatternBitmaps();
    SYS_FillRect(4, 0, 0, 16, 16, 1);
    // 16 * 16 = 256: pattern 1 covers the whole rectangle in the drawing colour.
    EXPECT_EQ(CountNot(kWhite), 256);
}

TEST_F(SysDrawTest, FillRectKindsExcludeRightAndBottom) {
    SYS_FillRect(2, 2, 2, 6, 5, 0);
    // Columns 2 to 5 and rows 2 to 4 are filled, 4 * 3 = 12 pixels.
    EXPECT_EQ(CountNot(kWhite), 12);
    SYS_FillRect(7, 0, 0, 64, 48, 0);
    SYS_FillRect(5, 2, 2, 6, 6, 0); // a frame of 4 x 4
    // The border of a 4 x 4 square is 16 - 4 = 12 pixels. Unknown kinds, such as 42 below, must
    // leave that count alone.
    EXPECT_EQ(CountNot(kWhite), 12);
    SYS_FillRect(0, 0, 0, 64, 48, 0); // kind 0 does nothing
    SYS_FillRect(42, 0, 0, 64, 48, 0);
    EXPECT_EQ(CountNot(kWhite), 12);
}

TEST_F(SysDrawTest, PolygonsFillEvenOdd) {
    // A five-pointed star: its centre lies inside twice and stays empty.
    const int32_t xs[] = {32, 44, 14, 50, 20}, ys[] = {2, 44, 16, 16, 44};
    SYS_FillPolygon(1, 5, xs, ys, 1);
    EXPECT_EQ(SYS_GetContextPixel(dc, 32, 24), kWhite);
    // Near the upper tip the outline encloses the pixel once, an odd number, so it is filled.
    EXPECT_EQ(SYS_GetContextPixel(dc, 32, 8), kBlack);
}

TEST_F(SysDrawTest, TextIsDrawnAlignedAndAnEmptyTextIsNot) {
    SYS_BuildFontList();
    SYS_SelectFont(SYS_GetDefaultFontIndex(), 20, 0, 0);
    EXPECT_EQ(SYS_DrawText(10, 30, String(), 0), 0);
    EXPECT_EQ(CountNot(kWhite), 0);
    // Alignment 2 makes x = 60 the right edge of the text, which the column limits below confirm.
    EXPECT_EQ(SYS_DrawText(60, 30, String(u"W"), 2), 1);
    EXPECT_GT(CountNot(kWhite), 10);
    // Both start outside the canvas, so the first drawn pixel replaces them.
    int leftmost = 64, rightmost = -1;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (SYS_GetContextPixel(dc, x, y) != kWhite) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    int32_t height = 0;
    const int32_t width = SYS_GetTextExtent(String(u"W"), &height);
    EXPECT_GT(height, 15);
    EXPECT_LE(rightmost, 60);
    // The text may begin one pixel left of its measured width.
    EXPECT_GE(leftmost, 60 - width - 1);
}

TEST_F(SysDrawTest, FontSelectionIsCachedUnlessAskedAgain) {
    SYS_BuildFontList();
    const int index = SYS_GetDefaultFontIndex();
    SYS_SelectFont(index, 17, 0, 0);
    // The baseline is taken after the first selection; repeating the same request must not raise
    // it.
    const int32_t made = SYS_FontsCreated();
    SYS_SelectFont(index, 17, 0, 0);
    EXPECT_EQ(SYS_FontsCreated(), made);
    SYS_SelectFont(index, 17, 0x80, 0);
    SYS_SelectFont(index, 17, 0x80, 0);
    // The 0x80 flag bypasses the cache, so each of the two calls creates a font.
    EXPECT_EQ(SYS_FontsCreated(), made + 2);
    SYS_SelectFont(index, 17, 0, 30.0);
    // The escapement is kept in tenths of a degree, so 30.0 becomes 300, while a tiny angle such
    // as 1e-15 becomes 0.
    EXPECT_EQ(SYS_GetFontEscapement(dc), 300);
    SYS_SelectFont(index, 17, 0, 1e-15);
    EXPECT_EQ(SYS_GetFontEscapement(dc), 0);
    SYS_SelectFont(gFontList->Count(), 17, 0x80, 0); // no such entry: nothing
    // Two forced selections and two changes of angle make four. The index one past the end adds
    // nothing, even with the flag set.
    EXPECT_EQ(SYS_FontsCreated(), made + 4);
    int32_t ascent = 0, descent = 0;
    SYS_GetTextMetrics(&ascent, &descent);
    EXPECT_GT(ascent, descent);
    EXPECT_GT(descent, 0);
}

TEST_F(SysDrawTest, ScopePutsThePreviousContextBack) {
    SysDC* other = SYS_CreateMemoryContext(4, 4);
    {
        DrawingContextScope scope(other);
        EXPECT_EQ(gCurrentDC, other);
        // A scope over null leaves the current context as it is. It is destroyed before the outer
        // scope, which then puts dc back.
        DrawingContextScope none(nullptr);
        EXPECT_EQ(gCurrentDC, other);
    }
    EXPECT_EQ(gCurrentDC, dc);
    // Deleted only after the scope has ended and it is no longer current.
    SYS_DeleteMemoryContext(other);
}

} // namespace

#include "Drafting/TextStyle.h"

namespace {

TEST_F(SysDrawTest, TextInARectangleWrapsInsideIt) {
    SYS_BuildFontList();
    TextStyle style;
    style.fontId = uint16_t(SYS_GetDefaultFontIndex());
    style.pixelSize = 10;
    // A null text counts as success but draws nothing.
    EXPECT_EQ(SYS_DrawTextInRect(-1, style, 0, 2, 2, 30, 46, nullptr), 1);
    EXPECT_EQ(CountNot(kWhite), 0);
    SYS_DrawTextInRect(-1, style, 0, 2, 2, 30, 46, u"one two three four");
    int lowest = -1, rightmost = -1;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (SYS_GetContextPixel(dc, x, y) != kWhite) {
                lowest = std::max(lowest, y);
                rightmost = std::max(rightmost, x);
            }
    // The right edge, 30, is exclusive. Text of 10 pixels starting at y = 2 gets below row 20 only
    // by wrapping.
    EXPECT_LT(rightmost, 30);
    EXPECT_GT(lowest, 20); // broken over several lines
    int32_t height = 0;
    EXPECT_GT(SYS_GetTextExtentWithFont(style, String(u"one"), &height), 5);
    EXPECT_GE(height, 10);
}

} // namespace

namespace {

TEST_F(SysDrawTest, LinesFarBeyondTheCanvasAreClippedNotWalked) {
    // The ends lie 4,000,000,000 apart, more than a 32-bit int can hold, so neither the length nor
    // the steps may be computed in that type. Only the 64 visible pixels of the row are set.
    SYS_DrawLine(-2000000000, 10, 2000000000, 10);
    EXPECT_EQ(CountNot(kWhite), 64);
    SYS_SetPen(2, 1, 1);
    SYS_DrawLine(-2000000000, 10, 2000000000, 10);
    // The inverting pen turns the same 64 black pixels white again.
    EXPECT_EQ(CountNot(kWhite), 0);
    // The width and height of this rectangle, 4,294,967,295 each, overflow 32 bits as well.
    SYS_FillRect(2, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0);
    EXPECT_EQ(CountNot(kBlack), 0);
}

} // namespace
