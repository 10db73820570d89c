// Sections and intersections: the curves where bodies or a plane and a body meet, tagged with the faces
// they lie on, the points where a curve meets a body, and the space curve common to two swept curves.
#include "AcisGEI/AcisSections.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSrf.h"
#include "Curves/CurveEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

#include "Kernel/Api.h"
#include "Kernel/CurveOps.h"
#include "Kernel/Intersect.h"
#include "Kernel/Separate.h"
#include "Kernel/SweepOps.h"

#include <algorithm>

namespace {

constexpr double kLeastDiskRadius = 20.0;

// The radius of a disk about the plane's point that reaches past every corner of the other body's box,
// so that the section is never cut short by the disk's rim.
double DiskRadiusPast(DrawingEntity* plane, ENTITY* other) {
    if (!is_BODY(other) || !plane->points || plane->pointCount < 1)
        return kLeastDiskRadius;
    SPAtransf placement;
    AcisGetBodyTransform(other, placement);
    const SPAbox box = get_body_box(static_cast<BODY*>(other), nullptr, 0) * placement;
    if (box.empty())
        return kLeastDiskRadius;
    const SPAposition at(plane->points[0].x, plane->points[0].y, plane->points[0].z);
    double farthest = 0;
    for (int i = 0; i < 8; ++i) {
        const SPAposition corner((i & 1 ? box.high() : box.low()).x(), (i & 2 ? box.high() : box.low()).y(),
                                 (i & 4 ? box.high() : box.low()).z());
        farthest = std::max(farthest, (corner - at).len());
    }
    return std::max(kLeastDiskRadius, farthest + 1.0);
}

void DeleteCurvesFrom(DynArray& curves, int from) {
    for (int i = curves.GetCount() - 1; i >= from; --i) {
        static_cast<DrawingEntity*>(curves.At(i))->DeleteThis(1);
        curves.RemoveAt(i);
    }
}

} // namespace

int16_t AcisSliceWithBody(DrawingEntity* first, DrawingEntity* second, DynArray* curves) {
    if (!first || !second || first == second || !curves)
        return 0;
    ENTITY* a = AcisGetEntity(first);
    ENTITY* b = AcisGetEntity(second);
    // An infinite plane holds no body: it takes part as a disk made for this slice only.
    BODY* diskA = a ? nullptr : AcisMakePlanarDisk(first, DiskRadiusPast(first, b));
    BODY* diskB = b ? nullptr : AcisMakePlanarDisk(second, DiskRadiusPast(second, a));
    ENTITY* bodyA = a ? a : diskA;
    ENTITY* bodyB = b ? b : diskB;
    int16_t result = 0;
    BODY* graph = nullptr;
    if (is_BODY(bodyA) && is_BODY(bodyB) &&
        api_slice(static_cast<BODY*>(bodyA), static_cast<BODY*>(bodyB), nullptr, graph).ok() && graph) {
        result = AcisSilhouetteEdges(graph, 1, first->attributes.resolutionLevel, 0, nullptr, nullptr, curves,
                                     nullptr);
        AcisTagSectionCurves(graph, static_cast<BODY*>(bodyA), curves);
        api_clean_wire(graph);
        api_del_entity(graph);
    }
    // The slice only reads the entities' bodies; they are not cleaned, so their faces and ids stay.
    for (BODY* disk : {diskA, diskB})
        if (disk)
            api_del_entity(disk);
    return result;
}

int16_t AcisPlanarSection(DrawingEntity* entity, const double point[3], const double normal[3],
                          DynArray* curves) {
    // The slice reads the body and leaves it as it was: no working copy is needed, and a solid of many
    // faces cut by many planes would pay for one each time.
    ENTITY* kernelEntity = entity ? AcisGetEntity(entity) : nullptr;
    if (!kernelEntity || kernelEntity->identity() != BODY_TYPE || !point || !normal || !curves)
        return 0;
    auto* body = static_cast<BODY*>(kernelEntity);
    int16_t result = 0;
    BODY* graph = nullptr;
    const SPAposition root(point[0], point[1], point[2]);
    const SPAunit_vector direction = AcisUnitVectorFromPoint(Vec3{normal[0], normal[1], normal[2]});
    if (api_planar_slice(body, root, direction, graph).ok() && graph) {
        result = AcisSilhouetteEdges(graph, 1, entity->attributes.resolutionLevel, 0, nullptr, nullptr,
                                     curves, nullptr);
        AcisTagSectionCurves(graph, body, curves);
        api_clean_wire(graph);
        api_del_entity(graph);
    }
    return result;
}

void AcisTagSectionCurves(BODY* graph, BODY* body, DynArray* curves) {
    if (!graph || !body || !curves)
        return;
    ENTITY_LIST edges, faces;
    api_get_edges(graph, edges);
    api_get_faces(body, faces);
    // Curve i belongs to edge i only when the list holds nothing but this section's curves.
    if (curves->GetCount() != edges.count())
        return;
    for (int i = 0; i < edges.count(); ++i) {
        for (int j = 0; j < faces.count(); ++j) {
            if (!AcisEdgeLiesOnFace(static_cast<EDGE*>(edges[i]), static_cast<FACE*>(faces[j])))
                continue;
            auto* curve = static_cast<CurveEntity*>(curves->At(i));
            curve->firstFaceId = curve->edgeId = AcisGetId(faces[j]);
            break;
        }
    }
}

int16_t AcisEdgeLiesOnFace(EDGE* edge, FACE* face) {
    if (!edge || !face || !edge->geometry() || !face->geometry())
        return 0;
    // The section graph and the cut body need not share a placement: the edge's points are taken into
    // the face's own space before they are compared with its surface.
    SPAtransf edgePlacement, facePlacement;
    AcisGetBodyTransform(edge, edgePlacement);
    AcisGetBodyTransform(face, facePlacement);
    const SPAtransf toFace = edgePlacement * facePlacement.inverse();
    int16_t lies = 1;
    API_BEGIN
    const curve& path = edge->geometry()->equation();
    const surface& sheet = face->geometry()->equation();
    const double s = edge->start_param(), e = edge->end_param();
    // A reversed edge's range is its curve's range negated.
    const double sign = edge->sense() == REVERSED ? -1.0 : 1.0;
    for (int i = 0; i <= 5 && lies; ++i) {
        const double t = s + i * 0.2 * (e - s);
        const SPAposition p = path.eval_position(sign * t) * toFace;
        SPAposition foot;
        sheet.point_perp(p, foot);
        if ((p - foot).len() > 0.0001)
            lies = 0;
    }
    API_END
    return lies;
}

int16_t AcisIntersectCurveBody(DrawingEntity* entity, DrawingEntity* curve, int16_t most, Vec3* points,
                               int16_t* count) {
    if (count)
        *count = 0;
    ENTITY* body = AcisGetEntity(entity);
    if (!body || !count || (most > 0 && !points))
        return 0;
    EDGE* edge = nullptr;
    if (!curve || !AcisMakeEdge(curve, &edge) || !edge)
        return 1;
    ENTITY_LIST faces;
    const outcome listed = api_get_faces(body, faces);
    int16_t found = 0;
    bool failed = false;
    for (int i = 0; i < faces.count() && found < most && !failed; ++i) {
        ENTITY_LIST hits;
        failed = !api_edfa_int(edge, static_cast<FACE*>(faces[i]), hits).ok();
        for (int j = 0; j < hits.count(); ++j) {
            if (hits[j]->identity(1) == VERTEX_TYPE && found < most && !failed)
                AcisPointFromPosition(points[found++], static_cast<VERTEX*>(hits[j])->geometry()->coords());
            api_del_entity(hits[j]);
        }
    }
    api_del_entity(edge);
    if (failed)
        return 0;
    if (!listed.ok()) {
        AcisReportError(listed, nullptr);
        return 0;
    }
    *count = found;
    return 1;
}

int16_t AcisIntersectSweptCurves(DrawingEntity* first, DrawingEntity* second, const double firstDirection[3],
                                 const double secondDirection[3], CurveEntity** out) {
    if (out)
        *out = nullptr;
    if (!first || !second || !firstDirection || !secondDirection || !out)
        return 0;
    BODY* sheetA = nullptr;
    BODY* sheetB = nullptr;
    BODY* graph = nullptr;
    if (AcisMakeWire(first, &sheetA) && sheetA && AcisMakeWire(second, &sheetB) && sheetB) {
        sweep_options options;
        options.set_simplify(0);
        api_rsw_wire_vec(sheetA, SPAvector(firstDirection[0], firstDirection[1], firstDirection[2]),
                         &options);
        api_rsw_wire_vec(sheetB, SPAvector(secondDirection[0], secondDirection[1], secondDirection[2]),
                         &options);
        api_body_to_2d(sheetA);
        api_body_to_2d(sheetB);
        api_slice(sheetA, sheetB, nullptr, graph);
        DynArray made;
        AcisSilhouetteEdges(graph, 1, first->attributes.resolutionLevel, 0, nullptr, nullptr, &made, nullptr);
        if (made.GetCount() > 0) {
            *out = static_cast<CurveEntity*>(made.At(0));
            // Only the first piece is handed back; the others would belong to no one.
            DeleteCurvesFrom(made, 1);
        }
    }
    for (BODY* body : {graph, sheetA, sheetB})
        if (body)
            api_del_entity(body);
    return *out ? 1 : 0;
}
