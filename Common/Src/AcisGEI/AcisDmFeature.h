// Deformation features: a copy of a base entity's body with one face pushed into a new shape as a
// deformable surface, by a pressure, by points it must pass through, by curves that load it, or by a
// pressure over the face and its neighbours.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class ATTRIB_DM2ACIS;
class BODY;
class DrawingEntity;
class DynArray;
class FACE;
class outcome;
class pcurve;

// The feature's regeneration: the face of a copy of the base's body (a solid feature's stored face id; a
// surface feature's face with its surface face id, else its first face) deformed by the feature's operation
// code (0 pressure, 1 points, 2 curve loads and points, 10 pressure with the neighbours, which any
// multi-face type but 0 selects, 20 the face covered again) and bound to the feature. `items` holds the
// point and curve entities (null: none given). 0 without a copy, a face or a known operation; the feature
// keeps its body and ids.
int16_t AcisRegenDeformation(DrawingEntity* base, DrawingEntity* feature, DynArray* items);
// The deformations below work on `body` (the copy) and use it up: bound to the feature, or deleted after a
// failure. Each answers 1 when bound, 0 when not (the feature keeps its body and ids); `mode` readies the
// face as AcisDmPrepareFace does.
//
// A distributed pressure of the feature's value on the face, the rest of the body held by its edges.
int16_t AcisDmAddPressure(BODY* body, FACE* face, DrawingEntity* feature, int16_t mode);
// Each item pulls the face point nearest to it onto itself. Items: the list, or when it is null the
// feature's second input; 0 without a report when there is none or the first cannot be placed on the base.
int16_t AcisDmPointConstraint(DrawingEntity* base, DynArray* items, BODY* body, int32_t faceId,
                              DrawingEntity* feature, int16_t mode);
// The item curves load the face by the feature's value as gain; item points constrain it as above.
int16_t AcisDmCommit(DrawingEntity* base, BODY* body, int32_t faceId, DynArray* items, DrawingEntity* feature,
                     int16_t mode);
// One item of AcisDmCommit: a point constrains the model (1 whether or not it can be placed); a curve
// whose spline form projects onto the face loads it (1; 0 when it cannot, reported when the projection
// fails).
int16_t AcisDmCurveLoad(DrawingEntity* base, DrawingEntity* feature, int32_t faceId,
                        ATTRIB_DM2ACIS* attribute, BODY* body, FACE* face, DrawingEntity* item, double gain);
// The face deformed with its neighbours across its edges, joined and held by the multi-face type, under
// the feature's pressure (none when it is 0); the body is made of spline faces first.
int16_t AcisDmMultiFacePressure(DrawingEntity* feature, BODY* body, int32_t faceId, int16_t type);
// The face's surface parameters of the position (taken back through its body's placement).
void AcisDmPointOnFace(FACE* face, const Vec3& position, double* u, double* v);
// The curve entity's curve projected onto the face, as a new pcurve over 0 to 1 through 20 samples of the
// projection (the application state's scratch points hold them); null with the cause in `result`.
pcurve* AcisDmPcurveFromCurve(BODY* body, FACE* face, DrawingEntity* curve, outcome& result);
// Binds the deformed body to the feature healed, with the face's sheet when the face was taken out
// (`unhooked`), else alone; the body and the sheet are used up. 0 after one report when healing gives no
// body: the feature keeps its body and ids.
int16_t AcisDmBindDeformed(DrawingEntity* feature, BODY* body, FACE* face, BODY* unhooked);
