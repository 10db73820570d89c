// Detail callouts.
#include "Drafting/DetailCalloutDimension.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/DimensionFamilyHelpers.h"
#include "Drafting/PolylineDrawing.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Model/Regeneration.h"

#include <vector>

namespace {

// Both bits are set together when the user drags the label.
constexpr uint16_t kLabelPlaced = 0x01 | 0x02;

} // namespace

// Draws a circle from two points and keeps a label with it. Point 0 is the centre, point 1 lies on
// the circle and gives the radius, and point 2 holds the label's position once it has been laid
// out. FamilyUpdate places the label, FamilyRebuild samples the circle into display points, and
// drawing and exploding join those in order. Dragging point 2 sets the placed flags, which make
// later layouts keep it.
DetailCalloutDimension::DetailCalloutDimension(const DimensionStyle& source) {
    attributes.subtype = kDimDetailCallout;
    style = source;
}

int16_t DetailCalloutDimension::LayoutLabel(DimensionEntity& d) {
    TextEntity* label = d.GetSubEntity(0);
    if (!label || !label->GetText() || !label->GetText()[0] || d.pointCount < 2 || !d.points)
        return 0;
    const DimensionStyle& s = d.style;
    Vec3 at;
    // Point 2 exists after the first automatic layout too, so the count alone cannot tell a
    // dragged label; the flags must be set as well.
    if (d.pointCount == 3 && (s.dimFlags & kLabelPlaced)) {
        at = d.points[2];
    } else {
        label->SetAngle(0);
        const double radius = PointDistance(d.points[0], d.points[1]);
        const double h = label->GetHeight(nullptr, true), w = label->GetWidth();
        // Goes down from the centre by the radius plus 1.2 text heights and left by half the
        // width. Radius 10, height 2 and width 6 put the label point 12.4 below and 3 to the left.
        at = d.points[0] - (1.2 * h + radius) * s.textYAxis - (w / 2) * s.textXAxis;
    }
    label->SetPoints(&at, 1);
    label->Regenerate();
    // The label's position becomes point 2, so it can be dragged as a vertex. The points are
    // gathered in a local array first because SetPoints replaces the array they are read from.
    const Vec3 three[3] = {d.points[0], d.points[1], at};
    d.SetPoints(three, 3);
    return d.pointCount == 3 ? 1 : 0;
}

int16_t DetailCalloutDimension::FamilyUpdate(DimensionEntity& d, int) {
    // The result is ignored: a callout without a label still has a circle to show.
    LayoutLabel(d);
    return 1;
}

void DetailCalloutDimension::FamilyRebuild(DimensionEntity& d, int) {
    if (d.pointCount < 2 || !d.points)
        return;
    // The resolution level sets the number of samples, so a change of level needs a rebuild.
    const int n = dimension_helpers::LevelPointCount(d.attributes.resolutionLevel);
    std::vector<Vec3> circle(static_cast<size_t>(n));
    const Vec3 normal = d.style.textNormal;
    SampleCirclePoints(d.points[0], PointDistance(d.points[0], d.points[1]), &normal, n, circle.data());
    d.SetFloatPoints(circle.data(), 1, n);
}

void DetailCalloutDimension::FamilyDraw(DimensionEntity& d, int) {
    if (d.floatPointCount < 2 || !d.floatPoints)
        return;
    std::vector<Vec3> circle;
    for (int32_t i = 0; i < d.floatPointCount; ++i)
        circle.push_back(Widened(d.floatPoints[i]));
    DrawPolyline(int(circle.size()), circle.data(), &d.attributes.lineAttributes, 2);
}

int32_t DetailCalloutDimension::FamilyExplode(DimensionEntity& d, DynArray& list) {
    if (d.floatPointCount < 2 || !d.floatPoints)
        return 0;
    int32_t added = 0;
    // Joins neighbours only, so n points give n - 1 lines: 5 points make 4.
    for (int32_t i = 0; i + 1 < d.floatPointCount; ++i) {
        DrawingEntity* line = dimension_helpers::ExplodedLine(d, Widened(d.floatPoints[i]),
                                                              Widened(d.floatPoints[i + 1]), false);
        list.AppendPointer(line);
        ++added;
    }
    return added;
}

void DetailCalloutDimension::FamilyTransform(DimensionEntity& d, int mode, const ::Transform& transform) {
    // Moving a single vertex needs the mark array and at most one mark; with two vertices marked,
    // the whole callout is transformed instead.
    if (d.pointCount < 1 || d.vertexMarkCount > 1 || !d.vertexMarks)
        mode = 2;
    if (mode == 1) {
        const int32_t k = d.vertexMarkCount == 1 ? d.vertexMarks[0].vertex : -1;
        if (k >= 0 && k < d.pointCount) {
            // Only the translation row is applied. Moving point 1 from 10 to 15 units from the
            // centre makes the radius 15, while moving point 2 leaves the circle alone.
            d.points[k] = d.points[k] + Vec3{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
            // Set before the regeneration below, since a layout without the flags would put the
            // label back under the circle.
            if (k == 2)
                d.style.dimFlags |= kLabelPlaced;
        }
    } else if (mode == 2 || mode == 3) {
        dimension_helpers::TransformPointsAxesAndTexts(d, mode, transform);
    }
    d.Regenerate();
    if (mode != 3)
        MarkDependentsDirty(0, &d, 1);
}

double DetailCalloutDimension::FamilyMeasurement(DimensionEntity&) {
    return 0;
}

void DetailCalloutDimension::FamilySetResolutionLevel(DimensionEntity& d, int level) {
    // Naming the base class calls its version directly, which stores the level that the rebuild
    // then reads.
    d.DrawingEntity::SetResolutionLevel(level);
    d.RegenGeometry(kPointsFinal, 0, 0);
}
