// Kernel operations that build and change solids: the primitive solids' bodies and the drafted polygon
// prism.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class FACE;
class SolidEntity;
class Transform;
class DynArray;
class EDGE;
class outcome;
struct Vec3;

// Each builds the body of a primitive solid from the solid's parameters, places it in the solid's frame
// and binds it to the solid (face and edge ids carried over from a body it had): 1. When the kernel
// refuses, the failure is reported once naming the solid, which keeps its previous body: 0. A null solid
// gives 0 without a report.
// The ellipsoid (subtypes 163-165), made of two law-surface halves.
int16_t AcisLawSolid(SolidEntity* solid);
// Subtypes 100-102, made where its centre lies.
int16_t AcisMakeSphere(SolidEntity* solid);
// The block (subtypes 120-122); the extents' signs do not matter.
int16_t AcisMakeCuboid(SolidEntity* solid);
// Subtypes 140-142 and 160-162, made between its base and top centres with the major axis along the
// solid's x axis.
int16_t AcisMakeCylinderCone(SolidEntity* solid);
// Subtypes 130-132 and 135-137; the height's sign does not matter.
int16_t AcisMakePyramid(SolidEntity* solid);
int16_t AcisMakePrism(SolidEntity* solid);
// Subtypes 150-152; the minor radius's sign does not matter.
int16_t AcisMakeTorus(SolidEntity* solid);

// The drafted polygon prism (subtype 110, the slab): the solid's closed planar outline (its defining
// points) swept along its unit normal (the y-axis direction) by the height (first value) with the draft
// angle in degrees (second value); a positive draft widens the outline along the sweep. 1 when bound; 0
// after one report naming the solid when the sweep fails; 0 without a report when the outline cannot be
// made into a face or the swept body is not sound. The solid keeps its previous body on every failure.
int16_t AcisExtrudePolygonSolid(SolidEntity* solid);

// The extrusion feature: option word 1 extrudes its linked profiles (AcisExtrudeToBody); a solid or
// surface entity has a face extruded; any other entity is a curve profile. 0 for a null entity.
int16_t AcisExtrudeFeature(DrawingEntity* entity, DrawingEntity* upTo, SolidEntity* feature);
// The profile covered facing its normal (negated by second option word 2) and swept by the depth with the
// draft (degrees); 1 when bound, 0 after one report when the sweep fails, 0 silently when the profile
// cannot be made a face.
int16_t AcisExtrudeCurveProfile(SolidEntity* feature, DrawingEntity* profile);
// A face of a copy of the entity's body (the feature's face id, else the first) swept along the feature
// direction by the depth; 1 when bound, 0 after one report when the sweep fails, 0 silently without a face.
int16_t AcisExtrudeFace(SolidEntity* feature, DrawingEntity* entity, DrawingEntity* upTo);
// Sweeps the face by the vector with the feature's draft, up to the up-to entity's face whose id is the
// third value when it is above 0; a target entity without a body to copy is a failure (error 1). The
// caller reports.
outcome AcisSweepFaceByVector(SolidEntity* feature, FACE* face, DrawingEntity* upTo, const Vec3& v);
// The drafted cut: the profile swept by the depth with the draft along its direction (first-use modes 1 to
// 3 store the profile's normal, negated for mode 2, and leave the mode 0, or 4 after mode 3) and taken from
// a copy of the base (second option word 10: the part of the base inside it kept). 1 when bound; 0, with
// one report for a kernel failure; the base and the feature's body are left as they were on any failure.
int16_t AcisSweepWithDraft(DrawingEntity* base, DrawingEntity* profile, SolidEntity* feature);
// The drafted boss: the profile swept as the cut's, or up to the base body (face id -1, united by the
// sweep itself) or to the base body's face of the face id, and united with a copy of the base. 1 when
// bound; 0 with one report for a kernel failure, 0 silently for a missing target face.
int16_t AcisSweepToFace(DrawingEntity* base, DrawingEntity* profile, SolidEntity* feature);
// With face id 0 and mode 4, moves the wire back against the direction by the depth; always 1.
int16_t AcisOffsetProfileBack(BODY* wire, const Vec3& direction, SolidEntity* feature);

// ---- Sweeps about an axis and along a path ----

// The revolve feature: the profile covered facing its normal (or the selected face of a several-face
// surface) swept about the axis by the sweep angle (first value, degrees) with the twist (second value);
// option word not 0, or a face sweep that fails, sweeps a copy of the profile's whole body with those
// settings instead. 1 when bound; 0 after one report naming the feature when the sweep fails, naming
// nothing when the profile's kernel entity has no edges; 0 silently without a face to sweep.
int16_t AcisRevolveFace(DrawingEntity* profile, const Vec3& axisDirection, const Vec3& axisPoint,
                        SolidEntity* feature);
// The path-sweep feature: the profile placed at the start of the path (curves chained end to end and
// oriented one way) by option word 0, then swept along it directly when the path is planar, nothing keeps
// the profile in place and there is no twist (first value) or draft (second value), else with the
// feature's sweep settings up to the up-to entity. 1 when bound; 0 after one report when the general sweep
// fails; 0 silently when the path or the profile's face cannot be made. The placed copies never reach the
// drawing.
int16_t AcisSweepAlongPath(DrawingEntity* profile, DynArray* path, SolidEntity* feature,
                           const Vec3* reference, DrawingEntity* upTo);
// The pipe: a circle of the outer radius (first value) at the path's start swept along the first 100
// curves of the path, less the same sweep of the inner radius (second value) when that is above 0 and below
// the outer one and can be made. 1 when bound; 0 after one report when the path wire or the outer sweep
// fails; 0 silently for an empty path or a radius not above 0.
int16_t AcisSweepPipe(DynArray* path, SolidEntity* feature);
// Copies of the profile for a sweep: in mode 1 or 2 the profile where it is; otherwise moved from the
// reference point (or its box centre) to `start` with its normal turned onto `tangent`. A composite polygon
// (kind 7, subtype 6) gives the new polygon in place 0 and its members after it; one of more than 199
// members does not fit the caller's 200 places and is refused with a message (0, count 0). Else 1 with the
// count of places filled.
int16_t AcisPlaceProfileOnPath(int16_t mode, DrawingEntity* profile, const Vec3& start, const Vec3& tangent,
                               const Vec3* reference, DrawingEntity** placed, int16_t* count);
// A new composite polygon of the polygon's members (link kind 27) duplicated under the transform; each
// duplicate is stored at `out[*count]` and counted.
DrawingEntity* AcisCopyCompositeProfile(DrawingEntity* polygon, const Transform* transform,
                                        DrawingEntity** out, int16_t* count);
// A one-edge wire of the circle about the centre facing along the normal (components within 1e-6 of 0 or
// of 1 in size snapped there); `out` is set to null first. 0 silently for a radius not above 0, 0 after a
// report naming nothing when the kernel refuses.
int16_t AcisMakeCircleWire(const Vec3& centre, const Vec3& normal, double radius, BODY** out);
