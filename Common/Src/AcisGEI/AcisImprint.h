// Curves, planes and bodies imprinted on the faces of a body, the faces split by them given back as sheets,
// and curves projected onto solids and surfaces as new curve entities.
#pragma once

#include "Kernel/Outcome.h"

#include <cstdint>

class BODY;
class CurveEntity;
class DrawingEntity;
class DynArray;

// The reach of a projection repeated along its recorded direction, and the least reach of AcisProjectWire.
constexpr double kProjectionReach = 200.0;

// Splits the faces of a copy of the target's body by each tool (curves, infinite planes, solids,
// surfaces) in turn and appends one numbered, double-sided sheet body per resulting face to `bodies`, in
// the kernel's face order (the caller owns them). 0 for no tools or no body; a failed last imprint or
// sheet is reported once; an interrupt by the user ends it without a report. `flag` is not read.
int16_t AcisExtractFaces(DrawingEntity* target, DynArray* tools, DynArray* bodies, int16_t flag);
// Imprints one tool on the body by its family: a curve by repeating the construction that made it
// (projection, intersection, section) or else as a wire; a plane as a disk reaching past the body; a solid
// or surface by a copy of its body. The last kernel call's outcome; error 0 when nothing was imprinted.
outcome AcisImprintEntity(DrawingEntity* tool, BODY* body, DrawingEntity* target);
// The infinite plane's disk, reaching past the body's box, imprinted on the body.
outcome AcisImprintPlane(DrawingEntity* plane, BODY* body, DrawingEntity* target);
// A projected curve projected again: its source curve along its recorded direction, reach 200. 1 when done.
int16_t AcisReprojectCurve(DrawingEntity* curve, BODY* body);
// An intersection curve imprinted again: the other intersected entity's body imprinted on the body when the
// target is one of the two. 1 when done; 0 when the target is neither.
int16_t AcisImprintIntersectionCurve(DrawingEntity* curve, DrawingEntity* target, BODY* body);
// A section curve imprinted again: a square of the section plane reaching past the body, imprinted. 1 when
// done.
int16_t AcisImprintSectionCurve(DrawingEntity* curve, BODY* body);
// The curve's wire imprinted on the body (target's): as it is when it lies on the target's faces, else
// projected onto the target's first face, else projected along its largest deviation from the faces.
outcome AcisImprintWire(DrawingEntity* curve, BODY* body, DrawingEntity* target);
// Projects the curve onto the target along the direction (reach: its length, at least 200), or with a
// zero direction through its nearest points, and appends the projected curves as new curve entities (not
// in the drawing) to `curves`. 1 when the projection was made; failures are not reported.
int16_t AcisProjectWire(DrawingEntity* curve, DrawingEntity* target, const double direction[3], double unused,
                        DynArray* curves);
// A B-spline through the points of the target's faces nearest to 50 points along the curve; 1 with it in
// `out` (not in the drawing).
int16_t AcisProjectByClosestPoints(DrawingEntity* curve, DrawingEntity* target, CurveEntity** out);
