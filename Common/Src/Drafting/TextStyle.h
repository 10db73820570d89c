// The lettering of a text: font id, style bits, height, angle and the cached pixel size, with the
// conversion of a model height into a pixel size in the current view.
#pragma once

#include <cstdint>

// Font id of the built-in stroke font; it has no platform font.
constexpr uint16_t kStrokeFontId = 32000;

// Style bits.
constexpr uint8_t kTextBold = 1;
constexpr uint8_t kTextItalic = 2;
constexpr uint8_t kTextUnderline = 4;
constexpr uint8_t kTextMixedStyle = 128; // menus: the selection mixes styles

// A plain record embedded in texts, the application state and the text menus. A new style starts
// from the defaults and then, once the application state exists, from its current text settings.
// Heights are in inches; a text in an aux view stores its height divided by the view's scale, which
// the callers pass as `scale`.
struct TextStyle {
    int32_t pixelSize = 12; // cached character height in pixels in the current view
    uint16_t fontId = 0;    // index of gFontList, or kStrokeFontId
    uint8_t style = 0;
    float height = 5.0f; // unscaled
    float angle = 0.0f;  // degrees, kept in 0..360

    TextStyle();

    // Stores the values as given and zeroes the pixel size.
    void Set(uint16_t font, uint8_t styleBits, float newHeight, float newAngle);
    int32_t UpdatePixelSize();
    void SetFont(uint16_t id) { fontId = id; }
    uint16_t GetFont() const { return fontId; }
    void SetStyle(uint8_t bits) { style = bits; }
    uint8_t GetStyle() const { return style; }
    // height = |h| / scale; answers the new pixel size.
    int32_t SetHeight(float h, float scale);
    int32_t SetHeight(double h, double scale);
    double GetHeight(float* out, double scale) const;
    double GetHeight(double scale) const { return GetHeight(nullptr, scale); }
    int32_t SetPointSize(double points, double scale);
    double GetPointSize(float* out, double scale) const;
    // Brought into 0..360 by whole turns: 360 stays 360, -360 becomes 0.
    void SetAngle(float a);
    void SetAngle(double a) { SetAngle(static_cast<float>(a)); }
    float GetAngle(float* out = nullptr) const;
};

// Character height in pixels of a model height in the current view: 12 without a view, else 2..800
// (never 1). While printing the height is first divided by the print scale.
int32_t TextHeightToPixels(double height);
