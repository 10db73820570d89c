// The infinite plane (kind 2): an unbounded reference plane given by an origin vertex and a normal. A
// plane of subtype 10 whose flag byte is set clips the shaded display.
#pragma once

#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

#include <cstdint>

constexpr int kInfinitePlaneKind = 2;
constexpr uint8_t kInfinitePlaneSymbol = 10;

// Minimal until infinite planes are built: the plane's values and the origin vertex only; it will also
// write and read its record, draw its symbol, pick, transform, regenerate and record undo.
class InfinitePlaneEntity : public DrawingEntity {
public:
    // Kind 2, subtype 0, normal (0, 0, 1), no vertices.
    InfinitePlaneEntity();

    int32_t ownerWord = 0;
    Vec3 normal{0, 0, 1};
    int16_t displayDataFlag = 0;
    double parameter1 = 0;
    double parameter2 = 0;
    double tolerance = 0.001;
    uint8_t flagByte = 0; // subtype 10: the plane clips the shaded display
};
