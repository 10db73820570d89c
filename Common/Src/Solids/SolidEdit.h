// The pieces of editing a solid that other solid operations share.
#pragma once

#include <cstdint>

class SolidEntity;
class Transform;
struct Vec3;

// Multiplies a primitive's length values by the scale's factor.
void TransformParamsByScale(SolidEntity* solid, const Transform& transform);
// For a mirror of a primitive placed by point 0 and its normal: new right-handed axes about the mirrored
// normal. True when it handled the placement.
bool MirrorPrimitivePlacement(SolidEntity* solid, const Transform& transform);
// Point 2 of a three-point block or ellipsoid may move only along the line through points 1 and 2.
bool CanMoveVertex(const SolidEntity* solid, int index, const Vec3& translation);
// Maps the facets (and with curves the display curves) instead of rebuilding them; 0 for a scale that is
// not uniform.
int16_t TransformFacetsAndCurves(SolidEntity* solid, const Transform& transform, bool withCurves);
// The copy gets transformed copies of the source's face list and display curves.
void CopyDisplayCurvesTransformed(SolidEntity* source, SolidEntity* copy, const Transform& transform);
