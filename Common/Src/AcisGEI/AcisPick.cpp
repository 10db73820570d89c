// Picking and face evaluation.
#include "AcisGEI/AcisPick.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisId.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Views/ViewRecord.h"

#include "Kernel/Api.h"

#include <algorithm>
#include <cmath>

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

namespace {

constexpr int kMostRayHits = 40;
constexpr int kMostFaceHits = 20;
constexpr int32_t kMostPickVertices = 500;

BODY* OwningBody(ENTITY* entity) {
    ENTITY* owner = nullptr;
    if (!entity || !api_get_owner(entity, owner).ok() || !is_BODY(owner))
        return nullptr;
    return static_cast<BODY*>(owner);
}

// The face's (u, v) at a model point, and its outward normal there in model space.
void FaceParamsAndNormal(FACE* face, const SPAtransf& placement, const Vec3& hit, double uv[2],
                         Vec3& normal) {
    const surface& shape = face->geometry()->equation();
    const SPAposition own = SPAposition(hit.x, hit.y, hit.z) * placement.inverse();
    const SPApar_pos at = shape.param(own);
    uv[0] = at.u;
    uv[1] = at.v;
    const SPAunit_vector n = shape.eval_normal(at);
    const double sense = face->sense() == REVERSED ? -1.0 : 1.0;
    const SPAvector turned = SPAvector(sense * n.x(), sense * n.y(), sense * n.z()) * placement;
    normal.Set(turned.x(), turned.y(), turned.z());
    normal.Normalize(normal);
}

} // namespace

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
    for (int i = 0; result.ok() && parameters && i < hits.count() && kept < kMostFaceHits; ++i) {
        if (!is_FACE(hits[i]))
            continue;
        auto* face = static_cast<FACE*>(hits[i]);
        const Vec3 hit = start + parameters[i] * direction;
        if (points)
            points[kept] = hit;
        if (faceIds)
            faceIds[kept] = AcisGetId(face);
        if (kept == 0) {
            double at[2] = {0, 0};
            FaceParamsAndNormal(face, placement, hit, at, normal);
            if (uv) {
                uv[0][0] = at[0];
                uv[0][1] = at[1];
            }
            if (firstFace)
                *firstFace = face;
        }
        ++kept;
    }
    if (parameters)
        acis_discard(parameters, 0, 0);
    if (count)
        *count = kept;
    return kept > 0 ? 1 : 0;
}

int16_t AcisPickVertexOfBody(DrawingEntity* entity, SelectRequest* request, PickBox* box,
                             PickRecord* record) {
    if (!entity || !gAppState || !gAppState->scratchPoints || !AcisGetEntity(entity))
        return 0;
    const int32_t count = AcisGetVertices(entity, gAppState->scratchPoints,
                                          std::min<int32_t>(kMostPickVertices, gAppState->scratchCapacity));
    // The body's vertices stand in for the entity's own points while they are tested.
    Vec3* ownPoints = entity->points;
    const int32_t ownCount = entity->pointCount;
    entity->points = gAppState->scratchPoints;
    entity->pointCount = count;
    const int16_t hit = PickVertices(entity, request, box, record);
    entity->points = ownPoints;
    entity->pointCount = ownCount;
    if (hit)
        record->pickKind = kPickVertex;
    return hit;
}

int16_t AcisPickFacesInBox(DrawingEntity* entity, PickBox* box, PickRecord* record, double radius) {
    BODY* body = OwningBody(AcisGetEntity(entity));
    if (!body || !box || !record || !gCurrentView)
        return 0;
    const ViewRecord& view = *gCurrentView;
    Vec3 centre;
    view.ViewToWorld((box->x0 + box->x1) / 2, (box->y0 + box->y1) / 2, 0, &centre.x, &centre.y, &centre.z);
    Vec3 along = view.ref - view.eye;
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
    for (int32_t k = 0; k < count; ++k)
        AddPickCandidate(record, entity, ids[k], points[k], uv[k], kPickFace);
    return 1;
}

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

int16_t AcisPickFace(ENTITY* body, const Vec3& point, Vec3& out, double* u, double* v, int32_t* faceId) {
    ENTITY_LIST faces;
    if (!body || !faceId || !api_get_faces(body, faces).ok())
        return 0;
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    double best = 1e12;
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
            if (d < best) {
                best = d;
                out.Set(foot.x(), foot.y(), foot.z());
                bestId = AcisGetId(face);
                if (face->geometry()) {
                    const SPApar_pos uv = face->geometry()->equation().param(foot * placement.inverse());
                    if (u)
                        *u = uv.u;
                    if (v)
                        *v = uv.v;
                }
                found = 1;
                if (d == 0) {
                    *faceId = bestId;
                    return 1;
                }
            }
        }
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
