// Refining the spline shape of surfaces and curves through deformable models: subdividing a surface's
// patches, splitting a surface at one parameter, raising a surface's or a curve's degree, splitting a curve
// at parameters, and trimming a body's faces to their boundaries. The shape stays; only its spline gets
// finer.
#pragma once

#include <cstdint>

class ATTRIB_DM2ACIS;
class CurveEntity;
class DrawingEntity;
class SurfaceEntity;

// Subdivides every face of a copy of the entity's body: count n above 0 splits each face at (k/n, k/n) for
// k = 1 … n - 1, count 0 or less once at the point (u, v) of the face's parameters; the copy is then bound
// to the entity once. 0 without a body or when a face has no deformable model (the entity keeps its body).
int16_t AcisDmDeformFaces(DrawingEntity* entity, int16_t count, double u, double v);
// Splits the patch as AcisDmDeformFaces does, at points of its unit domain.
void AcisDmSplitAt(ATTRIB_DM2ACIS* attribute, int tag, int16_t count, double u, double v);
// A new surface (subtype 225) of the entity's first face split at the u value (direction 0) or the v value
// (any other direction); 0 for a value outside the face's range. The entity is left as it is.
int16_t AcisDmSplitSurfaceAt(DrawingEntity* entity, int16_t direction, double parameter, SurfaceEntity** out);
// A new surface (subtype 225) of the entity's body with both degrees of every face raised by one (a copy
// unchanged when the entity's spline data cannot be read). The entity is left as it is.
int16_t AcisDmElevateSurface(DrawingEntity* entity, SurfaceEntity** out);
// A new curve of the entity's curve with its degree raised by one; the entity is left as it is.
int16_t AcisDmElevateCurve(DrawingEntity* entity, CurveEntity** out);
// A new curve of the entity's curve split at the parameters (of its unit range; at most 30, a longer list
// cut to 29). The entity is left as it is.
int16_t AcisDmSplitCurve(DrawingEntity* entity, const double* parameters, int16_t count, CurveEntity** out);
// Trims every face of the entity's own body to its boundary; 1 when the entity has a kernel entity.
int16_t AcisTrimBodyFaces(DrawingEntity* entity);
