// The per-entity snap-point caches: built by kind on every regeneration, so that the search at the
// cursor only projects stored points instead of asking each entity for its special points.
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/EllipseEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/Memory.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SnapManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

void FreeSnapPointCache(SnapPointCache* cache) {
    if (!cache)
        return;
    FreeBlock(cache->entries);
    delete cache;
}

SnapPointCache* SnapManager::GetSnapPointCache(DrawingEntity* entity, bool reset) {
    if (!entity)
        return nullptr;
    if (reset) {
        FreeSnapPointCache(entity->snapPoints);
        entity->snapPoints = new (std::nothrow) SnapPointCache;
        return entity->snapPoints;
    }
    if (!entity->snapPoints)
        BuildEntitySnapPoints(entity);
    return entity->snapPoints;
}

namespace {

// Finds the first group with the code: its first point and point count.
Vec3* FindGroup(SnapPointCache* cache, int code, int32_t* count) {
    if (!cache || !cache->entries)
        return nullptr;
    for (int32_t i = 0; i < cache->count;) {
        int32_t n = int32_t(cache->entries[i].x);
        if (int(cache->entries[i].y) == code) {
            if (count)
                *count = n;
            return cache->entries + i + 1;
        }
        i += n + 1;
    }
    return nullptr;
}

// Grows the array by n + 1 entries and writes the header; the new points' slot, or null on failure.
Vec3* AppendGroup(SnapPointCache* cache, int code, int32_t n) {
    auto* grown =
        static_cast<Vec3*>(ReallocBlock(cache->entries, sizeof(Vec3) * size_t(cache->count + n + 1), 12345));
    if (!grown) {
        FreeBlock(cache->entries);
        cache->entries = nullptr;
        cache->count = 0;
        return nullptr;
    }
    cache->entries = grown;
    Vec3& header = grown[cache->count];
    header.x = double(n);
    header.y = double(code);
    header.z = 0.0;
    Vec3* slot = grown + cache->count + 1;
    cache->count += n + 1;
    return slot;
}

} // namespace

Vec3* SnapManager::AddSnapPoints(SnapPointCache* cache, int code, const Vec3* points, int32_t* count) {
    if (!cache)
        return nullptr;
    if (!points)
        return FindGroup(cache, code, count);
    int32_t n = count ? *count : 0;
    if (Vec3* slot = AppendGroup(cache, code, n))
        for (int32_t i = 0; i < n; ++i)
            slot[i] = points[i];
    return nullptr;
}

Vec3* SnapManager::AddSnapPointsFromFloats(SnapPointCache* cache, int code, const Vec3f* points,
                                           int32_t* count) {
    if (!cache)
        return nullptr;
    if (!points)
        return FindGroup(cache, code, count);
    int32_t n = count ? *count : 0;
    if (Vec3* slot = AppendGroup(cache, code, n))
        for (int32_t i = 0; i < n; ++i)
            slot[i].FromFloats(points[i]);
    return nullptr;
}

namespace {

struct CacheBuilder {
    SnapManager& manager;
    SnapPointCache* cache;
    DrawingEntity* entity;

    void Add(int code, const Vec3* points, int32_t n) {
        if (n < 0)
            n = 0;
        manager.AddSnapPoints(cache, code, points ? points : entity->points, &n);
    }
    void Add(int code, const std::vector<Vec3>& points) {
        int32_t n = int32_t(points.size());
        Vec3 none;
        manager.AddSnapPoints(cache, code, n ? points.data() : &none, &n);
    }
    bool PointsShown() const { return (entity->attributes.displayFlags & 1) != 0; }
    bool HasPoints() const { return entity->pointCount > 0 && entity->points; }

    // Midpoints of consecutive points.
    void Midpoints(const Vec3* points, int32_t n) {
        std::vector<Vec3> mids;
        for (int32_t i = 0; i + 1 < n; ++i) {
            Vec3 m;
            mids.push_back(LerpPoint(0.5, points[i], points[i + 1], m));
        }
        Add(SnapMidpoint, mids);
    }

    // Points at every multiple of the percent fraction of a curve's length, the end itself left out.
    void PercentPoints() {
        auto* curve = dynamic_cast<CurveEntity*>(entity);
        if (!curve || entity->GetFamily() != 1 || manager.percentFraction <= 0.0)
            return;
        double length = curve->GetLength(0.0, 1.0);
        if (!(length > 0.0001))
            return;
        double step = length * manager.percentFraction;
        std::vector<Vec3> points;
        for (double s = step; s < length && int(points.size()) < kScratchCapacity; s += step) {
            Vec3 p;
            if (curve->PointAtLength(s, &p, nullptr, nullptr))
                points.push_back(p);
        }
        Add(SnapPercentPoint, points);
    }

    // The curve's ends, evaluated at t = 0 and t = 1.
    bool CurveEnds() {
        auto* curve = dynamic_cast<CurveEntity*>(entity);
        Vec3 ends[2];
        if (!curve || !curve->Evaluate(1, 0.0, &ends[0], nullptr) ||
            !curve->Evaluate(1, 1.0, &ends[1], nullptr))
            return false;
        Add(SnapEndPoint, ends, 2);
        return true;
    }
};

// Centre, the ends of an arc, the quadrant points on it, percent points and the defining points that the
// construction makes visible.
void AddCircleSnapPoints(CacheBuilder& b, CircleEntity* circle) {
    const Vec3 centre = circle->GetCenter();
    b.Add(SnapCentre, &centre, 1);
    if (circle->GetSweepAngle() != 360) {
        Vec3 ends[2];
        circle->GetEndPoints(&ends[0], &ends[1]);
        b.Add(SnapEndPoint, ends, 2);
    }
    Vec3 quadrants[4];
    int16_t count = 0;
    circle->QuadrantPoints(quadrants, &count);
    b.Add(SnapQuadrant, quadrants, count);
    b.PercentPoints();
    const Vec3* p = circle->points;
    switch (circle->attributes.subtype) {
    case kCircleThreePoints:
        b.Add(SnapDefinitionPoint, p, std::min<int32_t>(3, circle->pointCount));
        break;
    case kCircleDiameter:
        b.Add(SnapDefinitionPoint, p, std::min<int32_t>(2, circle->pointCount));
        break;
    case kCircleCentrePoint:
    case kArcThreePoints:
    case kArcThreePointsAlt:
        if (circle->pointCount > 1)
            b.Add(SnapDefinitionPoint, p + 1, 1);
        break;
    case kArcTangent:
        if (b.PointsShown() && circle->pointCount > 1)
            b.Add(SnapDefinitionPoint, p + 1, 1);
        break;
    default:
        break;
    }
}

// Centre, the ends of an arc, the axis ends moved onto the curve as its quadrant points (as a circle
// offers its own), percent points, and the construction points while they are shown.
void AddEllipseSnapPoints(CacheBuilder& b, EllipseEntity* ellipse) {
    const Vec3 centre = ellipse->center;
    b.Add(SnapCentre, &centre, 1);
    if (std::fabs(ellipse->GetEndAngle() - ellipse->GetStartAngle()) < 360.0)
        b.CurveEnds();
    Vec3 quadrants[4];
    b.Add(SnapQuadrant, quadrants, ellipse->GetQuadrantPoints(quadrants));
    b.PercentPoints();
    if (b.PointsShown())
        b.Add(SnapDefinitionPoint, nullptr, ellipse->pointCount);
}

bool IsPrimitiveSolid(int subtype) {
    return (subtype >= 100 && subtype <= 102) || subtype == 110 || (subtype >= 120 && subtype <= 122) ||
           (subtype >= 130 && subtype <= 132) || (subtype >= 135 && subtype <= 137) ||
           (subtype >= 140 && subtype <= 142) || (subtype >= 150 && subtype <= 152) ||
           (subtype >= 160 && subtype <= 165);
}

} // namespace

void SnapManager::BuildEntitySnapPoints(DrawingEntity* entity) {
    if (!entity || (entity->attributes.ownerState != 0 && entity->attributes.ownerState != 2))
        return;
    const int kind = entity->Kind();
    const int subtype = entity->attributes.subtype;
    const int32_t n = entity->pointCount;
    // Kinds without a builder keep no cache.
    switch (kind) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 16:
    case 17:
    case 21:
    case 22:
    case 25:
    case 31:
    case 33:
    case 36:
    case 37:
        break;
    default:
        return;
    }
    SnapPointCache* cache = GetSnapPointCache(entity, true);
    if (!cache)
        return;
    CacheBuilder b{*this, cache, entity};
    switch (kind) {
    case 2:
        if (b.HasPoints())
            b.Add(SnapDefinitionPoint, nullptr, subtype == 73 ? 1 : n);
        break;
    case 3:
        if (entity->floatPointCount > 0 && entity->floatPoints) {
            int32_t count = entity->floatPointCount;
            AddSnapPointsFromFloats(cache, SnapDefinitionPoint, entity->floatPoints, &count);
        }
        break;
    case 4:
        if (IsPrimitiveSolid(subtype) && b.HasPoints())
            b.Add(SnapDefinitionPoint, nullptr, n);
        break;
    case 5:
        if (auto* text = dynamic_cast<TextEntity*>(entity); text && b.HasPoints()) {
            Vec3 corners[5];
            text->GetBoxCorners(0, entity->points[0], corners);
            b.Midpoints(corners, 5);
            b.Add(SnapEndPoint, corners, 4);
        }
        break;
    case 7: {
        int32_t vertices = entity->floatPointCount;
        if (vertices < 1 || vertices > 74 || !entity->floatPoints)
            break;
        std::vector<Vec3> wide(static_cast<size_t>(vertices));
        for (int32_t i = 0; i < vertices; ++i)
            wide[size_t(i)].FromFloats(entity->floatPoints[i]);
        b.Midpoints(wide.data(), vertices);
        b.Add(SnapEndPoint, wide);
        if (subtype != 5)
            b.Add(SnapEndPoint, nullptr, n);
        break;
    }
    case 8:
    case 31:
        if (b.HasPoints())
            b.Add(SnapDefinitionPoint, nullptr, n);
        break;
    case 9:
        // An auxiliary-view polyline offers its edge's centre once the auxiliary views answer it; until
        // then it gets its percent and end points only.
        if (subtype == 2) {
            b.PercentPoints();
        } else if (subtype != 3 && subtype != 6) {
            if (b.HasPoints())
                b.Midpoints(entity->points, n);
            b.PercentPoints();
        }
        if (b.HasPoints())
            b.Add(SnapEndPoint, nullptr, subtype == 6 ? 1 : n);
        break;
    case 10:
        if (auto* circle = dynamic_cast<CircleEntity*>(entity); circle && b.HasPoints())
            AddCircleSnapPoints(b, circle);
        break;
    case 11:
        if (!b.HasPoints())
            break;
        if (b.PointsShown())
            b.Add(SnapEndPoint, nullptr, n);
        else
            b.CurveEnds();
        b.PercentPoints();
        break;
    case 12:
        if (!b.HasPoints())
            break;
        {
            Vec3 ends[2] = {entity->points[0], entity->points[n - 1]};
            b.Add(SnapEndPoint, ends, 2);
            b.Add(SnapDefinitionPoint, entity->points + 1, n - 2);
        }
        b.PercentPoints();
        break;
    case 13:
        if (auto* ellipse = dynamic_cast<EllipseEntity*>(entity); ellipse && b.HasPoints())
            AddEllipseSnapPoints(b, ellipse);
        break;
    case 15:
        if (b.PointsShown() && b.HasPoints())
            b.Add(SnapDefinitionPoint, nullptr, n < kScratchCapacity ? n : kScratchCapacity - 1);
        break;
    case 16:
        if (subtype == 2) {
            if (b.HasPoints())
                b.Add(SnapDefinitionPoint, nullptr, b.PointsShown() ? n : n - 2);
        } else if (subtype == 20) {
            if (b.PointsShown() && b.HasPoints())
                b.Add(SnapDefinitionPoint, nullptr, n);
        } else {
            b.CurveEnds();
            if (b.PointsShown() && b.HasPoints())
                b.Add(SnapDefinitionPoint, nullptr, n);
        }
        b.PercentPoints();
        break;
    case 17: {
        const Vec3* p = entity->points;
        if (!b.HasPoints())
            break;
        if (subtype == 1 && n > 3) {
            Vec3 ends[2] = {p[0], p[n - 3]};
            b.Add(SnapEndPoint, ends, 2);
            b.Add(SnapDefinitionPoint, p + 1, n - 4);
            if (b.PointsShown()) {
                Vec3 last[2] = {p[n - 1], p[n - 2]};
                b.Add(SnapDefinitionPoint, last, 2);
            }
        } else if (subtype == 3 && n > 3) {
            Vec3 ends[2] = {p[0], p[n - 1]};
            b.Add(SnapEndPoint, ends, 2);
            if (b.PointsShown())
                b.Add(SnapDefinitionPoint, p + 1, n - 2);
        } else if (subtype == 4 && n > 3) {
            b.Add(SnapEndPoint, p, n / 2);
            if (b.PointsShown())
                b.Add(SnapDefinitionPoint, p + n / 2, n - n / 2);
        } else if (subtype == 6) {
            Vec3 ends[2] = {p[0], p[n - 1]};
            b.Add(SnapEndPoint, ends, 2);
            b.Add(SnapDefinitionPoint, p + 1, n - 2);
        } else {
            break;
        }
        b.PercentPoints();
        break;
    }
    case 21:
        if (b.PointsShown() && b.HasPoints())
            b.Add(SnapDefinitionPoint, nullptr, n);
        break;
    case 22:
        // The members first: their points are offered through their own caches.
        for (int k = 1;; ++k) {
            DrawingEntity* member = nullptr;
            if (!FindLinkedFrom(entity->links, kLinkGroupMember, k, &member) || !member)
                break;
            if (!member->IsErased() && member->attributes.ownerState != 0)
                BuildEntitySnapPoints(member);
        }
        if ((entity->attributes.displayFlags & 9) && b.HasPoints())
            b.Add(SnapDefinitionPoint, nullptr, n);
        break;
    case 25:
    case 36:
        if (!b.HasPoints())
            break;
        b.Add(SnapDefinitionPoint, nullptr, 1);
        if (b.PointsShown() && n > 1)
            b.Add(SnapCentre, entity->points + 1, 1);
        break;
    case 33:
        if (subtype == 82) {
            if (entity->floatPointCount > 12 && entity->floatPoints) {
                int32_t one = 1, four = 4;
                AddSnapPointsFromFloats(cache, SnapCentre, entity->floatPoints, &one);
                AddSnapPointsFromFloats(cache, SnapEndPoint, entity->floatPoints + 9, &four);
            }
        } else if (b.HasPoints()) {
            b.Add(SnapDefinitionPoint, nullptr, n);
        }
        break;
    case 37:
        if (n >= 2 && entity->points)
            b.Add(SnapDefinitionPoint, nullptr, n);
        break;
    default:
        break;
    }
}

void SnapManager::CollectSnapPoints(DrawingEntity* entity, int code, std::vector<Vec3>& out) {
    out.clear();
    SnapPointCache* cache = GetSnapPointCache(entity, false);
    if (!cache || !cache->entries)
        return;
    for (int32_t i = 0; i < cache->count;) {
        int32_t n = int32_t(cache->entries[i].x);
        if (int(cache->entries[i].y) == code)
            out.insert(out.end(), cache->entries + i + 1, cache->entries + i + 1 + n);
        i += n + 1;
    }
}

void SnapManager::RebuildAllSnapCaches() {
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (node->entity && node->entity->attributes.ownerState == 0 && !node->entity->IsErased())
            BuildEntitySnapPoints(node->entity);
}
