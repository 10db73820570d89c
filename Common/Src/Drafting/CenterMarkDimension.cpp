// Center marks.
#include "Drafting/CenterMarkDimension.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/DimensionFamilyHelpers.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/Picking.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Views/AuxView.h"

#include <cmath>

namespace {

// Keeps a cross and four arms on a circle. FamilyUpdate copies the linked object's centre into
// point 0 and its radius and axes into the style, and FamilyRebuild turns those into 13 display
// points. Drawing, picking and exploding work from the display points alone and pair them through
// kMarkSegments, so the order of the points and that table must change together. A linked mark
// moves by being updated from its circle, an unlinked one by being transformed.
constexpr int kCenterMarkPoints = 13;
constexpr uint8_t kProjectedEdgePolyline = 2;
constexpr int16_t kProjectedCircularEdge = 10;
// The six segments as pairs of display points: the cross, then the arms.
constexpr int kMarkSegments[6][2] = {{1, 3}, {2, 4}, {5, 9}, {7, 11}, {8, 12}, {6, 10}};

// Null when there is no such link. The result may also be a line, so FamilyUpdate tests its kind
// before casting, while FamilyTransform only asks whether it is null.
DrawingEntity* MarkedCircle(const DimensionEntity& d) {
    DrawingEntity* circle = nullptr;
    FindLinkedFrom(d.links, kLinkAngularRadial, 1, &circle);
    return circle;
}

} // namespace

CenterMarkDimension::CenterMarkDimension(const DimensionStyle& source) {
    attributes.subtype = kDimCenterMark;
    style = source;
    // Must follow the style copy, which would otherwise overwrite the extension.
    SetExtension(*this, 1.0, true);
}

void CenterMarkDimension::SetExtension(DimensionEntity& d, double value, bool raw) {
    d.SetNextOffset(value, raw);
    // A negative offset would end the arms inside the circle: radius 2 with -0.5 would reach only
    // 1.5.
    d.style.nextOffset = std::fabs(d.style.nextOffset);
}

int16_t CenterMarkDimension::FamilyUpdate(DimensionEntity& d, int) {
    DrawingEntity* linked = MarkedCircle(d);
    // Without a link the radius and axes stay as last stored in the style, so the mark can still
    // be rebuilt.
    if (!linked)
        return 1;
    DimensionStyle& s = d.style;
    Vec3 centre{0, 0, 0};
    if (linked->Kind() == kCircleKind) {
        const auto* circle = static_cast<const CircleEntity*>(linked);
        s.firstOffset = circle->GetRadius();
        s.textXAxis = circle->data.xAxis;
        s.textNormal = circle->data.normal;
        // Normal cross X gives a right-handed set: normal (0,0,1) and X (1,0,0) make Y (0,1,0).
        s.textYAxis = Cross(s.textNormal, s.textXAxis);
        centre = circle->GetCenter();
    } else if (linked->Kind() == kLineKind && linked->attributes.subtype == kProjectedEdgePolyline) {
        Vec3 edgeCentre{0, 0, 0}, normal = s.textNormal;
        double radius = 0, sweep = 0;
        // The measured values go to locals first, so an edge that is not circular leaves the
        // stored radius and normal alone.
        if (MeasureSourceEdge(linked, nullptr, &edgeCentre, &radius, &sweep, &normal) ==
            kProjectedCircularEdge) {
            s.firstOffset = radius;
            s.textNormal = normal;
            centre = edgeCentre;
        }
    }
    d.SetPoints(&centre, 1);
    return 1;
}

void CenterMarkDimension::FamilyRebuild(DimensionEntity& d, int) {
    if (d.pointCount < 1 || !d.points)
        return;
    const DimensionStyle& s = d.style;
    const Vec3 p = d.points[0], x = s.textXAxis, y = s.textYAxis;
    const double r = s.firstOffset, far = r + s.nextOffset;
    // The cross and the gap around it scale with the radius, the overhang does not. Radius 10 and
    // offset 1 give a cross reaching 0.5, arms starting at 1.5 and arms ending at 11.
    const double cross = 0.05 * r, inner = 0.15 * r;
    // After the centre come three rings of four points at 1-4, 5-8 and 9-12, each in the order +X,
    // -Y, -X, +Y. Opposite points are thus two apart, as in {1, 3}, and an arm joins points four
    // apart, as in {5, 9}. No segment uses point 0.
    const Vec3 mark[kCenterMarkPoints] = {
        p,
        p + cross * x,
        p - cross * y,
        p - cross * x,
        p + cross * y,
        p + inner * x,
        p - inner * y,
        p - inner * x,
        p + inner * y,
        p + far * x,
        p - far * y,
        p - far * x,
        p + far * y,
    };
    d.SetFloatPoints(mark, 1, kCenterMarkPoints);
}

void CenterMarkDimension::FamilyDraw(DimensionEntity& d, int) {
    if (d.floatPointCount < kCenterMarkPoints || !d.floatPoints)
        return;
    for (const auto& segment : kMarkSegments) {
        Vec3 pair[2] = {Widened(d.floatPoints[segment[0]]), Widened(d.floatPoints[segment[1]])};
        DrawPolyline(2, pair, &d.attributes.lineAttributes, 2);
    }
}

int16_t CenterMarkDimension::PickDrawnLines(DimensionEntity& d, SelectRequest* request, PickBox* box,
                                            PickRecord* record) {
    if (d.floatPointCount < kCenterMarkPoints || !d.floatPoints || !request || !box || !record)
        return 0;
    int16_t hit = 0;
    for (const auto& segment : kMarkSegments) {
        const Vec3 from = Widened(d.floatPoints[segment[0]]), to = Widened(d.floatPoints[segment[1]]);
        double t = 0;
        if (!SegmentHitsPickBox(from, to, *box, &t))
            continue;
        // A refused candidate ends the search, but a segment added earlier still counts as a hit.
        if (!AddPickCandidate(record, &d, -1, from + t * (to - from), nullptr, kPickSegment))
            return hit;
        hit = 1;
        // Unless all hits are wanted the first crossed segment wins, so the cross is tried before
        // the arms.
        if (!request->allHits)
            return hit;
    }
    return hit;
}

int32_t CenterMarkDimension::FamilyExplode(DimensionEntity& d, DynArray& list) {
    // The display points are made on demand here. The count is tested again afterwards because
    // FamilyRebuild makes none for a mark without a point.
    if (d.floatPointCount < kCenterMarkPoints)
        d.RegenGeometry(kPointsFinal, 0, 0);
    if (d.floatPointCount < kCenterMarkPoints || !d.floatPoints)
        return 0;
    int32_t added = 0;
    for (const auto& segment : kMarkSegments) {
        DrawingEntity* line = dimension_helpers::ExplodedLine(d, Widened(d.floatPoints[segment[0]]),
                                                              Widened(d.floatPoints[segment[1]]), false);
        list.AppendPointer(line);
        ++added;
    }
    return added;
}

void CenterMarkDimension::FamilyTransform(DimensionEntity& d, int mode, const ::Transform& transform) {
    // Moving a linked mark here as well would take it off its circle until the next update.
    if (MarkedCircle(d))
        return;
    dimension_helpers::TransformPointsAxesAndTexts(d, mode, transform);
    d.Regenerate();
    if (mode != 3)
        MarkDependentsDirty(0, &d, 1);
}

double CenterMarkDimension::FamilyMeasurement(DimensionEntity&) {
    return 0;
}
