// The tangent-cover net: when the kernel's tangent cover fails, a net through the four boundary curves and
// cross curves between opposite ones that leave each neighbouring surface across its edge.
#include "Solids/TangentCoverNet.h"

#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisNet.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisRebuild.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Vec3.h"
#include "Solids/FaceList.h"
#include "Solids/SectionHandlers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kCoverSurfaceKind = 15;
constexpr double kCoverChain = 0.001;
constexpr double kCoverOnSurface = 0.005;
constexpr double kCoverProbe = 0.1;
constexpr double kCoverFarFacet = 1000.0;
constexpr double kCoverOnFacet = 0.00001;
constexpr int16_t kCoverHandleSubtype = 4;
constexpr int kCoverEdgeIdValue = 5;

CurveEntity* CoverCurveAt(DynArray* list, int i) {
    return SectionCurveOf(static_cast<DrawingEntity*>(list->At(i)));
}

// The point and unit tangent at the fraction of the curve's length.
Vec3 PointAtLengthFraction(CurveEntity* curve, double fraction, Vec3* tangent = nullptr) {
    const double length = curve->GetLength(0, 1);
    Vec3 point{0, 0, 0}, along{0, 0, 0};
    curve->PointAtLength(length * fraction, &point, &along, nullptr);
    if (tangent)
        *tangent = SectionUnit(along);
    return point;
}

Vec3 CoverTangentAt(CurveEntity* curve, double t) {
    Vec3 point{0, 0, 0}, tangent{0, 0, 0};
    curve->Evaluate(2, t, &point, &tangent);
    return tangent;
}

// The id of the neighbour's edge that bounds the cover at boundary position p: the parameter record the
// tangent-cover command stores for it.
int32_t CoverEdgeId(SurfaceEntity* surface, int p) {
    const SolidParamTable* record = SurfaceEntity::FindItemParams(surface, p);
    return record ? static_cast<int32_t>(record->Get(kCoverEdgeIdValue)) : 0;
}

// A copy of each boundary: a curve's, or a surface's edge curve of the edge the cover names for it.
void CollectCoverBoundaries(SurfaceEntity* surface, DynArray* boundaries, DynArray* out) {
    for (int p = 0; p < boundaries->GetCount(); ++p) {
        auto* entity = static_cast<DrawingEntity*>(boundaries->At(p));
        if (!entity)
            continue;
        if (CurveEntity* curve = SectionCurveOf(entity)) {
            if (DrawingEntity* copy = curve->Duplicate(nullptr))
                out->Append(copy);
            continue;
        }
        if (entity->Kind() != kCoverSurfaceKind)
            continue;
        auto* neighbour = static_cast<SurfaceEntity*>(entity);
        if (neighbour->edgeCurves.GetCount() == 0)
            neighbour->RegenGeometry(1, 0, 0);
        const int32_t id = CoverEdgeId(surface, p);
        for (int i = 0; i < neighbour->edgeCurves.GetCount(); ++i) {
            CurveEntity* edge = SectionCurveOf(*static_cast<DrawingEntity**>(neighbour->edgeCurves.At(i)));
            if (!edge || edge->edgeId != id)
                continue;
            // The edge as it runs, not the sampled curve shown for it: the cross curves must find it on
            // the neighbour within 0.005.
            CurveEntity* exact = nullptr;
            DrawingEntity* copy = AcisEdgeCurveById(neighbour, id, &exact) && exact
                                      ? static_cast<DrawingEntity*>(exact)
                                      : edge->Duplicate(nullptr);
            if (copy)
                out->Append(copy);
            break;
        }
    }
}

// The first boundary surface the curve lies on: every sample at 0, 1/3, 2/3 and 1 of its length that the
// surface's faces take lies within 0.005 of them.
SurfaceEntity* FindSupportSurface(CurveEntity* curve, DynArray* boundaries) {
    for (int i = 0; i < boundaries->GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(boundaries->At(i));
        if (!entity || entity->Kind() != kCoverSurfaceKind)
            continue;
        bool on = true;
        for (int k = 0; k <= 3 && on; ++k) {
            const Vec3 sample = PointAtLengthFraction(curve, k / 3.0);
            Vec3 picked{0, 0, 0};
            double u = 0, v = 0;
            int32_t face = -1;
            if (AcisPickEntity(entity, sample, picked, &u, &v, &face))
                on = PointDistance(sample, picked) <= kCoverOnSurface;
        }
        if (on)
            return static_cast<SurfaceEntity*>(entity);
    }
    return nullptr;
}

// The foot of the point on the nearest facet of the surface it lies over; the point itself over none
// (`over`, when given, tells which).
Vec3 NearestFacetPoint(SurfaceEntity* surface, const Vec3& point, bool* over = nullptr) {
    if (over)
        *over = false;
    // A surface shown without its shading has no facets yet: they are made, not taken as missing.
    int facetTotal = 0;
    for (int face = 0; surface->faceList && face < surface->faceList->GetFaceCount(); ++face)
        facetTotal += surface->faceList->GetFacetCount(face);
    if (facetTotal == 0)
        surface->Facet();
    FaceListClass* list = surface->faceList;
    Vec3 result = point;
    double best = kCoverFarFacet;
    for (int face = 0; list && face < list->GetFaceCount(); ++face) {
        const Vec3f* points = list->GetFacePoints(face);
        const int32_t* facets = list->GetFaceIndices(face);
        const int count = list->GetPointCount(face);
        for (int f = 0; points && facets && f < list->GetFacetCount(face); ++f) {
            const int32_t* words = facets + size_t(f) * kFacetWords;
            Vec3 corners[3];
            bool valid = true;
            for (int k = 0; k < 3 && valid; ++k) {
                valid = words[k] >= 0 && words[k] < count;
                if (valid)
                    corners[k].FromFloats(points[words[k]]);
            }
            if (!valid)
                continue;
            Vec3 normal{0, 0, 0}, foot{0, 0, 0};
            PlaneNormalFrom3Points(normal, corners[0], corners[1], corners[2]);
            ProjectPointToPlane(foot, point, normal, corners[0]);
            const double d = PointDistance(point, foot);
            if (PointInTriangle(foot, corners) && d < best) {
                best = d;
                result = foot;
                if (over)
                    *over = true;
                if (best < kCoverOnFacet)
                    return result;
            }
        }
    }
    return result;
}

// Of the surface's two derivatives at the point the one less along the boundary's tangent, turned to
// leave the surface: a step along it off the surface lands over no facet.
Vec3 CrossBoundaryDirection(const Vec3& point, const Vec3& du, const Vec3& dv, const Vec3& tangent,
                            SurfaceEntity* surface) {
    const bool uAlong = std::fabs(Dot(SectionUnit(du), tangent)) >= std::fabs(Dot(SectionUnit(dv), tangent));
    Vec3 d = uAlong ? dv : du;
    const Vec3 unit = SectionUnit(d);
    const Vec3 ahead = point + kCoverProbe * unit, behind = point - kCoverProbe * unit;
    bool aheadOver = false, behindOver = false;
    const double aheadOff = PointDistance(ahead, NearestFacetPoint(surface, ahead, &aheadOver));
    const double behindOff = PointDistance(behind, NearestFacetPoint(surface, behind, &behindOver));
    // A flat neighbour is no distance from either step: the step that lands over none of its facets is
    // the one that leaves it.
    const bool behindLeaves = aheadOver != behindOver ? !behindOver : behindOff < aheadOff;
    if (behindLeaves)
        d = -1.0 * d;
    return d;
}

// The direction a cross curve leaves its end across the boundary curve: from the support surface when
// there is one, else blended from the side curves' end tangents.
Vec3 CrossDirection(SurfaceEntity* support, const Vec3& at, const Vec3& tangent, CurveEntity* c,
                    CurveEntity* d, double end, double t) {
    if (support) {
        const double point[3] = {at.x, at.y, at.z};
        Vec3 closest{0, 0, 0}, du{0, 0, 0}, dv{0, 0, 0};
        AcisClosestPointOnFace(support, point, -1, &closest, &du, &dv);
        return CrossBoundaryDirection(at, du, dv, tangent, support);
    }
    Vec3 fromC{0, 0, 0}, fromD{0, 0, 0};
    ScaleToLength(fromC, CoverTangentAt(c, end), t);
    ScaleToLength(fromD, CoverTangentAt(d, end), 1 - t);
    return fromC + fromD;
}

// The cross curve from curve a to curve b at the fraction t of their lengths, leaving a and arriving at b
// across them; none when neither lies on a neighbouring surface.
BSplineEntity* MakeCrossCurve(CurveEntity* a, CurveEntity* b, CurveEntity* c, CurveEntity* d, double t,
                              DynArray* boundaries) {
    Vec3 ta{0, 0, 0}, tb{0, 0, 0};
    const Vec3 pa = PointAtLengthFraction(a, t, &ta), pb = PointAtLengthFraction(b, t, &tb);
    SurfaceEntity* sa = FindSupportSurface(a, boundaries);
    SurfaceEntity* sb = FindSupportSurface(b, boundaries);
    if (!sa && !sb)
        return nullptr;
    Vec3 points[4] = {pa, pb, pa + CrossDirection(sa, pa, ta, c, d, 0, t), pb};
    // A neighbour's direction leaves the far surface: the curve arrives against it.
    const Vec3 arrive = CrossDirection(sb, pb, tb, c, d, 1, t);
    points[3] = sb ? pb - arrive : pb + arrive;
    ClampDirectionPoints(points);
    auto* curve = new BSplineEntity;
    curve->attributes.subtype = kCoverHandleSubtype;
    curve->SetPoints(points, 4);
    curve->slopeStart = 2;
    curve->Regenerate();
    return curve;
}

// Each interior cross curve of V laid through the interior cross curves of U at its place, keeping the
// directions it leaves and arrives with.
void FitCrossCurvesThroughNet(DynArray* u, DynArray* v) {
    const int m = u->GetCount(), n = v->GetCount();
    if (n < 3 || m < 2)
        return;
    for (int i = 1; i + 1 < n; ++i) {
        auto* h = dynamic_cast<BSplineEntity*>(static_cast<DrawingEntity*>(v->At(i)));
        if (!h || !h->points || h->pointCount < 4)
            continue;
        const double t = double(i) / (n - 1);
        const Vec3 start = h->points[0], end = h->points[1];
        const Vec3 startDirection = h->points[2], endDirection = h->points[3];
        std::vector<Vec3> through{start};
        for (int j = 1; j + 1 < m; ++j)
            if (CurveEntity* across = CoverCurveAt(u, j))
                through.push_back(PointAtLengthFraction(across, t));
        through.push_back(end);
        const int count = int(through.size());
        h->SetPoints(through.data(), count);
        h->slopeStart = 0;
        if (!h->BuildHandles(true))
            continue;
        Vec3 lead{0, 0, 0}, trail{0, 0, 0};
        ScaleToLength(lead, startDirection - start, 0.5 * PointDistance(start, through[1]));
        ScaleToLength(trail, endDirection - end, 0.5 * PointDistance(end, through[size_t(count - 2)]));
        h->points[count] = start + lead;
        h->points[2 * count - 1] = end + trail;
        h->Regenerate();
    }
}

} // namespace

void ClampDirectionPoints(Vec3 points[4]) {
    const double chord = PointDistance(points[1], points[0]);
    for (int k = 0; k < 2; ++k) {
        const Vec3& end = points[k];
        Vec3& direction = points[k + 2];
        if (PointDistance(direction, end) > chord) {
            Vec3 along{0, 0, 0};
            ScaleToLength(along, direction - end, 0.5 * chord);
            direction = end + along;
        }
    }
}

void DeleteCurveLists(DynArray* u, DynArray* v) {
    for (DynArray* list : {u, v}) {
        if (!list)
            continue;
        for (int i = 0; i < list->GetCount(); ++i)
            if (auto* entity = static_cast<DrawingEntity*>(list->At(i)))
                entity->DeleteThis(1);
        list->RemoveAll();
    }
}

bool MakeCoverNetFamilies(SurfaceEntity* surface, DynArray* boundaries, DynArray* u, DynArray* v) {
    u->RemoveAll();
    v->RemoveAll();
    if (!surface || !boundaries)
        return false;
    if (surface->paramValues[5] < 2)
        surface->paramValues[5] = 2.0;
    const int spans = int(surface->paramValues[5]) - 1;
    DynArray collected, chained;
    CollectCoverBoundaries(surface, boundaries, &collected);
    if (collected.GetCount() != 4 || !ChainCurves(&collected, &chained, 1, kCoverChain, 0) ||
        chained.GetCount() != 4) {
        DeleteCurveLists(&collected, nullptr);
        return false;
    }
    OrientCurveChain(&chained, kCoverChain);
    CurveEntity* c[4];
    for (int i = 0; i < 4; ++i)
        if (!(c[i] = CoverCurveAt(&chained, i))) {
            DeleteCurveLists(&collected, nullptr);
            return false;
        }
    // Opposite curves run the same way.
    c[2]->Reverse(0);
    c[3]->Reverse(0);
    u->Append(c[0]);
    for (int i = 1; i < spans; ++i)
        if (BSplineEntity* across = MakeCrossCurve(c[3], c[1], c[0], c[2], double(i) / spans, boundaries))
            u->Append(across);
    u->Append(c[2]);
    v->Append(c[3]);
    for (int i = 1; i < spans; ++i)
        if (BSplineEntity* across = MakeCrossCurve(c[0], c[2], c[1], c[3], double(i) / spans, boundaries))
            v->Append(across);
    v->Append(c[1]);
    FitCrossCurvesThroughNet(u, v);
    return true;
}

int16_t BuildTangentCoverNet(SurfaceEntity* surface, DynArray* boundaries, DynArray* guides) {
    if (AcisTangentCover(surface, boundaries, guides))
        return 1;
    DynArray u, v;
    int16_t made = 0;
    if (MakeCoverNetFamilies(surface, boundaries, &u, &v))
        made = AcisNetSurface(&u, &v, surface, 1);
    // The curves are the net's only while it is built.
    DeleteCurveLists(&u, &v);
    return made;
}
