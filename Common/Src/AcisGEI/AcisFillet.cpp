// The fillet regeneration of blend features (subtypes 175, 176, 177 and 211): two working copies and a
// retry, the rounded-chamfer blend, and the item machinery every blend feature shares.
#include "AcisGEI/AcisBlend.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Model/EntityLink.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Blends.h"
#include "Kernel/FaceOps.h"

#include <cmath>
#include <memory>
#include <optional>

namespace {

// Rebuilds a blend feature's body from its base solid. AcisRegenFillet copies the base body twice,
// picks a blend routine by subtype and method, binds the copy that succeeded and deletes the
// other. The item routines turn each item's stored values and ids into leg lengths and kernel
// edges. AcisVariableRound puts blends on those edges, and they take shape only when their blend
// graph is fixed. A failed attempt may leave its copy changed, so a retry runs on the second,
// untouched copy.
int16_t Subtype(const SolidEntity* f) {
    return f->attributes.subtype;
}

} // namespace

// Null and already deleted bodies are passed over, so a caller can hand over a working copy
// without knowing what a failed operation did to it.
void AcisDeleteUnboundBody(BODY* body) {
    if (body && !body->is_dead())
        api_del_entity(body);
}

// ---- Item values ----

int16_t GetBlendItemValues(SolidEntity* feature, int32_t itemId, double values[4]) {
    return GetFourValueParams(feature, itemId, values);
}

// Each out pointer may be null. When the point has no table, 0 comes back and nothing is written.
int16_t GetPointRadiusParams(SolidEntity* feature, int32_t point, int32_t* edgeId, double* radius,
                             double* fraction) {
    const SolidParamTable* table = FindSolidParamTable(feature, point);
    if (!table)
        return 0;
    if (edgeId)
        *edgeId = int32_t(table->Get(5));
    if (radius)
        *radius = table->Get(1);
    if (fraction)
        *fraction = table->Get(2);
    return 1;
}

int AcisBlendItemCount(SolidEntity* feature) {
    return FeatureItemCount(feature);
}

bool AcisBlendItemId(SolidEntity* feature, int item, int32_t* id) {
    return FeatureItemId(feature, item, id);
}

// ---- Items to edges ----

double AcisLegFromAngle(double length, double angleDegrees) {
    const double a = angleDegrees * kDegToRad;
    // An angle below 1e-14 radians gives a leg of exactly 0. A length of 10 at 30 degrees gives
    // about 5.774, and at 45 degrees the leg equals the length.
    return std::fabs(a) < 1e-14 ? 0.0 : length * std::tan(a);
}

// r1 and r3 are the legs on the two sides at one end of the edge, r2 and r4 those at the other
// end. A subtype without a branch here leaves all four untouched, so callers set them beforehand.
void AcisBlendItemRanges(SolidEntity* feature, int item, double* r1, double* r2, double* r3, double* r4) {
    // The feature's first four values are the defaults. An item with values of its own replaces
    // all four together, never some of them.
    double x[4] = {feature->paramValues[0], feature->paramValues[1], feature->paramValues[2],
                   feature->paramValues[3]};
    int32_t id = 0;
    if (AcisBlendItemId(feature, item, &id)) {
        double own[4];
        if (GetBlendItemValues(feature, id, own))
            std::copy(own, own + 4, x);
    }
    // A length and an angle give the two legs: the angle measured from the first face up to 90 degrees,
    // beyond that from the other.
    auto legs = [](double d, double a, double* first, double* second) {
        // With d = 10, an angle of 60 gives legs of 10 and about 17.32, while 120 leaves 30 to
        // measure from the other side and gives about 5.774 and 10.
        if (a <= 90) {
            *first = d;
            *second = AcisLegFromAngle(d, a);
        } else {
            *first = AcisLegFromAngle(d, a - 90);
            *second = d;
        }
    };
    const int s = Subtype(feature);
    const int method = feature->optionWords[1];
    // The branches that name a method must stay ahead of the plain branch for the same subtype,
    // which would otherwise take their items too.
    if (s == 211 && method == 20) {
        *r1 = *r2 = x[0];
        *r3 = *r4 = x[1];
    } else if (s == 176 && method == 30) {
        *r1 = x[0];
        *r2 = x[2];
        *r3 = x[1];
        *r4 = x[3];
    } else if (s == 176) {
        *r1 = *r3 = x[0];
        *r2 = *r4 = x[1];
    } else if (s == 175 && method == 40) {
        // Each end has its own length and angle here: values 2, 45, 4, 45 give legs of 2 and 2 at
        // one end and 4 and 4 at the other.
        legs(x[0], x[1], r1, r3);
        legs(x[2], x[3], r2, r4);
    } else if (s == 175) {
        legs(x[0], x[1], r1, r3);
        *r2 = *r1;
        *r4 = *r3;
    } else if (s == 211) {
        *r1 = *r2 = *r3 = *r4 = x[0];
    }
}

// Finds a shared edge by looking up the first face's edges in the second's. If the faces share
// several, the first in the first face's order is returned; a missing face or no common edge gives
// null.
EDGE* AcisEdgeBetweenFaces(BODY* body, int32_t faceId1, int32_t faceId2) {
    ENTITY* first = AcisFindFaceById(body, faceId1, 0);
    ENTITY* second = AcisFindFaceById(body, faceId2, 0);
    if (!first || !second)
        return nullptr;
    ENTITY_LIST edges1, edges2;
    api_get_edges(first, edges1);
    api_get_edges(second, edges2);
    for (int i = 0; i < edges1.count(); ++i)
        if (edges2.lookup(edges1[i]) >= 0)
            return static_cast<EDGE*>(edges1[i]);
    return nullptr;
}

namespace {

// The item's edge (by id, else between its two faces), or its smooth sequence when chained.
void AppendEdgeItem(BODY* body, int32_t id, int32_t face1, int32_t face2, bool chain, ENTITY_LIST& list) {
    EDGE* edge = static_cast<EDGE*>(AcisFindEdgeById(body, id, 0));
    if (!edge)
        edge = AcisEdgeBetweenFaces(body, face1, face2);
    // An edge that cannot be found adds nothing and is not a failure; AcisVariableRound recognises
    // such an item by its empty list.
    if (!edge)
        return;
    if (chain) {
        ENTITY_LIST sequence;
        api_smooth_edge_seq(edge, sequence);
        // An empty sequence falls through to the single edge, so a chained item whose edge exists
        // still contributes at least that edge.
        if (sequence.count() > 0) {
            list.add(sequence);
            return;
        }
    }
    list.add(edge);
}

// Unlike a missing edge, a missing face returns false, and both collecting routines pass that on
// as a failure.
bool AppendFaceEdges(BODY* body, int32_t id, ENTITY_LIST& list) {
    ENTITY* face = AcisFindFaceById(body, id, 0);
    if (!face)
        return false;
    ENTITY_LIST edges;
    api_get_edges(face, edges);
    list.add(edges);
    return true;
}

} // namespace

// Returns 0 only when the items are faces and this one's face is not in the body. An item without
// an id returns 1 and leaves the list as it was.
int16_t AcisCollectItemEdges(SolidEntity* feature, BODY* body, int item, ENTITY_LIST& edges,
                             bool featureWide) {
    int32_t id = 0;
    if (!AcisBlendItemId(feature, item, &id))
        return 1;
    int32_t face1 = 0, face2 = 0;
    double value = 0;
    int16_t chain = 0;
    GetBlendFeatureParams(feature, id, &face1, &face2, &value, &chain);
    // The feature's setting replaces the item's own chain flag, and its sense is reversed: option
    // word 0 means chain. AcisVariableRound asks for this on its first attempt only.
    if (featureWide)
        chain = feature->optionWords[3] == 0;
    if (feature->optionWords[0] == 1)
        return AppendFaceEdges(body, id, edges) ? 1 : 0;
    AppendEdgeItem(body, id, face1, face2, chain != 0, edges);
    return 1;
}

int16_t AcisEdgeSequence(SolidEntity* feature, BODY* body, ENTITY_LIST& edges, double* value) {
    const bool faces = feature->optionWords[0] != 0 && Subtype(feature) == 211;
    for (int i = 0; i < AcisBlendItemCount(feature); ++i) {
        int32_t id = 0;
        if (!AcisBlendItemId(feature, i, &id))
            continue;
        int32_t face1 = 0, face2 = 0;
        double first = 0;
        int16_t chain = 0;
        GetBlendFeatureParams(feature, id, &face1, &face2, &first, &chain);
        // Each item overwrites the value, so the caller ends up with the last item's.
        if (value)
            *value = first;
        if (faces) {
            if (!AppendFaceEdges(body, id, edges))
                return 0;
        } else {
            AppendEdgeItem(body, id, face1, face2, chain != 0, edges);
        }
    }
    return 1;
}

// ---- Corners ----

VERTEX* AcisVertexBlends(double a, const ENTITY_LIST& edges, double b, ENTITY_LIST& corners) {
    ENTITY_LIST vertices;
    for (int i = 0; i < edges.count(); ++i) {
        ENTITY_LIST own;
        api_get_vertices(edges[i], own);
        vertices.add(own);
    }
    VERTEX* last = nullptr;
    // Kept apart from `corners`, which may already hold vertices from the caller; only those found
    // by this call get a blend below.
    ENTITY_LIST found;
    if (vertices.count() > 2) {
        for (int i = 0; i < vertices.count(); ++i) {
            ENTITY_LIST around;
            api_get_edges(vertices[i], around);
            int blended = 0;
            for (int j = 0; j < around.count(); ++j)
                if (edges.lookup(around[j]) >= 0)
                    ++blended;
            // A corner needs at least three of its edges in the list. For three cube edges leaving
            // one vertex, that vertex counts 3 and the three far ends count 1 each, so only the
            // shared one is taken.
            if (blended > 2) {
                found.add(vertices[i]);
                corners.add(vertices[i]);
                last = static_cast<VERTEX*>(vertices[i]);
            }
        }
    }
    // A negative b only collects the corners and sets nothing on them. Otherwise an a of -1 is
    // passed on as 0, any other nonzero a is passed as it is, and 0 selects the automatic call.
    for (int i = 0; b >= 0 && i < found.count(); ++i) {
        auto* v = static_cast<VERTEX*>(found[i]);
        if (a == -1)
            api_set_vblend(v, b, 0.0, 2, 0);
        else if (a != 0)
            api_set_vblend(v, b, a, 2, 0);
        else
            api_set_vblend_auto(v, b, 2, 0);
    }
    return last;
}

VERTEX* AcisBlendCornerVertices(SolidEntity* feature, BODY* body, double setback) {
    ENTITY_LIST edges;
    double value = 0;
    if (!AcisEdgeSequence(feature, body, edges, &value))
        return nullptr;
    ENTITY_LIST corners;
    // The -1.0 makes this a pure search; the blends themselves are set by vertex_blends below.
    VERTEX* corner = AcisVertexBlends(value, edges, -1.0, corners);
    if (!corner)
        return nullptr;
    outcome own;
    // vertex_blends is not an api_ call, so it runs in a block that catches a raised kernel error
    // and undoes its changes. The corner is returned whatever the outcome.
    AcisApiBlock(own, [&] { own = vertex_blends(corners, setback, 0.0, 1); });
    return corner;
}

// ---- The rounded-chamfer blend ----

outcome AcisAbhChamferItems(SolidEntity* feature, BODY* body) {
    // Starting from a failure makes a feature without items count as failed.
    outcome own(KERN_FAILED);
    const double d = feature->paramValues[0];
    for (int i = 0; i < AcisBlendItemCount(feature); ++i) {
        double r1 = d, r2 = d, r3 = d, r4 = d;
        AcisBlendItemRanges(feature, i, &r1, &r2, &r3, &r4);
        ENTITY_LIST edges;
        if (!AcisCollectItemEdges(feature, body, i, edges, false))
            return outcome(KERN_FAILED);
        // The legs go in end by end, r1 with r3 and then r2 with r4, not in the r1 to r4 order
        // that the radius call in AcisVariableRound takes.
        own = api_abh_chamfer_edges(edges, r1, r3, r2, r4, 0.0, 0.0);
    }
    return own;
}

// Attempt 0 sets the blends of all items first and fixes them afterwards, so that they can meet at
// corners. Attempt 1 sets and fixes one item at a time, with no corner search and with each item's
// own chain flag.
outcome AcisVariableRound(SolidEntity* feature, BODY* body, int attempt) {
    outcome own(KERN_FAILED);
    ENTITY_LIST accumulated, graph;
    const double d = feature->paramValues[0];
    const double s = feature->paramValues[5];
    VERTEX* corner = nullptr;
    if (attempt == 0) {
        // With s at 0 the plain chamfer call is tried first; if it fails, the variable blend below
        // carries on with the same body.
        if (s == 0) {
            outcome chamfered = AcisAbhChamferItems(feature, body);
            if (chamfered.ok())
                return chamfered;
        }
        corner = AcisBlendCornerVertices(feature, body, s);
    }
    for (int i = 0; i < AcisBlendItemCount(feature); ++i) {
        double r1 = d, r2 = d, r3 = d, r4 = d;
        AcisBlendItemRanges(feature, i, &r1, &r2, &r3, &r4);
        ENTITY_LIST edges;
        if (!AcisCollectItemEdges(feature, body, i, edges, attempt == 0))
            return own;
        // An item whose edge and faces are all gone adds nothing and is passed over.
        if (edges.count() == 0)
            continue;
        var_cross_section section(3, 0.0, 0.0);
        var_radius* leftRadius = nullptr;
        var_radius* rightRadius = nullptr;
        own = api_make_radius_rnd_chamfer(r1, r2, r3, r4, leftRadius, rightRadius);
        // Ownership is taken before the outcome is checked, so that radii already made are freed
        // on the failure return too.
        std::unique_ptr<var_radius> left(leftRadius), right(rightRadius);
        if (!own.ok())
            return own;
        curve* made = nullptr;
        EDGE* first = nullptr;
        EDGE* last = nullptr;
        own = api_smooth_edges_to_curve(edges, made, first, last);
        std::unique_ptr<curve> calibration(made);
        if (!own.ok())
            return own;
        if (!calibration)
            continue;
        // An ellipse is limited to the first edge's parameter range, so that the calibration curve
        // covers the edge's arc and not the full ellipse.
        if (is_ELLIPSE(calibration.get()) && is_EDGE(edges[0])) {
            auto* e = static_cast<EDGE*>(edges[0]);
            calibration->limit(e->start_param(), e->end_param());
        }
        own = api_set_abh_blends(edges, left.get(), right.get(), &section, calibration.get(), first, last,
                                 nullptr, nullptr, 0, 0, s, s, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0);
        if (own.ok()) {
            if (attempt == 0) {
                accumulated.add(edges);
            } else {
                // The list is shared by all items, so it is emptied to keep an earlier item's
                // entities out of this fix.
                graph.clear();
                own = api_blend_graph(static_cast<EDGE*>(edges[0]), graph);
                if (own.ok())
                    own = api_fix_blends(graph);
            }
        }
        if (!own.ok())
            return own;
    }
    if (attempt == 0 && accumulated.count() > 0) {
        // When a corner was found, a single fix of the first edge's graph is made; otherwise the
        // edges are gone through one by one, since they may belong to separate graphs.
        if (corner) {
            own = api_blend_graph(static_cast<EDGE*>(accumulated[0]), graph);
            if (own.ok())
                own = api_fix_blends(graph);
        } else {
            for (int i = 0; i < accumulated.count(); ++i) {
                // An edge an earlier fix of its graph already blended has nothing left to do.
                if (accumulated[i]->is_dead())
                    continue;
                own = api_blend_graph(static_cast<EDGE*>(accumulated[i]), graph);
                own = api_fix_blends(graph);
                if (!own.ok())
                    break;
            }
        }
    }
    return own;
}

// ---- The entry ----

int16_t AcisRegenFillet(SolidEntity* feature) {
    if (!feature)
        return 0;
    DrawingEntity* base = nullptr;
    FindLinkedFrom(feature->links, kBaseSolidLink, 1, &base);
    if (!base)
        return 0;
    BODY* a = nullptr;
    BODY* b = nullptr;
    if (!AcisCopyBody(base, &a))
        return 0;
    // Both copies are made before any blending. If the second cannot be made, the first is bound
    // to nothing yet and has to be deleted here.
    if (!AcisCopyBody(base, &b)) {
        AcisDeleteUnboundBody(a);
        return 0;
    }
    int16_t status = 0;
    {
        // Set for the run and back at 0 on every way out of this scope, an interrupt included.
        std::optional<AcisOptionScope> remote;
        if (feature->optionWords[2] != 0)
            remote.emplace("bl_remote_ints", 1, 0);
        const int s = Subtype(feature);
        const int method = feature->optionWords[1];
        BODY* result = nullptr;
        // Stays empty when there is no outcome to report, as when AcisCornerCut fails or the user
        // interrupts AcisChamferEdges.
        std::optional<outcome> failed;
        auto secondAttempt = [&] {
            outcome second = AcisVariableRound(feature, b, 1);
            if (second.ok())
                result = b;
            else
                failed = second;
        };
        if (s == 175 || s == 176 || (s == 211 && method == 20)) {
            // The first attempt's outcome is dropped; if the retry fails as well, only the retry's
            // error is reported.
            if (AcisVariableRound(feature, a, 0).ok())
                result = a;
            else
                secondAttempt();
        } else if (s == 211 && method == 51) {
            outcome o = AcisFixedWidthBlends(feature, nullptr, a, 1);
            if (o.ok())
                result = a;
            else
                failed = o;
        } else if (s == 211 && method == 21) {
            if (AcisCornerCut(feature, a))
                result = a;
        } else if (s == 211 && method == 22) {
            outcome o = AcisVarRadiusBlend(feature, a, 1.0);
            if (o.ok())
                result = a;
            else
                failed = o;
        } else if (s == 211) {
            outcome o = AcisChamferEdges(feature, base, a);
            if (o.ok())
                result = a;
            else if (!AcisInterruptMarked() && o.error_number() != KERN_INTERRUPTED)
                secondAttempt();
        }
        // An interrupt can show in the outcome's error number or in the application's mark, so
        // both are checked before an error is reported.
        if (failed && failed->error_number() != KERN_INTERRUPTED && !AcisInterruptMarked())
            AcisReportError(*failed, nullptr);
        if (result) {
            AcisAttachBody(feature, result, 0);
            status = 1;
        }
        // With no result both copies are deleted and nothing is attached to the feature; otherwise
        // only the copy that was not bound goes.
        if (a != result)
            AcisDeleteUnboundBody(a);
        if (b != result)
            AcisDeleteUnboundBody(b);
    }
    return status;
}
