// The polygon entity (kind 7): a closed outline, of its own points or of linked curves (subtype 6), that
// can be filled and hatched.
#pragma once

#include "Model/DrawingEntity.h"

#include <cstdint>

class DynArray;

// Minimal until polygons are built: the kind, the outline the kernel layer makes a wire of, and the
// border and fill switches that the entity makers set and group drawing reads.
class PolygonEntity : public DrawingEntity {
public:
    PolygonEntity() { attributes.kind = 7; }

    // Whether the fill is drawn: the fill byte set and the byte after it clear.
    bool FillTest() const { return fill != 0 && fillHeld == 0; }

    uint8_t outline = 1; // draw the border
    uint8_t fill = 0;    // draw the fill
    uint8_t fillHeld = 0;

    // A new array (FreeBlock) of the outline points, the first appended again when the last differs from
    // it; their number in *count. 0 when there are none or memory runs out.
    int16_t GetOutlinePoints(const Vec3* point, int32_t* count, Vec3** points);
    // Subtypes 2, 3 and 4: the outline curves appended to the array, and their number; 0 for others.
    int32_t GetOutlineCurves(DynArray* curves);
};
