// Small pieces the dimension families share.
#include "Drafting/DimensionFamilyHelpers.h"

#include "Curves/LineEntity.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/Transform.h"

namespace dimension_helpers {

bool IsStacked(const DimensionEntity& d) {
    return d.IsStackedFraction() || d.style.textToleranceType == kToleranceStackedFraction;
}

Vec3 UnitOf(const Vec3& v) {
    Vec3 copy = v, out;
    copy.Normalize(out);
    return out;
}

void TransformPointsAxesAndTexts(DimensionEntity& d, int mode, const ::Transform& transform) {
    for (int32_t i = 0; i < d.pointCount; ++i)
        TransformPoint(d.points[i], d.points[i], transform);
    RotateDirections(1, &d.style.textNormal, transform);
    RotateDirections(1, &d.style.textXAxis, transform);
    RotateDirections(1, &d.style.textYAxis, transform);
    for (DrawingEntity* text : d.style.textSlots)
        if (text)
            text->Transform(mode, transform, nullptr);
}

LineEntity* ExplodedLine(DimensionEntity& d, const Vec3& a, const Vec3& b, bool terminated) {
    auto* line = new LineEntity(a, b);
    CopyEntityProperties(&d, line);
    if (terminated) {
        LineAttributes& look = line->attributes.lineAttributes;
        look.SetStartArrow(d.GetArrowType());
        look.SetStartArrowFlag(true);
        look.SetArrowLength(float(d.style.arrowLength));
        look.SetArrowWidth(float(d.style.arrowHeight));
    }
    return line;
}

Vec3 Anchor(const TextEntity* text) {
    return text->pointCount > 0 ? text->points[0] : Vec3{0, 0, 0};
}

void SetAnchor(TextEntity* text, const Vec3& at) {
    text->SetPoints(&at, 1);
}

void OwnBox(const TextEntity* text, Vec3 box[5]) {
    text->GetBoxCorners(0, Anchor(text), box);
}

void MoveAll(DimensionEntity& d, const Vec3& v) {
    d.MoveSubEntity(-1, v.x, v.y, v.z);
}

bool IsMarked(const DimensionEntity& d, int vertex) {
    for (int32_t i = 0; i < d.vertexMarkCount; ++i)
        if (d.vertexMarks[i].vertex == vertex)
            return true;
    return false;
}

} // namespace dimension_helpers
