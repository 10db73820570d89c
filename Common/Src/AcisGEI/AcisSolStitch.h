// Solids from surfaces: stitching the faces of surfaces, meshes or a solid into one closed solid, or
// failing that healing them into one shell, and the regeneration of the solid-from-surfaces feature.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class DynArray;
class ENTITY_LIST;
class SolidEntity;

// The feature's two attempts: forward with the stitch, then (unless its second option word forbids it)
// in reverse order by healing alone, drawing the open edges it leaves. 1 when bound.
int16_t AcisRegenStitchFeature(SolidEntity* feature);
// Makes one solid (status 1) or, when the feature's fourth value is positive, one open shell (status 2)
// of the entities' faces and binds it to the target; the status goes to the target's third option word.
// 1 bound; 0 otherwise (the target keeps its body).
int16_t AcisStitchSurfacesToSolid(DynArray* entities, SolidEntity* target, int16_t makeTolerant,
                                  int16_t reverse, int16_t drawOpenEdges, int16_t tryStitch, int16_t simplify,
                                  double stitchTolerance, double geometryTolerance);
// Stitches the sheets into the first one and encloses the void it bounds; binds it to the target: 1.
// 0 failed; -1 the user interrupted. Sheets stitched into the first leave the list; the rest stay the
// caller's.
int16_t AcisShellAndEncloseVoid(ENTITY_LIST& sheets, DrawingEntity* target);
// One sheet body per face of the entities (meshes first), each added to `sheets`: 1 when the last sheet
// was made. Double-sided unless `singleSided`.
int16_t AcisCollectSheets(DynArray* entities, ENTITY_LIST& sheets, int16_t reverse, int16_t singleSided);
// Draws the edges of the body that bound fewer than two faces, in colour 3.
void AcisDrawOpenEdges(BODY* body);
// Appends a new curve entity for each edge of the entity's body that bounds fewer than two faces.
void AcisCollectOpenEdges(DrawingEntity* entity, DynArray* curves);
