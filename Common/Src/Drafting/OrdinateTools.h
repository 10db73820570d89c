// The ordinate command: a chain of ordinate dimensions measured from one origin.
#pragma once

#include "Foundation/Vec3.h"

class DimensionEntity;

// The base ordinate of the running chain; null at the start of a chain.
extern DimensionEntity* gOrdinateBase;

// A new ordinate dimension from the default style through the origin and the feature point (pts[0] and
// pts[1]), its text's end placed the first offset away along the leader's axis; added to the drawing as
// one undo step, shown and made the prompt bar's entity. Null when it cannot be made.
DimensionEntity* CreateHorizontalOrdinate(const Vec3 pts[2]);
DimensionEntity* CreateVerticalOrdinate(const Vec3 pts[2]);
// One click of the chain for sub-tool 0 (horizontal) or 1 (vertical): the first makes the chain's base
// at the origin, each further one an ordinate from the base's origin, linked to the base.
DimensionEntity* AddChainOrdinate(int subTool, const Vec3& point);
