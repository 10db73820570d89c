// Curve services.
#include "Curves/CurveServices.h"

#include "AcisGEI/AcisCrv.h"
#include "Curves/CircleConstructions.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityDisplay.h"

#include <cmath>
#include <vector>

// Minimal until the curve geometry services are built: it will compare edge ids and geometry of the curves.
DrawingEntity* FindMatchingCurve(DrawingEntity*, const DynArray*) {
    return nullptr;
}

namespace {

// Whether the entity is made of straight pieces through its points: a line or polyline of straight
// segments, or a polygon.
bool IsStraightChain(DrawingEntity* entity) {
    if (!entity || entity->pointCount < 2 || !entity->points)
        return false;
    return entity->Kind() == 7 || (entity->Kind() == 9 && entity->attributes.subtype != 2);
}

// Circles with circles and with straight chains; false when neither curve is a circle or the kernel
// would be needed.
bool IntersectWithCircle(DrawingEntity* a, DrawingEntity* b, Vec3* out, int* count) {
    if (a->Kind() != 10 && b->Kind() != 10)
        return false;
    if (a->Kind() == 10 && b->Kind() == 10) {
        int16_t found = 0;
        Vec3 points[2];
        if (IntersectCircleCircle(static_cast<CircleEntity*>(a), static_cast<CircleEntity*>(b), &found,
                                  points) < 0) {
            // Planes that are not parallel: the kernel intersects the edges.
            int16_t room = 50;
            AcisIntersectCurves(a, b, nullptr, out, &room);
            *count = room;
            return true;
        }
        for (int16_t i = 0; i < found; ++i)
            out[(*count)++] = points[i];
        return true;
    }
    DrawingEntity* other = a->Kind() == 10 ? b : a;
    auto* circle = static_cast<CircleEntity*>(a->Kind() == 10 ? a : b);
    if (other->Kind() != 7 && other->Kind() != 9)
        return false;
    const int32_t n = other->points ? other->pointCount : 0;
    const int32_t step = other->Kind() == 9 && other->attributes.subtype == kLineSegmentPairs ? 2 : 1;
    for (int32_t i = 0; i + 1 < n; i += step) {
        const Vec3 segment[2] = {other->points[i], other->points[i + 1]};
        int16_t found = 0;
        Vec3 points[2];
        IntersectCircleSegment(circle, segment, 0, &found, points);
        for (int16_t k = 0; k < found && *count < 50; ++k)
            out[(*count)++] = points[k];
    }
    return true;
}

} // namespace

void IntersectCurves(DrawingEntity* a, DrawingEntity* b, Vec3* out, int* count) {
    *count = 0;
    if (!a || !b)
        return;
    if (IntersectWithCircle(a, b, out, count))
        return;
    // Minimal until the curve entities are built: curved pieces will be intersected through the
    // modelling kernel; straight chains are intersected segment by segment here.
    if (!IsStraightChain(a) || !IsStraightChain(b))
        return;
    for (int32_t i = 0; i + 1 < a->pointCount; ++i)
        for (int32_t j = 0; j + 1 < b->pointCount; ++j) {
            Vec3 pair[4] = {a->points[i], a->points[i + 1], b->points[j], b->points[j + 1]};
            Vec3 hit;
            double params[2];
            if (!IntersectSegments(pair, hit, params, 0, 0))
                continue;
            // Both segments must really meet (not only in the plane the solver chose).
            Vec3 onB;
            LerpPoint(params[1], pair[2], pair[3], onB);
            if (PointDistance(hit, onB) > 0.0001)
                continue;
            if (*count < 50)
                out[(*count)++] = hit;
        }
}

// Minimal until curve simplification is built: it will fit a line or an arc to the curve; meanwhile
// no curve is simplified.
DrawingEntity* SimplifyCurveToLineOrArc(CurveEntity*, double) {
    return nullptr;
}

namespace {

constexpr double kPlaneTolerance = 0.0005;
constexpr int kPlaneSamples = 10;
constexpr double kSharedEnd = 0.0001;

// Sample points of a curve (ten along it) or the corners of a polygon.
std::vector<Vec3> SamplePoints(DrawingEntity* entity) {
    std::vector<Vec3> out;
    if (entity->GetFamily() == 1) {
        auto* curve = static_cast<CurveEntity*>(entity);
        for (int k = 0; k < kPlaneSamples; ++k) {
            Vec3 p{0, 0, 0};
            if (curve->Evaluate(1, double(k) / (kPlaneSamples - 1), &p, nullptr))
                out.push_back(p);
        }
    } else if (entity->points) {
        out.assign(entity->points, entity->points + entity->pointCount);
    }
    return out;
}

// The two ends of a curve; false for anything else.
bool CurveEnds(DrawingEntity* entity, Vec3& start, Vec3& end) {
    if (entity->GetFamily() != 1)
        return false;
    auto* curve = static_cast<CurveEntity*>(entity);
    return curve->Evaluate(1, 0.0, &start, nullptr) && curve->Evaluate(1, 1.0, &end, nullptr);
}

bool IsEndOf(DrawingEntity* entity, const Vec3& p) {
    Vec3 start, end;
    return CurveEnds(entity, start, end) &&
           (PointDistance(p, start) < kSharedEnd || PointDistance(p, end) < kSharedEnd);
}

} // namespace

bool CheckCoplanarCurves(const DynArray* curves, bool highlight) {
    const int count = curves ? curves->GetCount() : 0;
    if (count == 0)
        return true;
    Vec3 normal;
    if (!ComputeEntityListNormal(curves, normal))
        return false;
    std::vector<Vec3> first = SamplePoints(static_cast<DrawingEntity*>(curves->At(0)));
    if (first.empty())
        return false;
    const Vec3 planePoint = first.front();
    bool coplanar = true;
    for (int i = 0; i < count; ++i) {
        auto* entity = static_cast<DrawingEntity*>(curves->At(i));
        if (!entity)
            continue;
        bool inPlane = true;
        for (const Vec3& p : SamplePoints(entity))
            if (std::fabs(SignedPlaneDistance(p, normal, planePoint)) > kPlaneTolerance)
                inPlane = false;
        if (!inPlane) {
            coplanar = false;
            if (highlight)
                entity->Display(kDrawHighlight);
        }
    }
    return coplanar;
}

bool CurvesIntersect(const DynArray* curves, bool highlight) {
    const int count = curves ? curves->GetCount() : 0;
    Vec3 points[50];
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            auto* a = static_cast<DrawingEntity*>(curves->At(i));
            auto* b = static_cast<DrawingEntity*>(curves->At(j));
            if (!a || !b)
                continue;
            int found = 0;
            IntersectCurves(a, b, points, &found);
            for (int k = 0; k < found; ++k) {
                if (IsEndOf(a, points[k]) && IsEndOf(b, points[k]))
                    continue; // a shared corner
                if (highlight)
                    b->Display(kDrawHighlight);
                return true;
            }
        }
    return false;
}
