// The circle's answers to the curve operations: nearest points, breaking, offsetting, trimming, reversing,
// projecting, tangent points from a point and splitting.
#include "Curves/CircleConstructions.h"
#include "Curves/CircleEntity.h"
#include "Curves/CircleHelpers.h"

#include "AcisGEI/AcisCrv.h"
#include "Curves/CurveGeometry.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"

#include <cmath>

using circle_helpers::Coincide;

namespace {

// A direction snapped onto a coordinate axis when it lies within 1e-5 of one.
Vec3 SnapToAxis(Vec3 v) {
    // Each test looks at one component, so v has to be a unit vector. 0.99999 is then the cosine
    // of the angle to the axis, and a direction up to about 0.26 degrees off it snaps.
    if (v.z > 0.99999)
        return {0, 0, 1};
    if (v.y > 0.99999)
        return {0, 1, 0};
    if (v.x > 0.99999)
        return {1, 0, 0};
    if (v.z < -0.99999)
        return {0, 0, -1};
    if (v.y < -0.99999)
        return {0, -1, 0};
    if (v.x < -0.99999)
        return {-1, 0, 0};
    return v;
}

} // namespace

// The point is dropped onto the circle's plane and pushed out or in to the radius; an arc then has
// to contain the result or it is clamped to an end. Returns 1 when the answer lies on the curve or
// its extension, 0 when it was clamped or the arc has no sweep.
uint8_t CircleEntity::ClosestPoint(int16_t extend, Vec3 point, Vec3* nearest, Vec3* tangent,
                                   double* parameter) {
    const Vec3& c = data.center;
    Vec3 projected;
    ProjectPointToPlane(projected, point, data.normal, c);
    Vec3 v = projected - c, scaled;
    const Vec3 n = c + v.SetLength(scaled, data.radius);
    const Vec3 travel = UnitVector(Cross(data.normal, n - c));
    if (nearest)
        *nearest = n;
    if (tangent)
        *tangent = travel;
    // Without a sweep there is nothing to divide by: nearest and tangent are already filled, the
    // parameter stays untouched.
    if (std::fabs(data.angle) < 1e-6)
        return 0;
    double t = 0;
    if (data.angle > 359.999 || extend) {
        const double a = AngleAtVertex(c + data.xAxis, c, n, data.normal);
        // On a full circle with angles 0 to 360, a point at 90 degrees gets t = 0.25.
        const double divisor = std::fabs(data.angle - data.startAngle);
        t = divisor > 0.00001 ? (a - data.startAngle) / divisor : 0;
        // An extended arc is measured against its own start and end and may leave 0..1: from 30 to
        // 90 degrees, a point at 120 gives 1.5 and one at 0 gives -0.5.
        if (extend && data.angle != 360 && data.endAngle != data.startAngle)
            t = (a - data.startAngle) / (data.endAngle - data.startAngle);
        if (parameter)
            *parameter = t;
        return 1;
    }
    if (IsPointOnArc(n, &t, 0)) {
        if (parameter)
            *parameter = t;
        return 1;
    }
    Vec3 start, end;
    GetEndPoints(&start, &end);
    // The original point decides, not its projection, and a tie goes to the end.
    const bool toEnd = PointDistance(point, start) >= PointDistance(point, end);
    const Vec3 clamped = toEnd ? end : start;
    if (nearest)
        *nearest = clamped;
    // The unit direction of travel at the clamped end, like every unclamped answer.
    if (tangent)
        *tangent = UnitVector(Cross(data.normal, clamped - c));
    if (parameter)
        *parameter = toEnd ? 1 : 0;
    return 0;
}

// The pieces are handed back through the two globals, which are cleared first so that a t outside
// 0..1 or a failed evaluation leaves both null. The circle itself is not changed or removed.
void CircleEntity::BreakAtPoint(int16_t, double t, const Vec3*) {
    gBreakFirstCurve = nullptr;
    gBreakSecondCurve = nullptr;
    if (t < 0 || t > 1)
        return;
    Vec3 p[5];
    if (data.angle != 360) {
        // Start, middle and end of both pieces, the break point being shared: t = 0.4 gives 0,
        // 0.2, 0.4, 0.7 and 1.
        const double at[5] = {0, t / 2, t, (t + 1) / 2, 1};
        for (int i = 0; i < 5; ++i)
            if (!Evaluate(1, at[i], &p[i], nullptr))
                return; // no edge to evaluate: no pieces
    } else {
        // A full circle is opened at t and falls into two halves, so the quarter points wrap past
        // 1: t = 0.6 gives 0.6, 0.85, 0.1 and 0.35.
        for (int i = 0; i < 4; ++i) {
            double at = t + 0.25 * i;
            if (at > 1)
                at -= 1;
            if (!Evaluate(1, at, &p[i], nullptr))
                return;
        }
        // Pieces [P0, P1, P2] and [P2, P3, P0].
        p[4] = p[0];
    }
    const Vec3 firstPoints[3] = {p[0], p[1], p[2]};
    const Vec3 secondPoints[3] = {p[2], p[3], p[4]};
    CurveEntity** results[2] = {&gBreakFirstCurve, &gBreakSecondCurve};
    const Vec3* pieces[2] = {firstPoints, secondPoints};
    for (int i = 0; i < 2; ++i) {
        // Three points that make no circle give null, as at t = 0 on an arc, where the first three
        // coincide. That global then stays null and the other piece is still made.
        CircleEntity* piece = MakeCircleThroughPoints(pieces[i], 2, nullptr, nullptr);
        if (!piece)
            continue;
        if (gDrawing)
            gDrawing->AddEntity(piece);
        piece->attributes.lineAttributes = attributes.lineAttributes;
        *results[i] = piece;
    }
}

// Works on a duplicate that is returned without being added to the drawing, so the caller has to
// take it over. Mode 1 takes the radius from the pick, mode 3 applies the distance on the picked
// side, and other modes keep the radius.
CurveEntity* CircleEntity::Offset(int16_t mode, double, double distance, const Vec3*, const Vec3* pickPoint) {
    auto* copy = static_cast<CircleEntity*>(Duplicate(nullptr));
    if (!copy)
        return nullptr;
    if (gAppState) {
        copy->attributes.lineAttributes = gAppState->lineAttributes;
        copy->attributes.displayFlags = gAppState->newDisplayFlags;
    }
    if (mode == 1 && pickPoint) {
        // The distance is taken in space, so a pick off the circle's plane counts its height as
        // well.
        copy->SetRadiusValue(PointDistance(data.center, *pickPoint));
        copy->ChangeRadius(copy->GetRadius());
    } else if (mode == 3 && pickPoint) {
        Vec3 n;
        copy->ClosestPoint(0, *pickPoint, &n, nullptr, nullptr);
        // The sign tells whether the pick lies beyond the curve as seen from the centre. With
        // radius 10 and distance 3, a pick outside gives 13 and one inside gives 7; radius 2 and
        // distance 5 inside gives 3.
        const bool outside = Dot(*pickPoint - n, n - data.center) >= 0;
        copy->ChangeRadius(outside ? data.radius + distance : std::fabs(data.radius - distance));
    }
    // Offsetting inwards by exactly the radius leaves no circle; the copy is disposed of here
    // because nobody else holds it.
    if (copy->GetRadius() < 1e-7) {
        copy->DeleteThis(1);
        return nullptr;
    }
    return copy;
}

int16_t CircleEntity::TrimToPoint(const Vec3* point, int16_t end) {
    if (!point)
        return 1;
    Vec3 q;
    // q is the given point moved along its ray from the centre onto the circle, so trimming keeps
    // the radius.
    PointAtRadius(data.center, *point, data.radius, &q);
    const bool atStart = end == 1;
    switch (attributes.subtype) {
    case kArcThreePoints:
    case kArcThreePointsAlt:
        if (HasPoints(3))
            points[atStart ? 0 : 2] = q;
        break;
    case kArcCentreStartSweep:
        if (HasPoints(2) && end != 2)
            points[1] = q;
        break;
    case kArcCentreStartEnd:
        if (HasPoints(3)) {
            if (end == 2)
                points[2] = *point; // regeneration moves it onto the circle
            else
                points[1] = q;
        }
        break;
    case kArcCentreStartEndAlt:
        if (HasPoints(3))
            points[atStart ? 1 : 2] = q;
        break;
    case kArcTangent:
        if (HasPoints(3)) {
            if (atStart) {
                // The handle length has to be read before points[0] is overwritten. The handle is
                // then laid along the direction of travel at the new start, which is at right
                // angles to the radius there.
                const double h = PointDistance(points[1], points[0]);
                Vec3 handle;
                ScaleToLength(handle, Cross(data.normal, q - data.center), h);
                points[0] = q;
                points[1] = q + handle;
            } else {
                points[2] = q;
            }
        }
        break;
    default:
        break;
    }
    Regenerate();
    return 1;
}

int16_t CircleEntity::Reverse(int16_t mode) {
    if (mode == 1)
        return CurveEntity::Reverse(1);
    if (mode != 0)
        return 0;
    const uint8_t s = attributes.subtype;
    // The normal of these subtypes comes from the order of the points, so swapping the outer two
    // already turns it round and it must not be negated as well.
    if (s == kCircleThreePoints || s == kArcThreePoints || s == kArcThreePointsAlt) {
        if (HasPoints(3))
            std::swap(points[0], points[2]);
        Regenerate();
        return 1;
    }
    Vec3 end;
    // Read before any point moves, because the end may itself be one of the points replaced below.
    GetEndPoint(&end);
    if (s == kArcCentreStartSweep && HasPoints(2)) {
        points[1] = end;
    } else if ((s == kArcCentreStartEnd || s == kArcCentreStartEndAlt) && HasPoints(3)) {
        // The old start has to be saved into the end slot before it is overwritten.
        points[2] = points[1];
        points[1] = end;
    } else if (s == kArcTangent && HasPoints(3)) {
        const double h = PointDistance(points[0], points[1]);
        // The direction of travel at the old end, from the geometry.
        const Vec3 tangent = UnitVector(Cross(data.normal, end - data.center));
        points[2] = points[0];
        Vec3 handle;
        ScaleToLength(handle, tangent, h);
        points[0] = end;
        // The new arc leaves the old end against the old direction of travel, hence the minus.
        points[1] = end - handle;
    }
    // These subtypes take their sense from the stored normal. With the ends exchanged, only the
    // opposite normal makes the sweep cover the same arc.
    data.normal = -1.0 * data.normal;
    Regenerate();
    return 1;
}

// Parallel planes give a circle, a full circle seen edge-on gives a line, and the rest goes to the
// kernel with sampling as the fallback. The result is a new curve that is not added to the drawing
// here.
CurveEntity* CircleEntity::ProjectOntoPlane(const Vec3* origin, const Vec3* normal, int16_t reportErrors) {
    if (!origin || !normal)
        return nullptr;
    const Vec3 n = data.reverseNormals ? -1.0 * data.normal : data.normal;
    const double dot = std::fabs(Dot(n, *normal));
    if (dot > 0.999999) {
        auto* copy = static_cast<CircleEntity*>(Duplicate(nullptr));
        if (!copy)
            return nullptr;
        // The source is passed as a copy because the same point receives the result.
        for (int32_t i = 0; i < copy->pointCount; ++i)
            ProjectPointToPlane(copy->points[i], Vec3(copy->points[i]), *normal, *origin);
        copy->data.normal = SnapToAxis(copy->data.normal);
        copy->data.xAxis = SnapToAxis(copy->data.xAxis);
        ProjectPointToPlane(copy->data.center, Vec3(copy->data.center), *normal, *origin);
        copy->Regenerate();
        return copy;
    }
    if (dot < 1e-7 && data.angle > 359.9999999) {
        Vec3 w;
        ScaleToLength(w, Cross(n, *normal), data.radius);
        Vec3 ends[2];
        ProjectPointToPlane(ends[0], data.center + w, *normal, *origin);
        ProjectPointToPlane(ends[1], data.center - w, *normal, *origin);
        return new LineEntity(ends, 2);
    }
    CurveEntity* out = nullptr;
    if (AcisProjectCurveToPlane(this, *origin, *normal, reportErrors, &out) && out)
        return out;
    return ProjectCurveBySampling(this, *origin, *normal);
}

int16_t CircleEntity::TangentPointsFrom(Vec3 point, Vec3* out, int16_t* count) {
    int16_t n = 0;
    Vec3 found[2];
    Vec3 inPlane;
    ProjectPointToPlane(inPlane, point, data.normal, data.center);
    // A point this close to the centre in the plane has no tangents.
    if (PointDistance(inPlane, data.center) >= 0.01 &&
        CircleTangentPoints(data.normal, data.center, data.radius, point, found)) {
        n = 2;
        if (data.angle != 360) {
            int16_t kept = 0;
            // On an arc, ClosestPoint clamps a tangent point on the missing part to an end, and
            // the gap gives it away. kept never runs ahead of i, so packing in place overwrites no
            // unread point.
            for (int i = 0; i < 2; ++i) {
                Vec3 near;
                ClosestPoint(0, found[i], &near, nullptr, nullptr);
                if (PointDistance(near, found[i]) <= 0.01)
                    found[kept++] = found[i];
            }
            n = kept;
        }
        for (int i = 0; i < n && out; ++i)
            out[i] = found[i];
    }
    if (count)
        *count = n;
    return n;
}

// The points are used in the order given and are not sorted, so they have to follow the direction
// of travel. The pieces are only appended to the array.
void CircleEntity::SplitAtPoints(const Vec3* x, int16_t n, DynArray* pieces) {
    if (!x || !pieces || n < 1)
        return;
    auto addPiece = [&](const Vec3& a, const Vec3& b) {
        // Two ends that coincide would make Regenerate build a full circle instead of a tiny arc.
        if (PointDistance(a, b) <= 0.0001)
            return;
        auto* piece = static_cast<CircleEntity*>(Duplicate(nullptr));
        if (!piece)
            return;
        // Regenerate then reads the points as centre, start and end, and takes the sense of travel
        // from the normal copied by Duplicate.
        piece->attributes.subtype = kArcCentreStartEnd;
        piece->attributes.erased = kErasedNone;
        const Vec3 defining[3] = {data.center, a, b};
        piece->SetPoints(defining, 3);
        piece->Regenerate();
        pieces->Append(piece);
    };
    if (data.angle > 359.999) {
        if (n < 2)
            return;
        // The same two points in opposite order give the two complementary arcs.
        addPiece(x[0], x[1]);
        addPiece(x[1], x[0]);
        return;
    }
    Vec3 start, end;
    if (!Evaluate(1, 0, &start, nullptr) || !Evaluate(1, 1, &end, nullptr))
        return;
    // Walks from cut to cut: an arc from A to B cut at P and Q gives A-P, P-Q and finally Q-B.
    Vec3 running = start;
    for (int16_t i = 0; i < n; ++i) {
        if (!Coincide(x[i], running) || !Coincide(x[i], end)) {
            addPiece(running, x[i]);
            running = x[i];
        }
    }
    if (!Coincide(x[n - 1], end))
        addPiece(x[n - 1], end);
}
