// Corner rounds, edge rounds and face rounds, and the sharp-edge test the fillet command filters picks by.
#include "AcisGEI/AcisBlend.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Blends.h"
#include "Kernel/FaceOps.h"

#include <cmath>

namespace {

// Faces whose normals agree this closely meet smoothly.
constexpr double kSmoothDot = 0.999;

// A copy of the feature's base solid's body, and the base; null when either is missing.
BODY* BaseCopy(SolidEntity* feature, DrawingEntity** base) {
    *base = nullptr;
    FindLinkedFrom(feature->links, kBaseSolidLink, 1, base);
    BODY* copy = nullptr;
    if (!*base || !AcisCopyBody(*base, &copy))
        return nullptr;
    return copy;
}

} // namespace

// Takes the surface's normal at the parameters of the given point and turns it by the body's
// placement. The point is used as given, in the surface's own space, and the face's sense is not
// applied, so the sign says nothing about inside or outside.
bool AcisPlacedSurfaceNormal(FACE* face, const SPAposition& point, SPAunit_vector* normal) {
    SURFACE* surface = face ? face->geometry() : nullptr;
    if (!surface)
        return false;
    SPAtransf placement;
    AcisGetBodyTransform(face, placement);
    *normal = surface->equation().eval_normal(surface->equation().param(point)) * placement;
    return true;
}

// Compares the normals of the edge's first two faces at the middle of its parameter range. An edge
// with fewer than two faces, without geometry or without a normal counts as not smooth, because d
// then stays 0.
int16_t AcisEdgeIsSmooth(ENTITY*, EDGE* edge) {
    ENTITY_LIST faces;
    api_get_faces(edge, faces);
    if (faces.count() < 2)
        return 0;
    double d = 0;
    outcome own;
    AcisApiBlock(own, [&] {
        CURVE* geometry = edge->geometry();
        if (!geometry)
            return;
        const curve& c = geometry->equation();
        double a = 0, b = 0;
        c.param_range(a, b);
        const SPAposition p = c.eval_position((a + b) / 2);
        SPAunit_vector normals[2];
        for (int i = 0; i < 2; ++i)
            if (!AcisPlacedSurfaceNormal(static_cast<FACE*>(faces[i]), p, &normals[i]))
                return;
        // The absolute value lets surfaces that run in opposite senses count as smooth. Above
        // 0.999 means within about 2.6 degrees; a right-angled edge gives 0.
        d = std::fabs(normals[0].x() * normals[1].x() + normals[0].y() * normals[1].y() +
                      normals[0].z() * normals[1].z());
    });
    return d > kSmoothDot ? 1 : 0;
}

// The answer is 0 both for a smooth edge and for one that is not found, and 1 for an edge with
// fewer than two faces.
int16_t AcisIsSharpEdge(DrawingEntity* entity, int32_t edgeId) {
    ENTITY* kernel = AcisGetEntity(entity);
    if (!kernel)
        return 0;
    auto* edge = static_cast<EDGE*>(AcisFindEdgeById(kernel, edgeId, 0));
    if (!edge)
        return 0;
    return AcisEdgeIsSmooth(kernel, edge) ? 0 : 1;
}

int16_t AcisConstantRounds(SolidEntity* feature) {
    // Holds a failure from the start, so a failed edge sequence or corner step reports this code.
    outcome own(KERN_FAILED);
    DrawingEntity* base = nullptr;
    BODY* a = BaseCopy(feature, &base);
    if (!a)
        return 0;
    ENTITY_LIST edges;
    double value = 0;
    if (AcisEdgeSequence(feature, a, edges, &value)) {
        const double r = feature->paramValues[0];
        double x = feature->paramValues[1];
        // Written as not greater than 0 so that a value that is not a number is caught as well: 0,
        // -1 and 2.5 become 1, while 0.5 stays.
        if (!(x > 0) || x > 1)
            x = 1.0;
        ENTITY_LIST corners;
        if (AcisVertexBlends(r, edges, x, corners)) {
            // The corners are set before the edge rounds, and both are only descriptions until the
            // graph reached from the first edge is fixed.
            own = api_set_const_rounds(edges, 0.0, r, r, 0.0, 0.0, 1, 1, 0.0, 0.0, 0);
            if (own.ok()) {
                ENTITY_LIST graph;
                own = api_blend_graph(static_cast<EDGE*>(edges[0]), graph);
                if (own.ok())
                    own = api_fix_blends(graph);
                if (own.ok())
                    return AcisAttachBody(feature, a, 0);
            }
        }
    }
    if (own.error_number() != KERN_INTERRUPTED)
        AcisReportError(own, feature);
    AcisDeleteUnboundBody(a);
    return 0;
}

EDGE* AcisResolveBlendEdge(SolidEntity* feature, DrawingEntity* base, BODY* body, EDGE* edge) {
    const int32_t picked1 = int32_t(feature->paramValues[5]);
    const int32_t picked2 = int32_t(feature->paramValues[6]);
    int32_t first = 0, second = 0;
    if (edge) {
        // The picked edge stands only if its two face ids equal the stored pair in the same order:
        // 7 and 9 do not match 9 and 7.
        AcisEdgeFaceIds(edge, &first, &second);
        if (first == picked1 && second == picked2)
            return edge;
    }
    EDGE* candidate = nullptr;
    int candidates = 0;
    ENTITY_LIST edges;
    api_get_edges(body, edges);
    for (int i = 0; i < edges.count(); ++i) {
        first = second = 0;
        AcisEdgeFaceIds(static_cast<EDGE*>(edges[i]), &first, &second);
        if (first == picked1 && second == picked2) {
            candidate = static_cast<EDGE*>(edges[i]);
            ++candidates;
        }
    }
    if (candidate)
        AcisHighlightSubEntity(AcisGetId(candidate), base, 1);
    AcisHighlightSubEntity(picked1, base, 1);
    AcisHighlightSubEntity(picked2, base, 1);
    // One matching edge replaces the lost pick; none or several give null, as the choice would be
    // a guess. The two faces are highlighted in each of these cases.
    return candidates < 2 ? candidate : nullptr;
}

int16_t AcisBlendEdges(SolidEntity* feature) {
    DrawingEntity* base = nullptr;
    BODY* a = BaseCopy(feature, &base);
    if (!a)
        return 0;
    const double r = feature->paramValues[0];
    const int32_t id = int32_t(feature->paramValues[4]);
    EDGE* edge = AcisResolveBlendEdge(feature, base, a, static_cast<EDGE*>(AcisFindEdgeById(a, id, 0)));
    if (!edge) {
        AcisDeleteUnboundBody(a);
        return 0;
    }
    ENTITY_LIST edges;
    if (feature->optionWords[0] != 0) {
        if (!api_smooth_edge_seq(edge, edges).ok()) {
            AcisDeleteUnboundBody(a);
            return 0;
        }
    } else {
        edges.add(edge);
    }
    return AcisBindOrReport(api_blend_edges(edges, r), feature, a);
}

int16_t AcisBlendFaceEdges(SolidEntity* feature) {
    DrawingEntity* base = nullptr;
    BODY* a = BaseCopy(feature, &base);
    if (!a)
        return 0;
    const double r = feature->paramValues[0];
    ENTITY* face = AcisFindFaceById(a, feature->refId1, 0);
    ENTITY_LIST sharp;
    if (face) {
        ENTITY_LIST edges;
        api_get_edges(face, edges);
        for (int i = 0; i < edges.count(); ++i) {
            auto* edge = static_cast<EDGE*>(edges[i]);
            // Smooth edges have no corner to round, and an edge without geometry gives the blend
            // no curve to follow.
            if (edge->geometry() && !AcisEdgeIsSmooth(a, edge))
                sharp.add(edge);
        }
    }
    // Reached also when the face id is not found, since the list then stays empty.
    if (sharp.count() == 0) {
        AcisDeleteUnboundBody(a);
        return 0;
    }
    return AcisBindOrReport(api_blend_edges(sharp, r), feature, a);
}
