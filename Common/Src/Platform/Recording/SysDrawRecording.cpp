// The recording drawing backend: each drawing call is logged in words in the current context, so that
// tests can check what a piece of the program drew without a display.
#include "Platform/Recording/SysDrawRecording.h"

#include "Drafting/TextStyle.h"
#include "Model/AppState.h"
#include "Model/RgbColor.h"
#include "Platform/SysControls.h"
#include "Platform/SysDraw.h"
#include "Platform/SysImages.h"

#include <cmath>
#include <sstream>

struct SysDC {
    std::vector<std::string> calls;
    RgbColor back{255, 255, 255};
    int32_t escapement = 0;
};

namespace {

int32_t gPenWidth = 1;
int32_t gFontsCreated = 0;

void Arg(std::ostringstream&) {}

template <typename T, typename... Rest>
void Arg(std::ostringstream& out, const T& value, const Rest&... rest) {
    out << ' ' << value;
    Arg(out, rest...);
}

// Logs one call in the current context; false (the primitive's "no context") when there is none.
template <typename... Args>
bool Log(const char* name, const Args&... args) {
    if (!gCurrentDC)
        return false;
    std::ostringstream out;
    out << name;
    Arg(out, args...);
    gCurrentDC->calls.push_back(out.str());
    return true;
}

// The text as ASCII, other characters as '?', enough to recognise it in a log.
std::string Ascii(const String& text) {
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += text[i] < 128 ? char(text[i]) : '?';
    return out;
}

} // namespace

const std::vector<std::string>& SYS_RecordedCalls(const SysDC* dc) {
    static const std::vector<std::string> none;
    return dc ? dc->calls : none;
}

void SYS_ClearRecordedCalls(SysDC* dc) {
    if (dc)
        dc->calls.clear();
}

SysDC* SYS_CreateMemoryContext(int32_t width, int32_t height) {
    return width > 0 && height > 0 ? new SysDC : nullptr;
}

void SYS_DeleteMemoryContext(SysDC* dc) {
    if (gCurrentDC == dc)
        gCurrentDC = nullptr;
    delete dc;
}

int32_t SYS_GetContextPixel(SysDC*, int32_t, int32_t) {
    return -1;
}

void SYS_CopyContext(SysDC*, int32_t x, int32_t y) {
    Log("CopyContext", x, y);
}

void SYS_ApplyPen(int32_t style, int32_t width, uint32_t color) {
    Log("ApplyPen", style, width, color);
}

void SYS_SetPen(int16_t mode, int16_t width, int16_t lineKind) {
    gPenWidth = width;
    Log("SetPen", mode, width, lineKind);
}

int32_t SYS_SetPenWidth(int32_t width) {
    const int32_t previous = gPenWidth;
    gPenWidth = width;
    Log("SetPenWidth", width);
    return previous;
}

void SYS_SetForeColor(uint32_t color) {
    Log("SetForeColor", color);
}

void SYS_SetColorIndex(int16_t index) {
    Log("SetColorIndex", index);
}

void SYS_SetColorRGB(const RgbColor& rgb) {
    Log("SetColorRGB", int(rgb.red), int(rgb.green), int(rgb.blue));
}

RgbColor SYS_SetBackColor(const RgbColor& rgb) {
    if (!gCurrentDC)
        return RgbColor();
    const RgbColor previous = gCurrentDC->back;
    gCurrentDC->back = rgb;
    Log("SetBackColor", int(rgb.red), int(rgb.green), int(rgb.blue));
    return previous;
}

void SYS_SetWindowBackColor(int16_t windowNumber, const RgbColor& rgb) {
    Log("SetWindowBackColor", windowNumber, int(rgb.red), int(rgb.green), int(rgb.blue));
}

RgbColor& SYS_GetSystemColor(int32_t, RgbColor* out) {
    static RgbColor shared;
    RgbColor& result = out ? *out : shared;
    result = RgbColor{192, 192, 192};
    return result;
}

int32_t SYS_MoveTo(int32_t x, int32_t y) {
    return Log("MoveTo", x, y);
}

int32_t SYS_LineTo(int32_t x, int32_t y) {
    return Log("LineTo", x, y);
}

int32_t SYS_DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Log("DrawLine", x1, y1, x2, y2);
}

int32_t SYS_DrawDottedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Log("DrawDottedLine", x1, y1, x2, y2);
}

int32_t SYS_DrawRectOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Log("DrawRectOutline", x1, y1, x2, y2);
}

int32_t SYS_SetPixel(int32_t x, int32_t y, int red, int green, int blue) {
    return Log("SetPixel", x, y, red, green, blue);
}

void SYS_DrawPointMarker(int32_t x, int32_t y, int16_t kind) {
    Log("DrawPointMarker", x, y, kind);
}

void SYS_InvertCross(int32_t x, int32_t y) {
    Log("InvertCross", x, y);
}

int32_t SYS_FillRect(int16_t kind, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     int16_t pattern) {
    return Log("FillRect", kind, left, top, right, bottom, pattern);
}

int32_t SYS_FillEllipse(int16_t kind, int32_t left, int32_t top, int32_t right, int32_t bottom,
                        int16_t pattern) {
    return Log("FillEllipse", kind, left, top, right, bottom, pattern);
}

int32_t SYS_FillPolygon(int16_t pattern, int32_t count, const int32_t* xs, const int32_t* ys, int16_t kind) {
    if (!gCurrentDC || count < 1 || !xs || !ys)
        return 0;
    std::ostringstream points;
    for (int32_t i = 0; i < count; ++i)
        points << (i ? " " : "") << xs[i] << ',' << ys[i];
    return Log("FillPolygon", pattern, kind, points.str());
}

int32_t SYS_FillTriangle(const RgbColor& rgb, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                         int32_t y3) {
    return Log("FillTriangle", int(rgb.red), int(rgb.green), int(rgb.blue), x1, y1, x2, y2, x3, y3);
}

int32_t SYS_FillTriangles(int32_t count, const RgbColor* colours, const int32_t* corners) {
    for (int32_t i = 0; i < count; ++i) {
        const int32_t* p = corners + 6 * i;
        SYS_FillTriangle(colours[i], p[0], p[1], p[2], p[3], p[4], p[5]);
    }
    return count > 0 ? count : 0;
}

int32_t SYS_DrawText(int32_t x, int32_t y, const String& text, int16_t align) {
    if (text.IsEmpty())
        return 0;
    return Log("DrawText", x, y, align, Ascii(text));
}

int32_t SYS_DrawLabel(int32_t x, int32_t y, const String& text, bool bold) {
    if (text.IsEmpty())
        return 0;
    return Log("DrawLabel", x, y, int(bold), Ascii(text));
}

int32_t SYS_DrawRotatedText(int32_t x, int32_t y, const String& text, float angleDegrees) {
    if (text.IsEmpty())
        return 0;
    return Log("DrawRotatedText", x, y, angleDegrees, Ascii(text));
}

int32_t SYS_DrawNumber(int32_t x, int32_t y, double value, int16_t width, int16_t precision) {
    String text;
    text.Format(u"%*.*f", int32_t(width), int32_t(precision), value);
    return SYS_DrawText(x, y, text, 0);
}

// Every character counts 8 pixels wide and a text 16 high, so that layouts stay predictable.
int32_t SYS_GetTextExtent(const String& text, int32_t* height) {
    if (height)
        *height = gCurrentDC ? 16 : 0;
    return gCurrentDC ? 8 * text.Length() : 0;
}

int32_t SYS_GetTextExtentWithFont(const TextStyle& style, const String& text, int32_t* height) {
    SYS_SelectFont(style.fontId, style.pixelSize, style.style, 0);
    return SYS_GetTextExtent(text, height);
}

void SYS_SelectCurrentFont() {
    if (gAppState)
        Log("SelectCurrentFont", gAppState->currentTextStyle.fontId, gAppState->currentTextStyle.pixelSize);
}

int32_t SYS_DrawTextInRect(int16_t windowNumber, const TextStyle& style, int16_t align, int32_t left,
                           int32_t top, int32_t right, int32_t bottom, const char16_t* text) {
    if (text)
        Log("DrawTextInRect", windowNumber, style.fontId, style.pixelSize, align, left, top, right, bottom,
            Ascii(String(text)));
    return 1;
}

int32_t SYS_DrawControlText(SysWindow* window, int16_t align, int32_t left, int32_t top, int32_t right,
                            int32_t bottom, const char16_t* text) {
    if (!window)
        return 0;
    if (text)
        Log("DrawControlText", align, left, top, right, bottom, Ascii(String(text)));
    return 1;
}

int32_t SYS_DrawControlTextRect(SysWindow* window, int16_t align, const IntRect& rect, const char16_t* text) {
    return SYS_DrawControlText(window, align, rect.left, rect.top, rect.right, rect.bottom, text);
}

void SYS_SelectFont(int32_t index, int32_t height, int32_t styleFlags, double angle) {
    if (!gCurrentDC)
        return;
    gCurrentDC->escapement = std::fabs(angle) > 1e-14 ? int32_t(std::lround(angle * 10)) : 0;
    ++gFontsCreated;
    Log("SelectFont", index, height, styleFlags, angle);
}

void SYS_GetTextMetrics(int32_t* ascent, int32_t* descent) {
    if (ascent)
        *ascent = gCurrentDC ? 13 : 0;
    if (descent)
        *descent = gCurrentDC ? 3 : 0;
}

int32_t SYS_GetFontEscapement(SysDC* dc) {
    return dc ? dc->escapement : 0;
}

int32_t SYS_FontsCreated() {
    return gFontsCreated;
}

void SYS_RefreshWindow(int16_t windowNumber) {
    Log("RefreshWindow", windowNumber);
}

void SYS_SetMetafileRecording(bool) {}

void SYS_LoadPatternBitmaps() {}

void SYS_FreePatternBitmaps() {}

uint8_t SYS_PatternRow(int16_t, int) {
    return 0;
}

void SYS_StartGdiPlus() {}

void SYS_StopGdiPlus() {}

void SYS_DrawBitmap(const SysBitmap*, int32_t x, int32_t y, int32_t width, int32_t height) {
    Log("DrawBitmap", x, y, width, height);
}

void SYS_DrawBitmapAlpha(const SysBitmap*, int32_t x, int32_t y) {
    Log("DrawBitmapAlpha", x, y);
}

void SYS_DrawBitmapTransparent(const SysBitmap*, int32_t x, int32_t y, int32_t width, int32_t height) {
    Log("DrawBitmapTransparent", x, y, width, height);
}

void SYS_CopyScreenToClipboard(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    Log("CopyScreenToClipboard", x1, y1, x2, y2);
}
