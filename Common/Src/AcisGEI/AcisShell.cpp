// Shells, offsets and thickening of feature solids: each works on a copy of its source's body and binds
// the result to the feature only when the whole operation succeeded, so a failure leaves the feature's
// body as it was.
#include "AcisGEI/AcisShell.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSrf.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Shelling.h"
#include "Kernel/SweepOps.h"

#include <vector>

namespace {

constexpr int kMostShellFaces = 200;
constexpr double kShrink = 0.1;
constexpr double kThirdAttemptResabs = 0.001;

outcome KernelHollow(BODY* body, int count, FACE* open[], double offset) {
    return api_hollow_body(body, count, open, offset, kOrigin, kOrigin, nullptr);
}

AcisHollowCall gHollowCall = KernelHollow;

// A failure whose working body is deleted: its number alone, since the entity it named is gone.
outcome Detached(const outcome& result) {
    return outcome(result.error_number());
}

// The repair attempts' options, and their usual values.
void SetRepairOptions(bool repair) {
    api_set_int_option("lop_repair_self_int", repair ? 1 : 0);
    api_set_int_option("lop_check_invert", repair ? 0 : 1);
}

// Scales the body and folds the scale into its geometry.
outcome Rescale(BODY* body, double factor) {
    outcome result = api_apply_transf(body, scale_transf(factor));
    if (result.ok())
        result = api_change_body_trans(body, nullptr, 0);
    return result;
}

// A shelled body made ready to bind: grown back to full size after the shrunken attempt and made
// tolerant, then checked, and healed when the check fails. Null with the outcome failed when it cannot
// be made sound; the body is then gone.
BODY* SoundShell(BODY* body, int attempt, outcome& result) {
    if (attempt == 2) {
        result = Rescale(body, 1.0 / kShrink);
        if (!result.ok()) {
            DeleteBody(body);
            result = Detached(result);
            return nullptr;
        }
        AcisMakeTolerant(body);
    }
    if (AcisCheckBody(body))
        return body;
    BODY* healed = nullptr;
    if (AcisHealOneBody(body, &healed, 1) && healed && AcisCheckBody(healed)) {
        if (healed != body)
            DeleteBody(body);
        return healed;
    }
    if (healed && healed != body)
        DeleteBody(healed);
    DeleteBody(body);
    result = outcome(KERN_FAILED);
    return nullptr;
}

// The ids of the faces the feature acts on.
std::vector<int32_t> PickedFaceIds(SolidEntity* feature) {
    std::vector<int32_t> ids(size_t(FeatureItemCount(feature)));
    for (size_t i = 0; i < ids.size(); ++i)
        FeatureItemId(feature, int(i), &ids[i]);
    return ids;
}

// The picked faces of the feature found on the body by id.
template <class Visit>
void ForEachPickedFace(SolidEntity* feature, BODY* body, Visit visit) {
    for (int32_t id : PickedFaceIds(feature))
        if (ENTITY* face = AcisFindFaceById(body, id, 0))
            visit(id, static_cast<FACE*>(face));
}

void Add(std::vector<FACE*>& faces, FACE* face) {
    if (faces.size() < kMostShellFaces)
        faces.push_back(face);
}

// The highlight of what the kernel complains about, and the one report; none after the user's Escape.
void ReportShellFailure(const outcome& result, SolidEntity* feature, bool highlight) {
    if (AcisInterruptMarked() || result.error_number() == KERN_INTERRUPTED)
        return;
    if (highlight)
        AcisShowErrorEntity(&result);
    AcisReportError(result, feature);
}

// The end of an operation that reports its own failure: the body bound (1), or deleted and the failure
// reported (0).
int16_t BindOrReport(const outcome& result, BODY* body, SolidEntity* feature, bool highlight) {
    if (!result.ok()) {
        ReportShellFailure(result, feature, highlight);
        DeleteBody(body);
        return 0;
    }
    AcisAttachBody(feature, body, 0);
    return 1;
}

} // namespace

void AcisSetHollowCall(AcisHollowCall call) {
    gHollowCall = call ? call : KernelHollow;
}

outcome AcisHollowBody(DrawingEntity* source, SolidEntity* feature, int attempt) {
    outcome result(KERN_FAILED);
    BODY* copy = nullptr;
    if (!AcisCopyBody(source, &copy) || !copy)
        return result;
    double scale = 1.0;
    if (attempt == 2) {
        result = Rescale(copy, kShrink);
        if (!result.ok()) {
            DeleteBody(copy);
            return Detached(result);
        }
        scale = kShrink;
    }
    double wall = -(scale * feature->paramValues[0]);
    std::vector<FACE*> open;
    ForEachPickedFace(feature, copy, [&](int32_t id, FACE* face) {
        double thickness = 0;
        int16_t flag = 0;
        GetShellFaceParams(feature, id, &thickness, &flag);
        if (thickness == 0 || flag)
            Add(open, face);
        if (thickness != 0)
            wall = -(thickness * scale);
    });
    AcisApiBlock(result, [&] {
        if (attempt == 2) {
            AcisResolutionScope loose(kThirdAttemptResabs);
            result = gHollowCall(copy, int(open.size()), open.data(), wall);
        } else {
            result = gHollowCall(copy, int(open.size()), open.data(), wall);
        }
    });
    if (!result.ok()) {
        if (!AcisInterruptMarked())
            AcisShowErrorEntity(&result);
        DeleteBody(copy);
        return Detached(result);
    }
    if (BODY* body = SoundShell(copy, attempt, result))
        AcisAttachBody(feature, body, 0);
    return result;
}

outcome AcisHollowBodySpecific(DrawingEntity* source, SolidEntity* feature) {
    outcome result(KERN_FAILED);
    BODY* copy = nullptr;
    if (!AcisCopyBody(source, &copy) || !copy)
        return result;
    std::vector<FACE*> open, walls;
    std::vector<double> offsets;
    ForEachPickedFace(feature, copy, [&](int32_t id, FACE* face) {
        double thickness = 0;
        GetShellFaceParams(feature, id, &thickness, nullptr);
        if (thickness == 0) {
            Add(open, face);
        } else if (walls.size() < kMostShellFaces) {
            walls.push_back(face);
            offsets.push_back(-thickness);
        }
    });
    AcisApiBlock(result, [&] {
        result = api_hollow_body_specific(copy, int(open.size()), open.data(), -feature->paramValues[0], 0.0,
                                          int(walls.size()), walls.data(), offsets.data(), 0, nullptr,
                                          nullptr, kOrigin, kOrigin, nullptr);
    });
    if (!result.ok()) {
        if (!AcisInterruptMarked())
            AcisShowErrorEntity(&result);
        DeleteBody(copy);
        return Detached(result);
    }
    AcisAttachBody(feature, copy, 0);
    return result;
}

int16_t AcisRepairSelfIntersections(DrawingEntity* source, SolidEntity* feature) {
    if (HasMixedShellThickness(feature)) {
        const outcome result = AcisHollowBodySpecific(source, feature);
        if (result.ok())
            return 1;
        ReportShellFailure(result, feature, false);
        return 0;
    }
    outcome result(KERN_FAILED);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt == 1)
            SetRepairOptions(true);
        result = AcisHollowBody(source, feature, attempt);
        if (result.ok() || AcisInterruptMarked() || result.error_number() == KERN_INTERRUPTED)
            break;
    }
    SetRepairOptions(false);
    if (result.ok())
        return 1;
    ReportShellFailure(result, feature, false);
    return 0;
}

int16_t AcisOffsetBody(DrawingEntity* source, SolidEntity* feature) {
    BODY* copy = nullptr;
    if (!AcisCopyBody(source, &copy) || !copy)
        return 0;
    outcome result(KERN_OK);
    const int16_t mode = feature->optionWords[0];
    const double d = mode == 2 ? -feature->paramValues[0] : feature->paramValues[0];
    const int kind = source->Kind();
    if (kind == kSurfaceKind) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            BODY* sheet = nullptr;
            if (!AcisCopyBody(source, &sheet) || !sheet) {
                DeleteBody(copy);
                return 0;
            }
            if (attempt == 1)
                SetRepairOptions(true);
            AcisApiBlock(result, [&] {
                result = api_sheet_thicken(sheet, d, mode == 3 ? 1 : 0, kOrigin, kOrigin, 1, nullptr);
            });
            if (attempt == 1)
                SetRepairOptions(false);
            // A last failure goes on with the sheet it names, to be reported with it.
            if (result.ok() || attempt == 1) {
                DeleteBody(copy);
                copy = sheet;
                break;
            }
            DeleteBody(sheet);
            if (AcisInterruptMarked() || result.error_number() == KERN_INTERRUPTED)
                break;
        }
    } else if (kind == kSolidKind) {
        if (feature->refId1 > 0) {
            ENTITY* face = AcisFindFaceById(copy, feature->refId1, 0);
            // The face the offset moves is gone from the source: binding the source unchanged would pass
            // for an offset that was never made.
            if (!face)
                result = outcome(KERN_DEAD_ENTITY);
            else
                AcisApiBlock(result, [&] {
                    FACE* faces[] = {static_cast<FACE*>(face)};
                    result = api_offset_faces(1, faces, d, kOrigin, kOrigin, nullptr);
                });
        } else {
            AcisApiBlock(result, [&] { result = api_offset_body(copy, d, kOrigin, kOrigin, nullptr); });
        }
    } else {
        result = outcome(KERN_WRONG_TYPE);
    }
    return BindOrReport(result, copy, feature, true);
}

int16_t AcisOffsetFaces(DrawingEntity* source, SolidEntity* feature) {
    BODY* copy = nullptr;
    if (!AcisCopyBody(source, &copy) || !copy)
        return 0;
    std::vector<FACE*> faces;
    double distance = 0;
    for (int32_t id : PickedFaceIds(feature)) {
        double a = 0, b = 0;
        if (GetFaceValues(feature, id, &a, &b))
            distance = b;
    }
    ForEachPickedFace(feature, copy, [&](int32_t, FACE* face) { Add(faces, face); });
    // Nothing to move is a failure with its own cause, not a success.
    outcome result(faces.empty() ? KERN_DEAD_ENTITY : distance == 0 ? KERN_BAD_SIZE : KERN_OK);
    if (result.ok())
        AcisApiBlock(result, [&] {
            result = api_offset_faces(int(faces.size()), faces.data(), distance, kOrigin, kOrigin, nullptr);
        });
    return BindOrReport(result, copy, feature, true);
}

int16_t AcisThickenProfile(DynArray* curves, SolidEntity* feature) {
    EDGE* edges[kMostShellFaces] = {};
    const int count = curves ? AcisMakeCurveEdges(curves, kMostShellFaces, edges) : 0;
    if (count == 0)
        return 0;
    BODY* body = nullptr;
    outcome result = api_make_ewire(count, edges, body);
    if (!result.ok()) {
        ENTITY_LIST list;
        for (int i = 0; i < count; ++i)
            list.add(edges[i]);
        body = nullptr;
        if (!AcisCoverPlanarEdges(list, &body) || !body) {
            for (int i = 0; i < count; ++i)
                api_del_entity(edges[i]);
            return 0;
        }
    }
    for (int i = 0; i < count; ++i)
        if (!edges[i]->is_dead())
            api_del_entity(edges[i]);
    Vec3 direction{feature->paramValues[4], feature->paramValues[5], feature->paramValues[6]};
    Vec3 sweep;
    direction.SetLength(sweep, feature->paramValues[0]);
    AcisApiBlock(result,
                 [&] { result = api_rsw_wire_vec(body, SPAvector(sweep.x, sweep.y, sweep.z), nullptr); });
    if (result.ok()) {
        double t = feature->paramValues[1];
        const int16_t mode = feature->optionWords[0];
        if (mode == 3)
            t = -t;
        const logical both = mode == 2 || mode == 3 ? 0 : 1;
        api_body_to_2d(body);
        AcisApiBlock(result,
                     [&] { result = api_sheet_thicken(body, t, both, kOrigin, kOrigin, 1, nullptr); });
    }
    return BindOrReport(result, body, feature, false);
}
