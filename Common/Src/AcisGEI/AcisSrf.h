// Kernel operations that build and query surfaces: covers of wires and curves, planar disks and regions.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class DynArray;
class ENTITY;
class ENTITY_LIST;
class FACE;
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
