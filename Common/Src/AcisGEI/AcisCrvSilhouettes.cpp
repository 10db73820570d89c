// Wireframes of solids and surfaces as curve entities: every body edge with the ids of its faces, and the
// silhouettes of curved faces seen from a point towards another.
#include "AcisGEI/AcisCrv.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/CurveEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

#include "Kernel/Api.h"

#include <algorithm>

namespace {

void RaiseGrowStep(DynArray* array, int count) {
    // A null array or a count of zero leaves the step alone, so a body without edges or faces
    // never sets a step of zero.
    if (array && count > 0)
        array->SetGrowStep(std::max(count, 1));
}

// The silhouette edges of one face converted and appended with the face's id; false when the kernel
// refused the face (the curves made before stay).
bool AppendSilhouettes(FACE* face, const SPAtransf& placement, const SPAposition& from, const SPAposition& to,
                       int16_t mode, int level, DynArray* out) {
    ENTITY_LIST edges;
    if (!api_silhouette_edges(face, placement, from, to, 0, edges).ok())
        return false;
    const int32_t faceId = AcisGetId(face);
    for (int i = 0; i < edges.count(); ++i) {
        CurveEntity* curve = nullptr;
        // The placement already went into the silhouette call, so the conversion gets an identity
        // transform; passing it again would place the curves twice.
        if (AcisEdgeToCurveEntity(static_cast<EDGE*>(edges[i]), SPAtransf(), mode, level, &curve) && curve) {
            curve->firstFaceId = faceId;
            // A silhouette lies on one face and is no edge of the body, hence no second face and
            // no edge id.
            curve->secondFaceId = 0;
            curve->edgeId = 0;
            out->Append(curve);
        }
        // The kernel edge only served the conversion, so it goes whether or not a curve came of
        // it.
        api_del_entity(edges[i]);
    }
    return true;
}

} // namespace

void AcisEdgeCurveWithIds(EDGE* edge, const SPAtransf& transform, int16_t mode, int level, DynArray* out) {
    CurveEntity* curve = nullptr;
    if (!edge || !out || !AcisEdgeToCurveEntity(edge, transform, mode, level, &curve) || !curve)
        return;
    out->Append(curve);
    ENTITY_LIST faces;
    api_get_faces(edge, faces);
    // The array holds the pointer, so ids set after the append reach the stored curve. An edge
    // with one face gets 0 as its second id, and an edge without faces gets 0 for both.
    curve->firstFaceId = faces.count() > 0 ? AcisGetId(faces[0]) : 0;
    curve->secondFaceId = faces.count() > 1 ? AcisGetId(faces[1]) : 0;
    curve->edgeId = AcisGetId(edge);
}

int16_t AcisSilhouetteEdges(ENTITY* body, int16_t makeSplines, int level, int16_t faceSelection,
                            const Vec3* from, const Vec3* to, DynArray* edgeCurves,
                            DynArray* silhouetteCurves) {
    if (!body)
        return 0;
    // Mode 6 makes AcisEdgeToNurbCurveEntity try a control-point spline first, while 4 goes
    // straight to a copy of the kernel edge.
    const int16_t mode = makeSplines ? 6 : 4;
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    if (edgeCurves) {
        ENTITY_LIST edges;
        api_get_edges(body, edges);
        RaiseGrowStep(edgeCurves, edges.count());
        for (int i = 0; i < edges.count(); ++i)
            AcisEdgeCurveWithIds(static_cast<EDGE*>(edges[i]), placement, mode, level, edgeCurves);
    }
    bool allFaces = true;
    // Without an output array, a selection or either point this part is skipped and the result
    // stays 1.
    if (silhouetteCurves && faceSelection != 0 && from && to) {
        ENTITY_LIST faces;
        api_get_faces(body, faces);
        RaiseGrowStep(silhouetteCurves, faces.count());
        for (int i = 0; i < faces.count(); ++i) {
            auto* face = static_cast<FACE*>(faces[i]);
            if (!face->geometry())
                continue;
            const int type = face->geometry()->equation().type();
            const bool curved = type == cone_type || type == sphere_type || type == torus_type;
            // Selection 2 takes planes and spline surfaces too; other non-zero values keep to
            // spheres, tori and cones, cylinders being cones to the kernel.
            if (!curved && faceSelection != 2)
                continue;
            if (!AppendSilhouettes(face, placement, AcisPosition(*from), AcisPosition(*to), mode, level,
                                   silhouetteCurves))
                allFaces = false;
        }
    }
    // A face the kernel refused leaves its silhouettes out: the caller must not take the set as whole.
    return allFaces ? 1 : 0;
}

int16_t AcisEntitySilhouettes(DrawingEntity* entity, int16_t makeSplines, int16_t faceSelection,
                              const Vec3* from, const Vec3* to, DynArray* edgeCurves,
                              DynArray* silhouetteCurves) {
    ENTITY* body = AcisGetEntity(entity);
    if (!body)
        return 0;
    int16_t result = 0;
    {
        AcisInterruptGuard guard;
        guard.Suspend(0);
        result = AcisSilhouetteEdges(body, makeSplines, entity->attributes.resolutionLevel, faceSelection,
                                     from, to, edgeCurves, silhouetteCurves);
    }
    // The loop starts at index 0, so entries already in an array before the call take on the
    // entity's properties as well, and this happens even when a refused face made the result 0.
    for (DynArray* array : {edgeCurves, silhouetteCurves})
        for (int i = 0; array && i < array->GetCount(); ++i)
            CopyEntityProperties(entity, static_cast<DrawingEntity*>(array->At(i)));
    return result;
}

int16_t AcisSilhouetteCurves(DrawingEntity* entity, const Vec3& from, const Vec3& to, DynArray* out) {
    BODY* copy = nullptr;
    if (!out || !AcisCopyBody(entity, &copy) || !copy)
        return 0;
    // With no transform left on the copy, its faces are taken with the identity below. The change
    // is made to a copy so that the entity's own body keeps its placement.
    api_change_body_trans(copy, nullptr);
    ENTITY_LIST faces;
    api_get_faces(copy, faces);
    RaiseGrowStep(out, faces.count());
    for (int i = 0; i < faces.count(); ++i) {
        auto* face = static_cast<FACE*>(faces[i]);
        // No filter by surface type here, unlike AcisSilhouetteEdges: planes are asked for
        // silhouettes too. A refused face adds nothing and does not change the result.
        if (face->geometry())
            AppendSilhouettes(face, SPAtransf(), AcisPosition(from), AcisPosition(to), 6, 2, out);
    }
    api_del_entity(copy);
    return 1;
}
