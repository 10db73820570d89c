// Polygon normals, areas and containment.
#include "Foundation/PolygonGeometry.h"

#include "AcisGEI/AcisSrf.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveGeometry.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/GroupEntity.h"
#include "Solids/StoredDirection.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Finds normals of point runs and entities, and from these the areas, centroids and inside tests
// of polygons. PolygonAreaCentroid and IsPointInPolygon copy the points into the buffer of
// ScratchPointsFor, turn the copy into the x-y plane and calculate there. That buffer is shared,
// so a pointer to it must not be kept across a call that may take it again.
// ComputeEntityListNormal joins the parts: it samples curves, passes the samples to PolygonNormal
// and then looks at their signed area.
constexpr int kDirectedSolid = 237;
constexpr int kMostCrossings = 50;

// One axis that differs by the tolerance or more is enough, so points exactly the tolerance apart
// count as different.
bool Differ(const Vec3& a, const Vec3& b, double tolerance) {
    return std::fabs(a.x - b.x) >= tolerance || std::fabs(a.y - b.y) >= tolerance ||
           std::fabs(a.z - b.z) >= tolerance;
}

// The plane of the first entity that carries one; false when it carries none.
bool EntityPlane(DrawingEntity* entity, Vec3& out) {
    if (entity->GetFamily() == kPolygonKind) {
        static_cast<PolygonEntity*>(entity)->GetNormal(out);
        return true;
    }
    if (entity->Kind() == kTextKind) {
        out = static_cast<TextEntity*>(entity)->data.normal;
        return true;
    }
    if (entity->Kind() != kGroupKind)
        return false;
    const Vec3* p = entity->points;
    if (entity->attributes.subtype == 3 && entity->pointCount > 8) {
        out = UnitVector(p[7] - p[4]);
        return true;
    }
    if (entity->attributes.subtype == 2 && entity->pointCount > 6) {
        // The cross product of two unit vectors is as long as the sine of the angle between them,
        // so this is a unit vector only when they are perpendicular. GetEntityNormal normalizes
        // the result afterwards.
        out = Cross(UnitVector(p[5] - p[4]), UnitVector(p[6] - p[4]));
        return true;
    }
    return false;
}

} // namespace

Vec3* ScratchPointsFor(int n) {
    if (gAppState && gAppState->scratchPoints && n <= gAppState->scratchCapacity)
        return gAppState->scratchPoints;
    // Callers are meant to stay within the scratch buffer, but a long outline from a file must not run
    // past it: such a polygon gets a buffer of its own.
    static std::vector<Vec3> overflow;
    // The buffer grows and never shrinks. Growing can move it, which ends the life of pointers
    // handed out earlier.
    if (static_cast<int>(overflow.size()) < n)
        overflow.resize(static_cast<size_t>(n));
    return overflow.data();
}

// Holds the first usable edge and crosses later edges with it until one is not parallel. For
// (0,0,0), (2,0,0), (5,0,0), (5,3,0) the second edge gives a zero product and is passed over, the
// third gives (0,0,3), hence (0,0,1). The result follows that one corner, so at a concave corner
// it is opposite to the turn of the whole outline.
int PolygonNormal(const Vec3* points, int n, Vec3& out) {
    bool haveFirst = false;
    Vec3 first;
    for (int i = 0; i + 1 < n; ++i) {
        const Vec3 e = points[i + 1] - points[i];
        // Repeated points give edges without a usable direction.
        if (std::fabs(e.x) + std::fabs(e.y) + std::fabs(e.z) <= 1e-7)
            continue;
        if (!haveFirst) {
            first = UnitVector(e);
            haveFirst = true;
            continue;
        }
        out = Cross(first, e);
        if (out.Length() > 1e-7) {
            out.Normalize(out);
            return 1;
        }
    }
    return 0;
}

double PolygonAreaCentroid(const Vec3* points, const Vec3* normal, int n, Vec3* centroid) {
    if (!points || n <= 0)
        return 0;
    Vec3 q;
    if (normal)
        q = *normal;
    else if (!PolygonNormal(points, n, q))
        return 0;
    Vec3* work = ScratchPointsFor(n);
    // memmove also copes with points that already lie in the scratch buffer.
    std::memmove(work, points, sizeof(Vec3) * static_cast<size_t>(n));
    Transform toPlane;
    toPlane.SetRotationBetween(q, Vec3{0, 0, 1});
    TransformPoints(n, work, toPlane);

    double area = 0, mx = 0, my = 0;
    // Adds the signed area between an edge and the x axis, as a rectangle up to p.y and a triangle
    // above it. In the unit square (0,0), (1,0), (1,1), (0,1) only the top edge counts, with dx =
    // -1 and p.y = 1, so the area is -1: negative for a counter-clockwise run.
    auto addEdge = [&](const Vec3& p, const Vec3& r) {
        const double dx = r.x - p.x;
        const double tri = (r.y - p.y) * dx / 2;
        const double rect = p.y * dx;
        area += tri + rect;
        mx += (tri + rect) * (p.x + (r.x - p.x) / 2);
        my += tri * (p.y + (r.y - p.y) / 3) + rect * p.y / 2;
    };
    for (int i = 0; i + 1 < n; ++i)
        addEdge(work[i], work[i + 1]);
    // A polygon listed with its first point repeated at the end is already closed.
    if (PointDistance(work[n - 1], work[0]) > 0.001)
        addEdge(work[n - 1], work[0]);

    if (centroid) {
        // Dividing by an area near zero would throw the centroid far away, so a sliver answers
        // with its first point.
        if (std::fabs(area) > 0.001) {
            // After the turn a flat polygon has one common z, so the first point's z serves for
            // the centroid before it is turned back.
            Vec3 c{mx / area, my / area, work[0].z};
            Transform back;
            back.SetRotationBetween(Vec3{0, 0, 1}, q);
            TransformPoint(*centroid, c, back);
        } else {
            *centroid = points[0];
        }
    }
    return area;
}

int16_t GetEntityBoxCentre(DrawingEntity* entity, Vec3* out) {
    if (!entity || !out)
        return 0;
    // The box starts inside out. An entity that adds no extents leaves low above high, which the
    // test below recognizes.
    Vec3 low{kUnsetExtent, kUnsetExtent, kUnsetExtent};
    Vec3 high{-kUnsetExtent, -kUnsetExtent, -kUnsetExtent};
    entity->AccumulateExtents(2, low, high);
    if (low.x > high.x || low.y > high.y || low.z > high.z)
        return 0;
    out->Set((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
    return 1;
}

int16_t GetEntityNormal(DrawingEntity* entity, Vec3* out) {
    if (!entity || !out)
        return 0;
    int16_t status = 1;
    if (entity->GetFamily() == 1) {
        status = GetCurvePlane(entity, out, nullptr);
    } else {
        switch (entity->Kind()) {
        case kPolygonKind:
            static_cast<PolygonEntity*>(entity)->GetNormal(*out);
            break;
        case kSurfaceKind: {
            Vec3 position;
            // The middle of the face's parameter range stands for the whole face; the stored
            // direction is used only when that evaluation fails.
            if (!AcisEvalFaceAtParam(entity, 0.5, 0.5, &position, out, 1))
                GetStoredDirection(entity, out);
            break;
        }
        case kSolidKind:
            if (entity->attributes.subtype == kDirectedSolid)
                GetStoredDirection(entity, out);
            else
                out->Set(0, 0, 1);
            break;
        case kGroupKind: {
            DynArray chain;
            ChainGroupCurves(entity, &chain);
            ComputeEntityListNormal(&chain, *out);
            break;
        }
        case kTextKind:
            *out = static_cast<TextEntity*>(entity)->data.normal;
            break;
        default:
            out->Set(0, 0, 1);
            break;
        }
    }
    out->Normalize(*out);
    return status;
}

int ComputeEntityListNormal(const DynArray* list, Vec3& out) {
    const int count = list ? list->GetCount() : 0;
    // This pass runs over the whole list before any curve is sampled, so a polygon or text at the
    // end of the list still outranks the curves before it.
    for (int i = 0; i < count; ++i) {
        auto* entity = static_cast<DrawingEntity*>(list->At(i));
        if (entity && EntityPlane(entity, out))
            return 1;
    }

    // The limit keeps the sample count within the scratch buffer's capacity when the points are
    // measured later.
    const int capacity = gAppState ? gAppState->scratchCapacity : kScratchCapacity;
    std::vector<Vec3> samples;
    for (int i = 0; i < count; ++i) {
        auto* entity = static_cast<DrawingEntity*>(list->At(i));
        if (!entity || entity->GetFamily() != 1)
            continue;
        auto* curve = static_cast<CurveEntity*>(entity);
        // Five samples per curve, at 0, 0.25, 0.5, 0.75 and 1. A joint shared with the previous
        // curve is dropped because it equals the last sample. A single straight line gives only
        // parallel edges, so PolygonNormal answers 0 for it.
        for (int k = 0; k <= 4 && static_cast<int>(samples.size()) < capacity; ++k) {
            Vec3 p{0, 0, 0};
            curve->Evaluate(1, k * 0.25, &p, nullptr);
            if (samples.empty() || Differ(p, samples.back(), 1e-6))
                samples.push_back(p);
        }
    }
    const int n = static_cast<int>(samples.size());
    if (!PolygonNormal(samples.data(), n, out))
        return 0;
    const double area = PolygonAreaCentroid(samples.data(), &out, n, nullptr);
    // An outline parallel to x-y takes the normal about which the whole outline, not only its first
    // corner, turns counter-clockwise.
    if (area != 0 && std::fabs(out.z) > 0.999999)
        out.z = area < 0 ? 1 : -1;
    return 1;
}

int IsPointInPolygon(const Vec3& p, const Vec3* normal, const Vec3* points, int n) {
    if (!points || n <= 0)
        return 0;
    Transform m;
    Vec3 q = p;
    if (normal) {
        m.SetRotationBetween(*normal, Vec3{0, 0, 1});
        TransformPoint(q, p, m);
    } else {
        if (!gCurrentView)
            return 0;
        // Without a normal only the polygon is transformed: p is expected in view coordinates
        // already, so q stays equal to p.
        m.CopyFrom(gCurrentView->viewMatrix);
    }
    // CountSegmentPolygonCrossings reads from this buffer below, so it must not call
    // ScratchPointsFor itself.
    Vec3* work = ScratchPointsFor(n);
    std::memmove(work, points, sizeof(Vec3) * static_cast<size_t>(n));
    TransformPoints(n, work, m);
    double xmin = 1e12, ymin = 1e12, xmax = -1e12, ymax = -1e12;
    for (int i = 0; i < n; ++i) {
        if (work[i].x < xmin)
            xmin = work[i].x;
        if (work[i].x > xmax)
            xmax = work[i].x;
        if (work[i].y < ymin)
            ymin = work[i].y;
        if (work[i].y > ymax)
            ymax = work[i].y;
    }
    if (q.x < xmin || q.x > xmax || q.y < ymin || q.y > ymax)
        return 0;
    // q lies within the box here, so three box widths to either side end beyond the outline. With
    // a width of 10 the segments are 30 long.
    const double reach = 3 * (xmax - xmin);
    const Vec3 left{q.x - reach, q.y, q.z};
    const Vec3 right{q.x + reach, q.y, q.z};
    const int cl = CountSegmentPolygonCrossings(left, q, work, n);
    const int cr = CountSegmentPolygonCrossings(q, right, work, n);
    // One crossing on either side settles it. Otherwise the count on the right decides: 3 gives 1,
    // while 2 or 0 gives 0.
    if (cl == 1 || cr == 1)
        return 1;
    return cr == 0 ? 0 : cr % 2;
}

int CountSegmentPolygonCrossings(const Vec3& a, const Vec3& b, const Vec3* points, int n) {
    if (!points || n <= 0)
        return 0;
    Vec3 kept[kMostCrossings];
    int stored = 0;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        // The modulo joins the last point to the first, so callers need not repeat the first
        // point.
        const Vec3 pair[4] = {a, b, points[i], points[(i + 1) % n]};
        Vec3 x;
        if (!IntersectSegments(pair, x, nullptr, 3, 0))
            continue;
        bool seen = false;
        // A segment through a corner meets both edges there at the same point, which must count
        // once.
        for (int k = 0; k < stored && !seen; ++k)
            seen = !Differ(x, kept[k], 1e-6);
        if (seen)
            continue;
        // Only the first crossings are remembered for the duplicate test; later ones are still counted
        // rather than written past the end of the list.
        if (stored < kMostCrossings)
            kept[stored++] = x;
        ++count;
    }
    return count;
}
