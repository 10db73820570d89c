// Profiles turned into kernel geometry and swept along paths, and extrusions of linked profiles.
#include "AcisGEI/AcisExtrusionFeatures.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSrf.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfaceFeatureFields.h"

#include "Kernel/Api.h"
#include "Kernel/FaceOps.h"

#include <cmath>
#include <vector>

namespace {

// Turns profile curves and bodies into wires, sheets and swept bodies, and binds the results to
// feature entities. Sweeps along a path enter through AcisExtrudeProfile or AcisSweepProfileSheet,
// which gather their settings into a PathSweep and leave the work to SweepAlongPath.
// AcisExtrudeToBody instead sweeps a held or linked profile by a distance or a vector and needs no
// path. The sweeps consume copies, so each exit has to delete whatever profile, path or stop
// copies it still holds, and the target is bound after the kernel calls have succeeded.
constexpr int kLinkExtrusionProfile = 31;
constexpr int kMaxProfileEdges = 200;
constexpr int kMaxKeptFaces = 100;

// The feature's profiles: the entities linked to it as extrusion profiles, in ordinal order.
void LinkedProfiles(SolidEntity* feature, DynArray* items) {
    DrawingEntity* item = nullptr;
    // Counting starts at 1 and ends at the first number without an entity. The item is cleared
    // before each lookup so that an entity from the round before cannot be taken for a new find.
    for (int n = 1; FindLinkedFrom(feature->links, kLinkExtrusionProfile, n, &item) && item;
         ++n, item = nullptr)
        items->Append(item);
}

} // namespace

// Covers the curves with planar faces, binds them to the surface and returns the number of edges
// of the new body: a rectangle drawn as four lines gives 4. 0 means that nothing was bound.
int16_t AcisProfileFaces(DynArray* curves, SurfaceEntity* surface) {
    if (!curves || !surface)
        return 0;
    ENTITY_LIST edges;
    std::vector<BODY*> wires;
    std::vector<EDGE*> bare;
    for (int i = 0; i < curves->GetCount(); ++i) {
        DrawingEntity* curve = static_cast<DrawingEntity*>(curves->At(i));
        EDGE* edge = nullptr;
        // A single edge is tried first; a curve that cannot be one goes in as a wire whose edges
        // are collected. The two lists keep ownership apart, because edges of a wire go with their
        // wire and must not be deleted singly. A curve that gives neither is skipped.
        if (AcisMakeEdge(curve, &edge) && edge) {
            edges.add(edge);
            bare.push_back(edge);
            continue;
        }
        BODY* wire = nullptr;
        if (AcisMakeWire(curve, &wire) && wire) {
            wires.push_back(wire);
            ENTITY_LIST wireEdges;
            api_get_edges(wire, wireEdges);
            for (int k = 0; k < wireEdges.count(); ++k)
                edges.add(wireEdges[k]);
        }
    }
    BODY* body = nullptr;
    ENTITY_LIST faces;
    outcome result = api_cover_planar_edges(edges, body, faces, 1);
    // The cover is made of copies: the edges and wires made here are no longer needed.
    for (BODY* wire : wires)
        api_del_entity(wire);
    for (EDGE* edge : bare)
        api_del_entity(edge);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    if (!body)
        return 0;
    ENTITY_LIST bodyFaces;
    api_get_faces(body, bodyFaces);
    // The cover call can succeed without a usable face, so the first face must also carry geometry
    // before the body is bound.
    if (bodyFaces.count() == 0 || !static_cast<FACE*>(bodyFaces[0])->geometry()) {
        AcisReportError(outcome(1), nullptr);
        api_del_entity(body);
        return 0;
    }
    AcisAttachBody(surface, body, 0);
    ENTITY_LIST bodyEdges;
    api_get_edges(body, bodyEdges);
    return int16_t(bodyEdges.count());
}

// Rebuilds the entity's edges as a wire body that the caller owns. If the edges cannot be joined
// into a wire, they are covered as a planar sheet instead, so a caller must accept either kind of
// body; null means that neither worked or there were no edges.
BODY* AcisProfileToWire(ENTITY* entity) {
    ENTITY_LIST edges;
    if (!entity || !api_get_edges(entity, edges).ok() || edges.count() == 0)
        return nullptr;
    std::vector<EDGE*> copies;
    for (int i = 0; i < edges.count() && int(copies.size()) < kMaxProfileEdges; ++i) {
        EDGE* copy = nullptr;
        if (api_edge(static_cast<EDGE*>(edges[i]), copy).ok() && copy)
            copies.push_back(copy);
    }
    if (copies.empty())
        return nullptr;
    BODY* body = nullptr;
    const bool made = api_make_ewire(int(copies.size()), copies.data(), body).ok() && body;
    for (EDGE* copy : copies)
        api_del_entity(copy);
    if (made) {
        // The copies lie in the body's own space: the wire takes the body's placement along, or a profile
        // moved onto a path by its placement would be swept where it was made.
        if (is_BODY(entity))
            if (TRANSFORM* placement = static_cast<BODY*>(entity)->transform())
                api_apply_transf(body, placement->transform());
        return body;
    }
    body = nullptr;
    return AcisCoverPlanarEdges(edges, &body) ? body : nullptr;
}

// Fallback path for a sweep: a wire of just the first edge of the path body. The output is null
// whenever the outcome is a failure, and on success the caller owns the wire.
outcome AcisFirstEdgeWire(BODY* path, BODY** out) {
    *out = nullptr;
    if (!path)
        return outcome(1);
    // The body's free wire, else its first shell's: the first coedge either way.
    ENTITY_LIST wires;
    api_get_wires(path, wires);
    ENTITY_LIST coedges;
    if (wires.count() > 0)
        api_get_coedges(wires[0], coedges);
    else {
        ENTITY_LIST lumps, shells;
        api_get_lumps(path, lumps);
        if (lumps.count() > 0)
            api_get_shells(lumps[0], shells);
        if (shells.count() > 0) {
            ENTITY_LIST shellWires;
            api_get_wires(shells[0], shellWires);
            if (shellWires.count() > 0)
                api_get_coedges(shellWires[0], coedges);
        }
    }
    EDGE* edge = coedges.count() > 0 ? static_cast<COEDGE*>(coedges[0])->edge() : nullptr;
    if (!edge)
        return outcome(1);
    EDGE* copy = nullptr;
    api_edge(edge, copy);
    BODY* body = nullptr;
    outcome result = api_make_ewire(1, &copy, body);
    if (copy)
        api_del_entity(copy);
    if (result.ok())
        *out = body;
    return result;
}

namespace {

// What a path sweep reads from the entity that receives it: a feature solid, or a surface that keeps the
// same fields.
struct PathSweep {
    // Receives the swept body, and its first two points bound the swept portion when the second
    // option word is 3.
    DrawingEntity* target = nullptr;
    SurfaceSweepFields fields;
    bool sheet = false; // the surface member: no profile copy, always a sheet, cut back to a stop body
};

// Sweeps a wire copy of the profile along a wire copy of the path and binds the result to the
// target. The caller's profile and path are not consumed and remain the caller's to delete.
outcome SweepAlongPath(BODY* profile, BODY* path, const PathSweep& sweep, DrawingEntity* upTo,
                       int16_t solidFlag) {
    // Starts as a failure, so that leaving early for want of a profile or path does not read as
    // success.
    outcome own(1);
    sweep_options options;
    BODY* p = AcisProfileToWire(profile);
    // For a solid target, a profile that gives no wire or cover is swept as a plain copy of its
    // body; for a sheet target the sweep fails instead.
    if (!p && profile && !sweep.sheet)
        own = api_copy_body(profile, p);
    if (!p)
        return own;
    BODY* w = AcisProfileToWire(path);
    if (!w)
        own = AcisFirstEdgeWire(path, &w);
    if (!w) {
        api_del_entity(p);
        return own;
    }
    const SurfaceSweepFields& fields = sweep.fields;
    options.set_twist_angle(fields.twist * kDegToRad);
    // A draft of 90 degrees stands for no draft and leaves the option unset; other values are
    // passed on in radians.
    if (fields.draft != 90.0)
        options.set_draft_angle(fields.draft * kDegToRad);
    if (sweep.sheet)
        options.set_solid(0);
    if (fields.optionWord == 2)
        options.set_rigid(1);
    BODY* stop = nullptr;
    // Option 2 without a stop entity runs as an ordinary sweep, whereas a stop entity that yields
    // no body fails below.
    if (fields.secondOptionWord == 2 && upTo) {
        // A stop that cannot be had is a failure of the sweep, not a sweep without its stop.
        if (!AcisCopyBody(upTo, &stop) || !stop) {
            api_del_entity(p);
            api_del_entity(w);
            return outcome(1);
        }
        options.set_sweep_to_body(stop);
    }
    const DrawingEntity* target = sweep.target;
    if (fields.secondOptionWord == 3 && target->points && target->pointCount >= 2)
        options.set_sweep_portion(3, AcisPosition(target->points[0]), AcisPosition(target->points[1]));
    if (solidFlag == 0)
        options.set_solid(0);
    BODY* made = nullptr;
    AcisApiBlock(own, [&] { own = api_sweep_with_options(p, w, &options, made); });
    api_del_entity(w);
    if (stop)
        api_del_entity(stop);
    if (!own.ok()) {
        api_del_entity(p);
        return own;
    }
    // The kernel may deliver the sweep as a new body or by changing the profile copy. In the first
    // case the copy is left over and deleted, in the second it is itself the result.
    BODY* result = made ? made : p;
    if (made)
        api_del_entity(p);
    if (sweep.sheet && stop) {
        // A sheet swept to a body keeps only the faces that still touch the profile.
        if (BODY* kept = AcisKeepFacesAtEdges(result, profile)) {
            api_del_entity(result);
            result = kept;
        }
    }
    AcisAttachBody(sweep.target, result, 0);
    return own;
}

} // namespace

// Option words 0 and 1 and parameter values 0 (twist) and 1 (draft), both in degrees, steer the
// sweep. A failure is returned, not reported, so telling the user is left to the caller.
outcome AcisExtrudeProfile(BODY* profile, BODY* path, SolidEntity* feature, DrawingEntity* upTo,
                           int16_t solidFlag) {
    if (!feature)
        return outcome(1);
    PathSweep sweep;
    sweep.target = feature;
    sweep.fields.optionWord = feature->optionWords[0];
    sweep.fields.secondOptionWord = feature->optionWords[1];
    sweep.fields.twist = feature->paramValues[0];
    sweep.fields.draft = feature->paramValues[1];
    return SweepAlongPath(profile, path, sweep, upTo, solidFlag);
}

// The same sweep for a surface, whose settings come from its sweep fields; a surface that does not
// supply them fails before any geometry is made.
outcome AcisSweepProfileSheet(BODY* profile, BODY* path, SurfaceEntity* surface, DrawingEntity* upTo,
                              int16_t solidFlag) {
    PathSweep sweep;
    sweep.target = surface;
    sweep.sheet = true;
    if (!surface || !GetSurfaceSweepFields(surface, &sweep.fields))
        return outcome(1);
    return SweepAlongPath(profile, path, sweep, upTo, solidFlag);
}

// Returns a new body with copies of the swept faces that are related to a profile edge, or null if
// there are none. The caller owns it and still owns the swept body.
BODY* AcisKeepFacesAtEdges(BODY* swept, BODY* profile) {
    if (!swept || !profile)
        return nullptr;
    // Both bodies give up their transforms without moving in space. Edges of one and faces of the
    // other then share model coordinates; under different placements the comparison below would
    // miss faces that do touch.
    api_change_body_trans(profile, nullptr, 0);
    api_change_body_trans(swept, nullptr, 0);
    ENTITY_LIST edges, faces;
    api_get_edges(profile, edges);
    api_get_faces(swept, faces);
    std::vector<FACE*> kept;
    for (int f = 0; f < faces.count(); ++f) {
        FACE* face = static_cast<FACE*>(faces[f]);
        bool marked = false;
        for (int e = 0; e < edges.count() && !marked; ++e) {
            edge_entity_rel* relation = nullptr;
            if (api_edent_rel(static_cast<EDGE*>(edges[e]), face, relation).ok() && relation) {
                // The relation record is allocated for the caller, so it is deleted after each
                // test. One matching edge is enough to keep the face and ends the inner loop.
                marked = relation->flag() == 0;
                delete relation;
            }
        }
        if (marked)
            kept.push_back(face);
    }
    // The marked faces are copied straight into one body: a sheet of each and then their faces would be
    // the same faces again.
    if (kept.empty())
        return nullptr;
    // At most 100 faces go into the new body, the first ones in the kernel's order.
    if (int(kept.size()) > kMaxKeptFaces)
        kept.resize(kMaxKeptFaces);
    BODY* body = nullptr;
    if (!api_mk_by_faces(nullptr, int(kept.size()), kept.data(), body).ok())
        return nullptr;
    return body;
}

BODY* AcisCopyFirstLinkedBody(DynArray* items) {
    if (!items || items->GetCount() == 0)
        return nullptr;
    BODY* copy = nullptr;
    return AcisCopyBody(static_cast<DrawingEntity*>(items->At(0)), &copy) ? copy : nullptr;
}

// Tells whether a sweep by distance along the face normal can replace a sweep along the vector: 0
// when it can, 1 when the vector is needed. 0 requires a single planar face. A first face that is
// not planar also asks for a rigid sweep.
int16_t AcisCheckSweepAlongNormal(BODY* profile, const Vec3& vector, double* distance, int16_t* rigid) {
    ENTITY_LIST faces;
    api_get_faces(profile, faces);
    if (faces.count() == 0)
        return 1;
    FACE* face = static_cast<FACE*>(faces[0]);
    SURFACE* surface = face->geometry();
    if (!surface)
        return 1;
    if (surface->identity(2) != PLANE_TYPE) {
        *rigid = 1;
        return 1;
    }
    if (faces.count() > 1)
        return 1;
    const SPAunit_vector n = planar_face_normal(face);
    Vec3 normal, v = vector;
    AcisMakePoint(normal, n.x(), n.y(), n.z());
    normal.Normalize(normal);
    v.Normalize(v);
    double c = Dot(v, normal);
    // The distance is measured along the normal, so an opposed direction needs a negative one:
    // distance 5 along (0, 0, -1) from a face looking to (0, 0, 1) becomes -5.
    if (c < 0) {
        *distance = -*distance;
        c = -c;
    }
    // The cosine limit allows about 0.008 degrees between the vector and the normal.
    return c > 0.99999999 ? 0 : 1;
}

// Extrudes the holder's body, or without a holder the first linked profile, and binds the result
// to the feature: 1 when bound, else 0. Option word 1 selects the extent: 3 sweeps to a second
// profile's body, 4 sweeps half the distance to each side. Parameter 0 is the distance, 1 the
// draft in degrees, 4 to 6 the direction.
int16_t AcisExtrudeToBody(SolidEntity* feature, DrawingEntity* holder) {
    outcome own(1);
    if (!feature)
        return 0;
    DynArray items;
    BODY* p = nullptr;
    if (holder)
        AcisCopyBody(holder, &p);
    else {
        LinkedProfiles(feature, &items);
        p = AcisCopyFirstLinkedBody(&items);
    }
    if (!p)
        return 0;
    ENTITY_LIST edges;
    api_get_edges(p, edges);
    if (edges.count() == 0) {
        AcisReportError(own, nullptr);
        api_del_entity(p);
        return 0;
    }
    sweep_options options;
    const int16_t extent = feature->optionWords[1];
    double d = feature->paramValues[0];
    AcisRemoveIds(p);
    // A distance of 10 over both sides becomes 5 here, and the second half is swept by the
    // opposite of that value.
    if (extent == 4)
        d *= 0.5;
    if (feature->paramValues[1] != 90.0)
        options.set_draft_angle(feature->paramValues[1] * kDegToRad);
    const Vec3 direction = {feature->paramValues[4], feature->paramValues[5], feature->paramValues[6]};
    const Vec3 v = {d * direction.x, d * direction.y, d * direction.z};
    int16_t rigid = 0;
    // Must precede the sweep, as it may turn the sign of the distance and decides between the
    // vector and the distance form.
    int16_t alongVector = AcisCheckSweepAlongNormal(p, v, &d, &rigid);
    BODY* stop = nullptr;
    if (extent == 3) {
        // The stop body is the second linked profile item's (a holder call looks among the linked items
        // all the same).
        if (items.GetCount() == 0)
            LinkedProfiles(feature, &items);
        DrawingEntity* second = items.GetCount() > 1 ? static_cast<DrawingEntity*>(items.At(1)) : nullptr;
        // With a stop body the vector form is used even if the profile faces along the direction.
        // Without a second profile the sweep runs with no stop.
        if (second && AcisCopyBody(second, &stop) && stop) {
            options.set_sweep_to_body(stop);
            alongVector = 1;
        }
    }
    if (rigid)
        options.set_rigid(1);
    BODY* made = nullptr;
    AcisApiBlock(own, [&] {
        if (alongVector == 1 && (extent == 2 || extent == 3))
            own = api_sweep_with_options(p, SPAvector(v.x, v.y, v.z), &options, made);
        else
            own = api_sweep_with_options(p, d, &options, made);
    });
    if (!own.ok()) {
        AcisReportError(own, nullptr);
        api_del_entity(p);
        if (stop)
            api_del_entity(stop);
        return 0;
    }
    BODY* r = made ? made : p;
    if (made)
        api_del_entity(p);
    // A rigid sweep can come out inside out, which shows as a negative volume; reversing the body
    // turns its faces outward again.
    if (rigid) {
        double volume = 0;
        AcisGetBodyVolume(r, &volume);
        if (volume < 1e-14)
            api_reverse_body(r);
    }
    if (extent != 4) {
        if (stop)
            api_del_entity(stop);
        AcisAttachBody(feature, r, 0);
        return 1;
    }
    // Both sides: a fresh copy of the first profile swept the other way, and the union of the two halves.
    if (items.GetCount() == 0)
        LinkedProfiles(feature, &items);
    BODY* q = AcisCopyFirstLinkedBody(&items);
    if (!q && holder)
        AcisCopyBody(holder, &q);
    if (!q) {
        AcisReportError(outcome(1), nullptr);
        api_del_entity(r);
        return 0;
    }
    AcisRemoveIds(q);
    BODY* second = nullptr;
    outcome other(1);
    AcisApiBlock(other, [&] { other = api_sweep_with_options(q, -d, &options, second); });
    if (second)
        api_del_entity(second);
    if (!other.ok()) {
        AcisReportError(other, nullptr);
        api_del_entity(r);
        api_del_entity(q);
        return 0;
    }
    // The first half is the tool and is used up by the union; q then holds the whole extrusion. If
    // the union fails, both halves are still ours to delete.
    outcome united = api_unite(r, q);
    AcisRemoveIds(q);
    if (!united.ok()) {
        AcisReportError(united, nullptr);
        api_del_entity(r);
        api_del_entity(q);
        return 0;
    }
    AcisAttachBody(feature, q, 0);
    return 1;
}
