// Linear dimensions (horizontal, vertical, aligned and smart): the measuring axes, the extension and
// dimension lines, the measured value, the update from the measured objects, transforms, drawing,
// explode and extents.
#include "Drafting/LinearDimension.h"

#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveServices.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionFamilyHelpers.h"
#include "Drafting/DimensionLines.h"
#include "Drafting/DimensionValueText.h"
#include "Drafting/LinearDimensionHelpers.h"
#include "Drafting/PolylineDrawing.h"
#include "Drafting/Terminators.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"
#include "Views/ViewRecord.h"

#include <cmath>

namespace {

using namespace dimension_helpers;
using namespace linear_helpers;

// A measured point that moves less than this leaves the placement point where it is.
constexpr double kMovedTolerance = 0.001;

// The foot of p on the line through linePoint along direction.
Vec3 Foot(const Vec3& p, const Vec3& linePoint, const Vec3& direction) {
    // FootOn takes two points of the line, so the second is made by stepping along the direction.
    return FootOn(p, linePoint, linePoint + direction);
}

// FamilyDraw uses this to recognise dimension lines that have not been computed yet.
bool NearOrigin(const Vec3& p) {
    return std::fabs(p.x) <= 1e-6 && std::fabs(p.y) <= 1e-6 && std::fabs(p.z) <= 1e-6;
}

// The three-point layout: the line at FirstOffset from the measured point nearer to P2, on P2's side.
void ThreePointLayout(DimensionEntity& d, Vec3 n) {
    // The feet of the placement point on the two extension directions show which measured point is
    // nearer. With n = (0,1), P0 (0,0), P1 (10,2) and P2 (5,6), the distances are 6 and 4, so P1
    // is the base; a firstOffset of 4 puts the line from (0,6) to (10,6).
    const DimensionStyle& s = d.style;
    const Vec3 &p0 = d.points[0], &p1 = d.points[1], &p2 = d.points[2];
    Vec3 f0 = Foot(p2, p0, n), f1 = Foot(p2, p1, n);
    const double d0 = PointDistance(f0, p0), d1 = PointDistance(f1, p1);
    Vec3 u;
    // A tie goes to P1, as in UpdateFirstOffset. Both must choose the same base, because
    // firstOffset is measured from it.
    if (d1 <= d0) {
        f1 = p1 + ScaledTo(n, s.firstOffset);
        f0 = Foot(f1, p0, n);
        u = f1 - p1;
    } else {
        f0 = p0 + ScaledTo(n, s.firstOffset);
        f1 = Foot(f0, p1, n);
        u = f0 - p0;
    }
    // A negative firstOffset puts the line on the other side of the base point. Turning n round
    // makes the gap and the overshoot below run towards the line and past it.
    if (Dot(u, n) < 0)
        n = -1.0 * n;
    d.extensionLinePoints[0] = p0 + ScaledTo(n, s.extensionGap);
    d.extensionLinePoints[2] = p1 + ScaledTo(n, s.extensionGap);
    d.extensionLinePoints[1] = f0 + ScaledTo(n, s.extensionOver);
    d.extensionLinePoints[3] = f1 + ScaledTo(n, s.extensionOver);
    d.dimensionLinePoints[0] = f0;
    d.dimensionLinePoints[1] = f1;
}

// The two-point layout: the line measured from the point farther along n; the dimension then keeps the
// middle of its line as its placement point.
void TwoPointLayout(DimensionEntity& d, const Vec3& n) {
    const DimensionStyle& s = d.style;
    // Copies, not references, because SetPoints below replaces the points they come from.
    const Vec3 p0 = d.points[0], p1 = d.points[1];
    // Positive when P1 lies farther along n. With P0 (0,0), P1 (10,2), n = (0,1) and firstOffset
    // 5, t is 2 and the line runs from (0,7) to (10,7), clear of both points.
    const double t = Dot(p1 - p0, n);
    d.extensionLinePoints[0] = p0 + ScaledTo(n, s.extensionGap);
    d.extensionLinePoints[2] = p1 + ScaledTo(n, s.extensionGap);
    Vec3 &d0 = d.dimensionLinePoints[0], &d1 = d.dimensionLinePoints[1];
    if (t > 0) {
        d1 = p1 + ScaledTo(n, s.firstOffset);
        d0 = Foot(d1, p0, n);
    } else {
        d0 = p0 + ScaledTo(n, s.firstOffset);
        d1 = Foot(d0, p1, n);
    }
    d.extensionLinePoints[1] = d0 + ScaledTo(n, s.extensionOver);
    d.extensionLinePoints[3] = d1 + ScaledTo(n, s.extensionOver);
    // With a third point stored, later calls of ComputeLines take the three-point layout. The
    // offset worked out again from the middle, (5,7) in the example, is 5 once more, so the line
    // does not move.
    const Vec3 three[3] = {p0, p1, Midpoint(d0, d1)};
    d.SetPoints(three, 3);
    LinearDimension::UpdateFirstOffset(d);
}

// `which` (0 or 1) selects the measured end and with it the point code. The origin is returned
// when MeasuredObject gives no object.
Vec3 AssociatedPoint(const DimensionEntity& d, DrawingEntity* object, int which) {
    DrawingEntity* taken = MeasuredObject(d, object, which);
    return taken ? PointFromCode(taken, d.assocPointCodes[which]) : Vec3{0, 0, 0};
}

// For any other kind `centre` is left as it was, so RefineSmartPoints keeps the point it already
// had.
bool CentreOf(DrawingEntity* object, Vec3& centre) {
    if (object->Kind() == kCircleKind) {
        centre = static_cast<CircleEntity*>(object)->GetCenter();
        return true;
    }
    if (object->Kind() == kEllipseKind) {
        centre = static_cast<EllipseEntity*>(object)->center;
        return true;
    }
    return false;
}

// The point of a curve nearest to p; p itself for an object that is no curve.
Vec3 ClosestOn(DrawingEntity* object, const Vec3& p) {
    // The family test must come before the cast, since only family 1 is treated as CurveEntity
    // here.
    if (object->GetFamily() != 1)
        return p;
    Vec3 nearest = p;
    double t = 0;
    if (!static_cast<CurveEntity*>(object)->ClosestPoint(0, p, &nearest, nullptr, &t))
        return p;
    return nearest;
}

// Parameter 0 is the start of the curve and 1 its end; `otherwise` comes back for an object that
// is no curve.
Vec3 PointAt(DrawingEntity* object, double t, const Vec3& otherwise) {
    Vec3 point = otherwise;
    if (object->GetFamily() == 1)
        static_cast<CurveEntity*>(object)->Evaluate(0, t, &point, nullptr);
    return point;
}

// The smart dimension's measured points refined from its two objects: centres, ends or the nearest
// points, as the point codes ask.
void RefineSmartPoints(const DimensionEntity& d, DrawingEntity* first, DrawingEntity* second, Vec3& q0,
                       Vec3& q1) {
    DrawingEntity* a = first;
    DrawingEntity* b = second;
    // A solid has no single curve to measure, so the edge recorded for that end stands in for it.
    // If either curve is missing, both points stay as passed in.
    if (a && a->Kind() == kSolidKind)
        a = EdgeCurveOf(a, d.assocEdgeIds[0]);
    if (b && b->Kind() == kSolidKind)
        b = EdgeCurveOf(b, d.assocEdgeIds[1]);
    if (!a || !b)
        return;
    const int32_t c0 = d.assocPointCodes[0], c1 = d.assocPointCodes[1];
    if (c0 == kPointCentre) {
        CentreOf(a, q0);
        if (c1 == kPointCentre)
            CentreOf(b, q1);
        else
            q1 = ClosestOn(b, q0);
    } else if (c1 == kPointCentre) {
        CentreOf(b, q0);
        q1 = ClosestOn(a, q0);
    } else if (c0 == kPointStart) {
        q0 = PointAt(a, 0, q0);
        q1 = ClosestOn(b, q0);
    } else if (c1 == kPointStart) {
        q0 = ClosestOn(a, q1);
        q1 = PointAt(b, 0, q1);
    } else if (c0 == kPointEnd) {
        q0 = PointAt(a, 1, q0);
        q1 = ClosestOn(b, q0);
    } else if (c1 == kPointEnd) {
        q0 = ClosestOn(a, q1);
        q1 = PointAt(b, 1, q1);
    } else {
        // Neither code asks for a centre, start or end, so the closest pair of points on the two
        // curves is taken. The distance itself is not used.
        double distance = 0;
        MinimumCurveDistance(a, b, &q0, &q1, &distance);
    }
}

// Points, text plane and texts transformed as a whole.
void TransformWhole(DimensionEntity& d, int mode, const ::Transform& transform) {
    dimension_helpers::TransformPointsAxesAndTexts(d, mode, transform);
    // firstOffset is a stored number, so it has to be derived again from the transformed points
    // before the lines are next laid out.
    LinearDimension::UpdateFirstOffset(d);
}

// A dragged placement point lands in the dimension's plane along the viewing direction.
void ProjectLocationToPlane(DimensionEntity& d) {
    if (!gCurrentView || d.pointCount != 3 || !d.points)
        return;
    Vec3 landed;
    // The plane passes through the first measured point with the text normal, so a point dragged
    // in a tilted view ends up level with the rest of the dimension.
    IntersectLinePlane(landed, d.points[2], gCurrentView->viewNormal, d.style.textNormal, d.points[0]);
    d.points[2] = landed;
}

void PartialMove(DimensionEntity& d, const ::Transform& transform) {
    // Only the translation row is used; a partial move ignores any rotation or scale in the
    // transform.
    const Vec3 offset{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
    if (d.pointCount == 0)
        return;
    // No marks means that the placement point itself is dragged. It is projected before the offset
    // is measured, because the offset must belong to the point's final position.
    if (d.vertexMarkCount == 0) {
        if (d.pointCount != 3) {
            TransformWhole(d, 2, transform);
            return;
        }
        d.points[2] = d.points[2] + offset;
        ProjectLocationToPlane(d);
        LinearDimension::UpdateFirstOffset(d);
        return;
    }
    // Must be read before any point moves: it is the fraction along the old dimension line. The
    // call also lays out the lines, which gives a two-point dimension its third point.
    const double x = LinearDimension::LocationParameter(d);
    for (int32_t i = 0; i < d.vertexMarkCount; ++i) {
        const int32_t v = d.vertexMarks[i].vertex;
        if (v >= 0 && v < d.pointCount)
            d.points[v] = d.points[v] + offset;
    }
    // A marked placement point was moved by the loop above, so only its offset needs measuring
    // again.
    if (dimension_helpers::IsMarked(d, 2)) {
        LinearDimension::UpdateFirstOffset(d);
    } else if (d.vertexMarkCount == 1 && d.pointCount >= 3) {
        // The placement point keeps its place along the dimension line.
        LinearDimension::ComputeLines(d);
        const Vec3 &d0 = d.dimensionLinePoints[0], &d1 = d.dimensionLinePoints[1];
        // With x = 0.25 and a line that grew from 10 to 20 units, the placement point goes from
        // 2.5 to 5 units from the start.
        d.points[2] = d0 + x * (d1 - d0);
    } else if (d.pointCount >= 3) {
        // Several points moved but not the placement point, so it follows by the same offset.
        d.points[2] = d.points[2] + offset;
    }
}

} // namespace

LinearDimension::LinearDimension() {
    SetAssociative((style.dimFlags & kDimFlagAssociative) != 0);
}

LinearDimension::LinearDimension(const DimensionStyle& source) {
    // The record as a whole: a style from the table or the defaults carries no texts of its own.
    style = source;
    SetAssociative((style.dimFlags & kDimFlagAssociative) != 0);
}

// Finds m, the direction measured along, and n, the direction in the text plane in which the line
// is offset. In each case n lies to the left of the way from P0 to P1, seen against the text
// normal, so exchanging the points reverses n. With fewer than two points the aligned and smart
// kinds return true with zero vectors, so callers that need axes check the count first.
bool LinearDimension::GetMeasureAxes(const DimensionEntity& d, Vec3& m, Vec3& n) {
    const DimensionStyle& s = d.style;
    const Vec3 dir = d.pointCount >= 2 ? UnitVector(d.points[1] - d.points[0]) : Vec3{0, 0, 0};
    switch (d.attributes.subtype) {
    case kDimHorizontal:
        m = s.textXAxis;
        // Points running towards negative X turn n to negative Y, which agrees with the cross
        // product used for aligned dimensions.
        n = Dot(dir, s.textXAxis) < 0 ? -1.0 * s.textYAxis : s.textYAxis;
        return true;
    case kDimVertical:
        m = s.textYAxis;
        n = Dot(dir, s.textYAxis) < 0 ? s.textXAxis : -1.0 * s.textXAxis;
        return true;
    case kDimLinearSmart:
    case kDimParallel:
        m = dir;
        n = Cross(s.textNormal, dir);
        return true;
    default:
        return false;
    }
}

bool LinearDimension::FamilyOffsetDirection(DimensionEntity& d, Vec3& direction) {
    Vec3 m;
    return GetMeasureAxes(d, m, direction);
}

// Derives the signed offset from the placement point: the distance to the nearer measured point
// along n, negative when it lies against n. For P0 (0,0), P1 (10,0), P2 (5,-3) and n = (0,1) the
// result is -3. Nothing changes unless there are exactly three points.
void LinearDimension::UpdateFirstOffset(DimensionEntity& d) {
    Vec3 m, n;
    if (d.pointCount != 3 || !GetMeasureAxes(d, m, n))
        return;
    const Vec3 &p0 = d.points[0], &p1 = d.points[1], &p2 = d.points[2];
    const Vec3 f0 = Foot(p2, p0, n), f1 = Foot(p2, p1, n);
    const double b = PointDistance(f0, p0), c = PointDistance(f1, p1);
    Vec3 w;
    if (b < c) {
        d.style.firstOffset = b;
        w = f0 - p0;
    } else {
        d.style.firstOffset = c;
        w = f1 - p1;
    }
    if (Dot(UnitVector(w), n) < 0)
        d.style.firstOffset = -std::fabs(d.style.firstOffset);
}

// Lays out the lines from the points and the stored firstOffset. A two-point dimension also gains
// its placement point here, so pointCount can change during the call.
void LinearDimension::ComputeLines(DimensionEntity& d) {
    Vec3 m, n;
    // Without two measured points there is nothing to lay out: the lines stay as they are.
    if (d.pointCount < 2 || !GetMeasureAxes(d, m, n))
        return;
    if (d.pointCount == 2)
        TwoPointLayout(d, n);
    else
        ThreePointLayout(d, n);
    Vec3* dl = d.dimensionLinePoints;
    ProjectPointToPlane(dl[1], dl[1], d.style.textNormal, dl[0]);
    // The line is kept as two pieces, 0 to 1 and 2 to 3, which both start out as the full length.
    // Points 0 and 3 are the outer ends, where the terminators are drawn and the value is
    // measured.
    dl[2] = dl[0];
    dl[3] = dl[1];
}

// 0 is the start of the dimension line and 1 its end; without a placement point the middle is
// assumed. The lines are recomputed first, so the answer fits the current points.
double LinearDimension::LocationParameter(DimensionEntity& d) {
    ComputeLines(d);
    if (d.pointCount < 3)
        return 0.5;
    Vec3 foot;
    return ProjectPointToLine(d.points[2], d.dimensionLinePoints[0], d.dimensionLinePoints[1], foot);
}

void LinearDimension::UpdateFromLinks(DimensionEntity& d) {
    DrawingEntity* a = nullptr;
    DrawingEntity* b = nullptr;
    FindLinkedFrom(d.links, kLinkMeasured, 1, &a);
    FindLinkedFrom(d.links, kLinkMeasured, 2, &b);
    // The first object is required. Alone it supplies both points through its two point codes; a
    // second object replaces only the second point.
    if (!a)
        return;
    Vec3 q0 = AssociatedPoint(d, a, 0);
    Vec3 q1 = AssociatedPoint(d, a, 1);
    if (b)
        q1 = AssociatedPoint(d, b, 1);
    if (d.attributes.subtype == kDimLinearSmart)
        RefineSmartPoints(d, a, b, q0, q1);
    // The swap comes before the projection below, so the plane passes through whichever point ends
    // up first.
    if (d.style.dimFlags & 0x01)
        std::swap(q0, q1);
    if (d.pointCount < 2)
        return;
    const Vec3 old0 = d.points[0], old1 = d.points[1];
    ProjectPointToPlane(q1, q1, d.style.textNormal, q0);
    d.points[0] = q0;
    d.points[1] = q1;
    if (d.pointCount != 3 ||
        (PointDistance(old0, q0) <= kMovedTolerance && PointDistance(old1, q1) <= kMovedTolerance))
        return;
    // The placement point keeps its place along the measured line and its offset from it.
    Vec3 f;
    // x is the place along the old measured line and f the foot there. For a line (0,0) to (10,0)
    // with the placement at (5,4), x is 0.5 and f is (5,0); when the end moves to (20,0), the
    // placement becomes (10,0) + (0,4) = (10,4).
    const double x = ProjectPointToLine(d.points[2], old0, old1, f);
    d.points[2] = (q0 + x * (q1 - q0)) + (d.points[2] - f);
}

// `update` nonzero first takes the measured points from the linked objects; 0 works with the
// stored points.
int16_t LinearDimension::FamilyUpdate(DimensionEntity& d, int update) {
    if (update)
        UpdateFromLinks(d);
    // Without two measured points nothing is measured: the lines and texts stay as they are, so that
    // they neither move nor grow from one regeneration to the next.
    if (d.pointCount < 2)
        return 1;
    // The lines come first because the measured value is read from them, and the texts are then
    // placed against the finished lines.
    ComputeLines(d);
    BuildValueText(d);
    d.RefreshTextStyle();
    LayoutTexts(d);
    FitTextToLine(d);
    return 1;
}

void LinearDimension::FamilyRebuild(DimensionEntity& d, int) {
    FamilyUpdate(d, 0);
}

// Measures the dimension line, not the measured points, which is what makes the kinds differ: for
// points (0,0) and (3,4) a horizontal dimension gives 3 and an aligned one 5.
double LinearDimension::FamilyMeasurement(DimensionEntity& d) {
    const Vec3& d0 = d.dimensionLinePoints[0];
    Vec3 d3;
    ProjectPointToPlane(d3, d.dimensionLinePoints[3], d.style.textNormal, d0);
    return PointDistance(d0, d3);
}

void LinearDimension::FamilyTransform(DimensionEntity& d, int mode, const ::Transform& transform) {
    // A transform is partial when the marks do not cover every point and the state bit does not
    // ask for the whole. Otherwise everything moves in mode 2, whatever mode was passed. A partial
    // transform in a mode other than 1 to 3 changes no points and only regenerates.
    const bool partial =
        d.vertexMarkCount != d.pointCount && !d.attributes.TestStateBits(kStateTransformWhole, false);
    if (!partial)
        TransformWhole(d, 2, transform);
    else if (mode == 1)
        PartialMove(d, transform);
    else if (mode == 2 || mode == 3)
        TransformWhole(d, mode, transform);
    d.Regenerate();
}

void LinearDimension::FamilyDraw(DimensionEntity& d, int mode) {
    // Both ends at the origin are taken as lines not yet computed, so the dimension is updated
    // from its links just before drawing.
    if (NearOrigin(d.dimensionLinePoints[0]) && NearOrigin(d.dimensionLinePoints[1])) {
        FamilyUpdate(d, 1);
        d.RegenGeometry(kPointsFinal, 0, 0);
    }
    const DimensionStyle& s = d.style;
    const Vec3* dl = d.dimensionLinePoints;
    const Vec3* el = d.extensionLinePoints;
    const int pen = std::abs(mode);
    const LineAttributes* look = &d.attributes.lineAttributes;
    const int arrow = d.GetArrowType();
    DrawTerminator(dl[0], dl[1], s.textNormal, s.arrowLength, s.arrowHeight, arrow, pen);
    DrawDimensionSegment(dl[0], dl[1], look);
    // The points are given in reverse order to the first terminator, so that this one sits at the
    // outer end of the second piece and faces the other way.
    DrawTerminator(dl[3], dl[2], s.textNormal, s.arrowLength, s.arrowHeight, arrow, pen);
    DrawDimensionSegment(dl[2], dl[3], look);
    if (s.witnessStart)
        DrawDimensionSegment(el[0], el[1], look);
    if (s.witnessEnd)
        DrawDimensionSegment(el[2], el[3], look);
    if (s.textToleranceType != 6 && s.textToleranceType != 7)
        return;
    Vec3 box[5];
    if (!d.GetTextBox(0x20, box))
        return;
    // Type 6 strokes the whole box round the text; type 7 draws just the segment between its last
    // two points.
    if (s.textToleranceType == 6)
        DrawPolyline(5, box, look, 2);
    else
        DrawDimensionSegment(box[3], box[4], look);
}

int32_t LinearDimension::FamilyExplode(DimensionEntity& d, DynArray& list) {
    const DimensionStyle& s = d.style;
    const Vec3* dl = d.dimensionLinePoints;
    const Vec3* el = d.extensionLinePoints;
    const int arrow = d.GetArrowType();
    int32_t added = 0;
    auto append = [&](DrawingEntity* line) {
        list.AppendPointer(line);
        ++added;
    };
    // Each piece carries one arrow: the first at its start, the second at its end, matching the
    // outer ends that FamilyDraw marks. Two lines are made at least, and up to two more for the
    // extension lines that are switched on. The list receives plain pointers to the new entities,
    // and nothing here deletes them.
    LineEntity* first = ExplodedDimensionLine(d, dl[0], dl[1]);
    LineAttributes& a = first->attributes.lineAttributes;
    a.SetStartArrow(arrow);
    a.SetStartArrowFlag(true);
    a.SetArrowLength(float(s.arrowLength));
    a.SetArrowWidth(float(s.arrowHeight));
    append(first);
    LineEntity* second = ExplodedDimensionLine(d, dl[2], dl[3]);
    LineAttributes& b = second->attributes.lineAttributes;
    b.SetEndArrow(arrow);
    b.SetEndArrowFlag(true);
    b.SetArrowLength(float(s.arrowLength));
    b.SetArrowWidth(float(s.arrowHeight));
    append(second);
    if (s.witnessStart)
        append(ExplodedDimensionLine(d, el[0], el[1]));
    if (s.witnessEnd)
        append(ExplodedDimensionLine(d, el[2], el[3]));
    return added;
}

// Widens the box passed in, so minimum and maximum must hold valid starting values. Only the
// view-coordinates bit of `mode` is passed on.
void LinearDimension::FamilyExtents(DimensionEntity& d, int mode, Vec3& minimum, Vec3& maximum) {
    const uint8_t options = uint8_t(mode & kBoxInViewCoordinates);
    ExtendBoundingBox(d.extensionLinePoints, 4, 0, options, minimum, maximum);
    ExtendBoundingBox(d.dimensionLinePoints, 4, 0, options, minimum, maximum);
    if (d.GetArrowType() != kTerminatorSlashLeft)
        return;
    // The slanted terminator reaches past the line ends.
    const Vec3 g = ScaledTo(maximum - minimum, 0.1);
    minimum = minimum - g;
    maximum = maximum + g;
}
