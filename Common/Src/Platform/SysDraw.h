// The drawing primitives of the program: one current drawing context, the pen, colours, fill
// patterns, lines, fills and text. Implemented over Qt (a persistent canvas painted at once) and by
// the recording library PlatformRecording for headless tests of other areas.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

struct RgbColor;
struct TextStyle;
struct SysDC; // a drawing context: a window's canvas, a memory canvas, a printer page

// The current drawing context; null means there is none and every primitive does nothing.
extern SysDC* gCurrentDC;

// A colour value as the native context takes it: blue x 65536 + green x 256 + red, 2 in the top byte.
constexpr uint32_t SysColorValue(int red, int green, int blue) {
    return 0x02000000u | (uint32_t(blue & 255) << 16) | (uint32_t(green & 255) << 8) | uint32_t(red & 255);
}

// A context over a memory canvas of the given size, white; for off-screen drawing (and tests).
SysDC* SYS_CreateMemoryContext(int32_t width, int32_t height);
// Deletes a context made by SYS_CreateMemoryContext; clears gCurrentDC when it was current.
void SYS_DeleteMemoryContext(SysDC* dc);
// The canvas pixel of a memory context as red x 65536 + green x 256 + blue; -1 outside or no context.
int32_t SYS_GetContextPixel(SysDC* dc, int32_t x, int32_t y);
// Copies a memory context's canvas into the current context with its top-left corner at (x, y).
void SYS_CopyContext(SysDC* source, int32_t x, int32_t y);

// Makes a context current for its scope and puts the previous one back; a null context changes
// nothing.
class DrawingContextScope {
public:
    explicit DrawingContextScope(SysDC* dc);
    ~DrawingContextScope();
    DrawingContextScope(const DrawingContextScope&) = delete;
    DrawingContextScope& operator=(const DrawingContextScope&) = delete;

private:
    SysDC* mPrevious = nullptr;
    bool mRemembered = false;
};

// Context and pens.
SysDC* SYS_SetDrawingContext(SysDC* dc);
// Selects a pen of the native style (0 null, 1 solid, 2 dotted, 3 dashed), width and colour value;
// the text colour follows the pen colour.
void SYS_ApplyPen(int32_t style, int32_t width, uint32_t color);
// Mode 2 not-exclusive-or (drawing twice restores), 10 merge, anything else copy. Line kind 0 null
// pen, 1 solid, 26 and 1000-1003 dotted, any other dashed.
void SYS_SetPen(int16_t mode, int16_t width, int16_t lineKind);
int32_t SYS_SetPenWidth(int32_t width);
void SYS_SetForeColor(uint32_t color);

// Colours: an index of the named-colour table, or an RgbColor.
void SYS_SetColorIndex(int16_t index);
void SYS_SetColorRGB(const RgbColor& rgb);
// Sets the context's background colour and transparent background mode; gives the previous colour.
RgbColor SYS_SetBackColor(const RgbColor& rgb);
void SYS_SetWindowBackColor(int16_t windowNumber, const RgbColor& rgb);
// A system colour by code (low 8 bits); into *out, or a shared record when out is null.
RgbColor& SYS_GetSystemColor(int32_t code, RgbColor* out);

// Lines and shapes, in device pixels of the current context; rectangles exclude right and bottom.
int32_t SYS_MoveTo(int32_t x, int32_t y);
int32_t SYS_LineTo(int32_t x, int32_t y);
int32_t SYS_DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t SYS_DrawDottedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t SYS_DrawRectOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t SYS_SetPixel(int32_t x, int32_t y, int red, int green, int blue);
// Kind 0 background, 1 foreground, 2 inverted: the 4 x 4 square round the point.
void SYS_DrawPointMarker(int32_t x, int32_t y, int16_t kind);
// An inverted cross; drawing it again erases it.
void SYS_InvertCross(int32_t x, int32_t y);
// Kinds: -1 button face, 1 background, 2 foreground, 3 invert, 4 and 10 pattern, 5 frame, 6 and 8
// rounded rectangle, 7 white, 9 inverted two-pixel frame; others nothing. Pattern slots 0-39.
int32_t SYS_FillRect(int16_t kind, int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t pattern);
// Kinds 1 background, 2 foreground, 4 pattern, 5 outline only; the outline uses the current pen.
int32_t SYS_FillEllipse(int16_t kind, int32_t left, int32_t top, int32_t right, int32_t bottom,
                        int16_t pattern);
// Even-odd region of `count` points: kind 0 pattern 20, 1 and 10 pattern `pattern`, 2 and -2 invert.
int32_t SYS_FillPolygon(int16_t pattern, int32_t count, const int32_t* xs, const int32_t* ys, int16_t kind);
int32_t SYS_FillTriangle(const RgbColor& rgb, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                         int32_t y3);
// The same for many triangles at once (six corner coordinates each, x1 y1 x2 y2 x3 y3), in order, so that a
// picture of thousands of them is painted in one pass; the number filled.
int32_t SYS_FillTriangles(int32_t count, const RgbColor* colours, const int32_t* corners);

// Text in the current font (SYS_SelectFont): align 1 centred, 2 right, else left; y lies the font's
// external leading below the baseline.
int32_t SYS_DrawText(int32_t x, int32_t y, const String& text, int16_t align);
// A short text with its top left at (x, y) in a 10-pixel font (bold on request), drawn with the current
// pen's mode and colour: with the inverting pen drawing it again removes it.
int32_t SYS_DrawLabel(int32_t x, int32_t y, const String& text, bool bold);
int32_t SYS_DrawRotatedText(int32_t x, int32_t y, const String& text, float angleDegrees);
int32_t SYS_DrawNumber(int32_t x, int32_t y, double value, int16_t width, int16_t precision);
int32_t SYS_GetTextExtent(const String& text, int32_t* height);
// Selects the style's font (font id, pixel size, style bits, angle 0), then measures.
int32_t SYS_GetTextExtentWithFont(const TextStyle& style, const String& text, int32_t* height);
// Selects the font of the application state's current text settings.
void SYS_SelectCurrentFont();
// Unless printing, makes a valid window's own context current; then draws the text word-wrapped in the
// rectangle in the style's font, left, centred (1) or right (2) aligned. A null text draws nothing.
int32_t SYS_DrawTextInRect(int16_t windowNumber, const TextStyle& style, int16_t align, int32_t left,
                           int32_t top, int32_t right, int32_t bottom, const char16_t* text);

// Fonts: selects font-list entry `index` at `height` pixels; style bits 0x1 bold, 0x2 italic,
// 0x4 underlined, 0x80 make it again even when nothing changed; angle in degrees.
void SYS_SelectFont(int32_t index, int32_t height, int32_t styleFlags, double angle);
// Ascent and descent of the current context's font.
void SYS_GetTextMetrics(int32_t* ascent, int32_t* descent);
// The escapement (tenths of a degree) of the context's selected font.
int32_t SYS_GetFontEscapement(SysDC* dc);
// How many fonts SYS_SelectFont has made (its cache avoids making one when nothing changed).
int32_t SYS_FontsCreated();

// Asks the window to update in plain mode, unless a metafile is being recorded.
void SYS_RefreshWindow(int16_t windowNumber);
void SYS_SetMetafileRecording(bool on);

// The 8 x 8 fill patterns: loaded by the platform start-up, freed at tear-down. A pattern row's bit
// 0 paints in the text colour, 1 in the background colour; most significant bit leftmost.
void SYS_LoadPatternBitmaps();
void SYS_FreePatternBitmaps();
// Row `row` (0-7) of pattern slot 0-39; 0 outside.
uint8_t SYS_PatternRow(int16_t slot, int row);

// Image encoders' start and stop; Qt needs none, so these only keep the program entry's calls.
void SYS_StartGdiPlus();
void SYS_StopGdiPlus();
