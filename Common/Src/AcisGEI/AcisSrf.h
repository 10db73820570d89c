// Kernel operations that build and query surfaces: covers of wires and curves, planar disks and regions.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class DynArray;
class ENTITY;
class ENTITY_LIST;
class FACE;
class SurfaceEntity;
struct Vec3;

// Covers a wire body with faces in place: the wire body becomes a double-sided sheet, `face` its first face
// (null first; it may be set even when 0 comes back), and a planar face is turned so that its normal does
// not point against `direction`. 1 when covered; a cover or double-siding the kernel refuses is reported
// once with no entity named (0); no face, or one without a surface, gives 0 without a report.
int16_t AcisCoverWires(BODY* wire, const Vec3& direction, FACE** face);

// The position and normal (turned with a reversed face) of the entity's first face at (u, v), in model
// coordinates; with `normalised` set, u and v run from 0 to 1 across the face's parameter box. 0 only
// without a body or face.
int16_t AcisEvalFaceAtParam(DrawingEntity* entity, double u, double v, Vec3* position, Vec3* normal,
                            int normalised);

// A sheet body covering the planar region the edges bound; 1 with the body, 0 (body untouched, nothing
// reported) when the kernel cannot cover them.
int16_t AcisCoverPlanarEdges(const ENTITY_LIST& edges, BODY** body);

// A one-face disk body of `radius` on an infinite plane of subtype 10, about its origin and facing along
// its normal; null, silently, for any other entity or when the kernel refuses.
BODY* AcisMakePlanarDisk(DrawingEntity* plane, double radius);
// One wire body of all the curves in list order (curves that make no wire are skipped); null when none
// makes a wire or a union fails.
BODY* AcisUniteCurveWires(DynArray* curves);
// A covered body of the regions the curves enclose, or null when their area is not above 1e-7.
BODY* AcisCoverRegions(DynArray* curves);
// The body healed alone, when healing leaves it open (a sheet); null for every other answer.
BODY* AcisHealCoverBody(BODY* body);
// A new double-sided sheet of the curves, not bound to any entity: their planar cover when it has an area,
// else the regions they enclose, else their healed cover, else an n-sided patch. 1 with `body`; nothing is
// reported.
int16_t AcisCoverCurves(DynArray* curves, BODY** body);
// The patch through the curves shaped by the guides when there are any, else their cover, bound to the
// entity. 1 when bound.
int16_t AcisCoverOrPatch(DynArray* curves, DynArray* guides, DrawingEntity* entity);
// 1 when an edge of the entity is a circle or ellipse whose major radius is `radius`.
int16_t AcisHasCircleEdge(ENTITY* entity, double radius);
// The boundary of the region the curves enclose around the picked point, in the plane through it normal to
// `normal`, appended to `out` as new curves; a region that reaches past the curves gives only its loops
// that do not. 0 when the curves enclose nothing or no region can be worked out, else 1 (also when the pick
// lies on no region).
int16_t AcisPlanarRegion(DynArray* curves, const Vec3& pick, void* unused, const Vec3& normal, DynArray* out);
// Switches the kernel's corner options of skinning on (any non-zero value) or off.
void AcisSetCornerOptions(int16_t on);

// ---- Sheets swept from curves (each binds a double-sided sheet to the surface entity and reports a
// failed kernel call once, naming nothing) ----

// A tube: a circle of the surface's first value as radius swept along the path curve. 1 when bound; 0
// silently when the path or the circle (a radius not above 0) cannot be made.
int16_t AcisSweepChainAlongWire(DrawingEntity* path, SurfaceEntity* entity);
// The curves' edges (at most 200) as one wire swept along the surface's x-axis direction by its first
// value into a sheet, reversed when it has several edges and option word 0; edges that do not join are
// swept one by one. 1 when bound.
int16_t AcisExtrudeCurves(DynArray* curves, SurfaceEntity* entity);
// Each edge swept alone along the vector and the sheets united (edges that fail skipped, silently); 1
// when a sheet was bound, 0 silently when none.
int16_t AcisExtrudeEdgesSeparately(const ENTITY_LIST& edges, const Vec3& vector, SurfaceEntity* entity);
// The profile placed at the start of the path (option word 0: moved there from the reference point or its
// box centre) and swept along the united path curves: as a profile sheet with the surface's sweep settings
// when either option word is set (second option word 2: up to the third entity of link kind 45), else by
// the sweep settings' defaults along a path of several edges, else as a chain. 1 when bound.
int16_t AcisSweepProfileAlongPath(DrawingEntity* profile, DynArray* paths, SurfaceEntity* entity,
                                  const Vec3* reference);
// The profile wire swept in place along the path wire with the default sweep settings and bound; 0 without
// a report when it fails, or silently when the path has one edge and `force` is 0.
int16_t AcisSweepWireWithOptions(BODY* profile, BODY* path, SurfaceEntity* entity, int16_t force);
// The profile revolved by the first value (degrees) about the axis from the surface's first defining point
// to its second. 0 when the profile crosses the axis (after the warning), or silently without a wire.
int16_t AcisRevolveCurve(DrawingEntity* profile, SurfaceEntity* entity);
// 1 when the profile may be revolved about the axis through the two points: a group, a profile that does
// not meet the axis, or one that meets it only at its ends. A curve whose inside crosses the axis shows a
// warning and gives 0; any other entity that meets the axis gives 0 silently.
int16_t AcisCheckAxisCrossing(DrawingEntity* profile, const Vec3& axisStart, const Vec3& axisEnd);
