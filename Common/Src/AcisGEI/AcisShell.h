// Shells, offsets and thickening: the features that rebuild a solid's body from the body of the solid or
// surface they are linked to by hollowing it, offsetting it or its faces, or thickening a swept profile.
#pragma once

#include "Kernel/Api.h"

#include <cstdint>

class DrawingEntity;
class DynArray;
class SolidEntity;

// The shell feature: per-face thicknesses when the faces carry more than one, else up to three attempts
// with one wall thickness (the last two repairing self-intersections, the third at a tenth of the size).
// 1 when bound; 0 after one report (none after the user's Escape), the feature keeping its body.
int16_t AcisRepairSelfIntersections(DrawingEntity* source, SolidEntity* feature);
// One shell attempt (0 to 2) with one wall thickness; binds a sound body on success and leaves the report
// to its caller.
outcome AcisHollowBody(DrawingEntity* source, SolidEntity* feature, int attempt);
// The shell with each face's own thickness; binds on success and leaves the report to its caller.
outcome AcisHollowBodySpecific(DrawingEntity* source, SolidEntity* feature);
// The offset feature: a solid offset whole or by its one face, a surface thickened (mode 3 both sides,
// mode 2 the other way). 1 when bound; 0 after one report.
int16_t AcisOffsetBody(DrawingEntity* source, SolidEntity* feature);
// The offset-faces feature: the picked faces moved by their offset distance. 1 when bound; 0 after one
// report.
int16_t AcisOffsetFaces(DrawingEntity* source, SolidEntity* feature);
// The thin profile: the curves made a wire (or a covered planar face), swept along the feature vector by
// the first value and thickened by the second. 1 when bound; 0 after one report, or without one when the
// curves make no wire and no face.
int16_t AcisThickenProfile(DynArray* curves, SolidEntity* feature);

// The kernel's hollow call that each shell attempt makes. Tests put another in its place to follow the
// attempts; null puts the kernel's own back.
using AcisHollowCall = outcome (*)(BODY* body, int count, FACE* open[], double offset);
void AcisSetHollowCall(AcisHollowCall call);
