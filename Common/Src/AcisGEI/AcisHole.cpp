// Hole and boss features. Each works on a copy of the target's body and binds it to the feature only when
// the whole feature was made, so a failure leaves the feature's body (and a hole's depth) as they were.
#include "AcisGEI/AcisHole.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSol.h"
#include "AcisGEI/AcisSrf.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"
#include "Kernel/Blends.h"
#include "Kernel/Shelling.h"

#include <cmath>

namespace {

// Both values are compared with the feature's subtype; with any other subtype AcisMakeHole leaves
// a plain hole without a recess.
constexpr int kCounterbore = 213;
constexpr int kCountersink = 214;
// Anything but kBlind takes the measured route through AcisMakeHoleToFaceTool. A value outside
// these four gets no end face in AcisHoleExtent, so no tool is made and the hole fails silently.
enum HoleExtent : int16_t { kBlind = 0, kThroughAll = 1, kUpToNext = 2, kUpToFace = 3 };
// The ray that measures an extent hole: its radius and how many faces it may meet.
constexpr double kRayRadius = 1e-5;
// A through-all hole that meets nothing beyond its face is cut this deep.
constexpr double kThroughAllWithoutEnd = 10.0;

int16_t Extent(const SolidEntity* feature) {
    return feature->optionWords[3];
}

double Radius(const SolidEntity* feature) {
    return feature->paramValues[0];
}

// In degrees, and for holes only: a boss keeps its fillet radius in this slot and its taper in
// value 3, so AcisMakeBoss reads the values directly.
double TaperAngle(const SolidEntity* feature) {
    return feature->paramValues[2];
}

BODY* BodyOf(DrawingEntity* entity) {
    ENTITY* kernel = AcisGetEntity(entity);
    return is_BODY(kernel) ? static_cast<BODY*>(kernel) : nullptr;
}

// The placement point and face normal on the body, and the feature's axis there.
bool Place(BODY* body, SolidEntity* feature, Vec3& point, Vec3& normal, Vec3& axis) {
    // The order matters: the face must be evaluated first, because AcisHoleDirection turns the
    // axis to the side of the normal found here.
    return body &&
           AcisEvalFace(body, feature->refId1, feature->paramValues[5], feature->paramValues[6], point,
                        normal) &&
           AcisHoleDirection(feature, normal, axis);
}

// A copy of the target's body to work on; null, silently, without a target, a feature or a body.
BODY* WorkingCopy(DrawingEntity* target, SolidEntity* feature) {
    // The caller owns the copy and must either bind it to the feature or delete it on every way
    // out.
    BODY* copy = nullptr;
    if (!target || !feature || !AcisCopyBody(target, &copy))
        return nullptr;
    return copy;
}

// The 0 asks for an exact id, so a face that carries only an id derived from this one is not taken
// for it.
FACE* FaceById(BODY* body, int32_t id) {
    return static_cast<FACE*>(AcisFindFaceById(body, id, 0));
}

// The through-all hole without a taper: the profile covered and extruded along the hole. The profile
// becomes the tool.
bool ExtrudeProfile(BODY* profile, const Vec3& axis, double length) {
    FACE* face = nullptr;
    if (!AcisCoverWires(profile, axis, &face) || !face)
        return false;
    // The axis points out of the solid, so the negative length sends the profile into it. The
    // sweep changes the profile's own body, which is why the caller hands that body on as the
    // tool.
    Vec3 path;
    ScaleToLength(path, axis, -length);
    return api_rsw_face_vec(face, 0, SPAvector(path.x, path.y, path.z), nullptr).ok();
}

} // namespace

int16_t AcisHoleDirection(SolidEntity* feature, const Vec3& normal, Vec3& axis) {
    Vec3 chosen = normal;
    // The turn is made on a local copy, so the feature's stored y-axis keeps its sign.
    if (feature->optionWords[0] != 0) {
        chosen = feature->yAxis;
        if (Dot(chosen, normal) < 0)
            chosen.Negate(chosen);
    }
    const Vec3 n = UnitVector(normal);
    axis = UnitVector(chosen);
    if (axis.Length() == 0 || n.Length() == 0)
        return 0;
    // The cosine limit of 0.001 refuses an axis within about 0.06 degrees of the face's plane,
    // where a hole would run along the face instead of into it.
    return std::fabs(Dot(axis, n)) < 0.001 ? 0 : 1;
}

double AcisHoleExtent(SolidEntity* feature, const Vec3& point, const Vec3& axis, BODY* target,
                      FACE** endFace) {
    *endFace = nullptr;
    // Shoots a ray from the placement point against the axis and keeps two of the faces it meets:
    // the first for an up-to-next hole, the last for the length. The start face is left out, since
    // the ray begins on it.
    if (!target)
        return 0;
    FACE* own = FaceById(target, feature->refId1);
    Vec3 down = UnitVector(axis);
    down.Negate(down);
    ENTITY_LIST hits;
    double* parameters = nullptr;
    const outcome ray = api_ray_test_body(AcisPosition(point), SPAunit_vector(down.x, down.y, down.z),
                                          kRayRadius, kMostRayHits, target, hits, parameters);
    FACE* nearFace = nullptr;
    FACE* farFace = nullptr;
    Vec3 farPoint = point;
    for (int i = 0; ray.ok() && parameters && i < hits.count(); ++i) {
        if (!is_FACE(hits[i]) || hits[i] == own)
            continue;
        auto* face = static_cast<FACE*>(hits[i]);
        if (!nearFace)
            nearFace = face;
        // The ray's direction has unit length, so a parameter is the distance from the placement
        // point.
        const Vec3 hit = point + parameters[i] * down;
        // A face met at the point itself can be the nearest face but cannot set the length.
        if (PointDistance(hit, point) > 0) {
            farFace = face;
            farPoint = hit;
        }
    }
    const int16_t extent = Extent(feature);
    if (!farFace) {
        // Without a far face only a through-all hole goes on, and only if the ray met something,
        // because the last parameter is read next. The parameter array belongs to this function
        // and is released on this way out as well as on the normal one.
        if (!ray.ok() || hits.count() == 0 || !parameters || extent != kThroughAll) {
            if (parameters)
                acis_discard(parameters, 12, 0);
            return 0;
        }
        farPoint = point + parameters[hits.count() - 1] * down;
    }
    if (parameters)
        acis_discard(parameters, 12, 0);
    // The length runs to the last face kept by the loop, whatever the extent. For the extents with
    // an end face it is the face, not this length, that stops the sweep.
    double length = PointDistance(point, farPoint);
    switch (extent) {
    case kThroughAll:
        *endFace = farFace;
        // A ray that met only the start face gives a length of about 0, which becomes 10, and 30
        // after the tripling for an untapered hole. The end face is null here, so a tapered hole
        // of this kind gets no tool.
        if (length < 0.0001)
            length = kThroughAllWithoutEnd;
        // An untapered through-all tool overshoots the far side: a wall 5 thick gives a length of
        // 15. AcisMakeHole later stores this tripled value as the depth.
        if (TaperAngle(feature) == 0)
            length *= 3;
        break;
    case kUpToNext:
        *endFace = nearFace;
        break;
    // An id that is no longer on the target gives a null end face, and AcisMakeHoleToFaceTool then
    // fails.
    case kUpToFace:
        *endFace = FaceById(target, feature->refId2);
        break;
    default:
        break;
    }
    return length;
}

outcome AcisDraftToFace(const Vec3& start, const Vec3& direction, double length, double angle, BODY* profile,
                        BODY* /*target*/, FACE* endFace, BODY** out) {
    *out = nullptr;
    // Error 1 stands until the sweep is tried, so a missing profile, end face or path comes back
    // as a failure.
    outcome result(1);
    Vec3 step;
    // An undrafted path is tripled on top of the factor the callers apply. For a measured length
    // of 10, the hole's two tries use paths of 33 and 90 without a draft, and of 11 and 30 with
    // one.
    ScaleToLength(step, direction, angle != 0 ? length : 3 * length);
    const Vec3 ends[2] = {start, start - step};
    BODY* path = nullptr;
    if (!profile || !endFace || !AcisMakeWireFromPoints(ends, 2, 0, &path) || !path)
        return result;
    // The stop is the end face itself: the sweep takes its surface where its body stands.
    sweep_options options;
    options.set_to_face(endFace);
    options.set_draft_angle(angle);
    // A copy is swept so that the caller's profile survives a failed try and can be used again for
    // the longer one.
    BODY* copy = nullptr;
    result = api_copy_body(profile, copy);
    BODY* made = nullptr;
    if (result.ok())
        result = api_sweep_with_options(copy, path, &options, made);
    DeleteAndClear(path);
    if (!result.ok()) {
        DeleteAndClear(copy);
        return result;
    }
    // The sweep either returns a new body, and the copy is then finished with, or leaves the
    // result in the copy itself. The caller owns whichever is handed out.
    if (made) {
        DeleteAndClear(copy);
        *out = made;
    } else {
        *out = copy;
    }
    return result;
}

int16_t AcisMakeHoleToFaceTool(BODY* target, SolidEntity* feature, BODY** tool, Vec3& point, Vec3& normal,
                               double* length) {
    *tool = nullptr;
    Vec3 axis;
    // The point and normal are filled here for the caller too, which needs them later to push the
    // mouth out and to cut a recess.
    if (!Place(target, feature, point, normal, axis))
        return 0;
    FACE* endFace = nullptr;
    const double measured = AcisHoleExtent(feature, point, axis, target, &endFace);
    BODY* profile = nullptr;
    if (!AcisMakeCircleWire(point, axis, Radius(feature), &profile))
        return 0;
    *length = measured;
    const double taper = TaperAngle(feature);
    // A straight through-all hole needs no stopping face, so plain extrusion is tried first. When
    // it works the profile is the tool and must not be deleted; when it fails, the sweep to the
    // far face below is tried instead.
    if (taper == 0 && Extent(feature) == kThroughAll && ExtrudeProfile(profile, axis, measured)) {
        *tool = profile;
        return 1;
    }
    if (!endFace) {
        DeleteAndClear(profile);
        return 0;
    }
    // The taper goes from degrees to radians and changes sign: 5 degrees becomes about -0.0873.
    const double draft = -(taper * kDegToRad);
    // The first path reaches a tenth past the measured length. If that sweep fails, a path of
    // three times the length gets a second try, and the tool pointer alone tells whether either
    // worked.
    if (!AcisDraftToFace(point, axis, 1.1 * measured, draft, profile, target, endFace, tool).ok())
        AcisDraftToFace(point, axis, 3 * measured, draft, profile, target, endFace, tool);
    DeleteAndClear(profile);
    return *tool ? 1 : 0;
}

int16_t AcisMakeHoleTool(DrawingEntity* target, SolidEntity* feature, BODY** tool, Vec3& point, Vec3& normal,
                         double* length) {
    *tool = nullptr;
    BODY* body = BodyOf(target);
    if (Extent(feature) != kBlind)
        return AcisMakeHoleToFaceTool(body, feature, tool, point, normal, length) && *tool ? 1 : 0;
    Vec3 axis;
    if (!Place(body, feature, point, normal, axis))
        return 0;
    const double r = Radius(feature);
    const double depth = feature->paramValues[1];
    const double taper = TaperAngle(feature);
    Vec3 v;
    ScaleToLength(v, axis, depth);
    const Vec3 bottom = point - v;
    double bottomRadius = r;
    if (taper != 0) {
        // A positive taper narrows the hole towards the bottom. Radius 5, depth 10 and taper 10
        // degrees give 5 - 10 * 0.1763, about 3.24; at 30 degrees the result would be about -0.77,
        // so the bottom keeps radius 5.
        bottomRadius = r - depth * std::tan(taper * kPi / 180);
        // Too steep a taper would close the hole before its bottom: it is cut straight instead.
        if (bottomRadius < 1e-8)
            bottomRadius = r;
    }
    BODY* made = nullptr;
    if (!api_solid_cylinder_cone(AcisPosition(bottom), AcisPosition(point), bottomRadius, bottomRadius, r,
                                 nullptr, made)
             .ok())
        return 0;
    *tool = made;
    *length = PointDistance(bottom, point);
    return 1;
}

int16_t AcisIsHoleSquareToPlane(DrawingEntity* target, SolidEntity* feature, const Vec3& normal) {
    Vec3 corner, direction, axis;
    double reserved1 = 0, reserved2 = 0;
    // A curved start face or an unusable direction counts as not square, so AcisMakeHole pushes
    // the mouth out in those cases too.
    if (AcisGetFaceGeometry(target, feature->refId1, &corner, &direction, &reserved1, &reserved2, nullptr) !=
            kFacePlane ||
        !AcisHoleDirection(feature, normal, axis))
        return 0;
    // A cosine of 0.9999 allows a tilt of about 0.8 degrees.
    return std::fabs(Dot(UnitVector(normal), axis)) > 0.9999 ? 1 : 0;
}

void AcisOffsetHoleFaces(BODY* tool, const Vec3& point, double distance) {
    if (!tool)
        return;
    // With the body's transform folded into its geometry, the point, the measured distances and
    // the offset all use the same coordinates.
    api_change_body_trans(tool, nullptr);
    ENTITY_LIST faces;
    api_get_faces(tool, faces);
    FACE* nearest = nullptr;
    double best = 100000.0;
    for (int i = 0; i < faces.count(); ++i) {
        SPAposition foot;
        if (!api_find_cls_ptto_face(AcisPosition(point), static_cast<FACE*>(faces[i]), foot).ok())
            continue;
        const double d = (foot - AcisPosition(point)).len();
        // The strict comparison keeps the first of several equally near faces.
        if (d < best) {
            best = d;
            nearest = static_cast<FACE*>(faces[i]);
        }
    }
    // Only a face that practically passes through the point is moved. If none comes within 0.001,
    // the tool stays as it was.
    if (nearest && best < 0.001) {
        FACE* moved[] = {nearest};
        const SPAposition origin(0, 0, 0);
        api_offset_faces(1, moved, distance, origin, origin);
    }
}

int16_t AcisCutHoleRecess(BODY* body, SolidEntity* feature, const Vec3& axis, const Vec3& point,
                          double length) {
    const double R = feature->paramValues[3];
    double bottomRadius = R;
    double depth = feature->paramValues[4];
    if (feature->attributes.subtype == kCountersink) {
        bottomRadius = Radius(feature);
        // The angle is measured from the plane of the mouth. A mouth radius of 8 over a hole of
        // radius 5 at 45 degrees gives a cone tan(45) * (8 - 5) = 3 deep, which ends at the hole's
        // own radius.
        depth = std::tan(feature->paramValues[4] * kPi / 180) * (R - bottomRadius);
    }
    Vec3 v = axis;
    v.SetLength(v, depth);
    const Vec3 bottom = point - v;
    BODY* tool = nullptr;
    outcome result =
        api_solid_cylinder_cone(AcisPosition(point), AcisPosition(bottom), R, R, bottomRadius, nullptr, tool);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    FACE* start = FaceById(body, feature->refId1);
    // A start face that cannot be found or has no surface is treated like a curved one, and the
    // mouth is pushed out.
    if (!start || !start->geometry() || start->geometry()->identity(2) != PLANE_TYPE)
        AcisOffsetHoleFaces(tool, point, length);
    // A successful subtraction uses up the tool, so it is deleted only on failure. The body stays
    // with the caller in both cases.
    result = api_subtract(tool, body);
    if (!result.ok()) {
        DeleteAndClear(tool);
        AcisReportError(result, nullptr);
        return 0;
    }
    return 1;
}

int16_t AcisMakeHole(DrawingEntity* target, SolidEntity* feature) {
    BODY* copy = WorkingCopy(target, feature);
    if (!copy)
        return 0;
    BODY* tool = nullptr;
    Vec3 point, normal;
    double length = 0;
    // The tool is measured and built against the target itself; the copy only receives the cuts.
    if (!AcisMakeHoleTool(target, feature, &tool, point, normal, &length) || !tool) {
        DeleteAndClear(copy);
        return 0;
    }
    // On a curved start face, or aslant to a plane, the tool's mouth stands partly inside the solid:
    // pushed out, it leaves no sliver over the hole.
    if (!AcisIsHoleSquareToPlane(target, feature, normal))
        AcisOffsetHoleFaces(tool, point, 2 * length);
    const outcome cut = api_subtract(tool, copy);
    if (!cut.ok()) {
        DeleteAndClear(tool);
        DeleteAndClear(copy);
        AcisReportError(cut, nullptr);
        return 0;
    }
    const int subtype = feature->attributes.subtype;
    if (subtype == kCounterbore || subtype == kCountersink) {
        Vec3 axis;
        // The tool maker does not return the axis, so it is worked out again from the same normal.
        // AcisCutHoleRecess reports its own failures, so nothing is reported a second time here.
        if (!AcisHoleDirection(feature, normal, axis) ||
            !AcisCutHoleRecess(copy, feature, axis, point, 2 * length)) {
            DeleteAndClear(copy);
            return 0;
        }
    }
    // Binding comes after the last step that can fail, and from here on the copy is no longer
    // deleted here.
    AcisAttachBody(feature, copy, 0);
    // The measured length is the hole's depth only once the hole stands.
    if (Extent(feature) != kBlind)
        feature->paramValues[1] = length;
    return 1;
}

int16_t AcisListHasEntity(const ENTITY_LIST& list, ENTITY* entity) {
    return list.lookup(entity) >= 0 ? 1 : 0;
}

void AcisSelectBlendEdges(BODY* body, const ENTITY_LIST& edges, ENTITY_LIST& out, const Vec3& point) {
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        Vec3 centre, normal;
        double radius = 0, second = 0;
        // An edge that is not a circle has no centre to compare and is always chosen. The
        // placement brings a circle's centre into model space, where the point is given.
        if (!AcisGetCircleEdgeData(edge, placement, &centre, &radius, &second, &normal) ||
            PointDistance(centre, point) >= 0.00001)
            out.add(edge);
    }
}

int16_t AcisBlendBossEdges(BODY* body, double radius, const ENTITY_LIST& oldEdges, const Vec3& top) {
    // No fillet asked for counts as success, so the boss is still bound.
    if (radius <= 0)
        return 1;
    ENTITY_LIST all, added, chosen;
    api_get_edges(body, all);
    // New edges are told from old ones by entity, not by id or shape, so the old list has to come
    // from this same body before the boss was united with it.
    for (int i = 0; i < all.count(); ++i)
        if (!AcisListHasEntity(oldEdges, all[i]))
            added.add(all[i]);
    AcisSelectBlendEdges(body, added, chosen, top);
    const outcome result = api_blend_edges(chosen, radius);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    return 1;
}

int16_t AcisMakeBoss(DrawingEntity* target, SolidEntity* feature) {
    BODY* copy = WorkingCopy(target, feature);
    if (!copy)
        return 0;
    Vec3 point, normal, axis;
    if (!AcisEvalFace(copy, feature->refId1, feature->paramValues[5], feature->paramValues[6], point,
                      normal)) {
        DeleteAndClear(copy);
        return 0;
    }
    if (!AcisHoleDirection(feature, normal, axis)) {
        // Unlike a hole, which fails silently on an unusable direction, a boss reports it.
        AcisReportError(outcome(1), nullptr);
        DeleteAndClear(copy);
        return 0;
    }
    const double r = Radius(feature);
    const double height = feature->paramValues[1];
    const double fillet = feature->paramValues[2];
    const double taper = feature->paramValues[3];
    Vec3 up, below;
    ScaleToLength(up, axis, height);
    const Vec3 top = point + up;
    // The fallback cylinder starts 0.01 below the face, so that it overlaps the solid instead of
    // only touching it.
    ScaleToLength(below, axis, 0.01);
    const Vec3 base = point - below;
    BODY* profile = nullptr;
    if (!AcisMakeCircleWire(top, axis, r, &profile)) {
        DeleteAndClear(copy);
        return 0;
    }
    BODY* tool = nullptr;
    // The boss is swept from its top down to the start face, so its foot follows a face that is
    // curved or aslant. The draft keeps its sign here, whereas the hole's is negated.
    if (FACE* face = FaceById(copy, feature->refId1)) {
        const double draft = taper * kDegToRad;
        outcome swept = AcisDraftToFace(top, axis, 1.1 * height, draft, profile, copy, face, &tool);
        if (!swept.ok())
            swept = AcisDraftToFace(top, axis, 3 * height, draft, profile, copy, face, &tool);
        if (!swept.ok()) {
            AcisReportError(swept, nullptr);
            DeleteAndClear(profile);
            DeleteAndClear(copy);
            return 0;
        }
    }
    DeleteAndClear(profile);
    // Reached without a tool when the start face cannot be found by its id, or when the sweep gave
    // no body: the boss is then a straight cylinder and its taper is not used.
    if (!tool) {
        const outcome made =
            api_solid_cylinder_cone(AcisPosition(base), AcisPosition(top), r, r, r, nullptr, tool);
        if (!made.ok()) {
            AcisReportError(made, nullptr);
            DeleteAndClear(copy);
            return 0;
        }
    }
    // Taken before the unite, because AcisBlendBossEdges finds the boss's edges by what is missing
    // from this list.
    ENTITY_LIST oldEdges;
    api_get_edges(copy, oldEdges);
    const outcome united = api_unite(tool, copy);
    if (!united.ok()) {
        DeleteAndClear(tool);
        DeleteAndClear(copy);
        AcisReportError(united, nullptr);
        return 0;
    }
    if (!AcisBlendBossEdges(copy, fillet, oldEdges, top)) {
        DeleteAndClear(copy);
        return 0;
    }
    AcisAttachBody(feature, copy, 0);
    return 1;
}
