// Where a primitive solid's body goes and how large it is: its centre or end points and sizes, read from
// the defining points, the placement axes and the dimension values by the primitive's input form.
#include "Solids/SolidEntity.h"

#include <cmath>

namespace {

// The rebuilder keeps the values of two- and three-point forms in step with the points; these constants
// only keep a degenerate rectangle from giving a zero sphere.
constexpr double kSphereMinHalfExtent = 1e-7;

Vec3 Unit(const Vec3& v) {
    Vec3 out;
    Vec3 copy = v;
    return copy.Normalize(out);
}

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
        x = Unit(solid.xAxis);
        y = Unit(solid.yAxis);
        n = Unit(Cross(solid.xAxis, solid.yAxis));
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
int FormOf(int subtype, int first) {
    return subtype - first + 1;
}

} // namespace

Vec3& SolidEntity::GetEllipsoidCentre(Vec3& centre) const {
    if (pointCount < 1 || !points)
        return centre.Set(0, 0, 0);
    const PrimitiveFrame f(*this);
    if (FormOf(attributes.subtype, 163) == 3)
        return centre.Copy(0.5 * (f.p[0] + f.p[2]));
    return centre.Copy(f.p[0]);
}

void SolidEntity::GetSphereParameters(double& radius, Vec3& centre) const {
    const PrimitiveFrame f(*this);
    switch (FormOf(attributes.subtype, 100)) {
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
        radius = paramValues[0];
        centre = f.p[0];
        return;
    }
}

void SolidEntity::GetBlockParameters(Vec3& extents, Vec3& centre) const {
    const PrimitiveFrame f(*this);
    extents.Set(paramValues[0], paramValues[1], paramValues[2]);
    switch (FormOf(attributes.subtype, 120)) {
    case 2:
        centre = f.Mid();
        return;
    case 3:
        centre = 0.5 * (f.p[0] + f.p[2]);
        return;
    default:
        // Point 0 is the centre of the base; a negative height puts the block below it.
        centre = f.p[0] + (paramValues[2] / 2) * f.n;
        return;
    }
}

void SolidEntity::GetCylinderConeParameters(Vec3 ends[2], double radii[3]) const {
    const PrimitiveFrame f(*this);
    radii[0] = paramValues[0];
    radii[1] = paramValues[0] * paramValues[1];
    radii[2] = paramValues[2];
    const int form = FormOf(attributes.subtype, attributes.subtype >= 160 ? 160 : 140);
    switch (form) {
    case 2:
        ends[0] = f.p[0];
        ends[1] = f.p[1];
        return;
    case 3:
        ends[0] = f.Mid();
        ends[1] = f.Mid() + f.Height() * f.n;
        return;
    default:
        ends[0] = f.p[0];
        ends[1] = f.p[0] + paramValues[3] * f.n;
        return;
    }
}

void SolidEntity::GetPyramidParameters(Vec3& centre, double sizes[4], int16_t& sides) const {
    const PrimitiveFrame f(*this);
    sizes[0] = paramValues[0];
    sizes[1] = paramValues[1];
    sizes[2] = paramValues[1] * paramValues[2];
    sizes[3] = paramValues[3];
    sides = GetPrimitiveOption();
    const int form = FormOf(attributes.subtype, attributes.subtype >= 135 ? 135 : 130);
    if (form == 3)
        centre = f.Mid() + (f.Height() / 2) * f.n;
    else
        centre = f.p[0] + (paramValues[0] / 2) * f.n;
}

void SolidEntity::GetPrismParameters(Vec3& centre, double sizes[3], int16_t& sides) const {
    double pyramid[4];
    GetPyramidParameters(centre, pyramid, sides);
    for (int i = 0; i < 3; ++i)
        sizes[i] = pyramid[i];
}

void SolidEntity::GetTorusParameters(Vec3& centre, double radii[2]) const {
    const PrimitiveFrame f(*this);
    radii[0] = paramValues[0];
    radii[1] = paramValues[1];
    if (FormOf(attributes.subtype, 150) == 3)
        centre = f.Mid() + (f.Height() / 2) * f.n;
    else
        centre = f.p[0];
}
