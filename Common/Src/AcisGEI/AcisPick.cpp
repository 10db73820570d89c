// Picking and face evaluation.
#include "AcisGEI/AcisPick.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisTransform.h"
#include "Dialogs/EdgePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Views/ViewRecord.h"

#include "Kernel/Api.h"

#include <algorithm>
#include <cmath>

// Answers ray, box and point queries on kernel bodies, evaluates faces at (u, v), and draws single
// faces or edges. Callers work in model space while surfaces and curves are stored untransformed,
// so a point goes through the inverse of the owning body's placement before a surface or curve is
// asked about it, and results come back through the placement itself. Functions that take a
// drawing entity first fetch its kernel entity and then hand over to those that take a body. Box
// picking also reads the current view and borrows the application's scratch points, and the
// nearest-face search watches the application's interrupt code.
void AcisGetBodyTransform(ENTITY* entity, SPAtransf& out) {
    if (!entity)
        return;
    ENTITY* owner = nullptr;
    out = SPAtransf();
    if (!api_get_owner(entity, owner).ok() || !is_BODY(owner))
        return;
    if (TRANSFORM* placement = static_cast<BODY*>(owner)->transform())
        out = placement->transform();
}

// Unlike the forward transform, nothing is reset to identity here: with no owning body, or a body
// without a placement, the output keeps what the caller put in it, so it must be initialised
// before the call.
void AcisGetInverseBodyTransform(ENTITY* entity, SPAtransf& out) {
    ENTITY* owner = nullptr;
    if (!entity || !api_get_owner(entity, owner).ok() || !is_BODY(owner))
        return;
    if (TRANSFORM* placement = static_cast<BODY*>(owner)->transform())
        out = placement->transform().inverse();
}

namespace {

// Both the cap on the faces kept and the size of the local hit arrays below. A caller's own arrays
// need at least this many elements.
constexpr int kMostFaceHits = 20;
constexpr int32_t kMostPickVertices = 500;

BODY* OwningBody(ENTITY* entity) {
    ENTITY* owner = nullptr;
    if (!entity || !api_get_owner(entity, owner).ok() || !is_BODY(owner))
        return nullptr;
    return static_cast<BODY*>(owner);
}

// The face's outward normal at (u, v) in model space: the surface's normal, turned round on a reversed
// face, then by the body's placement.
void FaceNormal(FACE* face, const SPAtransf& placement, const SPApar_pos& at, Vec3& normal) {
    // The face must have geometry; callers check that first.
    const SPAunit_vector n = face->geometry()->equation().eval_normal(at);
    const double sense = face->sense() == REVERSED ? -1.0 : 1.0;
    // A vector is turned and scaled by the placement but not moved by its translation. Scaling can
    // change its length, which is why it is normalised afterwards.
    const SPAvector turned = SPAvector(sense * n.x(), sense * n.y(), sense * n.z()) * placement;
    normal.Set(turned.x(), turned.y(), turned.z());
    normal.Normalize(normal);
}

// The face's (u, v) at a model point, on its untransformed surface.
SPApar_pos FaceParams(FACE* face, const SPAtransf& placement, const Vec3& hit) {
    // A face without a surface answers (0, 0), so callers that need a real parameter must test the
    // geometry themselves.
    if (!face->geometry())
        return SPApar_pos(0, 0);
    return face->geometry()->equation().param(SPAposition(hit.x, hit.y, hit.z) * placement.inverse());
}

// The face's (u, v) at a model point, and its outward normal there in model space.
void FaceParamsAndNormal(FACE* face, const SPAtransf& placement, const Vec3& hit, double uv[2],
                         Vec3& normal) {
    const SPApar_pos at = FaceParams(face, placement, hit);
    uv[0] = at.u;
    uv[1] = at.v;
    if (face->geometry())
        FaceNormal(face, placement, at, normal);
}

} // namespace

// Asks the kernel for at most 40 hits and keeps the first 20 that are faces, in the kernel's
// order. The direction must have unit length, because the kernel is given a unit vector and its
// parameters are multiplied back onto the caller's direction.
int16_t AcisRayHitFaces(BODY* body, const Vec3& start, const Vec3& direction, double radius, Vec3* points,
                        double (*uv)[2], Vec3& normal, int32_t* faceIds, FACE** firstFace, int32_t* count) {
    if (count)
        *count = 0;
    if (!body)
        return 0;
    ENTITY_LIST hits;
    double* parameters = nullptr;
    const outcome result = api_ray_test_body(
        SPAposition(start.x, start.y, start.z), SPAunit_vector(direction.x, direction.y, direction.z),
        radius == 0 ? 0.001 : radius, kMostRayHits, body, hits, parameters);
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    int32_t kept = 0;
    // The checks on the result and the parameter array sit in the loop condition so that a failed
    // call still reaches the clean-up and the count below.
    for (int i = 0; result.ok() && parameters && i < hits.count() && kept < kMostFaceHits; ++i) {
        // Other hits are passed over without using up a place. If hits[0] is not a face and
        // hits[1] is, parameters[1] produces points[0], so inputs are indexed by i and outputs by
        // kept.
        if (!is_FACE(hits[i]))
            continue;
        auto* face = static_cast<FACE*>(hits[i]);
        // For a start of (0, 0, 10), a direction of (0, 0, -1) and a parameter of 4, the point is
        // (0, 0, 6).
        const Vec3 hit = start + parameters[i] * direction;
        if (points)
            points[kept] = hit;
        if (faceIds)
            faceIds[kept] = AcisGetId(face);
        // Every face keeps its own (u, v): pick candidates of the later faces carry them too.
        if (uv) {
            const SPApar_pos at = FaceParams(face, placement, hit);
            uv[kept][0] = at.u;
            uv[kept][1] = at.v;
        }
        // The normal and the face pointer describe the first kept face only; when no face is met,
        // both stay as the caller left them.
        if (kept == 0) {
            if (face->geometry())
                FaceNormal(face, placement, FaceParams(face, placement, hit), normal);
            if (firstFace)
                *firstFace = face;
        }
        ++kept;
    }
    // The parameter array comes from the kernel and has to be given back through its own
    // allocator, even when no face was kept.
    if (parameters)
        acis_discard(parameters, 0, 0);
    if (count)
        *count = kept;
    return kept > 0 ? 1 : 0;
}

// Reuses the ordinary point test by lending the entity the body's vertices for one call. The
// vertices lie in the shared scratch buffer, so whatever that buffer held before is overwritten.
int16_t AcisPickVertexOfBody(DrawingEntity* entity, SelectRequest* request, PickBox* box,
                             PickRecord* record) {
    if (!entity || !gAppState || !gAppState->scratchPoints || !AcisGetEntity(entity))
        return 0;
    // The smaller of 500 and the buffer's capacity is asked for, so the shared buffer cannot be
    // overrun; vertices beyond that number are not tested.
    const int32_t count = AcisGetVertices(entity, gAppState->scratchPoints,
                                          std::min<int32_t>(kMostPickVertices, gAppState->scratchCapacity));
    // The body's vertices stand in for the entity's own points while they are tested.
    Vec3* ownPoints = entity->points;
    const int32_t ownCount = entity->pointCount;
    entity->points = gAppState->scratchPoints;
    entity->pointCount = count;
    const int16_t hit = PickVertices(entity, request, box, record);
    // The entity's own points must be put back whether or not there was a hit, or it would go on
    // pointing into the scratch buffer, which the next user overwrites.
    entity->points = ownPoints;
    entity->pointCount = ownCount;
    if (hit)
        record->pickKind = kPickVertex;
    return hit;
}

// Turns the box into one ray through its centre, so a face that only crosses the box away from the
// centre is met only if it lies within the radius of that ray.
int16_t AcisPickFacesInBox(DrawingEntity* entity, PickBox* box, PickRecord* record, double radius) {
    BODY* body = OwningBody(AcisGetEntity(entity));
    if (!body || !box || !record || !gCurrentView)
        return 0;
    const ViewRecord& view = *gCurrentView;
    Vec3 centre;
    // A box from x0 = 10 to x1 = 20 gives a centre of 15 in view coordinates, which is then taken
    // into the world.
    view.ViewToWorld((box->x0 + box->x1) / 2, (box->y0 + box->y1) / 2, 0, &centre.x, &centre.y, &centre.z);
    Vec3 along = view.ref - view.eye;
    // When the eye and the reference point coincide there is no viewing direction, and normalising
    // a zero vector must be avoided.
    if (along.Length() == 0)
        return 0;
    along.Normalize(along);
    // The ray starts far behind the picked point, so that every face in front of the viewer is met.
    const double back = 100 * std::fabs(view.viewMax.x - view.viewMin.x);
    const Vec3 start = centre - back * along;
    Vec3 points[kMostFaceHits];
    double uv[kMostFaceHits][2] = {};
    int32_t ids[kMostFaceHits];
    int32_t count = 0;
    Vec3 normal;
    if (!AcisRayHitFaces(body, start, along, radius, points, uv, normal, ids, nullptr, &count))
        return 0;
    // Each face met becomes a candidate of its own, which leaves the choice between overlapping
    // faces to the pick record.
    for (int32_t k = 0; k < count; ++k)
        AddPickCandidate(record, entity, ids[k], points[k], uv[k], kPickFace);
    return 1;
}

// Vertices take precedence over faces. Bit 0x20 is in both masks: with flags 0x20 the vertices are
// tried first and the faces only if no vertex was hit, with 0x01 only vertices are tried, and with
// 0x04 or 0x08 only faces.
int16_t AcisPickBodyParts(DrawingEntity* entity, SelectRequest* request, PickBox* box, PickRecord* record,
                          double radius) {
    if (!request)
        return 0;
    if (request->partFlags & 0x21)
        if (const int16_t hit = AcisPickVertexOfBody(entity, request, box, record))
            return hit;
    if (request->partFlags & 0x2c)
        return AcisPickFacesInBox(entity, box, record, radius);
    return 0;
}

// Measures the distance from the point to each admitted face and keeps the smallest. The id is a
// filter on entry and the answer on return.
int16_t AcisPickFace(ENTITY* body, const Vec3& point, Vec3& out, double* u, double* v, int32_t* faceId) {
    ENTITY_LIST faces;
    if (!body || !faceId || !api_get_faces(body, faces).ok())
        return 0;
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    // Also the search limit: a face at this distance or farther is not found.
    double best = 1e12;
    // The winner's id is held apart until the end because *faceId is still the filter inside the
    // loop. Writing it at the first match would turn a search over all faces (-1) into a search
    // for that one face.
    int32_t bestId = *faceId;
    int16_t found = 0;
    const SPAposition at(point.x, point.y, point.z);
    for (int i = 0; i < faces.count(); ++i) {
        auto* face = static_cast<FACE*>(faces[i]);
        if (*faceId != -1 && AcisGetId(face) != *faceId)
            continue;
        SPAposition foot;
        if (api_find_cls_ptto_face(at, face, foot).ok()) {
            const double d = (foot - at).len();
            // The strict comparison keeps the earlier of two equally distant faces. With distances
            // 5, 3 and 3, the second face wins.
            if (d < best) {
                best = d;
                out.Set(foot.x(), foot.y(), foot.z());
                bestId = AcisGetId(face);
                if (face->geometry()) {
                    // The foot is in model space, so it goes back through the placement before the
                    // surface is asked for its parameters.
                    const SPApar_pos uv = face->geometry()->equation().param(foot * placement.inverse());
                    if (u)
                        *u = uv.u;
                    if (v)
                        *v = uv.v;
                }
                found = 1;
                // No later face can be nearer than zero, so the search can stop here.
                if (d == 0) {
                    *faceId = bestId;
                    return 1;
                }
            }
        }
        // The user's interrupt drops the result: *faceId is left unchanged, but the point and (u,
        // v) may already hold those of a face examined earlier.
        if (gAppState && gAppState->interruptCode == 333)
            return 0;
    }
    if (found)
        *faceId = bestId;
    return found;
}

int16_t AcisPickEntity(DrawingEntity* entity, const Vec3& point, Vec3& out, double* u, double* v,
                       int32_t* faceId) {
    ENTITY* body = AcisGetEntity(entity);
    return body ? AcisPickFace(body, point, out, u, v, faceId) : 0;
}

// The answer tells whether there is a kernel entity, not whether it has vertices: 1 with a count
// of 0 is possible.
int16_t AcisCollectVertices(DrawingEntity* entity, Vec3* buffer, int32_t n, int32_t* count) {
    if (count)
        *count = 0;
    if (!AcisGetEntity(entity))
        return 0;
    const int32_t made = AcisGetVertices(entity, buffer, n);
    if (count)
        *count = made;
    return 1;
}

int16_t AcisDrawDrawingEntity(DrawingEntity* entity) {
    if (ENTITY* kernelEntity = AcisGetEntity(entity))
        AcisDrawEntity(kernelEntity, nullptr);
    return 0;
}

int16_t AcisTouchesFace(ENTITY* entity, FACE* face) {
    if (!entity || !face)
        return 0;
    if (entity == face)
        return 1;
    ENTITY_LIST faces;
    // The lookup gives a negative index when the face is not in the list, so index 0 counts as
    // found.
    return api_get_faces(entity, faces).ok() && faces.lookup(face) >= 0 ? 1 : 0;
}

// Goes through all hits instead of trusting the first, since the ray may meet other faces of the
// body before the wanted one and may meet the wanted one more than once. The outputs are written
// only when the face is met.
int16_t AcisRayHitFace(BODY* body, FACE* face, const Vec3& start, const Vec3& direction, Vec3& point,
                       double uv[2], Vec3& normal) {
    if (!body || !face)
        return 0;
    ENTITY_LIST hits;
    double* parameters = nullptr;
    const outcome result = api_ray_test_body(SPAposition(start.x, start.y, start.z),
                                             SPAunit_vector(direction.x, direction.y, direction.z), 0.001,
                                             kMostRayHits, body, hits, parameters);
    if (!result.ok() || !parameters || hits.count() == 0) {
        if (parameters)
            acis_discard(parameters, 0, 0);
        return 0;
    }
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    double best = 2147483647.0;
    int16_t taken = 0;
    for (int i = 0; i < hits.count(); ++i) {
        if (!AcisTouchesFace(hits[i], face))
            continue;
        const Vec3 hit = start + parameters[i] * direction;
        // The distance is taken from the ray's start. If a face is hit at parameters 7 and 3 with
        // a unit direction, the hit at 3 replaces the one at 7.
        const double d = (hit - start).Length();
        if (d < best) {
            best = d;
            point = hit;
            // The wanted face is evaluated, not hits[i], because a hit also counts when it is
            // another entity that has this face among its faces.
            FaceParamsAndNormal(face, placement, hit, uv, normal);
            taken = 1;
        }
    }
    acis_discard(parameters, 0, 0);
    return taken;
}

// The answer does not show success: without geometry, or after a kernel error inside the guarded
// block, it is still 2 and the point keeps its old value.
int16_t AcisEdgeMidpoint(EDGE* edge, Vec3& point) {
    if (!edge || !edge->geometry())
        return 2;
    SPAtransf placement;
    AcisGetBodyTransform(edge, placement);
    API_BEGIN
    const curve& shape = edge->geometry()->equation();
    double start = 0, end = 0;
    shape.param_range(start, end);
    // The middle is that of the parameter range, so a range of 0 to 10 is evaluated at 5. On a
    // curve with uneven parametrisation this need not be halfway along its length.
    AcisPointFromPosition(point, shape.eval_position((start + end) / 2) * placement);
    API_END
    return 2;
}

int16_t AcisRayPickEdge(BODY* body, const Vec3& start, const Vec3& direction, double radius, Vec3& point,
                        Vec3& midpoint, int32_t* edgeId) {
    if (!body)
        return 0;
    ENTITY_LIST edges;
    double* parameters = nullptr;
    const outcome result = api_get_ents(SPAposition(start.x, start.y, start.z),
                                        SPAunit_vector(direction.x, direction.y, direction.z), radius,
                                        EDGE_TYPE, body, edges, parameters);
    if (!result.ok() || !parameters || edges.count() == 0) {
        if (parameters)
            acis_discard(parameters, 0, 0);
        return 0;
    }
    // The kernel is asked for edges only, which makes the cast valid. The first entry is taken
    // without comparing the others.
    auto* edge = static_cast<EDGE*>(edges[0]);
    // For now this is a point on the ray, up to the radius away from the edge. It is computed
    // before the parameters are given back on the next line.
    point = start + parameters[0] * direction;
    acis_discard(parameters, 0, 0);
    if (edgeId)
        *edgeId = AcisGetId(edge);
    if (!edge->geometry())
        return 1;
    // The foot is found on the untransformed curve and taken back into model space.
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    const curve& shape = edge->geometry()->equation();
    SPAposition foot;
    // When no perpendicular foot is found, the point on the ray stands as the answer.
    if (shape.point_perp(SPAposition(point.x, point.y, point.z) * placement.inverse(), foot))
        AcisPointFromPosition(point, foot * placement);
    if (shape.type() != straight_type)
        return 1;
    AcisEdgeMidpoint(edge, midpoint);
    return 2;
}

// The direction comes before the start here, while the functions it calls take the start first.
// Both have the same type, so the compiler does not catch a swap.
int16_t AcisRayPickFace(DrawingEntity* entity, int16_t mode, const Vec3& direction, const Vec3& start,
                        double radius, Vec3 points[2], Vec3& normal, double* u, double* v, int32_t* id) {
    normal.Set(0, 0, 1);
    BODY* body = OwningBody(AcisGetEntity(entity));
    if (!body || !points)
        return 0;
    switch (mode) {
    case 1: {
        Vec3 hit[kMostFaceHits];
        double uv[kMostFaceHits][2] = {};
        int32_t ids[kMostFaceHits];
        int32_t count = 0;
        // Mode 1 ignores the caller's radius and passes 0, which the ray test replaces by 0.001.
        if (!AcisRayHitFaces(body, start, direction, 0, hit, uv, normal, ids, nullptr, &count))
            return 0;
        points[0] = hit[0];
        if (u)
            *u = uv[0][0];
        if (v)
            *v = uv[0][1];
        if (id)
            *id = ids[0];
        return 1;
    }
    case 2: {
        int32_t edgeId = -1;
        // The result is passed on unchanged: 2 tells the caller that the edge is straight and
        // points[1] may be read. The normal stays (0, 0, 1) in this mode.
        const int16_t found = AcisRayPickEdge(body, start, direction, radius, points[0], points[1], &edgeId);
        if (found && id)
            *id = edgeId;
        return found;
    }
    case 3: {
        // In mode 3 the id is an input, so a null pointer means that there is no face to look for
        // and the answer is 0.
        auto* face = static_cast<FACE*>(id ? AcisFindFaceById(body, *id, 0) : nullptr);
        double uv[2] = {0, 0};
        if (!face || !AcisRayHitFace(body, face, start, direction, points[0], uv, normal))
            return 0;
        if (u)
            *u = uv[0];
        if (v)
            *v = uv[1];
        return 1;
    }
    default:
        return 0;
    }
}

int16_t AcisCircleEdgeById(DrawingEntity* entity, int32_t edgeId, Vec3* centre, double* radius, double* sweep,
                           Vec3* normal) {
    ENTITY* body = AcisGetEntity(entity);
    if (!body)
        return 0;
    auto* edge = static_cast<EDGE*>(AcisFindEdgeById(body, edgeId, 0));
    if (!edge)
        return 0;
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    return AcisCircleEdgeParameters(edge, placement, centre, radius, sweep, normal);
}

namespace {

// Offset that marks (u, v) as fractions of the face's parameter box.
constexpr double kRelativeOffset = 1000;

} // namespace

int16_t AcisEvalFace(ENTITY* body, int32_t faceId, double u, double v, Vec3& position, Vec3& normal) {
    if (!body)
        return 0;
    FACE* face = nullptr;
    if (faceId == -1) {
        // With an id of -1 the choice is the first face in the kernel's own order, which makes
        // this most useful for bodies of one face.
        ENTITY_LIST faces;
        if (api_get_faces(body, faces).ok() && faces.count() > 0)
            face = static_cast<FACE*>(faces[0]);
    } else {
        face = static_cast<FACE*>(AcisFindFaceById(body, faceId, 0));
    }
    if (!face || !face->geometry())
        return 0;
    const surface& shape = face->geometry()->equation();
    // Both values must reach the offset; if only one does, both are taken as plain surface
    // parameters.
    if (u >= kRelativeOffset && v >= kRelativeOffset) {
        SPAinterval uRange, vRange;
        API_BEGIN
        const SPAbox box = get_face_box(face);
        // The face's box bounds the range, since a surface such as a plane has no limits of its
        // own.
        uRange = shape.param_range_u(box);
        vRange = shape.param_range_v(box);
        // With a u range from 2 to 6, an input of 1000.25 becomes 2 + 4 * 0.25 = 3.
        API_END
        u = uRange.start_pt() + (uRange.end_pt() - uRange.start_pt()) * (u - kRelativeOffset);
        v = vRange.start_pt() + (vRange.end_pt() - vRange.start_pt()) * (v - kRelativeOffset);
    }
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    AcisPointFromPosition(position, shape.eval_position(SPApar_pos(u, v)) * placement);
    FaceNormal(face, placement, SPApar_pos(u, v), normal);
    return 1;
}

int16_t AcisEvalEntityFace(DrawingEntity* entity, int32_t faceId, double u, double v, Vec3& position,
                           Vec3& normal) {
    ENTITY* body = AcisGetEntity(entity);
    return body ? AcisEvalFace(body, faceId, u, v, position, normal) : 0;
}

namespace {

// The first face, else the first edge, of the entity whose id is exactly the id.
ENTITY* SubEntityWithId(ENTITY* body, int32_t id) {
    ENTITY_LIST faces;
    if (api_get_faces(body, faces).ok())
        for (int i = 0; i < faces.count(); ++i)
            if (AcisGetId(faces[i]) == id)
                return faces[i];
    ENTITY_LIST edges;
    if (api_get_edges(body, edges).ok())
        for (int i = 0; i < edges.count(); ++i)
            if (AcisGetId(edges[i]) == id)
                return edges[i];
    return nullptr;
}

} // namespace

int16_t AcisHighlightSubEntity(int32_t id, DrawingEntity* entity, int16_t colour) {
    ENTITY* body = AcisGetEntity(entity);
    ENTITY* part = body ? SubEntityWithId(body, id) : nullptr;
    if (!part)
        return 0;
    // With the flag at 0 the drawing colour is left as it is, so the caller can set its own
    // beforehand. Without preferences, colour index 0 is used.
    if (colour) {
        const EdgePrefs* prefs = gPrefsManager ? gPrefsManager->edgeGroup : nullptr;
        if (prefs)
            SYS_SetColorRGB(prefs->current[0].edgeColor);
        else
            SYS_SetColorIndex(0);
    }
    AcisDrawEntity(part, nullptr);
    return 1;
}
