// N-sided patches over boundary curves, faces covered again in place, and bodies turned into spline faces
// ready for covering and deformation.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class DynArray;
class ENTITY;
class ENTITY_LIST;
class FACE;

// The tangent constraint of the matched and patched surfaces: 0.75 degrees, in radians.
constexpr double kTangentTolerance = 0.013089969389957472;

// Converts the faces of a kernel entity to spline surfaces; answers the converted entity (a new body the
// caller binds), the same entity when nothing changed, or null. The entity itself is left as it was.
ENTITY* AcisUnhookFacesToSpline(ENTITY* kernelEntity, DrawingEntity** entity);
// Prepares a body for covering or deformation: cone and cylinder faces become skins between their rims
// where that keeps their area, and every face a spline. Answers the body to work on from now on (the body
// itself, changed in place, or a new body; the caller still owns the one it gave) and sets `coneFlag`
// (when given) to 1 when the body had a cone face.
BODY* AcisUnhookFacesToSpline(BODY* body, int16_t* coneFlag);
// The skin between the rims of a cone or cylinder face of 2 to 4 edges, as a new sheet body whose face (in
// `outFace`) takes the face's id; null when there are not two rims or the skin's area differs from the
// face's by more than 5 %.
BODY* AcisReskinConeFace(FACE* face, FACE** outFace);

// The guide entities' wire bodies (into `wires`, which the caller deletes), and for each the first vertex
// of a point's wire or the first edge of a curve's into `guides`; with `whole` the wire bodies themselves.
// Entities that give no wire are skipped.
void AcisPatchGuides(DynArray* entities, bool whole, ENTITY_LIST& wires, ENTITY_LIST& guides);
// An n-sided patch over the boundary curves shaped by the guide curves and points, bound to the target.
int16_t AcisNSidedPatch(DynArray* boundary, DynArray* guides, DrawingEntity* target);
// A patch over the boundary curves with wire guides: the patch sheet in `body`, also bound to the target
// when one is given; failures are reported only when `report` is 1.
int16_t AcisPatchCurves(DynArray* boundary, DynArray* guides, DrawingEntity* target, BODY** body,
                        int16_t report);
// Covers one face of a copy of the source's body again, guided by its own iso-curves, and binds the copy
// to the subject: a solid names the face by its stored face id, a surface takes its first face. 1 when
// bound; 0 after one report when the cover fails.
int16_t AcisRefitFace(DrawingEntity* source, DrawingEntity* subject);
