// Face removal, tweaks, face replacement, face moves and simplification.
#include "AcisGEI/AcisLocalOps.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisId.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"
#include "Kernel/Healing.h"
#include "Kernel/LocalOps.h"

#include <vector>

namespace {

// Face arrays handed to the kernel hold at most this many faces.
constexpr size_t kMostFaces = 200;
constexpr uint32_t kTextRemovalLeavesHole = 31;
constexpr uint32_t kTextKernelCaption = 1;
constexpr int kLinkLocalOp = 92;
// Both modes are compared with the feature's optionWords[0]: 1 makes AcisTweakFaces tweak a second
// time, 10 makes AcisRegenMoveFaces call AcisMoveFacesToBody.
constexpr int16_t kModeRepeatTweak = 1;
constexpr int16_t kModeMoveToBody = 10;

// The feature's faces found on the body by id, at most kMostFaces.
std::vector<FACE*> FeatureFaces(SolidEntity* feature, ENTITY* body) {
    std::vector<FACE*> faces;
    const int items = FeatureItemCount(feature);
    // An id that finds no face is skipped, so the result can be shorter than the feature's list:
    // of 5 items with 2 found, 2 faces come back. Callers must handle an empty result themselves.
    for (int i = 0; i < items && faces.size() < kMostFaces; ++i) {
        int32_t id = 0;
        FeatureItemId(feature, i, &id);
        if (ENTITY* face = AcisFindFaceById(body, id, 0))
            faces.push_back(static_cast<FACE*>(face));
    }
    return faces;
}

// The repair options of a local operation, set for its scope when asked for and put back after.
class RepairOptions {
public:
    // These options are kernel-wide settings, so they are tied to a scope; left on, they would
    // also act on later operations.
    explicit RepairOptions(bool on) : on_(on) {
        if (on_) {
            api_set_int_option("lop_repair_self_int", 1);
            api_set_int_option("lop_check_invert", 0);
        }
    }
    // Writes the fixed values 0 and 1 rather than values saved by the constructor. As a destructor
    // it runs on every way out of the scope, and with on_ false it touches nothing.
    ~RepairOptions() {
        if (on_) {
            api_set_int_option("lop_repair_self_int", 0);
            api_set_int_option("lop_check_invert", 1);
        }
    }
    // A copy would have its own destructor, which would reset the options while the first scope
    // still needs them.
    RepairOptions(const RepairOptions&) = delete;
    RepairOptions& operator=(const RepairOptions&) = delete;

private:
    bool on_;
};

// A copy of the entity's body with its transform folded into its geometry; null when it has none.
BODY* FoldedCopy(DrawingEntity* entity) {
    BODY* copy = nullptr;
    if (!entity || !AcisCopyBody(entity, &copy) || !copy)
        return nullptr;
    // With the transform folded in, the geometry of two bodies shares one coordinate space. The
    // tweak relies on this: it puts a surface of the tool's copy straight onto a face of the
    // source's copy.
    api_change_body_trans(copy, nullptr, 0);
    return copy;
}

// The feature's source and tool: its first and second inputs of the local operations' link kind.
void LocalOpInputs(SolidEntity* feature, DrawingEntity*& source, DrawingEntity*& tool) {
    // Both callers set the pointers to null first. A null tool means "use the source itself" to
    // AcisTweakFaces but is a failure for AcisUnhookFaces.
    FindLinkedFrom(feature->links, kLinkLocalOp, 1, &source);
    FindLinkedFrom(feature->links, kLinkLocalOp, 2, &tool);
}

// The difference of the first two points: (1,2,3) and (4,2,5) give (3,0,2). It reads both points
// unchecked, so HasTwoPoints must have passed before.
Vec3 MoveVector(const SolidEntity* feature) {
    return Vec3{feature->points[1].x - feature->points[0].x, feature->points[1].y - feature->points[0].y,
                feature->points[1].z - feature->points[0].z};
}

bool HasTwoPoints(const SolidEntity* feature) {
    return feature->points && feature->pointCount >= 2;
}

} // namespace

// Works on a copy throughout, so each failure only has to delete that copy; the feature gets a new
// body at the very end, after the removal succeeded and the body proved closed.
int16_t AcisRemoveFaces(DrawingEntity* source, SolidEntity* feature) {
    BODY* copy = nullptr;
    if (!source || !feature || !AcisCopyBody(source, &copy) || !copy)
        return 0;
    std::vector<FACE*> faces = FeatureFaces(feature, copy);
    ENTITY_LIST all;
    api_get_faces(copy, all);
    // The copy's face count is compared with the faces found, since taking out all of them would
    // leave no body. An empty selection is handled separately below, without a report.
    if (!faces.empty() && static_cast<int>(faces.size()) == all.count()) {
        AcisReportError(outcome(1), nullptr);
        api_del_entity(copy);
        return 0;
    }
    if (faces.empty()) {
        api_del_entity(copy);
        return 0;
    }
    const outcome result =
        api_remove_faces(static_cast<int>(faces.size()), faces.data(), kOrigin, kOrigin, nullptr);
    if (!result.ok()) {
        AcisShowErrorEntity(&result);
        AcisReportError(result, feature);
        api_del_entity(copy);
        return 0;
    }
    // The kernel can report success and still leave a hole, so closedness is tested on its own.
    // This case shows a message box instead of a kernel error.
    if (!AcisIsBodyClosed(copy, 0)) {
        api_del_entity(copy);
        ShowMessageBox(3, StringRef(kTextRemovalLeavesHole).GetString(),
                       StringRef(kTextKernelCaption).GetString());
        return 0;
    }
    AcisAttachBody(feature, copy, 0);
    return 1;
}

int16_t AcisRegenRemoveFaces(DrawingEntity* source, SolidEntity* feature) {
    return AcisRemoveFaces(source, feature) ? 1 : 0;
}

// The early failures return without writing `result` or `out`, so the caller must give both a
// starting value. Once the kernel has been called, `out` is set and has to be deleted or bound by
// the caller.
int16_t AcisTweakFaces(SolidEntity* feature, outcome* result, BODY** out, int16_t repair) {
    if (!feature || !result || !out)
        return 0;
    DrawingEntity* source = nullptr;
    DrawingEntity* tool = nullptr;
    LocalOpInputs(feature, source, tool);
    BODY* copy = FoldedCopy(source);
    if (!copy)
        return 0;
    BODY* toolCopy = nullptr;
    // For the exits before the tweak, while both copies still belong to this function.
    auto fail = [&] {
        api_del_entity(copy);
        if (toolCopy)
            api_del_entity(toolCopy);
        return int16_t(0);
    };
    ENTITY* face = AcisFindFaceById(copy, feature->refId1, 0);
    if (!face)
        return fail();
    // The new surface: the second face on the tool, or on the source itself.
    const bool oneBody = !tool || tool == source;
    // The tool is copied only when it is a different entity; with one body, the second face is
    // looked up on the same copy as the first.
    if (!oneBody && !(toolCopy = FoldedCopy(tool)))
        return fail();
    ENTITY* other = AcisFindFaceById(oneBody ? copy : toolCopy, feature->refId2, 0);
    if (!other || !static_cast<FACE*>(other)->geometry())
        return fail();
    SURFACE* surface = static_cast<FACE*>(other)->geometry();
    FACE* faces[1] = {static_cast<FACE*>(face)};
    SURFACE* surfaces[1] = {surface};
    {
        // The scope covers just the tweaks, so the check and the healing further down run with the
        // options put back.
        RepairOptions options(repair != 0);
        int reverse[1] = {0};
        *result = api_tweak_faces(1, faces, surfaces, reverse, kOrigin, kOrigin, nullptr);
        if (!result->ok()) {
            // The new surface may face the wrong way for the body. The sense is tried as it is (0)
            // first and reversed (1) only after a failure; the flag that worked is kept for the
            // repeat below.
            reverse[0] = 1;
            *result = api_tweak_faces(1, faces, surfaces, reverse, kOrigin, kOrigin, nullptr);
        }
        // Only for a face tweaked to a surface of its own body, with mode word 1, and only after a
        // first success: the same tweak is applied once more, and its outcome replaces the first.
        if (result->ok() && oneBody && feature->optionWords[0] == kModeRepeatTweak)
            *result = api_tweak_faces(1, faces, surfaces, reverse, kOrigin, kOrigin, nullptr);
    }
    // `surface` points into the tool's copy, so the copy has to live until the last tweak call is
    // over.
    if (toolCopy)
        api_del_entity(toolCopy);
    *out = copy;
    if (!result->ok())
        return 0;
    // A plain attempt is accepted on the kernel's outcome alone; AcisCheckBody is asked only after
    // a repairing one.
    if (!repair || AcisCheckBody(copy))
        return 1;
    // A repaired body that does not check is healed; one that cannot be healed is no result.
    BODY* healed = nullptr;
    if (AcisHealOneBody(copy, &healed, 1) && healed) {
        api_del_entity(copy);
        *out = healed;
        return 1;
    }
    *result = outcome(1);
    return 0;
}

int16_t AcisRegenTweakFaces(SolidEntity* feature) {
    outcome result;
    BODY* body = nullptr;
    // AcisTweakFaces hands back a body even when it failed, so the body of the attempt before is
    // deleted first. Setting it to null matters because an early failure leaves `body` unwritten.
    auto attempt = [&](int16_t repair) {
        if (body)
            api_del_entity(body);
        body = nullptr;
        return AcisTweakFaces(feature, &result, &body, repair);
    };
    // The second attempt runs only when the first returned 0. Each attempt starts from a new copy
    // of the source, so nothing of a failed tweak carries over.
    int16_t done = attempt(0) || attempt(1);
    if (!done) {
        // The coarser resolution holds to the end of this block, so only the third attempt runs
        // under it.
        AcisResolutionScope looser(0.0005);
        done = attempt(0);
    }
    if (done && body && result.ok()) {
        // The third attempt passed only at the coarser resolution, so the body is made tolerant.
        AcisMakeTolerant(body);
    }
    if (!result.ok()) {
        AcisShowErrorEntity(&result);
        AcisReportError(result, feature);
        if (body)
            api_del_entity(body);
        return 0;
    }
    // Reached when the attempts failed with no bad outcome, for example when the face id is not
    // found on the source. Nothing is reported then.
    if (!done || !body) {
        if (body)
            api_del_entity(body);
        return 0;
    }
    AcisAttachBody(feature, body, 0);
    return 1;
}

// First tries to stitch the source's other faces and the tool's faces as separate sheets. If that
// does not give a single body, it takes the face out of the source's copy and heals the rest of
// that copy with the tool's sheets.
int16_t AcisUnhookFaces(SolidEntity* feature) {
    if (!feature)
        return 0;
    DrawingEntity* source = nullptr;
    DrawingEntity* tool = nullptr;
    LocalOpInputs(feature, source, tool);
    BODY* copy = FoldedCopy(source);
    BODY* toolCopy = copy ? FoldedCopy(tool) : nullptr;
    // Every working body goes into this list, and `finish` deletes them all except the one that is
    // bound. A body created but not listed here would be leaked.
    std::vector<BODY*> made;
    auto finish = [&](BODY* bound) {
        for (BODY* body : made)
            if (body != bound)
                api_del_entity(body);
        if (!bound)
            return int16_t(0);
        AcisAttachBody(feature, bound, 0);
        return int16_t(1);
    };
    if (copy)
        made.push_back(copy);
    if (toolCopy)
        made.push_back(toolCopy);
    if (!copy || !toolCopy)
        return finish(nullptr);
    ENTITY* face = AcisFindFaceById(copy, feature->refId1, 0);
    if (!face)
        return finish(nullptr);
    ENTITY_LIST sheets, toolSheets;
    auto addSheets = [&](BODY* body, bool fromTool) {
        ENTITY_LIST faces;
        api_get_faces(body, faces);
        for (int i = 0; i < faces.count(); ++i) {
            // Leaves out the face to be replaced. In the call for the tool nothing matches,
            // because `face` belongs to the source's copy. A source of 6 faces and a tool of 1
            // give 5 + 1 = 6 sheets.
            if (faces[i] == face)
                continue;
            FACE* one[1] = {static_cast<FACE*>(faces[i])};
            BODY* sheet = nullptr;
            api_sheet_from_ff(1, one, sheet);
            if (!sheet)
                continue;
            api_body_to_2d(sheet);
            made.push_back(sheet);
            sheets.add(sheet);
            // The tool's sheets are also kept apart, since the second try uses them again without
            // the source's sheets.
            if (fromTool)
                toolSheets.add(sheet);
        }
    };
    addSheets(copy, false);
    addSheets(toolCopy, true);
    HealOptions options;
    options.stitchTolerance = 0.1;
    options.geometryTolerance = 0.1;
    options.checkResult = 1;
    ENTITY_LIST result;
    // Only the return value 1 together with a body counts as success. Bodies after the first are
    // extras and are listed for deletion.
    if (AcisHealToSingleBody(sheets, result, &options) == 1 && result.count() > 0) {
        for (int i = 1; i < result.count(); ++i)
            made.push_back(static_cast<BODY*>(result[i]));
        return finish(static_cast<BODY*>(result[0]));
    }
    for (int i = 0; i < result.count(); ++i)
        made.push_back(static_cast<BODY*>(result[i]));
    // Second try: the source itself with its face taken out, and the tool's faces, made tolerant.
    options.makeTolerant = 1;
    result.clear();
    sheets.clear();
    BODY* unhooked = nullptr;
    // Changes `copy` itself, so it must come after the first try, which needs the copy with all
    // its faces. The face taken out arrives as its own body and is only listed for deletion.
    api_unhook_face(static_cast<FACE*>(face), unhooked, nullptr);
    if (unhooked)
        made.push_back(unhooked);
    sheets.add(copy);
    sheets.add(toolSheets);
    const int16_t healed = AcisHealToSingleBody(sheets, result, &options);
    for (int i = 1; i < result.count(); ++i)
        made.push_back(static_cast<BODY*>(result[i]));
    if (healed != 1 || result.count() == 0) {
        if (result.count() > 0)
            made.push_back(static_cast<BODY*>(result[0]));
        return finish(nullptr);
    }
    return finish(static_cast<BODY*>(result[0]));
}

// `result` starts as an error, so missing input returns a failure. Success binds the copy to the
// feature, failure deletes it, and reporting is left to AcisRegenMoveFaces.
outcome AcisMoveFaces(DrawingEntity* source, SolidEntity* feature, int16_t repair) {
    outcome result(1);
    BODY* copy = nullptr;
    if (!source || !feature || !HasTwoPoints(feature) || !AcisCopyBody(source, &copy) || !copy)
        return result;
    std::vector<FACE*> faces = FeatureFaces(feature, copy);
    // A move shorter than 0.00001 counts as no move: the unchanged copy is bound and the call
    // succeeds. This comes before the test for missing faces, so it succeeds even if none were
    // found.
    if (PointDistance(feature->points[0], feature->points[1]) < 0.00001) {
        AcisAttachBody(feature, copy, 0);
        return outcome();
    }
    if (faces.empty()) {
        api_del_entity(copy);
        return result;
    }
    const Vec3 v = MoveVector(feature);
    {
        RepairOptions options(repair != 0);
        result = api_move_faces(static_cast<int>(faces.size()), faces.data(),
                                translate_transf(SPAvector(v.x, v.y, v.z)), kOrigin, kOrigin, nullptr);
    }
    if (result.ok())
        AcisAttachBody(feature, copy, 0);
    else
        api_del_entity(copy);
    return result;
}

int16_t AcisMoveFacesToBody(DrawingEntity* source, SolidEntity* feature) {
    BODY* copy = nullptr;
    if (!source || !feature || !HasTwoPoints(feature) || !AcisCopyBody(source, &copy) || !copy)
        return 0;
    const Vec3 v = MoveVector(feature);
    const double distance = PointDistance(feature->points[0], feature->points[1]);
    std::vector<FACE*> faces = FeatureFaces(feature, copy);
    // A move whose faces are gone moves nothing: that is a failure, not an unchanged success.
    if (faces.empty()) {
        api_del_entity(copy);
        AcisReportError(outcome(1), feature);
        return 0;
    }
    // Tested for exactly zero and after the missing-face test, the reverse of the order in
    // AcisMoveFaces.
    if (distance == 0) {
        AcisAttachBody(feature, copy, 0);
        return 1;
    }
    outcome result;
    // Two or more faces are moved by the plain vector, as in AcisMoveFaces but without repair;
    // only a single face is swept.
    if (faces.size() >= 2) {
        result = api_move_faces(static_cast<int>(faces.size()), faces.data(),
                                translate_transf(SPAvector(v.x, v.y, v.z)), kOrigin, kOrigin, nullptr);
        if (!result.ok()) {
            AcisReportError(result, nullptr);
            api_del_entity(copy);
            return 0;
        }
        AcisAttachBody(feature, copy, 0);
        return 1;
    }
    // One face: its boundary is swept rigidly up to the body.
    sweep_options options;
    options.set_bool_type(0);
    options.set_sweep_to_body(copy);
    options.set_rigid(1);
    ENTITY_LIST edges;
    api_get_edges(faces[0], edges);
    // The wire is built from copies of the edges, so the edges of the body being swept to stay in
    // place. The copies are deleted right after the wire is made, whatever the outcome.
    std::vector<EDGE*> copies;
    for (int i = 0; i < edges.count(); ++i) {
        EDGE* edgeCopy = nullptr;
        if (api_edge(static_cast<EDGE*>(edges[i]), edgeCopy).ok() && edgeCopy)
            copies.push_back(edgeCopy);
    }
    BODY* wire = nullptr;
    if (!copies.empty())
        result = api_make_ewire(static_cast<int>(copies.size()), copies.data(), wire);
    for (EDGE* edgeCopy : copies)
        api_del_entity(edgeCopy);
    // `result` is still a success when no edge could be copied, so that case fails without a
    // report.
    if (copies.empty() || !result.ok() || !wire) {
        if (!result.ok())
            AcisReportError(result, nullptr);
        api_del_entity(copy);
        return 0;
    }
    BODY* swept = nullptr;
    result = api_sweep_with_options(wire, SPAvector(v.x, v.y, v.z), &options, swept);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        api_del_entity(wire);
        api_del_entity(copy);
        return 0;
    }
    // The bool type 0 unites the swept piece into the copy, which then holds the moved body.
    if (swept && swept != copy)
        api_del_entity(swept);
    api_del_entity(wire);
    AcisAttachBody(feature, copy, 0);
    return 1;
}

int16_t AcisRegenMoveFaces(DrawingEntity* source, SolidEntity* feature) {
    if (!feature)
        return 0;
    if (feature->optionWords[0] == kModeMoveToBody)
        return AcisMoveFacesToBody(source, feature);
    outcome result = AcisMoveFaces(source, feature, 0);
    // The second call takes its own new copy of the source, so the repairing attempt does not
    // start from a half-moved body.
    if (!result.ok())
        result = AcisMoveFaces(source, feature, 1);
    if (result.ok())
        return 1;
    AcisShowErrorEntity(&result);
    AcisReportError(result, feature);
    return 0;
}

void AcisCountAnalyticFaces(BODY* body, int32_t* other, int32_t* analytic) {
    *other = 0;
    *analytic = 0;
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    for (int i = 0; i < faces.count(); ++i) {
        const SURFACE* surface = static_cast<FACE*>(faces[i])->geometry();
        // identity(2) gives the specific surface type. The kernel keeps cylinders as cones, so a
        // capped cylinder counts 2 planes and 1 cone: 3 analytic, 0 other. A face without a
        // surface counts as other.
        const int type = surface ? surface->identity(2) : 0;
        if (type == SPHERE_TYPE || type == CONE_TYPE || type == PLANE_TYPE || type == TORUS_TYPE)
            ++*analytic;
        else
            ++*other;
    }
}

// counts[0] and counts[1] are the other and analytic faces before, counts[2] and counts[3] the
// same after. They are zeroed first, so a failed healing leaves the last two at 0.
int16_t AcisMergeFaces(DrawingEntity* entity, int32_t counts[4]) {
    for (int i = 0; i < 4; ++i)
        counts[i] = 0;
    BODY* copy = nullptr;
    if (!entity || !AcisCopyBody(entity, &copy) || !copy)
        return 0;
    AcisCountAnalyticFaces(copy, &counts[0], &counts[1]);
    HealOptions options;
    options.simplify = 1;
    options.stitchTolerance = 0.001;
    ENTITY_LIST bodies, result;
    bodies.add(copy);
    if (!AcisHealToSingleBody(bodies, result, &options) || result.count() == 0) {
        api_del_entity(copy);
        return 0;
    }
    api_del_entity(copy);
    BODY* healed = static_cast<BODY*>(result[0]);
    for (int i = 1; i < result.count(); ++i)
        api_del_entity(result[i]);
    BODY* body = healed;
    BODY* simplified = nullptr;
    // Simplifying is done on a second copy, so the healed body is still there to fall back on if
    // the simplified one does not check.
    if (api_copy_body(healed, simplified).ok() && simplified) {
        {
            // The block ends before AcisCheckBody, so the check runs at the normal resolution
            // again.
            AcisResolutionScope looser(0.0005);
            api_simplify_body(simplified, nullptr);
        }
        if (AcisCheckBody(simplified)) {
            api_del_entity(healed);
            body = simplified;
        } else {
            api_del_entity(simplified);
        }
    }
    // Merges neighbouring faces one surface type at a time; spline faces are not in the list.
    for (int type : {PLANE_TYPE, CONE_TYPE, SPHERE_TYPE, TORUS_TYPE})
        api_merge_faces(body, type, nullptr);
    AcisCountAnalyticFaces(body, &counts[2], &counts[3]);
    AcisAttachBody(entity, body, 0);
    return 1;
}

int16_t AcisSimplifyBody(DrawingEntity* entity) {
    BODY* copy = nullptr;
    if (!entity || !AcisCopyBody(entity, &copy) || !copy)
        return 0;
    HealOptions options;
    options.stitchTolerance = 0.1;
    options.geometryTolerance = 0.1;
    options.makeTolerant = 1;
    options.checkResult = 1;
    ENTITY_LIST bodies, result;
    bodies.add(copy);
    const int16_t healed = AcisHealToSingleBody(bodies, result, &options);
    for (int i = 1; i < result.count(); ++i)
        api_del_entity(result[i]);
    BODY* healedBody = result.count() > 0 ? static_cast<BODY*>(result[0]) : nullptr;
    // The healed body is dropped here and the copy itself simplified instead, which is why the
    // copy is not deleted until after this branch.
    if (healed == -2) {
        if (healedBody)
            api_del_entity(healedBody);
        if (!api_simplify_body(copy, nullptr).ok()) {
            api_del_entity(copy);
            return 0;
        }
        AcisAttachBody(entity, copy, 0);
        return 1;
    }
    api_del_entity(copy);
    // Both 1 and -1 are accepted when a body came back; any other value deletes what was returned
    // and fails.
    if ((healed == 1 || healed == -1) && healedBody) {
        AcisAttachBody(entity, healedBody, 0);
        return 1;
    }
    if (healedBody)
        api_del_entity(healedBody);
    return 0;
}
