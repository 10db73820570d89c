// The lines the dimension families draw and explode into.
#include "Drafting/DimensionLines.h"

#include "Curves/LineEntity.h"
#include "Drafting/PolylineDrawing.h"

void DrawDimensionSegment(const Vec3& a, const Vec3& b, const LineAttributes* look) {
    Vec3 copy[2] = {a, b};
    DrawPolyline(2, copy, look, 2);
}

LineEntity* ExplodedDimensionLine(const DrawingEntity& dimension, const Vec3& a, const Vec3& b) {
    auto* line = new LineEntity(a, b);
    CopyEntityProperties(&dimension, line);
    return line;
}
