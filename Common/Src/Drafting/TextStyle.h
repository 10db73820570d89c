// The style of a text: style bits, height, angle and font.
#pragma once

#include <cstdint>

struct TextStyle {
    int32_t pixelSize = 12; // character height in pixels in the current view
    uint8_t style = 0;      // bit 1 bold, bit 2 italic
    float height = 0.0f;    // drawing units
    float angle = 0.0f;     // degrees
    int16_t font = 0;       // font id of the platform's font selection

    void SetFont(int16_t id);
    void SetHeight(double value, double scale);
    double GetHeight(double scale) const;
    void SetPointSize(double points, double scale);
};
