// The pen, line type, arrows, colour, width and dash scale of an entity, with its "vsLineFont" file group.
#pragma once

#include "Model/RgbColor.h"

#include <cstdint>
#include <cstdio>

class DrawingEntity;

struct LineAttributes {
    uint8_t penIndex = 0;   // entry of the pen table, 0 none; setters of pen-given values clear it
    uint8_t lineType = 0;   // dash pattern number
    uint8_t startArrow = 1; // low 7 bits arrow style, bit 7 a flag
    uint8_t endArrow = 1;
    float arrowLength = 0.25f;
    float arrowWidth = 0.1f; // full width of the head
    RgbColor color;
    float lineTypeScale = 1.0f;
    float lineWidth = 1.0f; // > 0 pixels; <= 0 drawing units (absolute value)

    void Init() { *this = LineAttributes(); }

    int GetStartArrow() const { return startArrow & 0x7F; }
    int GetEndArrow() const { return endArrow & 0x7F; }
    void SetStartArrow(int v) { startArrow = static_cast<uint8_t>((startArrow & 0x80) | (v & 0x7F)); }
    void SetEndArrow(int v) { endArrow = static_cast<uint8_t>((endArrow & 0x80) | (v & 0x7F)); }
    bool GetStartArrowFlag() const { return (startArrow & 0x80) != 0; }
    bool GetEndArrowFlag() const { return (endArrow & 0x80) != 0; }
    void SetStartArrowFlag(bool on);
    void SetEndArrowFlag(bool on);

    double GetArrowLength() const { return arrowLength; }
    double GetArrowWidth() const { return arrowWidth; }
    // Values of 1e-6 or less are ignored.
    void SetArrowLength(double v);
    void SetArrowWidth(double v);
    // Length of the head's slanted side and its full opening angle in degrees.
    double GetArrowSide() const;
    double GetArrowAngle() const;
    void SetArrowSide(double s);
    // Only for 1e-6 < a < 180; keeps the side length.
    void SetArrowAngle(double a);

    int GetLineType() const { return lineType; }
    void SetLineType(int t);
    void GetColor(RgbColor* out) const { *out = color; }
    // Answers whether the colour changed; a change clears the pen index.
    bool SetColor(const RgbColor& c);
    double GetLineTypeScale() const { return lineTypeScale; }
    void SetLineTypeScale(double v);
    double GetWidth() const { return lineWidth; }
    void SetWidth(double v);

    // Stores n only when the pen table exists and holds at least n entries.
    void SetPenIndex(int n);
    // Takes pen n's colour, line type and scales, keeping n as the pen index.
    void ApplyPen(DrawingEntity* entity, int n);
    // Copies the current pen's values, scaled by the entity's aux view unless it is unscaled.
    void CopyFromPen(DrawingEntity* entity);

    // The "vsLineFont" value group; the pen index is stored only above version 5.
    void Write(FILE* file, int16_t encoding, int fileVersion) const;
    void Read(FILE* file, int16_t encoding, int groupVersion);
};
