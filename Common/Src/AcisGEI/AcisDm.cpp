// The deformable-modelling steps that the deformations and patches share.
#include "AcisGEI/AcisDm.h"

#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisId.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"
#include "Kernel/Deform.h"
#include "Kernel/Healing.h"
#include "Kernel/LocalOps.h"

#include <cmath>
#include <vector>

// Prepares a face for the kernel's deformable modelling, refines and stiffens its model, holds it
// along its edges or links it to its neighbours, and heals the outcome into one body. A caller
// gets a model from AcisDmFreshModel, adds constraints and loads, and ends with
// AcisDmSolveAndCommit, after which the model is gone. Apart from the curve constraints of
// AcisDmConstrainBoundary, steps wrapped in AcisApiBlock drop their outcome, so a kernel error
// there does not reach the caller.
int16_t gAcisDmStarted = 0;

namespace {

// The link behaviour of each multi-face type: joined in position, or also in tangent.
constexpr int kLinkPosition = 584;
constexpr int kLinkTangent = 840;

} // namespace

int16_t AcisDmInit() {
    api_initialize_deformable_modeling();
    api_dm_auto_elevate(1);
    gAcisDmStarted = 1;
    return 1;
}

void AcisDmStartWhenNeeded() {
    if (!gAcisDmStarted)
        AcisDmInit();
}

void AcisDmReadParams(DrawingEntity* entity, double* value, int16_t* resolution, int16_t* boundary) {
    *value = 0;
    *resolution = 0;
    *boundary = 0;
    if (!entity)
        return;
    if (entity->Kind() == kSolidKind) {
        auto* solid = static_cast<SolidEntity*>(entity);
        *value = solid->paramValues[0];
        *resolution = solid->optionWords[2];
        *boundary = solid->optionWords[1];
    } else if (entity->Kind() == kSurfaceKind) {
        // A surface keeps its resolution as a double, and converting one outside the 16-bit range
        // is undefined in C++, so it is clamped before the cast: 12.9 gives 12, 40000.5 gives
        // 32767, and NaN or an infinity gives 0.
        auto* surface = static_cast<SurfaceEntity*>(entity);
        *value = surface->paramValues[0];
        // Truncated toward zero; a value beyond the 16-bit range is held at its end rather than wrapped.
        const double r = std::trunc(surface->paramValues[5]);
        *resolution = static_cast<int16_t>(std::isfinite(r) ? std::fmax(-32768.0, std::fmin(32767.0, r)) : 0);
        *boundary = surface->optionB;
    }
}

// `outBody` is set only when the face was taken out, and then belongs to the caller; modes 0 and 1
// leave it null, which tells callers that no sheet has to be healed back.
int16_t AcisDmPrepareFace(int16_t mode, FACE* face, FACE** outFace, BODY** outBody) {
    *outFace = nullptr;
    *outBody = nullptr;
    if (mode == 0) {
        *outFace = face;
        return 1;
    }
    outcome own;
    if (mode == 1) {
        // A failed trim leaves the face as it was and the deformation goes on with it.
        AcisApiBlock(own, [&] { trim_face(face, "none"); });
        *outFace = face;
        return 1;
    }
    // Taking the face out ends its handle here, so its ids are read from a stand-in sheet of it first.
    BODY* before = nullptr;
    FACE* faces1[1] = {face};
    api_sheet_from_ff(1, faces1, before);
    BODY* sheet = nullptr;
    if (!api_unhook_face(face, sheet).ok() || !sheet) {
        if (before)
            api_del_entity(before);
        return 0;
    }
    ENTITY_LIST faces;
    api_get_faces(sheet, faces);
    if (faces.count() == 0) {
        api_del_entity(sheet);
        return 0;
    }
    FACE* unhooked = static_cast<FACE*>(faces[0]);
    AcisTransferIds(before ? static_cast<ENTITY*>(before) : face, unhooked, 1);
    if (before)
        api_del_entity(before);
    AcisApiBlock(own, [&] { trim_face(unhooked, "none"); });
    *outFace = unhooked;
    *outBody = sheet;
    return 1;
}

// Resolution 0 gives 2 elements, 20 gives 4.6 and so 5, and 600 gives 80, held at 70. Capping
// after the cast loses nothing, since the largest 16-bit resolution gives about 4262.
int16_t AcisDmSplitCount(int16_t resolution) {
    const double x = 0.13 * resolution + 2;
    const double n = x > 0 ? std::trunc(x + 0.5) : -std::trunc(0.13 * resolution - 1.5);
    const int16_t count = static_cast<int16_t>(n);
    return count > 70 ? 70 : count;
}

void AcisDmElevateAndSplit(ATTRIB_DM2ACIS* attribute, int tag, int16_t resolution) {
    const int16_t n = AcisDmSplitCount(resolution);
    outcome own;
    AcisApiBlock(own, [&] {
        int error = 0, counts[2] = {0, 0};
        const int r = attribute->Get_elem_count(error, counts, tag);
        // The return leaves only the lambda. A patch of 30 by 30 elements stays as it is, but one
        // of 30 by 12 is split, as both directions must reach 30.
        if (counts[0] >= 30 && counts[1] >= 30)
            return;
        // Each point on the diagonal cuts both directions at once, so n elements need n - 1
        // points: a count of 5 gives 0.2, 0.4, 0.6 and 0.8 in u and v alike.
        std::vector<SPApar_pos> points;
        for (int k = 1; k < n; ++k)
            points.emplace_back(double(k) / n, double(k) / n);
        attribute->Split_dmod(r, static_cast<int>(points.size()), points.data(), tag);
    });
}

void AcisDmSetStiffness(ATTRIB_DM2ACIS* attribute, int tag, DrawingEntity* entity) {
    double alpha[3] = {100, 100, 0}, beta[3] = {100, 100, 0};
    if (entity && (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind)) {
        const double* values = entity->Kind() == kSolidKind
                                   ? static_cast<SolidEntity*>(entity)->paramValues
                                   : static_cast<SurfaceEntity*>(entity)->paramValues;
        alpha[0] = alpha[1] = values[1];
        beta[0] = beta[1] = values[2];
    }
    outcome own;
    AcisApiBlock(own, [&] {
        attribute->Set_alpha(Domain_dim(1), alpha, tag);
        attribute->Set_beta(Domain_dim(1), beta, tag);
        attribute->Solve_dmod(1, 1);
    });
}

int16_t AcisDmConstrainBoundary(ATTRIB_DM2ACIS* attribute, FACE* face, int behaviour) {
    ENTITY_LIST coedges;
    api_get_coedges(face, coedges);
    for (int i = 0; i < coedges.count(); ++i) {
        PCURVE* curve = coedge_pcurve(static_cast<COEDGE*>(coedges[i]));
        if (!curve)
            return 0;
        // The kernel's refusal of a curve ends the constraints here as a missing curve would.
        outcome own;
        if (!AcisApiBlock(own, [&] {
                 attribute->Add_crv_cstrn(Domain_dim(1), &curve->equation(0), behaviour, 1, -1);
             }).ok())
            return 0;
    }
    outcome own;
    AcisApiBlock(own, [&] { attribute->Solve_dmod(1, 1); });
    return 1;
}

// An edge between faces A and B gives B when asked from A, and A when asked from B. A free edge or
// a seam lists just the one face and gives null.
FACE* AcisDmNeighbourFace(FACE* face, EDGE* edge) {
    ENTITY_LIST faces;
    api_get_faces(edge, faces);
    if (faces.count() > 0 && faces[0] != face)
        return static_cast<FACE*>(faces[0]);
    if (faces.count() > 1 && faces[1] != face)
        return static_cast<FACE*>(faces[1]);
    return nullptr;
}

int16_t AcisDmAreaConstraint(ATTRIB_DM2ACIS* attribute, FACE* face, int16_t type, int16_t resolution,
                             ENTITY_LIST& edges, outcome& result) {
    int tag = 0, links = 0;
    result = api_dm_add_multi_face(attribute, face, tag, links);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    // A non-empty list only signals that the edges of all loops are wanted; its contents are
    // replaced. An empty one demands a single loop, so a face with a hole is turned down.
    if (edges.count() > 0) {
        edges.clear();
        api_get_edges(face, edges);
    } else {
        ENTITY_LIST loops;
        api_get_loops(face, loops);
        if (loops.count() != 1)
            return 0;
        api_get_edges(loops[0], edges);
    }
    std::vector<FACE*> added;
    for (int i = 0; i < edges.count(); ++i) {
        FACE* neighbour = AcisDmNeighbourFace(face, static_cast<EDGE*>(edges[i]));
        if (!neighbour || neighbour == face)
            continue;
        // Two faces may share several edges, but the neighbour must join the model only once.
        bool seen = false;
        for (FACE* f : added)
            seen = seen || f == neighbour;
        if (seen)
            continue;
        added.push_back(neighbour);
        result = api_dm_add_multi_face(attribute, neighbour, tag, links);
        if (!result.ok()) {
            AcisReportError(result, nullptr);
            return 0;
        }
        // `tag` now names the patch of the neighbour just added, so the hold or the split falls on
        // that one and not on the central face. The hold spans the 0 to 1 square in u and v.
        if (type == 3 || type == 4) {
            outcome own;
            AcisApiBlock(own,
                         [&] { attribute->Add_area_cstrn(SPApar_pos(0, 0), SPApar_pos(1, 1), 1, tag, -1); });
        } else if (resolution != 0)
            AcisDmElevateAndSplit(attribute, tag, resolution);
    }
    // Types outside the table keep the kernel's own link: joined in position.
    const int behaviour = type == 1 || type == 3 ? kLinkPosition : type == 2 || type == 4 ? kLinkTangent : 0;
    // The links are looked up only after the neighbours were added, hence the separate pass at the
    // end. Type 3 sets 584 and type 2 sets 840, while a type such as 0 skips the loop.
    ENTITY_LIST all;
    api_get_edges(face, all);
    for (int i = 0; behaviour && i < all.count(); ++i)
        if (auto* link = static_cast<ATTRIB_LINK_CSTRN*>(find_leaf_attrib(all[i], ATTRIB_LINK_CSTRN_TYPE))) {
            outcome own;
            AcisApiBlock(own, [&] { attribute->Set_cstrn_behavior(link->tag(), behaviour); });
        }
    return 1;
}

ATTRIB_DM2ACIS* AcisDmFreshModel(ENTITY* entity, outcome& result) {
    api_dm_remove_dm_attributes(entity);
    ATTRIB_DM2ACIS* attribute = nullptr;
    result = api_dm_get_attrib_dm2acis(entity, attribute);
    // Success without a model is turned into a failure, so a null return comes with an error in
    // `result` that the caller can report.
    if (result.ok() && !attribute)
        result = outcome(KERN_FAILED);
    return result.ok() ? attribute : nullptr;
}

outcome AcisDmSolveAndCommit(ATTRIB_DM2ACIS* attribute) {
    // The model is removed whether or not the commit worked, so `attribute` must not be used after
    // this call and callers have no model left to clean up.
    outcome own;
    AcisApiBlock(own, [&] { attribute->Solve_dmod(1, 1); });
    const outcome committed = api_dm_commit_attrib_dm2acis(attribute);
    api_dm_remove_attrib_dm2acis(attribute);
    return committed;
}

// `out` is written only on success, so the caller has to set it to null beforehand.
int16_t AcisDmHealWithFace(BODY* body, BODY* faceBody, BODY** out) {
    HealOptions options{0, 0, 0.005, 0, 1, 0, 1};
    ENTITY_LIST bodies, healed;
    bodies.add(body);
    bodies.add(faceBody);
    int16_t made = AcisHealToSingleBody(bodies, healed, &options);
    if (made == 0) {
        options.geometryTolerance = 0.005;
        ENTITY_LIST again;
        again.add(body);
        again.add(faceBody);
        healed.clear();
        made = AcisHealToSingleBody(again, healed, &options);
    }
    if (made != 0 && healed.count() > 0) {
        *out = static_cast<BODY*>(healed[0]);
        return 1;
    }
    return 0;
}

int16_t AcisDmHealBody(BODY* body, FACE*, BODY** out) {
    HealOptions options{0, 0, 0.05, 0.05, 1, 0, 1};
    ENTITY_LIST bodies, healed;
    bodies.add(body);
    // The healed list decides, not the return value, which is 1 even when `out` is null; callers
    // must test `out`.
    AcisHealToSingleBody(bodies, healed, &options);
    *out = healed.count() > 0 ? static_cast<BODY*>(healed[0]) : nullptr;
    return 1;
}
