// Length dimensions: the ends on the curve by parameter or vertex, the offset dimension line and the
// extension lines, the value and its placement, drawing, explode, transforms and dragged handles, and the
// geometry a dimension keeps once its curve is gone.
#include "Drafting/LengthDimension.h"

#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionFamilyHelpers.h"
#include "Drafting/DimensionTextParts.h"
#include "Drafting/DimensionValueText.h"
#include "Drafting/LinearDimensionHelpers.h"
#include "Drafting/PolylineDrawing.h"
#include "Drafting/Terminators.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "Platform/SysDraw.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <vector>

namespace {

using namespace linear_helpers;
using namespace dimension_helpers;
// Builds a dimension that follows a curve: two end parameters give the measured length, and points
// pushed off the curve along its normal give the drawn line. FamilyRebuild lays out one list of
// point pairs, the line's segments first and the two extension lines last; drawing and exploding
// read it by position, so that order must not change. PlaceValueText leaves the points as start,
// end and text anchor, which the transform steps edit before Regenerate. Once the curve is gone,
// GetMeasuredCurve freezes the display points into the dimension's own points.
constexpr uint16_t kFlagOtherSide = 0x01;
// Text box flags: without the fraction, suffix, prefix and second line.
constexpr int kBoxMainOnly = 0x1F;

// The length family draws no linear dimension line of its own, so the first of those points keeps the
// last length measured: the file stores it with them, and a dimension whose curve is gone still shows
// and converts its value.
double& StoredMeasurement(DimensionEntity& d) {
    return d.dimensionLinePoints[0].x;
}

Vec3 CurvePointAt(CurveEntity* curve, double t, Vec3* tangent) {
    Vec3 point{0, 0, 0}, tan{0, 0, 0};
    curve->Evaluate(2, t, &point, &tan);
    if (tangent)
        *tangent = tan;
    return point;
}

// A nonzero code that is a valid index on a family 1 curve makes the end follow that vertex, by
// looking up the parameter nearest to it now. Code 0, a bad index or a missing curve falls back to
// the stored parameter.
double ParamAt(DimensionEntity& d, CurveEntity* curve, int end) {
    const double stored = d.assocParams[end];
    const int32_t code = d.assocPointCodes[end];
    if (!curve || code == 0 || curve->GetFamily() != 1 || code < 0 || code >= curve->pointCount ||
        !curve->points)
        return stored;
    double t = stored;
    curve->ClosestPoint(0, curve->points[code], nullptr, nullptr, &t);
    return t;
}

// The display points as the dimension draws them: the drawn list while it measures its curve, the picked
// points once they hold the frozen geometry.
std::vector<Vec3> DrawnPoints(const DimensionEntity& d) {
    std::vector<Vec3> out;
    // Up to three points are the ends and text anchor of a live dimension. A list built by
    // FamilyRebuild has at least six, two per segment plus four, so the count tells the two states
    // apart.
    if (d.pointCount < 4) {
        for (int32_t i = 0; i < d.floatPointCount && d.floatPoints; ++i)
            out.push_back(Widened(d.floatPoints[i]));
    } else {
        out.assign(d.points, d.points + d.pointCount);
    }
    return out;
}

} // namespace

LengthDimension::LengthDimension(const DimensionStyle& source) {
    attributes.subtype = kDimLength;
    // The record as a whole: a style from the table or the defaults carries no texts of its own.
    style = source;
}

// More than a lookup: without a link it replaces d.points by the display points, so no pointer
// into d.points may be kept across the call. The count then exceeds three and the step does not
// repeat. A linked entity of another family gives null without freezing.
CurveEntity* LengthDimension::GetMeasuredCurve(DimensionEntity& d) {
    DrawingEntity* linked = nullptr;
    FindLinkedFrom(d.links, kLinkMeasured, 1, &linked);
    if (linked)
        return linked->GetFamily() == 1 ? static_cast<CurveEntity*>(linked) : nullptr;
    if (d.pointCount <= 3 && d.floatPointCount > 0 && d.floatPoints) {
        std::vector<Vec3> frozen;
        for (int32_t i = 0; i < d.floatPointCount; ++i)
            frozen.push_back(Widened(d.floatPoints[i]));
        d.SetPoints(frozen.data(), int32_t(frozen.size()));
    }
    return nullptr;
}

double LengthDimension::GetStartParam(DimensionEntity& d, CurveEntity* curve) {
    return ParamAt(d, curve, 0);
}

double LengthDimension::GetEndParam(DimensionEntity& d, CurveEntity* curve) {
    return ParamAt(d, curve, 1);
}

Vec3 LengthDimension::OffsetDirectionAt(DimensionEntity& d, double t, Vec3* curvePoint) {
    CurveEntity* curve = GetMeasuredCurve(d);
    if (!curve)
        return Vec3{0, 0, 1};
    Vec3 tangent;
    const Vec3 point = CurvePointAt(curve, t, &tangent);
    if (curvePoint)
        *curvePoint = point;
    // With textNormal (0, 0, 1) and tangent (1, 0, 0) this is (0, 1, 0), the left of the curve's
    // direction; the flag turns it into (0, -1, 0).
    const Vec3 direction = Cross(d.style.textNormal, UnitOf(tangent));
    return (d.style.dimFlags & kFlagOtherSide) ? -1.0 * direction : direction;
}

int LengthDimension::SegmentCount(const DimensionEntity& d) {
    // FamilyRebuild divides by this, so a level must yield at least two points.
    return LevelPointCount(d.attributes.resolutionLevel) - 1;
}

double LengthDimension::FamilyMeasurement(DimensionEntity& d) {
    CurveEntity* curve = GetMeasuredCurve(d);
    if (!curve)
        return StoredMeasurement(d);
    return std::fabs(curve->GetLength(GetStartParam(d, curve), GetEndParam(d, curve)));
}

int16_t LengthDimension::FamilyUpdate(DimensionEntity& d, int) {
    if (!GetMeasuredCurve(d))
        return 1;
    // Kept while the curve exists, as FamilyMeasurement falls back on it later.
    StoredMeasurement(d) = FamilyMeasurement(d);
    BuildValueText(d);
    AppendDualSideText(d);
    PlaceValueText(d);
    PlaceStackedFraction(d);
    PlaceToleranceTexts(d);
    PlaceSuffixText(d);
    PlaceDualStackedText(d);
    PlacePrefixText(d);
    return 1;
}

void LengthDimension::FamilyRebuild(DimensionEntity& d, int) {
    CurveEntity* curve = GetMeasuredCurve(d);
    if (!curve)
        return;
    const double t0 = GetStartParam(d, curve), t1 = GetEndParam(d, curve);
    const int s = SegmentCount(d);
    const double dt = (t1 - t0) / s;
    const double offset = d.style.firstOffset;
    std::vector<Vec3> out;
    // With s = 4 the list holds 12 points: 0 to 7 are the line, 8 and 9 the extension line at t0,
    // 10 and 11 the one at t1.
    out.reserve(size_t(2 * s + 4));
    auto onLine = [&](double t) {
        Vec3 c;
        const Vec3 dir = OffsetDirectionAt(d, t, &c);
        return c + offset * dir;
    };
    for (int i = 0; i < s; ++i) {
        out.push_back(onLine(t0 + i * dt));
        out.push_back(onLine(t0 + (i + 1) * dt));
    }
    // Each extension line starts a gap away from the curve and ends past the dimension line: gap
    // 1, offset 10 and over 2 run from 1 to 12 along the offset direction.
    for (const double t : {t0, t1}) {
        Vec3 c;
        const Vec3 dir = OffsetDirectionAt(d, t, &c);
        out.push_back(c + d.style.extensionGap * dir);
        out.push_back(c + (d.style.extensionOver + offset) * dir);
    }
    d.SetFloatPoints(out.data(), 6, int32_t(out.size()));
}

void LengthDimension::FamilySetResolutionLevel(DimensionEntity& d, int level) {
    d.DrawingEntity::SetResolutionLevel(level);
    d.RegenGeometry(0, 0, 0);
}

void LengthDimension::PlaceValueText(DimensionEntity& d) {
    CurveEntity* curve = GetMeasuredCurve(d);
    if (!curve)
        return;
    const double t0 = GetStartParam(d, curve), t1 = GetEndParam(d, curve);
    const Vec3 a0 = CurvePointAt(curve, t0, nullptr);
    const Vec3 a1 = CurvePointAt(curve, t1, nullptr);
    // The middle is that of the parameters, not of the length. With three points present the text
    // stays near its last anchor instead, at the curve point closest to it.
    double t = (t0 + t1) / 2;
    Vec3 a2;
    if (d.pointCount == 3) {
        curve->ClosestPoint(0, d.points[2], &a2, nullptr, &t);
    } else {
        a2 = CurvePointAt(curve, t, nullptr);
    }
    Vec3 tangent;
    CurvePointAt(curve, t, &tangent);
    const Vec3 direction = OffsetDirectionAt(d, t, nullptr);
    const Vec3 p = a2 + d.style.firstOffset * direction;
    Vec3 box[5];
    double w = 0, h = 0;
    if (d.GetTextBox(kBoxMainOnly, box)) {
        w = PointDistance(box[3], box[0]);
        h = PointDistance(box[1], box[0]);
    }
    const Vec3 at = TextInsertionPoint(d, p, tangent, direction, w, h);
    TextEntity* main = d.GetSubEntity(0);
    if (!main)
        return;
    main->SetPoints(&at, 1);
    main->Regenerate();
    // FamilyTransform and the next call here rely on this order: both ends on the curve, then the
    // anchor on the dimension line.
    const Vec3 three[3] = {a0, a1, p};
    d.SetPoints(three, 3);
}

Vec3 LengthDimension::TextInsertionPoint(DimensionEntity& d, const Vec3& p, const Vec3& tangent,
                                         const Vec3& direction, double w, double h) {
    const DimensionStyle& s = d.style;
    const double lift = d.IsStackedFraction() ? kFractionLift * h : 0.0;
    const double alpha = AngleAtVertex(s.textXAxis, Vec3{0, 0, 0}, tangent, s.textNormal);
    const Vec3 along = p - ScaledTo(tangent, w / 2);
    // Where direction is also the text's upward one, a text 4 high with offset 1 and no lift spans
    // -2 to 2 across the line in case 2, 1 to 5 in case 3 and -5 to -1 in case 4.
    switch (s.textPlacement) {
    case 1:
    case kPlacementScreenAligned:
        d.SetTextAngle(0);
        return p - ScaledTo(s.textXAxis, w / 2) - ScaledTo(s.textYAxis, h / 2);
    case 2:
        d.SetTextAngle(float(alpha));
        return along - (h / 2) * direction;
    case 3:
        d.SetTextAngle(float(alpha));
        return along + (s.textOffset + lift) * direction;
    case 4:
        d.SetTextAngle(float(alpha));
        return along - (h + s.textOffset + lift) * direction;
    default:
        // No position of its own: the text stays centred on the point along the curve.
        d.SetTextAngle(float(alpha));
        return along - (h / 2) * direction;
    }
}

void LengthDimension::FamilyDraw(DimensionEntity& d, int mode) {
    std::vector<Vec3> p = DrawnPoints(d);
    const int n = int(p.size());
    const DimensionStyle& s = d.style;
    const int pen = std::abs(mode);
    const int arrow = d.GetArrowType();
    const LineAttributes* look = &d.attributes.lineAttributes;
    for (int i = 0; i + 1 < n; i += 2)
        DrawPolyline(2, &p[size_t(i)], look, 2);
    // A list cut short ends the drawing at the missing point: no terminator at a point that is not there.
    const bool complete = n % 2 == 0;
    if (complete && n >= 2)
        DrawTerminator(p[0], p[1], s.textNormal, s.arrowLength, s.arrowHeight, arrow, pen);
    // The last four points are extension lines, so the final segment of the dimension line sits at
    // n - 6 and n - 5: for 12 points, 6 and 7. Its outer end is passed first, as p[0] is at the
    // other end.
    if (complete && n >= 6)
        DrawTerminator(p[size_t(n - 5)], p[size_t(n - 6)], s.textNormal, s.arrowLength, s.arrowHeight, arrow,
                       pen);
    ClearBehindTexts(d);
}

int32_t LengthDimension::FamilyExplode(DimensionEntity& d, DynArray& list) {
    const std::vector<Vec3> p = DrawnPoints(d);
    const int n = int(p.size());
    // One segment and two extension lines take six points. Twelve points give six plain lines and
    // two terminated ones, so 8 is returned.
    if (n < 6)
        return 0;
    int32_t added = 0;
    auto append = [&](const Vec3& a, const Vec3& b, bool terminated) {
        DrawingEntity* line = ExplodedLine(d, a, b, terminated);
        list.AppendPointer(line);
        ++added;
    };
    for (int i = 0; i + 1 < n; i += 2)
        append(p[size_t(i)], p[size_t(i + 1)], false);
    append(p[0], p[1], true);
    append(p[size_t(n - 5)], p[size_t(n - 6)], true);
    return added;
}

void LengthDimension::FamilyTransform(DimensionEntity& d, int mode, const ::Transform& transform) {
    const Vec3 offset{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
    const bool whole = d.pointCount == 0 || !d.points || d.vertexMarkCount > 1 || !GetMeasuredCurve(d) ||
                       mode == 2 || mode == 3;
    // While the curve is there, a plain move without marks shifts just the text anchor, because
    // the ends are bound to the curve.
    if (whole || (d.vertexMarkCount == 0 && d.pointCount != 3)) {
        TransformPointsAxesAndTexts(d, mode, transform);
    } else if (d.vertexMarkCount == 0) {
        d.points[2] = d.points[2] + offset;
        // The order counts: the offset is measured from the projected point, and the side is then
        // judged from the same point.
        ProjectTextPointToPlane(d);
        UpdateTextOffset(d);
        UpdateTextSide(d);
    } else {
        const int32_t k = d.vertexMarks[0].vertex;
        if (k == 0 || k == 1) {
            SlideEndAlongCurve(d, k, offset);
        } else if (k >= 0 && k < d.pointCount) {
            d.points[k] = d.points[k] + offset;
            if (k == 2)
                UpdateTextOffset(d);
        }
        UpdateTextSide(d);
    }
    d.Regenerate();
    if (mode != 3)
        MarkDependentsDirty(0, &d, 1);
}

void LengthDimension::ProjectTextPointToPlane(DimensionEntity& d) {
    if (!gCurrentView || !d.points || d.pointCount != 3)
        return;
    Vec3 landed;
    // The point moves along the view normal until it meets the text plane through the first end,
    // so it keeps its place on the screen.
    IntersectLinePlane(landed, d.points[2], gCurrentView->viewNormal, d.style.textNormal, d.points[0]);
    d.points[2] = landed;
}

void LengthDimension::UpdateTextOffset(DimensionEntity& d) {
    CurveEntity* curve = GetMeasuredCurve(d);
    if (!curve || d.pointCount != 3)
        return;
    Vec3 nearest = d.points[2];
    curve->ClosestPoint(0, d.points[2], &nearest, nullptr, nullptr);
    // A distance has no sign; UpdateTextSide keeps the side in the flag, so both must follow a
    // moved anchor.
    d.style.firstOffset = PointDistance(nearest, d.points[2]);
}

void LengthDimension::UpdateTextSide(DimensionEntity& d) {
    CurveEntity* curve = GetMeasuredCurve(d);
    if (!curve || d.pointCount < 3)
        return;
    Vec3 nearest = d.points[2], tangent{0, 0, 0};
    curve->ClosestPoint(0, d.points[2], &nearest, &tangent, nullptr);
    // Worked out without the flag, since the flag is what is being decided: if this gives (0, 1,
    // 0) and the anchor lies (0, -3, 0) from the curve, the dot product is -1 and the flag is set.
    const Vec3 direction = Cross(d.style.textNormal, UnitOf(tangent));
    if (Dot(direction, UnitOf(d.points[2] - nearest)) < 0)
        d.style.dimFlags |= kFlagOtherSide;
    else
        d.style.dimFlags &= uint16_t(~kFlagOtherSide);
}

void LengthDimension::SlideEndAlongCurve(DimensionEntity& d, int index, const Vec3& offset) {
    CurveEntity* curve = GetMeasuredCurve(d);
    if (!curve || index < 0 || index > 1 || index >= d.pointCount)
        return;
    const Vec3 moved = d.points[index] + offset;
    Vec3 nearest = moved;
    double t = d.assocParams[index];
    curve->ClosestPoint(0, moved, &nearest, nullptr, &t);
    // Parameter and point are stored together, so the end lies on the curve even when it was
    // dragged off it.
    d.assocParams[index] = t;
    d.points[index] = nearest;
}
