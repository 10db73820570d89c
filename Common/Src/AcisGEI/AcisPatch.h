// N-sided patches, and faces turned into spline surfaces.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class DynArray;
class ENTITY;

// Converts the faces of a kernel entity to spline surfaces; answers the converted entity, the same entity
// when nothing changed, or null.
ENTITY* AcisUnhookFacesToSpline(ENTITY* kernelEntity, DrawingEntity** entity);

// An n-sided patch over the boundary curves shaped by the guide curves and points, bound to the target.
int16_t AcisNSidedPatch(DynArray* boundary, DynArray* guides, DrawingEntity* target);
// A patch over the boundary curves with wire guides: the patch sheet in `body`, also bound to the target
// when one is given; failures are reported only when `report` is 1.
int16_t AcisPatchCurves(DynArray* boundary, DynArray* guides, DrawingEntity* target, BODY** body,
                        int16_t report);
