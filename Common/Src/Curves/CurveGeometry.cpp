// Curve geometry services: the plane of a curve, its crossings with a plane, planarity and straightness,
// and the sampled projection of a curve onto a plane.
#include "Curves/CurveGeometry.h"

#include "AcisGEI/AcisCrv.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/EllipseEntity.h"
#include "Curves/SplineEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/Vec3.h"
#include "Views/CoordSystem.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kSlicePolylineKind = 9;
// Crossings of a polyline closer than this are one (a vertex in the plane ends one segment and starts
// the next, or a closed polyline's last segment its first).
constexpr double kSliceSamePoint = 1e-9;

Vec3 WorkPlaneZ() {
    Vec3 z{0, 0, 1};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(z);
    return z;
}

int16_t Answer(Vec3* normal, Vec3* origin, const Vec3& n, const Vec3& o, int16_t result) {
    if (normal)
        *normal = n;
    if (origin)
        *origin = o;
    return result;
}

} // namespace

int16_t GetCurvePlane(DrawingEntity* entity, Vec3* normal, Vec3* origin) {
    if (!entity)
        return 0;
    const int kind = entity->Kind();
    const Vec3 first = entity->points && entity->pointCount > 0 ? entity->points[0] : Vec3{0, 0, 0};
    if (kind == 8)
        return Answer(normal, origin, WorkPlaneZ(), first, 2);
    if (kind == 9) {
        if (entity->pointCount < 3 || !entity->points)
            return Answer(normal, origin, WorkPlaneZ(), first, 2);
        const Vec3* p = entity->points;
        Vec3 n = Cross(p[1] - p[0], p[2] - p[1]);
        if (n.Length() == 0) {
            Vec3 fitted{0, 0, 1};
            if (!PolygonNormal(p, entity->pointCount, fitted))
                fitted = WorkPlaneZ();
            n = fitted;
        }
        return Answer(normal, origin, UnitVector(n), first, 1);
    }
    if (kind == 10) {
        auto* circle = static_cast<CircleEntity*>(entity);
        const Vec3 n = circle->GetReverseNormals() ? -1.0 * circle->GetNormal() : circle->GetNormal();
        return Answer(normal, origin, n, circle->GetCenter(), 1);
    }
    if (kind == 12) {
        // A spline's plane is that of its first point, its first handle and its second point; when they
        // are in line the spline's own fallback normal still makes this the answer.
        Vec3 n{0, 0, 1};
        static_cast<SplineEntity*>(entity)->GetPlaneNormal(&n);
        return Answer(normal, origin, n, first, 1);
    }
    if (kind == 13) {
        auto* ellipse = static_cast<EllipseEntity*>(entity);
        const Vec3 n = UnitVector(ellipse->GetNormal());
        return Answer(normal, origin, ellipse->GetReverseNormal() ? -1.0 * n : n, ellipse->center, 1);
    }
    if (entity->GetFamily() != 1)
        return 0;
    auto* curve = static_cast<CurveEntity*>(entity);
    static const double pairs[][2] = {{0, 0.25}, {0.1, 0.3}, {0.3, 0.6}, {0.2, 0.9}};
    for (const auto& pair : pairs) {
        Vec3 p, t0, q, t1;
        if (!curve->Evaluate(2, pair[0], &p, &t0) || !curve->Evaluate(2, pair[1], &q, &t1))
            continue;
        const Vec3 n = Cross(t0, t1);
        if (n.Length() >= 1e-14)
            return Answer(normal, origin, UnitVector(n), p, 1);
    }
    Vec3 start = first;
    curve->Evaluate(1, 0, &start, nullptr);
    return Answer(normal, origin, WorkPlaneZ(), start, 2);
}

int16_t SliceBodyWithPlane(DrawingEntity* curve, const Vec3& point, const Vec3& normal, Vec3* points,
                           int16_t* count) {
    if (!count)
        return 0;
    if (!curve || !points) {
        *count = 0;
        return 0;
    }
    if (curve->Kind() == kSlicePolylineKind && curve->points && curve->pointCount >= 2) {
        // A polyline's slice is where its segments cross the plane, found here without a wire made and cut
        // for each call: the section families cut straight rails and spines at every one of their steps.
        const int capacity = *count < 0 ? -*count : 10;
        *count = 0;
        for (int32_t i = 0; i + 1 < curve->pointCount && *count < capacity; ++i) {
            Vec3 at{0, 0, 0};
            if (!IntersectSegmentPlane(curve->points[i], curve->points[i + 1], point, normal, at))
                continue;
            bool known = false;
            for (int k = 0; k < *count && !known; ++k)
                known = PointDistance(points[k], at) <= kSliceSamePoint;
            if (!known)
                points[(*count)++] = at;
        }
        return *count > 0 ? 1 : 0;
    }
    AcisCurvePlaneIntersections(curve, point, normal, points, count);
    return *count > 0 ? 1 : 0;
}

int16_t IsCurveStraight(DrawingEntity* entity) {
    if (!entity || entity->GetFamily() != 1)
        return 0;
    auto* curve = static_cast<CurveEntity*>(entity);
    Vec3 p, t0;
    if (!curve->Evaluate(2, 0, &p, &t0))
        return 0;
    const Vec3 u0 = UnitVector(t0);
    for (int i = 0; i <= 9; ++i) {
        Vec3 t;
        if (!curve->Evaluate(2, i / 9.0, &p, &t) || Dot(u0, UnitVector(t)) < 0.999)
            return 0;
    }
    return 1;
}

int16_t IsCurvePlanar(DrawingEntity* entity) {
    if (!entity || entity->GetFamily() != 1)
        return 0;
    const int kind = entity->Kind();
    if (kind == 9 || kind == 10 || kind == 11 || kind == 13 || IsCurveStraight(entity))
        return 1;
    auto* curve = static_cast<CurveEntity*>(entity);
    Vec3 normal{0, 0, 1}, origin;
    GetEntityNormal(entity, &normal);
    if (!curve->Evaluate(1, 0, &origin, nullptr))
        return 0;
    for (int i = 0; i <= 9; ++i) {
        Vec3 p;
        if (curve->Evaluate(1, i / 9.0, &p, nullptr) &&
            std::fabs(SignedPlaneDistance(p, normal, origin)) > 0.001)
            return 0;
    }
    return 1;
}

namespace {

struct Projection {
    CurveEntity* curve;
    Vec3 origin;
    Vec3 normal;
};

int16_t ProjectedPoint(double t, void* data, Vec3* point, Vec3* tangent) {
    auto* p = static_cast<Projection*>(data);
    Vec3 q, d{0, 0, 0};
    if (!p->curve->Evaluate(2, t, &q, &d))
        return 0;
    Vec3 onPlane, ahead;
    ProjectPointToPlane(onPlane, q, p->normal, p->origin);
    ProjectPointToPlane(ahead, q + d, p->normal, p->origin);
    if (point)
        *point = onPlane;
    if (tangent)
        *tangent = ahead - onPlane;
    return 1;
}

} // namespace

CurveEntity* ProjectCurveBySampling(DrawingEntity* entity, const Vec3& origin, const Vec3& normal) {
    if (!entity || entity->GetFamily() != 1)
        return nullptr;
    Projection projection{static_cast<CurveEntity*>(entity), origin, UnitVector(normal)};
    // A curve that projects to a point has no curve to fit.
    // Samples that do not project are skipped, so the first one that does has nothing to compare with.
    bool spread = false;
    bool havePrevious = false;
    Vec3 previous{};
    for (int i = 0; i <= 19 && !spread; ++i) {
        Vec3 p;
        if (!ProjectedPoint(i / 19.0, &projection, &p, nullptr))
            continue;
        if (havePrevious && (p - previous).Length() > 0.001)
            spread = true;
        previous = p;
        havePrevious = true;
    }
    if (!spread)
        return nullptr;
    FitContext fit;
    fit.capacity = 250;
    fit.tolerance = 0.0025;
    fit.evaluate = ProjectedPoint;
    fit.data = &projection;
    FitByWindows(fit);
    return fit.spline;
}
