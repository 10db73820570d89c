// The group entity (kind 22): members kept together, chained for the geometry that needs their outline.
#pragma once

class DrawingEntity;
class DynArray;

// The non-erased curve and point members of the group, in member order, chained end to end into out.
void ChainGroupCurves(DrawingEntity* group, DynArray* out);
