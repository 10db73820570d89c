// The lines the dimension families draw and explode into.
#include "Drafting/DimensionLines.h"

#include "Curves/LineEntity.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/Transform.h"

void DrawDimensionSegment(const Vec3& a, const Vec3& b, const LineAttributes* look) {
    Vec3 copy[2] = {a, b};
    DrawPolyline(2, copy, look, 2);
}

LineEntity* ExplodedDimensionLine(const DrawingEntity& dimension, const Vec3& a, const Vec3& b) {
    const Vec3 ends[2] = {a, b};
    return ExplodedDimensionPolyline(dimension, ends, 2);
}

// The line comes from new and nothing here keeps it, so the caller owns it. It takes all n
// vertices as one entity; the two-point form above passes through here too.
LineEntity* ExplodedDimensionPolyline(const DrawingEntity& dimension, const Vec3* vertices, int n) {
    auto* line = new LineEntity(vertices, n);
    CopyEntityProperties(&dimension, line);
    return line;
}

// Only the chosen end gets a terminator. It is set after the dimension's properties are copied, so
// that the copy cannot overwrite it.
LineEntity* ExplodedArrowLine(const DimensionEntity& dimension, const Vec3& a, const Vec3& b, bool atStart) {
    LineEntity* line = ExplodedDimensionLine(dimension, a, b);
    LineAttributes& look = line->attributes.lineAttributes;
    if (atStart) {
        look.SetStartArrow(dimension.GetArrowType());
        look.SetStartArrowFlag(true);
    } else {
        look.SetEndArrow(dimension.GetArrowType());
        look.SetEndArrowFlag(true);
    }
    // These are the stored sizes, without the view scale: a stored 0.25 in a view of scale 2 stays
    // 0.25 here, where GetArrowLength(false) gives 0.5.
    look.SetArrowLength(float(dimension.style.arrowLength));
    look.SetArrowWidth(float(dimension.style.arrowHeight));
    return line;
}

void TransformDimensionFrame(DimensionEntity& d, int mode, const ::Transform& transform) {
    if (d.pointCount > 0 && d.points)
        TransformPoints(d.pointCount, d.points, transform);
    Vec3* axes[3] = {&d.style.textNormal, &d.style.textXAxis, &d.style.textYAxis};
    // Each axis is brought back to unit length after the rotation, unlike in
    // TransformPointsAxesAndTexts, which keeps the rotated vectors as they come.
    for (Vec3* axis : axes) {
        RotateDirections(1, axis, transform);
        Vec3 unit;
        axis->Normalize(unit);
        *axis = unit;
    }
    // Empty slots are null and skipped; mode matters only to the texts.
    for (DrawingEntity* text : d.style.textSlots)
        if (text)
            text->Transform(mode, transform, nullptr);
}
