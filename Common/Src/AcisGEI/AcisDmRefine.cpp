// Subdivision, splits and degree elevation of surfaces and curves through deformable models.
#include "AcisGEI/AcisDmRefine.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisDm.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisPatch.h"
#include "AcisGEI/AcisSplineSurface.h"
#include "Curves/ACurveEntity.h"
#include "Curves/NurbDataClass.h"
#include "Platform/SysSound.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"

#include "Kernel/Api.h"
#include "Kernel/Deform.h"

#include <algorithm>
#include <vector>

namespace {

// Size of the fixed buffer in AcisDmSplitCurve; the count there has to be brought within it before
// any parameter is copied.
constexpr int16_t kMaxCurveSplits = 30;

// Automatic elevation off for the scope, and on again whichever way it ends.
class ElevationOff {
public:
    // A failed switch is only remembered, not raised. AcisDmSplitSurfaceAt is the one user that
    // asks for it, and it beeps and goes on.
    ElevationOff() { ok_ = api_dm_auto_elevate(0).ok(); }
    // The switch is global and is set to on, not back to an earlier state, so an inner scope that
    // ends would turn elevation on for an outer one still running.
    ~ElevationOff() { api_dm_auto_elevate(1); }
    ElevationOff(const ElevationOff&) = delete;
    ElevationOff& operator=(const ElevationOff&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// The face's u and v ranges over its box, (1, 0) each when they cannot be had.
void FaceBoxRanges(FACE* face, SPAinterval& u, SPAinterval& v) {
    u = v = SPAinterval(1.0, 0.0);
    outcome own;
    AcisApiBlock(own, [&] {
        // A surface such as a plane has no bounds of its own, so the ranges are asked for over the
        // face's box.
        const SPAbox box = get_face_box(face);
        const surface& s = face->geometry()->equation();
        u = s.param_range_u(box);
        v = s.param_range_v(box);
    });
}

// Maps a surface parameter to the unit domain that the deformable model is split in: 3 in the
// range 2 to 6 gives (3 - 2) / (6 - 2) = 0.25. Nothing is clamped, so a value outside the range
// lands outside 0 to 1, and callers that mind must test for it.
double Normalised(double t, const SPAinterval& range) {
    return (t - range.start_pt()) / (range.end_pt() - range.start_pt());
}

// The entity's body copied and made of spline faces with its placement folded in; null when none.
BODY* PreparedCopy(DrawingEntity* entity) {
    BODY* copy = nullptr;
    if (!AcisCopyBody(entity, &copy) || !copy)
        return nullptr;
    // The conversion may answer with the copy itself or with another entity. In the second case
    // the copy is no longer needed and is deleted here, so that one body at most is left for the
    // caller, who then owns it.
    ENTITY* prepared = AcisUnhookFacesToSpline(copy, &entity);
    if (prepared != copy)
        api_del_entity(copy);
    if (!is_BODY(prepared)) {
        if (prepared)
            api_del_entity(prepared);
        return nullptr;
    }
    return static_cast<BODY*>(prepared);
}

// A new surface entity of the body, not in the drawing.
SurfaceEntity* NewSurface(BODY* body) {
    auto* made = new SurfaceEntity;
    // The body goes over to the new entity here, so callers must not delete it afterwards; their
    // deletions all lie on paths that end before this call.
    AcisAttachBody(made, body, 0);
    made->attributes.subtype = 225;
    return made;
}

} // namespace

void AcisDmSplitAt(ATTRIB_DM2ACIS* attribute, int tag, int16_t count, double u, double v) {
    outcome own;
    AcisApiBlock(own, [&] {
        int error = 0, counts[2] = {0, 0};
        // The return value, not the counts, is what matters: it is the domain dimension that
        // Split_dmod takes first.
        const int r = attribute->Get_elem_count(error, counts, tag);
        std::vector<SPApar_pos> points;
        if (count <= 0)
            points.emplace_back(u, v);
        // The points run along the diagonal of the unit domain: count 4 gives (0.25, 0.25), (0.5,
        // 0.5) and (0.75, 0.75), while count 1 gives none.
        for (int k = 1; k < count; ++k)
            points.emplace_back(double(k) / count, double(k) / count);
        attribute->Split_dmod(r, static_cast<int>(points.size()), points.data(), tag);
    });
}

int16_t AcisDmDeformFaces(DrawingEntity* entity, int16_t count, double u, double v) {
    // No copy of a body means nothing was subdivided.
    BODY* body = PreparedCopy(entity);
    if (!body)
        return 0;
    AcisDmStartWhenNeeded();
    api_change_body_trans(body, nullptr, 0);
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    ElevationOff off;
    // Every face of the one prepared body is refined, and the body is bound once, so that a surface of
    // several faces keeps them all.
    for (int i = 0; i < faces.count(); ++i) {
        FACE* face = static_cast<FACE*>(faces[i]);
        SPAinterval rangeU, rangeV;
        FaceBoxRanges(face, rangeU, rangeV);
        outcome result;
        ATTRIB_DM2ACIS* attribute = AcisDmFreshModel(face, result);
        if (!attribute) {
            // The faces refined so far live only in the copy, so deleting it drops them together
            // and the entity is untouched.
            api_del_entity(body);
            return 0;
        }
        // The same (u, v) is scaled by each face's own range: u = 3 becomes 0.25 on a face over 2
        // to 6 and 0.75 on one over 0 to 4. With a count above 0 these values are not used.
        AcisDmSplitAt(attribute, 2, count, Normalised(u, rangeU), Normalised(v, rangeV));
        AcisDmSolveAndCommit(attribute);
    }
    AcisAttachBody(entity, body, 0);
    return 1;
}

int16_t AcisDmSplitSurfaceAt(DrawingEntity* entity, int16_t direction, double parameter,
                             SurfaceEntity** out) {
    AcisDmStartWhenNeeded();
    BODY* body = PreparedCopy(entity);
    if (!body)
        return 0;
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    if (faces.count() == 0) {
        api_del_entity(body);
        return 0;
    }
    // Only this face is split, but the whole body goes into the new surface, so other faces stay
    // in it as they were.
    FACE* face = static_cast<FACE*>(faces[0]);
    SPAinterval rangeU, rangeV;
    FaceBoxRanges(face, rangeU, rangeV);
    ElevationOff off;
    if (!off.ok())
        SYS_Beep();
    outcome result;
    ATTRIB_DM2ACIS* attribute = AcisDmFreshModel(face, result);
    if (!attribute) {
        api_del_entity(body);
        return 0;
    }
    const double h = Normalised(parameter, direction != 0 ? rangeV : rangeU);
    // Written as a negated test so that NaN, which a range of zero width can give, is refused
    // along with values outside 0 to 1. Both ends are accepted.
    if (!(h >= 0 && h <= 1)) {
        // The model hangs on the face and has not been committed, so it is taken off before its
        // body is deleted.
        api_dm_remove_attrib_dm2acis(attribute);
        api_del_entity(body);
        return 0;
    }
    outcome own;
    AcisApiBlock(own, [&] {
        int error = 0, counts[2] = {0, 0};
        const int r = attribute->Get_elem_count(error, counts, 2);
        // Only the chosen coordinate carries the split; the other is 0, the start of the unit
        // domain. Parameter 3 on a u range of 2 to 6 with direction 0 gives the point (0.25, 0).
        const SPApar_pos point = direction != 0 ? SPApar_pos(0, h) : SPApar_pos(h, 0);
        attribute->Split_dmod(r, 1, &point, 2);
    });
    if (!AcisDmSolveAndCommit(attribute).ok()) {
        api_del_entity(body);
        return 0;
    }
    *out = NewSurface(body);
    return 1;
}

int16_t AcisDmElevateSurface(DrawingEntity* entity, SurfaceEntity** out) {
    outcome result(1);
    AcisDmStartWhenNeeded();
    BODY* copy = nullptr;
    if (!AcisCopyBody(entity, &copy) || !copy)
        return 0;
    SurfacePointGrid grid;
    grid.Clear();
    int16_t degreeU = 0, degreeV = 0;
    // The dump serves only to learn the degrees. When it fails both stay 0, the loop below does
    // not run, and the copy is handed out as it is.
    if (AcisDumpSplineSurface(entity, &grid)) {
        degreeU = grid.degreeU;
        degreeV = grid.degreeV;
    }
    grid.Free();
    ENTITY_LIST faces;
    result = api_get_faces(copy, faces);
    {
        // The block ends the scope before the new surface is made, so automatic elevation is on
        // again by then.
        ElevationOff off;
        for (int i = 0; degreeU > 0 && degreeV > 0 && i < faces.count(); ++i) {
            ATTRIB_DM2ACIS* attribute = AcisDmFreshModel(faces[i], result);
            if (!attribute) {
                AcisReportError(result, nullptr);
                // A face without a model is reported and passed over; the remaining faces are
                // still raised.
                continue;
            }
            outcome own;
            AcisApiBlock(own, [&] { attribute->Elevate_dmod_degree(1, 0); });
            result = AcisDmSolveAndCommit(attribute);
        }
    }
    if (!result.ok()) {
        api_del_entity(copy);
        return 0;
    }
    *out = NewSurface(copy);
    return 1;
}

int16_t AcisDmElevateCurve(DrawingEntity* entity, CurveEntity** out) {
    AcisDmStartWhenNeeded();
    // The entity's own edge stays as it is: a copy of it is refined.
    EDGE* edge = AcisGetEntityEdge(entity);
    EDGE* copy = nullptr;
    if (!edge || !api_edge(edge, copy).ok() || !copy)
        return 0;
    {
        ElevationOff off;
        outcome result;
        ATTRIB_DM2ACIS* attribute = AcisDmFreshModel(copy, result);
        if (!attribute) {
            api_del_entity(copy);
            return 0;
        }
        outcome own;
        AcisApiBlock(own, [&] { attribute->Elevate_dmod_degree(1, 0); });
        AcisDmSolveAndCommit(attribute);
    }
    CurveEntity* made = nullptr;
    const int16_t converted =
        AcisEdgeToCurveEntity(copy, SPAtransf(), 4, entity->attributes.resolutionLevel, &made);
    // The curve entity has been made from the edge by now, so the edge copy goes whether or not
    // the conversion worked.
    api_del_entity(copy);
    if (!converted || !made)
        return 0;
    *out = made;
    // A kernel-held NURB curve of the new curve's data takes its place when it can be made.
    NurbDataClass record;
    // From here on failure is no longer an error: the converted curve is already in the result and
    // stays there unless the NURB curve regenerates. Just one of the two survives, and the other
    // is deleted.
    if (AcisEdgeToNurbData(made, &record, 1)) {
        auto* nurb = new ACurveEntity(record);
        if (nurb->Regenerate()) {
            made->DeleteThis(1);
            *out = nurb;
        } else {
            nurb->DeleteThis(1);
        }
    }
    return 1;
}

int16_t AcisDmSplitCurve(DrawingEntity* entity, const double* parameters, int16_t count, CurveEntity** out) {
    EDGE* edge = AcisGetEntityEdge(entity);
    EDGE* copy = nullptr;
    if (!edge || !api_edge(edge, copy).ok() || !copy)
        return 0;
    // The buffer holds 30; a longer list keeps its first 29.
    double buffer[kMaxCurveSplits] = {};
    if (count > kMaxCurveSplits)
        count = kMaxCurveSplits - 1;
    // A negative count becomes 0, since it is used as the length of the copy and of the split
    // list.
    count = std::max<int16_t>(count, 0);
    if (parameters)
        std::copy(parameters, parameters + count, buffer);
    AcisDmStartWhenNeeded();
    outcome result;
    ATTRIB_DM2ACIS* attribute = AcisDmFreshModel(copy, result);
    if (!attribute) {
        AcisReportError(result, nullptr);
        api_del_entity(copy);
        return 0;
    }
    outcome own;
    // A curve has one parameter, so the dimension is fixed at 1 and the values go in as plain
    // numbers. They are passed on unscaled, so the caller gives them in the unit domain already.
    AcisApiBlock(own, [&] { attribute->Split_dmod(Domain_dim(1), count, buffer, 1); });
    result = AcisDmSolveAndCommit(attribute);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        api_del_entity(copy);
        return 0;
    }
    CurveEntity* made = nullptr;
    const int16_t converted =
        AcisEdgeToCurveEntity(copy, SPAtransf(), 6, entity->attributes.resolutionLevel, &made);
    api_del_entity(copy);
    if (!converted || !made) {
        AcisReportError(outcome(KERN_FAILED), nullptr);
        return 0;
    }
    *out = made;
    return 1;
}

// Works in place on the entity's own body, not on a copy as the functions above do. The kernel
// entity has to be a body, as the cast does not check it, and the 1 tells only that there was an
// entity, not how the trimming went.
int16_t AcisTrimBodyFaces(DrawingEntity* entity) {
    ENTITY* body = AcisGetEntity(entity);
    if (!body)
        return 0;
    outcome own;
    AcisApiBlock(own, [&] { trim_body_faces(static_cast<BODY*>(body), "none"); });
    return 1;
}
