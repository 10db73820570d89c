// Where a primitive solid's body goes and how large it is: its centre or end points and sizes, read from
// the defining points, the placement axes and the dimension values by the primitive's input form.
#include "Foundation/Vec3.h"
#include "Solids/SolidEntity.h"

#include "Foundation/Geometry.h"
#include "Solids/SolidRegeneration.h"
#include "Views/CoordSystem.h"

#include <cmath>

namespace {

// The rebuilder keeps the values of two- and three-point forms in step with the points; these constants
// only keep a degenerate rectangle from giving a zero sphere.
constexpr double kSphereMinHalfExtent = 1e-7;

// The distance of a point from the line through `origin` along the unit direction.
double DistanceFromLine(const Vec3& point, const Vec3& origin, const Vec3& direction) {
    const Vec3 d = point - origin;
    return (d - Dot(d, direction) * direction).Length();
}

// The work plane W through point 0 spanned by the solid's axes, its unit normal n, and the rectangle of
// points 0 and 1 on it.
struct PrimitiveFrame {
    Vec3 p[3];
    Vec3 x, y, n;

    explicit PrimitiveFrame(const SolidEntity& solid) {
        // Points the solid does not hold fall back on point 0, so that a short array gives a degenerate
        // size that the kernel refuses instead of a read past the array.
        const Vec3 origin{0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            if (i < solid.pointCount && solid.points)
                p[i] = solid.points[i];
            else
                p[i] = i > 0 ? p[0] : origin;
        }
        x = UnitVector(solid.xAxis);
        y = UnitVector(solid.yAxis);
        n = UnitVector(Cross(solid.xAxis, solid.yAxis));
    }
    // The midpoint m of the rectangle of points 0 and 1.
    Vec3 Mid() const { return 0.5 * (p[0] + p[1]); }
    // Half the rectangle's extent along x: the distance of m from the line through point 0 along y.
    double HalfX() const { return DistanceFromLine(Mid(), p[0], y); }
    double HalfY() const { return DistanceFromLine(Mid(), p[0], x); }
    // The signed distance of point 2 from W.
    double Height() const { return Dot(p[2] - p[0], n); }
};

// Subtype families: the first of three keeps one point and the stored values, the second is built from
// two points, the third from the rectangle of two points and a height point.
int FormOfSubtype(int subtype, int first) {
    return subtype - first + 1;
}

} // namespace

void GetSpherePlacement(const SolidEntity* solid, double& radius, Vec3& centre) {
    const PrimitiveFrame f(*solid);
    switch (FormOfSubtype(solid->attributes.subtype, 100)) {
    case 2:
        radius = PointDistance(f.p[1], f.p[0]);
        centre = f.p[0];
        return;
    case 3: {
        // The sphere rests on the work plane inside the rectangle: the smaller half extent, a side that
        // has collapsed not counting.
        const double hx = f.HalfX(), hy = f.HalfY();
        if (hx < kSphereMinHalfExtent)
            radius = hy;
        else if (hy < kSphereMinHalfExtent)
            radius = hx;
        else
            radius = std::fmin(hx, hy);
        centre = f.Mid() + radius * f.n;
        return;
    }
    default:
        radius = solid->paramValues[0];
        centre = f.p[0];
        return;
    }
}

void GetBlockPlacement(const SolidEntity* solid, double sides[3], Vec3& centre) {
    const PrimitiveFrame f(*solid);
    const double* R = solid->paramValues;
    sides[0] = R[0];
    sides[1] = R[1];
    sides[2] = R[2];
    switch (FormOfSubtype(solid->attributes.subtype, 120)) {
    case 2:
        centre = f.Mid();
        return;
    case 3:
        centre = 0.5 * (f.p[0] + f.p[2]);
        return;
    default:
        // Point 0 is the centre of the base; a negative height puts the block below it.
        centre = f.p[0] + (R[2] / 2) * f.n;
        return;
    }
}

void GetCylinderConePlacement(const SolidEntity* solid, Vec3& base, Vec3& top, double radii[3],
                              double& height) {
    const PrimitiveFrame f(*solid);
    const double* R = solid->paramValues;
    radii[0] = R[0];
    radii[1] = R[0] * R[1];
    radii[2] = R[2];
    height = R[3];
    const int subtype = solid->attributes.subtype;
    switch (FormOfSubtype(subtype, subtype >= 160 ? 160 : 140)) {
    case 2:
        base = f.p[0];
        top = f.p[1];
        return;
    case 3:
        base = f.Mid();
        top = f.Mid() + f.Height() * f.n;
        return;
    default:
        base = f.p[0];
        top = f.p[0] + R[3] * f.n;
        return;
    }
}

void GetPyramidPlacement(const SolidEntity* solid, Vec3& centre, double sizes[4], int16_t& sides) {
    const PrimitiveFrame f(*solid);
    const double* R = solid->paramValues;
    sizes[0] = R[0];
    sizes[1] = R[1];
    sizes[2] = R[1] * R[2];
    sizes[3] = R[3];
    sides = solid->GetPrimitiveOption();
    const int subtype = solid->attributes.subtype;
    if (FormOfSubtype(subtype, subtype >= 135 ? 135 : 130) == 3)
        centre = f.Mid() + (f.Height() / 2) * f.n;
    else
        centre = f.p[0] + (R[0] / 2) * f.n;
}

void GetPrismPlacement(const SolidEntity* solid, Vec3& centre, double sizes[4], int16_t& sides) {
    GetPyramidPlacement(solid, centre, sizes, sides);
}

void GetEllipsoidPlacement(const SolidEntity* solid, double semiAxes[3], Vec3& centre) {
    const double* R = solid->paramValues;
    semiAxes[0] = R[0];
    semiAxes[1] = R[1];
    semiAxes[2] = R[2];
    centre.Set(0, 0, 0);
    if (solid->pointCount < 1 || !solid->points)
        return;
    const PrimitiveFrame f(*solid);
    if (FormOfSubtype(solid->attributes.subtype, 163) != 3) {
        centre = f.p[0];
        return;
    }
    // Standing on the rectangle of points 0 and 1 and reaching up to point 2.
    semiAxes[0] = f.HalfX();
    semiAxes[1] = f.HalfY();
    // A height point on the work plane keeps the stored third semi-axis, as the rebuilder does.
    const double rise = PointDistance(f.p[2], f.p[1]);
    if (rise >= 1e-6)
        semiAxes[2] = rise / 2;
    centre = 0.5 * (f.p[0] + f.p[2]);
}

void GetTorusPlacement(const SolidEntity* solid, double& majorRadius, double& minorRadius, Vec3& centre) {
    const PrimitiveFrame f(*solid);
    majorRadius = solid->paramValues[0];
    minorRadius = solid->paramValues[1];
    if (FormOfSubtype(solid->attributes.subtype, 150) == 3)
        centre = f.Mid() + (f.Height() / 2) * f.n;
    else
        centre = f.p[0];
}

namespace {

// The axis frame of a direction d: X' = unit(Y x d), or unit(X x d) when Y x d is shorter than 0.001;
// Y' = unit(d x X'). X' x Y' then points along d.
void SetAxisFrame(SolidEntity& solid, const Vec3& d) {
    Vec3 x = Cross(UnitVector(solid.yAxis), d);
    if (x.Length() < 0.001)
        x = Cross(UnitVector(solid.xAxis), d);
    x = UnitVector(x);
    solid.xAxis = x;
    solid.yAxis = UnitVector(Cross(d, x));
}

// The ellipsoid's axes from its first two points against the work plane.
void SetEllipsoidAxes(SolidEntity& solid) {
    if (solid.pointCount < 2 || !solid.points)
        return;
    const Vec3 x = UnitVector(solid.points[1] - solid.points[0]);
    Vec3 planeY{0, 1, 0}, planeZ{0, 0, 1};
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetYAxis(planeY);
        gCurrentCoordSystem->GetZAxis(planeZ);
    }
    Vec3 y = Cross(x, planeZ);
    if (y.Length() < 0.001)
        y = Cross(x, planeY);
    solid.xAxis = x;
    solid.yAxis = UnitVector(y);
}

} // namespace

void EllipsoidSetAxesFromPoints(SolidEntity* solid) {
    if (solid)
        SetEllipsoidAxes(*solid);
}

void NormalisePrimitiveValues(SolidEntity* solid) {
    if (!solid || !solid->points || solid->pointCount < 1)
        return;
    SolidEntity& s = *solid;
    double* R = s.paramValues;
    const int subtype = s.attributes.subtype;
    const PrimitiveFrame f(s);
    const double length01 = PointDistance(f.p[1], f.p[0]);
    const double fullX = 2 * f.HalfX(), fullY = 2 * f.HalfY();
    switch (subtype) {
    case 101:
        R[0] = length01;
        break;
    case 102: {
        // The radius, as the body gets it: the smaller half extent, a side that has collapsed not counting.
        const double hx = fullX / 2, hy = fullY / 2;
        R[0] = hx < kSphereMinHalfExtent ? hy : hy < kSphereMinHalfExtent ? hx : std::fmin(hx, hy);
        break;
    }
    case 121:
        R[2] = length01;
        MakePerpendicularAxes(f.p[1] - f.p[0], s.xAxis, s.yAxis);
        break;
    case 122:
        R[0] = fullX < 0.0001 ? 1.0 : fullX;
        R[1] = fullY < 0.0001 ? R[0] : fullY;
        R[2] = std::fabs(f.Height()) < 0.0001 ? R[1] : std::fabs(f.Height());
        if (s.pointCount >= 3)
            s.points[2] = f.p[1] + R[2] * f.n;
        break;
    case 131:
    case 136:
        R[0] = length01;
        SetAxisFrame(s, f.p[1] - f.p[0]);
        break;
    case 132:
    case 137:
        R[1] = f.HalfX();
        R[2] = R[1] < 1e-6 ? 1.0 : f.HalfY() / R[1];
        R[0] = std::fabs(f.Height()) < 0.001 ? R[1] : std::fabs(f.Height());
        break;
    case 141:
    case 161:
        R[3] = length01;
        SetAxisFrame(s, f.p[1] - f.p[0]);
        break;
    case 142:
    case 162:
        R[0] = f.HalfX();
        R[1] = R[0] < 1e-6 ? 1.0 : f.HalfY() / R[0];
        if (subtype == 142)
            R[2] = R[0];
        R[3] = std::fabs(f.Height()) < 0.001 ? R[0] : std::fabs(f.Height());
        break;
    case 151:
        R[0] = length01;
        s.xAxis = UnitVector(f.p[1] - f.p[0]);
        s.yAxis = UnitVector(Cross(f.n, s.xAxis));
        break;
    case 152: {
        const double smaller = std::fmin(f.HalfX(), f.HalfY());
        // A torus made from two points and its tube radius has no rectangle to measure (its two points lie
        // on one reference axis): the radii it was given stand, or the tube would shrink to nothing.
        if (smaller < kSphereMinHalfExtent && R[0] > 0 && R[1] > 0)
            break;
        double h = std::fabs(f.Height());
        if (h < 0.001) {
            h = smaller / 2;
            if (s.pointCount >= 3)
                s.points[2] = f.p[1] + (smaller / 2) * f.n;
        }
        R[1] = h / 2 > smaller / 2 ? smaller / 4 : h / 2;
        R[0] = smaller - R[1];
        break;
    }
    case 164:
        R[0] = length01;
        if (R[1] < 1e-6)
            R[1] = R[0];
        if (R[2] < 1e-6)
            R[2] = R[0];
        SetEllipsoidAxes(s);
        break;
    case 165: {
        R[0] = f.HalfX();
        R[1] = f.HalfY();
        const double rise = Dot(f.p[2] - f.p[1], f.n);
        if (std::fabs(rise) >= 1e-6)
            R[2] = std::fabs(rise) / 2;
        break;
    }
    default:
        break;
    }
}

// --- Value setters: the points and values that the rebuild rules turn back into the given sizes ---

namespace {

double SignOr1(double v) {
    return v < 0 ? -1.0 : 1.0;
}

// Writes the points of the solid's form. Form 1: point 0 is the given point. Form 2: point 0 keeps its role
// and point 1 goes the distance along the present direction p0 -> p1. Form 3: the rectangle around the
// base centre m with the half extents, on the sides of the axes where the present points lie, and point 2
// the height over point 1.
void WriteFormPoints(SolidEntity& s, int form, const Vec3& point, double distance, double halfX, double halfY,
                     double height) {
    const PrimitiveFrame f(s);
    if (form == 1 || s.pointCount < 1) {
        s.SetPoints(&point, 1);
        return;
    }
    if (form == 2) {
        Vec3 direction = UnitVector(f.p[1] - f.p[0]);
        if (direction.Length() == 0)
            direction = f.n;
        const Vec3 points[2] = {point, point + distance * direction};
        s.SetPoints(points, 2);
        return;
    }
    const Vec3 d = f.p[1] - f.p[0];
    const double sx = SignOr1(Dot(d, f.x)), sy = SignOr1(Dot(d, f.y)), sh = SignOr1(f.Height());
    const Vec3 p0 = point - sx * halfX * f.x - sy * halfY * f.y;
    const Vec3 p1 = point + sx * halfX * f.x + sy * halfY * f.y;
    const Vec3 points[3] = {p0, p1, p1 + sh * height * f.n};
    s.SetPoints(points, 3);
}

int Form(const SolidEntity& s, int first) {
    return s.attributes.subtype - first + 1;
}

} // namespace

void SetSphereFromValues(SolidEntity* solid, const Vec3& centre, double radius) {
    SolidEntity& s = *solid;
    s.paramValues[0] = radius;
    const int form = Form(s, 100);
    if (form == 3) {
        const PrimitiveFrame f(s);
        const Vec3 points[2] = {centre - radius * f.x - radius * f.y - radius * f.n,
                                centre + radius * f.x + radius * f.y - radius * f.n};
        s.SetPoints(points, 2);
        return;
    }
    WriteFormPoints(s, form, centre, radius, 0, 0, 0);
}

void SetBlockFromValues(SolidEntity* solid, const Vec3& baseCentre, double length0, double length1,
                        double height) {
    SolidEntity& s = *solid;
    s.paramValues[0] = length0;
    s.paramValues[1] = length1;
    s.paramValues[2] = height;
    WriteFormPoints(s, Form(s, 120), baseCentre, height, length0 / 2, length1 / 2, height);
}

void SetCylinderFromValues(SolidEntity* solid, const Vec3& base, double radius, double ratio,
                           double topRadius, double height) {
    SolidEntity& s = *solid;
    s.paramValues[0] = radius;
    s.paramValues[1] = ratio;
    s.paramValues[2] = topRadius;
    s.paramValues[3] = height;
    WriteFormPoints(s, Form(s, s.attributes.subtype >= 160 ? 160 : 140), base, height, radius, radius * ratio,
                    height);
}

void SetConeFromValues(SolidEntity* solid, const Vec3& base, double radius, double ratio, double topRadius,
                       double height) {
    SetCylinderFromValues(solid, base, radius, ratio, topRadius, height);
}

void SetPyramidFromValues(SolidEntity* solid, const Vec3& base, double height, double radius, double ratio,
                          double top, int16_t sides) {
    SolidEntity& s = *solid;
    s.paramValues[0] = height;
    s.paramValues[1] = radius;
    s.paramValues[2] = ratio;
    s.paramValues[3] = top;
    s.optionWords[0] = sides;
    WriteFormPoints(s, Form(s, s.attributes.subtype >= 135 ? 135 : 130), base, height, radius, radius * ratio,
                    height);
}

void SetPrismFromValues(SolidEntity* solid, const Vec3& base, double height, double radius, double ratio,
                        int16_t sides) {
    SetPyramidFromValues(solid, base, height, radius, ratio, 0, sides);
}

void SetEllipsoidFromValues(SolidEntity* solid, const Vec3& centre, double a, double b, double c) {
    SolidEntity& s = *solid;
    s.paramValues[0] = a;
    s.paramValues[1] = b;
    s.paramValues[2] = c;
    const int form = Form(s, 163);
    const PrimitiveFrame f(s);
    // Form 3 stands on the work plane: its base centre lies a semi-axis below the centre.
    WriteFormPoints(s, form, form == 3 ? centre - c * f.n : centre, a, a, b, 2 * c);
}

void SetTorusFromValues(SolidEntity* solid, const Vec3& centre, double majorRadius, double minorRadius) {
    SolidEntity& s = *solid;
    s.paramValues[0] = majorRadius;
    s.paramValues[1] = minorRadius;
    const int form = Form(s, 150);
    const PrimitiveFrame f(s);
    const double outer = majorRadius + minorRadius;
    WriteFormPoints(s, form, form == 3 ? centre - minorRadius * f.n : centre, majorRadius, outer, outer,
                    2 * minorRadius);
}
