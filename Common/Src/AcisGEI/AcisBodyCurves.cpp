// Display curves of bodies.
#include "AcisGEI/AcisBodyCurves.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisWire.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Model/DrawingEntity.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The edge sampled along its own direction, placed by the transform; fewer than two points when the edge
// has no curve.
std::vector<Vec3> SampleEdge(EDGE* edge, const SPAtransf& transform, DrawingEntity* entity) {
    std::vector<Vec3> samples;
    if (!edge || !edge->geometry())
        return samples;
    double start = edge->start_param(), end = edge->end_param();
    // The parameter of a reversed edge is the negative of its curve's. The range is negated and
    // its ends swapped, so that start stays the smaller one: 2 to 5 becomes -5 to -2.
    if (edge->sense() == REVERSED) {
        const double first = -end;
        end = -start;
        start = first;
    }
    const curve& shape = edge->geometry()->equation();
    // At least two samples are needed, both for the division by wanted - 1 and because MakeCurve
    // refuses fewer.
    const int wanted = std::max(2, CurveSampleCount(shape.type(), entity));
    samples.reserve(size_t(wanted));
    for (int i = 0; i < wanted; ++i) {
        // Both ends are included: with five samples the fractions are 0, 0.25, 0.5, 0.75 and 1.
        // The conversion to double keeps the division from being done in integers.
        const double t = start + double(i) / (wanted - 1) * (end - start);
        Vec3 point;
        AcisPointFromPosition(point, shape.eval_position(t) * transform);
        samples.push_back(point);
    }
    return samples;
}

// A polyline curve entity (not in the drawing) through the samples, with the entity's display values.
CurveEntity* MakeCurve(const std::vector<Vec3>& samples, DrawingEntity* entity) {
    if (samples.size() < 2)
        return nullptr;
    auto* curve = new LineEntity(samples.data(), int32_t(samples.size()));
    CopyEntityProperties(entity, curve);
    return curve;
}

void Append(DynArray* list, CurveEntity* curve) {
    // The list stores the pointer itself, so it gets the address of a pointer. The pointer is made
    // a DrawingEntity* first, because that is the type the elements are read back as.
    DrawingEntity* entity = curve;
    list->Append(&entity);
}

// Whether the polyline and the samples start, pass their middle and end at the same points.
bool SameRun(const Vec3* points, int32_t count, const std::vector<Vec3>& samples) {
    // The counts must agree exactly, or the same index would not mean the same place on both
    // curves.
    if (count < 2 || int32_t(samples.size()) != count)
        return false;
    // For five points the indices are 0, 2 and 4; for two points they are 0, 0 and 1. The middle
    // point tells apart edges that share both ends, such as two halves of a circle.
    for (int32_t i : {int32_t(0), (count - 1) / 2, count - 1}) {
        // The tolerance grows with the distance from the origin, where rounding is coarser: 1e-6
        // up to length 1, and 0.001 at length 1000.
        const double tolerance = 1e-6 * std::max(1.0, points[i].Length());
        if ((points[i] - samples[size_t(i)]).Length() > tolerance)
            return false;
    }
    return true;
}

void SetFaceIds(CurveEntity* curve, EDGE* edge) {
    ENTITY_LIST faces;
    api_get_faces(edge, faces);
    // A side without a face gets 0. If more than two faces meet at the edge, only the first two
    // are recorded.
    curve->firstFaceId = faces.count() > 0 ? AcisGetId(faces[0]) : 0;
    curve->secondFaceId = faces.count() > 1 ? AcisGetId(faces[1]) : 0;
}

} // namespace

int16_t AcisSyncEdgeCurveIds(DrawingEntity* entity) {
    auto* solid = dynamic_cast<SolidEntity*>(entity);
    ENTITY* body = AcisGetEntity(entity);
    ENTITY_LIST edges;
    // Only a solid with exactly one stored curve for each edge is handled; otherwise the function
    // returns 0 with no id changed.
    if (!solid || !body || !api_get_edges(body, edges).ok() || edges.count() != solid->edgeCurves.GetCount())
        return 0;
    DynArray* edgeCurves = &solid->edgeCurves;
    SPAtransf transform;
    AcisGetBodyTransform(body, transform);
    std::vector<std::vector<Vec3>> runs;
    // The edges are sampled once in advance, since a curve that is out of place is compared with
    // one after another.
    for (int i = 0; i < edges.count(); ++i)
        runs.push_back(SampleEdge(static_cast<EDGE*>(edges[i]), transform, entity));
    for (int c = 0; c < edgeCurves->GetCount(); ++c) {
        auto* curve = static_cast<CurveEntity*>(*static_cast<DrawingEntity**>(edgeCurves->At(c)));
        if (!curve || !curve->points)
            continue;
        // The curves were made in the edges' order: the edge of the same place is tried first.
        int found =
            c < int(runs.size()) && SameRun(curve->points, curve->pointCount, runs[size_t(c)]) ? c : -1;
        // Runs only if the edge of the same place did not fit, and stops at the first one that
        // does.
        for (int e = 0; found < 0 && e < int(runs.size()); ++e)
            if (SameRun(curve->points, curve->pointCount, runs[size_t(e)]))
                found = e;
        // A curve that fits no edge keeps the ids it had, and the function still returns 1.
        if (found < 0)
            continue;
        auto* edge = static_cast<EDGE*>(edges[found]);
        curve->edgeId = AcisGetId(edge);
        SetFaceIds(curve, edge);
    }
    return 1;
}

int16_t AcisBodyCurves(DrawingEntity* entity, int mode, const Vec3& eye, const Vec3& target, DynArray* edges,
                       DynArray* silhouettes) {
    ENTITY* body = AcisGetEntity(entity);
    if (!body)
        return 0;
    SPAtransf transform;
    AcisGetBodyTransform(body, transform);
    // Mode 0 gives the edges, and any other value the silhouettes. Each mode needs only its own
    // list, so the other one may be null.
    if (mode == 0) {
        if (!edges)
            return 0;
        ENTITY_LIST list;
        if (!api_get_edges(body, list).ok())
            return 0;
        for (int i = 0; i < list.count(); ++i) {
            auto* edge = static_cast<EDGE*>(list[i]);
            CurveEntity* curve = MakeCurve(SampleEdge(edge, transform, entity), entity);
            // An edge without a curve has no samples and is left out, so the list can be shorter
            // than the number of edges.
            if (!curve)
                continue;
            curve->edgeId = AcisGetId(edge);
            SetFaceIds(curve, edge);
            Append(edges, curve);
        }
        return 1;
    }
    if (!silhouettes)
        return 0;
    ENTITY_LIST faces;
    if (!api_get_faces(body, faces).ok())
        return 0;
    for (int i = 0; i < faces.count(); ++i) {
        auto* face = static_cast<FACE*>(faces[i]);
        ENTITY_LIST found;
        if (!api_silhouette_edges(face, transform, AcisPosition(eye), AcisPosition(target), 0, found).ok()) {
            // The kernel may have put edges into the list before it failed, and they belong to
            // this function. Curves already added for earlier faces stay; BodyEdgesAndSilhouettes
            // removes them.
            AcisDeleteEntities(found);
            return 0;
        }
        // The silhouette call was given the body's transform, so its edges are already in place.
        // Sampling uses the identity, or the transform would be applied twice.
        for (int k = 0; k < found.count(); ++k)
            if (CurveEntity* curve =
                    MakeCurve(SampleEdge(static_cast<EDGE*>(found[k]), SPAtransf(), entity), entity)) {
                // A silhouette is not an edge of the body and so has no edge id; only the face it
                // lies on is recorded.
                curve->edgeId = -1;
                curve->firstFaceId = AcisGetId(face);
                Append(silhouettes, curve);
            }
        // The samples have been taken, so the kernel's working edges are no longer needed.
        AcisDeleteEntities(found);
    }
    return 1;
}

int16_t BodyEdgesAndSilhouettes(DrawingEntity* entity, int edges, int silhouetteMode, const Vec3& eye,
                                const Vec3& reference, DynArray* edgeCurves, DynArray* silhouetteCurves) {
    if ((edges && !edgeCurves) || (silhouetteMode && !silhouetteCurves) || !AcisGetEntity(entity))
        return 0;
    // The lists may already hold curves of the caller. These counts mark where the new ones begin.
    const int edgesBefore = edgeCurves ? edgeCurves->GetCount() : 0;
    const int silhouettesBefore = silhouetteCurves ? silhouetteCurves->GetCount() : 0;
    // The edges come first, and if they fail the silhouettes are not tried.
    const bool made =
        (!edges || AcisBodyCurves(entity, 0, eye, reference, edgeCurves, nullptr)) &&
        (!silhouetteMode || AcisBodyCurves(entity, 1, eye, reference, nullptr, silhouetteCurves));
    if (made)
        return 1;
    // A failure halfway leaves the lists as they came.
    auto dropFrom = [](DynArray* list, int keep) {
        // Removal works from the end and deletes each curve before its slot. A list that came with
        // three curves and grew to eight loses five and keeps its first three.
        while (list && list->GetCount() > keep) {
            delete *static_cast<DrawingEntity**>(list->At(list->GetCount() - 1));
            list->RemoveAt(list->GetCount() - 1);
        }
    };
    dropFrom(edgeCurves, edgesBefore);
    dropFrom(silhouetteCurves, silhouettesBefore);
    return 0;
}

int16_t AcisMakeIsoCurves(DrawingEntity* entity, int nu, int nv, DynArray* list) {
    ENTITY* body = AcisGetEntity(entity);
    // One positive count is enough, and a negative one is raised to 0 below: nu 4 and nv -1 gives
    // lines in one direction only.
    if (!body || !list || (nu <= 0 && nv <= 0))
        return 0;
    SPAtransf transform;
    AcisGetBodyTransform(body, transform);
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    for (int i = 0; i < faces.count(); ++i) {
        // A face whose lines cannot be made adds nothing; the other faces still get theirs.
        ENTITY_LIST lines;
        if (api_face_nu_nv_isolines(std::max(nu, 0), std::max(nv, 0), static_cast<FACE*>(faces[i]), transform,
                                    lines)
                .ok())
            for (int k = 0; k < lines.count(); ++k) {
                CurveEntity* curve = nullptr;
                // The lines were made with the body's transform, so the identity is passed here. A
                // line that cannot be converted is skipped.
                if (!AcisEdgeToCurveEntity(static_cast<EDGE*>(lines[k]), SPAtransf(), 6,
                                           entity->attributes.resolutionLevel, &curve) ||
                    !curve)
                    continue;
                CopyEntityProperties(entity, curve);
                curve->edgeId = -1;
                curve->firstFaceId = AcisGetId(faces[i]);
                Append(list, curve);
            }
        // Done after a failure as well, because the list may be partly filled.
        AcisDeleteEntities(lines);
    }
    return 1;
}

int16_t AcisGetEntityBox(DrawingEntity* entity, int16_t extend, Vec3& minimum, Vec3& maximum) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    // An entity of this family may have no kernel entity yet; one is then made on demand so that
    // it can be measured.
    if (!kernelEntity && entity && entity->GetFamily() == 1)
        kernelEntity = AcisGetOrMakeEntity(entity);
    if (!is_BODY(kernelEntity) && !is_EDGE(kernelEntity))
        return 0;
    SPAbox box;
    // This macro pair declares the outcome named result that is tested below, and kernel errors
    // raised in between end up in it. The box is declared outside so that it outlives the block.
    API_BEGIN
    if (is_BODY(kernelEntity)) {
        SPAtransf transform;
        AcisGetBodyTransform(kernelEntity, transform);
        box = get_body_box(static_cast<BODY*>(kernelEntity), nullptr, 0) * transform;
    } else {
        // The transform belongs to a body, so a bare edge is measured where it lies.
        box = get_edge_box(static_cast<EDGE*>(kernelEntity), nullptr, 1);
    }
    API_END
    if (!result.ok() || box.empty())
        return 0;
    Vec3 corners[8];
    const SPAposition low = box.low(), high = box.high();
    MakeBoxCorners(Vec3{low.x(), low.y(), low.z()}, Vec3{high.x(), high.y(), high.z()}, corners);
    // The caller's minimum and maximum are passed on only here, so every return of 0 leaves them
    // as they were.
    ExtendBoundingBox(corners, 8, extend == 0, uint8_t(extend), minimum, maximum);
    return 1;
}

int32_t AcisGetVertices(DrawingEntity* entity, Vec3* buffer, int32_t capacity) {
    ENTITY* body = AcisGetEntity(entity);
    if (!body || !buffer)
        return 0;
    SPAtransf transform;
    AcisGetBodyTransform(body, transform);
    ENTITY_LIST vertices;
    if (!api_get_vertices(body, vertices).ok())
        return 0;
    int32_t n = 0;
    // A vertex without a point takes no slot, so the buffer has no gaps. The result is the number
    // written, not the number of vertices: a cube with capacity 4 fills four entries and returns
    // 4.
    for (int i = 0; i < vertices.count() && n < capacity; ++i)
        if (APOINT* at = static_cast<VERTEX*>(vertices[i])->geometry())
            AcisPointFromPosition(buffer[n++], at->coords() * transform);
    return n;
}
