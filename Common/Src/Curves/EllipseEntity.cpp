// The ellipse entity: geometry derived from the construction points by subtype, the setters that move
// those points, cutting at a point's parameter angle, the undo snapshot and the "Ellipse" record.
#include "Curves/EllipseEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisCrv.h"
#include "Curves/CurveGeometry.h"
#include "Drafting/PolylineDrawing.h"
#include "Files/FileValues.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/EntityList.h"
#include "Model/EntityRecord.h"
#include "Model/Picking.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cstring>

namespace {

// WriteData stores this number at the head of the record, and ReadData answers kRecordNotThis for
// any other.
constexpr int16_t kEllipseRecordVersion = 1;

// The data block as undo keeps it.
struct EllipseBlock {
    // Both angles are in degrees and are parameter angles of the ellipse, as PointAngle gives
    // them, not angles seen from the centre. The end may pass 360: an arc from 350 to 20 is kept
    // as 350 to 370.
    double majorRadius, minorRadius, startAngle, endAngle;
    Vec3 center, xAxis, yAxis;
    uint8_t reverseNormal;
};

// The values are matched to the struct by position alone. Two doubles or two vectors in the wrong
// order would still compile, so a new field needs the same place here and a line in
// ApplyEllipseBlock.
EllipseBlock EllipseBlockOf(const EllipseEntity& e) {
    return {e.majorRadius, e.minorRadius, e.startAngle, e.endAngle,
            e.center,      e.xAxis,       e.yAxis,      e.reverseNormal};
}

void ApplyEllipseBlock(EllipseEntity& e, const EllipseBlock& b) {
    e.majorRadius = b.majorRadius, e.minorRadius = b.minorRadius;
    e.startAngle = b.startAngle, e.endAngle = b.endAngle;
    e.center = b.center, e.xAxis = b.xAxis, e.yAxis = b.yAxis;
    e.reverseNormal = b.reverseNormal;
}

// The one snapshot the undo list copies from.
EllipseBlock gEllipseSnapshot;

// The pointer is good only until the next capture, because all ellipses share the one snapshot.
const void* CaptureEllipse(DrawingEntity* entity) {
    gEllipseSnapshot = EllipseBlockOf(*static_cast<EllipseEntity*>(entity));
    return &gEllipseSnapshot;
}

// Only the fields of the block are put back. The construction points are not part of it, and
// nothing is regenerated here.
void RestoreEllipse(DrawingEntity* entity, const void* block, int32_t length) {
    // A stale item must never write an ellipse's block into another kind of entity.
    if (!entity || entity->Kind() != 13 || length != int32_t(sizeof(EllipseBlock)))
        return;
    // The block arrives as plain bytes, so it is copied into a typed object instead of being read
    // through a cast pointer.
    EllipseBlock b;
    std::memcpy(&b, block, sizeof b);
    ApplyEllipseBlock(*static_cast<EllipseEntity*>(entity), b);
}

// The distance from the point to its foot on the line through `through` along `direction`, and the foot.
double DistanceToFoot(const Vec3& p, const Vec3& through, const Vec3& direction, Vec3* foot = nullptr) {
    Vec3 f;
    ProjectPointToLine(p, through, through + direction, f);
    if (foot)
        *foot = f;
    // The length is measured along the line, from `through` to the foot, and has no sign. For the
    // origin, the direction (1,0,0) and p (3,4,0) it is 3, where DistanceToLine gives 4.
    return PointDistance(through, f);
}

double DistanceToLine(const Vec3& p, const Vec3& through, const Vec3& direction) {
    Vec3 f;
    ProjectPointToLine(p, through, through + direction, f);
    return PointDistance(p, f);
}

} // namespace

// Kind 13 is what RestoreEllipse checks before it writes a block. The axes start as those of the
// current coordinate system, which the corner forms keep using, since their points do not define a
// direction.
EllipseEntity::EllipseEntity() {
    attributes.kind = 13;
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(xAxis);
        gCurrentCoordSystem->GetYAxis(yAxis);
    }
}

// The vector x gives both the direction and, by its length, the major radius; ratio is minor to
// major. With x (10,0,0), normal (0,0,1) and ratio 0.5 the radii are 10 and 5 and yAxis is
// (0,1,0). xAxis keeps its length, so code that needs a unit vector must normalise it.
EllipseEntity::EllipseEntity(const Vec3& c, const Vec3& x, const Vec3& normal, double ratio, double start,
                             double end, int level)
    : EllipseEntity() {
    attributes.subtype = kEllipseKernel;
    attributes.resolutionLevel = static_cast<uint8_t>(level);
    center = c;
    majorRadius = x.Length();
    minorRadius = majorRadius * ratio;
    xAxis = x;
    yAxis = UnitVector(Cross(normal, x));
    startAngle = start;
    endAngle = end;
    // The centre must be stored as the one point before regenerating, because DeriveGeometry takes
    // the centre of the kernel form from there.
    SetPoints(&c, 1);
    Regenerate();
}

// --- Geometry ---

Vec3 EllipseEntity::GetMajorAxisEnd() const {
    Vec3 d;
    ScaleToLength(d, xAxis, majorRadius);
    return center + d;
}

Vec3 EllipseEntity::GetEndPoint() {
    Vec3 p = center;
    Evaluate(1, 1, &p, nullptr);
    return p;
}

// Each output may be null. The normal is a unit vector, but the axis is handed out as stored, at
// whatever length it has, and reverseNormal is not applied.
void EllipseEntity::GetGeometry(Vec3* c, Vec3* n, Vec3* axis, double* major, double* minor) const {
    if (c)
        *c = center;
    if (n)
        *n = UnitVector(Cross(xAxis, yAxis));
    if (axis)
        *axis = xAxis;
    if (major)
        *major = majorRadius;
    if (minor)
        *minor = minorRadius;
}

// The four points are computed on the full ellipse and then replaced by the nearest points of the
// curve itself, which matters for an arc that does not reach all quadrants.
int16_t EllipseEntity::GetQuadrantPoints(Vec3 out[4]) {
    const Vec3 x = UnitVector(xAxis), y = UnitVector(yAxis);
    const Vec3 q[4] = {center + majorRadius * x, center + minorRadius * y, center - majorRadius * x,
                       center - minorRadius * y};
    for (int i = 0; i < 4; ++i) {
        out[i] = q[i];
        ClosestPoint(0, q[i], &out[i], nullptr, nullptr);
    }
    return 4;
}

// Gives the parameter angle t in degrees, where a point is centre + major·cos t along x +
// minor·sin t along y. With radii 10 and 5 about the origin, q (-6,4,0) lies 6 along the x axis,
// so beta is 53.13; phi is about 146.3, so the result is 126.87, whose cosine is -0.6 and sine
// 0.8.
double EllipseEntity::PointAngle(const Vec3& q) const {
    const Vec3 n = UnitVector(Cross(xAxis, yAxis));
    const double phi = AngleAtVertex(center + xAxis, center, q, n);
    const double x = DistanceToFoot(q, center, xAxis);
    // The distance along the axis has no sign, so beta only covers 0 to 90. The angle phi, seen
    // from the centre, is used just to choose the quadrant.
    const double beta = majorRadius > 0 ? SafeAcos(x / majorRadius) * 180.0 / M_PI : 0;
    if (phi > 0 && phi <= 90)
        return beta;
    if (phi > 90 && phi <= 180)
        return 180 - beta;
    if (phi > 180 && phi <= 270)
        return 180 + beta;
    if (phi > 270 && phi <= 360)
        return 360 - beta;
    // Reached when phi is exactly 0, which none of the ranges above includes: the point lies on
    // the positive major axis.
    return beta;
}

// Rebuilds centre, radii and, for some forms, axes from the construction points. A form with too
// few points keeps its stored values. What is derived here overrides the fields, so a setter that
// changes only a field loses the change at the next Regenerate unless the points agree.
void EllipseEntity::DeriveGeometry() {
    const uint8_t s = attributes.subtype;
    switch (s) {
    case kEllipseCorners:
        if (HasPoints(2)) {
            center = 0.5 * (points[0] + points[1]);
            // The corners are opposite corners of a box along the stored axes. For (0,0) and (8,4)
            // the centre is (4,2), which lies 2 from the lower side and 4 from the right side:
            // minor radius 2, major radius 4.
            minorRadius = DistanceToLine(center, points[0], xAxis);
            majorRadius = DistanceToLine(center, points[1], yAxis);
        }
        break;
    case kEllipseCentreConjugate:
        if (HasPoints(3)) {
            center = points[0];
            xAxis = UnitVector(points[1] - points[0]);
            majorRadius = PointDistance(points[1], points[0]);
            // For a unit x, the double cross product is minus the part of the vector that is
            // square to x, so yAxis points away from points[2]. With points (0,0), (10,0), (13,4)
            // it is (0,-1) and the minor radius 4, since the distance along it has no sign.
            yAxis = UnitVector(Cross(xAxis, Cross(xAxis, points[2] - points[0])));
            minorRadius = DistanceToFoot(points[2], center, yAxis);
        }
        break;
    case kEllipseThreeCorners:
    case kEllipseAxisEnds:
        if (HasPoints(3)) {
            // Three corners have the centre in the middle of the diagonal, axis ends in the middle
            // of the axis. Corners (0,0), (10,0), (10,4) give centre (5,2) with radii 5 and 2;
            // axis ends (0,0), (10,0) with a third point (7,4) give centre (5,0) with radii 5 and
            // 4.
            center =
                s == kEllipseThreeCorners ? 0.5 * (points[0] + points[2]) : 0.5 * (points[0] + points[1]);
            xAxis = UnitVector(points[1] - points[0]);
            majorRadius = PointDistance(points[1], points[0]) / 2;
            yAxis = UnitVector(Cross(xAxis, Cross(xAxis, points[2] - points[1])));
            minorRadius = DistanceToFoot(points[2], center, yAxis);
        }
        break;
    case kEllipseKernel:
        // The one point holds just the centre. Radii, axes and angles of this form exist nowhere
        // but in the fields.
        if (HasPoints(1))
            center = points[0];
        break;
    case kEllipseCentreCorner:
        if (HasPoints(2)) {
            center = points[0];
            // The axes stay as stored, and the corner's offset from the centre is split along
            // them: an offset of (6,3) gives major radius 6 and minor radius 3.
            minorRadius = DistanceToFoot(points[1], center, yAxis);
            majorRadius = DistanceToFoot(points[1], center, xAxis);
        }
        break;
    default:
        break;
    }
}

int16_t EllipseEntity::Regenerate() {
    if (!RegenerateInputs(this))
        return 0;
    // The fields must be current before the kernel edge is rebuilt from the entity. The result is
    // 0 when the inputs or the edge fail.
    DeriveGeometry();
    if (!AcisRebuildCurveEdge(this))
        return 0;
    return FinishRegeneration();
}

// --- Setters ---

void EllipseEntity::MoveCornerFrom(const Vec3& along, const Vec3& across, double distance) {
    // Holds the first corner and moves the second one square to `along` until it is `distance`
    // from the line through the first. For corners (0,0) and (8,4), a major radius of 5 asks for
    // distance 10 from the y line: the foot is (0,4), the corner becomes (10,4) and the centre
    // (5,2), with the minor radius still 2.
    if (!HasPoints(2))
        return;
    Vec3 foot;
    ProjectPointToLine(points[1], points[0], points[0] + along, foot);
    Vec3 d;
    // The corner stays on the side where it was. One that lies on the line itself shows no side,
    // so `across` supplies the direction.
    ScaleToLength(d, PointDistance(points[1], foot) > 0 ? points[1] - foot : across, distance);
    points[1] = foot + d;
    center = 0.5 * (points[0] + points[1]);
}

// A radius of zero or less is ignored. In the forms handled below the points move too, so that
// DeriveGeometry finds the new radius in them. Nothing is regenerated; that is left to the caller.
void EllipseEntity::SetMajorRadius(double r) {
    if (r <= 0 || r == majorRadius)
        return;
    switch (attributes.subtype) {
    case kEllipseCorners:
        MoveCornerFrom(yAxis, xAxis, 2 * r);
        break;
    case kEllipseCentreConjugate:
        if (HasPoints(3)) {
            const Vec3 x = UnitVector(xAxis);
            // Both points slide along the major axis by the same amount, so the third keeps its
            // height above the axis and the minor radius holds. For radius 12 instead of 10,
            // (10,0) and (13,4) become (12,0) and (15,4).
            points[1] = center + r * x;
            points[2] = points[2] + (r - majorRadius) * x;
        }
        break;
    case kEllipseThreeCorners:
        if (HasPoints(3)) {
            // The first corner stays and the side vector is carried along unchanged, so the centre
            // moves: (0,0), (10,0), (10,4) with radius 6 become (0,0), (12,0), (12,4) with centre
            // (6,2).
            const Vec3 across = points[2] - points[1];
            points[1] = points[0] + 2 * r * UnitVector(points[1] - points[0]);
            points[2] = points[1] + across;
            center = 0.5 * (points[0] + points[2]);
        }
        break;
    case kEllipseCentreCorner:
        if (HasPoints(2)) {
            Vec3 foot;
            DistanceToFoot(points[1], center, xAxis, &foot);
            // A corner straight above or below the centre has its foot on the centre, which gives
            // no direction, so xAxis is used.
            const Vec3 along =
                PointDistance(foot, center) > 0 ? UnitVector(foot - center) : UnitVector(xAxis);
            points[1] = center + r * along + (points[1] - foot);
        }
        break;
    default:
        break;
    }
    majorRadius = r;
}

void EllipseEntity::SetMinorRadius(double r) {
    if (r <= 0 || r == minorRadius)
        return;
    const Vec3 y = UnitVector(yAxis);
    switch (attributes.subtype) {
    case kEllipseCorners:
        MoveCornerFrom(xAxis, yAxis, 2 * r);
        break;
    case kEllipseCentreConjugate:
    case kEllipseThreeCorners:
        if (HasPoints(3)) {
            // The side of the three-corner form spans the whole minor diameter, the conjugate
            // form's only the radius.
            const double want = attributes.subtype == kEllipseThreeCorners ? 2 * r : r;
            const Vec3 d = UnitVector(points[2] - points[1]);
            // The side may lean, so its length is the wanted height divided by the share of its
            // direction along y. From (10,0) to (13,4) that share is 0.8; for radius 8 the side
            // becomes 10 long and ends at (16,8). The absolute value keeps the point on its side,
            // as yAxis may point away from it. A side almost parallel to the major axis is left
            // alone, since the division would run away.
            const double across = Dot(d, y);
            if (std::fabs(across) > 1e-12)
                points[2] = points[1] + std::fabs(want / across) * d;
            if (attributes.subtype == kEllipseThreeCorners)
                center = 0.5 * (points[0] + points[2]);
        }
        break;
    case kEllipseCentreCorner:
        if (HasPoints(2)) {
            Vec3 foot;
            DistanceToFoot(points[1], center, xAxis, &foot);
            // The foot on the major axis stays, so the major radius does not change; a corner
            // lying on that axis takes its side from yAxis.
            const Vec3 off = PointDistance(points[1], foot) > 0 ? UnitVector(points[1] - foot) : y;
            points[1] = foot + r * off;
        }
        break;
    default:
        break;
    }
    minorRadius = r;
}

// A move below 1e-6 in each coordinate is ignored. Otherwise the points move along with the
// centre, so that deriving gives the same radii about the new place. The caller regenerates.
void EllipseEntity::SetCenter(const Vec3& n) {
    if (std::fabs(n.x - center.x) < 1e-6 && std::fabs(n.y - center.y) < 1e-6 &&
        std::fabs(n.z - center.z) < 1e-6)
        return;
    const Vec3 d = n - center;
    // A point the entity does not have is skipped.
    auto move = [&](int i) {
        if (HasPoints(i + 1))
            points[i] = points[i] + d;
    };
    switch (attributes.subtype) {
    case kEllipseCorners:
        move(0), move(1);
        break;
    case kEllipseCentreConjugate:
        if (HasPoints(1))
            points[0] = n;
        move(1), move(2);
        break;
    case kEllipseThreeCorners:
    case kEllipseAxisEnds:
        // The axis-end form derives its centre from its points as the three-corner form does: all move.
        move(0), move(1), move(2);
        break;
    case kEllipseKernel:
    case kEllipseCentreCorner:
        if (HasPoints(1))
            points[0] = n;
        if (attributes.subtype == kEllipseCentreCorner)
            move(1);
        break;
    default:
        break;
    }
    center = n;
}

// The centre must come last: the corner forms hold their first corner while a radius changes,
// which shifts the centre.
void EllipseEntity::SetRadiiAndCenter(double major, double minor, const Vec3& c) {
    SetMajorRadius(major);
    SetMinorRadius(minor);
    SetCenter(c);
}

// --- Curve operations ---

uint8_t EllipseEntity::ClosestPoint(int16_t, Vec3 point, Vec3* nearest, Vec3* tangent, double* parameter) {
    AcisClosestPointOnCurve(this, point, nearest, tangent, parameter);
    return 1;
}

// Returns a new arc of this ellipse that belongs to the caller and is not in the drawing, or null
// when no copy could be made.
EllipseEntity* EllipseEntity::PieceBetween(double fromAngle, double toAngle) {
    ::Transform identity;
    auto* piece = static_cast<EllipseEntity*>(Duplicate(&identity));
    if (!piece)
        return nullptr;
    // Duplicate has already derived the geometry under the old form, so the fields are valid. The
    // kernel form then keeps them, and its single point is the centre.
    piece->attributes.subtype = kEllipseKernel;
    piece->attributes.erased = kErasedNone;
    piece->SetPoints(&center, 1);
    piece->startAngle = fromAngle;
    piece->endAngle = toAngle;
    if (piece->endAngle < piece->startAngle)
        piece->endAngle += 360;
    piece->Regenerate();
    return piece;
}

void EllipseEntity::BreakAtPoint(int16_t, double t, const Vec3*) {
    // The two globals carry the result, so they are cleared first: after an early return a caller
    // finds null, not the pieces of an earlier break.
    gBreakFirstCurve = nullptr;
    gBreakSecondCurve = nullptr;
    if (t < 0 || t > 1)
        return;
    ::Transform identity;
    auto* first = static_cast<EllipseEntity*>(Duplicate(&identity));
    auto* second = static_cast<EllipseEntity*>(Duplicate(&identity));
    if (!first || !second) {
        // One copy without the other is of no use, so the one that was made is deleted and both
        // globals stay null.
        if (first)
            first->DeleteThis(1);
        if (second)
            second->DeleteThis(1);
        return;
    }
    Vec3 q = center;
    Evaluate(1, t, &q, nullptr);
    // The curve parameter t runs from 0 to 1, while the pieces are bounded by angles, so the break
    // goes through the point on the curve.
    const double theta = PointAngle(q);
    first->endAngle = theta;
    second->startAngle = theta;
    if (first->endAngle < first->startAngle)
        first->endAngle += 360;
    if (second->endAngle < second->startAngle)
        second->startAngle -= 360;
    EllipseEntity* made[2] = {first, second};
    for (EllipseEntity* piece : made) {
        piece->Regenerate();
        if (gDrawing)
            gDrawing->AddEntity(piece);
        // Set after the piece joins the drawing, so this curve's line attributes stand whatever
        // adding it did.
        piece->attributes.lineAttributes = attributes.lineAttributes;
    }
    gBreakFirstCurve = first;
    gBreakSecondCurve = second;
}

// Takes one or two cut points and appends the pieces to the list without adding them to the
// drawing here. For a full ellipse n must be 2 and p must hold a third point, the pick, which n
// does not count.
void EllipseEntity::SplitAtPoints(const Vec3* p, int16_t n, DynArray* pieces) {
    if (!p || !pieces || n < 1 || n > 2)
        return;
    // A sweep up to 359.999 degrees is treated as an open arc and cut between its ends. The cut
    // points are used in the order given, so they must run from start to end.
    if (std::fabs(endAngle - startAngle) <= 359.999) {
        Vec3 ends[4];
        int m = 0;
        Vec3 start = center, end = center;
        Evaluate(1, 0, &start, nullptr);
        Evaluate(1, 1, &end, nullptr);
        ends[m++] = start;
        for (int i = 0; i < n; ++i)
            ends[m++] = p[i];
        ends[m++] = end;
        for (int i = 0; i + 1 < m; ++i) {
            // A cut on an end of the arc, or two cuts at one place, would make a piece without
            // length.
            if (PointDistance(ends[i], ends[i + 1]) <= 0.0001)
                continue;
            // The outer ends use the stored angles, as PointAngle cannot tell 420 from 60. For an
            // arc from 300 to 420 cut at 30, the pieces become 300 to 390 and 390 to 420.
            double a0 = i == 0 ? startAngle : PointAngle(ends[i]);
            double a1 = i + 2 == m ? endAngle : PointAngle(ends[i + 1]);
            // Angles of the arc's own range, so that a piece past 360 keeps its place.
            while (a0 < startAngle - 1e-9)
                a0 += 360;
            while (a1 < a0)
                a1 += 360;
            if (EllipseEntity* piece = PieceBetween(a0, a1))
                pieces->Append(piece);
        }
        return;
    }
    // One cut does not divide a closed curve into two pieces.
    if (n != 2)
        return;
    const Vec3& pick = p[2];
    // The kernel trims to one part for each pick, so it is called twice: with the given pick, and
    // then with a point found on the other part.
    AcisTrimCurveAtPick(this, nullptr, p[0], &p[1], pick, nullptr, pieces);
    double lo = 0, hi = 0, at = 0;
    ClosestPoint(0, p[0], nullptr, nullptr, &lo);
    ClosestPoint(0, p[1], nullptr, nullptr, &hi);
    ClosestPoint(0, pick, nullptr, nullptr, &at);
    if (lo > hi)
        std::swap(lo, hi);
    // Chooses a parameter on the part without the pick. With cuts at 0.2 and 0.6, a pick at 0.8
    // gives 0.4 and a pick at 0.4 gives 0.1. When the lower cut is 0 there is no room below it, so
    // cuts at 0 and 0.6 with a pick at 0.3 give 0.8.
    double other = 0;
    if (at < lo || at > hi)
        other = (lo + hi) / 2;
    else if (lo != 0)
        other = lo / 2;
    else
        other = (hi + 1) / 2;
    Vec3 otherPick = center;
    Evaluate(1, other, &otherPick, nullptr);
    AcisTrimCurveAtPick(this, nullptr, p[0], &p[1], otherPick, nullptr, pieces);
}

// Mode 0 turns the sense of the curve round and leaves regenerating to the caller; mode 1 draws
// arrows that show the sense; any other mode does nothing and returns 0.
int16_t EllipseEntity::Reverse(int16_t mode) {
    if (mode == 0) {
        if (attributes.subtype == kEllipseCentreConjugate && HasPoints(3)) {
            // Mirrors the third point through the second, which puts it on the other side of the
            // major axis at the same height, so the derived yAxis turns round: (10,0) and (13,4)
            // give (7,-4).
            points[2] = 2.0 * points[1] - points[2];
        } else if (attributes.subtype == kEllipseThreeCorners && HasPoints(3)) {
            // The parallelogram walked the other way round from its first corner: the same curve, the
            // opposite sense.
            const Vec3 fourth = points[0] + points[2] - points[1];
            points[1] = fourth;
        } else {
            yAxis = -1.0 * yAxis;
        }
        // With y turned round, angle t becomes 360 - t and the ends change places: 30 to 120
        // becomes 240 to 330.
        const double s = startAngle;
        startAngle = 360 - endAngle;
        endAngle = 360 - s;
        return 1;
    }
    if (mode != 1)
        return 0;
    SYS_SetPen(1, 1, 0);
    double width = 1;
    if (gCurrentView)
        width = std::fabs(gCurrentView->viewMax.x - gCurrentView->viewMin.x);
    // Arrows are 4 percent of the view's width, so they look alike at any zoom.
    const double length = 0.04 * width;
    // Ten arrows at equal parameter steps, both ends of the curve included.
    for (int i = 0; i <= 9; ++i) {
        Vec3 at, tangent;
        if (Evaluate(2, i / 9.0, &at, &tangent))
            DrawDirectionArrow(at, UnitVector(tangent), length);
    }
    DrawDirectionArrow(center, UnitVector(Cross(xAxis, yAxis)), length);
    return 1;
}

CurveEntity* EllipseEntity::ProjectOntoPlane(const Vec3* origin, const Vec3* normal, int16_t reportErrors) {
    if (!origin || !normal)
        return nullptr;
    Vec3 own{0, 0, 1};
    GetEntityNormal(this, &own);
    // The planes are parallel, facing either way, to within about 0.08 degrees, provided the given
    // normal has unit length. Projection is then a plain shift, so the result can stay an ellipse
    // with its form and points; other planes go to the base class.
    if (std::fabs(Dot(own, *normal)) > 0.999999) {
        ::Transform identity;
        auto* copy = static_cast<EllipseEntity*>(Duplicate(&identity));
        if (!copy)
            return nullptr;
        // The source is passed as a temporary copy because the result is written over the same
        // point.
        for (int32_t i = 0; i < copy->pointCount; ++i)
            ProjectPointToPlane(copy->points[i], Vec3(copy->points[i]), *normal, *origin);
        if (copy->attributes.subtype == kEllipseKernel && copy->pointCount > 0)
            copy->center = copy->points[0];
        copy->Regenerate();
        return copy;
    }
    return CurveEntity::ProjectOntoPlane(origin, normal, reportErrors);
}

int16_t EllipseEntity::TangentPointsFrom(Vec3 point, Vec3* out, int16_t* count) {
    const uint8_t s = attributes.subtype;
    if (s == kEllipseCentreConjugate || s == kEllipseThreeCorners)
        return CurveEntity::TangentPointsFrom(point, out, count);
    Vec3 found[2];
    int16_t n = EllipseTangentPoints(UnitVector(Cross(xAxis, yAxis)), center, UnitVector(xAxis), majorRadius,
                                     minorRadius, point, found)
                    ? 2
                    : 0;
    // The formula works on the full ellipse, so a tangent point more than 0.01 from the curve, as
    // on the open part of an arc, is dropped. The caller's array needs room for two points.
    int16_t kept = 0;
    for (int i = 0; i < n; ++i) {
        Vec3 near;
        CurveEntity::ClosestPoint(0, found[i], &near, nullptr, nullptr);
        if (PointDistance(near, found[i]) <= 0.01)
            found[kept++] = found[i];
    }
    for (int i = 0; i < kept && out; ++i)
        out[i] = found[i];
    if (count)
        *count = kept;
    return kept;
}

// --- Display and picking ---

void EllipseEntity::AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) {
    if (floatPoints && floatPointCount > 0) {
        // The base class counts the construction points, and hidden corners outside the curve
        // would enlarge the box. The count is set to 0 for the call only and must be restored, or
        // the entity would lose its points.
        const int32_t saved = pointCount;
        // The construction points count only while they are shown.
        if (!(attributes.displayFlags & 1))
            pointCount = 0;
        DrawingEntity::AccumulateExtents(mode, minimum, maximum);
        pointCount = saved;
        return;
    }
    Vec3 box[2];
    // Without display points the box comes from the kernel, and shown construction points are
    // added separately.
    if (AcisGetEntityBox(this, 0, box[0], box[1]))
        ExtendBoundingBox(box, 2, 0, mode != 2 ? kBoxInViewCoordinates : 0, minimum, maximum);
    if ((attributes.displayFlags & 1) && HasPoints(1))
        ExtendBoundingBox(points, pointCount, 0, mode != 2 ? kBoxInViewCoordinates : 0, minimum, maximum);
}

int16_t EllipseEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    const int16_t hit = DrawingEntity::PickTest(request, box, record);
    if (!hit || !record || (attributes.displayFlags & 7) || record->pickKind != 1)
        return hit;
    const uint8_t s = attributes.subtype;
    // With none of the three low display flags set, a hit of this pick kind with these counts is
    // treated as no hit. The corner forms drop count 1, the others 1 and 2.
    const bool hidden = (s == kEllipseCorners || s == kEllipseCentreCorner)
                            ? record->hitCount == 1
                            : record->hitCount == 1 || record->hitCount == 2;
    if (hidden) {
        // The record is cleared as well, so no details of the dropped hit remain in it.
        ResetPickRecord(*record);
        return 0;
    }
    return hit;
}

void EllipseEntity::Draw(int mode) {
    DrawingEntity::Draw(mode);
    if (attributes.displayFlags & 2)
        DrawCurvatureComb(mode);
    if (attributes.displayFlags & 4)
        DrawParameterMarks(mode);
}

// --- Transformation and copies ---

void EllipseEntity::Transform(int mode, const ::Transform& t, void*) {
    // Without marked vertices or points there is nothing to move singly, so any mode becomes 2,
    // the whole ellipse.
    if (vertexMarkCount == 0 || !points || pointCount == 0)
        mode = 2;
    if (mode == 1) {
        // Marked points are only shifted, by the translation in the fourth row of the matrix;
        // centre and radii follow when Regenerate derives them.
        const Vec3 d{t.m[3][0], t.m[3][1], t.m[3][2]};
        for (int32_t i = 0; i < vertexMarkCount; ++i) {
            const int32_t v = vertexMarks[i].vertex;
            if (v >= 0 && v < pointCount)
                points[v] = points[v] + d;
        }
    } else if (mode == 2 || mode == 3) {
        if (points && pointCount > 0)
            TransformPoints(pointCount, points, t);
        t.ApplyToPoint(center, Vec3(center));
        Vec3 axes[2] = {xAxis, yAxis};
        // Axes are directions, so they are turned without the translation and brought back to unit
        // length.
        RotateDirections(2, axes, t);
        xAxis = UnitVector(axes[0]);
        yAxis = UnitVector(axes[1]);
        // Transforming the points does not touch the radius fields, and the kernel form has no
        // points to derive them from. With scale 2, radii 4 and 2 become 8 and 4.
        if (t.kind == 4) {
            const double major = majorRadius * t.scale, minor = minorRadius * t.scale;
            SetMajorRadius(major);
            SetMinorRadius(minor);
        }
    }
    Regenerate();
    // Mode 3 transforms as mode 2 does but leaves dependents unmarked.
    if (mode != 3)
        MarkDependentsDirty(0, this, 1);
}

DrawingEntity* EllipseEntity::Duplicate(const ::Transform* transform) {
    auto* copy = new (std::nothrow) EllipseEntity;
    if (!copy)
        return nullptr;
    // Points, fields and attributes must all be in place before Transform, which regenerates the
    // copy and chooses the derivation by subtype. The copy belongs to the caller and is not in the
    // drawing.
    copy->SetPoints(points, pointCount);
    ApplyEllipseBlock(*copy, EllipseBlockOf(*this));
    copy->attributes.CopyWithNewId(&attributes);
    ::Transform identity;
    copy->Transform(2, transform ? *transform : identity, nullptr);
    return copy;
}

void EllipseEntity::RecordUndo(int itemKind, intptr_t mode) {
    // The size passed here is the length RestoreEllipse compares before it accepts a block.
    RecordUndoWithData(itemKind, mode, int32_t(sizeof(EllipseBlock)), RestoreEllipse, CaptureEllipse);
}

// --- Record ---

int16_t EllipseEntity::WriteData(FILE* file, int16_t encoding, int) {
    // ReadData takes the values in exactly this order, so a change to either needs the same change
    // in the other and a new version number.
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, kEllipseRecordVersion);
    WriteValueGroupStart(file, encoding, u"Ellipse");
    auto pair = [&](const char16_t* label, double a, double b) {
        WriteValueGroupStart(file, encoding, label);
        WriteDoubleValue(file, encoding, a);
        WriteDoubleValue(file, encoding, b);
        WriteValueGroupEnd(file, encoding);
    };
    pair(u"Major/Minor Radius", majorRadius, minorRadius);
    pair(u"Start/End Angle", startAngle, endAngle);
    center.WriteChunk(file, encoding, u"Center");
    xAxis.WriteChunk(file, encoding, u"X-Axis");
    yAxis.WriteChunk(file, encoding, u"Y-Axis");
    WriteByteValue(file, encoding, reverseNormal);
    WriteValueGroupEnd(file, encoding);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t EllipseEntity::ReadData(FILE* file, int16_t encoding) {
    int16_t version = 0;
    long recordEnd = 0;
    const int16_t head = ReadCurveRecordHead(file, encoding, &version, &recordEnd);
    if (head != kRecordDone)
        return head;
    if (version != kEllipseRecordVersion)
        return kRecordNotThis;
    // The plain value readers return no status, so a failed read shows only as a change in this
    // count.
    const uint32_t failures = ValueReadFailureCount();
    // Read into a copy, so that a damaged record leaves the ellipse as it was.
    EllipseBlock read = EllipseBlockOf(*this);
    bool ok = true;
    ReadValueGroupStart(file, encoding);
    auto pair = [&](double& a, double& b) {
        ReadValueGroupStart(file, encoding);
        a = ReadDoubleValue(file, encoding);
        b = ReadDoubleValue(file, encoding);
        ReadValueGroupEnd(file, encoding);
    };
    pair(read.majorRadius, read.minorRadius);
    pair(read.startAngle, read.endAngle);
    // The read stands before `&& ok` so that it runs even after a failure; the other way round it
    // would be skipped and later values read from the wrong place.
    ok = ReadVectorGroup(file, encoding, read.center) && ok;
    ok = ReadVectorGroup(file, encoding, read.xAxis) && ok;
    ok = ReadVectorGroup(file, encoding, read.yAxis) && ok;
    read.reverseNormal = ReadByteValue(file, encoding);
    ReadValueGroupEnd(file, encoding);
    if (!ok || ValueReadFailureCount() != failures)
        return kRecordFailed;
    // Only the fields are set; the kernel edge is not rebuilt here.
    ApplyEllipseBlock(*this, read);
    return kRecordDone;
}
