// Building and drawing the letter shapes of texts.
#include "Drafting/TextEntity.h"

#include "Foundation/String.h"
#include "Platform/SysDraw.h"
#include "Views/ViewRecord.h"

#include <utility>

namespace {

void ScreenPoint(const Vec3& p, int32_t* x, int32_t* y) {
    gCurrentView->WorldToScreen(p.x, p.y, p.z, x, y);
}

void DrawScreenLines(const char16_t* text, int32_t x, int32_t y, int32_t pitch, float angle) {
    static char16_t lines[40][kTextChars];
    int count = 0;
    SplitTextLines(text, lines, &count, 40);
    for (int i = 0; i < count && i < 40; ++i)
        SYS_DrawRotatedText(x, y + i * pitch, String(lines[i]), angle);
}

} // namespace

// Minimal until glyph geometry is built: it will build one glyph slot a character from the stroke
// font or the platform font's outlines; until then texts are drawn through the platform's text output.
void TextEntity::RegenGeometry(int, int, int) {}

// Minimal until text drawing is built: it will draw the glyph geometry in the text's plane; until then
// the lines are drawn facing the screen at the insertion point, or the box for the stroke font.
void TextEntity::DrawText(int) {
    if (!gCurrentView || pointCount < 1)
        return;
    if (data.style.fontId == kStrokeFontId) {
        Vec3 corners[5];
        GetBoxCorners(0, points[0], corners);
        for (int i = 0; i < 4; ++i) {
            int32_t x1, y1, x2, y2;
            ScreenPoint(corners[i], &x1, &y1);
            ScreenPoint(corners[i + 1], &x2, &y2);
            SYS_DrawLine(x1, y1, x2, y2);
        }
        return;
    }
    int32_t x = 0, y = 0;
    ScreenPoint(points[0], &x, &y);
    int32_t size = data.style.UpdatePixelSize();
    SYS_SelectFont(data.style.fontId, size, data.style.style & 7, data.style.angle);
    int32_t ascent = 0, descent = 0;
    SYS_GetTextMetrics(&ascent, &descent);
    DrawScreenLines(data.text, x, y - ascent, int32_t(size * 1.2), data.style.angle);
}

// The long text word-wrapped inside the box, facing the screen, with the box's alignment.
void TextEntity::DrawBoxText(int) {
    if (!gCurrentView || pointCount < 2)
        return;
    Vec3 corners[5];
    GetBoxCorners(0, points[0], corners);
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    ScreenPoint(corners[1], &left, &top);
    ScreenPoint(corners[3], &right, &bottom);
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    TextStyle style = data.style;
    style.UpdatePixelSize();
    if (style.fontId == kStrokeFontId)
        style.fontId = 0; // the stroke font has no platform face: the interface font stands in
    style.style &= 7;
    SYS_DrawTextInRect(-1, style, data.boxAlignment, left, top, right, bottom,
                       longText ? longText : data.text);
}
