// The snaps computed from the geometry under the cursor: points on curves, perpendicular feet and
// tangent points from the from-point, crossings of two curves, earlier input points and the origin, the
// grid and the projection onto the work plane.
#include "Curves/CurveEntity.h"
#include "Curves/CurveServices.h"
#include "Foundation/Geometry.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/SnapManager.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <initializer_list>

// Finds snap points by computing them from curves, stored input points and the work plane.
// SearchOnEntities hands each entity that passes the tests to SnapOnCurve, which records the
// curves it meets, and SearchIntersection crosses the pair held in pointEntity and
// secondPointEntity, so that pair must be filled first. The searches share current, best (a
// squared pixel distance), found and candidates: a hit writes its point and kind there and later
// searches judge against it. SearchGrid and ProjectOntoWorkPlane work on the final candidate,
// placing it on the plane that WorkPlane returns.
void SnapManager::SetFromPoint(const Vec3& point, bool on) {
    fromPoint = point;
    fromPointOn = on ? 1 : 0;
}

// Keeps at most the last 15 points in the order given: with n = 20, first is 5 and points[5] to
// points[19] are copied. n = 0 empties the list, while a null array, a negative n or switched-off
// recording leaves the old list as it was.
void SnapManager::SetRecentPoints(const Vec3* points, int n) {
    if (!recordInputPoints || !points || n < 0)
        return;
    int first = n > 15 ? n - 15 : 0;
    recentCount = int16_t(n - first);
    for (int i = 0; i < recentCount; ++i)
        recentPoints[i] = points[first + i];
}

// Slot 1 pushes the former first entity down to second place, so after hits on A and then B,
// hitEntity is B and secondHitEntity is A. Slot 2 replaces only the second place. With
// alsoPointPair the pair read by SearchIntersection moves the same way.
void SnapManager::RememberSnapEntity(int slot, DrawingEntity* entity, bool alsoPointPair) {
    if (slot == 1) {
        secondHitEntity = hitEntity;
        hitEntity = entity;
        if (alsoPointPair) {
            secondPointEntity = pointEntity;
            pointEntity = entity;
        }
    } else if (slot == 2) {
        secondHitEntity = entity;
        if (alsoPointPair)
            secondPointEntity = entity;
    }
}

bool SnapManager::PassesWorkPlaneFilter(DrawingEntity* entity) const {
    if (!workPlaneOnly || !entity || entity->Kind() == 4 || entity->Kind() == 15)
        return true;
    Vec3 origin, x, y, normal;
    WorkPlane(origin, x, y, normal);
    auto inPlane = [&](const Vec3& p) { return std::fabs(SignedPlaneDistance(p, normal, origin)) <= 0.0001; };
    int16_t family = entity->GetFamily();
    // These families are judged by their first point alone; an entity without points fails.
    if (family == 2 || family == 8)
        return entity->pointCount > 0 && entity->points && inPlane(entity->points[0]);
    auto* curve = dynamic_cast<CurveEntity*>(entity);
    if (family != 1 || !curve)
        return false;
    // A straight line that merely pierces the plane meets it once, so it cannot pass at all three
    // parameters. A failed evaluation counts as out of plane.
    for (double t : {0.25, 0.5, 0.75}) {
        Vec3 p;
        if (!curve->Evaluate(1, t, &p, nullptr) || !inPlane(p))
            return false;
    }
    return true;
}

// Runs for intersection mode alone too, because SnapOnCurve records the curves that
// SearchIntersection needs. The result is true only if some curve returned a snap kind.
bool SnapManager::SearchOnEntities() {
    bool any = false;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || !PassesSearchTests(entity, false))
            continue;
        // Polygons' own edge snap needs their pick test, which only the polygon kind has; curves
        // answer here.
        if ((activeModes[SnapOnEntity] || activeModes[SnapIntersection]) && SnapOnCurve(entity))
            any = true;
    }
    return any;
}

int16_t SnapManager::SnapOnCurve(DrawingEntity* entity) {
    auto* curve = dynamic_cast<CurveEntity*>(entity);
    if (!curve || entity->GetFamily() != 1)
        return 0;
    // The current point lies on the work plane under the cursor: its nearest curve point is the point
    // of the curve nearest the cursor as seen in plan views.
    Vec3 nearest;
    curve->ClosestPoint(0, current.point, &nearest, nullptr, nullptr);
    double d = 0.0;
    if (!WithinAperture(nearest, &d))
        return 0;
    // Both values are squared pixels. With best at 100, a curve at 102 still competes, while one
    // at 103 is only remembered as the second entity and leaves the current point alone.
    if (d > best + 2.0) {
        RememberSnapEntity(2, entity, true);
        return 0;
    }
    best = d;
    // Set even when on-entity mode is off: SnapAtCursor reads it to learn that a curve was met and
    // an intersection can be tried.
    found[SnapOnEntity] = 1;
    if (!activeModes[SnapOnEntity]) {
        RememberSnapEntity(1, entity, true);
        return SnapOnEntity;
    }
    // FromPointSnaps overwrites current.point, so the earlier result is saved for the depth
    // comparison below.
    Vec3 savedPoint = current.point;
    SnapKind savedKind = current.kind;
    SnapKind kind = FromPointSnaps(curve, nearest);
    // The point nearer the viewer stays. At equal depth the new curve wins.
    if (savedKind != SnapNone && EyeDistance(current.point) > EyeDistance(savedPoint)) {
        current.point = savedPoint;
        current.kind = savedKind;
        return 0;
    }
    current.kind = kind;
    candidates[SnapOnEntity] = current.point;
    RememberSnapEntity(1, entity, true);
    return kind;
}

// Tries the foot from the from-point, then the tangent points, and falls back to the nearest point
// on the curve. It writes current.point itself but leaves current.kind to the caller, which may
// still reject the point.
SnapKind SnapManager::FromPointSnaps(CurveEntity* curve, const Vec3& nearest) {
    if (fromPointOn && activeModes[SnapTangent]) {
        Vec3 foot;
        curve->ClosestPoint(0, fromPoint, &foot, nullptr, nullptr);
        if (WithinAperture(foot, nullptr)) {
            current.point = foot;
            return SnapPerpendicular;
        }
        // The first tangent point inside the aperture wins, in the order returned. The loop bound
        // of 10 matches the array size, whatever count says.
        Vec3 touches[10];
        int16_t count = 0;
        if (curve->TangentPointsFrom(fromPoint, touches, &count) > 0)
            for (int i = 0; i < count && i < 10; ++i)
                if (WithinAperture(touches[i], nullptr)) {
                    current.point = touches[i];
                    return SnapTangent;
                }
    }
    // A curve always has a closest point.
    Vec3 closest;
    curve->ClosestPoint(0, nearest, &closest, nullptr, nullptr);
    current.point = closest;
    return SnapOnEntity;
}

bool SnapManager::SearchIntersection() {
    DrawingEntity* a = pointEntity;
    DrawingEntity* b = secondPointEntity;
    // Kind 7 is accepted whatever its family; kind 9 with subtype 2 is refused even in family 1.
    auto usable = [](DrawingEntity* e) {
        return e && (e->Kind() == 7 || e->GetFamily() == 1) &&
               !(e->Kind() == 9 && e->attributes.subtype == 2);
    };
    if (!usable(a) || !usable(b))
        return false;
    Vec3 points[50];
    int count = 0;
    IntersectCurves(a, b, points, &count);
    // The first crossing inside the aperture is taken without comparing it with best, so it
    // replaces an on-curve point that lies closer to the cursor.
    for (int i = 0; i < count && i < 50; ++i) {
        double d = 0.0;
        if (!WithinAperture(points[i], &d))
            continue;
        current.point = points[i];
        current.kind = SnapIntersection;
        best = d;
        found[SnapIntersection] = 1;
        candidates[SnapIntersection] = points[i];
        return true;
    }
    return false;
}

// The origin is tried first, then the recent points in list order, and the first to beat best ends
// the search. The comparison is strict, so on a tie the earlier snap stays.
bool SnapManager::SearchInputPoints() {
    if (axesShown) {
        Vec3 origin{0, 0, 0};
        double d = 0.0;
        if (WithinAperture(origin, &d) && d < best) {
            best = d;
            found[SnapOrigin] = 1;
            candidates[SnapOrigin] = origin;
            current.point = origin;
            current.kind = SnapOrigin;
            AddTrackedPoint(origin);
            return true;
        }
    }
    for (int i = 0; i < recentCount; ++i) {
        double d = 0.0;
        if (WithinAperture(recentPoints[i], &d) && d < best) {
            best = d;
            found[SnapInputPoint] = 1;
            candidates[SnapInputPoint] = recentPoints[i];
            current.point = recentPoints[i];
            current.kind = SnapInputPoint;
            return true;
        }
    }
    return false;
}

void SnapManager::SearchGrid(bool foundEarlier) {
    if (!(gridSpacing > 0.0))
        return;
    Vec3 world;
    gCurrentView->ScreenToWorld(cursorX, cursorY, &world.x, &world.y, &world.z);
    Vec3 onPlane = ProjectAlongView(world);
    Vec3 origin, ax, ay, normal;
    WorkPlane(origin, ax, ay, normal);
    Vec3 rel = onPlane - origin;
    // Rounds to the nearest grid step along each plane axis: with a spacing of 5, an offset of
    // 12.4 gives round(2.48) = 2 steps, hence 10.
    double u = std::round(Dot(rel, ax) / gridSpacing) * gridSpacing;
    double v = std::round(Dot(rel, ay) / gridSpacing) * gridSpacing;
    Vec3 node = origin + u * ax + v * ay;
    double d = 0.0;
    WithinAperture(node, &d);
    // This is a circle, not the square of WithinAperture: with hitRadius 8, a node 6 pixels off in
    // both directions has d = 72, above 64, and is refused.
    if (d > double(hitRadius) * hitRadius)
        return;
    // An earlier snap closer to the cursor keeps its place, but an alignment does not hold off the
    // grid.
    if (foundEarlier && current.kind != SnapAlignment && best < d)
        return;
    current.point = node;
    current.kind = SnapGridPoint;
    alignmentCount = 0;
}

// Grid nodes are skipped because SearchGrid builds them from the plane's origin and axes, so they
// already lie on it.
void SnapManager::ProjectOntoWorkPlane() {
    if (current.kind == SnapNone || current.kind == SnapGridPoint)
        return;
    Vec3 origin, x, y, normal, out;
    WorkPlane(origin, x, y, normal);
    current.point = ProjectPointToPlane(out, current.point, normal, origin);
}
