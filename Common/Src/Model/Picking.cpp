// Picking: hit tests against the pick box, the point pick with its candidates, window and crossing
// selection, and adding picks to the selection.
#include "Model/Picking.h"

#include "Dialogs/PreferencesManager.h"
#include "Foundation/Geometry.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysEvents.h"
#include "Solids/FaceList.h"
#include "Tools/PickObjectDialog.h"
#include "Views/AuxView.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

constexpr int kLinkSolidOfCurve = 115;

int PickBoxSize() {
    if (gPrefsManager && gPrefsManager->selectionGroup)
        return gPrefsManager->selectionGroup->pickBoxSize;
    return 8;
}

bool AmbiguityPopup() {
    return !gPrefsManager || !gPrefsManager->selectionGroup || gPrefsManager->selectionGroup->ambiguityPopup;
}

bool EntireExtents() {
    return !gPrefsManager || !gPrefsManager->selectionGroup || gPrefsManager->selectionGroup->entireExtents;
}

Vec3 ToView(Vec3 p) {
    if (gCurrentView)
        gCurrentView->ProjectPoints(1, &p);
    return p;
}

bool StrictlyInside(const Vec3& v, const PickBox& box) {
    return v.x > box.x0 && v.x < box.x1 && v.y > box.y0 && v.y < box.y1;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, double t) {
    return Vec3{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

// Clips the view segment a-b to the box in x and y (parameters t0 <= t1 of the part inside).
bool ClipToBox(const Vec3& a, const Vec3& b, const PickBox& box, double& t0, double& t1) {
    t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Tests the segments of a run of points; `pairs` takes 0-1, 2-3, ... only.
int16_t PickSegmentRun(DrawingEntity* entity, const SelectRequest& request, const PickBox& box,
                       PickRecord* record, const Vec3* points, int32_t count, bool pairs) {
    int16_t hit = 0;
    const int32_t step = pairs ? 2 : 1;
    for (int32_t i = 0; i + 1 < count; i += step) {
        double t = 0.0;
        if (!SegmentHitsPickBox(points[i], points[i + 1], box, &t))
            continue;
        if (!AddPickCandidate(record, entity, -1, Lerp(points[i], points[i + 1], t), nullptr, kPickSegment))
            return hit;
        hit = 1;
        if (!request.allHits)
            return hit;
    }
    return hit;
}

double DistanceToEye(const Vec3& p) {
    if (!gCurrentView)
        return 0.0;
    const Vec3& e = gCurrentView->eye;
    return std::sqrt((p.x - e.x) * (p.x - e.x) + (p.y - e.y) * (p.y - e.y) + (p.z - e.z) * (p.z - e.z));
}

// The view ray through a point of the view plane, pointing away from the viewer: from the eye in a
// perspective view, along the line of sight otherwise. True when only its forward half counts.
bool ViewRayThrough(double x, double y, Vec3& origin, Vec3& direction) {
    const ViewRecord& view = *gCurrentView;
    Vec3 onPlane;
    view.ViewToWorld(x, y, 0.0, &onPlane.x, &onPlane.y, &onPlane.z);
    if (view.IsPerspective()) {
        // The perspective eye sits over the middle of the view window at the eye distance.
        const double cx = (view.viewMin.x + view.viewMax.x) / 2.0,
                     cy = (view.viewMin.y + view.viewMax.y) / 2.0;
        view.ViewToWorld(cx, cy, std::fabs(view.perspectiveDistance), &origin.x, &origin.y, &origin.z);
        direction = onPlane - origin;
        return true;
    }
    Vec3 behind;
    view.ViewToWorld(x, y, -1.0, &behind.x, &behind.y, &behind.z);
    origin = onPlane;
    direction = behind - onPlane;
    return false;
}

// Where the ray meets the triangle a, b, c (its edges included); false when it misses, runs along the
// triangle's plane, or (forwardOnly) meets it behind its origin.
bool RayHitsTriangle(const Vec3& origin, const Vec3& direction, bool forwardOnly, const Vec3& a,
                     const Vec3& b, const Vec3& c, Vec3& hit) {
    const Vec3 winding = Cross(b - a, c - a);
    const double size = Dot(winding, winding);
    if (!(size > 0.0))
        return false;
    // The plane's normal turned toward the viewer.
    const Vec3 normal = Dot(winding, direction) > 0.0 ? -1.0 * winding : winding;
    const double along = Dot(normal, direction);
    if (std::fabs(along) <= 1e-12 * std::sqrt(size * Dot(direction, direction)))
        return false;
    const double t = Dot(normal, a - origin) / along;
    if (forwardOnly && t < 0.0)
        return false;
    hit = origin + t * direction;
    // Inside when on the inner side of all three edges, measured against the corners' own winding.
    const double tolerance = -1e-9 * size;
    return Dot(Cross(b - a, hit - a), winding) >= tolerance &&
           Dot(Cross(c - b, hit - b), winding) >= tolerance &&
           Dot(Cross(a - c, hit - c), winding) >= tolerance;
}

// Whether the projected corners of a triangle reach round the point in x and in y.
bool BracketsPoint(const Vec3& a, const Vec3& b, const Vec3& c, double x, double y) {
    return std::min({a.x, b.x, c.x}) <= x && x <= std::max({a.x, b.x, c.x}) &&
           std::min({a.y, b.y, c.y}) <= y && y <= std::max({a.y, b.y, c.y});
}

bool IsPartPick(const DrawingEntity* entity, const SelectRequest& request) {
    const int kind = entity->attributes.kind;
    return (kind == kSolidKind || kind == kSurfaceKind) && (request.partFlags & 6) != 0;
}

SelectionSet& Set() {
    return *gSelection;
}

} // namespace

PickBox PickBoxFromScreenRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    PickBox box;
    if (!gCurrentView)
        return box;
    double x0, y0, x1, y1, z;
    gCurrentView->ScreenToViewPlane(left, top, &x0, &y0, &z);
    gCurrentView->ScreenToViewPlane(right, bottom, &x1, &y1, &z);
    box.x0 = std::min(x0, x1), box.x1 = std::max(x0, x1);
    box.y0 = std::min(y0, y1), box.y1 = std::max(y0, y1);
    return box;
}

// --- Hit-test helpers ---

bool AddPickCandidate(PickRecord* record, DrawingEntity* entity, int32_t item, const Vec3& point,
                      const double* params, uint8_t pickKind) {
    if (!record)
        return false;
    record->entity = entity;
    if (record->hitCount < kPickHitPoints && record->hitCount >= 0)
        record->hitPoints[record->hitCount] = point;
    record->hitParams[0] = params ? params[0] : 0.0;
    record->hitParams[1] = params ? params[1] : 0.0;
    record->pickKind = pickKind;
    if (record->HitCapacity() - record->hitCount < 2) {
        try {
            record->hitItems.resize(static_cast<size_t>(std::max(record->hitCount * 4, 10)), -1);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    record->hitItems[static_cast<size_t>(record->hitCount)] = item;
    ++record->hitCount;
    return true;
}

int16_t PickVertices(DrawingEntity* entity, SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!entity || !request || !box || !record || !gCurrentView)
        return 0;
    int16_t hit = 0;
    for (int32_t i = 0; i < entity->pointCount && entity->points && record->hitCount < record->HitCapacity();
         ++i) {
        if (!StrictlyInside(ToView(entity->points[i]), *box))
            continue;
        if (!AddPickCandidate(record, entity, i, entity->points[i], nullptr, kPickVertex))
            break;
        hit = 1;
        if (!request->allHits)
            break;
    }
    return hit;
}

int16_t PickFloatPoints(DrawingEntity* entity, SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!entity || !request || !box || !record || !gCurrentView)
        return 0;
    const uint8_t kind = entity->attributes.kind == kMeshKind ? kPickVertex : kPickSegment;
    int16_t hit = 0;
    for (int32_t i = 0;
         i < entity->floatPointCount && entity->floatPoints && record->hitCount < record->HitCapacity();
         ++i) {
        const Vec3 p = FloatPoint(entity, i);
        if (!StrictlyInside(ToView(p), *box))
            continue;
        if (!AddPickCandidate(record, entity, i, p, nullptr, kind))
            break;
        hit = 1;
        if (!request->allHits)
            break;
    }
    return hit;
}

bool SegmentHitsPickBox(const Vec3& start, const Vec3& end, const PickBox& box, double* parameter) {
    const Vec3 a = ToView(start), b = ToView(end);
    double t0, t1;
    if (!ClipToBox(a, b, box, t0, t1))
        return false;
    if (parameter) {
        // The middle of the part inside, as a fraction of the world segment.
        *parameter = start.x == end.x && start.y == end.y && start.z == end.z ? 0.0 : (t0 + t1) / 2.0;
    }
    return true;
}

int16_t PickSegments(DrawingEntity* entity, SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!entity || !request || !box || !record || entity->pointCount < 2 || !entity->points)
        return 0;
    const bool pairs = entity->attributes.kind == kLineKind && entity->attributes.subtype == 2;
    return PickSegmentRun(entity, *request, *box, record, entity->points, entity->pointCount, pairs);
}

int16_t PickSecondaryPoints(DrawingEntity* entity, SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!entity || !request || !box || !record || entity->floatPointCount < 2 || !entity->floatPoints)
        return 0;
    const int32_t n = entity->floatPointCount;
    std::vector<Vec3> all(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        all[static_cast<size_t>(i)] = FloatPoint(entity, i);
    if (entity->floatPointMode == 6)
        return PickSegmentRun(entity, *request, *box, record, all.data(), n, true);
    if (entity->floatPointMode != 5)
        return PickSegmentRun(entity, *request, *box, record, all.data(), n, false);
    // Several polylines: a count, then for each a point count and its points (counts held in x).
    int16_t hit = 0;
    const int32_t lines = static_cast<int32_t>(all[0].x);
    int32_t at = 1;
    for (int32_t line = 0; line < lines && at < n; ++line) {
        const int32_t count = static_cast<int32_t>(all[static_cast<size_t>(at)].x);
        ++at;
        if (count < 0 || count > n - at)
            break;
        if (PickSegmentRun(entity, *request, *box, record, all.data() + at, count, false)) {
            hit = 1;
            if (!request->allHits)
                return hit;
        }
        at += count;
    }
    return hit;
}

void PickBoxCentreToPlane(const PickBox& box, const Vec3& planePoint, const Vec3& planeNormal, Vec3& out) {
    out = planePoint;
    if (!gCurrentView)
        return;
    Vec3 near, far;
    const double cx = (box.x0 + box.x1) / 2.0, cy = (box.y0 + box.y1) / 2.0;
    gCurrentView->ViewToWorld(cx, cy, 0.0, &near.x, &near.y, &near.z);
    gCurrentView->ViewToWorld(cx, cy, -1.0, &far.x, &far.y, &far.z);
    const Vec3 d{far.x - near.x, far.y - near.y, far.z - near.z};
    const double denominator = d.x * planeNormal.x + d.y * planeNormal.y + d.z * planeNormal.z;
    if (std::fabs(denominator) < 1e-12) {
        out = near;
        return;
    }
    const double t = ((planePoint.x - near.x) * planeNormal.x + (planePoint.y - near.y) * planeNormal.y +
                      (planePoint.z - near.z) * planeNormal.z) /
                     denominator;
    out = Lerp(near, far, t);
}

int16_t PickSolidFacets(DrawingEntity* entity, SelectRequest*, PickBox* box, PickRecord* record) {
    FaceListClass* list = FaceListOf(entity);
    if (!list || !box || !record || !gCurrentView)
        return 0;
    const double cx = (box->x0 + box->x1) / 2.0, cy = (box->y0 + box->y1) / 2.0;
    Vec3 origin, direction;
    const bool forwardOnly = ViewRayThrough(cx, cy, origin, direction);
    const double params[2] = {0.5, 0.5};
    bool any = false, full = false;
    for (int face = 0; face < list->GetFaceCount() && record->hitCount < 99 && !full; ++face) {
        const Vec3f* points = list->GetFacePoints(face);
        const int32_t* facets = list->GetFaceIndices(face);
        const int pointCount = list->GetPointCount(face);
        const int32_t faceId = list->GetFaceId(face);
        for (int f = 0;
             points && facets && f < list->GetFacetCount(face) && !full && record->hitCount < kPickHitPoints;
             ++f) {
            const int32_t* words = facets + size_t(f) * kFacetWords;
            const int corners = words[3] == -1 ? 3 : 4;
            Vec3 world[4], seen[4];
            bool valid = true;
            for (int k = 0; k < corners && valid; ++k) {
                valid = words[k] >= 0 && words[k] < pointCount;
                if (valid)
                    seen[k] = world[k].FromFloats(points[words[k]]);
            }
            if (!valid)
                continue;
            gCurrentView->ProjectPoints(corners, seen);
            // The triangle 0-1-2, and 0-2-3 of a quad.
            for (int t = 1; t + 1 < corners && record->hitCount < kPickHitPoints; ++t) {
                Vec3 hit;
                if (!BracketsPoint(seen[0], seen[t], seen[t + 1], cx, cy) ||
                    !RayHitsTriangle(origin, direction, forwardOnly, world[0], world[t], world[t + 1], hit))
                    continue;
                int32_t known = -1;
                for (int32_t j = 0; j < std::min(record->hitCount, record->HitCapacity()) && known < 0; ++j)
                    if (record->hitItems[size_t(j)] == faceId)
                        known = j;
                if (known < 0 && !AddPickCandidate(record, entity, faceId, hit, params, kPickFace)) {
                    full = true;
                    break;
                }
                any = true;
                // A face met again keeps the point nearer the eye.
                if (known >= 0 && known < kPickHitPoints &&
                    DistanceToEye(hit) < DistanceToEye(record->hitPoints[known]))
                    record->hitPoints[known] = hit;
            }
        }
    }
    if (!any)
        return 0;
    // Nearest the eye first, over the hits that carry their point.
    const int32_t n = std::min({record->hitCount, record->HitCapacity(), int32_t(kPickHitPoints)});
    for (int32_t i = 0; i + 1 < n; ++i) {
        int32_t nearest = i;
        for (int32_t j = i + 1; j < n; ++j)
            if (DistanceToEye(record->hitPoints[j]) < DistanceToEye(record->hitPoints[nearest]))
                nearest = j;
        if (nearest != i) {
            std::swap(record->hitPoints[i], record->hitPoints[nearest]);
            std::swap(record->hitItems[size_t(i)], record->hitItems[size_t(nearest)]);
        }
    }
    return 1;
}

void AccumulateFacetExtents(DrawingEntity* entity, int mode, Vec3& minimum, Vec3& maximum) {
    const FaceListClass* list = FaceListOf(entity);
    if (!list)
        return;
    const uint8_t options = mode != 2 ? kBoxInViewCoordinates : 0;
    for (int face = 0; face < list->GetFaceCount(); ++face)
        ExtendBoundingBoxFloat(list->GetFacePoints(face), list->GetPointCount(face), 0, options, minimum,
                               maximum);
}

// --- Selection operations ---

bool IsLayerShownForPick(uint16_t layerId) {
    return !gLayers || gLayers->IsLayerVisible(layerId);
}

bool PassesPickPreTest(DrawingEntity* entity, const SelectRequest& request, bool admitMembers) {
    const EntityAttributes& a = entity->attributes;
    if (!a.displayed)
        return false;
    if (request.markedOnly && a.linkCount == 0)
        return false;
    if (a.auxState != 0 && !request.includeAuxFlagged)
        return false;
    if (a.ownerState != 0 && !(admitMembers && a.ownerState == 2))
        return false;
    if (a.erased != kErasedNone)
        return false;
    return EntityPassesFilter(entity, request, false) && IsLayerShownForPick(entity->GetLayer()) &&
           IsInActiveAuxView(entity);
}

bool EntityInsideBox(SelectRequest* request, DrawingEntity* entity, PickBox* box, PickRecord* record) {
    ResetPickRecord(*record);
    record->pickKind = kPickWhole;
    record->entity = entity;
    if (gSelection)
        Set().candidateCount = 0;
    const int kind = entity->attributes.kind;
    bool ownTest = false;
    if (kind == 2)
        ownTest = !(entity->pointCount == 3 && (entity->attributes.displayFlags & 1));
    else if (kind == kSolidKind && (request->partFlags & 4)) {
        record->testFlag = 0;
        ownTest = true;
    } else if (kind == kSolidKind && (request->partFlags & 2))
        ownTest = true;
    else if (kind == kPointKind && entity->pointCount == 1)
        ownTest = true;
    else if (kind == 39)
        ownTest = true;
    if (ownTest)
        return entity->PickTest(request, box, record) != 0;

    if (!entity->extents)
        entity->UpdateExtents(17);
    if (!entity->extents)
        return false;
    EntityExtents& e = *entity->extents;
    auto inside = [&] {
        return e.viewMin.x >= box->x0 && e.viewMax.x <= box->x1 && e.viewMin.y >= box->y0 &&
               e.viewMax.y <= box->y1;
    };
    if (inside())
        return true;
    const bool overlaps =
        e.viewMax.x >= box->x0 && e.viewMin.x <= box->x1 && e.viewMax.y >= box->y0 && e.viewMin.y <= box->y1;
    const Vec3 n = gCurrentView ? gCurrentView->viewNormal : Vec3{0, 0, 1};
    const bool oblique = std::fabs(n.x) <= 0.9999 && std::fabs(n.y) <= 0.9999 && std::fabs(n.z) <= 0.9999;
    if (!overlaps || !oblique)
        return false;
    // The cached view box of a world box is loose in an oblique view: measure the entity exactly.
    e.ResetView();
    entity->AccumulateExtents(4, e.viewMin, e.viewMax);
    return inside();
}

int16_t CollectPickCandidates(int32_t left, int32_t top, PickBox* box, SelectRequest* request, int mode) {
    SelectionSet& set = Set();
    const int half = PickBoxSize() / 2;
    const int32_t cx = left + half, cy = top + half;
    set.candidateCount = 0;
    if (!gDrawing)
        return 0;
    const bool admitMembers = request->groupMembers && request->controlPointsOnly;
    for (EntityListNode* node = gDrawing->tail; node && set.candidateCount < kPickCandidates;
         node = node->prev) {
        DrawingEntity* entity = node->entity;
        if (!PassesPickPreTest(entity, *request, admitMembers) || !entity->extents)
            continue;
        if (entity->attributes.selected == 1 && mode == 2)
            continue;
        PickRecord& record = set.candidates[set.candidateCount];
        ResetPickRecord(record);
        const EntityExtents& e = *entity->extents;
        bool coarse =
            e.right == e.left || e.bottom == e.top ||
            (e.left - half < cx && cx < e.right + half && e.top - half < cy && cy < e.bottom + half);
        if (request->controlPointsOnly && !(entity->attributes.displayFlags & 1))
            continue;
        if (admitMembers && entity->attributes.kind == kGroupKind)
            continue;
        record.testFlag = 1;
        if (coarse && entity->PickTest(request, box, &record)) {
            record.entity = entity;
            ++set.candidateCount;
        }
    }
    return set.candidateCount;
}

void PickEntitiesAtCursor(int32_t left, int32_t top, int32_t, int32_t, PickBox* box, SelectRequest* request,
                          int mode) {
    if (!gSelection || !box || !request)
        return;
    SelectionSet& set = Set();
    RefreshWindow(CurrentWindow(), 0);
    CollectPickCandidates(left, top, box, request, mode);

    if (request->nearestOnly && set.candidateCount > 0) {
        // Only a strictly nearer candidate wins, so the topmost of equally near ones stays.
        double best = 10000000.0;
        int16_t chosen = 0;
        for (int16_t i = 0; i < set.candidateCount; ++i) {
            const double d = DistanceToEye(set.candidates[i].hitPoints[0]);
            if (d < best) {
                best = d;
                chosen = i;
            }
        }
        if (chosen != 0)
            std::swap(set.candidates[0], set.candidates[chosen]);
        set.candidateCount = 1;
    } else if (AmbiguityPopup()) {
        ResolvePickCandidates(request);
        KeepChosenCandidate(request);
    } else if (set.candidateCount > 0) {
        set.candidateCount = 1;
        PickRecord& first = set.candidates[0];
        if ((request->partFlags & 4) && first.entity && first.entity->GetFamily() == kSolidKind) {
            for (int32_t i = 1; i < std::min(first.hitCount, first.HitCapacity()); ++i)
                first.entity->RemoveVertexMark(first.hitItems[static_cast<size_t>(i)], kPickFace);
            first.hitCount = std::min(first.hitCount, 1);
        }
    }

    if (mode != 4) {
        AddPickToSelection(request, set.candidates[0].entity, &set.candidates[0], 0);
        return;
    }
    // Preview: the candidates are marked, the selection's count stays.
    for (int16_t i = 0; i < set.candidateCount; ++i) {
        DrawingEntity* entity = set.candidates[i].entity;
        if (!entity)
            continue;
        entity->attributes.selected = entity->attributes.selected ? 5 : 4;
        if (i < set.Capacity()) {
            set.Record(i).pickKind = set.candidates[i].pickKind;
            set.Record(i).hitItems[0] = set.candidates[i].FirstItem();
        }
    }
}

bool ResolvePickCandidates(SelectRequest* request) {
    SelectionSet& set = Set();
    // Several faces or edges of one solid become one candidate each.
    if (request->partFlags & 6) {
        const int16_t present = set.candidateCount;
        for (int16_t c = 0; c < present; ++c) {
            PickRecord& record = set.candidates[c];
            if (!record.entity)
                continue;
            const int16_t family = record.entity->GetFamily();
            if ((family != kSolidKind && family != kSurfaceKind) ||
                (record.pickKind != kPickEdge && record.pickKind != kPickFace))
                continue;
            const int32_t items = std::min(record.hitCount, record.HitCapacity());
            for (int32_t i = 1; i < items && set.candidateCount < kPickCandidates; ++i) {
                PickRecord& extra = set.candidates[set.candidateCount++];
                ResetPickRecord(extra);
                extra.entity = record.entity;
                extra.pickKind = record.pickKind;
                extra.hitParams[0] = record.hitParams[0];
                extra.hitParams[1] = record.hitParams[1];
                extra.hitItems[0] = record.hitItems[static_cast<size_t>(i)];
                extra.hitPoints[0] = record.hitPoints[std::min(i, kPickHitPoints - 1)];
                extra.hitCount = 1;
            }
            record.hitCount = std::min(record.hitCount, 1);
        }
    }
    int choices = 0;
    for (int16_t c = 0; c < set.candidateCount; ++c) {
        const PickRecord& record = set.candidates[c];
        DrawingEntity* entity = record.entity;
        if (!entity)
            continue;
        const int16_t family = entity->GetFamily();
        if (family == 1)
            choices += entity->vertexMarkCount == 0 ? 1 : 0;
        else if ((family == kSolidKind || family == kSurfaceKind) &&
                 ((record.pickKind == kPickEdge && (request->partFlags & 2)) ||
                  (record.pickKind == kPickFace && (request->partFlags & 4))))
            choices += record.hitCount;
        else if (!request->markedOnly || entity->attributes.linkCount != 0)
            choices += 1;
    }
    if (request->linkedSolids) {
        const int16_t present = set.candidateCount;
        for (int16_t c = 0; c < present && set.candidateCount < kPickCandidates; ++c) {
            const PickRecord& curve = set.candidates[c];
            if (!curve.entity || curve.entity->GetFamily() != 1)
                continue;
            for (int n = 1;; ++n) {
                DrawingEntity* solid = nullptr;
                if (!FindLinkedTo(curve.entity->links, kLinkSolidOfCurve, n, &solid) || !solid)
                    break;
                if (solid->attributes.kind != kSolidKind || solid->attributes.subtype != 237 ||
                    solid->IsErased())
                    continue;
                PickRecord& extra = set.candidates[set.candidateCount++];
                ResetPickRecord(extra);
                const double params[2] = {5.0, 5.0};
                AddPickCandidate(&extra, solid, 0, curve.hitPoints[0], params, kPickFace);
                ++choices;
                break;
            }
        }
    }
    // Solids standing for curves are offered as free entities while the popup runs.
    std::vector<DrawingEntity*> freed;
    for (int16_t c = 0; c < set.candidateCount; ++c) {
        DrawingEntity* entity = set.candidates[c].entity;
        if (entity && entity->attributes.kind == kSolidKind && entity->attributes.subtype == 237) {
            entity->attributes.ownerState = 0;
            freed.push_back(entity);
        }
    }
    if (choices > 1) {
        while (SYS_PumpMouseMessages() != 0) {
        }
        for (int16_t c = 0; c < set.candidateCount; ++c) {
            DrawingEntity* entity = set.candidates[c].entity;
            if (entity)
                entity->attributes.linkCount =
                    entity->attributes.selected ? 1 : (entity->vertexMarkCount > 0 ? 1 : 0);
        }
        SelectRequest copy = *request;
        if (RunPickObjectDialog(set.candidates, set.candidateCount, &copy, 0, 0) == 0)
            set.candidateCount = 0;
        set.popupShown = 1;
    } else if (choices == 0) {
        for (int16_t c = 0; c < set.candidateCount; ++c) {
            DrawingEntity* entity = set.candidates[c].entity;
            if (entity && entity->vertexMarkCount > 0)
                DeselectPick(entity, set.candidates[c].FirstItem());
        }
    }
    for (DrawingEntity* entity : freed)
        entity->attributes.ownerState = 1;
    return true;
}

void KeepChosenCandidate(SelectRequest* request) {
    SelectionSet& set = Set();
    if (set.candidateCount < 2)
        return;
    int16_t chosen = -1;
    for (int16_t c = 0; c < set.candidateCount && chosen < 0; ++c) {
        const PickRecord& record = set.candidates[c];
        DrawingEntity* entity = record.entity;
        if (!entity)
            continue;
        if (IsPartPick(entity, *request) && (record.pickKind == kPickEdge || record.pickKind == kPickFace)) {
            for (int32_t m = 0; m < entity->vertexMarkCount; ++m) {
                if (entity->vertexMarks[m].vertex == record.FirstItem())
                    chosen = c;
            }
        } else if (entity->attributes.selected) {
            chosen = c;
        }
    }
    for (int16_t c = 0; c < set.candidateCount; ++c) {
        DrawingEntity* entity = set.candidates[c].entity;
        if (!entity)
            continue;
        entity->attributes.selected = static_cast<uint8_t>(entity->attributes.linkCount != 0 ? 1 : 0);
        entity->Display(kDrawInvalidate);
    }
    if (chosen < 0) {
        set.candidateCount = 0;
        return;
    }
    if (chosen != 0)
        std::swap(set.candidates[0], set.candidates[chosen]);
    set.candidateCount = 1;
}

void AddPickToSelection(SelectRequest* request, DrawingEntity* entity, PickRecord* record, int markState) {
    if (!gSelection || !entity || !record || Set().candidateCount == 0)
        return;
    SelectionSet& set = Set();
    if (request->groupMembers && entity->attributes.kind == kGroupKind && record->substitute) {
        entity = record->substitute;
        record->entity = entity;
    }
    if (entity->attributes.selected) {
        if (IsPartPick(entity, *request)) {
            for (int32_t i = 0; i < set.recordCount; ++i) {
                const PickRecord& r = set.Record(i);
                if (r.entity == entity && r.FirstItem() == record->FirstItem()) {
                    DeselectPick(entity, record->FirstItem());
                    return;
                }
            }
        } else if (!request->noToggle) {
            DeselectPick(entity, -1);
            return;
        }
    }
    if (record->pickKind == kPickVertex && (entity->attributes.displayFlags & 1) && set.GetVertexMode() &&
        entity->attributes.kind != kPointKind) {
        const int32_t count = std::min(record->hitCount, record->HitCapacity());
        if (ToggleVertexMarks(entity, count, record->hitItems.data(), true))
            set.AddPick(*record, 0, false);
        return;
    }
    set.AddPick(*record, request->selectMode, false);
    if (markState)
        entity->attributes.SetStateBits(kStateLastPick);
}

bool DeselectPick(DrawingEntity* entity, int32_t item) {
    if (!gSelection || !entity)
        return false;
    SelectionSet& set = Set();
    const bool removed = set.RemovePick(entity, item);
    if (entity->attributes.kind == kGroupKind) {
        ForEachLinkedFrom(
            entity, kLinkGroupMember,
            [](DrawingEntity* member, void*) {
                member->attributes.selected = 0;
                return 1;
            },
            nullptr);
    }
    entity->attributes.selected = 0;
    if (item == -1) {
        entity->Display(kDrawInvalidate);
        return removed;
    }
    for (int16_t kind : {int16_t(1), int16_t(kPickEdge), int16_t(kPickFace)})
        entity->RemoveVertexMark(item, kind);
    for (int32_t i = 0; i < set.recordCount; ++i) {
        if (set.Record(i).entity == entity)
            entity->attributes.selected = 1;
    }
    entity->Display(kDrawInvalidate);
    return removed;
}

void BoxSelect(PickBox* box, SelectRequest* request) {
    if (!gSelection || !gDrawing || !box || !request)
        return;
    SelectionSet& set = Set();
    PickRecord& record = set.candidates[0];
    auto walk = [&](auto take) {
        RefreshWindow(CurrentWindow(), 0);
        for (EntityListNode* node = gDrawing->tail; node;) {
            DrawingEntity* entity = node->entity;
            node = node->prev;
            take(entity);
        }
    };
    BatchSelectionUpdate(1);
    if (EntireExtents()) {
        walk([&](DrawingEntity* entity) {
            if (!PassesPickPreTest(entity, *request, false))
                return;
            if (entity->attributes.selected == 1 && request->selectMode == 2)
                return;
            if (request->groupMembers && entity->attributes.kind == kGroupKind)
                return;
            if (EntityInsideBox(request, entity, box, &record)) {
                set.candidateCount = 1;
                AddPickToSelection(request, entity, &record, 1);
            }
        });
        if (request->groupMembers) {
            walk([&](DrawingEntity* entity) {
                if (entity->attributes.ownerState != 2 || entity->attributes.kind == kGroupKind ||
                    !PassesPickPreTest(entity, *request, true))
                    return;
                if (entity->attributes.selected == 1 && request->selectMode == 2)
                    return;
                if (EntityInsideBox(request, entity, box, &record)) {
                    set.candidateCount = 1;
                    AddPickToSelection(request, entity, &record, 1);
                }
            });
        }
    } else {
        walk([&](DrawingEntity* entity) {
            if (!PassesPickPreTest(entity, *request, false))
                return;
            bool taken = EntityInsideBox(request, entity, box, &record);
            if (!taken) {
                ResetPickRecord(record);
                taken = entity->PickTest(request, box, &record) != 0;
                record.entity = entity;
            }
            if (taken) {
                set.candidateCount = 1;
                AddPickToSelection(request, entity, &record, 0);
            }
        });
    }
    if (request->vertexPass && set.GetVertexMode()) {
        SelectRequest vertexRequest = *request;
        vertexRequest.segmentHits = 0;
        const bool members = request->groupMembers != 0;
        walk([&](DrawingEntity* entity) {
            const EntityAttributes& a = entity->attributes;
            if (a.selected || (a.kind == kPointKind && entity->pointCount == 1))
                return;
            if (!(a.ownerState == 0 || (members && a.ownerState == 2)))
                return;
            if (members && request->controlPointsOnly && a.kind == kGroupKind)
                return;
            if (!PassesPickPreTest(entity, vertexRequest, members))
                return;
            ResetPickRecord(record);
            if (!entity->PickTest(&vertexRequest, box, &record) || record.pickKind != kPickVertex)
                return;
            if (record.hitCount == entity->pointCount && entity->pointCount != 1)
                return;
            const int32_t count = std::min(record.hitCount, record.HitCapacity());
            if (ToggleVertexMarks(entity, count, record.hitItems.data(), true))
                set.AddPick(record, 0, false);
        });
    }
    BatchSelectionUpdate(2);
}
