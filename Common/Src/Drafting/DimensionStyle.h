// Dimension styles: the default style's text settings that the application state keeps current.
#pragma once

#include <cstdint>

class DimensionStyle {
public:
    int16_t fontId = 0;
    uint8_t fontStyle = 0;
    double textHeight = 0.125;

    // Writes the whole style into the section of the ini file; false when the file could not be written.
    static bool Save(const DimensionStyle& style, const char16_t* section, const char16_t* path);
};

// The default dimension style, which new dimensions take.
extern DimensionStyle gDefaultDimStyle;
