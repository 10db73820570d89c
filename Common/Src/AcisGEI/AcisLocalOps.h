// Local operations on the faces of a solid: removing faces, giving a face another face's surface
// (tweak), replacing a face by a tool's faces, moving faces, and simplifying a body's faces.
#pragma once

#include "Kernel/Outcome.h"

#include <cstdint>

class BODY;
class DrawingEntity;
class SolidEntity;

// The removal feature: the source without the feature's faces, bound to the feature: 1 / 0. Removing every
// face is refused with a report; a removal that leaves the body open warns and keeps the old body.
int16_t AcisRegenRemoveFaces(DrawingEntity* source, SolidEntity* feature);
int16_t AcisRemoveFaces(DrawingEntity* source, SolidEntity* feature);

// The tweak feature: the face of the feature face id takes the surface of the second feature face id (on
// the tool, or on the source itself); tried plain, with repair, and at a coarser resolution: 1 / 0.
int16_t AcisRegenTweakFaces(SolidEntity* feature);
// One tweak attempt: `result` gets the kernel's outcome and `out` the working body (the caller's), also
// when it failed; with `repair` the kernel may repair the result and a body that does not check is healed
// (a body that cannot be healed fails).
int16_t AcisTweakFaces(SolidEntity* feature, outcome* result, BODY** out, int16_t repair);

// Replaces the feature face of the source by the faces of the tool, healed into one closed body: 1 / 0.
int16_t AcisUnhookFaces(SolidEntity* feature);

// The move feature: by the vector from the feature's first point to its second, or with mode word 10 up
// to a body; a failure is reported naming the feature: 1 / 0.
int16_t AcisRegenMoveFaces(DrawingEntity* source, SolidEntity* feature);
outcome AcisMoveFaces(DrawingEntity* source, SolidEntity* feature, int16_t repair);
int16_t AcisMoveFacesToBody(DrawingEntity* source, SolidEntity* feature);

// Counts the faces of the body whose surfaces are planes, cones, spheres or tori (analytic) and the others.
void AcisCountAnalyticFaces(BODY* body, int32_t* other, int32_t* analytic);
// AcisMergeFaces (AcisBody.h) is built here too.
// Heals the body, or simplifies it when the healed body does not check, and binds the result: 1 / 0.
int16_t AcisSimplifyBody(DrawingEntity* entity);
