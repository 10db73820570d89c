// Blends between bodies (subtype 236): the cross blend between two linked bodies at a picked point, a
// surface first united with the other body and its seam rounded, point radii with a tolerant retry, and
// the round whose radius a curve gives.
#include "AcisGEI/AcisBlend.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisId.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Blends.h"
#include "Kernel/FaceOps.h"

#include <memory>

namespace {

// The inputs hang on the feature as numbered links of this kind: 1 is the first body, 2 the second
// body or, for form 6, the curve that gives the radius.
constexpr int kBodyBlendLink = 53;
constexpr int kBodySurfaceKind = 15;
// The first outcome of the union-and-round: nothing tried yet.
constexpr err_mess_type kUnionNotTried = 2;

bool BodyBlendIsSurface(const DrawingEntity* e) {
    return e && e->Kind() == kBodySurfaceKind;
}

bool BodyBlendReversed(const DrawingEntity* e) {
    // The kind test comes first because the static cast checks nothing; a solid therefore never
    // counts as reversed.
    return BodyBlendIsSurface(e) && static_cast<const SurfaceEntity*>(e)->reversed != 0;
}

} // namespace

void AcisPrepareSheetBody(DrawingEntity* entity, BODY* body, bool reversedAlready) {
    if (!BodyBlendIsSurface(entity) || !body)
        return;
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    outcome own;
    // set_sides edits the model directly and not through an api function, so the edits are grouped
    // in one block.
    AcisApiBlock(own, [&] {
        for (int i = 0; i < faces.count(); ++i) {
            auto* face = static_cast<FACE*>(faces[i]);
            if (face->sides() == DOUBLE_SIDED)
                face->set_sides(SINGLE_SIDED);
        }
    });
    // Two reversals cancel each other. A caller whose copy was already turned, as AcisCopyBodyPair
    // does it, must pass true.
    if (BodyBlendReversed(entity) && !reversedAlready)
        api_reverse_body(body);
}

int16_t AcisCopyBodyPair(DrawingEntity* first, DrawingEntity* second, SolidEntity*, BODY** firstCopy,
                         BODY** secondCopy) {
    *firstCopy = *secondCopy = nullptr;
    if (!AcisCopyBody(first, firstCopy))
        return 0;
    // The caller gets both copies or none: if the second fails, the first is deleted and its
    // pointer cleared, so nothing is left to free after a 0.
    if (!AcisCopyBody(second, secondCopy)) {
        AcisDeleteUnboundBody(*firstCopy);
        *firstCopy = nullptr;
        return 0;
    }
    if (BodyBlendReversed(first))
        api_reverse_body(*firstCopy);
    if (BodyBlendReversed(second))
        api_reverse_body(*secondCopy);
    return 1;
}

void AcisSeamEdges(BODY* body, int32_t faceId, ENTITY_LIST& edges) {
    ENTITY_LIST all;
    api_get_edges(body, all);
    ENTITY* lastNew = nullptr;
    for (int i = 0; i < all.count(); ++i) {
        // An id of -1 means the edge carries none. Edges that came from the numbered input bodies
        // have one, so an edge without is taken as made by the union.
        if (AcisGetId(all[i]) != -1)
            continue;
        // Noted before the face count is tested, so an edge with a single face can still serve as
        // the fallback below.
        lastNew = all[i];
        ENTITY_LIST faces;
        api_get_faces(all[i], faces);
        // A round needs a face on each side of the edge.
        if (faces.count() < 2)
            continue;
        for (int j = 0; j < faces.count(); ++j)
            if (AcisGetId(faces[j]) == faceId) {
                edges.add(all[i]);
                break;
            }
    }
    // The choice goes in steps: new edges that touch the face faceId, then the last new edge
    // alone, and finally, if every edge has an id, all edges between at least two faces. The list
    // stays empty only when none of these finds anything.
    if (edges.count() == 0 && lastNew)
        edges.add(lastNew);
    if (edges.count() > 0)
        return;
    for (int i = 0; i < all.count(); ++i) {
        ENTITY_LIST faces;
        api_get_faces(all[i], faces);
        if (faces.count() > 1)
            edges.add(all[i]);
    }
}

outcome AcisUniteSheetsAndRound(DrawingEntity* first, DrawingEntity* second, SolidEntity* feature,
                                BODY** body) {
    // This value stays if the copies or the union fail. No body is handed out then, and
    // AcisBodyBlend goes on to its plain union.
    outcome own(kUnionNotTried);
    *body = nullptr;
    BODY* b1 = nullptr;
    BODY* b2 = nullptr;
    if (!AcisCopyBodyPair(first, second, feature, &b1, &b2))
        return own;
    // The copies took the reverse flag already: it is not applied a second time.
    AcisPrepareSheetBody(first, b1, true);
    AcisPrepareSheetBody(second, b2, true);
    // The seam is looked for along the surface's face. When both inputs are surfaces, the second
    // assignment wins and refId2 is used.
    int32_t seamId = -2;
    if (BodyBlendIsSurface(first))
        seamId = feature->refId1;
    if (BodyBlendIsSurface(second))
        seamId = feature->refId2;
    const double radius = feature->paramValues[0];
    // On success the first argument is used up and b1 holds the union, so b2 must be deleted here
    // only after a failure.
    if (api_unite(b2, b1).ok()) {
        ENTITY_LIST edges;
        AcisSeamEdges(b1, seamId, edges);
        if (edges.count() > 0) {
            own = api_set_const_rounds(edges, radius, 0.0, 0.0, 0.0, 0.0, 1, 1, 0.0, 0.0, 0);
            if (own.ok())
                own = api_blend_edges(edges, radius);
            if (own.ok())
                *body = b1;
        } else {
            own = outcome(KERN_FAILED);
        }
    } else {
        AcisDeleteUnboundBody(b2);
    }
    // One test covers a failed union, a missing seam and a failed rounding: b1 survives only if it
    // was handed out.
    if (*body != b1)
        AcisDeleteUnboundBody(b1);
    return own;
}

outcome AcisCrossBlend(SolidEntity* feature, BODY* body, int attempt) {
    // AcisBodyBlend asks for attempt 1, the concave blend, and then for attempt 2, the convex one.
    const bl_convexity convexity = attempt == 1 ? bl_concave : bl_convex;
    ENTITY* one = nullptr;
    ENTITY* two = nullptr;
    // The option word says what the two ids name: 10 is edge and edge, 1 is edge and face, and
    // other values are face and face. An id looked up as the wrong type would not find its
    // partner.
    switch (feature->optionWords[0]) {
    case 10:
        one = AcisFindEdgeById(body, feature->refId1, 0);
        two = AcisFindEdgeById(body, feature->refId2, 0);
        break;
    case 1:
        one = AcisFindEdgeById(body, feature->refId1, 0);
        two = AcisFindFaceById(body, feature->refId2, 0);
        break;
    default:
        one = AcisFindFaceById(body, feature->refId1, 0);
        two = AcisFindFaceById(body, feature->refId2, 0);
        break;
    }
    // The picked point is optional and goes to the kernel as a raw pointer, null when the feature
    // has no points. The holder keeps it alive through the call.
    std::unique_ptr<SPAposition> help;
    if (feature->points && feature->pointCount > 0)
        help =
            std::make_unique<SPAposition>(feature->points[0].x, feature->points[0].y, feature->points[0].z);
    outcome own = api_set_ee_cr_blend(body, one, two, convexity, help.get(), feature->paramValues[0]);
    if (own.ok()) {
        ENTITY_LIST bodies;
        bodies.add(body);
        // The call above only attaches the blend to the body; the blend faces are made here.
        own = api_fix_blends(bodies);
    }
    return own;
}

int16_t AcisCurveToSpline(DrawingEntity* curveEntity, bs3_curve* spline) {
    *spline = nullptr;
    EDGE* edge = nullptr;
    if (!AcisMakeEdge(curveEntity, &edge) || !edge)
        return 0;
    EDGE* converted = nullptr;
    EDGE* source = edge;
    CURVE* geometry = edge->geometry();
    // Only an intcurve carries a bs3_curve. A straight line or an ellipse is converted first, and
    // if that fails source becomes null and the result stays null.
    if (!geometry || geometry->equation().type() != intcurve_type) {
        if (api_edge_to_spline(edge, converted).ok())
            source = converted;
        else
            source = nullptr;
    }
    if (source && source->geometry()) {
        std::unique_ptr<curve> copy(source->geometry()->equation().trans_curve());
        // The spline is copied because the curve and its edge are both deleted before the return.
        // The caller owns the copy and frees it with bs3_curve_delete.
        if (copy && copy->type() == intcurve_type)
            *spline = bs3_curve_copy(static_cast<intcurve*>(copy.get())->cur());
    }
    if (converted)
        api_del_entity(converted);
    api_del_entity(edge);
    return *spline ? 1 : 0;
}

int16_t AcisSplineRadiusBlend(SolidEntity* feature, BODY** body) {
    *body = nullptr;
    DrawingEntity* solid = nullptr;
    DrawingEntity* curveEntity = nullptr;
    FindLinkedFrom(feature->links, kBodyBlendLink, 1, &solid);
    FindLinkedFrom(feature->links, kBodyBlendLink, 2, &curveEntity);
    if (!solid || !curveEntity)
        return 0;
    bs3_curve spline = nullptr;
    if (!AcisCurveToSpline(curveEntity, &spline))
        return 0;
    // Frees the spline on every return, success included. It is declared before the radius law,
    // and locals die in reverse order, so the law goes before the spline it was made from.
    struct SplineHolder {
        bs3_curve& c;
        ~SplineHolder() { bs3_curve_delete(c); }
    } holder{spline};
    BODY* copy = nullptr;
    if (!AcisCopyBody(solid, &copy))
        return 0;
    auto* edge = static_cast<EDGE*>(AcisFindEdgeById(copy, feature->refId1, 0));
    if (!edge) {
        AcisDeleteUnboundBody(copy);
        return 0;
    }
    // The blend runs along the whole smooth chain through the picked edge; if the kernel gives no
    // chain, that edge alone is blended.
    ENTITY_LIST edges;
    api_smooth_edge_seq(edge, edges);
    if (edges.count() == 0)
        edges.add(edge);
    curve* made = nullptr;
    EDGE* first = nullptr;
    EDGE* last = nullptr;
    api_smooth_edges_to_curve(edges, made, first, last);
    std::unique_ptr<curve> calibration(made);
    var_radius* law = nullptr;
    if (calibration)
        api_make_radius_spline_rad(spline, law, nullptr, 0);
    std::unique_ptr<var_radius> radius(law);
    // Without the calibration curve no law is made, so this one test catches a failure of either
    // step.
    if (!calibration || !radius) {
        AcisDeleteUnboundBody(copy);
        return 0;
    }
    outcome own = api_set_abh_blends(edges, radius.get(), nullptr, nullptr, calibration.get(), first, last,
                                     nullptr, nullptr, 1, 1, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0);
    // The blend is only attached so far; AcisBlendGraphAndFix carries it out.
    if (own.ok())
        own = AcisBlendGraphAndFix(edges, first);
    if (own.ok()) {
        *body = copy;
        return 1;
    }
    if (own.error_number() != KERN_INTERRUPTED && !AcisInterruptMarked())
        AcisReportError(own, feature);
    AcisDeleteUnboundBody(copy);
    return 0;
}

int16_t AcisBodyBlend(SolidEntity* feature) {
    if (!feature)
        return 0;
    DrawingEntity* first = nullptr;
    DrawingEntity* second = nullptr;
    FindLinkedFrom(feature->links, kBodyBlendLink, 1, &first);
    FindLinkedFrom(feature->links, kBodyBlendLink, 2, &second);
    const int form = feature->optionWords[0];
    // A stopped operation is not an error: it gets neither a report nor a second attempt.
    auto quiet = [](const outcome& o) {
        return o.error_number() == KERN_INTERRUPTED || AcisInterruptMarked();
    };
    BODY* result = nullptr;
    if (form == 1 || form == 2 || form == 10) {
        if (!first)
            return 0;
        outcome last;
        if (second && (BodyBlendIsSurface(first) || BodyBlendIsSurface(second))) {
            last = AcisUniteSheetsAndRound(first, second, feature, &result);
            // This body is already rounded, so it is bound at once and must not reach the cross
            // blend below. Without a result, the plain union starts again from fresh copies.
            if (result)
                return AcisAttachBody(feature, result, 0);
        }
        if (second) {
            BODY* q = nullptr;
            BODY* p = nullptr;
            if (!AcisCopyBody(first, &q))
                return 0;
            if (!AcisCopyBody(second, &p)) {
                AcisDeleteUnboundBody(q);
                return 0;
            }
            // As above, a successful union uses up p and leaves the result in q; after a failure
            // both copies are still there to delete.
            last = api_unite(p, q);
            if (last.ok()) {
                result = q;
            } else {
                AcisDeleteUnboundBody(p);
                AcisDeleteUnboundBody(q);
            }
        } else if (!AcisCopyBody(first, &result)) {
            return 0;
        }
        // Only a failed union gets here without a body, because a single body that cannot be
        // copied has returned already.
        if (!result) {
            if (!last.ok() && !quiet(last))
                AcisReportError(last, feature);
            return 0;
        }
        outcome blended = AcisCrossBlend(feature, result, 1);
        // The convex form is tried only after a real failure of the concave one, not after an
        // interruption.
        if (!blended.ok() && !quiet(blended))
            blended = AcisCrossBlend(feature, result, 2);
        if (!blended.ok()) {
            if (!quiet(blended))
                AcisReportError(blended, feature);
            AcisDeleteUnboundBody(result);
            return 0;
        }
    } else if (form == 3) {
        // Point radii need the base solid; without it nothing is tried.
        if (!first)
            return 0;
        outcome blended = AcisVarRadiusBlend(feature, result, 1.0);
        if (!blended.ok() && !quiet(blended)) {
            {
                // The second attempt runs with looser resolution and the factor 0.1 in place of
                // 1.0. The inner braces end the looser setting before AcisMakeTolerant and
                // everything after it.
                AcisResolutionScope loose(0.0005, 0.005);
                blended = AcisVarRadiusBlend(feature, result, 0.1);
            }
            if (blended.ok())
                AcisMakeTolerant(result);
        }
        if (!blended.ok()) {
            if (!quiet(blended))
                AcisReportError(blended, feature);
            AcisDeleteUnboundBody(result);
            return 0;
        }
    } else if (form == 6) {
        // A blend that fails there has been reported and its copy deleted, so nothing remains to
        // do here.
        if (!AcisSplineRadiusBlend(feature, &result))
            return 0;
    } else {
        return 0;
    }
    return AcisAttachBody(feature, result, 0);
}
