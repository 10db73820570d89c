// The kernel questions of the surface rebuild and the tangent cover.
#include "AcisGEI/AcisRebuild.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisNeighbourPatch.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisReports.h"
#include "Curves/CurveEntity.h"
#include "Foundation/DynArray.h"
#include "Model/DrawingEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"
#include "Kernel/FaceOps.h"

#include <algorithm>

namespace {

// These kinds are positions, counted from 1, in the query table of AcisCountTopology: 9 picks the
// tolerant edges and 11 the tolerant vertices. Reordering that table would change what is counted
// here.
constexpr int16_t kRebuildTolerantEdges = 9;
constexpr int16_t kRebuildTolerantVertices = 11;
// An open elliptic arc: its ends this far apart.
constexpr double kRebuildOpenArc = 0.001;
// A corner of the parameter box this far from every edge lies off the face.
constexpr double kRebuildCornerOff = 0.001;

// A full ellipse starts and ends at the same point, so a gap between the end vertices marks an arc
// that stops short. Edges lacking a curve, a vertex or a vertex position are passed over.
bool ConeWithOpenArc(FACE* face) {
    ENTITY_LIST edges;
    api_get_edges(face, edges);
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        if (!edge->geometry() || edge->geometry()->identity(2) != ELLIPSE_TYPE || !edge->start() ||
            !edge->end() || !edge->start()->geometry() || !edge->end()->geometry())
            continue;
        if ((edge->start()->geometry()->coords() - edge->end()->geometry()->coords()).len() > kRebuildOpenArc)
            return true;
    }
    return false;
}

bool LowDegreeSpline(FACE* face) {
    // The spline form obtained here is released below, so the degrees are read before that. A face
    // that yields none is not called low, and the corner test still decides on it.
    bs3_surface spline = spline_sur(face->geometry()->equation());
    if (!spline)
        return false;
    const bool low = bs3_surface_degree_u(spline) < 2 || bs3_surface_degree_v(spline) < 2;
    bs3_surface_delete(spline);
    return low;
}

// Whether a corner of the face's parameter box lies farther than the tolerance from all its edges.
bool CornerOffEdges(FACE* face, BODY* body) {
    const surface& s = face->geometry()->equation();
    const SPAbox box = get_face_box(face);
    const SPAinterval u = s.param_range_u(box), v = s.param_range_v(box);
    // An empty parameter range has no corners to test.
    if (u.start_pt() > u.end_pt() || v.start_pt() > v.end_pt())
        return false;
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    ENTITY_LIST edges;
    api_get_edges(face, edges);
    for (double cu : {u.start_pt(), u.end_pt()})
        for (double cv : {v.start_pt(), v.end_pt()}) {
            // The surface gives the corner in the body's own space; the placement takes it to
            // model space for the distance queries.
            const SPAposition corner = s.eval_position(SPApar_pos(cu, cv)) * placement;
            // Stays this large when the face has no edges or no query succeeds, and the corner
            // then counts as off the face.
            double nearest = 1e300;
            for (int i = 0; i < edges.count(); ++i) {
                SPAposition foot;
                double distance = 0;
                if (api_entity_point_distance(edges[i], corner, foot, distance).ok())
                    nearest = std::min(nearest, distance);
            }
            // One such corner is enough. An untrimmed rectangular patch has all four corners on
            // its edges, while a disc cut from the same patch leaves them outside.
            if (nearest > kRebuildCornerOff)
                return true;
        }
    return false;
}

} // namespace

bool AcisCountTolerantTopology(DrawingEntity* entity, int16_t, int32_t* edges, int32_t* vertices) {
    // AcisCountTopology answers 0 for a missing body or a failed query, so either case reads as no
    // tolerant topology.
    const int32_t e = AcisCountTopology(entity, kRebuildTolerantEdges);
    const int32_t v = AcisCountTopology(entity, kRebuildTolerantVertices);
    if (edges)
        *edges = e;
    if (vertices)
        *vertices = v;
    return e > 0 || v > 0;
}

bool AcisIsIrregularFace(DrawingEntity* surface, int32_t* loops) {
    ENTITY* kernelEntity = AcisGetEntity(surface);
    if (!kernelEntity || !is_BODY(kernelEntity))
        return false;
    auto* body = static_cast<BODY*>(kernelEntity);
    ENTITY_LIST loopList;
    if (api_get_loops(body, loopList).ok() && loops)
        *loops = loopList.count();
    // Several loops mean a hole or more than one face. Past this point there is at most one loop,
    // and only the first face is examined.
    if (loopList.count() > 1)
        return true;
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    if (faces.count() == 0)
        return false;
    auto* face = static_cast<FACE*>(faces[0]);
    if (!face->geometry())
        return false;
    // A plane is irregular whatever its outline. A cone or spline that passes its own test still
    // goes on to the corner test, as do the other surface types.
    switch (face->geometry()->identity(2)) {
    case PLANE_TYPE:
        return true;
    case CONE_TYPE:
        if (ConeWithOpenArc(face))
            return true;
        break;
    case SPLINE_TYPE:
        if (LowDegreeSpline(face))
            return true;
        break;
    default:
        break;
    }
    return CornerOffEdges(face, body);
}

int16_t AcisEdgeCurveById(DrawingEntity* entity, int32_t edgeId, CurveEntity** out) {
    if (!out)
        return 0;
    *out = nullptr;
    ENTITY* body = AcisGetEntity(entity);
    auto* edge = body ? static_cast<EDGE*>(AcisFindEdgeById(body, edgeId, 0)) : nullptr;
    if (!edge)
        return 0;
    // The edge is stored in the body's space, so the body's placement goes into the conversion to
    // give a curve in model space.
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    if (!AcisEdgeToCurveEntity(edge, placement, 6, entity->attributes.resolutionLevel, out) || !*out)
        return 0;
    (*out)->edgeId = edgeId;
    return 1;
}

int16_t AcisTangentCover(SurfaceEntity* surface, DynArray* boundaries, DynArray* guides) {
    if (!surface || !boundaries || boundaries->GetCount() == 0)
        return 0;
    // Reports are silenced only around the patch call and then restored to the caller's setting,
    // which may already have been off.
    const int16_t reports = gAcisReportErrors;
    gAcisReportErrors = 0;
    const int16_t covered = AcisPatchFromBoundary(surface, boundaries, guides);
    gAcisReportErrors = reports;
    return covered;
}
