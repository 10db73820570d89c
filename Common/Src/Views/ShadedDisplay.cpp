// Shaded display of faceted entities through the OpenGL primitives.
#include "Views/ShadedDisplay.h"

#include "AcisGEI/AcisCurvature.h"
#include "AcisGEI/AcisFacets.h"
#include "Dialogs/ColorPrefs.h"
#include "Dialogs/InterfacePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysGL.h"
#include "Platform/SysMemory.h"
#include "Solids/DisplayCaches.h"
#include "Solids/FaceList.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/DialogBase.h"
#include "Views/FacetSettings.h"
#include "Views/RenderOptions.h"
#include "Views/ScanlineRenderer.h"
#include "Views/SortedTriangles.h"
#include "Views/ViewCamera.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <new>
#include <vector>

namespace {

// A solid with this bit in its stateBits keeps its back faces even when culling is switched on.
constexpr uint32_t kNeverCullBit = 0x8000000;

// The OpenGL calls for single entities are made only while directDraw is set. A true result also
// proves that gAppState exists, which CullsBackFaces relies on.
bool InGLFrame() {
    return gAppState && gAppState->directDraw;
}

// In these modes DrawEntityShaded draws no facets and ApplyDepthOffset moves nothing.
bool IsLineMode(int mode) {
    return mode == 1 || mode == 7 || mode == 8 || mode == 12;
}

// Solids are excluded whatever the option says; it acts on the other kinds, here meshes and
// surfaces.
bool FlipsNormals(int kind) {
    return kind != kSolidKind && gRenderOptions && gRenderOptions->FlipNormals;
}

// Gives 1 only for a solid, with culling switched on and without kNeverCullBit. The caller must
// have made sure that gAppState exists.
int16_t CullsBackFaces(DrawingEntity* entity) {
    if (entity->Kind() != kSolidKind || !gAppState->backFaceCull)
        return 0;
    return (entity->attributes.stateBits & kNeverCullBit) ? 0 : 1;
}

// A facet normal too short to point anywhere is drawn as (0, 0, 1).
Vec3f UsableNormal(const Vec3f& n) {
    // Each component is tested, not the length, so a normal with a single component above the
    // limit passes unchanged. It is not normalized here.
    if (std::fabs(n.x) < 1e-6f && std::fabs(n.y) < 1e-6f && std::fabs(n.z) < 1e-6f)
        return Vec3f{0, 0, 1};
    return n;
}

// Appends one facet's triangles (a quadrilateral 0 1 2 3 as 0 1 2 and 2 3 0) to the arrays at `at`.
void AppendFacetTriangles(const int32_t* facet, const Vec3f* points, const Vec3f* normals, float* vertices,
                          float* vertexNormals, int32_t& at) {
    // A triangle uses the first three entries and a quadrilateral all six, so the corners 0 and 2
    // are sent twice.
    static const int kQuadCorners[6] = {0, 1, 2, 2, 3, 0};
    // A negative fourth point index marks a triangle. Slots 0 to 3 of a facet hold point indices
    // and slots 4 to 7 the matching normal indices.
    const int corners = facet[3] < 0 ? 3 : 6;
    for (int c = 0; c < corners; ++c) {
        const int k = kQuadCorners[c];
        const Vec3f& p = points[facet[k]];
        const Vec3f n = UsableNormal(normals[facet[4 + k]]);
        vertices[at] = p.x, vertices[at + 1] = p.y, vertices[at + 2] = p.z;
        vertexNormals[at] = n.x, vertexNormals[at + 1] = n.y, vertexNormals[at + 2] = n.z;
        // Counts floats, not vertices: a triangle moves it on by 9 and a quadrilateral by 18.
        at += 3;
    }
}

// Sizes the arrays that AppendFacetTriangles fills, so both must use the same triangle test. A
// facet takes 10 integers; two triangles and one quadrilateral need 9 + 9 + 18 = 36 floats per
// array.
int32_t FloatsOfFacets(const int32_t* facets, int32_t count) {
    int32_t floats = 0;
    for (int32_t f = 0; f < count; ++f)
        floats += facets[f * 10 + 3] < 0 ? 9 : 18;
    return floats;
}

// The vertex-array path: draws from the entity's cache, building it first; 0 when it declines.
int32_t DrawVertexArrays(DrawingEntity* entity, VertexArrayCache& cache, int mode) {
    const int kind = entity->Kind();
    if (kind != kMeshKind && kind != kSolidKind && kind != kSurfaceKind)
        return 0;
    // Faceting comes before the colour and lighting: the work it does in the open frame may leave them
    // set otherwise.
    if (kind != kMeshKind && !EnsureFacets(entity))
        return 0;
    SYS_GLSetLighting(int16_t(mode));
    const bool flip = FlipsNormals(kind);
    SetShadeColour(mode, entity);
    // A 0 here, as above, sends DrawEntityShaded on to the immediate path, so a failed allocation
    // does not lose the entity.
    if (cache.count == 0 && !BuildVertexArrayCache(entity, cache))
        return 0;
    // The direction d runs from the eye to the reference point, so a positive dot product means
    // the normal points away from the viewer. With d = (0, 0, -1), the normal (0, 0, -1) gives 1
    // and becomes (0, 0, 1). The flipped normals stay in the cache, but the test runs again at
    // each draw, so they follow a turned view. The one direction serves the whole entity, in
    // perspective too.
    if (flip && gCurrentView) {
        // Normals that face away from the eye are turned towards it, in the cache itself.
        Vec3 d = gCurrentView->ref - gCurrentView->eye;
        d.Normalize(d);
        for (int32_t i = 0; i + 2 < cache.count; i += 3) {
            float* n = cache.normals + i;
            if (n[0] * d.x + n[1] * d.y + n[2] * d.z > 0)
                n[0] = -n[0], n[1] = -n[1], n[2] = -n[2];
        }
    }
    // The cache counts floats, and three of them make a vertex: a count of 36 is 12 vertices.
    SYS_GLDrawTriangleArrays(cache.count / 3, reinterpret_cast<const Vec3f*>(cache.vertices),
                             reinterpret_cast<const Vec3f*>(cache.normals), nullptr, CullsBackFaces(entity));
    // Nine floats make a triangle, so a quadrilateral counts as two here but as one facet in
    // DrawImmediateFacets.
    return cache.count / 9;
}

// The immediate path: every facet sent as it is.
int32_t DrawImmediateFacets(DrawingEntity* entity, int mode) {
    SYS_GLSetLighting(int16_t(mode));
    const int kind = entity->Kind();
    if (kind == kMeshKind) {
        auto* mesh = dynamic_cast<MeshEntity*>(entity);
        // Any missing array means nothing is drawn; the 0 tells the caller so.
        if (!mesh || mesh->facetCount <= 0 || !mesh->facets || !mesh->meshPoints || !mesh->normals)
            return 0;
        SetShadeColour(mode, entity);
        SYS_GLDrawFacets(reinterpret_cast<const GLFacet*>(mesh->facets), mesh->facetCount, mesh->meshPoints,
                         nullptr, mesh->normals, FlipsNormals(kind) ? 3 : 0, 0, int16_t(mode), nullptr, 0);
        return mesh->facetCount;
    }
    if (kind != kSolidKind && kind != kSurfaceKind)
        return 0;
    FaceListClass* faces = EnsureFacets(entity);
    if (!faces)
        return 0;
    // Here the flip option is handed to the draw call as a sidedness of 3, and the stored normals
    // stay as they are.
    const int16_t sidedness = FlipsNormals(kind) ? 3 : 0;
    const int16_t cull = CullsBackFaces(entity);
    int32_t drawn = 0;
    for (int i = 0; i < faces->GetFaceCount(); ++i) {
        // A face may have ended up without facets; it is passed over and the others are still
        // drawn.
        const int count = faces->GetFacetCount(i);
        if (count <= 0)
            continue;
        SetShadeColour(mode, entity);
        SYS_GLDrawFacets(reinterpret_cast<const GLFacet*>(faces->GetFaceIndices(i)), count,
                         faces->GetFacePoints(i), nullptr, faces->GetFaceNormals(i), sidedness, 0,
                         int16_t(mode), nullptr, cull);
        drawn += count;
    }
    return drawn;
}

// Draws one entity of the analysis-colour pass; the facets drawn.
int32_t DrawAnalysisEntity(DrawingEntity* entity) {
    int32_t* facets = nullptr;
    int32_t pointCount = 0, facetCount = 0, normalCount = 0;
    Vec3f *points = nullptr, *normals = nullptr;
    GetEntityFacets(entity, &facets, &pointCount, &facetCount, &normalCount, &points, &normals, 2);
    // Tested before anything is set, so an entity without facets, such as some group members,
    // drops out here without a draw call.
    if (facetCount <= 0 || !facets || !points || !normals)
        return 0;
    const int kind = entity->Kind();
    SetShadeColour(9, entity);
    int16_t sidedness = 0, cull = 0;
    void* colours = nullptr;
    if (kind == kSolidKind || kind == kSurfaceKind) {
        AnalysisArrays* arrays = AnalysisArraysOf(entity);
        colours = arrays ? arrays->colours : nullptr;
        sidedness = kind == kSurfaceKind && FlipsNormals(kind) ? 3 : 0;
        cull = kind == kSolidKind ? gAppState->backFaceCull : 0;
    } else if (auto* mesh = dynamic_cast<MeshEntity*>(entity); mesh && !mesh->reversed) {
        sidedness = FlipsNormals(kind) ? 3 : 0;
    }
    // Without analysis colours the entity shows in its own colour, lit.
    SYS_GLDrawFacets(reinterpret_cast<const GLFacet*>(facets), facetCount, points, nullptr, normals,
                     sidedness, 0, colours ? 9 : 3, colours, cull);
    return facetCount;
}

// Mode 9: solids and surfaces with a colour at each vertex, inside the open OpenGL frame.
void DrawAnalysisColours() {
    // The grow step of the entity list follows the size of the previous picture.
    static int32_t previousFacets = 10;
    // The first pass facets everything before any drawing. An interruption is acknowledged by
    // clearing its code, and the function leaves with nothing drawn, so no partial picture
    // appears.
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        if (!node->entity || !IsDrawableEntity(node->entity))
            continue;
        GetEntityFacets(node->entity, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 2);
        if (gAppState->errorCode == kErrorInterrupted) {
            gAppState->errorCode = 0;
            return;
        }
    }
    DynArray entities(int(sizeof(DrawingEntity*)), 0);
    // The count is 0 after an empty picture, and the list then keeps its own grow step.
    if (previousFacets > 0)
        entities.SetGrowStep(previousFacets);
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || !IsDrawableEntity(entity))
            continue;
        int32_t* facets = nullptr;
        int32_t pointCount = 0, facetCount = 0, normalCount = 0;
        Vec3f *points = nullptr, *normals = nullptr;
        // The points are only handed out together with the normals; the curvatures need them.
        GetEntityFacets(entity, &facets, &pointCount, &facetCount, &normalCount, &points, &normals, 2);
        if (facetCount <= 0)
            continue;
        // Fills the arrays that DrawAnalysisEntity looks up later. It does nothing for a mesh or
        // for an entity that already has its colours.
        EnsureAnalysisArrays(pointCount, points, entity);
        entities.Append(&entity);
    }
    // A second walk adds the members of drawable groups (kind 22), reached through their links.
    // Erased members are left out.
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* group = node->entity;
        if (!group || group->Kind() != 22 || !IsDrawableEntity(group))
            continue;
        ForEachLinkedFrom(
            group, kLinkGroupMember,
            [](DrawingEntity* member, void* list) {
                if (member && member->attributes.erased == kErasedNone)
                    static_cast<DynArray*>(list)->Append(&member);
                return 0;
            },
            &entities);
    }
    // Set once the passes above have done the faceting, which may change the lighting.
    SYS_GLSetLighting(5);
    int32_t drawn = 0;
    for (int i = 0; i < entities.GetCount(); ++i)
        drawn += DrawAnalysisEntity(*static_cast<DrawingEntity**>(entities.At(i)));
    previousFacets = drawn;
}

} // namespace

// Collects the drawable solids that have a body but no faces yet and meshes them together. Solids
// that are already faceted are skipped, so repeated calls cost little more than the walk through
// the list. If only one is found it is left alone, and EnsureFacets facets it when it is drawn.
void PrepareShadedFacets() {
    AcisFacetBatch batch;
    int added = 0;
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        auto* solid = node->entity && node->entity->Kind() == kSolidKind
                          ? static_cast<SolidEntity*>(node->entity)
                          : nullptr;
        if (!solid || !solid->body || !IsDrawableEntity(solid) ||
            (solid->faceList && solid->faceList->GetFaceCount() > 0))
            continue;
        FacetSettings settings;
        int16_t grid = 0;
        solid->FacetSettingsNow(settings, grid);
        added += batch.Add(solid, settings, grid);
    }
    // A single body gains nothing from a batch.
    if (added > 1)
        batch.Mesh();
}

// Facets on demand: an existing list with faces is returned at once, otherwise the solid or
// surface is faceted. Null means there are still no faces, so callers need no count test of their
// own. Other kinds are not faceted.
FaceListClass* EnsureFacets(DrawingEntity* entity) {
    FaceListClass* faces = FaceListOf(entity);
    if (!faces || faces->GetFaceCount() == 0) {
        if (auto* solid = dynamic_cast<SolidEntity*>(entity))
            solid->Facet();
        else if (auto* surface = dynamic_cast<SurfaceEntity*>(entity))
            surface->Facet();
        // Read again, because the pointer fetched before faceting may have been null.
        faces = FaceListOf(entity);
    }
    return faces && faces->GetFaceCount() > 0 ? faces : nullptr;
}

// Mode 9 leaves the current colour alone, since its colours come per vertex. Mode 7 draws in the
// background colour, or in white when there are no preferences, and the other modes use the
// entity's own colour.
void SetShadeColour(int mode, DrawingEntity* entity) {
    if (mode == 9)
        return;
    RgbColor colour{255, 255, 255};
    if (mode == 7) {
        if (gPrefsManager && gPrefsManager->colorGroup)
            colour = gPrefsManager->colorGroup->background;
    } else {
        colour = ShadeColourOf(entity);
    }
    SYS_SetColorRGB(colour);
}

RgbColor ShadeColourOf(DrawingEntity* entity) {
    RgbColor colour;
    entity->GetColor(colour);
    const InterfacePrefs* prefs = gPrefsManager ? gPrefsManager->interfaceGroup : nullptr;
    // Pure black or white would vanish against a black or white background once lit.
    if (prefs && colour.Equals(RgbColor{0, 0, 0}))
        colour = prefs->PseudoBlack;
    else if (prefs && colour.Equals(RgbColor{255, 255, 255}))
        colour = prefs->PseudoWhite;
    return colour;
}

// Tries the vertex arrays first and falls back to sending the facets one face at a time. The
// result counts what was drawn; 0 means nothing, as for mode 16, the line modes or a call outside
// the OpenGL frame.
int32_t DrawEntityShaded(DrawingEntity* entity, int mode) {
    if (!entity || mode == 16)
        return 0;
    if (!InGLFrame() || IsLineMode(mode))
        return 0;
    // Mode 2 goes straight to the immediate path and neither uses nor builds the cache.
    if (mode != 2) {
        VertexArrayCache* cache = VertexArrayCacheOf(entity);
        // The cache is not built while memory runs short. Memory is asked for only when the cache is
        // still to be built: the system's report is read from a file, too dear for every entity drawn.
        const auto enoughMemory = [] {
            // Starts at 0, so a failed query that writes nothing counts as too little memory. The
            // division drops the fraction: 100.9 MB becomes 100 and is refused, 101 MB is enough.
            int64_t physical = 0;
            SYS_GetAvailableMemory(&physical);
            return physical / 1048576 > 100;
        };
        if (cache && (cache->count > 0 || enoughMemory()))
            if (const int32_t drawn = DrawVertexArrays(entity, *cache, mode))
                return drawn;
    }
    return DrawImmediateFacets(entity, mode);
}

// Flattens the facets of all faces into two plain float arrays, one vertex and one normal for each
// triangle corner. It does no faceting itself, so a solid or surface must have been through
// EnsureFacets. On failure it returns false and leaves the cache as it was.
bool BuildVertexArrayCache(DrawingEntity* entity, VertexArrayCache& cache) {
    struct Part {
        const int32_t* facets;
        int32_t count;
        const Vec3f* points;
        const Vec3f* normals;
    };
    std::vector<Part> parts;
    if (auto* mesh = dynamic_cast<MeshEntity*>(entity)) {
        if (mesh->facets && mesh->meshPoints && mesh->normals)
            parts.push_back({mesh->facets, mesh->facetCount, mesh->meshPoints, mesh->normals});
    } else if (FaceListClass* faces = FaceListOf(entity)) {
        for (int i = 0; i < faces->GetFaceCount(); ++i)
            if (faces->GetFaceIndices(i) && faces->GetFacePoints(i) && faces->GetFaceNormals(i))
                parts.push_back({faces->GetFaceIndices(i), faces->GetFacetCount(i), faces->GetFacePoints(i),
                                 faces->GetFaceNormals(i)});
    }
    // Adding up the sizes first allows one allocation per array and no growing while filling.
    int32_t floats = 0;
    for (const Part& part : parts)
        floats += FloatsOfFacets(part.facets, part.count);
    if (floats <= 0)
        return false;
    auto* vertices = new (std::nothrow) float[size_t(floats)];
    auto* normals = new (std::nothrow) float[size_t(floats)];
    // One array may have been allocated when the other failed; deleting a null pointer does
    // nothing, so both can be released without a test.
    if (!vertices || !normals) {
        delete[] vertices;
        delete[] normals;
        return false;
    }
    int32_t at = 0;
    for (const Part& part : parts)
        for (int32_t f = 0; f < part.count; ++f)
            AppendFacetTriangles(part.facets + f * 10, part.points, part.normals, vertices, normals, at);
    // The old arrays are released only after the new ones are complete. The cache owns both from
    // here on.
    delete[] cache.vertices;
    delete[] cache.normals;
    cache.vertices = vertices;
    cache.normals = normals;
    // The number of floats in each array, not of vertices or triangles; DrawVertexArrays divides
    // it by 3 and by 9.
    cache.count = floats;
    return true;
}

void EnsureAnalysisArrays(int32_t vertexCount, const Vec3f* points, DrawingEntity* entity) {
    AnalysisArrays* arrays = entity ? AnalysisArraysOf(entity) : nullptr;
    const int kind = entity ? entity->Kind() : 0;
    // Colours that are already there mark the work as done, so the curvatures are computed once
    // and not at every redraw. Only solids and surfaces get past this test.
    if (!arrays || arrays->colours || vertexCount <= 0 || (kind != kSolidKind && kind != kSurfaceKind))
        return;
    arrays->colours = new (std::nothrow) RgbColor[size_t(vertexCount)]();
    arrays->curvatures = new (std::nothrow) CurvatureRecord[size_t(vertexCount)]();
    // Both arrays or neither: resetting the pointers to null lets a later call try again and keeps
    // DrawAnalysisEntity from seeing half a pair.
    if (!arrays->colours || !arrays->curvatures) {
        delete[] arrays->colours;
        delete[] arrays->curvatures;
        arrays->colours = nullptr;
        arrays->curvatures = nullptr;
        return;
    }
    // Fills one record per point, so the array and the points share their index.
    AcisVertexCurvatures(entity, vertexCount, arrays->curvatures, points);
}

// Takes events until the queue reports that it is empty through noEvent, then clears that flag so
// that later code does not find it set.
void DrainEvents() {
    if (!gAppState)
        return;
    // Bounded, so that a source that never stops posting cannot hold the caller for ever.
    for (int i = 0; i < 100000; ++i) {
        SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
        if (gAppState->noEvent)
            break;
    }
    gAppState->noEvent = 0;
}

// Shifts what is drawn next along the line of sight, so that it lies in front of or behind other
// geometry at the same depth. It returns 0 without an open frame or a view, and 1 otherwise, even
// when nothing was moved. Nothing here takes the shift back.
int16_t ApplyDepthOffset(int kind, int mode) {
    if (kind == 4)
        kind = 2;
    else if (kind == 5)
        kind = 3;
    if (!InGLFrame() || !gCurrentView)
        return 0;
    if (IsLineMode(mode))
        return 1;
    Vec3 eye, target;
    double nearDistance = 0, farDistance = 0;
    GetViewCamera(gCurrentView, eye, target, nearDistance, farDistance, gCurrentView->IsPerspective());
    const double depth = std::fabs(farDistance - nearDistance);
    // The step is 0.35 percent of the view width: a width of 200 gives 0.7. If the depth between
    // the near and far distances is only 0.5, the step would exceed it and becomes 0.3 * 0.5 =
    // 0.15.
    double s = 0.0035 * (gCurrentView->viewMax.x - gCurrentView->viewMin.x);
    if (s > depth)
        s = 0.3 * depth;
    const Vec3 towardsEye = eye - target, away = target - eye;
    Vec3 shift;
    switch (kind) {
    case 0:
        ScaleToLength(shift, towardsEye, s);
        break;
    case 1:
        ScaleToLength(shift, away, s);
        break;
    // A longer step than kind 0 takes, so kind 2, and with it kind 4, ends up nearer the eye: 0.84
    // against 0.7 for a width of 200.
    case 2:
        ScaleToLength(shift, towardsEye, 1.2 * s);
        break;
    case 3:
        ScaleToLength(shift, away, 1.2 * s);
        break;
    case 10:
        ScaleToLength(shift, away, 1.1 * s);
        break;
    // An unknown kind is accepted without a shift and leaves the lighting alone.
    default:
        return 1;
    }
    SYS_GLTranslate(shift);
    // Kind 5 is included, because it was turned into 3 at the top.
    if (kind == 0 || kind == 3)
        SYS_GLSetLighting(1);
    return 1;
}

// Picks the renderer for a whole view. Printing and EPS output come first and override the choice
// by mode. Modes that match no branch, such as 1 or 7, draw nothing here.
void RenderShadedView(int mode) {
    const bool stripes = mode == 33 || mode == 34;
    // Stripes are not drawn while a command is active, and this holds for printing too because the
    // test comes first.
    if (stripes && gCommandState)
        return;
    if (gAppState && (gAppState->printing || gAppState->epsOutput)) {
        RenderSortedTriangles(mode);
        return;
    }
    // Mode 9 draws through OpenGL, while modes 2 to 6 share the scan-line picture of mode 5: a
    // request for mode 3 is rendered as 5. The stripe modes keep their own number.
    if (mode == 9)
        DrawAnalysisColours();
    else if (mode >= 2 && mode <= 6)
        RenderScanlines(5);
    else if (stripes)
        RenderScanlines(mode);
}
