// The primitive solids: classes that add nothing to the solid but constructors, which turn the inputs of
// the primitive commands into the solid's subtype, points, axes and values and regenerate it once. Form 1
// is one point and values, form 2 two points (base and top centres), form 3 two opposite base corners on
// the work plane and a height.
#pragma once

#include "Solids/SolidEntity.h"

class BlockSolid : public SolidEntity {
public:
    // The default 0.5 block of the form's subtype (120, 121 or 122).
    explicit BlockSolid(int subtype);
    BlockSolid(const Vec3& baseCentre, double length0, double length1, double height);
    BlockSolid(const Vec3& point0, const Vec3& point1, double length0, double length1);
    BlockSolid(const Vec3& point0, const Vec3& point1, double height, const Vec3& direction1,
               const Vec3& direction2);
    // Form 2 along point 0 to point 1, else the work-plane normal of the solid.
    Vec3& GetDirection(Vec3& out) const;
    Vec3& GetAxis(Vec3& out) const { return GetDirection(out); }
    // Length, width and height, and the block's centre.
    void GetSizeAndCentre(double sizes[3], Vec3& centre) const;
    // New sizes about the present centre; the block keeps its axes. Not rebuilt.
    void SetSize(double length, double width, double height);
};

// A drawing read from a file holds its primitives as plain solids, so what the commands ask of a block,
// cylinder or cone they ask through these, which work on any solid of those subtypes.
// The height direction by the subtype's form: along point 0 to point 1 for form 2, else the work-plane
// normal.
Vec3& PrimitiveDirection(const SolidEntity& solid, Vec3& out);
// New sizes for a block about its present centre; it keeps its axes. Not rebuilt.
void SetBlockSize(SolidEntity& block, double length, double width, double height);

class CylinderSolid : public SolidEntity {
public:
    explicit CylinderSolid(int subtype);
    CylinderSolid(const Vec3& base, double radius, double topRadius, double height);
    // Coinciding points set nothing: the solid stays subtype 0 without a body.
    CylinderSolid(const Vec3& point0, const Vec3& point1, double radius, double topRadius);
    CylinderSolid(const Vec3& point0, const Vec3& point1, double height, const Vec3& direction1,
                  const Vec3& direction2);
    // 0 for coinciding points; else the regeneration's success, or 1 without regenerating.
    int16_t SetFromTwoPoints(const Vec3& point0, const Vec3& point1, double radius, double topRadius,
                             int16_t regenerate);
    double GetMinorRadius() const { return paramValues[0] * paramValues[1]; }
    Vec3& GetDirection(Vec3& out) const;
    Vec3& GetAxis(Vec3& out) const { return GetDirection(out); }
};

class ConeSolid : public SolidEntity {
public:
    explicit ConeSolid(int subtype);
    ConeSolid(const Vec3& base, double radius, double height);
    ConeSolid(const Vec3& point0, const Vec3& point1, double radius);
    ConeSolid(const Vec3& point0, const Vec3& point1, double height, const Vec3& direction1,
              const Vec3& direction2);
    int16_t SetFromTwoPoints(const Vec3& point0, const Vec3& point1, double radius, int16_t regenerate);
    Vec3& GetDirection(Vec3& out) const;
};

class EllipsoidSolid : public SolidEntity {
public:
    explicit EllipsoidSolid(int subtype);
    // Semi-axes that are not positive become 1.
    EllipsoidSolid(const Vec3& centre, double semiAxis0, double semiAxis1, double semiAxis2);
    EllipsoidSolid(const Vec3& axis, const Vec3& centre, double semiAxis1, double semiAxis2);
    EllipsoidSolid(const Vec3& point0, const Vec3& point1, const Vec3& point2, const Vec3 axes[2]);
    void SetAxesFromPoints();
    Vec3& GetCenter(Vec3& out) const;
    // The centre and the three semi-axes, written so that the rebuild gives them back. Not rebuilt.
    void SetCentreAndAxes(const Vec3& centre, double a, double b, double c);
};

class PrismSolid : public SolidEntity {
public:
    // The base's second radius is radius / divisor times the radius; a divisor of 0 gives a regular base.
    PrismSolid(const Vec3& base, double radius, double divisor, double height, int16_t sides);
    PrismSolid(const Vec3& point0, const Vec3& point1, double radius, double divisor, int16_t sides);
    PrismSolid(const Vec3& point0, const Vec3& point1, double height, const Vec3& direction1,
               const Vec3& direction2, int16_t sides);

    int16_t regenerationResult = 0; // what the primitive commands test
};

class PyramidSolid : public SolidEntity {
public:
    PyramidSolid(const Vec3& base, double radius, double height, int16_t sides);
    PyramidSolid(const Vec3& point0, const Vec3& point1, double radius, int16_t sides);
    PyramidSolid(const Vec3& point0, const Vec3& point1, double height, const Vec3& direction1,
                 const Vec3& direction2, int16_t sides);
    double GetDiameter() const { return 2 * paramValues[1]; }

    int16_t regenerationResult = 0;
};

class ExtrudedPolygonSolid : public SolidEntity {
public:
    // At least three points with a normal: closed when the last point is more than 0.001 from the first,
    // extruded along the negated normal by the length.
    ExtrudedPolygonSolid(int32_t count, const Vec3* points, double length, double draftAngle);
};

class SphereSolid : public SolidEntity {
public:
    // The preview sphere: subtype 100 at the origin with radius 0.5; another subtype gets the vertices
    // (0, 0, 0) and (0.5, 0, 0).
    explicit SphereSolid(int subtype);
    SphereSolid(const Vec3& centre, double radius);
    // Subtype 101: the centre and a radius vector.
    SphereSolid(const Vec3& centre, const Vec3& radiusVector);
    // Subtype 102: two points, the second on the sphere.
    struct ThroughPoint {};
    SphereSolid(const Vec3& first, const Vec3& onSphere, ThroughPoint);
};

class TorusSolid : public SolidEntity {
public:
    // The preview torus of a subtype 150, 151 or 152: major radius 0.5, minor 0.125.
    explicit TorusSolid(int subtype);
    TorusSolid(const Vec3& centre, double majorRadius, double minorRadius);
    // Subtype 151: the major radius is the vector's length, the minor a quarter of it.
    TorusSolid(const Vec3& centre, const Vec3& vector);
    // Subtype 152: the third vertex is p1 + d1 x d2 scaled to a; radii 4a and a; d1 and d2 kept as the
    // reference vectors.
    TorusSolid(const Vec3& p0, const Vec3& p1, double a, const Vec3& d1, const Vec3& d2);
};

// The solid of the local face commands; they set its subtype, vertices and parameters.
class LocalFaceSolid : public SolidEntity {
public:
    LocalFaceSolid() = default;
};
