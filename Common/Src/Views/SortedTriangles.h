// The sorted-triangle renderer: shaded pictures for printing and EPS output, painted back to front.
#pragma once

#include <cstdint>

class DynArray;
class DrawingEntity;

// One triangle ready to paint: view-plane corners, the mean view depth, the face normal (world), the colour
// and whether its outline is drawn too.
struct SortedTriangle {
    double x0, y0, x1, y1, x2, y2;
    double depth; // larger is nearer the eye
    float normal[3];
    uint8_t red, green, blue;
    int16_t outline;
};

// Paints the current drawing's faces into the current device in the display mode.
void RenderSortedTriangles(int mode);
// The same for the entities of a list of entity pointers (the shaded content of an auxiliary view).
void RenderEntityListSortedTriangles(const DynArray& entities, int mode);
// The shaded picture of the entities for output (printing, export), in the shaded mode.
inline void RenderEntityListForOutput(int mode, const DynArray& entities) {
    RenderEntityListSortedTriangles(entities, mode);
}
// The lit, depth-sorted triangles of one entity, farthest first, without painting: the array stays owned
// here until the next request or picture. Null (count 0) when memory is short.
const SortedTriangle* BuildEntityTriangleList(DrawingEntity* entity, int32_t capacity, int32_t* count);
