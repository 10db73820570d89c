// Small pieces the dimension families share.
#include "Drafting/DimensionFamilyHelpers.h"

#include "Curves/LineEntity.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/Transform.h"
#include "Model/EntityKinds.h"
#include "Platform/SysDraw.h"
#include "Solids/SolidEntity.h"
#include "Views/ViewRecord.h"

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

// The solid's edge curve with the edge id (the last one when several carry it); null when none does.
CurveEntity* EdgeCurveOf(DrawingEntity* solidEntity, int32_t edgeId) {
    auto* solid = static_cast<SolidEntity*>(solidEntity);
    // A dimension regenerated while its drawing opens can ask before the solid's curves are made.
    solid->MakeWaitingCurves();
    if (solid->edgeCurves.GetCount() == 0) {
        solid->RegenGeometry(1, 0, 0);
        solid->MakeWaitingCurves();
    }
    CurveEntity* found = nullptr;
    for (int i = 0; i < solid->edgeCurves.GetCount(); ++i) {
        auto** slot = static_cast<DrawingEntity**>(solid->edgeCurves.At(i));
        if (slot && *slot && (*slot)->GetFamily() == 1 && static_cast<CurveEntity*>(*slot)->edgeId == edgeId)
            found = static_cast<CurveEntity*>(*slot);
    }
    return found;
}

// The object whose point an association names: a solid's edge curve, or the object itself when it is a
// curve, a point or kind 2; null for anything else.
DrawingEntity* MeasuredObject(const DimensionEntity& d, DrawingEntity* object, int which) {
    if (!object)
        return nullptr;
    if (object->Kind() == kSolidKind)
        return EdgeCurveOf(object, d.assocEdgeIds[which]);
    if (object->GetFamily() == 1 || object->Kind() == kPointKind || object->Kind() == 2)
        return object;
    return nullptr;
}

// Fills the text box in the window, so that no line runs through the texts drawn over it.
void ClearBehindTexts(DimensionEntity& d) {
    Vec3 box[5];
    if (!gCurrentView || !d.GetTextBox(0, box))
        return;
    int32_t xs[4], ys[4];
    for (int i = 0; i < 4; ++i)
        gCurrentView->WorldToScreen(box[i].x, box[i].y, box[i].z, &xs[i], &ys[i]);
    SYS_FillPolygon(1, 4, xs, ys, 0);
}

int LevelPointCount(int level) {
    static constexpr int kCounts[6] = {50, 55, 70, 95, 250, 125};
    return level >= 1 && level <= 5 ? kCounts[level] : kCounts[0];
}

} // namespace dimension_helpers
