// The polygon entity (kind 7): a closed outline, of its own points or of linked curves (subtype 6), that
// can be filled and hatched.
#pragma once

#include "Model/DrawingEntity.h"

#include <cstdint>

class DynArray;

// Minimal until polygons are built: the kind and the outline the kernel layer makes a wire of.
class PolygonEntity : public DrawingEntity {
public:
    PolygonEntity() { attributes.kind = 7; }

    // A new array (FreeBlock) of the outline points, the first appended again when the last differs from
    // it; their number in *count. 0 when there are none or memory runs out.
    int16_t GetOutlinePoints(const Vec3* point, int32_t* count, Vec3** points);
    // Subtypes 2, 3 and 4: the outline curves appended to the array, and their number; 0 for others.
    int32_t GetOutlineCurves(DynArray* curves);
};
