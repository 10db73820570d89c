// N-sided patches through the kernel's advanced cover, faces covered again in place, and the preparation
// of bodies whose faces are to be covered or deformed.
#include "AcisGEI/AcisPatch.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisDm.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Foundation/DynArray.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/SolidEntity.h"

#include "Kernel/AdvancedCover.h"
#include "Kernel/Api.h"
#include "Kernel/FaceOps.h"
#include "Kernel/LocalOps.h"

#include <vector>

namespace {

// Builds patch surfaces over boundary curves or existing faces with the kernel's advanced cover,
// and prepares bodies for it by replacing cone faces with skins and converting to splines. A patch
// call turns its boundary into a temporary wire, covers it, lifts the new face into a sheet body
// and binds that to the target. A refit works on a prepared copy of a body: it finds the face,
// guides it with its own isolines and covers it in place. Kernel outcomes travel back by
// reference, so a null sheet with a good outcome means there was no boundary to cover, and only a
// bad one is reported.
constexpr int kMostBoundaryEdges = 400;

// The n-sided patch gets more spans and a looser guide fit than the wire-guided one below: 200 at
// 0.0075 against 40 at 0.001.
constexpr int kNSidedSpans = 200;
constexpr double kNSidedGuideTolerance = 0.0075;
constexpr int kPatchSpans = 40;
constexpr double kPatchGuideTolerance = 0.001;
constexpr double kRefitFlattening = 0.5;
constexpr int kRefitSpans = 60;
constexpr double kRefitGuideTolerance = 0.01;
// A skin stands in for a cone face only when their areas agree this closely.
constexpr double kLeastAreaRatio = 0.95;
// The ratio is the cone face's area over the skin's, both ends included: a face of 100 with a skin
// of 104 gives 0.96 and passes, with a skin of 106 it gives 0.943 and the skin is dropped.
constexpr double kMostAreaRatio = 1.05;

// The wire of the boundary curves' edges (at most 400, curves that give none skipped); null without
// edges. A kernel refusal comes back in `result`.
BODY* BoundaryWire(DynArray* boundary, outcome& result) {
    if (!boundary)
        return nullptr;
    std::vector<EDGE*> edges(kMostBoundaryEdges);
    const int count = AcisMakeCurveEdges(boundary, kMostBoundaryEdges, edges.data());
    if (count == 0)
        return nullptr;
    BODY* wire = nullptr;
    result = api_make_ewire(count, edges.data(), wire);
    // The loose edges go on both paths, because the outcome is judged only after this loop.
    for (int i = 0; i < count; ++i)
        api_del_entity(edges[i]);
    return result.ok() ? wire : nullptr;
}

// The advanced cover of the wire as a sheet body; null when either call fails (its outcome in `result`).
BODY* CoverAsSheet(BODY* wire, acovr_options& options, outcome& result) {
    ENTITY_LIST edges;
    api_get_edges(wire, edges);
    FACE* face = nullptr;
    // Only the wire's first edge is handed over, so the wire itself must stay alive until the
    // cover is done.
    result = api_advanced_cover(face, static_cast<EDGE*>(edges[0]), &options);
    if (!result.ok())
        return nullptr;
    BODY* sheet = nullptr;
    result = api_sheet_from_ff(1, &face, sheet);
    // The loose face is deleted whether or not the sheet was made; only the sheet is left for the
    // caller.
    api_del_entity(face);
    return result.ok() ? sheet : nullptr;
}

// The patch sheet over the boundary curves shaped by the guides: a point guide by its vertex and a curve by
// its first edge, or with `wholeGuides` each guide's whole wire, which are set only when there are some.
// Null without a boundary edge (`result` then holds success) or when the kernel refuses (its outcome).
BODY* PatchSheet(DynArray* boundary, DynArray* guides, bool wholeGuides, int spans, double guideTolerance,
                 outcome& result) {
    BODY* wire = BoundaryWire(boundary, result);
    if (!wire)
        return nullptr;
    ENTITY_LIST guideWires, guideList;
    // `guideList` points into the bodies in `guideWires`, so those are deleted only after the
    // cover has run.
    AcisPatchGuides(guides, wholeGuides, guideWires, guideList);
    acovr_options options;
    options.set_flattening(options.get_flattening());
    options.set_max_spans(spans);
    if (!wholeGuides || guideList.count() > 0)
        options.set_guides(guideList, guideTolerance);
    BODY* sheet = CoverAsSheet(wire, options, result);
    AcisDeleteEntities(guideWires);
    api_del_entity(wire);
    return sheet;
}

// Answers 1.0 when the kernel fails or gives no positive area, so the ratio in AcisReskinConeFace
// never divides by zero.
double AreaOf(ENTITY* entity) {
    double area = 0, accuracy = 0;
    if (!api_ent_area(entity, 0.001, area, accuracy).ok() || area <= 0)
        return 1.0;
    return area;
}

// A face without geometry answers 0, which PrepareBody takes as neither cone nor spline.
int SurfaceType(ENTITY* face) {
    SURFACE* geometry = static_cast<FACE*>(face)->geometry();
    return geometry ? geometry->identity(2) : 0;
}

// The preparation itself; `changed` tells whether the answer differs from the body as it was given.
BODY* PrepareBody(BODY* body, int16_t* coneFlag, bool* changed) {
    *changed = false;
    if (coneFlag)
        *coneFlag = 0;
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    std::vector<int> cones;
    bool spline = false;
    for (int i = 0; i < faces.count(); ++i) {
        const int type = SurfaceType(faces[i]);
        if (type == CONE_TYPE) {
            // Indices are kept rather than faces because the same index must also find the
            // matching face in the working copy.
            cones.push_back(i);
            if (coneFlag)
                *coneFlag = 1;
        } else if (type == SPLINE_TYPE) {
            spline = true;
        }
    }
    // A lone spline face is already in the wanted form, so it comes back with `changed` still
    // false.
    if (faces.count() == 1 && spline)
        return body;

    // The cone faces are taken out of a working copy, so that the body keeps them whenever the skins
    // cannot be healed back into it.
    BODY* work = nullptr;
    ENTITY_LIST workFaces;
    // A copy is needed only when a cone has neighbours to be healed to. If copying fails, `work`
    // stays null and the body itself is healed below, cones included.
    if (!cones.empty() && faces.count() > 1 && api_copy_body(body, work).ok())
        api_get_faces(work, workFaces);
    ENTITY_LIST skins;
    for (int i : cones) {
        FACE* skinFace = nullptr;
        // The skin is made from the given body's face, while the face it replaces is unhooked from
        // the copy. A cone that yields no skin simply stays in the copy.
        BODY* skin = AcisReskinConeFace(static_cast<FACE*>(faces[i]), &skinFace);
        if (!skin)
            continue;
        skins.add(skin);
        BODY* unhooked = nullptr;
        if (work && api_unhook_face(static_cast<FACE*>(workFaces[i]), unhooked).ok())
            api_del_entity(unhooked);
    }
    // For a body that is one cone face the skin is the whole answer; it leaves through the return,
    // so the skin list is not deleted on this path.
    if (faces.count() == 1 && cones.size() == 1 && skins.count() == 1) {
        *changed = true;
        return static_cast<BODY*>(skins[0]);
    }

    BODY* current = body;
    if (faces.count() > 1) {
        ENTITY_LIST parts, healed;
        if (work && skins.count() > 0) {
            // With six faces and one cone replaced, the parts are the one-face skin and a copy
            // holding the other five.
            parts.add(skins);
            parts.add(work);
        } else {
            parts.add(body);
        }
        HealOptions options{0, 1, 0.01, 0.01, 1, 0, 1};
        const int16_t closed = AcisHealToSingleBody(parts, healed, &options);
        // Only an answer of 1 with a body in the list replaces the input; otherwise `current`
        // remains the given body.
        if (closed == 1 && healed.count() > 0) {
            current = static_cast<BODY*>(healed[0]);
            *changed = true;
        } else {
            AcisDeleteEntities(healed);
        }
    }
    AcisDeleteEntities(skins);
    if (work)
        api_del_entity(work);

    ENTITY* converted = nullptr;
    // The conversion takes the healed body or, failing that, the given one. If it is refused, that
    // body is answered and `changed` keeps what healing set.
    if (api_convert_to_spline(current, converted).ok() && converted) {
        *changed = true;
        return static_cast<BODY*>(converted);
    }
    return current;
}

} // namespace

void AcisPatchGuides(DynArray* entities, bool whole, ENTITY_LIST& wires, ENTITY_LIST& guides) {
    for (int i = 0; entities && i < entities->GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(entities->At(i));
        BODY* wire = nullptr;
        if (!AcisMakeWire(entity, &wire) || !wire)
            continue;
        // The wire is recorded before any part is looked for, so a wire that yields no guide still
        // reaches the caller's clean-up.
        wires.add(wire);
        if (whole) {
            guides.add(wire);
            continue;
        }
        ENTITY_LIST parts;
        if (entity->Kind() == kPointKind)
            api_get_vertices(wire, parts);
        else
            api_get_edges(wire, parts);
        if (parts.count() > 0)
            guides.add(parts[0]);
    }
}

// Finds two rim edges, copies each into a wire of its own, skins between the wires and compares
// areas. `outFace` is set only after the last check, so it stays null on each refusal.
BODY* AcisReskinConeFace(FACE* face, FACE** outFace) {
    if (outFace)
        *outFace = nullptr;
    if (!face)
        return nullptr;
    ENTITY_LIST edges;
    api_get_edges(face, edges);
    // A full cylinder side bounded by two circles has 2 edges; a half cylinder has two arcs and
    // two straight sides, 4 in all.
    if (edges.count() < 2 || edges.count() > 4)
        return nullptr;
    std::vector<EDGE*> rims;
    for (int i = 0; i < edges.count() && rims.size() < 2; ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        // With two edges both are rims whatever their curve. With three or four only ellipse
        // curves count, which in this kernel include circles, so straight sides are passed over.
        if (edges.count() == 2 || (edge->geometry() && edge->geometry()->identity(2) == ELLIPSE_TYPE))
            rims.push_back(edge);
    }
    if (rims.size() < 2)
        return nullptr;
    ENTITY_LIST wires;
    for (EDGE* rim : rims) {
        EDGE* copy = nullptr;
        // A failed copy or wire ends the loop with fewer than two wires, and the count test below
        // then keeps the skin call from running.
        if (!api_edge(rim, copy).ok())
            break;
        BODY* wire = nullptr;
        const bool made = api_make_ewire(1, &copy, wire).ok();
        api_del_entity(copy);
        if (!made)
            break;
        wires.add(wire);
    }
    BODY* sheet = nullptr;
    const bool skinned =
        wires.count() == 2 && api_skin_wires(2, wires, nullptr, sheet, 0, 1, 1, 0, 0, 0).ok() && sheet;
    AcisDeleteEntities(wires);
    if (!skinned)
        return nullptr;
    ENTITY_LIST sheetFaces;
    api_get_faces(sheet, sheetFaces);
    if (sheetFaces.count() == 0) {
        api_del_entity(sheet);
        return nullptr;
    }
    auto* skinFace = static_cast<FACE*>(sheetFaces[0]);
    // The skin takes over the cone's id so that a later search by face id, such as the one in
    // AcisRefitFace, can find it in the cone's place.
    AcisSetId(skinFace, AcisGetId(face));
    const double ratio = AreaOf(face) / AreaOf(skinFace);
    if (ratio < kLeastAreaRatio || ratio > kMostAreaRatio) {
        api_del_entity(sheet);
        return nullptr;
    }
    if (outFace)
        *outFace = skinFace;
    return sheet;
}

BODY* AcisUnhookFacesToSpline(BODY* body, int16_t* coneFlag) {
    if (coneFlag)
        *coneFlag = 0;
    if (!body)
        return nullptr;
    bool changed = false;
    // The answer may or may not be the body passed in, so callers compare the two pointers to
    // learn whether theirs is still to be deleted.
    return PrepareBody(body, coneFlag, &changed);
}

ENTITY* AcisUnhookFacesToSpline(ENTITY* kernelEntity, DrawingEntity**) {
    if (!kernelEntity || !is_BODY(kernelEntity))
        return kernelEntity;
    // The entity's own body stays as it is: the preparation works on a copy that the caller binds.
    BODY* copy = nullptr;
    if (!api_copy_body(static_cast<BODY*>(kernelEntity), copy).ok())
        return nullptr;
    bool changed = false;
    BODY* prepared = PrepareBody(copy, nullptr, &changed);
    if (prepared != copy)
        api_del_entity(copy);
    // An unchanged answer is the copy itself, which the test above left alone, so it is deleted
    // exactly once here.
    if (!changed) {
        api_del_entity(prepared);
        return kernelEntity;
    }
    return prepared;
}

int16_t AcisNSidedPatch(DynArray* boundary, DynArray* guides, DrawingEntity* target) {
    outcome result;
    BODY* sheet = PatchSheet(boundary, guides, false, kNSidedSpans, kNSidedGuideTolerance, result);
    // No boundary edges gives a silent 0; a kernel refusal gives 0 with a report.
    if (!sheet) {
        if (!result.ok())
            AcisReportError(result, nullptr);
        return 0;
    }
    // Makes the sheet's faces double-sided before it is bound.
    api_body_to_2d(sheet);
    if (target)
        AcisAttachBody(target, sheet, 0);
    else
        api_del_entity(sheet);
    return 1;
}

int16_t AcisPatchCurves(DynArray* boundary, DynArray* guides, DrawingEntity* target, BODY** body,
                        int16_t report) {
    AcisDmStartWhenNeeded();
    outcome result;
    BODY* sheet = PatchSheet(boundary, guides, true, kPatchSpans, kPatchGuideTolerance, result);
    if (!sheet) {
        if (!result.ok() && report == 1)
            AcisReportError(result, nullptr);
        return 0;
    }
    if (target)
        AcisAttachBody(target, sheet, 0);
    // The same sheet can go both to the target and to `body`; it is deleted only when neither was
    // given.
    if (body)
        *body = sheet;
    else if (!target)
        api_del_entity(sheet);
    return 1;
}

int16_t AcisRefitFace(DrawingEntity* source, DrawingEntity* subject) {
    AcisDmStartWhenNeeded();
    if (!source || !subject)
        return 0;
    BODY* copy = nullptr;
    if (!AcisCopyBody(source, &copy) || !copy)
        return 0;
    int16_t coneFlag = 0;
    BODY* prepared = AcisUnhookFacesToSpline(copy, &coneFlag);
    if (prepared != copy)
        api_del_entity(copy);
    FACE* face = nullptr;
    if (subject->Kind() == kSolidKind) {
        // The search runs on the prepared body, so it relies on face ids lasting through the
        // preparation. Clearing the flag makes a failed cover a failure for solids.
        face = static_cast<FACE*>(AcisFindFaceById(prepared, static_cast<SolidEntity*>(subject)->refId1, 0));
        coneFlag = 0;
    } else if (subject->Kind() == kSurfaceKind) {
        ENTITY_LIST faces;
        api_get_faces(prepared, faces);
        face = static_cast<FACE*>(faces[0]);
    }
    if (!face) {
        api_del_entity(prepared);
        return 0;
    }

    acovr_options options;
    options.set_flattening(kRefitFlattening);
    options.set_max_spans(kRefitSpans);
    SPAtransf transform;
    AcisGetBodyTransform(prepared, transform);
    ENTITY_LIST isoCurves, guideWires, guides;
    api_face_nu_nv_isolines(2, 2, face, transform, isoCurves);
    // Two isolines each way make four guides. With another number no guides are set and the cover
    // runs unguided.
    if (isoCurves.count() == 4) {
        for (int i = 0; i < isoCurves.count(); ++i) {
            EDGE* copied = nullptr;
            BODY* wire = nullptr;
            if (!api_edge(static_cast<EDGE*>(isoCurves[i]), copied).ok())
                continue;
            if (api_make_ewire(1, &copied, wire).ok()) {
                guideWires.add(wire);
                ENTITY_LIST edges;
                api_get_edges(wire, edges);
                guides.add(edges[0]);
            }
            api_del_entity(copied);
        }
        options.set_guides(guides, kRefitGuideTolerance);
    }
    AcisDeleteEntities(isoCurves);
    const outcome result = api_advanced_cover(face, &options);
    AcisDeleteEntities(guideWires);
    // For a surface that had a cone face, the prepared body is bound even when the cover fails,
    // since its preparation alone counts as a result.
    if (result.ok() || coneFlag) {
        AcisAttachBody(subject, prepared, 0);
        return 1;
    }
    AcisReportError(result, nullptr);
    api_del_entity(prepared);
    return 0;
}
