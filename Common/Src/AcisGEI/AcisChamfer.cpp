// Equal-distance chamfers and fixed-width blends of blend features, with their fallbacks on a spare copy.
#include "AcisGEI/AcisBlend.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisId.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Blends.h"
#include "Kernel/FaceOps.h"

#include <functional>
#include <memory>

namespace {

// A chamfer this short or shorter is not attempted.
constexpr double kShortestChamfer = 0.00001;

// The item's edge by id, else between its two faces; its first value and chain flag.
EDGE* ItemEdge(SolidEntity* feature, BODY* body, int item, double* value, int16_t* chain) {
    int32_t id = 0;
    // Without an id the item gives null and leaves `value` and `chain` unwritten, so callers set
    // both to 0 beforehand and skip the item on null.
    if (!AcisBlendItemId(feature, item, &id))
        return nullptr;
    int32_t face1 = 0, face2 = 0;
    GetBlendFeatureParams(feature, id, &face1, &face2, value, chain);
    return AcisEdgeByIdOrFaces(body, id, face1, face2);
}

} // namespace

// The id is tried first, and the shared edge of the two faces stands in only when the id finds
// nothing. Callers must still expect null.
EDGE* AcisEdgeByIdOrFaces(BODY* body, int32_t id, int32_t faceId1, int32_t faceId2) {
    auto* edge = static_cast<EDGE*>(AcisFindEdgeById(body, id, 0));
    return edge ? edge : AcisEdgeBetweenFaces(body, faceId1, faceId2);
}

// Adds to `edges` without clearing it, so a caller can gather several sequences in one list. The
// sequence's count decides, not the outcome of the call: when the kernel lists nothing, the edge
// itself is the whole sequence.
void AcisSmoothSequenceOrEdge(EDGE* edge, ENTITY_LIST& edges) {
    ENTITY_LIST sequence;
    api_smooth_edge_seq(edge, sequence);
    if (sequence.count() > 0)
        edges.add(sequence);
    else
        edges.add(edge);
}

// Compares every item with the first one, exactly and without a tolerance. `count` gets the
// position, counted from 1, of the first item that differs, or the number of items when all agree.
// Values 2, 2, 3 give 1 with count 3, while 2, 2, 2 give 0 with count 3, so the count alone does
// not tell the cases apart.
int16_t AcisItemValuesDiffer(SolidEntity* feature, int* count) {
    double first = 0;
    const int n = AcisBlendItemCount(feature);
    for (int i = 0; i < n; ++i) {
        int32_t id = 0;
        double value = 0;
        // An item without an id keeps the value 0 and so differs from a first value that is not 0.
        if (AcisBlendItemId(feature, i, &id))
            GetBlendFeatureParams(feature, id, nullptr, nullptr, &value, nullptr);
        if (i == 0) {
            first = value;
        } else if (value != first) {
            if (count)
                *count = i + 1;
            return 1;
        }
    }
    if (count)
        *count = n;
    return 0;
}

// Works in two steps: chamfers are first set on the edges as marks, then made from the blend
// graph. Without `fixEachItem` all items are marked before anything is made; with it each item is
// made before the next is looked up. The body is changed even when a call fails, so a caller that
// wants another try needs a copy taken before. When no item has an edge the result stays
// KERN_FAILED.
outcome AcisConstantChamfers(SolidEntity* feature, BODY* body, bool fixEachItem) {
    outcome own(KERN_FAILED);
    const double s = feature->paramValues[5] != 0 ? feature->paramValues[5] : 0.0;
    // Corners are looked for only when all items are made together; making items one by one leaves
    // this null.
    VERTEX* corner = fixEachItem ? nullptr : AcisBlendCornerVertices(feature, body, s);
    ENTITY_LIST done, graph;
    for (int i = 0; i < AcisBlendItemCount(feature); ++i) {
        double d = 0;
        int16_t chain = 0;
        EDGE* edge = ItemEdge(feature, body, i, &d, &chain);
        if (!edge)
            continue;
        ENTITY_LIST edges;
        // The chain flag counts only in the joint mode. Item by item, just the item's own edge is
        // chamfered.
        if (chain && !fixEachItem)
            AcisSmoothSequenceOrEdge(edge, edges);
        else
            edges.add(edge);
        // The same `d` goes in for both sides, which makes the chamfer equal-distance. A nonzero
        // `s` selects the other form of the call, where `s` takes the place of the next two
        // values.
        own = s != 0 ? api_set_const_chamfers(edges, d, d, s, s, 0.0, 0.0, 1, 1, 0.0, 0.0)
                     : api_set_const_chamfers(edges, d, d, d, d, d, d, 0, 0, 0.0, 0.0);
        if (!own.ok())
            return own;
        done.add(edge);
        if (fixEachItem) {
            // The list is emptied for each item, because the graph of the previous item has
            // already been made into faces.
            graph.clear();
            own = api_blend_graph(edge, graph);
            if (own.ok()) {
                own = api_fix_blends(graph);
                if (!own.ok())
                    return own;
            }
        }
    }
    if (!fixEachItem && own.ok() && done.count() > 0) {
        // With a corner, one graph collected from the first marked edge is made in a single call;
        // without one, each marked edge that is still alive starts its own.
        if (corner) {
            own = api_blend_graph(static_cast<EDGE*>(done[0]), graph);
            if (own.ok())
                own = api_fix_blends(graph);
        } else {
            for (int i = 0; i < done.count(); ++i) {
                // Edges that met an earlier fixed edge were made with it.
                if (done[i]->is_dead())
                    continue;
                own = api_blend_graph(static_cast<EDGE*>(done[i]), graph);
                own = api_fix_blends(graph);
            }
        }
    }
    return own;
}

// Tries from the simplest way to the most costly: one kernel chamfer for equal values without
// corners, then marked chamfers, then a retry on the spare copy, and last a variable round on new
// copies of the base. `body` may point to another body on return, so the caller must drop faces
// and edges it took from the old one.
outcome AcisChamferEdges(SolidEntity* feature, DrawingEntity* base, BODY*& body) {
    outcome own(KERN_FAILED);
    ENTITY_LIST edges;
    double d = 0;
    if (!AcisEdgeSequence(feature, body, edges, &d))
        return own;
    BODY* spare = nullptr;
    // The copy is taken before the corner and chamfer calls work on `body`, so that a retry starts
    // from the state before them.
    api_copy_body(body, spare);
    ENTITY_LIST corners;
    VERTEX* corner = AcisVertexBlends(d, edges, -1.0, corners);
    int count = 0;
    const bool differ = AcisItemValuesDiffer(feature, &count) != 0;
    if (!corner && !differ) {
        // A distance at or below the limit leaves the result at KERN_FAILED without calling the
        // kernel.
        if (d > kShortestChamfer)
            own = api_chamfer_edges(edges, d, -1.0);
        AcisDeleteUnboundBody(spare);
        return own;
    }
    own = AcisConstantChamfers(feature, body, false);
    // A missing copy ends the work here as well, since the next tries run on it.
    if (own.ok() || !spare) {
        AcisDeleteUnboundBody(spare);
        return own;
    }
    // The tried body keeps the marks of the failed calls: the next try starts on a clean copy.
    if (differ) {
        // Differing distances cannot go through the single-distance call further down, so the
        // items are made one at a time. On success the spare becomes the body; on failure the
        // tried body stays with the caller.
        own = AcisConstantChamfers(feature, spare, true);
        if (own.ok()) {
            AcisDeleteUnboundBody(body);
            body = spare;
        } else {
            AcisDeleteUnboundBody(spare);
        }
        return own;
    }
    // The collected edges belong to the tried body. The spare has its own, so they must be
    // gathered again before the call.
    edges.clear();
    if (!AcisEdgeSequence(feature, spare, edges, &d)) {
        AcisDeleteUnboundBody(spare);
        return own;
    }
    own = api_chamfer_edges(edges, d, -1.0);
    if (own.ok()) {
        AcisDeleteUnboundBody(body);
        body = spare;
        return own;
    }
    AcisDeleteUnboundBody(spare);
    for (int attempt = 0; attempt < 2; ++attempt) {
        BODY* fresh = nullptr;
        if (!AcisCopyBody(base, &fresh))
            return own;
        // The old body goes only once the new copy exists, so `body` never points to a deleted one
        // when copying fails.
        AcisDeleteUnboundBody(body);
        body = fresh;
        own = AcisVariableRound(feature, body, attempt);
        if (own.ok())
            break;
    }
    return own;
}

// Blends a smooth run of edges at a constant width, measured along one curve made from the whole
// run. `edges` must not be empty, as its first edge starts the blend graph.
outcome AcisFixedWidthEdges(const ENTITY_LIST& edges, double width, int16_t crossSection) {
    outcome own(0);
    curve* made = nullptr;
    EDGE* first = nullptr;
    EDGE* last = nullptr;
    own = api_smooth_edges_to_curve(edges, made, first, last);
    // The curve and the radius made by the kernel are owned here, so each way out of the function
    // frees them.
    std::unique_ptr<curve> calibration(made);
    if (!own.ok() || !calibration)
        return own;
    var_radius* made_radius = nullptr;
    own = api_make_radius_fixed_width(width, made_radius);
    std::unique_ptr<var_radius> radius(made_radius);
    if (!radius)
        return own;
    std::unique_ptr<var_cross_section> section;
    if (crossSection)
        section = std::make_unique<var_cross_section>(3, 0.0, 0.0);
    // Without a cross section `section` is empty and the kernel is given null for it.
    own = api_set_abh_blends(edges, radius.get(), nullptr, section.get(), calibration.get(), first, last,
                             nullptr, nullptr, 1, 1, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0);
    if (own.ok()) {
        ENTITY_LIST graph;
        own = api_blend_graph(static_cast<EDGE*>(edges[0]), graph);
        if (own.ok())
            own = api_fix_blends(graph);
    }
    return own;
}

// Sets the corner blends first, then marks every item's edge, and only then makes everything in
// one call from the first marked edge. An error on one item returns at once, leaving the marks in
// the body, so the caller must go on with a copy.
outcome AcisFixedWidthCorners(SolidEntity* feature, BODY* body, const ENTITY_LIST& corners,
                              int16_t crossSection) {
    outcome own(KERN_FAILED);
    // `vertex_blends` is no api_ call, so it runs inside the block that hands its outcome back
    // through `own`.
    AcisApiBlock(own, [&] { own = vertex_blends(corners, 0.5, 0.0, 1); });
    ENTITY_LIST done;
    std::unique_ptr<var_cross_section> section;
    for (int i = 0; i < AcisBlendItemCount(feature); ++i) {
        double width = 0;
        int16_t chain = 0;
        EDGE* edge = ItemEdge(feature, body, i, &width, &chain);
        if (!edge)
            continue;
        ENTITY_LIST edges;
        // The chain flag is read but not followed: each item brings in its own edge alone.
        edges.add(edge);
        curve* made = nullptr;
        EDGE* first = nullptr;
        EDGE* last = nullptr;
        own = api_smooth_edges_to_curve(edges, made, first, last);
        std::unique_ptr<curve> calibration(made);
        if (!own.ok() || !calibration)
            return own;
        if (crossSection)
            section = std::make_unique<var_cross_section>(3, 0.0, 0.0);
        var_radius* made_radius = nullptr;
        own = api_make_radius_fixed_width(width, made_radius);
        std::unique_ptr<var_radius> radius(made_radius);
        if (!own.ok() || !radius)
            return own;
        own = api_set_abh_blends(edges, radius.get(), nullptr, section.get(), calibration.get(), first, last,
                                 nullptr, nullptr, 0, 0, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0);
        if (!own.ok())
            return own;
        done.add(edges);
    }
    if (own.ok()) {
        ENTITY_LIST graph;
        own = api_blend_graph(static_cast<EDGE*>(done[0]), graph);
        if (own.ok())
            own = api_fix_blends(graph);
    }
    return own;
}

// Drives a blend that knows two ways: `cornerBlends` does the whole feature at once when corners
// exist, otherwise, or when that fails, `itemBlend` is called for each item. The body is swapped
// for the spare copy before the items start, so `edges` and `corners` must not be used after that.
outcome AcisCornersThenItems(SolidEntity* feature, BODY*& body,
                             const std::function<outcome(BODY*, const ENTITY_LIST&)>& cornerBlends,
                             const std::function<outcome(const ENTITY_LIST&, int32_t)>& itemBlend) {
    outcome own(KERN_FAILED);
    BODY* spare = nullptr;
    if (!api_copy_body(body, spare).ok() || !spare)
        return own;
    ENTITY_LIST edges;
    double width = 0;
    if (!AcisEdgeSequence(feature, body, edges, &width)) {
        AcisDeleteUnboundBody(spare);
        return own;
    }
    ENTITY_LIST corners;
    bool fallback = false;
    if (AcisVertexBlends(width, edges, 0.0, corners)) {
        own = cornerBlends(body, corners);
        if (own.ok()) {
            AcisDeleteUnboundBody(spare);
            return own;
        }
        fallback = true;
    }
    AcisDeleteUnboundBody(body);
    body = spare;
    for (int i = 0; i < AcisBlendItemCount(feature); ++i) {
        double w = 0;
        int16_t chain = 0;
        // The edge is looked up anew in each round, because the blends made for earlier items may
        // have changed the body's edges.
        EDGE* edge = ItemEdge(feature, body, i, &w, &chain);
        if (!edge)
            continue;
        ENTITY_LIST itemEdges;
        // After a failed corner try even a chained item is blended on its own edge only; smooth
        // runs are followed only when there was no corner.
        if (chain == 0 || fallback)
            itemEdges.add(edge);
        else
            AcisSmoothSequenceOrEdge(edge, itemEdges);
        int32_t id = 0;
        AcisBlendItemId(feature, i, &id);
        own = itemBlend(itemEdges, id);
        // The first failing item stops the work, and the blends of the items before it stay in
        // `body`.
        if (!own.ok())
            return own;
    }
    return own;
}

outcome AcisFixedWidthBlends(SolidEntity* feature, EDGE*, BODY*& body, int16_t crossSection) {
    return AcisCornersThenItems(
        feature, body,
        [&](BODY* b, const ENTITY_LIST& corners) {
            return AcisFixedWidthCorners(feature, b, corners, crossSection);
        },
        [&](const ENTITY_LIST& itemEdges, int32_t id) {
            // The driver passes only the item's id, so each item's own width is read here and
            // items of different widths can be mixed.
            double width = 0;
            GetBlendFeatureParams(feature, id, nullptr, nullptr, &width, nullptr);
            return AcisFixedWidthEdges(itemEdges, width, crossSection);
        });
}
