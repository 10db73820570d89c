// New bodies for a program entity made of other entities: booleans of solids, surfaces and polygons,
// surfaces joined by healing, curves imprinted on a body, and the sheet skinned from a curve to its offset.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class DynArray;

// Unites (0), subtracts (1: the second from the first) or intersects (2) the bodies of the two entities
// and binds the result to the result entity. With a solid among them their body copies are used, else
// their sheets (AcisEntityToSheetBody). A failed kernel call is reported once; a result without faces or
// without a result entity gives 0 and leaves the result entity as it was. 1 when bound.
int16_t AcisBooleanEntities(DrawingEntity* first, DrawingEntity* second, int16_t operation,
                            DrawingEntity* result);
// The sheet a polygon (covered) or surface (its curved two-sided faces made one-sided) brings to a
// boolean; null for any other entity or when it cannot be made. The caller owns it.
BODY* AcisEntityToSheetBody(DrawingEntity* entity);
// Heals copies of the entities' bodies into one body bound to the target surface, with the heal settings
// of its feature fields: 2 when the body is closed, 1 when open, 0 when nothing was made or the body fails
// the kernel's check (a warning says so and the target keeps its body).
int16_t AcisJoinSurfaces(DynArray* entities, DrawingEntity* target);
// Imprints each curve on a copy of the source's body, projected along the direction (reach 200) when it
// has a length, and binds the result to the target; the last curve's kernel call decides. A failure is
// reported once and leaves the target as it was. 1 when bound.
int16_t AcisImprintCurves(DrawingEntity* source, DrawingEntity* target, const double direction[3],
                          DynArray* curves);
// Skins a sheet from the curve (or the source body's edge with the id) to its flange across the source's
// faces (distance: the second setting, turn: the first setting in degrees, side: the third) and binds it to
// the target. A flange that crosses itself or a failed skin is reported once; the target keeps its body.
int16_t AcisSkinCurveToOffset(DrawingEntity* source, DrawingEntity* curve, int32_t edgeId,
                              double firstSetting, double secondSetting, double thirdSetting,
                              DrawingEntity* target);
