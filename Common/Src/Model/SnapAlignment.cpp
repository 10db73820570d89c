// Alignment and tracking: lines at the align angles through points snapped to or typed, the
// construction axis of the last snapped curve, axis locks while X, Y or Z is held, and the dotted lines
// and labels that show them.
#include "Curves/CurveEntity.h"
#include "Curves/CurveGeometry.h"
#include "Curves/CurveServices.h"
#include "Curves/LineEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/DrawingEntity.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Each axis is compared on its own with a tolerance of 1e-6, so the test is a small box around the
// point, not a sphere.
bool SamePoint(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 && std::fabs(a.z - b.z) <= 1e-6;
}

// Two keys name the same direction when they differ by at most 5, or by 180 within 5.
bool AnglesClose(double a, double b) {
    // Keys 3 and 181 differ by 178, which is within 5 of 180, so they count as one line: a line
    // has no sense of direction, and 0 and 180 describe the same one.
    double diff = std::fabs(a - b);
    return diff <= 5.0 || std::fabs(diff - 180.0) <= 5.0;
}

// Needs a current view. The test area is a square: with radius 5, a cursor 5 off in both x and y
// still counts as on the point.
bool CursorOnPoint(int32_t x, int32_t y, int radius, const Vec3& p) {
    int32_t sx = 0, sy = 0;
    gCurrentView->WorldToScreen(p.x, p.y, p.z, &sx, &sy);
    return std::abs(sx - x) <= radius && std::abs(sy - y) <= radius;
}

// Codes 123 to 125 settle the text by themselves; for any other code the key is read as an angle
// in degrees.
String AlignmentLabel(int16_t code, double key) {
    const auto text = [](uint32_t n) -> String { return gStringTable ? gStringTable->Lookup(n) : String(); };
    switch (code) {
    case 123:
        return text(StringNo(3142));
    case 124:
        return text(StringNo(3132));
    case 125:
        return text(StringNo(3133));
    default:
        break;
    }
    // Exact comparison works for angles that reach here unchanged from the angle tables or as
    // literals such as 90.0. Anything not listed falls through to the general text with the number
    // appended, so 22.5 adds " 22.5".
    const double k = key;
    if (k == 0 || k == 180)
        return text(StringNo(3134));
    if (k == 30 || k == 210)
        return text(StringNo(3135));
    if (k == 150 || k == 330 || k == -30)
        return text(StringNo(3136));
    if (k == 45 || k == 225)
        return text(StringNo(3137));
    if (k == 315 || k == 135 || k == -45)
        return text(StringNo(3138));
    if (k == 60 || k == 240)
        return text(StringNo(3139));
    if (k == 120 || k == -60)
        return text(StringNo(3140));
    if (k == 90 || k == -90)
        return text(StringNo(3141));
    String out = text(StringNo(3143));
    String angle;
    angle.Format(u" %g", k);
    out += angle;
    return out;
}

void DrawLabelAt(const Vec3& p, const String& label, bool bold) {
    int32_t sx = 0, sy = 0;
    gCurrentView->WorldToScreen(p.x, p.y, p.z, &sx, &sy);
    SYS_DrawLabel(sx + 5, sy + 5, label, bold);
}

String TextOf(uint32_t n) {
    return gStringTable ? gStringTable->Lookup(n) : String();
}

} // namespace

// Keeps at most ten distinct points, oldest first. A point already held keeps its old place, so
// meeting it again does not protect it from being dropped next.
void SnapManager::AddTrackedPoint(const Vec3& point) {
    if (!trackingSwitch)
        return;
    for (int i = 0; i < trackedCount; ++i)
        if (SamePoint(trackedPoints[i], point))
            return;
    if (trackedCount == 10) {
        // With ten held, the oldest point is shifted out and the new one takes slot 9.
        for (int i = 1; i < 10; ++i)
            trackedPoints[i - 1] = trackedPoints[i];
        --trackedCount;
    }
    trackedPoints[trackedCount++] = point;
}

void SnapManager::TrackEntityVertices(DrawingEntity* entity) {
    SnapPointCache* cache = GetSnapPointCache(entity, false);
    if (!cache || !cache->entries)
        return;
    // The cache is a flat array of runs: a header entry carries the number of points in x and
    // their snap code in y, and the points follow. A header with count 2 at index 0 owns entries 1
    // and 2, and the next header is at index 3. Since the tracked list holds ten points, a curve
    // with more leaves only its last ones.
    for (int32_t i = 0; i < cache->count;) {
        int32_t n = int32_t(cache->entries[i].x);
        int code = int(cache->entries[i].y);
        if (code == SnapEndPoint || code == SnapDefinitionPoint)
            for (int32_t k = 0; k < n; ++k)
                AddTrackedPoint(cache->entries[i + 1 + k]);
        i += n + 1;
    }
}

// Answers false for a centre already marked, which leaves both the list and the screen alone.
bool SnapManager::AddMarkedCentre(const Vec3& point) {
    for (int i = 0; i < markedCentreCount; ++i)
        if (SamePoint(markedCentres[i], point))
            return false;
    // The cross is drawn by inverting, so a second call at the same place takes it off again.
    // Without a device context or view the list still changes and only the drawing is skipped.
    auto cross = [&](const Vec3& p) {
        if (!gCurrentDC || !gCurrentView)
            return;
        int32_t sx = 0, sy = 0;
        ScreenOf(p, &sx, &sy);
        SYS_InvertCross(sx, sy);
    };
    if (markedCentreCount == 10) {
        // The oldest cross must be inverted away before the shift below overwrites its position;
        // afterwards nothing would remember where it stands on the screen.
        cross(markedCentres[0]);
        for (int i = 1; i < 10; ++i)
            markedCentres[i - 1] = markedCentres[i];
        --markedCentreCount;
    }
    markedCentres[markedCentreCount++] = point;
    cross(point);
    return true;
}

void SnapManager::MarkCentreUnder() {
    // Circles and edge-centred polylines mark their centres once the circle entity answers its centre;
    // no kind answers yet.
}

// Entries 1 and 2 are stored as points, not directions, so readers subtract entry 0 to get the
// directions back.
void SnapManager::SetConstructionAxis(const Vec3& origin, const Vec3& direction1, const Vec3& direction2) {
    constructionAxis[0] = origin;
    constructionAxis[1] = origin + direction1;
    constructionAxis[2] = origin + direction2;
    constructionAxisFlag = 1;
}

bool SnapManager::AxisFromCurve(DrawingEntity* entity, const Vec3& at) {
    // The cast gives null for a null entity as well as for one that is not a curve, so callers may
    // pass either.
    auto* curve = dynamic_cast<CurveEntity*>(entity);
    if (!curve)
        return false;
    // The normal starts as world Z, which stands if GetCurvePlane does not write one.
    Vec3 closest, tangent, normal{0, 0, 1};
    curve->ClosestPoint(0, at, &closest, &tangent, nullptr);
    GetCurvePlane(curve, &normal, nullptr);
    // The two axis directions are the tangent at the closest point and its perpendicular within
    // the curve's plane.
    SetConstructionAxis(closest, tangent, Cross(normal, tangent));
    return true;
}

// A curve under the point is preferred; a face hit is the fallback. Nothing is built while
// tracking is off, which is also the state ReadAxisLock leaves when a lock key is held.
bool SnapManager::BuildConstructionAxis() {
    if (!trackingSwitch || current.kind == SnapCentre || !activeModes[SnapTangent])
        return false;
    if (AxisFromCurve(pointEntity, current.point))
        return true;
    if (hitEntity && (hitEntity->Kind() == 4 || hitEntity->Kind() == 15) && current.kind == SnapFacePoint) {
        constructionAxis[0] = current.point;
        // The first direction is deliberately of zero length here: CandidatesFromConstructionAxis
        // skips such an entry, so a face offers only its normal, stored in entry 2.
        constructionAxis[1] = current.point;
        constructionAxis[2] = current.point + current.normal;
        constructionAxisFlag = 1;
        return true;
    }
    return false;
}

bool SnapManager::UpdateTrackingFromEntity(DrawingEntity* reference) {
    // The reference is remembered even when the checks below refuse to build an axis from it.
    secondHitEntity = reference;
    if (!activeModes[SnapTangent] || current.kind == SnapCentre)
        return false;
    return AxisFromCurve(reference, current.point);
}

// The tests run Z, Y, X and each overwrites the one before, so with several keys held X wins over
// Y and Y over Z.
void SnapManager::ReadAxisLock() {
    axisLock = kLockNone;
    if (keyDown(90))
        axisLock = kLockZ;
    if (keyDown(89))
        axisLock = kLockY;
    if (keyDown(88))
        axisLock = kLockX;
    // A lock turns tracking off, so AddTrackedPoint takes no new points, while those already held
    // still serve as bases in AxisLockSnap. Releasing the key does not turn tracking on again
    // here.
    if (axisLock)
        trackingSwitch = 0;
}

// Lines are told apart by an exact key match alone; a second line with the same key is refused
// even if its base differs.
bool SnapManager::AddAlignmentLine(const Vec3& base, const Vec3& point, int16_t code, double key) {
    for (int i = 0; i < alignmentCount; ++i)
        if (alignmentLines[i].key == key)
            return false;
    // When all ten are in use the last is replaced.
    int index = alignmentCount < 10 ? alignmentCount : 9;
    alignmentLines[index] = AlignmentLine{base, point, key, code};
    if (alignmentCount < 10)
        ++alignmentCount;
    return true;
}

void SnapManager::AddAlignmentCandidate(const Vec3& base, const Vec3& linePoint, double key, int16_t code,
                                        AlignmentCandidates& list) const {
    // The distance is measured from list.cursorPoint, so the caller must set that for the current
    // base before each call.
    Vec3 foot;
    ProjectPointToLine(list.cursorPoint, base, linePoint, foot);
    double d = PointDistance(list.cursorPoint, foot);
    for (int i = 0; i < list.count; ++i) {
        AlignmentLine& stored = list.items[i];
        // Candidates that run nearly the same way or start from the same base compete for one
        // entry, and the nearer one stays; on a tie the stored one does. As a result, one base
        // does not fill the list with several of its own angles.
        if (AnglesClose(stored.key, key) || SamePoint(stored.base, base)) {
            if (list.distances[i] <= d)
                return;
            stored = AlignmentLine{base, linePoint, key, code};
            list.distances[i] = d;
            return;
        }
    }
    int slot = list.count < 4 ? list.count : 4; // a fifth candidate goes to the spare slot and is dropped
    list.items[slot] = AlignmentLine{base, linePoint, key, code};
    list.distances[slot] = d;
    if (list.count < 4)
        ++list.count;
}

// Moves q onto the nearest of the lines through base at the given angles. Both q and angle may be
// changed even when the answer is false, because the aperture test comes last; callers therefore
// pass a fresh copy of the point each time.
bool SnapManager::NearestAngleLine(const double* angles, int count, const Vec3& base, Vec3& q,
                                   double* angle) const {
    Vec3 origin, ax, ay, normal;
    WorkPlane(origin, ax, ay, normal);
    double bestDistance = 1e12;
    bool any = false;
    Vec3 winner;
    for (int i = 0; i < count; ++i) {
        double a = angles[i];
        Vec3 dir;
        // The common angles are built straight from the work plane axes. Only the line matters,
        // not its sense or length, so 0 and 180 share a direction and the factor 0.5 has no effect
        // on the result.
        if (a == 0 || a == 180) {
            dir = ax;
        } else if (a == 90 || a == -90) {
            dir = ay;
        } else if (a == 45 || a == 225) {
            dir = 0.5 * (ax + ay);
        } else if (a == -45 || a == 135) {
            dir = 0.5 * (ay - ax);
        } else {
            Transform turn;
            MakeRotationAboutLine(Vec3{0, 0, 0}, normal, a, turn);
            // The turn is about a line through the world origin, so it turns directions as points.
            turn.ApplyToPoint(dir, ax);
        }
        Vec3 closest;
        ProjectPointToLine(q, base, base + dir, closest);
        double dist = PointDistance(q, closest);
        if (dist < bestDistance) {
            bestDistance = dist;
            winner = closest;
            *angle = a;
            any = true;
        }
    }
    if (!any)
        return false;
    q = winner;
    return WithinAperture(q, nullptr);
}

// With inputPoints set, the bases are the recent input points, and the last of them also gets the
// creation angles. For every base the align angles are tried.
void SnapManager::CandidatesFromBases(const Vec3* bases, int n, bool inputPoints, AlignmentCandidates& list) {
    Vec3 origin, ax, ay, normal;
    WorkPlane(origin, ax, ay, normal);
    const Vec3 dir = ViewDirection();
    for (int i = 0; i < n; ++i) {
        const Vec3& b = bases[i];
        // A cursor resting on the base gives no direction to align to, so this base offers no
        // line; for an input point the current point simply takes the base's position.
        if (CursorOnPoint(cursorX, cursorY, hitRadius, b)) {
            if (inputPoints)
                current.point = b;
            continue;
        }
        Vec3 q;
        // The cursor point is carried along the view direction onto the plane through this base
        // parallel to the work plane, so distances to the angle lines are measured in that plane.
        IntersectLinePlane(q, current.point, dir, normal, b);
        list.cursorPoint = q;
        if (list.normalLine) {
            Vec3 onPlane, onLine;
            // The line along the normal sticks out of the work plane, so the cursor is carried
            // onto a different plane, one through the base that contains the normal.
            IntersectLinePlane(onPlane, current.point, dir, ax, b);
            ProjectPointToLine(onPlane, b, b + normal, onLine);
            // Key 3000 lies far from any angle in degrees, so this line does not merge with an
            // angle line by direction, only by a shared base.
            if (WithinAperture(onLine, nullptr))
                AddAlignmentCandidate(b, onLine, 3000.0, 123, list);
        }
        double angle = 0.0;
        Vec3 line = q;
        if (inputPoints && i == n - 1 && creationAngleCount > 0 &&
            NearestAngleLine(creationAngles, creationAngleCount, b, line, &angle))
            AddAlignmentCandidate(b, line, angle, 126, list);
        // Restored because the creation angle search may have moved it.
        line = q;
        if (alignAngleCount > 0 && NearestAngleLine(alignAngles, alignAngleCount, b, line, &angle))
            AddAlignmentCandidate(b, line, angle, 126, list);
    }
}

void SnapManager::CandidatesFromConstructionAxis(AlignmentCandidates& list) {
    Vec3 origin, ax, ay, normal;
    WorkPlane(origin, ax, ay, normal);
    const Vec3 dir = ViewDirection();
    const Vec3& o = constructionAxis[0];
    int32_t ox = 0, oy = 0;
    ScreenOf(o, &ox, &oy);
    Vec3 viewUp = gCurrentView->up, viewDepth = -1.0 * dir;
    for (int k = 1; k <= 2; ++k) {
        Vec3 along = constructionAxis[k] - o;
        if (along.Length() < 1e-12)
            continue;
        // The helper plane must contain the axis and face the viewer enough to be hit by the view
        // ray. It is built from the axis and the view's up direction; when those two are parallel
        // the cross product vanishes and the view depth is used instead.
        Vec3 span = Cross(along, viewUp);
        if (span.Length() < 0.0001)
            span = Cross(along, viewDepth);
        Vec3 planeNormal;
        span.Normalize(planeNormal);
        Vec3 onPlane, onLine;
        IntersectLinePlane(onPlane, current.point, dir, planeNormal, o);
        ProjectPointToLine(onPlane, o, constructionAxis[k], onLine);
        // Close to the origin both axes would be within the aperture, so nothing is offered until
        // the cursor is more than 5 away, counted as the x and y offsets added together: 3 and 2
        // is still too close, 3 and 3 is enough.
        if (!WithinAperture(onLine, nullptr) || std::abs(cursorX - ox) + std::abs(cursorY - oy) <= 5)
            continue;
        Vec3 unit;
        along.Normalize(unit);
        list.cursorPoint = onPlane;
        // Both directions use the same base, so the list keeps only the nearer of the two. The
        // code, not the key, chooses the label.
        AddAlignmentCandidate(o, onLine, Dot(unit, ax), int16_t(k == 1 ? 124 : 125), list);
    }
}

bool SnapManager::AxisLockSnap() {
    if (!axisLock || (trackedCount == 0 && recentCount == 0))
        return false;
    Vec3 bases[25];
    int n = 0;
    for (int i = 0; i < trackedCount; ++i)
        bases[n++] = trackedPoints[i];
    for (int i = 0; i < recentCount; ++i)
        bases[n++] = recentPoints[i];
    // A line already on the screen along the locked axis takes over as the only base, newest
    // first, so the lock holds on to the line the user sees instead of jumping to another point.
    for (int i = drawnAlignmentCount - 1; i >= 0 && axisLock != kLockZ; --i) {
        double key = drawnAlignmentLines[i].key;
        bool matches = axisLock == kLockX ? (key == 0 || key == 180) : (key == 90 || key == 270);
        if (matches) {
            bases[0] = drawnAlignmentLines[i].base;
            n = 1;
            break;
        }
    }
    Vec3 origin, ax, ay, normal;
    WorkPlane(origin, ax, ay, normal);
    const Vec3 axis = axisLock == kLockX ? ax : axisLock == kLockY ? ay : normal;
    const Vec3 dir = ViewDirection();
    double bestDistance = 1e9;
    Vec3 winner, winnerBase;
    for (int i = 0; i < n; ++i) {
        const Vec3& b = bases[i];
        Vec3 p = current.point;
        // A free cursor is first moved to the depth of the base, on the plane facing the viewer. A
        // point already snapped to keeps its true position, so it is projected onto the axis from
        // where it is: with X locked, base (0,0,0) and world axes, snapping to (30,20,0) gives
        // (30,0,0).
        if (current.kind == SnapNone)
            IntersectLinePlane(p, current.point, dir, dir, b);
        Vec3 closest;
        ProjectPointToLine(p, b, b + axis, closest);
        double dist = PointDistance(p, closest);
        if (dist < bestDistance) {
            bestDistance = dist;
            winner = closest;
            winnerBase = b;
        }
    }
    if (bestDistance >= 1e9)
        return false;
    current.point = winner;
    // An earlier snap keeps its kind; only its position changes.
    if (current.kind == SnapNone)
        current.kind = SnapAlignment;
    AddAlignmentLine(winnerBase, winner, axisLock == kLockZ ? 123 : 126, axisLock == kLockY ? 90.0 : 0.0);
    return true;
}

// Looks only at the first two lines, given as base and line point each. On success the current
// point moves to the crossing; on failure it is untouched.
bool SnapManager::IntersectTwoAlignmentLines(const Vec3* collected) {
    Vec3 pair[4] = {collected[0], collected[1], collected[2], collected[3]};
    Vec3 hit;
    double params[2] = {0, 0};
    if (!IntersectSegments(pair, hit, params, 0, 1))
        return false;
    // In space two lines can appear to cross and still miss each other. The point at the second
    // parameter must agree with the hit to within 0.0001, or there is no real crossing.
    Vec3 onSecond;
    LerpPoint(params[1], pair[2], pair[3], onSecond);
    if (PointDistance(hit, onSecond) > 0.0001)
        return false;
    // Both parameters at zero mean that the lines meet in their own bases, which is no new point.
    if (params[0] == 0.0 && params[1] == 0.0)
        return false;
    if (!WithinAperture(hit, nullptr))
        return false;
    current.point = hit;
    return true;
}

// Order matters: a held axis lock decides alone. Otherwise the candidates are collected, turned
// into alignment lines, and then tried for a crossing with each other and, failing that, with the
// entity under the cursor.
bool SnapManager::SearchAlignment() {
    if (AxisLockSnap())
        return true;
    Vec3 origin, ax, ay, normal;
    WorkPlane(origin, ax, ay, normal);
    AlignmentCandidates list;
    // Seen almost straight along the normal, that line shrinks to a point on the screen and cannot
    // be aimed at. For unit vectors the limit 0.9999 is reached at about 0.8 degrees.
    list.normalLine = (!workPlaneOnly && std::fabs(Dot(normal, ViewDirection())) < 0.9999) ? 1 : 0;
    if (activeModes[SnapTangent] && constructionAxisFlag)
        CandidatesFromConstructionAxis(list);
    if (activeModes[SnapAlignment]) {
        if (trackedCount > 0)
            CandidatesFromBases(trackedPoints, trackedCount, false, list);
        if (recentCount > 0)
            CandidatesFromBases(recentPoints, recentCount, true, list);
    }
    if (list.count == 0)
        return false;
    Vec3 collected[48];
    int ends = 0;
    bool added = false;
    for (int i = 0; i < list.count; ++i) {
        const AlignmentLine& c = list.items[i];
        // Each accepted line adds its base and line point to the collected ends, so line i sits at
        // entries 2i and 2i + 1. The current point follows the last line accepted.
        if (AddAlignmentLine(c.base, c.linePoint, c.code, c.key) && ends < 47) {
            added = true;
            current.point = c.linePoint;
            collected[ends++] = c.base;
            collected[ends++] = c.linePoint;
            current.kind = SnapAlignment;
        }
    }
    if (ends >= 4) {
        if (IntersectTwoAlignmentLines(collected)) {
            alignmentIntersection = 1;
        } else {
            // Without a crossing one point cannot lie on several lines, so only the last line is
            // kept for display and the current point returns to it.
            alignmentLines[0] = alignmentLines[alignmentCount - 1];
            alignmentCount = 1;
            current.point = alignmentLines[0].linePoint;
        }
    }
    if (!alignmentIntersection && ends >= 2 && pointEntity) {
        // The alignment lines, made long enough to cross the view, against the entity under the cursor.
        if (!tempLine) {
            tempLine = new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0});
            tempLine->attributes.ownerState = 1; // never in a drawing
        }
        // The helper line reaches one view width to each side of the base. With a width of 100, a
        // base at x = 20 and a horizontal direction, it runs from -80 to 120.
        double width = gCurrentView->viewMax.x - gCurrentView->viewMin.x;
        for (int i = 0; i + 1 < ends && !alignmentIntersection; i += 2) {
            Vec3 u;
            (collected[i + 1] - collected[i]).Normalize(u);
            tempLine->points[0] = collected[i] - width * u;
            tempLine->points[1] = collected[i] + width * u;
            Vec3 points[50];
            int count = 0;
            IntersectCurves(tempLine, pointEntity, points, &count);
            // The first crossing within the aperture is taken, in the order IntersectCurves gives
            // them, not the nearest; the outer loop then stops too.
            for (int k = 0; k < count && k < 50; ++k)
                if (WithinAperture(points[k], nullptr)) {
                    current.point = points[k];
                    alignmentIntersection = 1;
                    break;
                }
        }
    }
    return added;
}

// --- Drawing ---

void DrawExtendedLine(const Vec3& a, const Vec3& b, bool extend, int16_t penMode) {
    if (!gCurrentView)
        return;
    Vec3 ends[2] = {a, b};
    gCurrentView->ProjectPoints(2, ends);
    // Works in view-plane coordinates after the projection, so depth is dropped. A line seen end
    // on has no direction there and is not drawn.
    Vec3 delta = ends[1] - ends[0];
    delta.z = 0.0;
    if (delta.Length() < 1e-6)
        return;
    Vec3 u;
    delta.Normalize(u);
    if (extend) {
        // The larger side of the view is added at both ends.
        double reach = std::max(gCurrentView->viewMax.x - gCurrentView->viewMin.x,
                                gCurrentView->viewMax.y - gCurrentView->viewMin.y);
        ends[0] = ends[0] - reach * u;
        ends[1] = ends[1] + reach * u;
    }
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    gCurrentView->ViewPlaneToScreen(ends[0].x, ends[0].y, 0, &x1, &y1);
    gCurrentView->ViewPlaneToScreen(ends[1].x, ends[1].y, 0, &x2, &y2);
    // The pen style follows the slope on the view plane: exactly vertical, exactly horizontal,
    // flatter than 45 degrees, or the rest. A direction of (0.8, 0.6) gives 1002 and (0.6, 0.8)
    // gives 1003, as does an exact diagonal.
    int16_t style = u.x == 0 ? 1000 : u.y == 0 ? 1001 : std::fabs(u.x) > std::fabs(u.y) ? 1002 : 1003;
    SYS_SetPen(penMode, 1, style);
    SYS_DrawLine(x1, y1, x2, y2);
    SYS_SetPen(1, 1, 1);
}

// Everything drawn is also recorded in the drawn fields, since the live lines and current point
// may change before EraseAlignment runs and it must repeat the same picture.
void SnapManager::DrawAlignment(int penMode) {
    onLineTextPending = 0;
    drawnAlignmentCount = alignmentCount;
    for (int i = 0; i < alignmentCount; ++i) {
        const AlignmentLine& line = alignmentLines[i];
        drawnAlignmentLines[i] = line;
        DrawExtendedLine(line.base, line.linePoint, true, int16_t(penMode));
        int32_t sx = 0, sy = 0;
        ScreenOf(line.base, &sx, &sy);
        SYS_SetPen(int16_t(penMode), 1, 1);
        SYS_InvertCross(sx, sy);
        DrawLabelAt(line.base, AlignmentLabel(line.code, line.key), false);
    }
    drawnAlignmentPoint = current.point;
    drawnFaceFlag = current.faceFlag;
    if (alignmentCount > 0 && !current.faceFlag) {
        // While an axis is locked the text at the point is left out, and the flag tells
        // EraseAlignment not to draw it either.
        if (axisLock)
            onLineTextPending = 1;
        else
            DrawLabelAt(current.point, TextOf(StringNo(3129)), false);
    }
    if (alignmentIntersection || intersectionTextDrawn) {
        DrawLabelAt(current.point, TextOf(StringNo(3121)), true);
        // The search result is used up here, while the drawn flag stays set until the text is
        // erased. SearchAlignment skips its curve test while alignmentIntersection is set, so it
        // has to be cleared between searches.
        intersectionTextDrawn = 1;
        alignmentIntersection = 0;
    }
    SYS_SetPen(1, 1, 1);
}

// Erases by drawing the recorded picture again with pen mode 2. Any change to what DrawAlignment
// draws, or to its conditions, has to be repeated here or marks stay on the screen.
void SnapManager::EraseAlignment() {
    if (drawnAlignmentCount == 0 && !intersectionTextDrawn)
        return;
    for (int i = 0; i < drawnAlignmentCount; ++i) {
        const AlignmentLine& line = drawnAlignmentLines[i];
        DrawExtendedLine(line.base, line.linePoint, true, 2);
        int32_t sx = 0, sy = 0;
        ScreenOf(line.base, &sx, &sy);
        SYS_SetPen(2, 1, 1);
        SYS_InvertCross(sx, sy);
        DrawLabelAt(line.base, AlignmentLabel(line.code, line.key), false);
    }
    SYS_SetPen(2, 1, 1);
    // Uses the recorded point and face flag, not the current ones, which may already belong to the
    // next cursor position.
    if (drawnAlignmentCount > 0 && !drawnFaceFlag && !onLineTextPending)
        DrawLabelAt(drawnAlignmentPoint, TextOf(StringNo(3129)), false);
    if (intersectionTextDrawn)
        DrawLabelAt(drawnAlignmentPoint, TextOf(StringNo(3121)), true);
    SYS_SetPen(1, 1, 1);
    // Cleared so that a second call returns at once; drawing again would bring the inverted marks
    // back.
    intersectionTextDrawn = 0;
    drawnAlignmentCount = 0;
    onLineTextPending = 0;
}
