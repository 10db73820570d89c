// Offset surfaces: a sheet at a constant distance from the faces of a surface or from one face of a solid.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class ENTITY_LIST;
class SurfaceEntity;

// The offset surface of the source, bound to the target: the target's first value is the distance (its
// sign the side), its second the id of the solid source's face (a surface source gives all its faces). A
// distance of 0 gives a sheet copy of the faces. An offset that fails at the kernel's fit tolerance is
// tried once more at 0.005 and made tolerant. 1 when bound; 0 leaves the target's body as it was (no
// source body or no such face: silently).
int16_t AcisOffsetSurface(DrawingEntity* source, SurfaceEntity* target);
// Each of the first 100 faces offset by the target's distance, the offsets made into one double-sided
// sheet bound to the target (made tolerant when `retry` is set). When no face can be offset, the last
// failure is reported only on the retry; a sheet that cannot be made is reported on both. `body` is not
// read.
int16_t AcisOffsetFace(const ENTITY_LIST& faces, BODY* body, SurfaceEntity* target, int16_t retry);
// A double-sided sheet copy of the first 200 faces bound to the target; a failure is reported. 1 when bound.
int16_t AcisSheetFromFaces(const ENTITY_LIST& faces, SurfaceEntity* target);
