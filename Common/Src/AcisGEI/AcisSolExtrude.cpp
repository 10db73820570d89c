// Solids swept straight from a profile: the drafted polygon prism, the extrusion feature, and the drafted
// cut and boss.
#include "AcisGEI/AcisSol.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisExtrusionFeatures.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSrf.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfaceFeatureFields.h"

#include "Kernel/Api.h"

// The outline becomes a wire, the wire a covered face, and sweeping that face turns the same body
// into the prism. paramValues[0] is the sweep length and paramValues[1] the draft in degrees.
// Until the body is handed over at the end, it belongs to this method, so each early way out must
// delete it.
int16_t AcisExtrudePolygonSolid(SolidEntity* solid) {
    if (!solid)
        return 0;
    double draft = solid->paramValues[1] * kDegToRad;
    const Vec3 normal = solid->yAxis;
    Vec3 sweep;
    ScaleToLength(sweep, normal, solid->paramValues[0]);

    // An outline that cannot become a face is not the user's kernel failure to hear about: only the
    // sweep reports.
    const int16_t reports = gAcisReportErrors;
    // Silences reporting for the wire and cover calls only. The flag is global, so the saved value
    // has to be put back before any return, including the one for an outline that was not covered.
    gAcisReportErrors = 0;
    BODY* body = nullptr;
    FACE* face = nullptr;
    bool covered = AcisMakeWireFromPoints(solid->points, solid->pointCount, 1, &body) &&
                   AcisCoverWires(body, normal, &face);
    gAcisReportErrors = reports;
    if (!covered) {
        // The wire may have been made even though covering it failed, so the body can be non-null
        // here.
        if (body)
            api_del_entity(body);
        return 0;
    }
    // The draft is taken against the face's normal: a face that came out facing away from the outline's
    // normal sweeps with the draft turned round, so that the slab widens the same way either way.
    if (face->geometry()->identity(2) == PLANE_TYPE) {
        const SPAunit_vector n = planar_face_normal(face);
        Vec3 faceNormal, unit = normal;
        AcisMakePoint(faceNormal, n.x(), n.y(), n.z());
        unit.Normalize(unit);
        // For an outline normal of (0,0,1) and a face normal of (0,0,-1) the dot product is -1,
        // and a draft of 5 degrees is passed on as -5.
        if (Dot(faceNormal, unit) < 0)
            draft = -draft;
    }
    const outcome result = api_sw_face_vec(face, 0, SPAvector(sweep.x, sweep.y, sweep.z), draft, 2);
    if (!result.ok())
        return AcisBindOrReport(result, solid, body);
    // The volume is signed: a body whose faces point inwards measures below zero and is turned
    // round before it is checked and attached.
    double volume = 0;
    AcisGetBodyVolume(body, &volume);
    if (volume < 1e-14)
        api_reverse_body(body);
    if (!AcisCheckBody(body)) {
        api_del_entity(body);
        return 0;
    }
    return AcisAttachBody(solid, body, 0);
}

namespace {

// Slots 4 to 6 of paramValues hold the sweep direction. Only its direction counts, since the
// sweeps rescale it to the length in slot 0.
Vec3 FeatureDirection(const SolidEntity* feature) {
    return {feature->paramValues[4], feature->paramValues[5], feature->paramValues[6]};
}

void StoreFeatureDirection(SolidEntity* feature, const Vec3& d) {
    feature->paramValues[4] = d.x;
    feature->paramValues[5] = d.y;
    feature->paramValues[6] = d.z;
}

// Gives v's direction at the wanted length and leaves v itself alone: (0,0,2) at length 5 becomes
// (0,0,5).
Vec3 Scaled(const Vec3& v, double length) {
    Vec3 copy = v, out;
    copy.SetLength(out, length);
    return out;
}

// A missing face or a face without geometry answers false, so callers can use this as the guard
// before they ask for a planar normal.
bool IsPlanar(FACE* face) {
    SURFACE* surface = face ? face->geometry() : nullptr;
    return surface && surface->identity(2) == PLANE_TYPE;
}

// The face's normal (as oriented) against the direction: below zero when they point apart.
double NormalAgainst(FACE* face, const Vec3& direction) {
    // The normal is read as that of a plane, so callers check IsPlanar first.
    const SPAunit_vector n = planar_face_normal(face);
    Vec3 normal, unit = direction;
    AcisMakePoint(normal, n.x(), n.y(), n.z());
    unit.Normalize(unit);
    return Dot(normal, unit);
}

// A 2 by 3 by 4 block with its faces pointing inwards measures -24 and is reversed to 24. A volume
// of zero also falls under the limit and is reversed.
void ReverseWhenInsideOut(BODY* body) {
    double volume = 0;
    AcisGetBodyVolume(body, &volume);
    if (volume < 1e-14)
        api_reverse_body(body);
}

// The direction of a drafted cut or boss: first-use modes 1 to 3 take the profile's normal (negated for
// mode 2), store it and rewrite the mode; later regenerations use the stored direction.
Vec3 DraftedSweepDirection(SolidEntity* feature, DrawingEntity* profile) {
    // Modes outside 1 to 3 leave the stored direction untouched. With mode 2 and a profile normal
    // of (0,0,1), the first run stores (0,0,-1) and sets the mode to 0, so the next regeneration
    // reads that vector back and does not negate it again.
    const int16_t mode = feature->optionWords[0];
    if (mode >= 1 && mode <= 3) {
        Vec3 normal = {0, 0, 1};
        GetEntityNormal(profile, &normal);
        if (mode == 2)
            normal.Negate(normal);
        StoreFeatureDirection(feature, normal);
        // Mode 3 becomes 4, the value that AcisOffsetProfileBack and the drafted sweeps test for.
        // This method must therefore run before the profile is covered.
        feature->optionWords[0] = mode == 3 ? 4 : 0;
    }
    return FeatureDirection(feature);
}

// The profile made a wire, stepped back when asked and covered facing the direction. Failures are not
// this operation's to report.
bool CoveredProfile(DrawingEntity* profile, const Vec3& direction, SolidEntity* feature, BODY** wire,
                    FACE** face) {
    *wire = nullptr;
    *face = nullptr;
    if (!AcisMakeWire(profile, wire) || !*wire)
        return false;
    // The wire is moved before it is covered, so the face is built in its final place.
    AcisOffsetProfileBack(*wire, direction, feature);
    if (!AcisCoverWires(*wire, direction, face) || !*face) {
        // On failure the wire is deleted and cleared here, so a caller has nothing of the profile
        // to release. On success the caller owns the wire body, and the face lives inside it.
        api_del_entity(*wire);
        *wire = nullptr;
        return false;
    }
    return true;
}

// The straight face sweep of the drafted cut and boss: with the draft, and without one by the rigid sweep
// when the drafted sweep fails at a zero draft.
outcome SweepCoveredFace(FACE* face, const Vec3& v, double draft) {
    // The rigid sweep takes no draft, so it stands in only when there is none to lose. A zero
    // draft whose sign was flipped still compares equal to 0.0.
    outcome result = api_sw_face_vec(face, 0, AcisVector(v), draft, 2);
    if (!result.ok() && draft == 0.0)
        result = api_rsw_face_vec(face, 0, AcisVector(v), nullptr);
    return result;
}

// The drafted cut and boss turn away a covered face for which this is false, before they try to
// sweep it.
bool HasEdges(ENTITY* entity) {
    ENTITY_LIST edges;
    api_get_edges(entity, edges);
    return edges.count() > 0;
}

} // namespace

// Chooses the way to extrude: option word 0 equal to 1 goes to AcisExtrudeToBody whatever the
// entity is, solids and surfaces have one of their faces swept, and anything else is treated as a
// curve profile. Only the face sweep makes use of upTo.
int16_t AcisExtrudeFeature(DrawingEntity* entity, DrawingEntity* upTo, SolidEntity* feature) {
    if (!entity || !feature)
        return 0;
    if (feature->optionWords[0] == 1)
        return AcisExtrudeToBody(feature, nullptr);
    if (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind)
        return AcisExtrudeFace(feature, entity, upTo);
    return AcisExtrudeCurveProfile(feature, entity);
}

int16_t AcisExtrudeCurveProfile(SolidEntity* feature, DrawingEntity* profile) {
    if (!feature || !profile)
        return 0;
    Vec3 normal = {0, 0, 1};
    GetEntityNormal(profile, &normal);
    // The normal is negated before both covering and sweeping, so the face and the sweep vector
    // turn round together.
    if (feature->optionWords[1] == 2)
        normal.Negate(normal);
    BODY* wire = nullptr;
    FACE* face = nullptr;
    if (!AcisMakeWire(profile, &wire) || !wire)
        return 0;
    if (!AcisCoverWires(wire, normal, &face) || !face) {
        api_del_entity(wire);
        return 0;
    }
    const Vec3 v = Scaled(normal, feature->paramValues[0]);
    const outcome result = api_sw_face_vec(face, 0, AcisVector(v), feature->paramValues[1] * kDegToRad, 0);
    if (!result.ok())
        return AcisBindOrReport(result, feature, wire);
    // The sweep has worked on the wire's own body, so this variable now holds the swept solid.
    ReverseWhenInsideOut(wire);
    return AcisAttachBody(feature, wire, 0);
}

// Works on a copy of the entity's body, so the entity keeps its own. The face comes from refId1
// when that is set, and otherwise from its position in the copy's face list.
int16_t AcisExtrudeFace(SolidEntity* feature, DrawingEntity* entity, DrawingEntity* upTo) {
    BODY* body = nullptr;
    if (!feature || !AcisCopyBody(entity, &body) || !body)
        return 0;
    FACE* face = nullptr;
    if (feature->refId1 != 0) {
        face = static_cast<FACE*>(AcisFindFaceById(body, feature->refId1, 0));
    } else {
        ENTITY_LIST faces;
        api_get_faces(body, faces);
        face = faces.count() > 0 ? static_cast<FACE*>(faces[0]) : nullptr;
        // A several-face sheet may name the face to use; a name past its last face gives none.
        const int32_t selected = entity->attributes.kind == kSurfaceKind && faces.count() > 1
                                     ? GetSurfaceSelectedFace(static_cast<SurfaceEntity*>(entity))
                                     : 0;
        // Zero or less keeps the first face. In a sheet of three faces, 2 takes the last one and 3
        // leaves no face, which ends the extrusion below.
        if (selected > 0)
            face = selected < faces.count() ? static_cast<FACE*>(faces[selected]) : nullptr;
    }
    if (!face) {
        api_del_entity(body);
        return 0;
    }
    const Vec3 v = Scaled(FeatureDirection(feature), feature->paramValues[0]);
    const outcome result = AcisSweepFaceByVector(feature, face, upTo, v);
    if (!result.ok())
        return AcisBindOrReport(result, feature, body);
    ReverseWhenInsideOut(body);
    return AcisAttachBody(feature, body, 0);
}

// Sweeps the face inside its own body, either up to a target face or along v. A positive
// paramValues[2] is the id of the target face in upTo's body; without a target face the sweep runs
// the length of v.
outcome AcisSweepFaceByVector(SolidEntity* feature, FACE* face, DrawingEntity* upTo, const Vec3& v) {
    double draft = feature->paramValues[1] * kDegToRad;
    int sides = 0;
    BODY* target = nullptr;
    FACE* targetFace = nullptr;
    if (feature->paramValues[2] > 0) {
        // A target that cannot be had fails the sweep rather than leaving the face unswept.
        if (!AcisCopyBody(upTo, &target) || !target)
            return outcome(1);
        targetFace = static_cast<FACE*>(AcisFindFaceById(target, int32_t(feature->paramValues[2]), 0));
    }
    // A reversed face is swept from its other side, and the draft changes sign with it. The normal
    // test below may flip the draft again: 5 degrees becomes -5 here and 5 once more if the face
    // also points against v.
    if (face->sense() == REVERSED) {
        sides = 1;
        draft = -draft;
    }
    const bool planar = IsPlanar(face);
    if (planar && NormalAgainst(face, v) < 0)
        draft = -draft;
    outcome result(0);
    if (targetFace) {
        // The path serves the sweep as a direction, so it starts at the origin and not on the
        // face.
        const Vec3 points[2] = {{0, 0, 0}, v};
        BODY* path = nullptr;
        if (AcisMakeWireFromPoints(points, 2, 0, &path) && path) {
            ENTITY_LIST coedges;
            api_get_coedges(path, coedges);
            if (coedges.count() > 0)
                result =
                    api_sw_face_surface(face, sides, static_cast<COEDGE*>(coedges[0]), targetFace, draft, 2);
            api_del_entity(path);
        }
    } else {
        if (planar)
            result = api_sw_face_vec(face, sides, AcisVector(v), draft, 2);
        // A face that is not planar goes straight to the rigid sweep, which has no draft. A planar
        // face falls back to it only at zero draft, so a failed drafted sweep stays a failure.
        if (!planar || (!result.ok() && draft == 0.0))
            result = api_rsw_face_vec(face, sides, AcisVector(v), nullptr);
    }
    // The target copy has to outlive the sweep, because targetFace is part of it.
    if (target)
        api_del_entity(target);
    return result;
}

// Moves the wire against the direction by the full sweep length, but only in mode 4 and with no
// target in refId1. With direction (0,0,1) and length 5 the wire moves by (0,0,-5), so a sweep of
// 5 from there ends where the profile lies.
int16_t AcisOffsetProfileBack(BODY* wire, const Vec3& direction, SolidEntity* feature) {
    if (feature && wire && feature->refId1 == 0 && feature->optionWords[0] == 4) {
        Vec3 back = Scaled(direction, feature->paramValues[0]);
        back.Negate(back);
        api_apply_transf(wire, translate_transf(AcisVector(back)));
    }
    return 1;
}

// Sweeps the profile into a tool body w and applies it to b, a copy of the base: subtracted as a
// rule, intersected when option word 1 is 10. The result stays in b. Both bodies are owned here,
// so each way out deletes them or hands them over.
int16_t AcisSweepWithDraft(DrawingEntity* base, DrawingEntity* profile, SolidEntity* feature) {
    if (!feature || !base || !profile)
        return 0;
    double draft = feature->paramValues[1] * kDegToRad;
    BODY* b = nullptr;
    if (!AcisCopyBody(base, &b) || !b)
        return 0;
    // Has to come before CoveredProfile, which needs the direction and reads the mode that this
    // call may rewrite.
    const Vec3 d = DraftedSweepDirection(feature, profile);
    BODY* w = nullptr;
    FACE* face = nullptr;
    if (!CoveredProfile(profile, d, feature, &w, &face)) {
        api_del_entity(b);
        return 0;
    }
    const Vec3 v = Scaled(d, feature->paramValues[0]);
    const bool planar = IsPlanar(face);
    if (planar && NormalAgainst(face, d) < 0)
        draft = -draft;
    // Starts as a failure, so a face without edges has an outcome to report, and a profile body
    // that cannot be copied below does not pass for a finished sweep.
    outcome result(1);
    if (!HasEdges(face)) {
        AcisReportError(result, nullptr);
        api_del_entity(w);
        api_del_entity(b);
        return 0;
    }
    if (feature->optionWords[0] == 4 && planar) {
        // The profile's own body (a covered text of several faces) is swept whole.
        sweep_options options;
        options.set_draft_angle(draft);
        BODY* copy = nullptr;
        if (AcisCopyBody(profile, &copy) && copy) {
            // The covered wire goes only once the copy is in hand. The face was part of that wire
            // and must not be used after this point.
            api_del_entity(w);
            w = copy;
            BODY* made = nullptr;
            result = api_sweep_with_options(w, AcisVector(v), &options, made);
            // The sweep may answer with a new body, which then takes the place of the one it was
            // given; otherwise w itself has been swept.
            if (made) {
                api_del_entity(w);
                w = made;
            }
        }
    } else {
        result = SweepCoveredFace(face, v, draft);
    }
    if (!result.ok()) {
        api_del_entity(b);
        return AcisBindOrReport(result, feature, w);
    }
    ReverseWhenInsideOut(w);
    // When the feature already has a body, the tool's ids are removed before the boolean, so that
    // they are not carried into the result.
    if (feature->body)
        AcisRemoveIds(w);
    result = feature->optionWords[1] == 10 ? api_intersect(w, b) : api_subtract(w, b);
    if (!result.ok()) {
        api_del_entity(w);
        return AcisBindOrReport(result, feature, b);
    }
    return AcisAttachBody(feature, b, 0);
}

// Sweeps the profile and joins it to a copy of the base. refId1 chooses the end: 0 sweeps the
// length in paramValues[0], -1 sweeps to the base body as a whole, and any other value is the id
// of a face of the base. During the work w is the covered profile, r the swept body and b the base
// copy that is attached in the end.
int16_t AcisSweepToFace(DrawingEntity* base, DrawingEntity* profile, SolidEntity* feature) {
    if (!feature || !base || !profile)
        return 0;
    double draft = feature->paramValues[1] * kDegToRad;
    BODY* b = nullptr;
    if (!AcisCopyBody(base, &b) || !b)
        return 0;
    const Vec3 d = DraftedSweepDirection(feature, profile);
    BODY* w = nullptr;
    FACE* face = nullptr;
    if (!CoveredProfile(profile, d, feature, &w, &face)) {
        api_del_entity(b);
        return 0;
    }
    // Captures by reference, so it sees w as it stands at the call. After a failed CoveredProfile
    // w is null and only b is deleted.
    auto giveUp = [&](int16_t answer) {
        if (w)
            api_del_entity(w);
        api_del_entity(b);
        return answer;
    };
    if (!HasEdges(face))
        return giveUp(0);
    const Vec3 v = Scaled(d, feature->paramValues[0]);
    if (IsPlanar(face) && NormalAgainst(face, d) < 0)
        draft = -draft;
    const int32_t target = feature->refId1;
    outcome result(1);
    BODY* r = nullptr;
    bool ownSweepDone = false;
    if (target != 0) {
        sweep_options options;
        FACE* targetFace = nullptr;
        if (target != -1) {
            // The id is looked up in the copy b, since the sweep has to end on the body that is
            // later joined.
            targetFace = static_cast<FACE*>(AcisFindFaceById(b, target, 0));
            if (!targetFace)
                return giveUp(0);
        }
        BODY* path = nullptr;
        BODY* made = nullptr;
        AcisApiBlock(result, [&] {
            SURFACE* surface = face->geometry();
            // The path starts at the point of the profile's surface with parameters (0,0) and runs
            // 100 units along the direction. It shows which way to sweep; the options below say
            // where to stop.
            const SPAposition start = surface->equation().eval_position(SPApar_pos(0, 0));
            Vec3 p0, far;
            AcisPointFromPosition(p0, start);
            ScaleToLength(far, d, 100.0);
            const Vec3 points[2] = {p0, p0 + far};
            if (!AcisMakeWireFromPoints(points, 2, 0, &path) || !path)
                return;
            if (target == -1) {
                options.set_bool_type(0);
                options.set_sweep_to_body(b);
            } else {
                options.set_to_face(targetFace);
            }
            options.set_draft_angle(draft);
            result = api_sweep_with_options(w, path, &options, made);
        });
        if (path)
            api_del_entity(path);
        if (result.ok())
            r = made ? made : w;
        if (made)
            api_del_entity(w);
        // The swept body is now held by r alone, and clearing w keeps later clean-up from deleting
        // it a second time.
        if (result.ok())
            w = nullptr;
    } else {
        r = w;
        // In mode 4 a copy of the profile's whole body is swept first, and the covered face is the
        // fallback when the copy or its sweep fails.
        if (feature->optionWords[0] == 4) {
            sweep_options options;
            options.set_draft_angle(draft);
            BODY* copy = nullptr;
            if (AcisCopyBody(profile, &copy) && copy) {
                BODY* made = nullptr;
                result = api_sweep_with_options(copy, AcisVector(v), &options, made);
                if (result.ok()) {
                    ownSweepDone = true;
                    api_del_entity(w);
                    w = nullptr;
                    r = made ? made : copy;
                    if (made)
                        api_del_entity(copy);
                } else {
                    api_del_entity(copy);
                }
            }
            if (!ownSweepDone) {
                // The profile covered again without the step-back, and swept as a face below.
                api_del_entity(w);
                w = nullptr;
                // The mode is set to 0 for this one call, because AcisOffsetProfileBack moves the
                // wire only in mode 4. It is restored at once, before the failure test, since
                // later regenerations and the healing step below depend on it.
                feature->optionWords[0] = 0;
                const bool covered = CoveredProfile(profile, d, feature, &w, &face);
                feature->optionWords[0] = 4;
                if (!covered)
                    return giveUp(0);
                r = w;
            }
        }
        if (!ownSweepDone) {
            result = SweepCoveredFace(face, v, draft);
            if (result.ok())
                w = nullptr;
        }
    }
    if (!result.ok()) {
        // After a failed face sweep w and r are the same body, so only one of them may be deleted.
        if (w)
            api_del_entity(w);
        else if (r)
            api_del_entity(r);
        return AcisBindOrReport(result, feature, b);
    }
    if (feature->body)
        AcisRemoveIds(r);
    // The swept body is united into b, except after a sweep to the whole body, where r is dropped
    // and b goes on without a unite.
    if (target != -1) {
        result = api_unite(r, b);
        if (!result.ok()) {
            api_del_entity(r);
            return AcisBindOrReport(result, feature, b);
        }
    } else if (r != b) {
        api_del_entity(r);
    }
    // Healing is tried only in mode 4, when the profile's own body was not what was swept and the
    // result fails its check. If healing gives no separate body, b is attached as it is.
    if (feature->optionWords[0] == 4 && !ownSweepDone && !AcisCheckBody(b)) {
        BODY* healed = nullptr;
        if (AcisHealOneBody(b, &healed, 0) && healed && healed != b) {
            api_del_entity(b);
            b = healed;
        }
    }
    return AcisAttachBody(feature, b, 0);
}
