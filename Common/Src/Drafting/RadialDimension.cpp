// Radial and diametric dimensions: the three points laid out from one pick and kept on the measured
// curve, the elbow and leader end, the leader's display points, the value's placement, drawing, explode,
// transforms and dragged handles.
#include "Drafting/RadialDimension.h"

#include "Curves/CircleEntity.h"
#include "Curves/CurveServices.h"
#include "Curves/EllipseEntity.h"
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
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Views/AuxView.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace linear_helpers;
using namespace dimension_helpers;

constexpr int kLinkRadial = 11;
// The radius counts as parallel to the text's X axis beyond this cosine: the elbow is the curve point.
constexpr double kParallelCosine = 0.99;

// The subtype carries two independent choices: radius or diameter, tested here, and whether the
// leader starts at the curve point or runs through the centre, tested by IsOutside.
// FamilyMeasurement doubles the value for the subtypes named here.
bool IsDiameter(const DimensionEntity& d) {
    return d.attributes.subtype == kDimDiameter || d.attributes.subtype == kDimRadialLast;
}

// For these subtypes FamilyRebuild stores a leader that begins at the curve point, with nothing
// drawn inside the curve. KeepOnArc holds only these to the arc's extent.
bool IsOutside(const DimensionEntity& d) {
    return d.attributes.subtype == kDimRadialFirst || d.attributes.subtype == kDimDiameter;
}

// The text point from a curve point: FirstOffset out along the radius, then NextOffset along X to the
// side the radius points to (right for a vertical radius).
Vec3 TextPointFrom(const DimensionEntity& d, const Vec3& centre, const Vec3& onCurve) {
    // With the centre at (0,0), the curve point at (3,4), X along (1,0) and offsets 5 and 2, u is
    // (0.6,0.8) and the text point lands at (3+3+2, 4+4) = (8,8).
    const Vec3 u = UnitOf(onCurve - centre);
    const Vec3& x = d.style.textXAxis;
    const double side = Dot(u, x) < 0 ? -1.0 : 1.0;
    return onCurve + d.style.firstOffset * u + (side * d.style.nextOffset) * x;
}

// The ellipse's point in the direction of `point` from its centre. The probe must reach past the far
// side of the ellipse whatever its size, or a large ellipse would find no crossing and keep a point off
// the curve.
void ProjectOntoEllipse(EllipseEntity* ellipse, const Vec3& centre, Vec3& point) {
    // Radii of 30 and 10 give a reach of 60 and a probe length of 70.
    const double reach =
        2 * std::max(std::fabs(ellipse->GetMajorRadius()), std::fabs(ellipse->GetMinorRadius()));
    const Vec3 probeEnd = centre + ScaledTo(point - centre, reach + 10.0);
    // A probe without length has no direction to follow, so the point stays as it was given.
    if (PointDistance(probeEnd, centre) <= 0)
        return;
    // The probe starts at the centre and runs out on the point's side only, so the first crossing
    // is taken as the answer; with no crossing the point is left alone.
    LineEntity probe(centre, probeEnd);
    Vec3 crossings[50];
    int count = 0;
    IntersectCurves(ellipse, &probe, crossings, &count);
    if (count > 0)
        point = crossings[0];
}

void SetPointsOf(DimensionEntity& d, const Vec3& a, const Vec3& b, const Vec3& c) {
    // The three are gathered in a local array first, so arguments that refer into d.points are
    // read before SetPoints replaces them.
    const Vec3 three[3] = {a, b, c};
    d.SetPoints(three, 3);
}

void DrawSegment(const Vec3& a, const Vec3& b, const LineAttributes* look) {
    // DrawPolyline may overwrite its points with view coordinates, so it gets a copy and the
    // caller's corners stay in world coordinates.
    Vec3 copy[2] = {a, b};
    DrawPolyline(2, copy, look, 2);
}

void PlaceTextHorizontal(DimensionEntity& d) {
    // The angle is set before the box is measured, because the corners below must be those of the
    // unturned text.
    d.SetTextAngle(0);
    TextEntity* main = d.GetSubEntity(0);
    if (!main || main->pointCount < 1 || d.pointCount < 3)
        return;
    Vec3 b[5];
    main->GetBoxCorners(0, main->points[0], b);
    const Vec3& x = d.style.textXAxis;
    const Vec3 v = UnitOf(d.points[2] - RadialDimension::GetElbow(d));
    const double w = PointDistance(b[3], b[0]);
    const double h = main->GetHeight(nullptr, true) / 2;
    // The anchor is where the middle of the text's starting side goes, half a text height away
    // from the text point. With the text point at x = 100, a width of 20 and a height of 4, a
    // shoulder to the right starts the text at 102; one to the left starts it at 78, so that it
    // ends at 98.
    const Vec3 anchor = Dot(v, x) >= 0 ? d.points[2] + h * x : d.points[2] - (h + w) * x;
    const Vec3 move = anchor - Midpoint(b[0], b[1]);
    d.MoveSubEntity(-1, move.x, move.y, move.z);
}

void PlaceTextBreakIn(DimensionEntity& d) {
    if (d.pointCount < 3)
        return;
    const DimensionStyle& s = d.style;
    // Mode 1 keeps GetLeaderEnd from looking at the text box, which is still to be placed here;
    // the answer is the foot of the text point on the radius.
    const Vec3 a = RadialDimension::GetLeaderEnd(d, 1);
    Vec3 u = UnitOf(d.points[1] - d.points[0]);
    // c keeps the cosine of the radius as it points outwards, even when u is turned round below;
    // the choice of the box side depends on that.
    const double c = Dot(u, s.textXAxis);
    // The text reads from left to right, or upwards along a vertical radius.
    if (c < 0 || (c < 1e-4 && Dot(u, s.textYAxis) < 0))
        u = -1.0 * u;
    d.SetTextAngle(float(AngleAtVertex(s.textXAxis, Vec3{0, 0, 0}, u, s.textNormal)));
    Vec3 b[5];
    if (!d.GetTextBox(0, b))
        return;
    // The side of the box nearest the curve goes to the leader end, so the text extends outwards.
    // A radius at 150 degrees is read at 330 degrees, which puts the text's end, not its start, at
    // the leader.
    const Vec3 m = c >= 0 ? Midpoint(b[0], b[1]) : Midpoint(b[2], b[3]);
    const Vec3 move = a - m;
    d.MoveSubEntity(-1, move.x, move.y, move.z);
}

} // namespace

RadialDimension::RadialDimension() {
    attributes.subtype = kDimRadialFirst;
}

RadialDimension::RadialDimension(const DimensionStyle& source) {
    attributes.subtype = kDimRadialFirst;
    // The record as a whole: a style from the table or the defaults carries no texts of its own.
    style = source;
    // This reads the flag from the style just copied, so it has to follow the assignment.
    SetAssociative((style.dimFlags & kDimFlagAssociative) != 0);
}

DrawingEntity* RadialDimension::MeasuredCurve(const DimensionEntity& d) {
    // The pointer starts as null, which is what callers get and test for when no curve is linked.
    DrawingEntity* curve = nullptr;
    FindLinkedFrom(d.links, kLinkRadial, 1, &curve);
    return curve;
}

// Answers 0 when there is no circle to measure. The point is both input and output: a circle
// leaves it untouched, while an ellipse moves it onto the curve and answers the distance from the
// centre in that direction as the radius, so there the radius depends on the point.
int RadialDimension::GetCircleGeometry(DrawingEntity* curve, Vec3& centre, Vec3& point, double& radius) {
    if (!curve)
        return 0;
    if (curve->Kind() == kCircleKind) {
        auto* circle = static_cast<CircleEntity*>(curve);
        centre = circle->GetCenter();
        radius = circle->GetRadius();
        return 1;
    }
    if (curve->Kind() == kEllipseKind) {
        auto* ellipse = static_cast<EllipseEntity*>(curve);
        centre = ellipse->center;
        ProjectOntoEllipse(ellipse, centre, point);
        radius = PointDistance(centre, point);
        return 1;
    }
    double sweep = 0;
    Vec3 normal{0, 0, 1};
    return MeasureSourceEdge(curve, &point, &centre, &radius, &sweep, &normal);
}

// Expects fewer than three points: two are taken as centre and curve point, one as the pick on the
// linked curve. When the curve gives no circle the points stay as they are, and callers recognise
// the failure by the count.
void RadialDimension::LayOutPoints(DimensionEntity& d) {
    if (d.pointCount == 2) {
        // Copies, not references, because SetPointsOf replaces the array they come from.
        const Vec3 centre = d.points[0], onCurve = d.points[1];
        SetPointsOf(d, centre, onCurve, TextPointFrom(d, centre, onCurve));
        return;
    }
    if (d.pointCount < 1)
        return;
    Vec3 centre{0, 0, 0}, onCurve = d.points[0];
    double radius = 0;
    if (!GetCircleGeometry(MeasuredCurve(d), centre, onCurve, radius))
        return;
    SetPointsOf(d, centre, onCurve, TextPointFrom(d, centre, onCurve));
}

void RadialDimension::KeepOnArc(DimensionEntity& d, DrawingEntity* curve) {
    // The family test also guards the cast below, which is valid only for curve entities.
    if (d.pointCount <= 1 || !IsOutside(d) || !curve || curve->GetFamily() != 1)
        return;
    auto* c = static_cast<CurveEntity*>(curve);
    // A closed curve has no ends to leave: its start point, at parameter 0, is as good as any other.
    if (c->IsClosed())
        return;
    // The closest parameter runs from 0 to 1 along the curve. A value at either end means that the
    // curve point has reached or passed an end of the arc, and the dimension then starts again
    // from parameter 0.5.
    double t = 0.5;
    c->ClosestPoint(0, d.points[1], nullptr, nullptr, &t);
    if (t > 0 && t < 1)
        return;
    Vec3 middle = d.points[1];
    c->Evaluate(1, 0.5, &middle, nullptr);
    // Cutting the dimension down to one point makes LayOutPoints treat it as a fresh pick, so the
    // centre and the text point are derived anew.
    d.SetPoints(&middle, 1);
    LayOutPoints(d);
}

// With update set, the points are brought back onto the linked curve before the texts are rebuilt;
// without it, or without a curve, only the texts follow the points as they stand. Answers 0,
// leaving the texts untouched, when the curve yields no circle.
int16_t RadialDimension::FamilyUpdate(DimensionEntity& d, int update) {
    if (update) {
        if (d.pointCount < 3)
            LayOutPoints(d);
        // The first point defines the plane, so the loop starts at the second. Elbow and offsets
        // are worked out within this plane.
        for (int32_t i = 1; i < d.pointCount; ++i)
            ProjectPointToPlane(d.points[i], d.points[i], d.style.textNormal, d.points[0]);
        if (DrawingEntity* curve = MeasuredCurve(d)) {
            KeepOnArc(d, curve);
            // Laying out needs the curve's circle: a curve that has none leaves fewer than three points.
            if (d.pointCount < 3)
                return 0;
            // The elbow and the three directions must be taken from the old points:
            // GetCircleGeometry may move points[1], and the assignments below replace all three.
            const Vec3 q = GetElbow(d);
            Vec3 v1 = d.points[1] - d.points[0];
            Vec3 v2 = d.points[2] - q;
            Vec3 v3 = q - d.points[1];
            Vec3 centre{0, 0, 0};
            double radius = 0;
            if (!GetCircleGeometry(curve, centre, d.points[1], radius))
                return 0;
            v1 = UnitOf(v1);
            v2 = UnitOf(v2);
            v3 = UnitOf(v3);
            const Vec3& x = d.style.textXAxis;
            // The shoulder keeps its side, and so does the elbow: inside when the leader pointed inwards.
            const double sx = Dot(x, v2) < 0 ? -1.0 : 1.0;
            const double sy = Dot(v3, v1) < 0 ? -1.0 : 1.0;
            d.points[0] = centre;
            d.points[1] = centre + radius * v1;
            // The offsets are kept while the curve changes. With the centre at (0,0), offsets 5
            // and 2 and X along (1,0), a radius growing from 10 to 15 takes the curve point from
            // (6,8) to (9,12) and the text point from (11,12) to (14,16).
            d.points[2] = d.points[1] + (sy * d.style.firstOffset) * v1 + (sx * d.style.nextOffset) * x;
        }
    }
    // The texts need their content and style before LayoutTexts, since placement measures their
    // boxes.
    BuildValueText(d);
    d.RefreshTextStyle();
    LayoutTexts(d);
    return 1;
}

// The elbow is not stored but found where the line of the radius meets the line through the text
// point along X. For points (0,0), (6,8) and (11,12) that is (9,12). Whoever moves a point
// therefore moves the elbow as well.
Vec3 RadialDimension::GetElbow(const DimensionEntity& d) {
    if (d.pointCount < 2)
        return d.pointCount == 1 ? d.points[0] : Vec3{0, 0, 0};
    const Vec3& p1 = d.points[1];
    if (d.pointCount < 3)
        return p1;
    const Vec3& x = d.style.textXAxis;
    const Vec3 u = UnitOf(p1 - d.points[0]);
    // Within about 8 degrees of X the two lines meet far away or nowhere, so no useful crossing
    // can be expected.
    if (std::fabs(Dot(u, x)) > kParallelCosine)
        return p1;
    const Vec3 pair[4] = {d.points[0], p1, d.points[2], d.points[2] + x};
    Vec3 elbow;
    if (!IntersectSegments(pair, elbow, nullptr, 0, 1))
        return p1;
    return elbow;
}

Vec3 RadialDimension::GetLeaderEnd(const DimensionEntity& d, int mode) {
    if (d.pointCount < 3)
        return d.pointCount > 0 ? d.points[d.pointCount - 1] : Vec3{0, 0, 0};
    const Vec3 &p0 = d.points[0], &p1 = d.points[1], &p2 = d.points[2];
    switch (d.style.textPlacement) {
    case 2:
        return FootOn(p2, p0, p1);
    case 3:
    case 4: {
        Vec3 box[5];
        // Mode 2 is for use after the text is placed: the leader then runs along the whole text,
        // to the foot of the box corner farthest from the curve.
        if (mode == 2 && d.GetTextBox(0, box)) {
            const Vec3& corner = Dot(UnitOf(p1 - p0), d.style.textXAxis) < 0 ? box[0] : box[3];
            return FootOn(corner, p0, p1);
        }
        return FootOn(p2, p0, p1);
    }
    default:
        return p2;
    }
}

// Stores the leader in the point order that FamilyDraw and FamilyExplode index by subtype: three
// points from the curve point, four from the centre, five from the opposite side of the curve.
void RadialDimension::FamilyRebuild(DimensionEntity& d, int) {
    if (d.pointCount < 3 || d.attributes.subtype < kDimRadialFirst || d.attributes.subtype > kDimRadialLast)
        return;
    const Vec3 &p0 = d.points[0], &p1 = d.points[1];
    const Vec3 a = GetLeaderEnd(d, 2);
    Vec3 q = GetElbow(d);
    // An elbow on the curve point would give the first leg no length, and the terminator of the
    // outside subtypes takes its direction from that leg; the midpoint keeps the leg on the way to
    // the leader end.
    if (std::fabs(q.x - p1.x) <= 1e-6 && std::fabs(q.y - p1.y) <= 1e-6 && std::fabs(q.z - p1.z) <= 1e-6)
        q = Midpoint(p1, a);
    Vec3 leader[5];
    int n = 0;
    switch (d.attributes.subtype) {
    case kDimRadialFirst + 1:
        leader[n++] = p0;
        break;
    case kDimRadialLast:
        // The curve point mirrored through the centre: for (0,0) and (6,8) it is (-6,-8).
        leader[n++] = 2.0 * p0 - p1;
        leader[n++] = p0;
        break;
    default:
        break;
    }
    leader[n++] = p1;
    leader[n++] = q;
    leader[n++] = a;
    d.SetFloatPoints(leader, 1, n);
}

double RadialDimension::FamilyMeasurement(DimensionEntity& d) {
    if (d.pointCount < 2)
        return 0;
    double r = PointDistance(d.points[1], d.points[0]);
    DrawingEntity* curve = MeasuredCurve(d);
    if (curve && curve->Kind() == kEllipseKind) {
        const auto* ellipse = static_cast<const EllipseEntity*>(curve);
        const double major = ellipse->GetMajorRadius(), minor = ellipse->GetMinorRadius();
        // An ellipse shows one of its two radii, whichever is nearer to the drawn distance, and
        // not the distance itself. With 30 and 10, a distance of 22 gives 30; at exactly 20 the
        // minor radius wins.
        r = std::fabs(r - major) < std::fabs(r - minor) ? major : minor;
    }
    return IsDiameter(d) ? 2 * r : r;
}

void RadialDimension::PlaceValueText(DimensionEntity& d) {
    switch (d.style.textPlacement) {
    case 1:
        PlaceTextHorizontal(d);
        break;
    case 2:
        PlaceTextBreakIn(d);
        break;
    case 3:
    case 4: {
        PlaceTextBreakIn(d);
        Vec3 b[5];
        if (!d.GetTextBox(0, b))
            break;
        // The break-in placement centres the text on the radius line; a shift by the box's full
        // height to one side or the other clears it. A text 4 high then lies between 2 and 6 from
        // the line.
        const Vec3 move = d.style.textPlacement == 3 ? b[1] - b[0] : b[0] - b[1];
        d.MoveSubEntity(-1, move.x, move.y, move.z);
        break;
    }
    default:
        break;
    }
}

void RadialDimension::LayoutTexts(DimensionEntity& d) {
    AppendDualSideText(d);
    // The value is placed before the tolerance, fraction, suffix, prefix and stacked dual texts
    // are laid out, so these work from its final position.
    PlaceValueText(d);
    PlaceToleranceTexts(d);
    PlaceStackedFraction(d);
    PlaceSuffixText(d);
    PlacePrefixText(d);
    PlaceDualStackedText(d);
}

void RadialDimension::FamilyDraw(DimensionEntity& d, int mode) {
    const int n = int(d.floatPointCount);
    if (n < 3 || !d.floatPoints)
        return;
    Vec3 leader[5];
    for (int i = 0; i < n && i < 5; ++i)
        leader[i] = Widened(d.floatPoints[i]);
    const DimensionStyle& s = d.style;
    const int pen = std::abs(mode);
    const int arrow = d.GetArrowType();
    const LineAttributes* look = &d.attributes.lineAttributes;
    switch (d.attributes.subtype) {
    case kDimRadialFirst:
    case kDimDiameter:
        // Terminators come before the polyline in each case, because DrawPolyline may turn the
        // leader's points into view coordinates. The first point passed is the one on the curve,
        // the second gives the direction.
        DrawTerminator(leader[0], leader[1], s.textNormal, s.arrowLength, s.arrowHeight, arrow, pen);
        DrawPolyline(3, leader, look, 2);
        break;
    case kDimRadialFirst + 1:
        if (n < 4)
            return;
        DrawTerminator(leader[1], leader[0], s.textNormal, s.arrowLength, s.arrowHeight, arrow, pen);
        DrawPolyline(4, leader, look, 2);
        break;
    case kDimRadialLast:
        if (n < 5)
            return;
        DrawTerminator(leader[0], leader[1], s.textNormal, s.arrowLength, s.arrowHeight, arrow, pen);
        DrawTerminator(leader[2], leader[1], s.textNormal, s.arrowLength, s.arrowHeight, arrow, pen);
        DrawPolyline(5, leader, look, 2);
        break;
    default:
        return;
    }
    if (s.textToleranceType != 6 && s.textToleranceType != 7)
        return;
    Vec3 box[5];
    if (!d.GetTextBox(0x40, box))
        return;
    if (s.textToleranceType == 6)
        DrawPolyline(5, box, look, 2);
    else
        DrawSegment(box[3], box[4], look);
}

int32_t RadialDimension::FamilyExplode(DimensionEntity& d, DynArray& list) {
    const int n = int(d.floatPointCount);
    if (n < 3 || !d.floatPoints)
        return 0;
    Vec3 p[5];
    for (int i = 0; i < n && i < 5; ++i)
        p[i] = Widened(d.floatPoints[i]);
    int32_t added = 0;
    // Each leg becomes a line of its own, and a terminated one is passed with its curve point
    // first. That is why the legs to the centre run from the curve inwards, against the stored
    // order.
    auto append = [&](const Vec3& a, const Vec3& b, bool terminated) {
        DrawingEntity* line = ExplodedLine(d, a, b, terminated);
        list.AppendPointer(line);
        ++added;
    };
    switch (d.attributes.subtype) {
    case kDimRadialFirst:
    case kDimDiameter:
        append(p[0], p[1], true);
        append(p[1], p[2], false);
        break;
    case kDimRadialFirst + 1:
        if (n < 4)
            break;
        append(p[1], p[0], true);
        append(p[1], p[2], false);
        append(p[2], p[3], false);
        break;
    case kDimRadialLast:
        if (n < 5)
            break;
        append(p[0], p[1], true);
        append(p[2], p[1], true);
        append(p[2], p[3], false);
        append(p[3], p[4], false);
        break;
    default:
        break;
    }
    return added;
}

void RadialDimension::FamilyTransform(DimensionEntity& d, int mode, const ::Transform& transform) {
    const Vec3 offset{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
    // With every vertex marked, or the state bit set, the dimension is transformed as a unit,
    // whatever the mode.
    const bool whole =
        d.vertexMarkCount == d.pointCount || d.attributes.TestStateBits(kStateTransformWhole, false);
    if (whole) {
        TransformPointsAxesAndTexts(d, 2, transform);
    } else if (mode == 1) {
        // Dragging uses only the translation part of the transform. With no vertex marked the text
        // point is what moves.
        if (d.vertexMarkCount > 0) {
            for (int32_t i = 0; i < d.vertexMarkCount; ++i) {
                const int32_t v = d.vertexMarks[i].vertex;
                // Moving the curve point re-lays the text point: moving that too would move it twice.
                if (v < 0 || v >= d.pointCount || (v == 2 && IsMarked(d, 1)))
                    continue;
                MoveHandle(d, v, offset);
            }
        } else {
            MoveHandle(d, 2, offset);
        }
    } else if (mode == 2 || mode == 3) {
        TransformPointsAxesAndTexts(d, mode, transform);
    }
    // Runs for any mode, so that the texts and the stored leader follow the changed points.
    d.Regenerate();
}

void RadialDimension::MoveHandle(DimensionEntity& d, int index, const Vec3& offset) {
    if (index < 0 || index >= d.pointCount)
        return;
    d.points[index] = d.points[index] + offset;
    if (d.pointCount < 3)
        return;
    DimensionStyle& s = d.style;
    // The dropped text point is carried along the view direction onto the text plane, then both
    // offsets are measured again. Without that the next update would lay the point out at its old
    // offsets. With the curve point at (6,8), centre (0,0) and the text point dropped at (15,16),
    // the elbow is (12,16) and the offsets become 10 and 3.
    if (index == 2) {
        if (gCurrentView) {
            Vec3 landed;
            IntersectLinePlane(landed, d.points[2], gCurrentView->viewNormal, s.textNormal, d.points[0]);
            d.points[2] = landed;
        }
        const Vec3 q = GetElbow(d);
        s.firstOffset = PointDistance(q, d.points[1]);
        s.nextOffset = PointDistance(q, d.points[2]);
    } else if (index == 1) {
        const Vec3 u = UnitOf(d.points[1] - d.points[0]);
        const Vec3& x = s.textXAxis;
        const double side = Dot(u, x) > 0 ? 1.0 : -1.0;
        d.points[2] = d.points[1] + s.firstOffset * u + (side * s.nextOffset) * x;
    }
}
