// The rib and the edge-path sweep features, and the classification of region edges.
#include "AcisGEI/AcisRib.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisExtrusionFeatures.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSrf.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/FaceOps.h"
#include "Kernel/Separate.h"
#include "Kernel/SweepOps.h"

#include <algorithm>
#include <memory>

namespace {

// Turns profile curves into wires and sheets, and these into a rib or swept feature bound to a
// solid. A rib goes from sheet through thickening, trimming and choice of pieces to a union; a
// sweep goes from path wire and placed profile to one boolean. The target's body enters booleans
// only as a copy, so a failed step can delete its bodies without touching the target. In each
// boolean the second argument receives the result and the first is used up.
constexpr int kMostRibEdges = 200;
constexpr double kRibSweepLength = 30.0;

// The relation of the edge to the entity; false when the kernel gives none.
bool EdgeRelation(EDGE* edge, ENTITY* entity, int* flag, int* code) {
    edge_entity_rel* relation = nullptr;
    if (!api_edent_rel(edge, entity, relation).ok() || !relation)
        return false;
    *flag = relation->flag();
    *code = relation->relation();
    delete relation;
    return true;
}

} // namespace

int16_t AcisMakeRibSheet(DynArray* curves, const Vec3& direction, BODY** out) {
    *out = nullptr;
    EDGE* edges[kMostRibEdges] = {};
    const int count = AcisMakeCurveEdges(curves, kMostRibEdges, edges);
    if (count == 0)
        return 0;
    BODY* wire = nullptr;
    outcome result = api_make_ewire(count, edges, wire);
    // The wire holds edges of its own, so the loose ones go whether or not the wire was made.
    for (int i = 0; i < count; ++i)
        api_del_entity(edges[i]);
    // The sweep works in place: the wire body itself becomes the sheet. A direction of (0, 0, 2)
    // gives a sheet 60 high. A failed wire skips this step and falls into the same report.
    if (result.ok())
        result = api_rsw_wire_vec(wire,
                                  SPAvector(kRibSweepLength * direction.x, kRibSweepLength * direction.y,
                                            kRibSweepLength * direction.z),
                                  nullptr);
    if (!result.ok()) {
        DeleteBody(wire);
        AcisReportError(result, nullptr);
        return 0;
    }
    api_body_to_2d(wire);
    *out = wire;
    return 1;
}

// Splits the trimmed rib and picks pieces by their relation to the first curve's edge. A failed
// separation, a single piece, an empty curve list or no piece with code 2 leaves the body passed
// in as the result.
int16_t AcisKeepRibPieces(BODY* trimmed, DynArray* curves, BODY** out) {
    *out = trimmed;
    int count = 0;
    BODY** pieces = nullptr;
    if (!api_separate_body(trimmed, count, pieces).ok() || !pieces)
        return 1;
    if (count > 1 && curves->GetCount() > 0) {
        EDGE* edge = AcisGetEntityEdge(static_cast<DrawingEntity*>(curves->At(0)));
        std::vector<BODY*> kept;
        for (int i = 0; i < count && edge; ++i) {
            int flag = 0, code = 0;
            if (EdgeRelation(edge, pieces[i], &flag, &code) && code == 2) {
                kept.push_back(pieces[i]);
                *out = pieces[i];
            }
        }
        // The first kept piece takes in the others: with pieces 0, 2 and 3 kept, 2 and 3 go into
        // 0. The clean-up below passes over all kept pieces because the united ones are no longer
        // there to delete.
        for (size_t i = 1; i < kept.size(); ++i)
            api_unite(kept[i], kept[0]);
        if (!kept.empty())
            *out = kept[0];
        // The pieces left behind belong to no one.
        for (int i = 0; i < count; ++i)
            if (pieces[i] != *out && std::find(kept.begin(), kept.end(), pieces[i]) == kept.end())
                DeleteBody(pieces[i]);
    }
    delete[] pieces;
    return 1;
}

int16_t AcisThickenSheet(DrawingEntity* target, SolidEntity* feature, DynArray* curves,
                         const Vec3& direction) {
    BODY* first = nullptr;
    if (!AcisCopyBody(target, &first) || !first)
        return 0;
    // The sheet reaches at least across the target, so that a large target gets a rib all the way.
    const SPAbox box = get_body_box(first);
    DeleteBody(first);
    const double across = (box.high() - box.low()).len();
    const double length = kRibSweepLength * direction.Length();
    Vec3 d = direction;
    // Makes the sweep as long as the box diagonal when that is longer. With a direction of length
    // 1 and a diagonal of 120, length is 30, the factor is 4 and the sheet comes out 30 x 4 = 120
    // long. A zero direction is left alone, which also avoids a division by zero.
    if (length > 0 && across > length)
        d = (across / length) * direction;
    BODY* sheet = nullptr;
    if (!AcisMakeRibSheet(curves, d, &sheet))
        return 0;
    outcome result(0);
    AcisApiBlock(result, [&] {
        result = api_sheet_thicken(sheet, feature->paramValues[0], 1, SPAposition(0, 0, 0),
                                   SPAposition(0, 0, 0), 1, nullptr);
    });
    BODY* trimmed = nullptr;
    // Sheet minus target leaves just the material outside the target. Without a copy to cut with,
    // the outcome is set to error 1, so the missing body takes the same failure path as a failed
    // boolean.
    if (result.ok() && AcisCopyBody(target, &trimmed) && trimmed)
        AcisApiBlock(result, [&] { result = api_subtract(trimmed, sheet); });
    else if (result.ok())
        result = outcome(1);
    if (!result.ok()) {
        DeleteBody(trimmed);
        DeleteBody(sheet);
        AcisReportError(result, nullptr);
        return 0;
    }
    BODY* rib = nullptr;
    // The sheet variable must not be used after this call: its body is now the rib, or has been
    // merged into it or deleted as a left-over piece.
    AcisKeepRibPieces(sheet, curves, &rib);
    BODY* united = nullptr;
    if (AcisCopyBody(target, &united) && united)
        AcisApiBlock(result, [&] { result = api_unite(united, rib); });
    else
        result = outcome(1);
    if (!result.ok()) {
        DeleteBody(united);
        DeleteBody(rib);
        AcisReportError(result, nullptr);
        return 0;
    }
    return AcisAttachBody(feature, rib, 0);
}

// Collects the path edges in a list, then copies each into a one-edge wire and joins it to the
// path. Ids not found and edges that cannot be copied are passed over, so the path may be shorter
// than the picks.
int16_t AcisEdgePathWire(SolidEntity* feature, BODY* target, BODY** out) {
    *out = nullptr;
    ENTITY_LIST edges;
    const int items = FeatureItemCount(feature);
    int32_t id = 0;
    // Word 2 picks the source: 0 takes each item as an edge id, anything else takes item 0 alone
    // as a face id. Word 1 matters only for edge ids.
    if (feature->optionWords[2] == 0) {
        for (int i = 0; i < items; ++i) {
            FeatureItemId(feature, i, &id);
            ENTITY* edge = AcisFindEdgeById(target, id, 0);
            if (!edge)
                continue;
            if (feature->optionWords[1] != 0)
                api_smooth_edge_seq(static_cast<EDGE*>(edge), edges);
            else
                edges.add(edge);
        }
    } else if (FeatureItemId(feature, 0, &id)) {
        if (ENTITY* face = AcisFindFaceById(target, id, 0))
            api_get_edges(face, edges);
    }
    for (int i = 0; i < edges.count(); ++i) {
        EDGE* copy = nullptr;
        BODY* wire = nullptr;
        if (!api_edge(static_cast<EDGE*>(edges[i]), copy).ok())
            continue;
        EDGE* one[] = {copy};
        const outcome made = api_make_ewire(1, one, wire);
        api_del_entity(copy);
        if (!made.ok())
            continue;
        if (!*out) {
            *out = wire;
            continue;
        }
        const outcome joined = api_unite_wires(wire, *out);
        if (!joined.ok()) {
            DeleteBody(wire);
            AcisReportError(joined, nullptr);
            return 0;
        }
    }
    return 1;
}

// Builds one frame of axes on the profile normal and another on the path tangent, then duplicates
// the profile through the transform between them, the reference point landing on the start. The
// profile itself is not moved.
int16_t AcisPlaceProfileOnEdgePath(DrawingEntity* profile, const Vec3& side, const Vec3& start,
                                   const Vec3& tangent, const Vec3& reference, DrawingEntity** placed) {
    Vec3 n{0, 0, 1};
    GetEntityNormal(profile, &n);
    Vec3 t = tangent;
    n.Normalize(n);
    t.Normalize(t);
    // A normal of (0, 0, 1) with a side of (0, 0, -5) gives -5, so it is turned to (0, 0, -1); a
    // side at right angles gives 0 and leaves the normal as it is.
    if (Dot(n, side) < 0)
        n.Negate(n);
    Vec3 from[3], to[3];
    MakePerpendicularAxes(n, from[0], from[1]);
    from[2] = n;
    MakePerpendicularAxes(t, to[0], to[1]);
    to[2] = t;
    Transform m;
    MakeAlignTransform(reference, from, start, to, m);
    *placed = profile->Duplicate(&m);
    return 1;
}

outcome AcisSweepWireAlongWire(BODY* profile, BODY* path, BODY** result) {
    *result = nullptr;
    // Starts as an error, so that leaving early for want of a profile wire reports failure.
    outcome own(1);
    BODY* p = AcisProfileToWire(profile);
    if (!p)
        return own;
    BODY* w = AcisProfileToWire(path);
    if (!w)
        own = AcisFirstEdgeWire(path, &w);
    if (!w) {
        DeleteBody(p);
        return own;
    }
    sweep_options options;
    BODY* made = nullptr;
    AcisApiBlock(own, [&] { own = api_sweep_with_options(p, w, &options, made); });
    DeleteBody(w);
    if (own.ok()) {
        *result = made ? made : p;
        if (made)
            DeleteBody(p);
    } else {
        DeleteBody(p);
    }
    return own;
}

int16_t AcisSweepProfileAlongEdges(DrawingEntity* target, SolidEntity* feature, DynArray* curves,
                                   Vec3* reference) {
    DrawingEntity* linked = nullptr;
    if (FindLinkedFrom(feature->links, 72, 1, &linked) && linked && linked->points && linked->pointCount > 0)
        *reference = linked->points[0];
    BODY* c = nullptr;
    if (!AcisCopyBody(target, &c) || !c)
        return 0;
    SurfaceEntity holder;
    BODY* w = nullptr;
    if (!AcisCoverOrPatch(curves, nullptr, &holder) || !AcisEdgePathWire(feature, c, &w) || !w) {
        DeleteBody(w);
        DeleteBody(c);
        return 0;
    }
    Vec3 s0{0, 0, 0}, t0{0, 0, 1};
    AcisWireStartTangent(w, nullptr, &s0, &t0);
    DrawingEntity* g = nullptr;
    AcisPlaceProfileOnEdgePath(&holder, feature->xAxis, s0, t0, *reference, &g);
    std::unique_ptr<DrawingEntity, void (*)(DrawingEntity*)> placed(g, [](DrawingEntity* e) {
        if (e)
            e->DeleteThis(1);
    });
    BODY* k = nullptr;
    if (!g || !AcisCopyBody(g, &k) || !k) {
        DeleteBody(w);
        DeleteBody(c);
        return 0;
    }
    // The wire is made of copies of the copy's edges, which leave its placement behind: it goes into the
    // geometry first.
    api_change_body_trans(k, nullptr, 0);
    BODY* b = nullptr;
    outcome result = AcisSweepWireAlongWire(k, w, &b);
    DeleteBody(k);
    DeleteBody(w);
    BODY* bound = nullptr;
    if (result.ok()) {
        // Uniting puts the result in the swept body b, cutting puts it in the target copy c, so
        // the body to bind differs with the option.
        if (feature->optionWords[0] != 0) {
            AcisApiBlock(result, [&] { result = api_unite(c, b); });
            bound = b;
        } else {
            AcisApiBlock(result, [&] { result = api_subtract(b, c); });
            bound = c;
        }
    }
    if (!result.ok()) {
        DeleteBody(b);
        DeleteBody(c);
        AcisReportError(result, nullptr);
        return 0;
    }
    return AcisAttachBody(feature, bound, 0);
}

int16_t AcisClassifyRegionEdges(DrawingEntity* a, DrawingEntity* b, int16_t* regionClass) {
    ENTITY* edgesOf = AcisGetEntity(a);
    ENTITY* faceOf = AcisGetEntity(b);
    if (!edgesOf || !faceOf)
        return 0;
    // A copy is made double-sided for the test: region B's own body stays as its owner keeps it.
    ENTITY* copy = nullptr;
    if (!api_copy_entity(faceOf, copy).ok() || !copy)
        return 0;
    if (is_BODY(copy))
        api_body_to_2d(static_cast<BODY*>(copy));
    ENTITY_LIST edges, faces;
    api_get_edges(edgesOf, edges);
    api_get_faces(copy, faces);
    // The starting values decide the case where nothing is tested: with no edges, no faces or no
    // relations at all the class is 2.
    bool allKnown = true, noZero = true, someOneOrTwo = false;
    ENTITY* first = faces.count() > 0 ? faces[0] : nullptr;
    for (int i = 0; i < edges.count() && first; ++i) {
        int flag = 0, code = 0;
        if (!EdgeRelation(static_cast<EDGE*>(edges[i]), first, &flag, &code))
            continue;
        if (flag != 0) {
            allKnown = false;
        } else if (code == 0) {
            noZero = false;
        } else if (code == 1 || code == 2) {
            someOneOrTwo = true;
        } else {
            allKnown = false;
        }
    }
    api_del_entity(copy);
    // Later tests override earlier ones, so their order is the ranking. Codes 1 and 1 end as 2;
    // codes 0 and 1 as 3; codes 0, 1 and 5 as 1; codes 0 and 5 as 0.
    int16_t c = 0;
    if (someOneOrTwo)
        c = 1;
    if (allKnown)
        c = 3;
    if (noZero)
        c = 2;
    *regionClass = c;
    return 1;
}
