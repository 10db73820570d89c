// Surface match and face tangency: one face rebuilt so that it joins its neighbours smoothly, first by the
// kernel's advanced cover held tangent to them and otherwise as a deformable surface linked to them.
#include "AcisGEI/AcisMatch.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisDm.h"
#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPatch.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/AdvancedCover.h"
#include "Kernel/Api.h"
#include "Kernel/Deform.h"
#include "Kernel/FaceOps.h"

namespace {

constexpr double kMatchFlattening = 0.7;
constexpr int kMatchSpans = 50;
// The largest position gap a deformed match may keep. The test is "greater than", so a gap of
// exactly 0.009 still passes.
constexpr double kMatchLargestGap = 0.009;
constexpr int16_t kMatchNeighbourResolution = 60;
constexpr double kTangencyFlattening = 0.9;
constexpr int kTangencySpans = 40;
constexpr int16_t kTangencyResolution = 200;

// The tangency feature's fields: the stored face or edge id, the mode and the edge-form flag.
struct TangencyFields {
    int32_t id = 0;
    int16_t mode = 0;
    int16_t edgeForm = 0;
};

// The same three values sit in different members of a solid and a surface feature. For null or any
// other kind they stay zero, which reads as mode 0 in the face form with id 0.
TangencyFields FieldsOf(DrawingEntity* feature) {
    TangencyFields fields;
    if (feature && feature->Kind() == kSolidKind) {
        auto* solid = static_cast<SolidEntity*>(feature);
        fields = {solid->refId1, solid->optionWords[0], solid->optionWords[1]};
    } else if (feature && feature->Kind() == kSurfaceKind) {
        auto* surface = static_cast<SurfaceEntity*>(feature);
        fields = {surface->constructionValue, surface->optionA, surface->optionB};
    }
    return fields;
}

// The multi-face type of the tangency's deformation by mode and form.
int16_t TangencyType(int16_t mode, bool edgeForm) {
    // Mode 1 gives 2 in the edge form and 4 in the face form. A mode other than 0 or 1 gives 3 in
    // either form.
    if (mode == 0)
        return edgeForm ? 1 : 3;
    if (mode == 1)
        return edgeForm ? 2 : 4;
    return 3;
}

// Every edge of the face held to the face beyond it in position and tangent.
void ConstrainTangent(FACE* face, acovr_options& options) {
    acovr_edge_constraint constraint;
    constraint.set_continuity(acovr_G1);
    constraint.set_position_tolerance(2 * SPAresabs);
    constraint.set_tangent_tolerance(kTangentTolerance);
    ENTITY_LIST edges;
    api_get_edges(face, edges);
    options.set_boundary_constraints(edges, constraint);
}

// The first face with the id wins; null when there is none.
FACE* FaceWithId(BODY* body, int32_t id) {
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    for (int i = 0; i < faces.count(); ++i)
        if (AcisGetId(faces[i]) == id)
            return static_cast<FACE*>(faces[i]);
    return nullptr;
}

// The body prepared for covering or deformation; the copy is deleted when a new body replaces it.
BODY* Prepared(BODY* copy) {
    // The body returned may be a new one, so face and edge pointers into `copy` must not be used
    // afterwards. Callers keep the id and look the face up again.
    BODY* prepared = AcisUnhookFacesToSpline(copy, nullptr);
    if (prepared != copy)
        api_del_entity(copy);
    return prepared;
}

// The tangency's deformation; `reported` tells whether the failure in `result` was shown already.
int16_t DeformTangent(DrawingEntity* feature, BODY* body, FACE* face, bool edgeForm, outcome& result,
                      bool& reported) {
    reported = false;
    if (!body || !face)
        return 0;
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    // The face must be one of this body's own, since the body is what gets bound at the end.
    if (faces.lookup(face) < 0)
        return 0;
    const TangencyFields fields = FieldsOf(feature);
    ENTITY_LIST edges;
    if (edgeForm) {
        // In the edge form the stored id names the one edge to hold; in the face form all edges of
        // the face are used.
        ENTITY* edge = AcisFindEdgeById(body, fields.id, 0);
        if (!edge)
            return 0;
        edges.add(edge);
    } else {
        api_get_edges(face, edges);
    }
    // Clears deformation data left on any face of the body, so the attribute fetched next starts
    // fresh.
    api_dm_remove_dm_attributes(body);
    ATTRIB_DM2ACIS* attribute = nullptr;
    result = api_dm_get_attrib_dm2acis(face, attribute);
    if (!result.ok())
        return 0;
    // A successful call that gave no attribute is turned into an error, so the caller has
    // something to report.
    if (!attribute) {
        result = outcome(1);
        return 0;
    }
    AcisDmElevateAndSplit(attribute, 2, kTangencyResolution);
    if (!AcisDmAreaConstraint(attribute, face, TangencyType(fields.mode, edgeForm), 0, edges, result)) {
        // A refused neighbour was reported there.
        reported = !result.ok();
        api_dm_remove_attrib_dm2acis(attribute);
        return 0;
    }
    result = AcisDmSolveAndCommit(attribute);
    if (!result.ok())
        return 0;
    AcisAttachBody(feature, body, 0);
    return 1;
}

void ReportOnce(const outcome& result, bool reported) {
    // A failure with a successful outcome is reported as error 1, so the user still hears of it.
    if (!reported)
        AcisReportError(result.ok() ? outcome(1) : result, nullptr);
}

} // namespace

// Callers use the answer to decide whether the face may serve as the starting shape of a cover. A
// missing face or surface counts as not curved.
int16_t AcisIsCurvedFace(FACE* face) {
    if (!face || !face->geometry())
        return 0;
    int16_t curved = 1;
    outcome own;
    AcisApiBlock(own, [&] {
        const surface& s = face->geometry()->equation();
        if (s.type() == plane_type) {
            curved = 0;
        } else if (s.type() == spline_type) {
            bs3_surface b = spline_sur(s);
            // Degree 1 means straight in that direction: a spline of degrees 3 by 1 is not curved,
            // one of 3 by 2 is.
            if (b && (bs3_surface_degree_u(b) < 2 || bs3_surface_degree_v(b) < 2))
                curved = 0;
            bs3_surface_delete(b);
        }
    });
    return curved;
}

// Solves the face with no constraints added. The outcome of the solve is not looked at, so 1 means
// that it was run.
int16_t AcisDmResolveFace(BODY* body, int32_t id) {
    FACE* face = body ? FaceWithId(body, id) : nullptr;
    if (!face)
        return 0;
    api_dm_remove_dm_attributes(face);
    ATTRIB_DM2ACIS* attribute = nullptr;
    if (!api_dm_get_attrib_dm2acis(face, attribute).ok() || !attribute)
        return 0;
    AcisDmSolveAndCommit(attribute);
    return 1;
}

// `edge` only selects the edge form; the edge itself is found from the id stored in the feature.
// The body stays the caller's on failure, and nothing is said about a failure already reported.
int16_t AcisDmMakeFaceTangent(DrawingEntity* feature, BODY* body, FACE* face, EDGE* edge, outcome& result) {
    bool reported = false;
    return DeformTangent(feature, body, face, edge != nullptr, result, reported);
}

int16_t AcisMakeFaceTangent(DrawingEntity* linked, DrawingEntity* feature) {
    AcisDmStartWhenNeeded();
    BODY* copy = nullptr;
    if (!linked || !feature || !AcisCopyBody(linked, &copy) || !copy)
        return 0;
    const TangencyFields fields = FieldsOf(feature);
    const bool edgeForm = fields.edgeForm != 0;
    BODY* body = nullptr;
    FACE* face = nullptr;
    EDGE* edge = nullptr;
    if (edgeForm) {
        body = Prepared(copy);
        edge = static_cast<EDGE*>(AcisFindEdgeById(body, fields.id, 0));
        ENTITY_LIST faces;
        if (edge)
            api_get_faces(edge, faces);
        // The stored id names an edge here, so the face to deform is the first one the kernel
        // lists on that edge.
        face = faces.count() > 0 ? static_cast<FACE*>(faces[0]) : nullptr;
    } else {
        // Solved once as it stands, the face becomes a spline of its own shape before the body is readied.
        AcisDmResolveFace(copy, fields.id);
        body = Prepared(copy);
        face = static_cast<FACE*>(AcisFindFaceById(body, fields.id, 0));
    }
    if (!face) {
        api_del_entity(body);
        return 0;
    }
    acovr_options options;
    if (fields.mode == 0 || fields.mode == 1) {
        options.set_max_spans(kTangencySpans);
        ConstrainTangent(face, options);
    }
    // Only mode 0 in the face form tries the cover. When it fails, its outcome is dropped and the
    // same body and face go on to the deformation.
    if (!edgeForm && fields.mode == 0) {
        // A flat or straight-ruled face is not offered as the starting shape; the cover then gets
        // null.
        options.set_initial_face(AcisIsCurvedFace(face) ? face : nullptr);
        options.set_flattening(kTangencyFlattening);
        options.set_max_spans(kTangencySpans);
        if (api_advanced_cover(face, &options).ok()) {
            AcisAttachBody(feature, body, 0);
            return 1;
        }
    }
    outcome result;
    bool reported = false;
    if (DeformTangent(feature, body, face, edgeForm, result, reported))
        return 1;
    ReportOnce(result, reported);
    api_del_entity(body);
    return 0;
}

int16_t AcisMatchSurface(DrawingEntity* first, DrawingEntity* second, int32_t, int16_t mode,
                         DrawingEntity* feature) {
    AcisDmStartWhenNeeded();
    BODY* firstCopy = nullptr;
    BODY* secondCopy = nullptr;
    if (!first || !second || !feature || !AcisCopyBody(first, &firstCopy) || !firstCopy)
        return 0;
    if (!AcisCopyBody(second, &secondCopy) || !secondCopy) {
        api_del_entity(firstCopy);
        return 0;
    }
    ENTITY_LIST secondFaces;
    api_get_faces(secondCopy, secondFaces);
    if (secondFaces.count() == 0) {
        api_del_entity(firstCopy);
        api_del_entity(secondCopy);
        return 0;
    }
    // Only the first face of the second entity is rebuilt. Its id is read now because preparing
    // and joining replace the bodies, and the id is the only way to find the face in the joined
    // one.
    const int32_t id = AcisGetId(secondFaces[0]);
    BODY* prepared = Prepared(secondCopy);
    BODY* healed = nullptr;
    // Joins the first body and the prepared one, so that the face has its neighbours beside it.
    // Both inputs are deleted whether or not this worked, and from here on `healed` is the only
    // body to clean up.
    const bool joined = AcisDmHealWithFace(firstCopy, prepared, &healed) && healed;
    api_del_entity(firstCopy);
    api_del_entity(prepared);
    if (!joined)
        return 0;
    auto* face = static_cast<FACE*>(AcisFindFaceById(healed, id, 0));
    if (!face) {
        api_del_entity(healed);
        return 0;
    }

    const bool trimmed = AcisIsFaceTrimmed(second, nullptr) != 0;
    // 0 not yet rebuilt, 1 covered, 2 deformed (to be checked for gaps).
    int state = 0;
    outcome result;
    bool reported = false;
    if (trimmed) {
        acovr_options options;
        ConstrainTangent(face, options);
        options.set_initial_face(AcisIsCurvedFace(face) ? face : nullptr);
        options.set_flattening(kMatchFlattening);
        options.set_max_spans(kMatchSpans);
        result = api_advanced_cover(face, &options);
        // Only mode 0 stops at the cover. In the other modes a covered face still goes through the
        // deformation below.
        if (result.ok() && mode == 0)
            state = 1;
    }
    if (state == 0) {
        // Mode 0 gives type 3 and resolution 70; mode 1 gives type 4 with 160 for a trimmed face
        // or 90 otherwise; any other mode gives type 1 and 70.
        const int16_t type = mode == 0 ? 3 : mode == 1 ? 4 : 1;
        const int16_t resolution = mode == 1 ? (trimmed ? 160 : 90) : 70;
        api_dm_remove_dm_attributes(face);
        ATTRIB_DM2ACIS* attribute = nullptr;
        const outcome made = api_dm_get_attrib_dm2acis(face, attribute);
        if (made.ok() && attribute) {
            outcome own;
            AcisApiBlock(own, [&] {
                int degrees[2] = {0, 0};
                attribute->Get_degree(degrees, 1);
                // Below degree 3 in either direction both are set to 3: a face of 3 by 1 becomes 3
                // by 3, and one of 3 by 3 is left alone.
                if (degrees[0] < 3 || degrees[1] < 3)
                    attribute->Set_dmod_degree(1, 3, 3);
            });
            AcisDmElevateAndSplit(attribute, 2, resolution);
            ENTITY_LIST edges;
            // The edge list is passed empty, unlike in DeformTangent, which names the edges to
            // hold.
            if (AcisDmAreaConstraint(attribute, face, type, kMatchNeighbourResolution, edges, result)) {
                result = AcisDmSolveAndCommit(attribute);
                if (result.ok())
                    state = 2;
            } else {
                reported = !result.ok();
                api_dm_remove_attrib_dm2acis(attribute);
            }
        } else {
            result = made.ok() ? outcome(1) : made;
        }
    }
    // Only a deformed face is measured; a covered one has state 1 and skips this. Setting the
    // state back to 0 sends a bad join to the common failure exit.
    if (state == 2) {
        ENTITY_LIST edges;
        api_get_edges(face, edges);
        if (edges.count() > 0) {
            acovr_gap_report gaps;
            const outcome measured = acover_report_gaps(static_cast<EDGE*>(edges[0]), gaps);
            // A join that cannot be measured is not taken as made.
            if (!measured.ok()) {
                state = 0;
                result = measured;
            } else if (gaps.get_pos_gap() > kMatchLargestGap) {
                state = 0;
                result = outcome(1);
            }
        }
    }
    if (state == 0) {
        ReportOnce(result, reported);
        api_del_entity(healed);
        return 0;
    }
    // The feature gets only the rebuilt face, as a sheet of its own. `face` points into `healed`,
    // so the sheet must be made before that body is deleted.
    BODY* sheet = nullptr;
    FACE* faces[1] = {face};
    result = api_sheet_from_ff(1, faces, sheet);
    api_del_entity(healed);
    if (!result.ok() || !sheet) {
        ReportOnce(result, false);
        return 0;
    }
    // Makes the sheet double-sided before it is bound.
    api_body_to_2d(sheet);
    AcisAttachBody(feature, sheet, 0);
    return 1;
}
