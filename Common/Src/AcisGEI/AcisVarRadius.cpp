// The variable round through radius points placed along the blended edges.
#include "AcisGEI/AcisBlend.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Blends.h"
#include "Kernel/FaceOps.h"

#include <memory>

namespace {

// The most radius points one radius is made through.
constexpr int kMostRadiusPoints = 20;
// Both ends of the range are sampled, so there are 99 steps between the samples.
constexpr int kRadiusSamples = 100;

} // namespace

// Walks evenly spaced samples and returns the parameter of the nearest. The result is a sample,
// not an exact foot point: on a line with range 0 to 99 the samples fall on whole numbers, and a
// point at 41.3 gives 41.
double AcisNearestCurveParam(const curve* c, BODY* body, const Vec3& point) {
    double lo = 0, hi = 0;
    c->param_range(lo, hi);
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    // Also a limit: a sample at this distance or further never becomes the answer.
    double best = 100000.0;
    // With no sample that near, the start of the range.
    double answer = lo;
    for (int k = 0; k < kRadiusSamples; ++k) {
        const double t = lo + k * (1.0 / (kRadiusSamples - 1)) * (hi - lo);
        Vec3 at{0, 0, 0};
        AcisPointFromPosition(at, c->eval_position(t) * placement);
        const double d = PointDistance(at, point);
        // Strictly less, so of equally near samples, such as the two ends of a closed curve, the
        // first is kept.
        if (d < best) {
            best = d;
            answer = t;
        }
    }
    return answer;
}

// Uses all the feature's points on every call, not just the one AcisVarRadiusBlend is handling. On
// success the caller owns the new radius.
outcome AcisMakePointRadius(SolidEntity* feature, double scale, BODY* body, const curve* calibration,
                            var_radius*& radius) {
    radius = nullptr;
    outcome own(KERN_FAILED);
    SPAposition positions[kMostRadiusPoints];
    double radii[kMostRadiusPoints];
    int n = 0;
    bool sameEdge = true;
    EDGE* reference = nullptr;
    // Only the first points fit the arrays: more are left out rather than written past them.
    for (int k = 0; k < AcisBlendItemCount(feature) && n < kMostRadiusPoints; ++k) {
        int32_t edgeId = 0;
        double r = 0, fraction = 0;
        // Points are numbered from 1, hence k + 1.
        if (!GetPointRadiusParams(feature, k + 1, &edgeId, &r, &fraction))
            continue;
        auto* edge = static_cast<EDGE*>(AcisFindEdgeById(body, edgeId, 0));
        if (k == 0)
            reference = edge;
        if (!edge)
            continue;
        if (edge != reference)
            sameEdge = false;
        // The fraction runs over the edge's range the way the edge runs (a reversed edge: (-hi, -lo)).
        Vec3 at{0, 0, 0};
        AcisEvalEdgeAt(edge, fraction, &at, nullptr);
        positions[n] = SPAposition(at.x, at.y, at.z);
        // The body has already been scaled, so the positions are in scaled units and the radius
        // has to follow: 0.5 at scale 10 becomes 5.
        radii[n] = r * scale;
        ++n;
    }
    if (n == 0)
        return own;
    // Points on a single edge are given to the kernel as positions. When they spread over several
    // edges, each position is first turned into a parameter of the calibration curve that runs
    // along the whole chain.
    if (sameEdge) {
        own = api_make_radius_pos_rads(calibration, n, positions, radii, radius, nullptr, nullptr);
    } else {
        double params[kMostRadiusPoints];
        for (int k = 0; k < n; ++k)
            params[k] = AcisNearestCurveParam(calibration, body,
                                              Vec3{positions[k].x(), positions[k].y(), positions[k].z()});
        own = api_make_radius_param_rads(n, params, radii, radius);
    }
    return own;
}

// Blends a fresh copy of the base solid, enlarged by `scale` for the work and reduced again at the
// end. `body` is the caller's pointer and is replaced as soon as the copy exists, so it refers to
// the new body even when a later step fails.
outcome AcisVarRadiusBlend(SolidEntity* feature, BODY*& body, double scale) {
    outcome own(0);
    // Nothing to blend on is a failure, not a success with nothing blended.
    DrawingEntity* base = nullptr;
    FindLinkedFrom(feature->links, kBaseSolidLink, 1, &base);
    if (!base)
        return outcome(KERN_NULL_ENTITY);
    BODY* fresh = nullptr;
    if (!AcisCopyBody(base, &fresh))
        return outcome(KERN_FAILED);
    // Comes only after the copy has succeeded; a failed copy leaves the caller's old body in
    // place.
    AcisDeleteUnboundBody(body);
    body = fresh;
    if (scale != 1)
        api_apply_transf(body, scale_transf(scale));
    // Moves the body's transform, including the scale just applied, into the geometry, so that
    // edges and curves are evaluated at their true size.
    api_change_body_trans(body, nullptr, 0);

    ENTITY_LIST edges;
    for (int k = 1; k <= AcisBlendItemCount(feature); ++k) {
        int32_t edgeId = 0;
        if (!GetPointRadiusParams(feature, k, &edgeId, nullptr, nullptr))
            continue;
        auto* edge = static_cast<EDGE*>(AcisFindEdgeById(body, edgeId, 0));
        // A point whose edge is gone cannot be blended through: the feature fails rather than losing it.
        if (!edge)
            return outcome(KERN_DEAD_ENTITY);
        // An unchanged count means that the smooth sequence was switched off or added nothing new,
        // and the edge is then added by itself. The list ignores an entity it already holds, so
        // several points on one chain do no harm.
        const int before = edges.count();
        if (feature->optionWords[3] == 0)
            api_smooth_edge_seq(edge, edges);
        if (edges.count() == before)
            edges.add(edge);
        curve* made = nullptr;
        EDGE* first = nullptr;
        EDGE* last = nullptr;
        api_smooth_edges_to_curve(edges, made, first, last);
        // Takes ownership of the curve, so it is freed on every exit from this pass.
        std::unique_ptr<curve> calibration(made);
        if (!calibration)
            return outcome(KERN_FAILED);
        const bool ellipse = is_ELLIPSE(calibration.get());
        if (ellipse && is_EDGE(edges[0])) {
            auto* e = static_cast<EDGE*>(edges[0]);
            // An ellipse is closed, and its full range would let the nearest-parameter search land
            // outside the edge. The limit holds while the radius is made and is lifted again
            // before the blend is set.
            calibration->limit(e->start_param(), e->end_param());
        }
        var_radius* made_radius = nullptr;
        own = AcisMakePointRadius(feature, scale, body, calibration.get(), made_radius);
        std::unique_ptr<var_radius> radius(made_radius);
        if (!own.ok())
            continue;
        if (!radius)
            return outcome(KERN_FAILED);
        if (ellipse)
            calibration->unlimit();
        // Stays null for other subtypes, and the null is passed on to the blend call.
        std::unique_ptr<var_cross_section> section;
        if (feature->attributes.subtype == 211)
            section = std::make_unique<var_cross_section>(3, 0.0, 0.0);
        own = api_set_abh_blends(edges, radius.get(), nullptr, section.get(), calibration.get(), first, last,
                                 nullptr, nullptr, 1, 1, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0);
    }
    if (own.ok()) {
        // The loop only attaches blend attributes to the edges; the blend is built here, once for
        // the whole graph, after all points are in.
        own = api_blend_graph(static_cast<EDGE*>(edges[0]), edges);
        if (own.ok())
            own = api_fix_blends(edges);
        // Undoes the enlargement: a scale of 10 is followed by 0.1.
        if (scale != 1)
            api_apply_transf(body, scale_transf(1 / scale));
    }
    return own;
}
