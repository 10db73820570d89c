// Profiles turned into kernel geometry and carried along a straight or curved path: covered profile curves,
// profile and path wires, the path sweep of a profile with the feature's sweep settings, and the extrusion
// of linked profiles by a depth, a direction, a draft, on both sides or up to another body.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class DynArray;
class ENTITY;
class SolidEntity;
class SurfaceEntity;
class outcome;
struct Vec3;

// Covers the curves' planar regions into a sheet bound to the surface entity: the number of the sheet's
// edges (not 0), or 0 after one report when they cannot be covered or the cover has no usable face (a cover
// without a body fails silently).
int16_t AcisProfileFaces(DynArray* curves, SurfaceEntity* surface);
// A wire of copies of the entity's edges (at most the first 200), or, when they do not join, their planar
// cover; null when neither can be made. Nothing is reported.
BODY* AcisProfileToWire(ENTITY* entity);
// A one-edge wire of a copy of the first edge of the path body's wire (or of its first shell's wire);
// `out` is set to null first. Error 1 when the body has no such edge.
outcome AcisFirstEdgeWire(BODY* path, BODY** out);
// Sweeps the profile along the path with the feature's settings: twist (first value, degrees), draft
// (second value, degrees; 90 is none), rigid (option word 2), a stop at the up-to entity's body (second
// option word 2) or the portion between the feature's first two points (second option word 3); a sheet
// when `solidFlag` is 0. Binds the result to the feature on success; the caller reports a failure. An
// up-to entity without a body to stop at is a failure (error 1), not a sweep without its stop.
outcome AcisExtrudeProfile(BODY* profile, BODY* path, SolidEntity* feature, DrawingEntity* upTo,
                           int16_t solidFlag);
// The same sweep as a sheet bound to the surface entity, with the settings the surface keeps; a sweep
// stopped at a body keeps only the faces that the profile's edges meet. A surface without sweep settings,
// or a profile that makes no wire, is error 1 with nothing bound; the caller reports a failure.
outcome AcisSweepProfileSheet(BODY* profile, BODY* path, SurfaceEntity* surface, DrawingEntity* upTo,
                              int16_t solidFlag);
// A body of the faces of the swept body that the profile's edges meet (at most 100), or null.
BODY* AcisKeepFacesAtEdges(BODY* swept, BODY* profile);
// Extrudes the feature's first linked profile (or the holder's covered profile) by the depth along its
// normal or the feature direction, with the draft, on both sides or up to the second linked profile's body
// as the second option word says; 1 when bound, 0 after one report with no entity named.
int16_t AcisExtrudeToBody(SolidEntity* feature, DrawingEntity* holder);
// A copy of the first item's body, or null.
BODY* AcisCopyFirstLinkedBody(DynArray* items);
// 0 when the extrusion of the profile is to sweep along its single planar face's normal by the distance
// (the vector lies along that normal; the distance takes the sign of the way the vector points), 1 when it
// is to sweep along the vector; a profile whose first face is not planar sets the rigid flag.
int16_t AcisCheckSweepAlongNormal(BODY* profile, const Vec3& vector, double* distance, int16_t* rigid);
