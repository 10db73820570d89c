// The circle and arc entity: regeneration by construction subtype, ends, angles and radius edits, the
// "Circle" record, and the circle's own answers to the curve operations.
#include "Curves/CircleEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "Curves/CircleConstructions.h"
#include "Curves/CircleHelpers.h"
#include "Curves/LineEntity.h"
#include "Drafting/PolylineDrawing.h"
#include "Files/EpsOutput.h"
#include "Files/FileValues.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/Picking.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

using circle_helpers::Coincide;

namespace {

// Version 2 added the start and end angles. ReadData turns away any number but 1 and 2, so a new
// version has to be admitted there too.
constexpr int16_t kCircleRecordVersion = 2;

// The direction of angle 0 for most arcs. It is found from the normal alone, so stored angles have
// to be measured again whenever this axis replaces another.
Vec3 PerpendicularAxis(const Vec3& normal) {
    Vec3 x, y;
    MakePerpendicularAxes(normal, x, y);
    return x;
}

// Point q turned by degrees about the line through center along axis.
Vec3 Turned(const Vec3& q, const Vec3& center, const Vec3& axis, double degrees) {
    ::Transform rotation;
    MakeRotationAboutLine(center, axis, degrees, rotation);
    Vec3 out;
    TransformPoint(out, q, rotation);
    return out;
}

// Angle reduced to [0, 360).
double ReduceAngle(double a) {
    // fmod keeps the sign of its argument: -30 stays -30 and becomes 330 below, while 360 gives 0
    // and 725 gives 5.
    a = std::fmod(a, 360.0);
    if (a < 0)
        a += 360.0;
    return a;
}

// Answers the live block inside the entity, not a copy of it, so it holds the old values only
// until the circle is edited.
const void* CaptureCircleData(DrawingEntity* entity) {
    return &static_cast<CircleEntity*>(entity)->data;
}

// Puts back the CircleData block byte for byte. The defining points are not part of it and nothing
// is regenerated here.
void RestoreCircleData(DrawingEntity* entity, const void* block, int32_t length) {
    // A stale item must never write a circle's block into another kind of entity.
    if (entity && entity->Kind() == 10 && length == static_cast<int32_t>(sizeof(CircleData)))
        std::memcpy(&static_cast<CircleEntity*>(entity)->data, block, sizeof(CircleData));
}

// Whether giving the circle the angle in place of `current` leaves it as it is. Not for a whole circle: its
// points need not lie at its stored angles (its axis of angle 0 is chosen anew when it regenerates,
// whatever its points), so given its angles again its points are put there all the same, and its start
// and end stay together.
bool KeepsAngle(const CircleData& data, double current, double angle) {
    return !RealsDiffer(angle, current) && std::fabs(data.angle) < 360;
}

} // namespace

// --- Free geometry ---

void PointAtRadius(const Vec3& center, Vec3 point, double radius, Vec3* out) {
    // A point at the centre has no direction, and the centre itself is then the answer. The point
    // comes in by value, so out may be the caller's own point, as in SetRadius.
    Vec3 d;
    ScaleToLength(d, point - center, radius);
    *out = (point - center).Length() == 0 ? center : center + d;
}

// Fills n points that start in an arbitrary direction in the plane. There are n - 1 steps, so the
// last point closes on the first: n = 5 turns 90 degrees each time. For n = 1 the loop, and with
// it the division, is not reached.
void SampleCirclePoints(const Vec3& center, double radius, const Vec3* normal, int n, Vec3* out) {
    if (n < 1 || !normal)
        return;
    Vec3 d;
    ScaleToLength(d, UnitVector(Cross(*normal, UnitVector(Vec3{1, 2, 3}))), radius);
    out[0] = center + d;
    for (int i = 1; i < n; ++i)
        out[i] = Turned(out[i - 1], center, *normal, 360.0 / (n - 1));
}

// Spreads n points over the sweep with both ends included: n = 5 and a sweep of 180 gives steps of
// 45 degrees. Each point is turned from the one before it.
void SampleArcPoints(const Vec3* center, const Vec3& start, int n, double sweep, const Vec3& normal,
                     Vec3* out) {
    if (n < 1 || !center)
        return;
    out[0] = start;
    for (int i = 1; i < n; ++i)
        out[i] = Turned(out[i - 1], *center, normal, sweep / (n - 1));
}

void CrossProduct3(Vec3* out, const Vec3& a, const Vec3& b) {
    *out = Cross(a, b);
}

// Turns the points until the normal is the z axis, solves for the centre in x and y, and turns the
// centre back. Returns 0 for collinear points, with center and radius left as they were.
int16_t CircumcircleInPlane(const Vec3& normal, const Vec3& p0, const Vec3& p1, const Vec3& p2, Vec3* center,
                            double* radius) {
    if (ArePointsCollinear(p0, p1, p2))
        return 0;
    Vec3 q[3] = {p0, p1, p2};
    // A normal along z, up or down, needs no turning, as x and y already span the plane.
    const bool rotate = std::fabs(normal.z) < 0.9999;
    ::Transform toZ, back;
    if (rotate) {
        toZ.SetRotationBetween(normal, Vec3{0, 0, 1});
        back.SetRotationBetween(Vec3{0, 0, 1}, normal);
        for (Vec3& p : q)
            toZ.ApplyToPoint(p, Vec3(p));
    }
    // Everything is taken relative to the first point, so cx and cy are the offset from it to the
    // centre and their length is the radius. Points (0,0), (2,0), (0,2) give d = -8, cx = 1, cy =
    // 1 and radius 1.414.
    const double ax = q[1].x - q[0].x, ay = q[1].y - q[0].y;
    const double bx = q[2].x - q[0].x, by = q[2].y - q[0].y;
    const double d = 2 * (ay * bx - ax * by);
    // d is four times the signed area of the triangle, so a vanishing area is refused before the
    // division.
    if (std::fabs(d) <= 1e-8)
        return 0;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
    const double cx = (b2 * ay - a2 * by) / d;
    const double cy = (a2 * bx - b2 * ax) / d;
    // The three points share the plane, so after turning the height of the first one serves for
    // the centre.
    Vec3 c{q[0].x + cx, q[0].y + cy, q[0].z};
    if (rotate)
        back.ApplyToPoint(c, Vec3(c));
    if (center)
        *center = c;
    if (radius)
        *radius = SafeSqrt(cx * cx + cy * cy);
    return 1;
}

// The normal is the one about which p0, p1, p2 run counterclockwise; exchanging p0 and p2 reverses
// it, which CircleEntity::Reverse relies on. When it returns 0, none of the outputs has been
// written.
int16_t CircleThroughThreePoints(const Vec3& p0, const Vec3& p1, const Vec3& p2, Vec3* center, double* radius,
                                 Vec3* normal) {
    const Vec3 n = Cross(p1 - p0, p2 - p1);
    double squared = 0;
    // Catches collinear and coincident points, whose cross product has no direction to make a unit
    // normal from.
    if (SquaredLength(n, squared) <= 1e-28)
        return 0;
    const Vec3 unit = UnitVector(n);
    if (!CircumcircleInPlane(unit, p0, p1, p2, center, radius))
        return 0;
    if (normal)
        *normal = unit;
    return 1;
}

// The arc cosine gives at most 180 degrees, so the middle point has to tell the short way from the
// long. With points at 0, 45 and 90 degrees, 45 + 45 matches 90 and the sweep is 90. With the
// middle at 180, 180 + 90 does not match and the sweep is 360 - 90 = 270.
double ThreePointSweep(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& center) {
    auto ang = [&](const Vec3& a, const Vec3& b) {
        return SafeAcos(Dot(UnitVector(a - center), UnitVector(b - center))) * 180.0 / M_PI;
    };
    const double c = ang(p0, p2);
    return std::fabs(ang(p0, p1) + ang(p1, p2) - c) < 0.0001 ? c : 360.0 - c;
}

// The centre is where three planes meet: the one through start square to the tangent, the one
// halving the chord, and the plane of the arc. Start (0,0,0), tangent along x and end (1,1,0) give
// the centre (0,1,0).
int16_t TangentArcCentre(Vec3 start, Vec3 end, Vec3 tangent, Vec3* center) {
    const Vec3 chord = end - start;
    const Vec3 middle = 0.5 * (start + end);
    const Vec3 across = Cross(tangent, chord);
    double m[3][4] = {{tangent.x, tangent.y, tangent.z, Dot(tangent, start)},
                      {chord.x, chord.y, chord.z, Dot(chord, middle)},
                      {across.x, across.y, across.z, Dot(across, start)}};
    // Elimination with scaled partial pivoting.
    double scale[3];
    // A row vanishes when the tangent or the chord is zero, or when the end lies on the tangent
    // line and makes across zero. center is then not written, which lets Regenerate keep its
    // previous value.
    for (int i = 0; i < 3; ++i) {
        scale[i] = std::max({std::fabs(m[i][0]), std::fabs(m[i][1]), std::fabs(m[i][2])});
        if (scale[i] < 1e-10)
            return 0;
    }
    for (int k = 0; k < 3; ++k) {
        int pivot = k;
        // The rows differ in size, being a handle, a chord and their product, so candidates are
        // compared relative to their own largest entry. The scales therefore have to be swapped
        // together with the rows.
        for (int i = k + 1; i < 3; ++i)
            if (std::fabs(m[i][k]) / scale[i] > std::fabs(m[pivot][k]) / scale[pivot])
                pivot = i;
        if (std::fabs(m[pivot][k]) < 1e-10)
            return 0;
        std::swap(m[k], m[pivot]);
        std::swap(scale[k], scale[pivot]);
        for (int i = k + 1; i < 3; ++i) {
            const double f = m[i][k] / m[k][k];
            for (int j = k; j < 4; ++j)
                m[i][j] -= f * m[k][j];
        }
    }
    double x[3];
    // Solved from the last row upwards, as each row needs the unknowns after it.
    for (int i = 2; i >= 0; --i) {
        double s = m[i][3];
        for (int j = i + 1; j < 3; ++j)
            s -= m[i][j] * x[j];
        x[i] = s / m[i][i];
    }
    *center = Vec3{x[0], x[1], x[2]};
    return 1;
}

// --- Construction ---

CircleEntity::CircleEntity() {
    // RestoreCircleData checks for this kind before it writes into an entity.
    attributes.kind = 10;
    attributes.subtype = kCircleFree;
}

// Stores the centre and one point on the circle, from which Regenerate measures the radius again.
// For a radius of 1e-7 or less that measurement is skipped and the values set here stand.
CircleEntity::CircleEntity(const Vec3& center, double radius, const Vec3& normal) : CircleEntity() {
    attributes.subtype = kCircleCentrePoint;
    data.radius = radius;
    data.center = center;
    // Has to come first, as the point on the circle is laid along the new xAxis.
    SetNormalAndXAxis(normal);
    Vec3 onCircle = center + radius * data.xAxis;
    const Vec3 defining[2] = {center, onCircle};
    SetPoints(defining, 2);
    Regenerate();
}

// The angles are turned into a start and an end point, and the points are what counts from then
// on. Regenerate picks its own xAxis for the normal and measures the angles anew, so the stored
// angles may differ from those passed in while the arc stays in place. Angles 0 and 360 give
// coinciding ends and so a full circle.
CircleEntity::CircleEntity(Vec3 center, Vec3 normal, Vec3 xAxis, double radius, double startAngle,
                           double endAngle)
    : CircleEntity() {
    attributes.subtype = kArcCentreStartEndAlt;
    data.center = center;
    data.normal = normal;
    data.xAxis = xAxis;
    data.radius = radius;
    data.startAngle = startAngle;
    data.endAngle = endAngle;
    const Vec3 onAxis = center + radius * xAxis;
    const Vec3 defining[3] = {center, Turned(onAxis, center, normal, startAngle),
                              Turned(onAxis, center, normal, endAngle)};
    SetPoints(defining, 3);
    Regenerate();
}

CircleEntity::CircleEntity(uint8_t subtype, const Vec3* mid, const Vec3* center, const Vec3* start,
                           const Vec3* end, const Vec3* normal)
    : CircleEntity() {
    attributes.subtype = subtype;
    if (center)
        data.center = *center;
    if (center && start)
        data.radius = PointDistance(*start, *center);
    if (normal)
        SetNormalAndXAxis(*normal);
    // Starting values that Regenerate replaces once the subtype has its points.
    data.angle = 180;
    data.startAngle = 0;
    data.endAngle = 180;
    // For kArcTangent, mid is not on the arc: it becomes points[1], the handle whose direction
    // from the start is the tangent. When a needed pointer is null no points are stored.
    if ((subtype == kArcThreePoints || subtype == kArcThreePointsAlt || subtype == kArcTangent) && mid &&
        start && end) {
        const Vec3 defining[3] = {*start, *mid, *end};
        SetPoints(defining, 3);
    } else if (subtype == kArcCentreStartEndAlt && center && start && end) {
        const Vec3 defining[3] = {*center, *start, *end};
        SetPoints(defining, 3);
    }
    Regenerate();
}

// --- Fields ---

void CircleEntity::SetSweepAngle(double angle) {
    // A sweep near zero is ignored, because IsPointOnArc divides by it. Only the sweep changes
    // here; the end angle and the points wait for Regenerate.
    if (std::fabs(angle) >= 0.0001)
        data.angle = angle;
}

// The defining points have to move along, or the next Regenerate would take the old centre from
// them. The display is not rebuilt here.
void CircleEntity::MoveCenter(const Vec3& center) {
    const Vec3 offset = center - data.center;
    data.center = center;
    for (int32_t i = 0; points && i < pointCount; ++i)
        points[i] = points[i] + offset;
}

// The stored angles are not converted to the new axis, so they hold again only after they are
// measured or set anew.
void CircleEntity::SetNormalAndXAxis(Vec3 normal) {
    data.normal = normal;
    data.xAxis = PerpendicularAxis(normal);
}

// The frame is x, y, z; y follows from the other two and is not kept.
void CircleEntity::SetAxesFromFrame(const Vec3* frame) {
    if (!frame)
        return;
    data.xAxis = frame[0];
    data.normal = frame[2];
}

void CircleEntity::GetAngles(double* start, double* end) const {
    if (start)
        *start = data.startAngle;
    if (end)
        *end = data.endAngle;
}

void CircleEntity::GetCircleData(Vec3* center, Vec3* normal, double* radius, double* start,
                                 double* end) const {
    if (center)
        *center = data.center;
    if (normal)
        *normal = data.normal;
    if (radius)
        *radius = data.radius;
    GetAngles(start, end);
}

// xAxis is scaled first because it need not be a unit vector: kArcCentreStartSweep stores the
// whole radius vector there.
Vec3 CircleEntity::PointAtAngle(double degrees) const {
    Vec3 onAxis;
    ScaleToLength(onAxis, data.xAxis, data.radius);
    return Turned(data.center + onAxis, data.center, data.normal, degrees);
}

void CircleEntity::MakeFullCircle() {
    data.startAngle = 0;
    data.angle = 360;
    data.endAngle = 360;
}

// --- Regeneration ---

bool CircleEntity::FromThreePoints(bool arc) {
    // The circle's fields receive the results directly. On failure the radius is set to 0, and
    // Regenerate stops before it touches the display.
    if (!HasPoints(3) || !CircleThroughThreePoints(points[0], points[1], points[2], &data.center,
                                                   &data.radius, &data.normal)) {
        data.radius = 0;
        return false;
    }
    if (!arc) {
        data.angle = 360;
        return true;
    }
    const Vec3& c = data.center;
    // The middle point fixes the sweep, while the angles are measured from the new axis and so
    // need it set first. An arc across that axis can have an end angle below its start angle, so
    // the sweep must be read from data.angle, not from their difference.
    data.angle = ThreePointSweep(points[0], points[1], points[2], c);
    data.xAxis = PerpendicularAxis(data.normal);
    data.startAngle = AngleAtVertex(c + data.xAxis, c, points[0], data.normal);
    data.endAngle = AngleAtVertex(c + data.xAxis, c, points[2], data.normal);
    return true;
}

// The points are the master and data is derived from them, each subtype reading them in its own
// way. After the switch comes the work common to all: the kernel edge, display polyline, extents,
// snap points and dependents. Returns 0, with that work undone, when the inputs cannot be
// regenerated or three points make no circle.
int16_t CircleEntity::Regenerate() {
    if (!RegenerateInputs(this))
        return 0;
    const uint8_t subtype = attributes.subtype;
    switch (subtype) {
    case kCircleCentreOnly:
        if (HasPoints(1))
            data.center = points[0];
        break;
    case kCircleCentrePoint:
        if (HasPoints(2)) {
            const double d = PointDistance(points[1], points[0]);
            // Coinciding points give no radius, so the circle keeps its previous centre and size.
            if (d > 1e-7) {
                data.radius = d;
                data.center = points[0];
            }
        }
        break;
    case kCircleThreePoints:
    case kArcThreePoints:
    case kArcThreePointsAlt:
        if (!FromThreePoints(subtype != kCircleThreePoints))
            return 0;
        break;
    case kArcCentreStartSweep:
        if (HasPoints(2)) {
            data.radius = PointDistance(points[1], points[0]);
            data.center = points[0];
            // The start direction itself is angle 0. The sweep is an input for this subtype, not a
            // result, so it is carried over into the end angle.
            data.xAxis = points[1] - points[0];
            data.startAngle = 0;
            data.endAngle = data.angle;
        }
        break;
    case kArcCentreStartEnd:
    case kArcCentreStartEndAlt:
        if (HasPoints(3)) {
            const Vec3 c = points[0];
            data.radius = PointDistance(points[1], c);
            data.center = c;
            data.xAxis = PerpendicularAxis(data.normal);
            // Coinciding ends mean a whole circle, not an empty arc. The break leaves the switch
            // only, and the common work below still runs.
            if (Coincide(points[1], points[2])) {
                MakeFullCircle();
                break;
            }
            Vec3 onCircle;
            ScaleToLength(onCircle, points[2] - c, data.radius);
            // The given end supplies just a direction and is rewritten to lie on the circle. Hence
            // the second test: centre (0,0), start (5,0) and end (8,0) coincide only after this
            // step.
            points[2] = c + onCircle;
            if (Coincide(points[1], points[2])) {
                MakeFullCircle();
                break;
            }
            data.angle = AngleAtVertex(points[1], c, points[2], data.normal);
            data.startAngle = AngleAtVertex(c + data.xAxis, c, points[1], data.normal);
            data.endAngle = AngleAtVertex(c + data.xAxis, c, points[2], data.normal);
            // Keeps the end angle from falling below the start: a start of 300 and a sweep of 120
            // measure an end of 60, which is stored as 420.
            if (data.endAngle < data.startAngle)
                data.endAngle = data.startAngle + data.angle;
        }
        break;
    case kCircleDiameter:
        if (HasPoints(2)) {
            LerpPoint(0.5, points[0], points[1], data.center);
            data.radius = PointDistance(data.center, points[0]);
        }
        break;
    case kArcTangent:
        if (HasPoints(3)) {
            Vec3 z = data.center;
            // An end on the tangent line keeps the previous centre.
            TangentArcCentre(points[0], points[2], points[1] - points[0], &z);
            data.radius = PointDistance(z, points[0]);
            data.center = z;
            data.xAxis = PerpendicularAxis(data.normal);
            // The angles are measured about the stored normal, which this subtype does not derive
            // from its points. Whoever changes the direction of the arc has to turn the normal
            // too.
            data.startAngle = AngleAtVertex(z + data.xAxis, z, points[0], data.normal);
            data.endAngle = AngleAtVertex(z + data.xAxis, z, points[2], data.normal);
            data.angle = AngleAtVertex(points[0], z, points[2], data.normal);
        }
        break;
    default:
        break;
    }
    // The edge belongs to the geometry before this regeneration and has to go before the display
    // is rebuilt.
    if (kernelEdge)
        AcisDeleteBody(this);
    RegenGeometry(1, 0, 0);
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    MarkDependentsDirty(0, this, 1);
    // Reached only on success, so an early return above does not clear the mark.
    attributes.dirty = 0;
    return 1;
}

// The arguments are not used: the (1, 0, 0) of Regenerate and the (2, 0, 0) of Draw ask for the
// same rebuild.
void CircleEntity::RegenGeometry(int, int, int) {
    AcisRebuildCurveDisplay(this);
}

// --- Ends, radius and angles ---

void CircleEntity::GetStartPoint(Vec3* out) {
    if (!out)
        return;
    // A start that is a defining point is read from the points and so follows an edit at once.
    // Circles given by centre or diameter have no start of their own and use the direction of
    // xAxis. A subtype not listed, or one lacking its points, answers the origin.
    switch (attributes.subtype) {
    case kCircleCentreOnly:
    case kCircleCentrePoint:
    case kCircleDiameter: {
        Vec3 onAxis;
        ScaleToLength(onAxis, data.xAxis, data.radius);
        *out = data.center + onAxis;
        return;
    }
    case kCircleThreePoints:
    case kArcThreePoints:
    case kArcThreePointsAlt:
    case kArcTangent:
        *out = HasPoints(1) ? points[0] : Vec3{0, 0, 0};
        return;
    case kArcCentreStartSweep:
    case kArcCentreStartEnd:
        *out = HasPoints(2) ? points[1] : Vec3{0, 0, 0};
        return;
    case kArcCentreStartEndAlt:
        *out = PointAtAngle(data.startAngle);
        return;
    default:
        *out = Vec3{0, 0, 0};
    }
}

void CircleEntity::GetEndPoint(Vec3* out) {
    if (!out)
        return;
    switch (attributes.subtype) {
    case kCircleCentreOnly:
    case kCircleCentrePoint:
    case kCircleDiameter:
        GetStartPoint(out);
        return;
    case kCircleThreePoints:
    case kArcThreePoints:
    case kArcThreePointsAlt:
    case kArcTangent:
    case kArcCentreStartEnd:
        *out = HasPoints(3) ? points[2] : Vec3{0, 0, 0};
        return;
    // The first of these stores no end point at all, and both are answered from the end angle.
    case kArcCentreStartSweep:
    case kArcCentreStartEndAlt:
        *out = PointAtAngle(data.endAngle);
        return;
    default:
        *out = Vec3{0, 0, 0};
    }
}

void CircleEntity::GetEndPoints(Vec3* start, Vec3* end) {
    GetStartPoint(start);
    GetEndPoint(end);
}

// Only stores the point; the caller has to regenerate for radius and angles to follow. Full circle
// subtypes ignore the call.
void CircleEntity::SetStartPoint(const Vec3& point) {
    const uint8_t s = attributes.subtype;
    if ((s == kArcThreePoints || s == kArcThreePointsAlt || s == kArcTangent) && HasPoints(1))
        points[0] = point;
    else if ((s == kArcCentreStartSweep || s == kArcCentreStartEnd || s == kArcCentreStartEndAlt) &&
             HasPoints(2))
        points[1] = point;
}

void CircleEntity::SetEndPoint(const Vec3& q) {
    const uint8_t s = attributes.subtype;
    const Vec3& c = data.center;
    // There is no end point to store here, so the new end is expressed as an end angle and a sweep
    // from the start.
    if (s == kArcCentreStartSweep) {
        data.endAngle = AngleAtVertex(c + data.xAxis, c, q, data.normal);
        if (HasPoints(2))
            data.angle = AngleAtVertex(points[1], c, q, data.normal);
    } else if ((s == kArcCentreStartEnd || s == kArcCentreStartEndAlt) && HasPoints(3)) {
        // The midpoint has to be evaluated while the arc still has its old shape, before points[2]
        // changes. The centre then moves to the circle through start, midpoint and new end; if
        // those are collinear the old centre stays.
        Vec3 middle;
        // The arc keeps passing through its start and its midpoint.
        if (Evaluate(1, 0.5, &middle, nullptr)) {
            Vec3 centre;
            if (CircumcircleInPlane(data.normal, points[1], middle, q, &centre, nullptr))
                points[0] = centre;
        }
        points[2] = q;
    } else if ((s == kArcThreePoints || s == kArcThreePointsAlt || s == kArcTangent) && HasPoints(3)) {
        points[2] = q;
    }
}

// Moves the defining points to the new radius about the present centre, without regenerating;
// ChangeRadius is the variant that does. An unchanged radius returns early, so the points are not
// disturbed by rounding.
void CircleEntity::SetRadius(double r) {
    if (!RealsDiffer(r, data.radius))
        return;
    data.radius = r;
    const Vec3 c = data.center;
    auto radially = [&](int i) {
        if (HasPoints(i + 1))
            PointAtRadius(c, points[i], r, &points[i]);
    };
    switch (attributes.subtype) {
    case kCircleCentrePoint:
        radially(1);
        break;
    case kCircleThreePoints:
    case kArcThreePoints:
    case kArcThreePointsAlt:
        // All three go along their rays from the centre, so the circle through them keeps its
        // centre and takes the new radius.
        radially(0), radially(1), radially(2);
        break;
    case kArcCentreStartSweep:
    case kArcCentreStartEnd:
        // Only the start has to move: for kArcCentreStartEnd the next Regenerate pulls the end
        // onto the radius of the start.
        if (HasPoints(2)) {
            Vec3 d;
            ScaleToLength(d, UnitVector(points[1] - points[0]), r);
            points[1] = points[0] + d;
        }
        break;
    case kCircleDiameter:
        radially(0), radially(1);
        break;
    case kArcCentreStartEndAlt:
        radially(1), radially(2);
        break;
    case kArcTangent:
        if (HasPoints(3)) {
            // The handle is carried along unchanged. The start moves along its radius, so the
            // tangent direction there stays the same.
            const Vec3 handle = points[1] - points[0];
            radially(0);
            points[1] = points[0] + handle;
            radially(2);
        }
        break;
    default:
        break;
    }
}

void CircleEntity::ChangeRadius(double r) {
    // For kCircleCentreOnly this field is the only record of the radius. Where a point lies on the
    // circle, Regenerate measures the radius again, so that point has to be moved as well.
    data.radius = r;
    const Vec3 c = data.center;
    auto along = [&](const Vec3& from, const Vec3& p) {
        Vec3 d;
        ScaleToLength(d, UnitVector(p - from), r);
        return from + d;
    };
    switch (attributes.subtype) {
    case kCircleCentrePoint:
        if (HasPoints(2))
            points[1] = along(points[0], points[1]);
        break;
    // For kArcCentreStartEndAlt the end is not moved here, since Regenerate brings it to the
    // distance of the start.
    case kArcCentreStartSweep:
    case kArcCentreStartEndAlt:
        if (HasPoints(2))
            points[1] = along(c, points[1]);
        break;
    case kArcCentreStartEnd:
        if (HasPoints(3)) {
            points[1] = along(points[0], points[1]);
            points[2] = along(points[0], points[2]);
        }
        break;
    case kCircleDiameter:
        if (HasPoints(2)) {
            // Both ends are placed about the present centre along the old diameter, so the
            // midpoint that Regenerate takes stays the same.
            const Vec3 u = UnitVector(points[1] - points[0]);
            points[0] = c - r * u;
            points[1] = c + r * u;
        }
        break;
    case kArcTangent:
        if (HasPoints(3)) {
            const Vec3 handle = points[1] - points[0];
            points[0] = along(c, points[0]);
            points[1] = points[0] + handle;
            points[2] = along(c, points[2]);
        }
        break;
    case kCircleThreePoints:
    case kArcThreePoints:
    case kArcThreePointsAlt:
        for (int i = 0; i < 3 && HasPoints(i + 1); ++i)
            points[i] = along(c, points[i]);
        break;
    default:
        break;
    }
    Regenerate();
}

// Changes the angle and the point that stands for the start. The sweep in data.angle is not
// adjusted here and follows from the points at the next Regenerate, except for
// kArcCentreStartSweep, where it is an input.
void CircleEntity::SetStartAngle(double angle) {
    const double a = ReduceAngle(angle);
    if (KeepsAngle(data, data.startAngle, a))
        return;
    data.startAngle = a;
    const Vec3 q = PointAtAngle(a);
    switch (attributes.subtype) {
    case kArcThreePoints:
    case kArcThreePointsAlt:
        if (HasPoints(1))
            points[0] = q;
        break;
    case kArcCentreStartSweep:
    case kArcCentreStartEnd:
    case kArcCentreStartEndAlt:
        if (HasPoints(2))
            points[1] = q;
        break;
    case kArcTangent:
        if (HasPoints(2)) {
            // The handle keeps its length but has to be turned to the tangent at the new start, or
            // the arc would leave in the old direction.
            const double h = PointDistance(points[1], points[0]);
            Vec3 handle;
            ScaleToLength(handle, Cross(data.normal, q - data.center), h);
            points[0] = q;
            points[1] = q + handle;
        }
        break;
    default:
        break;
    }
}

void CircleEntity::SetEndAngle(double angle) {
    const double a = ReduceAngle(angle);
    if (KeepsAngle(data, data.endAngle, a))
        return;
    data.endAngle = a;
    const uint8_t s = attributes.subtype;
    // Placed after the field is set; PointAtAngle needs only the axis, normal, centre and radius,
    // which this edit leaves alone.
    if ((s == kArcThreePoints || s == kArcCentreStartEnd || s == kArcThreePointsAlt ||
         s == kArcCentreStartEndAlt || s == kArcTangent) &&
        HasPoints(3))
        points[2] = PointAtAngle(a);
}

// Judges by the angle about the centre, and by the distance from it only when checkRadius is set.
// Full circles return 1 without writing the parameter, and on a return of 0 the parameter means
// nothing even if it was written.
int16_t CircleEntity::IsPointOnArc(const Vec3& point, double* parameter, int16_t checkRadius) {
    const Vec3& c = data.center;
    if (checkRadius && std::fabs(PointDistance(point, c) - data.radius) > 0.00001)
        return 0;
    const uint8_t s = attributes.subtype;
    if (s == kCircleCentreOnly || s == kCircleCentrePoint || s == kCircleThreePoints ||
        s == kCircleDiameter || std::fabs(data.angle) > 359.9999)
        return 1;
    Vec3 start, end;
    GetEndPoints(&start, &end);
    // The ends are compared as points first, so that rounding in the angles cannot put an end
    // outside its own arc.
    if (Coincide(point, start)) {
        if (parameter)
            *parameter = 0;
        return 1;
    }
    if (Coincide(point, end)) {
        if (parameter)
            *parameter = 1;
        return 1;
    }
    const Vec3 r = c + data.xAxis;
    const double a1 = AngleAtVertex(r, c, start, data.normal);
    const double a2 = AngleAtVertex(r, c, end, data.normal);
    const double a = AngleAtVertex(r, c, point, data.normal);
    // The plain case of an arc that does not cross angle 0: from 30 to 120 degrees, a point at 75
    // gives 45 / 90 = 0.5.
    if (data.angle != 0 && a2 > a1 && a1 <= a && a <= a2) {
        if (parameter)
            *parameter = std::fabs((a - a1) / data.angle);
        return 1;
    }
    // For an arc across angle 0, the parts before and after the point have to add up to the sweep.
    // From 300 to 60 degrees, a point at 0 gives 60 + 60 = 120 and is on the arc at 0.5, while one
    // at 180 gives 240 + 240 and is not.
    const double as = AngleAtVertex(start, c, point, data.normal);
    const double ae = AngleAtVertex(point, c, end, data.normal);
    if (parameter)
        *parameter = std::fabs(as / data.angle);
    return std::fabs(std::fabs(as + ae) - data.angle) < 0.00001 ? 1 : 0;
}

// The quadrants are counted from axes made for the normal, not from data.xAxis. A full circle
// gives four points, an arc just those found within its sweep, and out needs room for four in
// either case.
void CircleEntity::QuadrantPoints(Vec3 out[4], int16_t* count) {
    Vec3 u, v;
    MakePerpendicularAxes(data.normal, u, v);
    const Vec3& c = data.center;
    const double r = data.radius;
    const Vec3 candidates[4] = {c + r * u, c + r * v, c - r * u, c - r * v};
    int16_t n = 0;
    if (std::fabs(data.angle) >= 359.99) {
        for (int i = 0; i < 4; ++i)
            out[n++] = candidates[i];
    } else {
        Vec3 start, end;
        GetEndPoints(&start, &end);
        const double a1 = AngleAtVertex(c + u, c, start, data.normal);
        double a2 = AngleAtVertex(c + u, c, end, data.normal);
        if (a2 < a1)
            a2 += 360;
        for (int i = 0; i <= 4 && n < 4; ++i) {
            const double a = 90.0 * i;
            if (a1 <= a && a <= a2)
                out[n++] = candidates[i % 4];
        }
    }
    if (count)
        *count = n;
}

// --- Record ---

int16_t CircleEntity::WriteData(FILE* file, int16_t encoding, int) {
    // The value returned here has to reach EndSizedRecord, which closes the same record.
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, kCircleRecordVersion);
    WriteValueGroupStart(file, encoding, u"Circle");
    auto doubleGroup = [&](const char16_t* label, double value) {
        WriteValueGroupStart(file, encoding, label);
        WriteDoubleValue(file, encoding, value);
        WriteValueGroupEnd(file, encoding);
    };
    // The order of the groups is the format: ReadData takes them by position and does not look at
    // the labels. A new value therefore belongs at the end, together with a new version.
    doubleGroup(u"Angle", data.angle);
    data.xAxis.WriteChunk(file, encoding, u"XAxis");
    data.normal.WriteChunk(file, encoding, u"Normal");
    doubleGroup(u"Radius", data.radius);
    data.center.WriteChunk(file, encoding, u"Center");
    WriteValueGroupStart(file, encoding, u"ReverseNormals");
    WriteByteValue(file, encoding, data.reverseNormals);
    WriteValueGroupEnd(file, encoding);
    doubleGroup(u"StartAngle", data.startAngle);
    doubleGroup(u"EndAngle", data.endAngle);
    WriteValueGroupEnd(file, encoding);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

// Raw encoding and unknown versions are answered with kRecordNotThis, a damaged record with
// kRecordFailed. The circle's data changes only after the whole record has been read.
int16_t CircleEntity::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // Most of the single reads below return just a value, so failure is found by comparing this
    // count before and after.
    const uint32_t failures = ValueReadFailureCount();
    ReadRecordSize(file, encoding);
    const int16_t version = ReadShortValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    if (version != 1 && version != 2)
        return kRecordNotThis;
    // Read into a copy, so that a damaged record leaves the circle as it was.
    CircleData read = data;
    bool ok = true;
    ReadValueGroupStart(file, encoding);
    auto doubleGroup = [&](double& value) {
        ReadValueGroupStart(file, encoding);
        value = ReadDoubleValue(file, encoding);
        ReadValueGroupEnd(file, encoding);
    };
    doubleGroup(read.angle);
    // The call stands before && ok so that it runs even after an earlier failure and every group
    // is still read in its turn.
    ok = ReadVectorGroup(file, encoding, read.xAxis) && ok;
    ok = ReadVectorGroup(file, encoding, read.normal) && ok;
    doubleGroup(read.radius);
    ok = ReadVectorGroup(file, encoding, read.center) && ok;
    ReadValueGroupStart(file, encoding);
    read.reverseNormals = ReadByteValue(file, encoding);
    ReadValueGroupEnd(file, encoding);
    // A version 1 record ends after ReverseNormals, and the angles keep the values copied from the
    // circle.
    if (version >= 2) {
        doubleGroup(read.startAngle);
        doubleGroup(read.endAngle);
    }
    ReadValueGroupEnd(file, encoding);
    if (!ok || ValueReadFailureCount() != failures)
        return kRecordFailed;
    data = read;
    // Version 1 arcs stored no angles: derive them again from the points.
    if (version == 1 && attributes.subtype == kArcThreePoints) {
        SetNormalAndXAxis(data.normal);
        // Works from the defining points, so these have to be in place before the record is read.
        Regenerate();
        // Dropped after Regenerate, because that call updates the extents itself; the null keeps
        // the pointer from dangling.
        delete extents;
        extents = nullptr;
    }
    return kRecordDone;
}

// Pairs the two callbacks with the size of the block, which RestoreCircleData compares before it
// copies anything back.
void CircleEntity::RecordUndo(int itemKind, intptr_t mode) {
    RecordUndoWithData(itemKind, mode, int32_t(sizeof data), RestoreCircleData, CaptureCircleData);
}

// --- Display and picking ---

void CircleEntity::AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) {
    // With a display polyline: its points, and the defining points while they are shown.
    if (floatPoints && floatPointCount > 0) {
        DrawingEntity::AccumulateExtents(mode, minimum, maximum);
        return;
    }
    const uint8_t options = mode != 2 ? kBoxInViewCoordinates : 0;
    // At least two samples, so that both ends are covered and the step, which divides by n - 1, is
    // defined.
    const int n = std::max<int>(2, GetResolutionValue());
    std::vector<Vec3> along(static_cast<size_t>(n));
    Vec3 start;
    GetStartPoint(&start);
    SampleArcPoints(&data.center, start, n, data.angle, data.normal, along.data());
    ExtendBoundingBox(along.data(), n, 0, options, minimum, maximum);
}

int16_t CircleEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    // The defining points are tried without a request, in the vertex pass, or when there is no
    // display polyline to pick instead.
    if (!request || request->vertexPass || floatPointCount == 0) {
        if (PickVertices(this, request, box, record)) {
            if (!record || !IsHiddenConstructionPoint(record))
                return 1;
            // The centre or tangent handle the user does not see is no pick of the circle.
            ResetPickRecord(*record);
        }
    }
    if (request && request->segmentHits)
        return PickSecondaryPoints(this, request, box, record);
    return 0;
}

bool CircleEntity::IsHiddenConstructionPoint(const PickRecord* record) const {
    // With the vertices shown, every defining point may be picked. With more than one hit the pick
    // stands, since it does not rest on the hidden point alone.
    if ((attributes.displayFlags & 1) || record->hitCount != 1)
        return false;
    const int32_t vertex = record->FirstItem();
    switch (attributes.subtype) {
    case kCircleCentreOnly:
    case kCircleCentrePoint:
    case kArcCentreStartSweep:
    case kArcCentreStartEnd:
    case kArcCentreStartEndAlt:
        // For these subtypes points[0] is the centre, which does not lie on the curve.
        return vertex == 0;
    case kArcTangent:
        // points[1] of a tangent arc is the handle, also off the curve.
        return vertex == 1;
    default:
        return false;
    }
}

// An arc can be hit at its centre as well as on its curve; a whole circle cannot, nor can anything
// when there is no view to project the centre with.
int16_t CircleEntity::HitScreenBox(int16_t x, int16_t y, int16_t aperture) {
    if (DrawingEntity::HitScreenBox(x, y, aperture))
        return 1;
    if (data.angle == 360 || !gCurrentView)
        return 0;
    int32_t px = 0, py = 0;
    gCurrentView->WorldToScreen(data.center.x, data.center.y, data.center.z, &px, &py);
    // The comparison is strict: an aperture of 10 accepts a centre up to 4 pixels away in x and y.
    const int32_t half = aperture / 2;
    return std::abs(px - x) < half && std::abs(py - y) < half ? 1 : 0;
}

// Returns true when the circle has been drawn completely as one arc in the output, and Draw then
// stops. False means that nothing was drawn and the polyline has to be used.
bool CircleEntity::DrawAsEpsArc(int mode) {
    if (!gAppState || !gAppState->epsOutput || !gCurrentView || !gEpsFile)
        return false;
    const LineAttributes& line = attributes.lineAttributes;
    const bool arrow = (line.GetStartArrowFlag() && line.GetStartArrow() != 4) ||
                       (line.GetEndArrowFlag() && line.GetEndArrow() != 4);
    // Only a whole circle seen face-on stays a circle in the output. 0.999 allows a tilt of about
    // 2.5 degrees, and the absolute value admits a view from behind.
    if (data.startAngle != 0 || data.endAngle != 360 ||
        std::fabs(Dot(UnitVector(data.normal), UnitVector(gCurrentView->viewNormal))) < 0.999 ||
        attributes.auxViewId != 0 || line.GetLineType() != 0 || arrow)
        return false;
    SetEntityDrawPen(this, attributes.selected && mode == kDrawNormal ? kDrawHighlight : mode, nullptr);
    EpsWriteArc(data.center, data.radius, data.startAngle, data.endAngle);
    gAppState->somethingDrawn = 1;
    // Handles, grips, marks and the rest are drawn here because Draw returns right after this and
    // would leave them out.
    if (attributes.displayFlags & 1) {
        DrawVertexHandles(2, mode);
        if (attributes.subtype == kArcTangent && points && pointCount > 1)
            DrawDashedSegment(points[0], points[1]);
    }
    if (!HighlightByColor() && (mode == 10 || mode == -10 || attributes.selected))
        DrawEntityGrips(this, mode);
    if (vertexMarkCount > 0)
        DrawVertexMarks(this, mode);
    if (attributes.displayFlags & 2)
        DrawCurvatureComb(mode);
    if (attributes.displayFlags & 4)
        DrawParameterMarks(mode);
    return true;
}

void CircleEntity::Draw(int mode) {
    // The polyline is built on first use. If that yields no points there is nothing to draw.
    if (!floatPoints || floatPointCount == 0) {
        RegenGeometry(2, 0, 0);
        if (!floatPoints || floatPointCount == 0)
            return;
    }
    if (DrawAsEpsArc(mode))
        return;
    // A print gets a display polyline of the printer's resolution, and the screen its own again after.
    const bool printing = gAppState && gAppState->printing;
    if (printing)
        RegenGeometry(1, 0, 0);
    DrawingEntity::Draw(mode);
    if (printing)
        RegenGeometry(1, 0, 0);
    if (attributes.displayFlags & 2)
        DrawCurvatureComb(mode);
    if (attributes.displayFlags & 4)
        DrawParameterMarks(mode);
}

// --- Transformation and copies ---

void CircleEntity::Transform(int mode, const ::Transform& t, void*) {
    // With marked vertices just those points move and the circle is rebuilt from them, except in
    // modes 2 and 3, which transform the whole entity. Duplicate uses mode 2 for that reason.
    if (vertexMarkCount > 0 && points && pointCount > 0 && mode != 2 && mode != 3) {
        if (mode == 1) {
            // The translation is the fourth row of the matrix; rotation and scale do not act on
            // marked vertices.
            const Vec3 d{t.m[3][0], t.m[3][1], t.m[3][2]};
            // A marked handle gets its own turn in the loop, so it must not be carried along with
            // the start and moved twice.
            bool handleMarked = false;
            for (int32_t i = 0; i < vertexMarkCount; ++i)
                handleMarked = handleMarked || vertexMarks[i].vertex == 1;
            for (int32_t i = 0; i < vertexMarkCount; ++i) {
                const int32_t v = vertexMarks[i].vertex;
                // A mark may name a vertex the circle does not have, and is passed over.
                if (v < 0 || v >= pointCount)
                    continue;
                points[v] = points[v] + d;
                // The tangent handle follows its start.
                if (v == 0 && attributes.subtype == kArcTangent && !(attributes.displayFlags & 1) &&
                    !handleMarked && pointCount > 1)
                    points[1] = points[1] + d;
            }
        }
        Regenerate();
        MarkDependentsDirty(0, this, 1);
        return;
    }
    if (points && pointCount > 0)
        TransformPoints(pointCount, points, t);
    Vec3 axes[2] = {data.normal, data.xAxis};
    // The normal and the axis are directions, so they are turned but not shifted, unlike the
    // centre below.
    RotateDirections(2, axes, t);
    data.normal = axes[0];
    data.xAxis = axes[1];
    t.ApplyToPoint(data.center, Vec3(data.center));
    const uint8_t s = attributes.subtype;
    // These arcs keep their ends but would run the other way round between them if the normal were
    // not reversed. kArcThreePoints is left out because Regenerate takes its normal from the
    // points.
    if (t.kind == 8 && (s == kArcCentreStartSweep || s == kArcCentreStartEnd || s == kArcThreePointsAlt ||
                        s == kArcCentreStartEndAlt || s == kArcTangent))
        data.normal = -1.0 * data.normal;
    // The scaled points already give most subtypes their new radius in Regenerate, but
    // kCircleCentreOnly has no point on the circle and depends on this line.
    if (t.kind == 4)
        data.radius *= t.scale;
    Regenerate();
    if (mode != 3)
        MarkDependentsDirty(0, this, 1);
}

// Returns a regenerated copy that belongs to the caller and is not in the drawing. A circle
// without defining points cannot be copied and gives null, which the callers have to check.
DrawingEntity* CircleEntity::Duplicate(const ::Transform* transform) {
    auto* copy = new CircleEntity;
    copy->SetPoints(points, pointCount);
    if (!copy->points || copy->pointCount == 0) {
        copy->DeleteThis(1);
        return nullptr;
    }
    copy->data = data;
    // Brings over the subtype too, so it has to precede Transform, whose Regenerate chooses its
    // case by it.
    copy->attributes.CopyWithNewId(&attributes);
    ::Transform identity;
    // Called even with the identity, because the Regenerate inside it builds the copy's display
    // and extents.
    copy->Transform(2, transform ? *transform : identity, nullptr);
    return copy;
}
