// Patch surfaces between neighbours: the boundary's curves and the neighbouring surfaces' edges made into
// one wire, covered, healed to the neighbours and covered again tangent to them; or, with guides, covered
// in one step without sewing.
#include "AcisGEI/AcisNeighbourPatch.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisDm.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPatch.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/AdvancedCover.h"
#include "Kernel/Api.h"
#include "Kernel/Deform.h"
#include "Kernel/LocalOps.h"

#include <vector>

namespace {

constexpr size_t kMostStitchedEdges = 40;
constexpr uint32_t kTextTooManyPatchEdges = 5006;
constexpr uint32_t kTextPatchCaption = 5007;

constexpr double kDefaultFlattening = 0.65;
constexpr int kStitchedSpans = 50;
constexpr int kFallbackSpans = 20;
constexpr int kGuidedSpans = 100;
constexpr double kGuidedTolerance = 0.0075;
// Below the first area a plain cover is taken as collapsed and healed; above the second it is smoothed.
constexpr double kCollapsedArea = 0.00001;
constexpr double kSmoothedArea = 0.0001;

// The patch's flattening: its value when it lies in 0 ... 1.
double Flattening(SurfaceEntity* patch) {
    const double value = patch->paramValues[0];
    return value >= 0 && value <= 1 ? value : kDefaultFlattening;
}

// The id of the neighbour's edge that bounds the patch at boundary item i; 0 when the item has no record.
int32_t NeighbourEdgeId(SurfaceEntity* patch, int i) {
    const SolidParamTable* record = SurfaceEntity::FindItemParams(patch, i);
    return record ? static_cast<int32_t>(record->Get(5)) : 0;
}

// The usage marks of the boundary entities as they were, put back when the patch ends: the marks are kept
// in the drawing, and a patch is no change of its neighbours that Undo could take back.
class UsageMarks {
public:
    explicit UsageMarks(DynArray* boundary) {
        for (int i = 0; i < boundary->GetCount(); ++i)
            if (auto* entity = static_cast<DrawingEntity*>(boundary->At(i)))
                saved_.emplace_back(entity, entity->attributes.linkCount);
    }
    ~UsageMarks() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            it->first->attributes.linkCount = it->second;
    }
    UsageMarks(const UsageMarks&) = delete;
    UsageMarks& operator=(const UsageMarks&) = delete;

private:
    std::vector<std::pair<DrawingEntity*, int16_t>> saved_;
};

// The continuity and position tolerance (and for tangency the angle) given to every edge of the list.
void Constrain(acovr_options& options, const ENTITY_LIST& edges, acovr_continuity_level level,
               double position) {
    acovr_edge_constraint constraint;
    constraint.set_continuity(level);
    constraint.set_position_tolerance(position);
    if (level == acovr_G1)
        constraint.set_tangent_tolerance(kTangentTolerance);
    options.set_boundary_constraints(edges, constraint);
}

// The face as a double-sided sheet bound to the patch; the face itself is left to its owner. 0 after one
// report when the sheet cannot be made.
int16_t BindFaceSheet(FACE* face, SurfaceEntity* patch) {
    BODY* sheet = nullptr;
    FACE* faces[1] = {face};
    const outcome made = api_sheet_from_ff(1, faces, sheet);
    if (!made.ok() || !sheet) {
        AcisReportError(made.ok() ? outcome(1) : made, nullptr);
        return 0;
    }
    api_body_to_2d(sheet);
    AcisAttachBody(patch, sheet, 0);
    return 1;
}

// Smooths a plain cover as a deformable surface of degree 3 at least; a model that cannot be had is
// reported and the face kept as it is.
void SmoothFace(FACE* face) {
    api_dm_remove_dm_attributes(face);
    ATTRIB_DM2ACIS* attribute = nullptr;
    const outcome made = api_dm_get_attrib_dm2acis(face, attribute);
    if (!made.ok() || !attribute) {
        AcisReportError(made.ok() ? outcome(1) : made, nullptr);
        return;
    }
    outcome own;
    AcisApiBlock(own, [&] {
        int degrees[2] = {0, 0};
        attribute->Get_degree(degrees, 1);
        if (degrees[0] < 3 || degrees[1] < 3)
            attribute->Elevate_dmod_degree(1, 0);
        attribute->Solve_dmod(1, 1);
    });
    api_dm_commit_attrib_dm2acis(attribute);
    api_dm_remove_attrib_dm2acis(attribute);
}

// Walks the boundary in order: `take`(index, entity, edge) gets each entity, with the new bare edge of a
// curve (null for a curve that gives none and for any other entity).
template <class Take>
void WalkBoundary(DynArray* boundary, Take take) {
    for (int i = 0; i < boundary->GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(boundary->At(i));
        if (!entity)
            continue;
        EDGE* edge = nullptr;
        if (entity->GetFamily() == kCurveFamily && !AcisMakeEdge(entity, &edge))
            edge = nullptr;
        take(i, entity, edge);
    }
}

// A neighbouring surface of the boundary.
bool IsNeighbour(DrawingEntity* entity) {
    return entity->GetFamily() == kSurfaceKind && entity->Kind() == kSurfaceKind;
}

FACE* FirstFaceOf(ENTITY* entity) {
    ENTITY_LIST faces;
    api_get_faces(entity, faces);
    return faces.count() > 0 ? static_cast<FACE*>(faces[0]) : nullptr;
}

} // namespace

EDGE* AcisEntityEdgeById(DrawingEntity* entity, int32_t edgeId) {
    ENTITY* body = entity ? AcisGetEntity(entity) : nullptr;
    return body ? static_cast<EDGE*>(AcisFindEdgeById(body, edgeId, 0)) : nullptr;
}

BODY* AcisHealOpenSheet(BODY* body) {
    if (!body)
        return nullptr;
    HealOptions options{0, 0, 0.01, 0.01, 1, 0, 1};
    ENTITY_LIST bodies, healed;
    bodies.add(body);
    const int16_t result = AcisHealToSingleBody(bodies, healed, &options);
    if (result == -1 && healed.count() > 0)
        return static_cast<BODY*>(healed[0]);
    AcisDeleteEntities(healed);
    return nullptr;
}

BODY* AcisStitchPatchFace(FACE* face, ENTITY_LIST& stitch) {
    if (!face)
        return nullptr;
    const int32_t id = AcisGetId(face);
    BODY* sheet = nullptr;
    FACE* faces[1] = {face};
    if (!api_sheet_from_ff(1, faces, sheet).ok() || !sheet)
        return nullptr;
    if (FACE* copied = FirstFaceOf(sheet))
        AcisSetId(copied, id);
    stitch.add(sheet);
    HealOptions options{0, 0, 0.05, 0.05, 1, 0, 0};
    // Healing empties the list it heals; the stitch list keeps its bodies for the caller to delete.
    ENTITY_LIST bodies, healed;
    bodies.add(stitch);
    if (AcisHealToSingleBody(bodies, healed, &options) == 0 || healed.count() == 0)
        return nullptr;
    for (int i = 1; i < healed.count(); ++i)
        api_del_entity(healed[i]);
    return static_cast<BODY*>(healed[0]);
}

EDGE* AcisNeighbourEdge(SurfaceEntity* surface, int32_t edgeId, ENTITY_LIST& stitch) {
    BODY* copy = nullptr;
    if (!surface || !AcisCopyBody(surface, &copy) || !copy)
        return nullptr;
    auto* edge = static_cast<EDGE*>(AcisFindEdgeById(copy, edgeId, 0));
    if (!edge) {
        api_del_entity(copy);
        return nullptr;
    }
    ENTITY_LIST faces;
    api_get_faces(copy, faces);
    if (faces.count() == 1) {
        // A one-face surface gives its body once, however many of its edges bound the patch.
        if (surface->attributes.linkCount == 0)
            stitch.add(copy);
        return edge;
    }
    ENTITY_LIST edgeFaces;
    api_get_faces(edge, edgeFaces);
    if (edgeFaces.count() == 0) {
        stitch.add(copy);
        return edge;
    }
    EDGE* free = nullptr;
    if (!api_edge(edge, free).ok() || !free) {
        api_del_entity(copy);
        return nullptr;
    }
    BODY* unhooked = nullptr;
    if (api_unhook_face(static_cast<FACE*>(edgeFaces[0]), unhooked).ok() && unhooked)
        stitch.add(unhooked);
    api_del_entity(copy);
    return free;
}

BODY* AcisWireFromEdges(EDGE** edges, int count, int16_t mode) {
    if (mode != 1 || !edges || count <= 0)
        return nullptr;
    BODY* wire = nullptr;
    bool stopped = false;
    for (int i = 0; i < count && !stopped; ++i) {
        BODY* one = nullptr;
        if (!api_make_ewire(1, &edges[i], one).ok() || !one) {
            stopped = true;
        } else if (!wire) {
            wire = one;
        } else if (!api_unite_wires(one, wire).ok()) {
            api_del_entity(one);
            stopped = true;
        }
    }
    ENTITY_LIST united;
    if (wire)
        api_get_edges(wire, united);
    if (!stopped && wire && united.count() == count)
        return wire;
    if (wire)
        api_del_entity(wire);
    wire = nullptr;
    if (api_make_ewire(count, edges, wire).ok() && wire)
        return wire;
    ENTITY_LIST all;
    for (int i = 0; i < count; ++i)
        all.add(edges[i]);
    BODY* regions = nullptr;
    if (api_heal_edges_to_regions(all, 0.0001, 0.0001, regions, 1).ok() && regions)
        return regions;
    return nullptr;
}

FACE* AcisCoverBoundaryWire(BODY* wire) {
    ENTITY_LIST edges;
    if (wire)
        api_get_edges(wire, edges);
    if (edges.count() == 0)
        return nullptr;
    ENTITY_LIST faces;
    if (api_cover_wires(wire, nullptr, faces).ok() && faces.count() > 0) {
        FACE* face = static_cast<FACE*>(faces[0]);
        double area = 0, accuracy = 0;
        api_ent_area(wire, 0.001, area, accuracy);
        if (area < kCollapsedArea) {
            BODY* healed = AcisHealOpenSheet(wire);
            face = healed ? FirstFaceOf(healed) : nullptr;
            area = 1.0;
        }
        if (face && area > kSmoothedArea)
            SmoothFace(face);
        if (face)
            return face;
    }
    acovr_options options;
    Constrain(options, edges, acovr_G0, 2 * SPAresabs);
    options.set_flattening(kDefaultFlattening);
    options.set_max_spans(kFallbackSpans);
    FACE* face = nullptr;
    if (!api_advanced_cover(face, static_cast<EDGE*>(edges[0]), &options).ok())
        return nullptr;
    return face;
}

int16_t AcisStitchedPatch(SurfaceEntity* patch, DynArray* boundary) {
    AcisDmStartWhenNeeded();
    if (!patch || !boundary)
        return 0;
    const UsageMarks marks(boundary);
    for (int i = 0; i < boundary->GetCount(); ++i)
        if (auto* entity = static_cast<DrawingEntity*>(boundary->At(i)))
            entity->attributes.linkCount = 0;

    ENTITY_LIST stitch;
    std::vector<EDGE*> edges;
    WalkBoundary(boundary, [&](int i, DrawingEntity* entity, EDGE* curveEdge) {
        if (curveEdge) {
            edges.push_back(curveEdge);
        } else if (IsNeighbour(entity)) {
            auto* surface = static_cast<SurfaceEntity*>(entity);
            EDGE* neighbour = AcisNeighbourEdge(surface, NeighbourEdgeId(patch, i), stitch);
            EDGE* copy = nullptr;
            if (neighbour && api_edge(neighbour, copy).ok() && copy)
                edges.push_back(copy);
            // A neighbour's body that went to the stitch list stays there; anything else was only lent.
            ENTITY* owner = neighbour ? get_owner(neighbour) : nullptr;
            if (owner && stitch.lookup(owner) < 0)
                api_del_entity(owner);
        }
        entity->attributes.linkCount = 1;
    });

    BODY* wire = nullptr;
    FACE* face = nullptr;
    auto cleanUp = [&](int16_t result) {
        for (EDGE* edge : edges)
            api_del_entity(edge);
        AcisDeleteEntities(stitch);
        // The first face is bare (the advanced cover's), of a healed sheet of its own, or the wire's.
        ENTITY* faceOwner = face ? get_owner(face) : nullptr;
        if (faceOwner && faceOwner != wire)
            api_del_entity(faceOwner);
        if (wire)
            api_del_entity(wire);
        return result;
    };
    if (edges.empty())
        return cleanUp(0);
    if (edges.size() > kMostStitchedEdges) {
        ShowMessageBox(3, StringRef(kTextTooManyPatchEdges).GetString(),
                       StringRef(kTextPatchCaption).GetString());
        return cleanUp(0);
    }
    wire = AcisWireFromEdges(edges.data(), static_cast<int>(edges.size()), 1);
    if (!wire)
        return cleanUp(0);
    face = AcisCoverBoundaryWire(wire);
    if (!face)
        return cleanUp(0);

    const int32_t id = AcisSetId(face, -1);
    BODY* healed = AcisStitchPatchFace(face, stitch);
    if (!healed) {
        AcisReportError(outcome(1), nullptr);
        return cleanUp(0);
    }
    auto* again = static_cast<FACE*>(AcisFindFaceById(healed, id, 0));
    if (!again) {
        api_del_entity(healed);
        return cleanUp(0);
    }
    acovr_options options;
    ENTITY_LIST faceEdges;
    api_get_edges(again, faceEdges);
    Constrain(options, faceEdges, acovr_G1, 2 * SPAresabs);
    options.set_flattening(Flattening(patch));
    options.set_max_spans(kStitchedSpans);
    options.set_initial_face(nullptr);
    const outcome covered = api_advanced_cover(again, &options);
    int16_t bound = 0;
    if (covered.ok())
        bound = BindFaceSheet(again, patch);
    else
        AcisReportError(covered, nullptr);
    api_del_entity(healed);
    return cleanUp(bound);
}

int16_t AcisGuidedPatch(SurfaceEntity* patch, DynArray* boundary, DynArray* guides) {
    AcisDmStartWhenNeeded();
    if (!patch || !boundary)
        return 0;
    ENTITY_LIST curveEdges, surfaceEdges, all;
    WalkBoundary(boundary, [&](int i, DrawingEntity* entity, EDGE* curveEdge) {
        EDGE* edge = curveEdge             ? curveEdge
                     : IsNeighbour(entity) ? AcisEntityEdgeById(entity, NeighbourEdgeId(patch, i))
                                           : nullptr;
        if (!edge)
            return;
        (curveEdge ? curveEdges : surfaceEdges).add(edge);
        all.add(edge);
    });
    ENTITY_LIST guideWires, guideList;
    AcisPatchGuides(guides, false, guideWires, guideList);
    auto cleanUp = [&](int16_t result) {
        AcisDeleteEntities(curveEdges);
        AcisDeleteEntities(guideWires);
        return result;
    };
    if (all.count() == 0) {
        AcisReportError(outcome(1), nullptr);
        return cleanUp(0);
    }
    acovr_options options;
    if (surfaceEdges.count() > 0)
        Constrain(options, surfaceEdges, acovr_G1, kGuidedTolerance);
    if (curveEdges.count() > 0)
        Constrain(options, curveEdges, acovr_G0, kGuidedTolerance);
    options.set_flattening(Flattening(patch));
    options.set_max_spans(kGuidedSpans);
    options.set_initial_face(nullptr);
    if (guideList.count() > 0)
        options.set_guides(guideList, kGuidedTolerance);
    FACE* face = nullptr;
    const outcome covered = api_advanced_cover_no_stitch(face, all, &options);
    if (!covered.ok() || !face) {
        AcisReportError(covered.ok() ? outcome(1) : covered, nullptr);
        return cleanUp(0);
    }
    const int16_t bound = BindFaceSheet(face, patch);
    api_del_entity(face);
    return cleanUp(bound);
}

int16_t AcisPatchFromBoundary(SurfaceEntity* patch, DynArray* boundary, DynArray* guides) {
    if (guides && guides->GetCount() > 0)
        return AcisGuidedPatch(patch, boundary, guides);
    return AcisStitchedPatch(patch, boundary);
}
