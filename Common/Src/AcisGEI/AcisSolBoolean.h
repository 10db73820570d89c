// Booleans of the bodies of drawing entities: union, subtraction (with its second attempt at a tenth of
// the size), intersection with its touch test, combination, one-sided sheets and scaling.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class DynArray;
class ENTITY;
class outcome;

// The resolution a failed boolean is tried again at.
constexpr double kRetryResolution = 0.0001;

// Unites copies of the tools (a pointer array of entities, in order) with a copy of the blank, all in one
// boolean (one a tool when a one-sided sheet is among several), and binds the result to `result`: 1. A
// step that fails at the kernel's resolution is tried once at 0.0001 and, failing again, is reported once
// naming the result: 0, the result keeping its body. No blank, no tools or a tool without a body: 0
// without a report.
int16_t AcisUniteBodies(DrawingEntity* blank, DynArray* tools, DrawingEntity* result);
// The subtraction of the tools from the blank: first at the bodies' own size, then at a tenth of it with
// a coarser resolution (the result scaled back and made tolerant); 1 bound, 0 after one report naming
// the blank. No blank or no tools: 0 without a report.
int16_t AcisSubtractEntities(DrawingEntity* blank, DynArray* tools, DrawingEntity* result);
// One subtraction attempt, of all the tools in one boolean (one a tool when a one-sided sheet is among
// several); `scaleMode` 1.0 works at the bodies' own size, any other value at a tenth of it. A tool
// without a body fails the attempt; nothing is bound on failure.
outcome AcisSubtractBodies(DrawingEntity* blank, DynArray* tools, DrawingEntity* result, double scaleMode);
// Binds the common part of A and B to `result`: 1. The result's option word tells whether the two bodies
// touch. A failure is reported when `report` is not 0 (0 comes back), else -1 comes back without a report.
int16_t AcisIntersectBodies(DrawingEntity* a, DrawingEntity* b, DrawingEntity* result, int16_t report);
// The number of edges where the bodies meet; 0 when they do not touch or the slice failed.
int32_t AcisSliceBody(BODY* a, BODY* b);
// The number of edges of a kernel entity; 0 when the query fails.
int32_t AcisCountEdges(ENTITY* entity);
// Binds copies of A and B made one body (their pieces side by side) to `result`: 1; 0 without a report.
int16_t AcisCombineBodies(DrawingEntity* a, DrawingEntity* b, DrawingEntity* result);
// Makes the faces of a body that are double-sided with both sides outside single-sided; nothing for null.
void AcisMakeSheetSingleSided(BODY* body);
// Scales a body about the origin and folds the scale into its geometry.
void AcisScaleBody(BODY* body, double factor);
