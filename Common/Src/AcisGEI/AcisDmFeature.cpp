// Deformation features: the regeneration that picks the face and the operation, and the four deformations
// (pressure, points, curve loads, pressure with the neighbours) on a copy of the base entity's body.
#include "AcisGEI/AcisDmFeature.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisDm.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPatch.h"
#include "AcisGEI/AcisPick.h"
#include "Foundation/DynArray.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"
#include "Kernel/Deform.h"
#include "Kernel/FaceOps.h"
#include "Kernel/Imprint.h"

#include <memory>
#include <vector>

namespace {

// Deforms one face of a copy of the base entity's body and attaches the outcome to the feature.
// AcisRegenDeformation makes the copy, finds the face and picks the operation; a deformation then
// owns the copy and attaches it, or the body healed from it, or deletes it. Each deformation
// builds a model on the face, sets its refinement and stiffness, adds constraints or loads, then
// solves and commits. Until the commit succeeds, failures leave through Failed, which reports
// unless the user interrupted, or through Drop, which is silent. A path that stops between model
// and commit must remove the model itself.
constexpr int kDeformationLink = 94;
constexpr int kBoundaryBehaviour = 32;
constexpr int kPointBehaviour = 8;
constexpr int kCurveSamples = 20;

bool IsSolid(const DrawingEntity* entity) {
    return entity && entity->Kind() == kSolidKind;
}

// The deformable model of the face readied by the mode (the face it gives replaces the face), or null with
// the cause in `result`.
ATTRIB_DM2ACIS* PreparedModel(int16_t mode, FACE*& face, BODY*& unhooked, outcome& result) {
    // When the face cannot be taken out, `face` keeps its value and the model is made on it where
    // it lies. With mode 1, which the regeneration passes, `unhooked` stays null and no sheet has
    // to be healed back later.
    FACE* prepared = nullptr;
    if (AcisDmPrepareFace(mode, face, &prepared, &unhooked) == 1)
        face = prepared;
    return AcisDmFreshModel(face, result);
}

// The same for the body's face with the id (`face`, null when there is none).
ATTRIB_DM2ACIS* ModelOfFace(BODY* body, int32_t faceId, int16_t mode, FACE*& face, BODY*& unhooked,
                            outcome& result) {
    // A null `face` means that the id was not found; callers test it to tell that from a model the
    // kernel refused.
    face = static_cast<FACE*>(AcisFindFaceById(body, faceId, 0));
    return face ? PreparedModel(mode, face, unhooked, result) : nullptr;
}

// The refinement, stiffness and (with the flag) held boundary every single-face deformation starts with.
void SetUpModel(ATTRIB_DM2ACIS* attribute, FACE* face, DrawingEntity* feature, bool boundary) {
    double value = 0;
    int16_t resolution = 0, flag = 0;
    AcisDmReadParams(feature, &value, &resolution, &flag);
    AcisDmElevateAndSplit(attribute, 2, resolution);
    AcisDmSetStiffness(attribute, 1, feature);
    if (boundary && flag)
        AcisDmConstrainBoundary(attribute, face, kBoundaryBehaviour);
}

// The first point of the item's point array.
bool ItemPosition(DrawingEntity* item, Vec3& position) {
    if (!item || item->pointCount < 1 || !item->points)
        return false;
    position = item->points[0];
    return true;
}

// The item's place on the base entity (the face of the id, which the pick may update); false when it
// cannot be placed.
bool PickOnBase(DrawingEntity* base, DrawingEntity* item, int32_t* faceId, Vec3& picked) {
    Vec3 position;
    double u = 0, v = 0;
    return ItemPosition(item, position) && AcisPickEntity(base, position, picked, &u, &v, faceId) != 0;
}

// Pulls the face point nearest to the item onto the item; false when the item cannot be placed on the base.
// A kernel error ends only this constraint.
bool ConstrainToItem(ATTRIB_DM2ACIS* attribute, DrawingEntity* base, int32_t* faceId, FACE* face,
                     DrawingEntity* item) {
    // The picked place on the base entity is turned into parameters of the working face, then
    // scaled to the model's own range before the constraint is made. The constraint starts there
    // and Set_pt_xyz moves its target to the item: for an item at (2, 3, 5) above a flat face at z
    // = 0, the point (2, 3, 0) is drawn up by 5.
    Vec3 picked;
    if (!PickOnBase(base, item, faceId, picked))
        return false;
    double u = 0, v = 0;
    AcisDmPointOnFace(face, picked, &u, &v);
    const Vec3 own = item->points[0];
    outcome result;
    AcisApiBlock(result, [&] {
        const Domain_dim d = Domain_dim(2);
        SPApar_pos uv(u, v);
        attribute->Scale_par_pos_from_dmod(d, uv, 1);
        const int tag = attribute->Add_pt_cstrn(d, uv, nullptr, kPointBehaviour, 2, -1);
        attribute->Set_pt_xyz(tag, 0, SPAposition(own.x, own.y, own.z), NULL_REF, 0, 1);
    });
    return true;
}

// The items as a list: the given one, or the feature's second input of the deformation link.
std::vector<DrawingEntity*> ItemsOf(DynArray* items, DrawingEntity* feature) {
    std::vector<DrawingEntity*> out;
    // A given list wins even when it is empty; the link is followed only when `items` is null.
    // Null entries are left out, so callers can use the items unchecked.
    if (items) {
        for (int i = 0; i < items->GetCount(); ++i)
            if (auto* item = static_cast<DrawingEntity*>(items->At(i)))
                out.push_back(item);
        return out;
    }
    DrawingEntity* second = nullptr;
    if (FindLinkedFrom(feature->links, kDeformationLink, 2, &second) && second)
        out.push_back(second);
    return out;
}

// Reports a failed commit (or model) once with no entity, and drops the working bodies.
int16_t Failed(const outcome& result, BODY*& body, BODY*& unhooked) {
    if (result.error_number() != KERN_INTERRUPTED)
        AcisReportError(result, nullptr);
    DeleteAndClear(unhooked);
    DeleteAndClear(body);
    return 0;
}

// Deletes the working bodies without a report.
int16_t Drop(BODY*& body, BODY*& unhooked) {
    DeleteAndClear(unhooked);
    DeleteAndClear(body);
    return 0;
}

} // namespace

int16_t AcisRegenDeformation(DrawingEntity* base, DrawingEntity* feature, DynArray* items) {
    if (!feature)
        return 0;
    AcisDmStartWhenNeeded();
    BODY* copy = nullptr;
    if (!AcisCopyBody(base, &copy) || !copy)
        return 0;
    // Removes the copy's placement while the body stays where it is, so its geometry is then
    // expressed in world coordinates.
    api_change_body_trans(copy, nullptr, 0);
    FACE* face = nullptr;
    int32_t faceId = 0;
    int16_t operation = 0, multiFace = 0;
    if (feature->Kind() == kSolidKind) {
        auto* solid = static_cast<SolidEntity*>(feature);
        faceId = solid->refId1;
        face = static_cast<FACE*>(AcisFindFaceById(copy, faceId, 0));
        operation = solid->optionWords[0];
        multiFace = solid->optionWords[3];
    } else if (feature->Kind() == kSurfaceKind) {
        auto* surface = static_cast<SurfaceEntity*>(feature);
        ENTITY_LIST faces;
        api_get_faces(copy, faces);
        // A surface falls back to the first face, where a solid without a matching id fails below.
        // With faces 4, 7 and 9, index 7 picks the second, while 12 picks the first and goes on
        // with id 4, so `faceId` agrees with the face used.
        if (faces.count() > 0) {
            face = static_cast<FACE*>(faces[0]);
            faceId = AcisGetId(face);
            for (int i = 0; faces.count() > 1 && i < faces.count(); ++i)
                if (AcisGetId(faces[i]) == surface->bodyIndex) {
                    face = static_cast<FACE*>(faces[i]);
                    faceId = surface->bodyIndex;
                    break;
                }
            // The face's edges need no spline form first: the commit makes every edge the deformation moves
            // again along the new surface.
        }
        operation = surface->optionA;
    } else {
        api_del_entity(copy);
        return 0;
    }
    if (!face) {
        api_del_entity(copy);
        return 0;
    }
    // A solid's multi-face type overrides its stored operation: operation 0 with type 3 becomes 10
    // and holds the neighbours still. Surfaces leave the type at 0.
    if (multiFace != 0)
        operation = 10;
    // Cases 0, 1, 2 and 10 pass ownership of `copy` on, so it must not be touched after those
    // calls; the other cases delete it here.
    switch (operation) {
    case 0:
        return AcisDmAddPressure(copy, face, feature, 1);
    case 1:
        return AcisDmPointConstraint(base, items, copy, faceId, feature, 1);
    case 2:
        return AcisDmCommit(base, copy, faceId, items, feature, 1);
    case 10:
        return AcisDmMultiFacePressure(feature, copy, faceId, multiFace);
    case 20:
        // The refit makes its own copy.
        api_del_entity(copy);
        return AcisRefitFace(base, feature);
    default:
        api_del_entity(copy);
        return 0;
    }
}

int16_t AcisDmAddPressure(BODY* body, FACE* face, DrawingEntity* feature, int16_t mode) {
    BODY* unhooked = nullptr;
    outcome result;
    ATTRIB_DM2ACIS* attribute = PreparedModel(mode, face, unhooked, result);
    if (!attribute)
        return Failed(result, body, unhooked);
    double value = 0;
    int16_t resolution = 0, boundary = 0;
    AcisDmReadParams(feature, &value, &resolution, &boundary);
    SetUpModel(attribute, face, feature, true);
    outcome own;
    AcisApiBlock(own, [&] { attribute->Add_dist_press(value, nullptr, nullptr, 1, -1); });
    result = AcisDmSolveAndCommit(attribute);
    if (!result.ok())
        return Failed(result, body, unhooked);
    return AcisDmBindDeformed(feature, body, face, unhooked);
}

int16_t AcisDmPointConstraint(DrawingEntity* base, DynArray* items, BODY* body, int32_t faceId,
                              DrawingEntity* feature, int16_t mode) {
    BODY* unhooked = nullptr;
    const std::vector<DrawingEntity*> list = ItemsOf(items, feature);
    Vec3 picked;
    // The first item settles the face: its pick may change `faceId`, and the model is then built
    // on the face of that id, so this has to come before ModelOfFace.
    if (list.empty() || !PickOnBase(base, list.front(), &faceId, picked))
        return Drop(body, unhooked);
    FACE* face = nullptr;
    outcome result;
    ATTRIB_DM2ACIS* attribute = ModelOfFace(body, faceId, mode, face, unhooked, result);
    if (!attribute)
        return face ? Failed(result, body, unhooked) : Drop(body, unhooked);
    SetUpModel(attribute, face, feature, true);
    // One item that cannot be placed ends the whole deformation. The commit, which otherwise
    // removes the model, is not reached then, so the model is removed here.
    for (DrawingEntity* item : list)
        if (!ConstrainToItem(attribute, base, &faceId, face, item)) {
            api_dm_remove_attrib_dm2acis(attribute);
            return Drop(body, unhooked);
        }
    result = AcisDmSolveAndCommit(attribute);
    if (!result.ok())
        return Failed(result, body, unhooked);
    return AcisDmBindDeformed(feature, body, face, unhooked);
}

int16_t AcisDmCommit(DrawingEntity* base, BODY* body, int32_t faceId, DynArray* items, DrawingEntity* feature,
                     int16_t mode) {
    BODY* unhooked = nullptr;
    double gain = 0;
    int16_t resolution = 0, boundary = 0;
    AcisDmReadParams(feature, &gain, &resolution, &boundary);
    FACE* face = nullptr;
    outcome result;
    ATTRIB_DM2ACIS* attribute = ModelOfFace(body, faceId, mode, face, unhooked, result);
    if (!attribute)
        return Drop(body, unhooked);
    SetUpModel(attribute, face, feature, false);
    // The result of a load is not looked at, so an item that has no edge or cannot be projected is
    // passed over and the others still act. A null list adds no loads.
    for (int i = 0; items && i < items->GetCount(); ++i)
        AcisDmCurveLoad(base, feature, faceId, attribute, body, face,
                        static_cast<DrawingEntity*>(items->At(i)), gain);
    result = AcisDmSolveAndCommit(attribute);
    if (!result.ok())
        return Failed(result, body, unhooked);
    BODY* healed = nullptr;
    if (unhooked && AcisDmHealWithFace(body, unhooked, &healed) && healed) {
        DeleteAndClear(unhooked);
        DeleteAndClear(body);
        body = healed;
    }
    DeleteAndClear(unhooked);
    AcisAttachBody(feature, body, 0);
    return 1;
}

int16_t AcisDmCurveLoad(DrawingEntity* base, DrawingEntity* feature, int32_t faceId,
                        ATTRIB_DM2ACIS* attribute, BODY* body, FACE* face, DrawingEntity* item, double gain) {
    if (!item)
        return 0;
    // A point item pulls the face onto itself instead of loading it along a curve, and returns 1
    // even when it could not be placed.
    if (item->Kind() == kPointKind) {
        ConstrainToItem(attribute, base, &faceId, face, item);
        return 1;
    }
    EDGE* edge = AcisGetEntityEdge(item);
    if (!edge)
        return 0;
    EDGE* spline = nullptr;
    if (!api_edge_to_spline(edge, spline).ok() || !spline)
        return 0;
    int16_t loaded = 0;
    // The spline is read from a free copy of the edge's curve, which holds it.
    std::unique_ptr<curve> copy(spline->geometry() && spline->geometry()->equation().type() == intcurve_type
                                    ? spline->geometry()->equation().trans_curve()
                                    : nullptr);
    auto* free = dynamic_cast<intcurve*>(copy.get());
    if (free && free->cur()) {
        const bs3_curve target = free->cur();
        outcome result;
        pcurve* along = AcisDmPcurveFromCurve(body, face, item, result);
        if (!along) {
            if (!result.ok())
                AcisReportError(result, nullptr);
        } else {
            // The flag is read only for solids; for a surface feature it stays 0 and the boundary
            // is not held here.
            int16_t flag = 0;
            if (IsSolid(feature)) {
                double value = 0;
                int16_t resolution = 0;
                AcisDmReadParams(feature, &value, &resolution, &flag);
            }
            if (flag)
                AcisDmConstrainBoundary(attribute, face, kBoundaryBehaviour);
            outcome own;
            // The load ties the curve's trace on the face (`along`) to the spline in space
            // (`target`), with the feature's value as the gain.
            AcisApiBlock(own, [&] {
                attribute->Add_crv_load(along, target, NULL_REF, NULL_REF, NULL_REF, 1, gain, 1, -1);
            });
            delete along;
            loaded = 1;
        }
    }
    // The conversion may hand back the item's own edge, which must survive, so only a new edge is
    // deleted.
    if (spline != edge)
        api_del_entity(spline);
    return loaded;
}

int16_t AcisDmMultiFacePressure(DrawingEntity* feature, BODY* body, int32_t faceId, int16_t type) {
    BODY* none = nullptr;
    double value = 0;
    int16_t resolution = 0, boundary = 0;
    AcisDmReadParams(feature, &value, &resolution, &boundary);
    ENTITY* converted = nullptr;
    outcome result = api_convert_to_spline(body, converted);
    if (!result.ok() || !converted)
        return Failed(result.ok() ? outcome(KERN_FAILED) : result, body, none);
    if (converted != body) {
        DeleteAndClear(body);
        body = static_cast<BODY*>(converted);
    }
    // The face is looked up only now because the conversion may have replaced the body, and a face
    // pointer taken from the deleted one would dangle.
    auto* face = static_cast<FACE*>(AcisFindFaceById(body, faceId, 0));
    ATTRIB_DM2ACIS* attribute = face ? AcisDmFreshModel(face, result) : nullptr;
    if (!attribute)
        return Drop(body, none);
    AcisDmElevateAndSplit(attribute, 2, resolution);
    AcisDmSetStiffness(attribute, 2, feature);
    // The list goes in empty, which makes AcisDmAreaConstraint insist on a single loop, so a face
    // with a hole ends here without a report. Kernel failures were reported inside that call,
    // hence the silent Drop.
    ENTITY_LIST edges;
    outcome kernel;
    if (!AcisDmAreaConstraint(attribute, face, type, resolution, edges, kernel)) {
        api_dm_remove_attrib_dm2acis(attribute);
        return Drop(body, none);
    }
    if (value != 0) {
        outcome own;
        AcisApiBlock(own, [&] { attribute->Add_dist_press(value, nullptr, nullptr, -1, -1); });
    }
    result = AcisDmSolveAndCommit(attribute);
    if (!result.ok())
        return Failed(result, body, none);
    // The neighbours took part in the model too, so any deformable data left on the body is
    // cleared before it goes to the feature.
    api_dm_remove_dm_attributes(body);
    AcisAttachBody(feature, body, 0);
    return 1;
}

void AcisDmPointOnFace(FACE* face, const Vec3& position, double* u, double* v) {
    *u = *v = 0;
    if (!face || !face->geometry())
        return;
    // Left as the identity when the owning body has no placement.
    SPAtransf inverse;
    AcisGetInverseBodyTransform(face, inverse);
    // The surface equation is in the body's own coordinates. With a body moved by (10, 0, 0), the
    // point (12, 3, 0) becomes (2, 3, 0) before its parameters are taken.
    const SPAposition at = SPAposition(position.x, position.y, position.z) * inverse;
    const SPApar_pos uv = face->geometry()->equation().param(at);
    *u = uv.u;
    *v = uv.v;
}

pcurve* AcisDmPcurveFromCurve(BODY*, FACE* face, DrawingEntity* curveEntity, outcome& result) {
    // Starting from a good outcome lets the caller tell a missing edge or surface, which gives
    // null and no error, from a kernel failure, which AcisDmCurveLoad reports.
    result = outcome();
    EDGE* edge = AcisGetEntityEdge(curveEntity);
    if (!edge || !edge->geometry() || !face || !face->geometry())
        return nullptr;
    const curve& source = edge->geometry()->equation();
    double lo = 0, hi = 0;
    source.param_range(lo, hi);
    curve* projected = nullptr;
    result =
        api_project_curve_to_surface(source, SPAinterval(lo, hi), face->geometry()->equation(), projected);
    if (!result.ok() || !projected) {
        if (result.ok())
            result = outcome(KERN_FAILED);
        delete projected;
        return nullptr;
    }
    EDGE* onFace = nullptr;
    result = api_make_edge_from_curve(projected, onFace);
    delete projected;
    if (!result.ok() || !onFace)
        return nullptr;
    // A negative count asks the own sampler for exactly that many points.
    std::vector<Vec3> own;
    // The shared scratch buffer serves when it holds at least 20 points; otherwise the comma
    // expression sizes `own` to 20 and takes its storage. `own` is declared outside the expression
    // so that it lives as long as `samples` is read.
    Vec3* samples = gAppState && gAppState->scratchPoints && gAppState->scratchCapacity >= kCurveSamples
                        ? gAppState->scratchPoints
                        : (own.resize(kCurveSamples), own.data());
    int32_t count = -kCurveSamples;
    const int16_t sampled = AcisFacetCurve(onFace, samples, &count, 0.01, 1, 1, 0);
    api_del_entity(onFace);
    if (!sampled || count != kCurveSamples) {
        result = outcome(KERN_FAILED);
        return nullptr;
    }
    SPApar_pos pairs[kCurveSamples];
    for (int i = 0; i < kCurveSamples; ++i) {
        // Each sample is moved to the nearest point of the face itself, so one beyond the trimmed
        // border takes the parameters of a point on the border.
        SPAposition foot;
        api_find_cls_ptto_face(SPAposition(samples[i].x, samples[i].y, samples[i].z), face, foot);
        double u = 0, v = 0;
        AcisDmPointOnFace(face, Vec3{foot.x(), foot.y(), foot.z()}, &u, &v);
        pairs[i] = SPApar_pos(u, v);
    }
    // The end directions are the differences of the outer pairs: with first pairs (0, 0.5) and
    // (0.05, 0.5) the curve starts along (0.05, 0). Its parameter is then made to run from 0 to 1.
    bs2_curve spline = bs2_curve_interp(kCurveSamples, pairs, pairs[1] - pairs[0],
                                        pairs[kCurveSamples - 1] - pairs[kCurveSamples - 2], 0, NULL_REF);
    if (!spline) {
        result = outcome(KERN_FAILED);
        return nullptr;
    }
    bs2_curve_reparam(0, 1, spline);
    return new pcurve(spline, 0, NULL_REF, -1, -1, -1, -1, 1, -1.0);
}

int16_t AcisDmBindDeformed(DrawingEntity* feature, BODY* body, FACE* face, BODY* unhooked) {
    // If the count stands at 3 here and healing reports a failure, it is 4 by the test below and
    // no second report is shown.
    const int32_t reportsBefore = gAcisReportsShown;
    BODY* healed = nullptr;
    if (!(unhooked && AcisDmHealWithFace(body, unhooked, &healed) && healed))
        AcisDmHealBody(body, face, &healed);
    DeleteAndClear(unhooked);
    // Healing may give back the same body, and deleting `body` would then destroy the result.
    if (healed != body)
        DeleteAndClear(body);
    if (!healed) {
        // The deformation worked but its result cannot be made one body: the feature keeps what it had,
        // and the user hears of it once (healing may have said why already), unless they stopped it.
        if (gAcisReportsShown == reportsBefore && !AcisInterruptMarked())
            AcisReportError(outcome(KERN_FAILED), nullptr);
        return 0;
    }
    AcisAttachBody(feature, healed, 0);
    return 1;
}
