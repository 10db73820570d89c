// What the entity model asks of the curve entities.
#pragma once

class DrawingEntity;
class DynArray;

// Among the new curves not yet matched (linkCount 0): the first with the old curve's edge id; when the
// old curve has none, the first geometrically equal curve without edge id, else the first without one.
DrawingEntity* FindMatchingCurve(DrawingEntity* oldCurve, const DynArray* newEntities);
