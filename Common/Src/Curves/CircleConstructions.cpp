// Circle and arc constructions from points and curves, the circle-circle and circle-line intersections,
// and the replacement of a circular curve by an arc.
#include "Curves/CircleConstructions.h"

#include "AcisGEI/AcisCrv.h"
#include "Curves/CircleEntity.h"
#include "Curves/CircleHelpers.h"
#include "Curves/CurveServices.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Transform.h"
#include "Views/CoordSystem.h"

#include <cmath>

using circle_helpers::Coincide;

namespace {

// The rotations between a plane's frame (normal along +Z) and the world.
struct PlaneFrame {
    explicit PlaneFrame(const Vec3& normal) {
        toFrame.SetRotationBetween(normal, Vec3{0, 0, 1});
        toWorld.SetRotationBetween(Vec3{0, 0, 1}, normal);
    }
    Vec3 In(const Vec3& v) const {
        Vec3 out;
        return toFrame.ApplyToPoint(out, v);
    }
    Vec3 Out(const Vec3& v) const {
        Vec3 out;
        return toWorld.ApplyToPoint(out, v);
    }
    ::Transform toFrame, toWorld;
};

CircleEntity* ThroughPoints(const Vec3 points[3], uint8_t subtype) {
    auto* circle = new CircleEntity;
    circle->attributes.subtype = subtype;
    circle->SetPoints(points, 3);
    if (!circle->points || !circle->Regenerate()) {
        circle->DeleteThis(1);
        return nullptr;
    }
    return circle;
}

} // namespace

CircleEntity* MakeCircleCentrePoint(const Vec3 points[2]) {
    auto* circle = new CircleEntity;
    Vec3 z{0, 0, 1};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(z);
    circle->SetNormalAndXAxis(z);
    circle->attributes.subtype = kCircleCentrePoint;
    circle->SetPoints(points, 2);
    circle->SetSweepAngle(360);
    circle->SetRadiusValue(PointDistance(points[0], points[1]));
    circle->Regenerate();
    return circle;
}

CircleEntity* MakeCircleEntity(const Vec3 points[2], const Vec3* normal, const Vec3* xAxis, double sweep,
                               uint8_t level) {
    if (!normal || !xAxis)
        return nullptr;
    auto* circle = new CircleEntity;
    circle->attributes.resolutionLevel = level;
    circle->attributes.subtype = kArcCentreStartSweep;
    circle->SetPoints(points, 2);
    circle->SetSweepAngle(sweep);
    circle->SetRadiusValue(PointDistance(points[1], points[0]));
    const Vec3 x = UnitVector(*xAxis);
    const Vec3 n = UnitVector(*normal);
    circle->SetXAxis(x);
    circle->SetNormal(UnitVector(Cross(x, Cross(n, x))));
    if (!circle->points || !circle->Regenerate()) {
        circle->DeleteThis(1);
        return nullptr;
    }
    return circle;
}

CircleEntity* MakeCircleThroughPoints(const Vec3 points[3], int16_t mode, CircleEntity* target,
                                      const Vec3* normal) {
    if (mode == 5) {
        CircleEntity* circle = MakeCircleCentrePoint(points);
        circle->Regenerate();
        return circle;
    }
    const Vec3 n = normal ? *normal : UnitVector(Cross(points[1] - points[0], points[2] - points[1]));
    Vec3 centre;
    double radius = 0;
    if (!CircumcircleInPlane(n, points[0], points[1], points[2], &centre, &radius))
        return nullptr;
    CircleEntity* circle = target ? target : new CircleEntity;
    circle->SetPoints(points, 3);
    double sweep = 360;
    if (mode == 2) {
        sweep = ThreePointSweep(points[0], points[1], points[2], centre);
        circle->attributes.subtype = kArcThreePointsAlt;
    } else {
        circle->attributes.subtype = kCircleThreePoints;
    }
    circle->SetNormalAndXAxis(n);
    circle->SetCenterValue(centre);
    circle->SetSweepAngle(sweep);
    circle->SetRadiusValue(radius);
    circle->Regenerate();
    return circle;
}

CircleEntity* MakeFilletCircle(double radius, CurveEntity* curves[2], Vec3 hint, int16_t arc) {
    if (!curves || !curves[0] || !curves[1])
        return nullptr;
    DynArray both;
    both.Append(curves[0]);
    both.Append(curves[1]);
    Vec3 normal;
    if (!ComputeEntityListNormal(&both, normal))
        return nullptr;
    // The centre lies where the two curves, moved by the radius towards the hint, cross.
    CurveEntity* offsets[2] = {curves[0]->Offset(3, 0.01, radius, &normal, &hint),
                               curves[1]->Offset(3, 0.01, radius, &normal, &hint)};
    CircleEntity* circle = nullptr;
    if (offsets[0] && offsets[1]) {
        Vec3 crossings[50];
        int count = 0;
        IntersectCurves(offsets[0], offsets[1], 1, crossings, &count);
        Vec3 centre;
        if (count > 0 && NearestPointIndex(hint, crossings, count, centre) >= 0) {
            Vec3 touch[2], tangent;
            double t = 0;
            if (curves[0]->ClosestPoint(1, centre, &touch[0], &tangent, &t) &&
                curves[1]->ClosestPoint(1, centre, &touch[1], &tangent, &t)) {
                Vec3 towards;
                Vec3(0.5 * (touch[0] + touch[1]) - centre).Normalize(towards);
                const Vec3 through[3] = {touch[0], centre + PointDistance(touch[0], centre) * towards,
                                         touch[1]};
                circle = MakeCircleThroughPoints(through, arc ? 2 : 1, nullptr, &normal);
            }
        }
    }
    delete offsets[0];
    delete offsets[1];
    return circle;
}

CircleEntity* MakeCircleTangentToCurve(CurveEntity* curve, const Vec3 points[3], int16_t arc) {
    if (!curve)
        return nullptr;
    CircleEntity* circle = ThroughPoints(points, kCircleThreePoints);
    if (!circle)
        return nullptr;
    Vec3 touch;
    curve->ClosestPoint(1, circle->GetCenter(), &touch, nullptr, nullptr);
    const Vec3 defining[3] = {touch, points[1], points[2]};
    circle->SetPoints(defining, 3);
    circle->attributes.subtype = arc ? kArcThreePoints : kCircleThreePoints;
    if (!circle->Regenerate()) {
        circle->DeleteThis(1);
        return nullptr;
    }
    return circle;
}

int16_t NearestTangentPoint(CurveEntity* curve, Vec3 center, const Vec3* reference, Vec3* out) {
    if (!curve || !out)
        return 0;
    Vec3 nearest;
    if (!curve->ClosestPoint(0, center, &nearest, nullptr, nullptr))
        return 0;
    *out = nearest;
    if (curve->Kind() == 10 && reference) {
        // A circle touches another circle inside or outside: the side the user picked wins.
        const Vec3& c = static_cast<CircleEntity*>(curve)->GetCenter();
        const Vec3 opposite = c - (nearest - c);
        Vec3 onCurve;
        curve->ClosestPoint(0, opposite, &onCurve, nullptr, nullptr);
        if (PointDistance(onCurve, opposite) < 0.005 &&
            PointDistance(opposite, *reference) < PointDistance(nearest, *reference))
            *out = opposite;
    }
    return 1;
}

int16_t IsTangentToBoth(CircleEntity* circle, CurveEntity* first, CurveEntity* second) {
    if (!circle || !circle->points || circle->pointCount < 3)
        return 0;
    Vec3 q0, q2;
    if (!NearestTangentPoint(first, circle->GetCenter(), &circle->points[0], &q0) ||
        !NearestTangentPoint(second, circle->GetCenter(), &circle->points[2], &q2))
        return 0;
    return PointDistance(q0, circle->points[0]) < 0.00001 && PointDistance(q2, circle->points[2]) < 0.00001;
}

CircleEntity* MakeCircleTangentToTwoCurves(CurveEntity* first, CurveEntity* second, const Vec3 points[3],
                                           int16_t arc) {
    if (!first || !second)
        return nullptr;
    CircleEntity* circle = ThroughPoints(points, kCircleThreePoints);
    if (!circle)
        return nullptr;
    for (int pass = 0; pass < 20; ++pass) {
        Vec3 touch;
        if (!NearestTangentPoint(first, circle->GetCenter(), &points[0], &touch))
            continue;
        circle->points[0] = touch;
        if (!circle->Regenerate())
            continue;
        if (!NearestTangentPoint(second, circle->GetCenter(), &points[2], &touch))
            continue;
        circle->points[2] = touch;
        circle->attributes.subtype = arc ? kArcThreePoints : kCircleThreePoints;
        if (circle->Regenerate() && IsTangentToBoth(circle, first, second))
            return circle;
    }
    circle->DeleteThis(1);
    return nullptr;
}

int16_t SolveCircleTangentToCurves(CurveEntity* curves[3], Vec3 points[3], Vec3* center,
                                   Vec3 tangentPoints[3]) {
    const Vec3 picks[3] = {points[0], points[1], points[2]};
    Vec3 current[3] = {points[0], points[1], points[2]};
    Vec3 centre;
    if (!CircleThroughThreePoints(current[0], current[1], current[2], &centre, nullptr, nullptr))
        return 0;
    bool polylines = true;
    for (int i = 0; i < 3; ++i)
        polylines = polylines && curves[i] && curves[i]->Kind() == 9;
    const double settled = polylines ? 1e-7 : 1e-6;
    double bestMove = 1e300;
    Vec3 bestCentre = centre, best[3] = {current[0], current[1], current[2]};
    for (int pass = 0; pass < 50; ++pass) {
        for (int i = 0; i < 3; ++i)
            if (!NearestTangentPoint(curves[i], centre, &picks[i], &current[i]))
                return 0;
        Vec3 next;
        if (!CircleThroughThreePoints(current[0], current[1], current[2], &next, nullptr, nullptr))
            return 0;
        const double move = PointDistance(next, centre);
        centre = next;
        if (move < bestMove) {
            bestMove = move;
            bestCentre = centre;
            for (int i = 0; i < 3; ++i)
                best[i] = current[i];
        }
        if (move < settled)
            break;
    }
    if (bestMove >= settled && bestMove >= 0.00001)
        return 0;
    if (center)
        *center = bestCentre;
    for (int i = 0; i < 3; ++i) {
        points[i] = best[i];
        if (tangentPoints)
            tangentPoints[i] = best[i];
    }
    return 1;
}

CircleEntity* MakeCircleTangentToThreeCurves(CurveEntity* curves[3], Vec3 points[3], int16_t arc) {
    Vec3 centre, touch[3];
    if (!SolveCircleTangentToCurves(curves, points, &centre, touch))
        return AcisArcTangentToThreeCurves(curves, points, arc);
    auto* circle = new CircleEntity;
    circle->SetPoints(touch, 3);
    circle->attributes.subtype = arc ? kArcThreePoints : kCircleThreePoints;
    const Vec3 n = UnitVector(Cross(touch[0] - touch[1], touch[2] - touch[1]));
    Vec3 frame[3];
    MakePerpendicularAxes(n, frame[0], frame[1]);
    frame[2] = n;
    circle->SetAxesFromFrame(frame);
    circle->Regenerate();
    return circle;
}

int16_t IntersectCircleCircle(CircleEntity* a, CircleEntity* b, int16_t* count, Vec3 out[2]) {
    *count = 0;
    const Vec3& na = a->GetNormal();
    if (std::fabs(Dot(na, b->GetNormal())) < 0.9999)
        return -1;
    const PlaneFrame frame(na);
    const Vec3 d = frame.In(b->GetCenter() - a->GetCenter());
    const double d2 = d.x * d.x + d.y * d.y;
    if (d2 < 1e-7)
        return 0;
    const double ra = a->GetRadius(), rb = b->GetRadius();
    const double along = ((ra * ra - rb * rb) / d2 + 1) / 2;
    const double h = SafeSqrt(ra * ra / d2 - along * along);
    Vec3 candidates[2] = {{along * d.x - h * d.y, along * d.y + h * d.x, 0},
                          {along * d.x + h * d.y, along * d.y - h * d.x, 0}};
    const double distance = std::sqrt(d2);
    if (std::fabs(ra + rb - distance) >= 1e-6 && (ra + 1e-7 < distance - rb || ra - 1e-7 > distance + rb))
        return 0;
    for (Vec3& c : candidates)
        c = frame.Out(c) + a->GetCenter();
    auto onBoth = [&](const Vec3& p) {
        return a->IsPointOnArc(p, nullptr, 1) && b->IsPointOnArc(p, nullptr, 1);
    };
    if (onBoth(candidates[0]))
        out[(*count)++] = candidates[0];
    if (PointDistance(candidates[0], candidates[1]) < 0.0001)
        return 1;
    if (onBoth(candidates[1]))
        out[(*count)++] = candidates[1];
    return 1;
}

int16_t IntersectCircleSegment(CircleEntity* circle, const Vec3 segment[2], int16_t extend, int16_t* count,
                               Vec3 out[2]) {
    *count = 0;
    const Vec3& c = circle->GetCenter();
    const Vec3& normal = circle->GetNormal();
    if (std::fabs(SignedPlaneDistance(segment[0], normal, c)) >= 0.00001 ||
        std::fabs(SignedPlaneDistance(segment[1], normal, c)) >= 0.00001) {
        // The segment leaves the circle's plane: the kernel intersects it with a temporary line.
        LineEntity line(segment[0], segment[1]);
        *count = 2;
        AcisIntersectCurves(circle, &line, nullptr, out, count);
        return *count > 0 ? 1 : 0;
    }
    const PlaneFrame frame(normal);
    const Vec3 m = frame.In(segment[0] - c);
    const Vec3 u = frame.In(segment[1] - c);
    const double length = std::hypot(u.x - m.x, u.y - m.y);
    if (length <= 1e-6)
        return 0;
    const double r = circle->GetRadius();
    Vec3 found[2];
    if (std::fabs(u.x - m.x) >= 1e-7) {
        const double cs = (u.x - m.x) / length, sn = (u.y - m.y) / length;
        const double h = (u.y - (u.y - m.y) / (u.x - m.x) * u.x) * cs;
        const double j = r * r - h * h > 0 ? std::sqrt(r * r - h * h) : 0;
        found[0] = {-(j * cs + h * sn), h * cs - j * sn, 0};
        found[1] = {j * cs - h * sn, j * sn + h * cs, 0};
    } else {
        const double y = r * r - m.x * m.x >= 0 ? std::sqrt(r * r - m.x * m.x) : 0;
        found[0] = {m.x, y, 0};
        found[1] = {m.x, -y, 0};
    }
    for (Vec3& p : found)
        p = frame.Out(p) + c;
    if (extend) {
        Vec3 start;
        circle->GetStartPoint(&start);
        for (const Vec3& p : found)
            if (std::fabs(SignedPlaneDistance(p, normal, start)) >= 0.00001)
                return 0;
        out[0] = found[0];
        out[1] = found[1];
        *count = 2;
        return 1;
    }
    auto counts = [&](const Vec3& p) {
        Vec3 foot;
        const double t = ProjectPointToLine(p, segment[0], segment[1], foot);
        return t >= 0 && t <= 1 && circle->IsPointOnArc(p, nullptr, 1);
    };
    if (counts(found[0]))
        out[(*count)++] = found[0];
    if (Coincide(found[0], found[1]))
        return *count > 0 ? 1 : 0;
    if (counts(found[1]))
        out[(*count)++] = found[1];
    return *count > 0 ? 1 : 0;
}

int16_t IntersectCircleLine(CircleEntity* circle, LineEntity* line, int16_t extend, int16_t* count,
                            Vec3* out) {
    if (!line || !line->points || line->pointCount < 2)
        return 1;
    const int32_t step = line->attributes.subtype == kLineSegmentPairs ? 2 : 1;
    for (int32_t i = 0; i + 1 < line->pointCount; i += step) {
        const Vec3 segment[2] = {line->points[i], line->points[i + 1]};
        int16_t found = 0;
        Vec3 points[2];
        IntersectCircleSegment(circle, segment, extend, &found, points);
        for (int16_t k = 0; k < found; ++k)
            out[(*count)++] = points[k];
    }
    return 1;
}

CircleEntity* FitArcToCurve(CurveEntity* curve, double tolerance) {
    if (!curve)
        return nullptr;
    Vec3 p0, p3, p6, p1;
    if (!curve->Evaluate(1, 0, &p0, nullptr) || !curve->Evaluate(1, 0.3, &p3, nullptr) ||
        !curve->Evaluate(1, 0.6, &p6, nullptr) || !curve->Evaluate(1, 1, &p1, nullptr))
        return nullptr;
    const double chord = PointDistance(p0, p1);
    Vec3 normal;
    PlaneNormalFrom3Points(normal, p0, p3, p6);
    Vec3 centre;
    double radius = 0;
    if (!CircumcircleInPlane(normal, p0, p3, p6, &centre, &radius))
        return nullptr;
    for (int i = 0; i < 50; ++i) {
        Vec3 p;
        if (!curve->Evaluate(1, i / 49.0, &p, nullptr) ||
            std::fabs(PointDistance(p, centre) - radius) > tolerance)
            return nullptr;
    }
    auto* circle = new CircleEntity;
    circle->SetNormalAndXAxis(normal);
    if (chord >= 0.0001) {
        const Vec3 defining[3] = {p0, p3, p1};
        circle->attributes.subtype = kArcThreePointsAlt;
        circle->SetPoints(defining, 3);
    } else {
        const Vec3 defining[2] = {centre, p0};
        circle->attributes.subtype = kCircleCentrePoint;
        circle->SetPoints(defining, 2);
    }
    circle->Regenerate();
    return circle;
}
