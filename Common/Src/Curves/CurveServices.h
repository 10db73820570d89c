// What the entity model asks of the curve entities.
#pragma once

#include <cstdint>
#include <cstdio>

class DrawingEntity;
class DynArray;

// Among the new curves not yet matched (linkCount 0): the first with the old curve's edge id; when the
// old curve has none, the first geometrically equal curve without edge id, else the first without one.
DrawingEntity* FindMatchingCurve(DrawingEntity* oldCurve, const DynArray* newEntities);

// The curve's edge id inside the common entity record (entities of family 1): CurveEntity::WriteEdgeId
// and CurveEntity::ReadEdgeId. The read answers false for a damaged value.
void WriteCurveEdgeId(DrawingEntity* curve, FILE* file, int16_t encoding, int fileVersion);
bool ReadCurveEdgeId(DrawingEntity* curve, FILE* file, int16_t encoding);
