// Faces rebuilt to join their neighbours smoothly: a surface matched to another surface, and a face of a
// body (or the face at one of its edges) made tangent to the faces around it, by covering and, where that
// is not wanted or fails, as a deformable surface held to its neighbours.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class EDGE;
class FACE;
class outcome;

// Rebuilds the face of a copy of the second surface so that it meets the first surface tangentially and
// binds the rebuilt face alone, as a sheet, to the feature. The mode picks covering and the deformation's
// neighbour handling (0, 1 or another); the value has no effect. 1 when bound; 0 after one report when
// the rebuild fails or leaves a gap above 0.009, and 0 without a report when a copy, the face or the heal
// of the two copies is missing.
int16_t AcisMatchSurface(DrawingEntity* first, DrawingEntity* second, int32_t value, int16_t mode,
                         DrawingEntity* feature);
// Rebuilds one face of a copy of the linked entity's body tangent to the faces around it and binds the
// whole copy to the feature: the feature's stored id names the face, or with its boundary flag set an
// edge whose first face is rebuilt; its mode (operation code) chooses covering (mode 0, face form) and
// the deformation's neighbour handling. 1 when bound; 0 after one report when the rebuild fails.
int16_t AcisMakeFaceTangent(DrawingEntity* linked, DrawingEntity* feature);
// The deformation of AcisMakeFaceTangent: the face of the body as a deformable surface with its
// neighbours, joined in position or tangent by the feature's mode and form, bound with the body to the
// feature. 0 when the face is not the body's, the edge of edge form is missing, or the kernel refuses (its
// outcome in `result`).
int16_t AcisDmMakeFaceTangent(DrawingEntity* feature, BODY* body, FACE* face, EDGE* edge, outcome& result);
// Solves the face of the body with the id once as a deformable surface, which leaves it a spline face of
// the same shape; 0 when there is no such face or the kernel refuses.
int16_t AcisDmResolveFace(BODY* body, int32_t id);
// 0 for a plane and for a spline face whose degree in u or v is below 2; 1 for any other face.
int16_t AcisIsCurvedFace(FACE* face);
