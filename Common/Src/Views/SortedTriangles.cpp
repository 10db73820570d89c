// The sorted-triangle renderer: flat-lit triangles collected from the facets, sorted by depth and painted
// farthest first, so that devices without a depth buffer (printers, EPS) show shaded faces.
#include "Views/SortedTriangles.h"

#include "Files/EpsOutput.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"
#include "Solids/FaceList.h"
#include "Views/ActiveLights.h"
#include "Views/ShadedDisplay.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// Pieces of a triangle clipped to the view window are at most about 1.5 view widths long; six halvings
// bring them under the 5 % piece length, and the bound keeps a damaged view from multiplying them.
constexpr int kMostSubdivisions = 6;

// The module's triangle list: kept until the next picture or export request.
std::vector<SortedTriangle> gTriangles;

struct Collector {
    const ViewRecord& view;
    RgbColor colour;
    int16_t outline = 0;
    bool failed = false;
    Vec3 faceNormal{0, 0, 1};
};

// Plain lengths: the vector helpers take anything under 1e-7 for zero, which a deep zoom goes below.
double Span(const Vec3& a, const Vec3& b) {
    const Vec3 d = b - a;
    return std::sqrt(Dot(d, d));
}

double Area(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = Cross(b - a, c - a);
    return 0.5 * std::sqrt(Dot(n, n));
}

void Store(Collector& into, const Vec3& a, const Vec3& b, const Vec3& c) {
    SortedTriangle t{};
    t.x0 = a.x, t.y0 = a.y, t.x1 = b.x, t.y1 = b.y, t.x2 = c.x, t.y2 = c.y;
    t.depth = (a.z + b.z + c.z) / 3.0;
    t.normal[0] = float(into.faceNormal.x);
    t.normal[1] = float(into.faceNormal.y);
    t.normal[2] = float(into.faceNormal.z);
    t.red = into.colour.red, t.green = into.colour.green, t.blue = into.colour.blue;
    t.outline = into.outline;
    // A damaged facet (a coordinate that is not a number) gives no triangle, and so cannot upset the sort.
    for (double v : {t.x0, t.y0, t.x1, t.y1, t.x2, t.y2, t.depth})
        if (!std::isfinite(v))
            return;
    try {
        gTriangles.push_back(t);
    } catch (const std::bad_alloc&) {
        into.failed = true;
    }
}

// Splits a projected triangle until its edges are at most 5 % of the view width, then stores the pieces.
void Subdivide(Collector& into, const Vec3& p0, const Vec3& p1, const Vec3& p2, int level) {
    if (into.failed)
        return;
    const double e01 = Span(p0, p1), e12 = Span(p1, p2), e20 = Span(p2, p0);
    // Slivers are measured against the view, so that a deep zoom does not take every piece for one.
    const double viewWidth = into.view.viewMax.x - into.view.viewMin.x;
    const double shortest = 1e-9 * viewWidth;
    if (Area(p0, p1, p2) < shortest * shortest || e01 < shortest || e12 < shortest || e20 < shortest)
        return;
    const double longest = 0.05 * viewWidth;
    if (level < kMostSubdivisions && (e01 > longest || e12 > longest || e20 > longest)) {
        Vec3 m01, m12, m20;
        LerpPoint(0.5, p0, p1, m01);
        LerpPoint(0.5, p1, p2, m12);
        LerpPoint(0.5, p2, p0, m20);
        Subdivide(into, p0, m01, m20, level + 1);
        Subdivide(into, m01, p1, m12, level + 1);
        Subdivide(into, m12, p2, m20, level + 1);
        Subdivide(into, m01, m12, m20, level + 1);
        return;
    }
    Store(into, p0, p1, p2);
}

// Keeps the part of a view-space polygon on the inner side of one window edge (x or y against a bound).
std::vector<Vec3> ClipEdge(const std::vector<Vec3>& polygon, int axis, double bound, bool keepBelow) {
    std::vector<Vec3> kept;
    auto coordinate = [axis](const Vec3& p) { return axis == 0 ? p.x : p.y; };
    auto inside = [&](const Vec3& p) { return keepBelow ? coordinate(p) <= bound : coordinate(p) >= bound; };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec3& a = polygon[i];
        const Vec3& b = polygon[(i + 1) % polygon.size()];
        if (inside(a))
            kept.push_back(a);
        if (inside(a) != inside(b)) {
            const double g = (bound - coordinate(a)) / (coordinate(b) - coordinate(a));
            Vec3 cut;
            LerpPoint(g, a, b, cut);
            kept.push_back(cut);
        }
    }
    return kept;
}

// A world triangle: projected, cut to the view window, and the pieces subdivided. A triangle that covers
// the window with every corner outside it still paints the part that shows.
void AddTriangle(Collector& into, const Vec3& w0, const Vec3& w1, const Vec3& w2) {
    Vec3 n = Cross(w1 - w0, w2 - w0);
    n.Normalize(n);
    into.faceNormal = n;
    Vec3 projected[3] = {w0, w1, w2};
    into.view.ProjectPoints(3, projected);
    const ViewRecord& v = into.view;
    auto inside = [&v](const Vec3& p) {
        return p.x >= v.viewMin.x && p.x <= v.viewMax.x && p.y >= v.viewMin.y && p.y <= v.viewMax.y;
    };
    if (inside(projected[0]) && inside(projected[1]) && inside(projected[2])) {
        Subdivide(into, projected[0], projected[1], projected[2], 0);
        return;
    }
    std::vector<Vec3> polygon(projected, projected + 3);
    polygon = ClipEdge(polygon, 0, v.viewMin.x, false);
    polygon = ClipEdge(polygon, 0, v.viewMax.x, true);
    polygon = ClipEdge(polygon, 1, v.viewMin.y, false);
    polygon = ClipEdge(polygon, 1, v.viewMax.y, true);
    for (size_t i = 1; i + 1 < polygon.size(); ++i)
        Subdivide(into, polygon[0], polygon[i], polygon[i + 1], 0);
}

void AddEntityTriangles(DrawingEntity* entity, const RgbColor& colour, int mode, const ViewRecord& view);

int AddGroupMember(DrawingEntity* member, void* data) {
    auto* args = static_cast<std::pair<Collector*, int>*>(data);
    if (member && member->attributes.erased == kErasedNone)
        AddEntityTriangles(member, args->first->colour, args->second, args->first->view);
    return 0;
}

void AddEntityTriangles(DrawingEntity* entity, const RgbColor& colour, int mode, const ViewRecord& view) {
    Collector into{view, colour};
    if (entity->Kind() == kGroupKind) {
        std::pair<Collector*, int> args{&into, mode};
        ForEachLinkedFrom(entity, kLinkGroupMember, AddGroupMember, &args);
        return;
    }
    int32_t *facets = nullptr, pointCount = 0, facetCount = 0, normalCount = 0;
    Vec3f *points = nullptr, *normals = nullptr;
    GetEntityFacets(entity, &facets, &pointCount, &facetCount, &normalCount, &points, &normals, 2);
    if (!facets || !points || !normals)
        return;
    into.outline = entity->Kind() == kMeshKind && (mode == 4 || mode == 6) ? 1 : 0;
    const bool solid = entity->Kind() == kSolidKind;
    static const int kCorners[2][3] = {{0, 1, 2}, {2, 3, 0}};
    for (int32_t f = 0; f < facetCount && !into.failed; ++f) {
        const int32_t* record = facets + f * kFacetWords;
        for (int half = 0; half < (record[3] < 0 ? 1 : 2); ++half) {
            Vec3 w[3];
            bool usable = true, facesAway = true;
            for (int c = 0; c < 3 && usable; ++c) {
                const int corner = kCorners[half][c];
                const int32_t pi = record[corner], ni = record[4 + corner];
                usable = pi >= 0 && pi < pointCount && ni >= 0 && ni < normalCount;
                if (!usable)
                    break;
                w[c].FromFloats(points[pi]);
                Vec3 n;
                n.FromFloats(normals[ni]);
                facesAway = facesAway && Dot(n, view.viewNormal) > 0;
            }
            if (!usable || (solid && facesAway))
                continue;
            AddTriangle(into, w[0], w[1], w[2]);
        }
    }
}

// The facets the entity has now (a group's members counted), for the list's first size.
int32_t FacetCountOf(DrawingEntity* entity) {
    int32_t facetCount = 0;
    GetEntityFacetsByFace(entity, nullptr, &facetCount);
    return std::max(facetCount, 0);
}

bool StartList(int64_t capacity) {
    gTriangles.clear();
    gTriangles.shrink_to_fit();
    try {
        gTriangles.reserve(size_t(std::max<int64_t>(capacity, 1)));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The list's order farthest first; triangles of equal depth keep the order they were collected in. Keys
// are sorted rather than the 80-byte records themselves.
std::vector<std::pair<double, int32_t>> FarthestFirstOrder() {
    std::vector<std::pair<double, int32_t>> order(gTriangles.size());
    for (size_t i = 0; i < gTriangles.size(); ++i)
        order[i] = {gTriangles[i].depth, int32_t(i)};
    std::sort(order.begin(), order.end());
    return order;
}

void SortFarthestFirst() {
    const std::vector<std::pair<double, int32_t>> order = FarthestFirstOrder();
    std::vector<SortedTriangle> sorted;
    sorted.reserve(gTriangles.size());
    for (const auto& key : order)
        sorted.push_back(gTriangles[size_t(key.second)]);
    gTriangles.swap(sorted);
}

// Fills waiting to be painted in one pass, in painting order.
struct FillBatch {
    std::vector<RgbColor> colours;
    std::vector<int32_t> corners;

    void Flush() {
        SYS_FillTriangles(int32_t(colours.size()), colours.data(), corners.data());
        colours.clear();
        corners.clear();
    }
};

void Paint(const SortedTriangle& t, const ViewRecord& view, FillBatch& batch) {
    double base[3] = {t.red / 255.0, t.green / 255.0, t.blue / 255.0};
    // Black would print as a black silhouette: it is lit as mid grey.
    if (t.red == 0 && t.green == 0 && t.blue == 0)
        base[0] = base[1] = base[2] = 0.5;
    int32_t px[3], py[3];
    view.ViewPlaneToScreen(t.x0, t.y0, 0, &px[0], &py[0]);
    view.ViewPlaneToScreen(t.x1, t.y1, 0, &px[1], &py[1]);
    view.ViewPlaneToScreen(t.x2, t.y2, 0, &px[2], &py[2]);
    Vec3 point;
    view.ViewToWorld(t.x0, t.y0, t.depth, &point.x, &point.y, &point.z);
    Vec3 toViewer = view.viewNormal;
    toViewer.Negate(toViewer);
    Vec3 normal{t.normal[0], t.normal[1], t.normal[2]};
    if (Dot(normal, toViewer) < 0)
        normal.Negate(normal);
    double lit[3];
    ComputeLitColour(point, normal, toViewer, base, lit);
    RgbColor colour;
    colour.SetFromUnit(lit[0], lit[1], lit[2]);
    if (gAppState && gAppState->epsOutput)
        EpsFillTriangle(colour, t.x0, t.y0, t.x1, t.y1, t.x2, t.y2);
    batch.colours.push_back(colour);
    batch.corners.insert(batch.corners.end(), {px[0], py[0], px[1], py[1], px[2], py[2]});
    if (t.outline) {
        // The outline lies over this triangle and under the ones painted after it.
        batch.Flush();
        SYS_DrawLine(px[0], py[0], px[1], py[1]);
        SYS_DrawLine(px[1], py[1], px[2], py[2]);
        SYS_DrawLine(px[2], py[2], px[0], py[0]);
    }
}

void PaintAndFree(const ViewRecord& view) {
    FillBatch batch;
    for (const auto& key : FarthestFirstOrder())
        Paint(gTriangles[size_t(key.second)], view, batch);
    batch.Flush();
    gTriangles.clear();
    gTriangles.shrink_to_fit();
}

bool IsFaceted(DrawingEntity* entity) {
    return entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind;
}

} // namespace

void RenderSortedTriangles(int mode) {
    ViewRecord* view = gCurrentView;
    if (!view || !gDrawing)
        return;
    BuildActiveLightList(0, 1.0, 1);
    const bool printing = gAppState && gAppState->printing;
    // While printing, coarse facets are made finer for the page; the entity keeps its own level.
    std::vector<std::pair<DrawingEntity*, int>> levels;
    int64_t capacity = 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || !entity->IsPickable(false))
            continue;
        const int level = entity->attributes.resolutionLevel;
        if (printing && IsFaceted(entity) && (level < 3 || level > 5)) {
            levels.emplace_back(entity, level);
            entity->SetResolutionLevel(3);
        }
        capacity += 2 * int64_t(FacetCountOf(entity));
    }
    if (StartList(capacity)) {
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            DrawingEntity* entity = node->entity;
            if (!entity || !entity->IsPickable(false) || (printing && entity->attributes.auxViewId != 0))
                continue;
            RgbColor colour;
            entity->GetColor(colour);
            AddEntityTriangles(entity, colour, mode, *view);
        }
        PaintAndFree(*view);
    }
    for (auto& [entity, level] : levels)
        entity->SetResolutionLevel(level);
}

void RenderEntityListSortedTriangles(const DynArray& entities, int mode) {
    ViewRecord* view = gCurrentView;
    if (!view)
        return;
    BuildActiveLightList(0, 1.0, 1);
    int64_t capacity = 0;
    for (int i = 0; i < entities.GetCount(); ++i) {
        DrawingEntity* entity = *static_cast<DrawingEntity* const*>(entities.At(i));
        if (!entity)
            continue;
        if (IsFaceted(entity) && entity->attributes.resolutionLevel < 3)
            entity->SetResolutionLevel(3);
        capacity += 2 * int64_t(FacetCountOf(entity));
    }
    if (!StartList(capacity))
        return;
    for (int i = 0; i < entities.GetCount(); ++i) {
        DrawingEntity* entity = *static_cast<DrawingEntity* const*>(entities.At(i));
        if (!entity || !entity->IsPickable(false))
            continue;
        RgbColor colour;
        entity->GetColor(colour);
        AddEntityTriangles(entity, colour, mode, *view);
    }
    PaintAndFree(*view);
}

const SortedTriangle* BuildEntityTriangleList(DrawingEntity* entity, int32_t capacity, int32_t* count) {
    if (count)
        *count = 0;
    if (!entity || !gCurrentView || !StartList(capacity))
        return nullptr;
    const RgbColor colour = ShadeColourOf(entity);
    AddEntityTriangles(entity, colour, 5, *gCurrentView);
    SortFarthestFirst();
    if (count)
        *count = int32_t(gTriangles.size());
    return gTriangles.data();
}
