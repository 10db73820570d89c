// The general round of the solid commands (subtype 235): the rule that picks its method, the methods only
// it uses (constant rounds per item, two-end, elliptic, rolling-ball and guided rounds) and the fallbacks
// that retry a failed method another way or under looser resolutions.
#include "AcisGEI/AcisBlend.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisId.h"
#include "Model/EntityLink.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Blends.h"
#include "Kernel/FaceOps.h"

#include <cmath>
#include <memory>
#include <optional>

namespace {

// Turns a round feature into a body bound to it. The driver copies the base solid, tests the
// feature's options and values in a fixed order to choose one rounding method, and runs that
// method on the copy. Edges gathered from the feature's items are marked with a radius, then a
// blend graph is grown from them and fixed, which is the step that changes the geometry. Failures
// travel back as an outcome and may lead to a fresh copy, another method or looser resolutions.
// Success attaches the working body; failure or an interrupt deletes it.
constexpr int kDriverBaseLink = 53;
// The looser resolutions of a tolerant retry.
constexpr double kDriverLooseResabs = 0.0005;
constexpr double kDriverLooseResfit = 0.005;
// Faces whose normals' dot product is below this meet square.
constexpr double kSquareDot = 0.00001;

// The calibration curve of the edges, an ellipse limited to the first edge's range.
std::unique_ptr<curve> DriverCalibration(const ENTITY_LIST& edges, EDGE** first, EDGE** last,
                                         outcome* result) {
    curve* made = nullptr;
    *result = api_smooth_edges_to_curve(edges, made, *first, *last);
    // The holder frees the kernel's curve on every return path, so callers pass it on with get()
    // and keep it alive across the blend call.
    std::unique_ptr<curve> calibration(made);
    if (calibration && is_ELLIPSE(calibration.get()) && is_EDGE(edges[0])) {
        auto* e = static_cast<EDGE*>(edges[0]);
        calibration->limit(e->start_param(), e->end_param());
    }
    return calibration;
}

// Item i's edge (by id, else between its faces) with its first and second radius and chain flag.
EDGE* DriverVarItem(SolidEntity* feature, BODY* body, int item, double* radius1, double* radius2,
                    int16_t* chain) {
    // An item without an id leaves the radii and chain flag as the caller set them, so a loop over
    // items keeps the values read from an earlier one.
    int32_t id = 0;
    if (!AcisBlendItemId(feature, item, &id))
        return nullptr;
    int32_t face1 = 0, face2 = 0;
    GetVarBlendFeatureParams(feature, id, &face1, &face2, radius1, radius2, chain);
    return AcisEdgeByIdOrFaces(body, id, face1, face2);
}

// The call once more under the looser resolutions, which are back before its outcome is looked at; a
// body it made goes through the make-tolerant step.
template <class Call>
outcome DriverTolerantRetry(BODY*& body, Call&& call) {
    // The body is taken by reference because the call may swap it for another one, as the
    // rolling-ball round does; the make-tolerant step then works on whichever body is current.
    outcome retried(KERN_FAILED);
    {
        AcisResolutionScope loose(kDriverLooseResabs, kDriverLooseResfit);
        retried = call();
    }
    if (retried.ok() && body)
        AcisMakeTolerant(body);
    return retried;
}

} // namespace

// Differing item values call for separate rounds at once. Otherwise it takes two or more items and
// an option word of at least 22: two equal items with 22 give 1, a single item with 22 gives 0.
int16_t AcisBlendNeedsRounds(SolidEntity* feature) {
    int count = 0;
    if (AcisItemValuesDiffer(feature, &count))
        return 1;
    return count >= 2 && feature->optionWords[3] >= 22 ? 1 : 0;
}

// Finds a plain blend attribute or one of the face-face kind. Setting a round leaves this mark
// before any geometry changes, which lets the item loop see edges that an earlier item's chain
// already covers.
int16_t AcisHasBlendAttrib(EDGE* edge) {
    return edge && find_attrib(edge, ATTRIB_SYS_TYPE, ATTRIB_BLEND_TYPE, ATTRIB_FFBLEND_TYPE, -1) ? 1 : 0;
}

// Adds the edges of all items to one list for a blend of a single radius. The radius is
// overwritten item by item, so the last one read stands; the driver sends features whose item
// values differ to AcisConstantRoundItems before the rolling-ball round can get here.
void AcisCollectAllItemEdges(SolidEntity* feature, BODY* body, ENTITY_LIST& edges, double* radius) {
    for (int i = 0; i < AcisBlendItemCount(feature); ++i) {
        int32_t id = 0;
        if (!AcisBlendItemId(feature, i, &id))
            continue;
        int32_t face1 = 0, face2 = 0;
        double value = 0;
        int16_t chain = 0;
        GetBlendFeatureParams(feature, id, &face1, &face2, &value, &chain);
        if (radius)
            *radius = value;
        if (feature->optionWords[0] == 1) {
            AcisCollectItemEdges(feature, body, i, edges, false);
            continue;
        }
        EDGE* edge = AcisEdgeByIdOrFaces(body, id, face1, face2);
        if (!edge)
            continue;
        if (!chain) {
            edges.add(edge);
            continue;
        }
        ENTITY_LIST sequence;
        if (!api_smooth_edge_seq(edge, sequence).ok())
            continue;
        // A sequence that comes back empty still leaves the picked edge itself to round.
        if (sequence.count() > 0)
            edges.add(sequence);
        else
            edges.add(edge);
    }
}

// Works in two ways. With fixEachItem false, the items are marked first and fixed together at the
// end, so rounds that meet at a corner are solved as one. With it true, each item is fixed before
// the next is looked up, which gives up the shared corner but lets every round be solved alone.
outcome AcisConstantRoundItems(SolidEntity* feature, BODY* body, bool fixEachItem) {
    outcome own(KERN_FAILED);
    ENTITY_LIST done, graph;
    for (int i = 0; i < AcisBlendItemCount(feature); ++i) {
        int32_t id = 0;
        if (!AcisBlendItemId(feature, i, &id))
            continue;
        int32_t face1 = 0, face2 = 0;
        double radius = 0;
        int16_t chain = 0;
        GetBlendFeatureParams(feature, id, &face1, &face2, &radius, &chain);
        EDGE* edge = AcisEdgeByIdOrFaces(body, id, face1, face2);
        // An edge blended already (a chain an earlier item took in) is not rounded again.
        if (!edge || AcisHasBlendAttrib(edge))
            continue;
        ENTITY_LIST itemEdges;
        // When items are fixed one by one, the chain flag is ignored and the picked edge alone is
        // marked.
        if (chain && !fixEachItem)
            AcisSmoothSequenceOrEdge(edge, itemEdges);
        else
            itemEdges.add(edge);
        // This call only records the round on the edges; the faces change in api_fix_blends.
        own = api_set_const_rounds(itemEdges, radius, 0.0, 0.0, 0.0, 0.0, 1, 1, 0.0, 0.0, 0);
        done.add(edge);
        if (fixEachItem) {
            graph.clear();
            api_blend_graph(edge, graph);
            own = api_fix_blends(graph);
            if (!own.ok())
                return own;
        }
    }
    // Either the items are fixed already or nothing was marked, so there is no common graph to
    // build.
    if (fixEachItem || done.count() == 0)
        return own;
    // A stored value of zero becomes -1 only above option 22: with 23 the corner search gets -1,
    // with 22 it gets 0.
    double x = feature->paramValues[1];
    if (x == 0 && feature->optionWords[3] > 22)
        x = -1;
    // The corner's graph holds only the edges that reach it: the graphs apart from it (a hole's rim beside
    // a rounded outline) join it, and all are fixed in one change, as one builder rounds them.
    ENTITY_LIST corners;
    graph.clear();
    if (VERTEX* corner = AcisVertexBlends(x, done, 1.0, corners)) {
        own = api_blend_graph(corner, graph);
        if (!own.ok())
            return own;
    }
    for (int i = 0; i < done.count(); ++i) {
        auto* edge = static_cast<EDGE*>(done[i]);
        // An edge already in the graph came in with its corner, and one without a blend mark has
        // nothing to fix.
        if (graph.lookup(edge) >= 0 || !AcisHasBlendAttrib(edge))
            continue;
        own = api_blend_graph(edge, graph);
        if (!own.ok())
            return own;
    }
    return graph.count() > 0 ? api_fix_blends(graph) : own;
}

// Rounds all item edges as one run whose radius goes from the first value to the second. The chain
// flag is read but not used: each edge brings its smooth sequence with it.
outcome AcisTwoEndsRound(SolidEntity* feature, BODY* body) {
    outcome own(KERN_FAILED);
    ENTITY_LIST edges;
    double radius1 = 0, radius2 = 0;
    for (int i = 0; i < AcisBlendItemCount(feature); ++i) {
        int16_t chain = 0;
        if (EDGE* edge = DriverVarItem(feature, body, i, &radius1, &radius2, &chain))
            AcisSmoothSequenceOrEdge(edge, edges);
    }
    // Only option 4 has a second radius of its own. The rolling-ball round also comes here as a
    // fallback, with other options, and then gets a constant round: 5 and 0 become 5 and 5.
    if (feature->optionWords[0] != 4)
        radius2 = radius1;
    if (edges.count() == 0)
        return own;
    EDGE* first = nullptr;
    EDGE* last = nullptr;
    outcome curveMade;
    std::unique_ptr<curve> calibration = DriverCalibration(edges, &first, &last, &curveMade);
    if (!calibration)
        return own;
    var_radius* made = nullptr;
    api_make_radius_two_ends(radius1, radius2, made);
    std::unique_ptr<var_radius> radius(made);
    if (!radius)
        return own;
    own = api_set_abh_blends(edges, radius.get(), nullptr, nullptr, calibration.get(), first, last, nullptr,
                             nullptr, 0, 0, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0);
    if (own.ok())
        own = AcisBlendGraphAndFix(edges, first);
    return own;
}

outcome AcisEllipticEdges(const ENTITY_LIST& edges, double radius1, double radius2) {
    EDGE* first = nullptr;
    EDGE* last = nullptr;
    outcome own;
    std::unique_ptr<curve> calibration = DriverCalibration(edges, &first, &last, &own);
    if (!own.ok() || !calibration)
        return own;
    var_radius* made = nullptr;
    // Both radii are passed twice and both angles are zero, so the elliptic section stays the same
    // from one end of the edges to the other.
    own = api_make_radius_rot_ellipse(radius1, radius1, radius2, radius2, 0.0, 0.0, 1, made);
    std::unique_ptr<var_radius> radius(made);
    if (!own.ok() || !radius)
        return own;
    own = api_set_abh_blends(edges, radius.get(), nullptr, nullptr, calibration.get(), first, last, nullptr,
                             nullptr, 0, 0, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0);
    if (own.ok())
        own = AcisBlendGraphAndFix(edges, first);
    return own;
}

// Marks the corners first, then every item edge with its own elliptic section, and fixes once at
// the end. Fixing inside the loop would change the body before the remaining edges that share
// those corners were marked.
outcome AcisEllipticCorners(SolidEntity* feature, BODY* body, const ENTITY_LIST& corners) {
    outcome own(KERN_FAILED);
    AcisApiBlock(own, [&] { own = vertex_blends(corners, 0.5, 0.0, 1); });
    ENTITY_LIST done;
    for (int i = 0; i < AcisBlendItemCount(feature); ++i) {
        double radius1 = 0, radius2 = 0;
        int16_t chain = 0;
        EDGE* edge = DriverVarItem(feature, body, i, &radius1, &radius2, &chain);
        if (!edge)
            continue;
        ENTITY_LIST edges;
        edges.add(edge);
        EDGE* first = nullptr;
        EDGE* last = nullptr;
        std::unique_ptr<curve> calibration = DriverCalibration(edges, &first, &last, &own);
        // A missing calibration curve is turned into a failure even when the kernel call
        // succeeded, so the caller cannot take an unrounded body for a finished one.
        if (!own.ok() || !calibration)
            return own.ok() ? outcome(KERN_FAILED) : own;
        var_radius* made = nullptr;
        own = api_make_radius_rot_ellipse(radius1, radius1, radius2, radius2, 0.0, 0.0, 1, made);
        std::unique_ptr<var_radius> radius(made);
        if (!own.ok())
            return own;
        own = api_set_abh_blends(edges, radius.get(), nullptr, nullptr, calibration.get(), first, last,
                                 nullptr, nullptr, 0, 0, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0);
        if (!own.ok())
            return own;
        done.add(edges);
    }
    if (own.ok() && done.count() > 0)
        own = AcisBlendGraphAndFix(done, static_cast<EDGE*>(done[0]));
    return own;
}

// Supplies AcisCornersThenItems with two callbacks, one for the corners and one for an item's
// edges. The second reads its radii by item id and passes null for the faces and chain flag, since
// the edges are already given.
outcome AcisEllipticBlends(SolidEntity* feature, EDGE*, BODY*& body) {
    return AcisCornersThenItems(
        feature, body,
        [&](BODY* b, const ENTITY_LIST& corners) { return AcisEllipticCorners(feature, b, corners); },
        [&](const ENTITY_LIST& itemEdges, int32_t id) {
            double radius1 = 0, radius2 = 0;
            GetVarBlendFeatureParams(feature, id, nullptr, nullptr, &radius1, &radius2, nullptr);
            return AcisEllipticEdges(itemEdges, radius1, radius2);
        });
}

// Tests the first edge alone, at its start point, and lets it stand for the whole list.
int16_t AcisFacesPerpendicular(BODY* body, const ENTITY_LIST& edges) {
    auto* edge = static_cast<EDGE*>(edges[0]);
    if (!edge)
        return 0;
    int32_t id1 = 0, id2 = 0;
    if (!AcisEdgeFaceIds(edge, &id1, &id2))
        return 0;
    auto* face1 = static_cast<FACE*>(AcisFindFaceById(body, id1, 0));
    auto* face2 = static_cast<FACE*>(AcisFindFaceById(body, id2, 0));
    if (!face1 || !face2 || face1 == face2)
        return 0;
    // Starts at 1, the value of parallel normals, so leaving the block early for want of a curve
    // or a normal answers "not square".
    double d = 1;
    outcome own;
    AcisApiBlock(own, [&] {
        CURVE* geometry = edge->geometry();
        if (!geometry)
            return;
        const SPAposition p = geometry->equation().eval_position(edge->start_param());
        SPAunit_vector n1, n2;
        if (!AcisPlacedSurfaceNormal(face1, p, &n1) || !AcisPlacedSurfaceNormal(face2, p, &n2))
            return;
        // The absolute value makes the side a normal points to irrelevant. Normals (1,0,0) and
        // (0,1,0) give 0 and pass; faces at 89.9 degrees give about 0.0017 and do not.
        d = std::fabs(n1.x() * n2.x() + n1.y() * n2.y() + n1.z() * n2.z());
    });
    return d < kSquareDot ? 1 : 0;
}

// Returns 0 without touching the result when there are no edges or the faces are not square, so
// the caller should read the result only after a 1.
int16_t AcisChordWidthBlend(SolidEntity* feature, BODY*& body, outcome* result) {
    ENTITY_LIST edges;
    double radius = 0;
    AcisCollectAllItemEdges(feature, body, edges, &radius);
    if (edges.count() == 0 || !AcisFacesPerpendicular(body, edges))
        return 0;
    // The chord of a quarter-circle round of radius r between square faces.
    *result = AcisFixedWidthEdges(edges, std::sqrt(2 * radius * radius), 0);
    return result->ok() ? 1 : 0;
}

// Tries the plain blend, then the same at a tenth of the size, then the two-end round, then the
// chord width. The caller's body is replaced only after an attempt on another copy has succeeded.
// If all fail, the first outcome is returned, so the error shown is that of the plain blend.
outcome AcisRollingBallBlend(SolidEntity* feature, EDGE*, DrawingEntity* base, BODY*& body) {
    const bool remote = feature->optionWords[2] != 0;
    const int second = feature->optionWords[3];
    ENTITY_LIST edges;
    double radius = 0;
    AcisCollectAllItemEdges(feature, body, edges, &radius);
    outcome first;
    {
        // The optional ends the option's scope before any fallback runs, and leaves the option
        // alone when it is not asked for.
        std::optional<AcisOptionScope> remoteInts;
        if (remote)
            remoteInts.emplace("bl_remote_ints", 1, 0);
        first = api_blend_edges(edges, radius);
    }
    if (AcisInterruptMarked() || first.ok())
        return first;
    if (second != 22 && second != 23 && !remote)
        return first;

    // A tenth of the size, grown back after.
    BODY* scaled = nullptr;
    if (!AcisCopyBody(base, &scaled))
        return first;
    ENTITY_LIST scaledEdges;
    // The edges are found and the radius read at full size, which is why the radius is scaled
    // separately below: 5 becomes 0.5.
    AcisCollectAllItemEdges(feature, scaled, scaledEdges, &radius);
    api_apply_transf(scaled, scale_transf(0.1));
    // Moves the scale from the body's transform into its geometry, so that the kernel really
    // computes on small coordinates.
    api_change_body_trans(scaled, nullptr, 0);
    outcome small;
    {
        AcisOptionScope remoteInts("bl_remote_ints", 1, 0);
        small = api_blend_edges(scaledEdges, radius * 0.1);
    }
    if (AcisInterruptMarked()) {
        AcisDeleteUnboundBody(scaled);
        return small;
    }
    if (small.ok()) {
        outcome grown = api_apply_transf(scaled, scale_transf(10));
        if (grown.ok()) {
            AcisDeleteUnboundBody(body);
            body = scaled;
            return grown;
        }
    }
    AcisDeleteUnboundBody(scaled);

    // The two-end round on a fresh copy.
    BODY* fresh = nullptr;
    if (AcisCopyBody(base, &fresh)) {
        outcome ends = AcisTwoEndsRound(feature, fresh);
        if (AcisInterruptMarked()) {
            AcisDeleteUnboundBody(fresh);
            return ends;
        }
        if (ends.ok()) {
            AcisDeleteUnboundBody(body);
            body = fresh;
            return ends;
        }
        AcisDeleteUnboundBody(fresh);
    }

    // The chord width where the faces are square, on the body the first try left as it was.
    outcome chord;
    if (AcisChordWidthBlend(feature, body, &chord))
        return chord;
    return first;
}

outcome AcisConstantAbhBlend(const ENTITY_LIST& edges, EDGE* guide, double radius) {
    EDGE* first = nullptr;
    EDGE* last = nullptr;
    outcome own;
    std::unique_ptr<curve> calibration = DriverCalibration(edges, &first, &last, &own);
    if (!own.ok() || !calibration)
        return own.ok() ? outcome(KERN_FAILED) : own;
    var_radius* made = nullptr;
    api_make_radius_constant(radius, made);
    std::unique_ptr<var_radius> constant(made);
    if (!constant)
        return outcome(KERN_BAD_SIZE);
    own = api_set_abh_blends(edges, constant.get(), nullptr, nullptr, calibration.get(), first, last, nullptr,
                             nullptr, 1, 1, 0.0, 0.0, guide, 0.0, 0.0, 1, 1, 0.0, 0.0);
    if (own.ok())
        own = AcisBlendGraphAndFix(edges, first);
    return own;
}

// The graph starts with all the given edges and then grows from the first, so edges not connected
// to the first are fixed too.
outcome AcisBlendGraphAndFix(const ENTITY_LIST& edges, EDGE* first) {
    ENTITY_LIST graph(edges);
    outcome own = api_blend_graph(first, graph);
    if (own.ok())
        own = api_fix_blends(graph);
    return own;
}

// Gathers the edges of all items, with their chains where flagged, and rounds them with one
// radius, that of the last item read.
outcome AcisGuidedConstantRound(SolidEntity* feature, EDGE* guide, BODY* body) {
    ENTITY_LIST edges;
    double radius = 0;
    for (int i = 0; i < AcisBlendItemCount(feature); ++i) {
        int32_t id = 0;
        if (!AcisBlendItemId(feature, i, &id))
            continue;
        int32_t face1 = 0, face2 = 0;
        int16_t chain = 0;
        GetBlendFeatureParams(feature, id, &face1, &face2, &radius, &chain);
        EDGE* edge = AcisEdgeByIdOrFaces(body, id, face1, face2);
        if (!edge)
            continue;
        if (chain)
            AcisSmoothSequenceOrEdge(edge, edges);
        else
            edges.add(edge);
    }
    if (edges.count() == 0)
        return outcome(KERN_FAILED);
    return AcisConstantAbhBlend(edges, guide, radius);
}

// Returns 0 when there is no feature or base, when the round fails or when it is interrupted;
// otherwise it passes on what attaching the body returned.
int16_t AcisBlendDriver(SolidEntity* feature) {
    if (!feature)
        return 0;
    DrawingEntity* base = nullptr;
    FindLinkedFrom(feature->links, kDriverBaseLink, 1, &base);
    if (!base)
        return 0;
    DrawingEntity* guide = nullptr;
    FindLinkedFrom(feature->links, kDriverBaseLink, 2, &guide);
    EDGE* guideEdge = guide ? AcisGetEntityEdge(guide) : nullptr;
    BODY* a = nullptr;
    if (!AcisCopyBody(base, &a))
        return 0;

    const int method = feature->optionWords[1];
    const int second = feature->optionWords[3];
    const double value2 = feature->paramValues[1];
    const double value3 = feature->paramValues[2];
    outcome own(KERN_FAILED);
    // Before every fallback: the user's Escape ends the round with nothing bound and nothing shown.
    bool stopped = false;
    // The flag latches: once an interrupt has been seen here, later fallbacks stay blocked and the
    // exit below knows of it.
    auto mayFallBack = [&] {
        stopped = stopped || AcisInterruptMarked();
        return !stopped;
    };
    // A failed attempt may have left marks or finished rounds on the copy, so the next one starts
    // from the base again. The pointer is cleared first, so a failed copy does not leave it on the
    // deleted body.
    auto freshCopy = [&] {
        AcisDeleteUnboundBody(a);
        a = nullptr;
        return AcisCopyBody(base, &a) != 0;
    };

    // The order of the tests is part of the rule: options 21 and 20 win over the width method,
    // which wins over the elliptic values, and the rolling ball takes what is left.
    if (second == 21) {
        own = AcisHoldlineSheetBlend(feature, guide, base, a, 1);
        if (!own.ok() && mayFallBack())
            own = AcisHoldlineSheetBlend(feature, guide, base, a, 2);
    } else if (second == 20) {
        own = AcisGuidedConstantRound(feature, guideEdge, a);
    } else if (method != 0) {
        own = AcisFixedWidthBlends(feature, guideEdge, a, 0);
        if (!own.ok() && mayFallBack())
            own = DriverTolerantRetry(a, [&] { return AcisFixedWidthBlends(feature, guideEdge, a, 0); });
    } else if (value3 != 0 && value3 != 1.0) {
        own = AcisEllipticBlends(feature, guideEdge, a);
        if (!own.ok() && mayFallBack())
            own = DriverTolerantRetry(a, [&] { return AcisEllipticBlends(feature, guideEdge, a); });
    } else if (feature->optionWords[0] == 4) {
        own = AcisTwoEndsRound(feature, a);
    } else if (AcisBlendNeedsRounds(feature) || value2 != 0) {
        own = AcisConstantRoundItems(feature, a, false);
        // Goes from fixing all items together to fixing them one by one, then does the latter
        // under looser resolutions, with a fresh copy before each retry.
        if (!own.ok() && mayFallBack() && freshCopy())
            own = AcisConstantRoundItems(feature, a, true);
        if (!own.ok() && mayFallBack() && freshCopy())
            own = DriverTolerantRetry(a, [&] { return AcisConstantRoundItems(feature, a, true); });
    } else {
        own = AcisRollingBallBlend(feature, guideEdge, base, a);
        // Uses the same options that open the fallbacks inside AcisRollingBallBlend, so a plain
        // round that failed is reported without a second pass.
        if (!own.ok() && (second == 22 || second == 23 || feature->optionWords[2] != 0) && mayFallBack())
            own = DriverTolerantRetry(a, [&] { return AcisRollingBallBlend(feature, guideEdge, base, a); });
    }

    if (stopped || AcisInterruptMarked() || own.error_number() == KERN_INTERRUPTED) {
        AcisDeleteUnboundBody(a);
        return 0;
    }
    if (!a)
        return 0;
    if (own.ok())
        return AcisAttachBody(feature, a, 0);
    AcisReportError(own, feature);
    AcisDeleteUnboundBody(a);
    return 0;
}
