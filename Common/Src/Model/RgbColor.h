// A colour of three bytes, as entities, pens and palettes carry it, with its "RGB8" file group.
#pragma once

#include <cstdint>
#include <cstdio>

struct Vec3;

struct RgbColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    void Clear() { red = green = blue = 0; }
    // Each component from 0..1: above 1 gives 255, below 0 gives 0, between them value x 255 truncated.
    void SetFromUnit(double r, double g, double b);
    void SetFromVector(const Vec3& v);
    bool Equals(const RgbColor& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
    bool Differs(const RgbColor& other) const { return !Equals(other); }

    // The "RGB8" value group of the native file.
    void Write(FILE* file, int16_t encoding) const;
    void Read(FILE* file, int16_t encoding);
};
