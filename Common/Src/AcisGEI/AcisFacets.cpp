// Kernel facets: the mesh manager, refinements and the faceting entry points.
#include "AcisGEI/AcisFacets.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisMeshManager.h"
#include "Foundation/Geometry.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Platform/SysEvents.h"
#include "Platform/SysMemory.h"
#include "Shell/Progress.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Views/FacetSettings.h"

#include "Kernel/Api.h"

#include <algorithm>
#include <cmath>

// Made and deleted by AcisCreateMeshManager. While it is null, AcisFacetBody returns 0 without
// touching the entity's facets.
MeshManager* gMeshManager = nullptr;
// One object shared by all bodies: AcisSetRefinement rewrites its values for each body before
// attaching it.
REFINEMENT* gBodyRefinement = nullptr;
REFINEMENT* gSplineFaceRefinement = nullptr;
// The face now being output. begin_mesh_output sets it, and the later callbacks use it to address
// the entity's face list, since they are not told the face themselves.
int32_t gFacetFaceId = -1;

namespace {

constexpr int64_t kLeastFreeMemory = 100000;
// Values of the application's interrupt code. Either one makes AcisFacetBody return zero totals
// without an error report; the memory one also makes the mesh callbacks abort.
constexpr int16_t kInterruptUser = 333;
constexpr int16_t kInterruptMemory = -100;
constexpr uint8_t kFacetFailed = 4;

// The placement of the body being faceted; every announced node goes through it.
SPAtransf gFacetPlacement;

// Without an application state the answer is 0, which matches neither interrupt value, so faceting
// runs on as if nothing had stopped it.
int16_t InterruptWord() {
    return gAppState ? gAppState->interruptCode : 0;
}

// The kind is checked before the cast, and null in gives null out. Callers use the null result to
// choose between the solid and the surface branch.
SolidEntity* AsSolid(DrawingEntity* entity) {
    return entity && entity->Kind() == kSolidKind ? static_cast<SolidEntity*>(entity) : nullptr;
}

SurfaceEntity* AsSurface(DrawingEntity* entity) {
    return entity && entity->Kind() == kSurfaceKind ? static_cast<SurfaceEntity*>(entity) : nullptr;
}

// Cosine between two vectors made unit; a vector too short to be made unit counts as zero.
double Cosine(const Vec3& a, const Vec3& b) {
    Vec3 ua = a, ub = b;
    ua.Normalize(ua);
    ub.Normalize(ub);
    return ua.x * ub.x + ua.y * ub.y + ua.z * ub.z;
}

// A triangle whose angles are neither too sharp nor too blunt, fit to judge the face's winding by.
bool PassesShapeTest(const Vec3f* points, const int32_t* corners) {
    Vec3 p0 = Widened(points[corners[0]]), p1 = Widened(points[corners[1]]), p2 = Widened(points[corners[2]]);
    double cosines[3] = {Cosine(p1 - p0, p2 - p0), Cosine(p1 - p0, p2 - p1), Cosine(p2 - p1, p0 - p2)};
    int fit = 0;
    for (double c : cosines)
        if (c > 0.1 && c <= 0.5)
            ++fit;
    return fit >= 2;
}

// A corner normal of zero length borrows the next stored one.
void RepairNormals(Vec3f* normals, const int32_t* indices, int polygonCount, int normalCount) {
    // Callers must have checked the indices, as `normals[n]` is read at once. The neighbour is
    // borrowed only if it exists: with 5 normals, index 4 stays as it is. The repair is written to
    // the shared array, so every polygon using that normal sees it.
    for (int i = 0; i < 3; ++i) {
        int32_t n = indices[i];
        const Vec3f& v = normals[n];
        if (std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z) < 0.00001f && n < polygonCount - 1 &&
            n < normalCount - 1)
            normals[n] = normals[n + 1];
    }
}

// In a polygon record, words 0 to 2 are point indices and words 4 to 6 normal indices. Word 3 is
// not checked, so it must not be used as an index on the strength of this test.
bool IndicesInRange(const int32_t* record, int pointCount, int normalCount) {
    for (int i = 0; i < 3; ++i)
        if (record[i] < 0 || record[i] >= pointCount || record[4 + i] < 0 || record[4 + i] >= normalCount)
            return false;
    return true;
}

// Turns every face whose polygons wind against their normals.
void OrientFacets(DrawingEntity* entity) {
    FaceListClass* list = FaceListOf(entity);
    if (!list)
        return;
    // One reference polygon speaks for the whole face: if it winds against its normals, all
    // polygons of the face are turned. This relies on the polygons of a face being wound alike.
    for (int face = 0; face < list->GetFaceCount(); ++face) {
        int polygonCount = list->GetFacetCount(face);
        int pointCount = list->GetPointCount(face);
        int normalCount = list->GetNormalCount(face);
        Vec3f* points = list->GetFacePoints(face);
        Vec3f* normals = list->GetFaceNormals(face);
        int32_t* polygons = list->GetFaceIndices(face);
        if (polygonCount == 0 || !points || !normals || !polygons)
            continue;
        int32_t* reference = nullptr;
        // Stops at the first polygon of good shape. Every polygon looked at on the way, the chosen
        // one included, has its zero normals repaired, so the comparison below does not meet an
        // empty normal that could be filled.
        for (int i = 0; i < polygonCount && !reference; ++i) {
            int32_t* record = polygons + i * kFacetWords;
            if (!IndicesInRange(record, pointCount, normalCount))
                continue;
            bool fit = PassesShapeTest(points, record);
            RepairNormals(normals, record + 4, polygonCount, normalCount);
            if (fit)
                reference = record;
        }
        if (!reference) {
            // With no well-shaped polygon the middle record is taken, number 4 of 9. Its indices
            // are checked again because the search may have passed over it for being out of range;
            // the face is then left as it is.
            reference = polygons + (polygonCount / 2) * kFacetWords;
            if (!IndicesInRange(reference, pointCount, normalCount))
                continue;
        }
        Vec3f corners[3] = {points[reference[0]], points[reference[1]], points[reference[2]]};
        Vec3f cornerNormals[3] = {normals[reference[4]], normals[reference[5]], normals[reference[6]]};
        if (FacetNormalsAgree(corners, cornerNormals))
            continue;
        for (int i = 0; i < polygonCount; ++i) {
            int32_t* record = polygons + i * kFacetWords;
            // Exchanging the first and third corners reverses the winding, and a fourth corner can
            // stay in place: a, b, c, d becomes c, b, a, d, the same outline run backwards. The
            // normals are exchanged in step so that each stays with its point. The indices are
            // only moved, not followed, so no range check is needed.
            std::swap(record[0], record[2]);
            std::swap(record[4], record[6]);
        }
    }
}

void SetSplineFaceRefinement(ENTITY* body, const FacetSettings& settings, int16_t triangles) {
    API_BEGIN
    ENTITY_LIST faces;
    result = api_get_faces(body, faces);
    // A failed face query makes the condition false at once, so no face is touched.
    for (int i = 0; result.ok() && i < faces.count(); ++i) {
        // Faces on other surfaces are passed over and keep to the refinement attached to the body.
        SURFACE* surface = static_cast<FACE*>(faces[i])->geometry();
        if (!surface || surface->identity(2) != SPLINE_TYPE)
            continue;
        gSplineFaceRefinement->set_normal_tol(settings.normalTolerance);
        gSplineFaceRefinement->set_max_edge_length(settings.maxEdgeLength);
        api_set_entity_refinement(faces[i], gSplineFaceRefinement, 0);
        gSplineFaceRefinement->set_triang_mode(triangles ? AF_TRIANG_ALL : AF_TRIANG_FRINGE_2);
    }
    API_END
}

// Solids and surfaces in a triangle display style are faceted in triangles whatever was asked.
int16_t TrianglesFor(DrawingEntity* entity, int16_t triangles) {
    SolidEntity* solid = AsSolid(entity);
    SurfaceEntity* surface = AsSurface(entity);
    // The limit is inclusive: style 100 gives 1 even when `triangles` is 0, while style 99 hands
    // the caller's value through.
    return (solid && solid->displayStyle >= 100) || (surface && surface->displayStyle >= 100) ? 1 : triangles;
}

} // namespace

// ---- The mesh manager ----

void MeshManager::begin_mesh_output(ENTITY* faceted, ENTITY*, ENTITY*) {
    // Runs before the counts, nodes and polygons of a face are announced. Output for anything but
    // a face leaves the current id alone.
    if (is_FACE(faceted))
        gFacetFaceId = AcisGetId(faceted);
}

void MeshManager::announce_counts(int polygons, int nodes, int) {
    // Cleared for each face, so that an empty face silences only its own callbacks and not those
    // of the next one.
    faceSkipped = 0;
    if (polygons == 0 || nodes == 0) {
        faceSkipped = 1;
        return;
    }
    if (!countOnly && entity) {
        int16_t begun = 0;
        // The node count is passed twice because each announced node later brings one point and
        // one normal.
        if (SolidEntity* solid = AsSolid(entity))
            begun = solid->BeginFaceFacets(gFacetFaceId, nodes, polygons, nodes);
        else if (SurfaceEntity* surface = AsSurface(entity))
            begun = surface->BeginFace(gFacetFaceId, nodes, polygons, nodes);
        FaceListClass* list = FaceListOf(entity);
        // Abort leaves through the kernel's error mechanism and does not come back, which is why
        // `list` can be used below without another test.
        if (!begun || !list)
            Abort();
        // Ids are unique within a body, so the face begun is empty; the base guards a repeated id.
        nodeBase = list->GetFacePointCount(gFacetFaceId);
    }
    // The totals grow in a count-only run too; there they are the only result, as nothing is
    // stored.
    if (!aborted) {
        polygonTotal += polygons;
        nodeTotal += nodes;
    }
}

void* MeshManager::announce_indexed_node(int node, const SPApar_pos&, const SPAposition& position,
                                         const SPAunit_vector& normal) {
    SpinWaitCursor();
    if (!faceSkipped && !countOnly && !aborted && entity) {
        SPAposition placed = position * gFacetPlacement;
        SPAunit_vector turned = normal * gFacetPlacement;
        double point[3] = {placed.x(), placed.y(), placed.z()};
        Vec3f n{static_cast<float>(turned.x()), static_cast<float>(turned.y()),
                static_cast<float>(turned.z())};
        AddFacetPoint(entity, gFacetFaceId, point);
        // Only solids carry this flag. The turn is made before the normal is stored, so the later
        // winding check already works with the turned normals.
        SolidEntity* solid = AsSolid(entity);
        if (solid && solid->reversedNormals)
            n = {-n.x, -n.y, -n.z};
        AddFacetNormal(entity, gFacetFaceId, n);
        if (InterruptWord() == kInterruptMemory)
            Abort();
    }
    // The kernel treats this pointer as an opaque handle and gives it back in
    // announce_indexed_polynode. It carries the node's number, not an address, and must not be
    // dereferenced.
    return reinterpret_cast<void*>(static_cast<intptr_t>(node));
}

void MeshManager::start_indexed_polygon(int, int, int) {
    polygonNodeCount = 0;
    // A -1 left in the fourth slot is how end_indexed_polygon recognises a triangle.
    std::fill(polygonNodes, polygonNodes + 4, -1);
}

void MeshManager::announce_indexed_polynode(int, int, void* node) {
    // Turns the handle back into the node number. Nodes after the 256th of a polygon are dropped.
    if (polygonNodeCount < 256)
        polygonNodes[polygonNodeCount++] = static_cast<int32_t>(reinterpret_cast<intptr_t>(node));
}

void MeshManager::end_indexed_polygon(int) {
    if (!countOnly && !aborted && !faceSkipped && entity) {
        int32_t corners[4];
        // Node numbers start afresh with each face, so they are shifted by the points the face
        // already held: with a base of 10, nodes 0, 1 and 2 become 10, 11 and 12. The same array
        // serves for points and normals because both are added once per node.
        for (int i = 0; i < 3; ++i)
            corners[i] = polygonNodes[i] + nodeBase;
        corners[3] = polygonNodes[3] == -1 ? -1 : polygonNodes[3] + nodeBase;
        if (AsSolid(entity) || AsSurface(entity))
            AddFacetPolygon(entity, gFacetFaceId, corners, corners);
        if (InterruptWord() == kInterruptMemory)
            Abort();
    }
    polygonNodeCount = 0;
    std::fill(polygonNodes, polygonNodes + 4, -1);
}

void MeshManager::Abort() {
    // The flag has to be set first, since the next call does not return. AcisFacetBody reads it
    // after the kernel has unwound and then discards the totals.
    aborted = 1;
    sys_error(spabase_errorbase_errmod.message_code(12));
}

// ---- Entry points ----

int16_t AcisCreateMeshManager(int16_t on) {
    if (on) {
        api_create_refinement(gBodyRefinement);
        api_create_refinement(gSplineFaceRefinement);
        api_set_default_refinement(gBodyRefinement);
        api_set_default_refinement(gSplineFaceRefinement);
        gMeshManager = new MeshManager;
        api_set_mesh_manager(gMeshManager);
        return 1;
    }
    if (gMeshManager) {
        // The kernel lets go of the manager before it is deleted, so it is never left holding a
        // dead pointer. The refinements below follow the same order, and since all pointers end up
        // null, switching off twice does no harm.
        api_set_mesh_manager(nullptr);
        delete gMeshManager;
        gMeshManager = nullptr;
    }
    api_set_default_refinement(nullptr);
    for (REFINEMENT** refinement : {&gBodyRefinement, &gSplineFaceRefinement})
        if (*refinement) {
            api_del_entity(*refinement);
            *refinement = nullptr;
        }
    return 1;
}

int16_t AcisSetRefinement(ENTITY* body, const FacetSettings& settings, int16_t triangles) {
    // Both exits return 1, so the result does not tell whether a refinement was attached.
    if (!body || !gBodyRefinement)
        return 1;
    double gridAspectRatio = settings.gridAspectRatio;
    // A setting of 0 is passed on as -1, the same value the branch without triangles uses.
    double surfaceTolerance = settings.surfaceTolerance == 0 ? -1 : settings.surfaceTolerance;
    double normalTolerance = settings.normalTolerance;
    double maxEdgeLength = settings.maxEdgeLength;
    // Takes off what an earlier call attached, so that old settings do not linger beside the new
    // ones.
    api_set_entity_refinement(body, nullptr, 1);
    API_BEGIN
    if (triangles) {
        gBodyRefinement->set_triang_mode(AF_TRIANG_ALL);
        // Negative lengths become 0, and small positive ones are raised: 0.004 becomes 0.01. Zero
        // itself stays zero.
        if (maxEdgeLength < 0)
            maxEdgeLength = 0;
        else if (maxEdgeLength > 0 && maxEdgeLength < 0.01)
            maxEdgeLength = 0.01;
        // The mesh is made in the body's own coordinates, so a length meant for the placed body is
        // divided by its scale: 5 at a scale of 2 becomes 2.5. The lower limit was applied before
        // this, so the result may fall below 0.01.
        if (is_BODY(body))
            if (TRANSFORM* transform = static_cast<BODY*>(body)->transform())
                if (transform->transform().scaling() != 0)
                    maxEdgeLength /= transform->transform().scaling();
    } else {
        // Without triangles only the normal tolerance is taken from the settings; the other three
        // values are fixed here.
        gridAspectRatio = 0;
        surfaceTolerance = -1;
        maxEdgeLength = 0;
        gBodyRefinement->set_triang_mode(AF_TRIANG_FRINGE_1);
    }
    gBodyRefinement->set_normal_tol(normalTolerance);
    gBodyRefinement->set_surface_tol(surfaceTolerance);
    gBodyRefinement->set_max_edge_length(maxEdgeLength);
    gBodyRefinement->set_grid_aspect_ratio(gridAspectRatio);
    gBodyRefinement->set_grid_mode(AF_GRID_TO_EDGES);
    gBodyRefinement->set_max_grid_lines(2048);
    result = api_set_entity_refinement(body, gBodyRefinement, 0);
    // Tests the caller's setting and not the local copy, which the branch without triangles has
    // set to 0. Spline faces can therefore get their own edge length in both modes.
    if (settings.maxEdgeLength > 0 && gSplineFaceRefinement)
        SetSplineFaceRefinement(body, settings, triangles);
    API_END
    return 1;
}

int32_t AcisFacetBody(DrawingEntity* entity, ENTITY* body, int16_t countOnly, int32_t* nodeCount) {
    if (nodeCount)
        *nodeCount = 0;
    if (!body || !gMeshManager)
        return 0;
    // The node callback reads this global, so it must be set before the kernel starts and is put
    // back to the identity at the end. Together with the single shared manager, this means that
    // only one body can go through here at a time.
    gFacetPlacement = PlacementOf(body);
    // The entity's old facets go even in a count-only run, which stores none in their place.
    if (SolidEntity* solid = AsSolid(entity))
        solid->FreeFacets();
    else if (SurfaceEntity* surface = AsSurface(entity))
        surface->FreeFacets();
    MeshManager& manager = *gMeshManager;
    manager.entity = entity;
    manager.countOnly = countOnly;
    manager.aborted = 0;
    manager.polygonTotal = 0;
    manager.nodeTotal = 0;
    manager.nodeBase = 0;
    // The callbacks run inside this call, so on return the entity's face list is filled. The
    // kernel's own facets are then no longer needed and are deleted; if that fails, the whole
    // faceting counts as failed.
    outcome result = api_facet_entity(body);
    if (result.ok())
        result = api_delete_entity_facets(body, 0);
    int16_t word = InterruptWord();
    // An interrupted mesh is incomplete, so its totals are dropped even if the kernel reports
    // success. If the manager aborted as well, the code is set to the memory value, also when it
    // held the user's.
    if (word == kInterruptUser || word == kInterruptMemory) {
        manager.polygonTotal = manager.nodeTotal = 0;
        if (manager.aborted && gAppState)
            gAppState->interruptCode = kInterruptMemory;
    }
    if (!result.ok()) {
        // Read again because the block above may have changed it. A failure that follows an
        // interrupt is not reported; only a genuine kernel error is, and it also marks a solid as
        // failed.
        word = InterruptWord();
        if (word != kInterruptMemory && word != kInterruptUser) {
            AcisReportError(result, entity);
            if (SolidEntity* solid = AsSolid(entity))
                solid->solidFlags |= kFacetFailed;
        }
        manager.polygonTotal = manager.nodeTotal = 0;
    }
    if (manager.aborted)
        manager.polygonTotal = manager.nodeTotal = 0;
    // The manager outlives this call and must not keep a pointer to an entity that may be deleted
    // later.
    manager.entity = nullptr;
    // Winding is judged here and not in the callbacks because it needs a face's complete points,
    // normals and polygons.
    if (manager.nodeTotal != 0)
        OrientFacets(entity);
    gFacetPlacement = SPAtransf();
    if (nodeCount)
        *nodeCount = manager.nodeTotal;
    return manager.polygonTotal;
}

int32_t AcisFacetEntity(DrawingEntity* entity, const FacetSettings& settings, int16_t countOnly,
                        int16_t triangles, int32_t* nodeCount) {
    if (nodeCount)
        *nodeCount = 0;
    // Nothing has been changed yet at this point: the entity keeps its old facets, and 0 is
    // returned without a report.
    if (SYS_GetAvailableMemory() < kLeastFreeMemory)
        return 0;
    int32_t polygons = 0;
    ENTITY* body = AcisGetEntity(entity);
    if (body && is_BODY(body)) {
        api_set_mesh_manager(gMeshManager);
        AcisSetRefinement(body, settings, TrianglesFor(entity, triangles));
        polygons = AcisFacetBody(entity, body, countOnly, nodeCount);
        // Held across the kernel calls that follow and written back after them, so the caller sees
        // the code as AcisFacetBody left it.
        int16_t word = InterruptWord();
        api_set_int_option("APPROX_EVAL", 0);
        if (polygons > 0 && SYS_GetAvailableMemory() > kLeastFreeMemory)
            api_set_entity_refinement(body, nullptr, 1);
        if (gAppState)
            gAppState->interruptCode = word;
    }
    // The node callback spins the wait cursor; the tool's cursor is put back here, also when there
    // was no body to facet.
    if (gAppState)
        SYS_SetCursorById(gAppState->toolCursorId);
    return polygons;
}

// The engine's batch is made with the first body: every shaded frame begins a batch, and most find every
// body faceted already.
AcisFacetBatch::AcisFacetBatch() = default;
AcisFacetBatch::~AcisFacetBatch() = default;

bool AcisFacetBatch::Add(DrawingEntity* entity, const FacetSettings& settings, int16_t triangles) {
    // False means that the entity has no kernel body and the batch is unchanged; otherwise the
    // answer is the batch's own.
    ENTITY* body = AcisGetEntity(entity);
    if (!body || !is_BODY(body))
        return false;
    // The refinements are shared and set again for each body, so the batch notes them as they are now.
    AcisSetRefinement(body, settings, TrianglesFor(entity, triangles));
    if (!batch_)
        batch_ = std::make_unique<FacetBatch>();
    return batch_->add(body);
}

// Does nothing if no body was ever added or memory is short. Neither case is signalled, so callers
// cannot take a return from here as proof of a mesh.
void AcisFacetBatch::Mesh(int threads) {
    // Asked once for the batch: the system's report is read from a file. Each faceting asks again.
    if (batch_ && SYS_GetAvailableMemory() >= kLeastFreeMemory)
        batch_->mesh(threads);
}

void AcisDeleteFacets(DrawingEntity* entity) {
    if (!AsSolid(entity) && !AsSurface(entity))
        return;
    // Only the facets held by the kernel body are removed; the face list stored with the entity is
    // not touched.
    ENTITY* body = AcisGetEntity(entity);
    if (body && is_BODY(body))
        api_delete_entity_facets(body, 0);
}

int32_t AcisWriteRawFacets(const DynArray& entities, FILE* file, int32_t* bodyCount) {
    if (!file)
        return 0;
    int32_t sum = 0;
    ENTITY_LIST list;
    for (int i = 0; i < entities.GetCount(); ++i) {
        // The array hands out the address of its slot, and the slot holds the entity pointer,
        // hence the double indirection.
        auto* entity = *static_cast<DrawingEntity**>(entities.At(i));
        ENTITY* kernelEntity = AcisGetEntity(entity);
        if (!kernelEntity)
            continue;
        sum += FacetEntity(kernelEntity, 0);
        // The list keeps an entity only once. Two drawing entities sharing one body would add its
        // facets to the sum twice but count as one body.
        list.add(kernelEntity);
    }
    if (list.count() > 0) {
        // With nothing to write, `bodyCount` keeps the caller's value and the file is not touched,
        // so the caller should set it beforehand.
        if (bodyCount)
            *bodyCount = list.count();
        WriteRAWEntityFacets(list, file);
    }
    return sum;
}

Vec3f& AddVec3f(Vec3f& out, const Vec3f& a, const Vec3f& b) {
    // All three sums are worked out before Set is entered, so `out` may be the same object as `a`
    // or `b`.
    out.Set(a.x + b.x, a.y + b.y, a.z + b.z);
    return out;
}
