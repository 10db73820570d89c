// Wireframe drawing of kernel entities.
#include "AcisGEI/AcisWire.h"

#include "AcisGEI/AcisBody.h"
#include "Drafting/FloatPolylines.h"
#include "Drafting/PolylineDrawing.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Views/ViewRecord.h"

#include "Kernel/Api.h"

#include <algorithm>

namespace {

// The list is only read here. Edges that belong to a body come with that body's placement, while
// edges the kernel has already placed come with a default SPAtransf, so no placement is applied
// twice.
void DrawEdgesOf(const ENTITY_LIST& edges, const SPAtransf& transform, DrawingEntity* entity) {
    for (int i = 0; i < edges.count(); ++i)
        AcisDrawEdge(static_cast<EDGE*>(edges[i]), transform, entity);
}

void DeleteAll(const ENTITY_LIST& list) {
    for (int i = 0; i < list.count(); ++i)
        api_del_entity(list[i]);
}

} // namespace

int CurveSampleCount(int curveType, DrawingEntity* entity) {
    // A curve type outside these three gets 0 samples, which makes AcisDrawEdge skip the edge. The
    // level scales the curved types: an ellipse's 32 becomes 16 at level 1, 64 at level 3 and 96
    // at levels 4 and 5. A straight edge stays at 2, since its end points already describe it.
    int count = curveType == straight_type   ? 2
                : curveType == ellipse_type  ? 32
                : curveType == intcurve_type ? 42
                                             : 0;
    if (!entity || count == 2)
        return count;
    switch (entity->attributes.resolutionLevel) {
    case 1:
        return count / 2;
    case 3:
        return count * 2;
    case 4:
    case 5:
        return count * 3;
    default:
        return count;
    }
}

void GetWireframeSwitches(DrawingEntity* entity, int* silhouetteMode, int* u, int* v) {
    *silhouetteMode = *u = *v = 0;
    if (!entity)
        return;
    if (entity->Kind() == kSolidKind) {
        *silhouetteMode = static_cast<SolidEntity*>(entity)->GetDisplayStyle();
    } else if (entity->Kind() == kSurfaceKind) {
        auto* surface = static_cast<SurfaceEntity*>(entity);
        *silhouetteMode = surface->GetDisplayStyle();
        *u = surface->isoLinesU;
        *v = surface->isoLinesV;
    }
}

int16_t AcisDrawEdge(EDGE* edge, const SPAtransf& transform, DrawingEntity* entity) {
    Vec3* scratch = gAppState ? gAppState->scratchPoints : nullptr;
    if (!edge || !scratch || !edge->geometry())
        return 0;
    int n = 0;
    API_BEGIN
    double start = edge->start_param(), end = edge->end_param();
    // A reversed edge's parameters are the curve's, negated and in opposite order. An edge range
    // of 1 to 3 becomes -3 to -1 on the curve, so the samples follow the curve's own direction,
    // not the edge's.
    if (edge->sense() == REVERSED) {
        double first = -end;
        end = -start;
        start = first;
    }
    const curve& shape = edge->geometry()->equation();
    // The scratch buffer is shared by successive edges: its capacity caps the count, and each edge
    // overwrites the points of the one before.
    int wanted =
        std::min(CurveSampleCount(shape.type(), entity), static_cast<int>(gAppState->scratchCapacity));
    for (int i = 0; i < wanted; ++i) {
        // Dividing by wanted - 1 puts the first sample on start and the last on end. A single
        // sample would divide by zero, so it takes start itself.
        double t = wanted > 1 ? start + static_cast<double>(i) / (wanted - 1) * (end - start) : start;
        SPAposition p = shape.eval_position(t) * transform;
        AcisPointFromPosition(scratch[i], p);
        n = i + 1;
    }
    API_END
    // A failure part way leaves the samples made before it.
    if (n < 2)
        return n > 0 ? 1 : 0;
    if (entity)
        AppendPolylineToFloatPoints(entity, scratch, n);
    else
        DrawPolyline(n, scratch, nullptr, 2);
    return 1;
}

void AcisDrawIsoLines(FACE* face, const SPAtransf& transform, DrawingEntity* entity, int u, int v) {
    // The kernel makes these edges for the caller with the transform already applied, hence the
    // default one for drawing. They belong to no body and are deleted even when the call fails, as
    // the list may already hold some.
    ENTITY_LIST edges;
    if (api_face_nu_nv_isolines(u, v, face, transform, edges).ok())
        DrawEdgesOf(edges, SPAtransf(), entity);
    DeleteAll(edges);
}

void AcisDrawFaceSilhouettes(FACE* face, const SPAtransf& transform, DrawingEntity* entity, int mode) {
    if (mode == 0 || !face || !gCurrentView)
        return;
    if (mode == 1) {
        SURFACE* surface = face->geometry();
        // A face without a surface counts as type 0 and is passed over in mode 1.
        int type = surface ? surface->equation().type() : 0;
        if (type != cone_type && type != sphere_type && type != torus_type)
            return;
    }
    ENTITY_LIST edges;
    // The outline depends on the view's eye and ref points, so these edges hold for the current
    // view only and are made anew on each drawing.
    if (api_silhouette_edges(face, transform, AcisPosition(gCurrentView->eye),
                             AcisPosition(gCurrentView->ref), 0, edges)
            .ok())
        DrawEdgesOf(edges, SPAtransf(), entity);
    DeleteAll(edges);
}

void AcisDrawWireframe(ENTITY* kernelEntity, const SPAtransf&, DrawingEntity* entity, int) {
    if (!kernelEntity)
        return;
    SPAtransf transform;
    ENTITY* owner = nullptr;
    // Without an owning body, or without a placement on it, the transform stays the identity.
    if (api_get_owner(kernelEntity, owner).ok() && is_BODY(owner))
        if (TRANSFORM* placement = static_cast<BODY*>(owner)->transform())
            transform = placement->transform();
    // These are the entity's own edges, not copies, so unlike iso-lines and silhouettes they must
    // not be deleted after drawing.
    ENTITY_LIST edges;
    if (api_get_edges(kernelEntity, edges).ok())
        DrawEdgesOf(edges, transform, entity);
    // An entity without edges, such as a lone point, would leave nothing to see, so its vertices
    // are marked instead.
    if (edges.count() == 0) {
        ENTITY_LIST vertices;
        if (api_get_vertices(kernelEntity, vertices).ok())
            for (int i = 0; i < vertices.count(); ++i)
                if (APOINT* at = static_cast<VERTEX*>(vertices[i])->geometry()) {
                    Vec3 point;
                    AcisPointFromPosition(point, at->coords() * transform);
                    DrawPointCross(point);
                }
    }
    int mode = 0, u = 0, v = 0;
    GetWireframeSwitches(entity, &mode, &u, &v);
    if (mode == 0 && u == 0 && v == 0)
        return;
    ENTITY_LIST faces;
    if (!api_get_faces(kernelEntity, faces).ok())
        return;
    for (int i = 0; i < faces.count(); ++i) {
        auto* face = static_cast<FACE*>(faces[i]);
        if (u != 0 || v != 0)
            AcisDrawIsoLines(face, transform, entity, u, v);
        if (mode != 0)
            AcisDrawFaceSilhouettes(face, transform, entity, mode);
    }
}
