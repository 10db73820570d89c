// The rebuilders of solids by subtype: each answers -1 when the subtype is not its own, 0 when the body
// could not be built (the solid keeps its old one) and a positive value when the new body is bound.
#pragma once

#include <cstdint>

class DynArray;
class SolidEntity;
struct Vec3;

// The primitives: sphere, extruded polygon, block, pyramid, prism, cylinder, torus, cone and ellipsoid.
int16_t RegeneratePrimitive(SolidEntity* solid);
// Revolved, swept and extruded profiles and thickened profiles (1, 3, 4, 241, 245).
int16_t RegenerateSweptProfile(SolidEntity* solid);
// Blends, booleans, holes, bosses and local features.
int16_t RegenerateBlendOrLocalFeature(SolidEntity* solid);
// Every other subtype.
int16_t RegenerateFeature(SolidEntity* solid);

// Where a primitive's body goes and how large it is, read from its points, placement axes and values by its
// input form. Its frame is xAxis, yAxis and their cross product; sizes keep their stored sign.
// Subtypes 100-102: radius and centre.
void GetSpherePlacement(const SolidEntity* solid, double& radius, Vec3& centre);
// Subtypes 120-122: the three sides along x, y and the normal, and the block's centre.
void GetBlockPlacement(const SolidEntity* solid, double sides[3], Vec3& centre);
// Subtypes 140-142 and 160-162: base and top centres; major, minor and top radius; height.
void GetCylinderConePlacement(const SolidEntity* solid, Vec3& base, Vec3& top, double radii[3],
                              double& height);
// Subtypes 130-132 and 135-137: the centre; height, radius along x, radius along y, top value; the sides.
void GetPyramidPlacement(const SolidEntity* solid, Vec3& centre, double sizes[4], int16_t& sides);
void GetPrismPlacement(const SolidEntity* solid, Vec3& centre, double sizes[4], int16_t& sides);
// Subtypes 163-165: the three semi-axes and the centre ((0, 0, 0) without points).
void GetEllipsoidPlacement(const SolidEntity* solid, double semiAxes[3], Vec3& centre);
// Subtypes 150-152: major and minor radius as stored, and the centre.
void GetTorusPlacement(const SolidEntity* solid, double& majorRadius, double& minorRadius, Vec3& centre);

// The ids of the faces a feature added to the body it was made from, in the solid's face order; every face
// of a solid made from nothing; refId1 alone for a deformable-modelling surface (244). The list holds
// 32-bit ids. 1.
int16_t CollectFeatureFaceIds(SolidEntity* solid, DynArray* ids);

// Derives the values that the two- and three-point forms of a primitive leave open from its points (and
// for some forms its placement axes or third point), as the rebuilder does before it builds the body.
void NormalisePrimitiveValues(SolidEntity* solid);
// The ellipsoid's axes: X along point 0 to point 1, Y across it in the work plane.
void EllipsoidSetAxesFromPoints(SolidEntity* solid);

// The value setters: the solid's values and the points of its form written so that its rebuild gives
// these sizes back. The point is the centre (sphere, torus, ellipsoid) or the base centre; the second form
// keeps its direction, the third its rectangle's sides.
void SetSphereFromValues(SolidEntity* solid, const Vec3& centre, double radius);
void SetBlockFromValues(SolidEntity* solid, const Vec3& baseCentre, double length0, double length1,
                        double height);
void SetCylinderFromValues(SolidEntity* solid, const Vec3& base, double radius, double ratio,
                           double topRadius, double height);
void SetConeFromValues(SolidEntity* solid, const Vec3& base, double radius, double ratio, double topRadius,
                       double height);
void SetPyramidFromValues(SolidEntity* solid, const Vec3& base, double height, double radius, double ratio,
                          double top, int16_t sides);
void SetPrismFromValues(SolidEntity* solid, const Vec3& base, double height, double radius, double ratio,
                        int16_t sides);
void SetEllipsoidFromValues(SolidEntity* solid, const Vec3& centre, double a, double b, double c);
void SetTorusFromValues(SolidEntity* solid, const Vec3& centre, double majorRadius, double minorRadius);
