// Picking a surface (its vertices, its faces by their edge curves, its display curves, facets and body),
// the point under the cursor, and the control net of a plain surface.
#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSplineSurface.h"
#include "Foundation/DynArray.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Solids/BodyDisplay.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"

#include <algorithm>

namespace {

// At most this many faces are picked by their edges at once.
constexpr int kMostFacesByEdges = 100;
// Pick bits of the request: vertices; edges and faces; the display curves besides the edges.
constexpr int32_t kPickVertexBit = 0x1;
constexpr int32_t kPickEdgeBit = 0x2;
constexpr int32_t kPickPartBits = 0x2e;
constexpr int32_t kPickCurveBits = 0x28;

DynArray* EdgeCurvesOf(DrawingEntity* entity) {
    if (auto* surface = entity && entity->Kind() == 15 ? dynamic_cast<SurfaceEntity*>(entity) : nullptr)
        return &surface->edgeCurves;
    if (auto* solid = entity && entity->Kind() == 4 ? dynamic_cast<SolidEntity*>(entity) : nullptr)
        return &solid->edgeCurves;
    return nullptr;
}

// The body's control net dumped into a new grid that replaces the old one, its points loaded as the
// surface's; a body the kernel cannot dump keeps the old grid. 0 without a body.
int16_t ReloadControlGrid(SurfaceEntity* surface) {
    if (!surface->body)
        return 0;
    auto* grid = new SurfacePointGrid;
    grid->Clear();
    if (!AcisDumpSplineSurface(surface, grid) || !grid->controlPoints || grid->countU <= 0 ||
        grid->countV <= 0) {
        grid->Free();
        delete grid;
        return 1;
    }
    if (surface->controlGrid) {
        surface->controlGrid->Free();
        delete surface->controlGrid;
    }
    surface->controlGrid = grid;
    surface->SetPoints(grid->controlPoints, grid->countU * grid->countV);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(surface);
    return 1;
}

} // namespace

int16_t SurfaceEntity::PickEdgeCurves(DrawingEntity* entity, SelectRequest* request, PickBox* box,
                                      PickRecord*) {
    DynArray* edges = EdgeCurvesOf(entity);
    if (!edges || edges->GetCount() == 0 || !request || !box)
        return 0;
    return MarkHitDisplayCurves(*edges, request, box) ? 1 : 0;
}

int16_t SurfaceEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!request || !box || !record)
        return 0;
    if (bodyState != kSurfaceBodyLost)
        EnsureDisplayData();
    const int32_t bits = request->partFlags;
    const bool showsNet =
        attributes.subtype == kSurfacePlain && (attributes.displayFlags & kShowControlPoints);
    if ((bits & kPickVertexBit) && (!(bits & kPickPartBits) || showsNet) &&
        PickVertices(this, request, box, record))
        return 1;
    // A window selection (the record's test flag clear) takes the faces whose edge curves the window holds.
    if (!record->testFlag) {
        if (!PickEdgeCurves(this, request, box, record))
            return 0;
        record->hitCount = 0;
        DynArray ids(sizeof(int32_t), 10);
        AcisCollectIds(this, kIdFaces, &ids);
        const auto* faceIds = ids.GetCount() > 0 ? static_cast<const int32_t*>(ids.At(0)) : nullptr;
        return PickFacesOfHitEdges(this, edgeCurves, faceIds, ids.GetCount(), kMostFacesByEdges, true,
                                   record) > 0
                   ? 1
                   : 0;
    }
    if (!body)
        return 0;
    int16_t hit =
        PickDisplayCurves(this, ListsOf(this), request, box, record, (bits & kPickCurveBits) != 0, true);
    if (!hit && (bits & kPickPartBits))
        hit = PickSolidFacets(this, request, box, record);
    if (!hit) {
        // Faceted faces have answered already; only a body without facets asks the kernel.
        if ((faceList && faceList->GetFaceCount() > 0) || !(bits & kPickPartBits))
            return 0;
        hit = AcisPickBodyParts(this, request, box, record, 0);
    }
    if (hit && record->pickKind == kPickEdge && (bits & kPickEdgeBit))
        for (int32_t i = 0; i < record->hitCount && i < record->HitCapacity(); ++i)
            AddVertexMark(record->hitItems[size_t(i)], kMarkPickedEdge);
    return hit ? 1 : 0;
}

int16_t SurfaceEntity::PointUnderCursor(SurfaceEntity* surface, const Vec3& pickPoint, Vec3* point,
                                        Vec3* normal) {
    if (!surface || !point)
        return 0;
    Vec3 nearest{0, 0, 0}, along{0, 0, 1};
    double u = 0, v = 0;
    int32_t faceId = -1;
    if (!AcisPickEntity(surface, pickPoint, nearest, &u, &v, &faceId))
        return 0;
    // The picked face itself is evaluated: a sheet of several faces has a (u, v) for each.
    if (!AcisEvalEntityFace(surface, faceId, u, v, nearest, along))
        return 0;
    *point = nearest;
    if (normal)
        *normal = along;
    return 1;
}

int16_t SurfaceEntity::LoadControlPoints() {
    if (controlGrid)
        return body ? 1 : 0;
    return ReloadControlGrid(this);
}

int16_t SurfaceEntity::ApplyControlPoints() {
    if (attributes.subtype != kSurfacePlain || !controlGrid || !controlGrid->controlPoints)
        return 0;
    const int32_t n = std::min(pointCount, controlGrid->countU * controlGrid->countV);
    for (int32_t i = 0; points && i < n; ++i)
        controlGrid->controlPoints[i] = points[i];
    // The new face takes over the old one's ids, so that marks and links on them stay.
    AcisReplaceSurfaceFromControlPoints(this, controlGrid);
    FreeFacets();
    displayState = kSurfaceDisplayNotBuilt;
    return 1;
}
