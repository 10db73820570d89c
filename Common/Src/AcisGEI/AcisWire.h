// Wireframe drawing of kernel entities: edges sampled into polylines, vertex marks, iso-lines and
// silhouettes, drawn at once or kept in the owning entity's float display list.
#pragma once

#include <cstdint>

class DrawingEntity;
class EDGE;
class ENTITY;
class FACE;
class SPAtransf;

// Draws the kernel entity's wireframe with the placement of its body; the drawing entity (or null)
// supplies the display switches and keeps the polylines. The transform argument is not used.
void AcisDrawWireframe(ENTITY* kernelEntity, const SPAtransf& transform, DrawingEntity* entity, int mode);
// Samples one edge placed by the transform; 1 when it was sampled, 0 when skipped.
int16_t AcisDrawEdge(EDGE* edge, const SPAtransf& transform, DrawingEntity* entity);
void AcisDrawIsoLines(FACE* face, const SPAtransf& transform, DrawingEntity* entity, int u, int v);
// Mode 0 nothing, 1 only cones, spheres and tori, any other every face.
void AcisDrawFaceSilhouettes(FACE* face, const SPAtransf& transform, DrawingEntity* entity, int mode);
// Samples of an edge curve of the kernel's curve type, scaled by the entity's resolution level.
int CurveSampleCount(int curveType, DrawingEntity* entity);
// The silhouette mode and iso-line counts of a solid or surface (all 0 otherwise).
void GetWireframeSwitches(DrawingEntity* entity, int* silhouetteMode, int* u, int* v);
