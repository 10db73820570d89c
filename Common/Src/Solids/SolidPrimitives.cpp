// The primitive solids' constructors.
#include "Solids/SolidPrimitives.h"

#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Solids/SolidRegeneration.h"

#include <cmath>
#include <vector>

namespace {

// The third point of form 3: point 1 raised by the height along direction 1 x direction 2, whose two
// directions become the solid's axes.
void SetThreePointForm(SolidEntity& solid, const Vec3& point0, const Vec3& point1, double height,
                       const Vec3& direction1, const Vec3& direction2) {
    // A negative height puts point 2 on the other side of point 1. The cross product is
    // normalised, so the directions need not be unit length: directions (2, 0, 0) and (0, 3, 0)
    // with height 4 still raise the point by 4 along z.
    const Vec3 points[3] = {point0, point1, point1 + height * UnitVector(Cross(direction1, direction2))};
    solid.SetPoints(points, 3);
    // The axes must be in place before the caller regenerates, because the rectangle of points 0
    // and 1 is measured along them.
    solid.SetWorkPlaneAxes(&direction1, &direction2);
}

// The default points of a form, of which the form keeps one, two or three.
void SetDefaultPoints(SolidEntity& solid, int form, const Vec3& second) {
    // Point 2 stands over point 0, not over point 1. PrimitiveFrame::Height takes only the part
    // along the normal, so with axes along x and y it still reads as a height of 0.5.
    const Vec3 points[3] = {{0, 0, 0}, second, {0, 0, 0.5}};
    solid.SetPoints(points, form < 1 ? 1 : form > 3 ? 3 : form);
}

// The height direction: form 2 along point 0 to point 1, forms 1 and 3 the work-plane normal.
Vec3& HeightDirection(const SolidEntity& solid, int form, Vec3& out) {
    // A form 2 solid holding fewer than two points falls through to the normal instead of reading
    // past its points.
    if (form == 2 && solid.pointCount >= 2)
        return out = UnitVector(solid.points[1] - solid.points[0]);
    return out = UnitVector(Cross(solid.xAxis, solid.yAxis));
}

// Turns a subtype into its form within a family: 142 in the family starting at 140 gives 142 - 140
// + 1 = 3.
int FormOf(const SolidEntity& solid, int first) {
    return solid.attributes.subtype - first + 1;
}

// Newell's normal of a polygon; (0, 0, 0) when it has no area.
Vec3 PolygonNormal(const std::vector<Vec3>& points) {
    // Each edge adds its share, and the modulo supplies the edge from the last point to the first.
    // A polygon that is already closed gives the same sum, since its repeated point makes an edge
    // of zero difference. The unit square (0,0), (1,0), (1,1), (0,1) sums to n.z = 2, twice its
    // area, so counter-clockwise corners point towards +z.
    Vec3 n{0, 0, 0};
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3& a = points[i];
        const Vec3& b = points[(i + 1) % points.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    // A zero sum is returned as it is, so that the caller can recognise a polygon without area by
    // its length.
    return n.Length() > 0 ? UnitVector(n) : n;
}

} // namespace

// --- Block ---

BlockSolid::BlockSolid(int subtype) {
    attributes.subtype = uint8_t(subtype);
    // Subtypes 120, 121 and 122 become forms 1, 2 and 3. In form 2 the points lie 0.5 apart, which
    // agrees with the stored height.
    SetDefaultPoints(*this, subtype - 119, Vec3{0.5, 0, 0});
    paramValues[0] = paramValues[1] = paramValues[2] = 0.5;
    Regenerate();
}

// The given point is the centre of the base, not of the body: GetBlockPlacement adds half the
// height along the normal, so a base at the origin with height 2 has its centre 1 above it.
BlockSolid::BlockSolid(const Vec3& baseCentre, double length0, double length1, double height) {
    attributes.subtype = 120;
    SetPoints(&baseCentre, 1);
    paramValues[0] = length0;
    paramValues[1] = length1;
    paramValues[2] = height;
    Regenerate();
}

// The height is not passed but measured between the points, which are the centres of the two end
// faces; length0 and length1 are the sides across that line.
BlockSolid::BlockSolid(const Vec3& point0, const Vec3& point1, double length0, double length1) {
    attributes.subtype = 121;
    const Vec3 points[2] = {point0, point1};
    SetPoints(points, 2);
    paramValues[0] = length0;
    paramValues[1] = length1;
    paramValues[2] = PointDistance(point0, point1);
    Regenerate();
}

// The two base lengths are not set here, since NormalisePrimitiveValues measures them from the
// rectangle of the two points along the given directions.
BlockSolid::BlockSolid(const Vec3& point0, const Vec3& point1, double height, const Vec3& direction1,
                       const Vec3& direction2) {
    attributes.subtype = 122;
    SetThreePointForm(*this, point0, point1, height, direction1, direction2);
    paramValues[2] = height;
    Regenerate();
}

// Serves the block, cylinder and cone families, whose subtypes start at 120, 140 and 160. The
// result is written to the caller's variable and returned by reference to it.
Vec3& PrimitiveDirection(const SolidEntity& solid, Vec3& out) {
    const int s = solid.attributes.subtype;
    const int first = s >= 160 ? 160 : s >= 140 ? 140 : 120;
    return HeightDirection(solid, FormOf(solid, first), out);
}

// Resizes about the body's centre. GetBlockPlacement gives that centre while SetBlockFromValues
// expects the base centre, hence the step back by half the new height: an upright block from 0 to
// 2 that is given height 4 runs from -1 to 3. The axis has to be read first, because the setter
// rewrites the points it comes from. The old sizes are read but not used.
void SetBlockSize(SolidEntity& block, double length, double width, double height) {
    double sizes[3];
    Vec3 centre, axis;
    GetBlockPlacement(&block, sizes, centre);
    PrimitiveDirection(block, axis);
    SetBlockFromValues(&block, centre - (height / 2) * axis, length, width, height);
}

Vec3& BlockSolid::GetDirection(Vec3& out) const {
    return PrimitiveDirection(*this, out);
}

// The sizes are the stored values, while the centre is worked out afresh from the points and axes
// according to the form.
void BlockSolid::GetSizeAndCentre(double sizes[3], Vec3& centre) const {
    GetBlockPlacement(this, sizes, centre);
}

void BlockSolid::SetSize(double length, double width, double height) {
    SetBlockSize(*this, length, width, height);
}

// --- Cylinder and cone ---

CylinderSolid::CylinderSolid(int subtype) {
    attributes.subtype = uint8_t(subtype);
    // The second point is diagonal so that form 3 has a rectangle with extent along both axes,
    // giving half extents of 0.25. In form 2 the same point lies about 0.707 from the origin, and
    // NormalisePrimitiveValues takes that distance as the height in place of the stored 0.5.
    SetDefaultPoints(*this, subtype - 139, Vec3{0.5, 0.5, 0});
    paramValues[0] = 0.5;
    paramValues[1] = 1;
    paramValues[2] = 0.5;
    paramValues[3] = 0.5;
    xAxis.Set(1, 0, 0);
    yAxis.Set(0, 1, 0);
    Regenerate();
}

CylinderSolid::CylinderSolid(const Vec3& base, double radius, double topRadius, double height) {
    attributes.subtype = 140;
    SetPoints(&base, 1);
    paramValues[0] = radius;
    // This value is the ratio of the second base radius to the first, so 1 makes the base
    // circular.
    paramValues[1] = 1;
    paramValues[2] = topRadius;
    paramValues[3] = height;
    Regenerate();
}

CylinderSolid::CylinderSolid(const Vec3& point0, const Vec3& point1, double radius, double topRadius) {
    // When the points are refused, the constructor sets no subtype, points or values and does not
    // regenerate; the returned 0 is not passed on.
    SetFromTwoPoints(point0, point1, radius, topRadius, 1);
}

// The radii come from the rectangle, so the ratio of 1 is only provisional. A rectangle of 4 by 2
// gives NormalisePrimitiveValues a radius of 2, a ratio of 0.5 and a top radius of 2.
CylinderSolid::CylinderSolid(const Vec3& point0, const Vec3& point1, double height, const Vec3& direction1,
                             const Vec3& direction2) {
    attributes.subtype = 142;
    SetThreePointForm(*this, point0, point1, height, direction1, direction2);
    paramValues[3] = height;
    paramValues[1] = 1;
    Regenerate();
}

int16_t CylinderSolid::SetFromTwoPoints(const Vec3& point0, const Vec3& point1, double radius,
                                        double topRadius, int16_t regenerate) {
    const double distance = PointDistance(point0, point1);
    // Tested before anything is written, so refused points leave the solid as it was.
    if (!IsPositiveReal(distance))
        return 0;
    attributes.subtype = 141;
    const Vec3 points[2] = {point0, point1};
    SetPoints(points, 2);
    paramValues[0] = radius;
    paramValues[1] = 1;
    paramValues[2] = topRadius;
    paramValues[3] = distance;
    // With regenerate 0 the result is 1 without a rebuild, and the caller has to regenerate later.
    // A failed rebuild gives 0, but by then the new points and values are already stored.
    return regenerate ? (Regenerate() > 0 ? 1 : 0) : 1;
}

Vec3& CylinderSolid::GetDirection(Vec3& out) const {
    return PrimitiveDirection(*this, out);
}

ConeSolid::ConeSolid(int subtype) {
    attributes.subtype = uint8_t(subtype);
    SetDefaultPoints(*this, subtype - 159, Vec3{0.5, 0.5, 0});
    paramValues[0] = 0.5;
    paramValues[1] = 1;
    // A top radius of 0 brings the cone to a point. NormalisePrimitiveValues leaves this value
    // alone for subtype 162, whereas for the cylinder's 142 it copies the base radius into it.
    paramValues[2] = 0;
    paramValues[3] = 0.5;
    xAxis.Set(1, 0, 0);
    yAxis.Set(0, 1, 0);
    Regenerate();
}

ConeSolid::ConeSolid(const Vec3& base, double radius, double height) {
    attributes.subtype = 160;
    SetPoints(&base, 1);
    paramValues[0] = radius;
    paramValues[1] = 1;
    paramValues[2] = 0;
    paramValues[3] = height;
    Regenerate();
}

ConeSolid::ConeSolid(const Vec3& point0, const Vec3& point1, double radius) {
    SetFromTwoPoints(point0, point1, radius, 1);
}

// The base radius and its ratio are measured from the rectangle, as for the three-point cylinder.
ConeSolid::ConeSolid(const Vec3& point0, const Vec3& point1, double height, const Vec3& direction1,
                     const Vec3& direction2) {
    attributes.subtype = 162;
    SetThreePointForm(*this, point0, point1, height, direction1, direction2);
    paramValues[3] = height;
    paramValues[1] = 1;
    Regenerate();
}

// Point 0 is the centre of the base and point 1 the tip, so swapping them turns the cone round.
// Refusal and return values follow CylinderSolid::SetFromTwoPoints.
int16_t ConeSolid::SetFromTwoPoints(const Vec3& point0, const Vec3& point1, double radius,
                                    int16_t regenerate) {
    const double distance = PointDistance(point0, point1);
    if (!IsPositiveReal(distance))
        return 0;
    attributes.subtype = 161;
    const Vec3 points[2] = {point0, point1};
    SetPoints(points, 2);
    paramValues[0] = radius;
    paramValues[1] = 1;
    paramValues[2] = 0;
    paramValues[3] = distance;
    return regenerate ? (Regenerate() > 0 ? 1 : 0) : 1;
}

Vec3& ConeSolid::GetDirection(Vec3& out) const {
    return PrimitiveDirection(*this, out);
}

// --- Ellipsoid ---

EllipsoidSolid::EllipsoidSolid(int subtype) {
    attributes.subtype = uint8_t(subtype);
    paramValues[0] = paramValues[1] = paramValues[2] = 1;
    // Subtype 165 needs a diagonal second point to span a rectangle, while 164 needs one at the
    // distance of its first semi-axis. Point 2 lies 1 above the diagonal point, and as the body
    // spans that whole rise, the third semi-axis becomes 0.5 when the values are normalised.
    const Vec3 points[3] = {{0, 0, 0}, subtype == 165 ? Vec3{1, 1, 0} : Vec3{1, 0, 0}, {1, 1, 1}};
    SetPoints(points, subtype == 163 ? 1 : subtype == 164 ? 2 : 3);
    Regenerate();
}

EllipsoidSolid::EllipsoidSolid(const Vec3& centre, double semiAxis0, double semiAxis1, double semiAxis2) {
    attributes.subtype = 163;
    SetPoints(&centre, 1);
    const double given[3] = {semiAxis0, semiAxis1, semiAxis2};
    // Sizes that are zero, negative or not a number become 1: (2, 0, -3) is stored as (2, 1, 1).
    for (int i = 0; i < 3; ++i)
        paramValues[i] = given[i] > 0 ? given[i] : 1;
    Regenerate();
}

// The axis carries both a direction and the first semi-axis as its length: centre (1, 0, 0) with
// axis (3, 0, 0) puts point 1 at (4, 0, 0) and stores 3.
EllipsoidSolid::EllipsoidSolid(const Vec3& axis, const Vec3& centre, double semiAxis1, double semiAxis2) {
    attributes.subtype = 164;
    const Vec3 points[2] = {centre, centre + axis};
    SetPoints(points, 2);
    paramValues[0] = axis.Length();
    paramValues[1] = semiAxis1;
    paramValues[2] = semiAxis2;
    // Has to follow SetPoints, since the axes are derived from points 0 and 1, and with fewer than
    // two points they would stay unchanged.
    SetAxesFromPoints();
    Regenerate();
}

EllipsoidSolid::EllipsoidSolid(const Vec3& point0, const Vec3& point1, const Vec3& point2,
                               const Vec3 axes[2]) {
    attributes.subtype = 165;
    // The first two values are replaced by the rectangle's half extents. The third stands as a
    // fallback when point 2 is level with point 1.
    paramValues[0] = paramValues[1] = paramValues[2] = 1;
    const Vec3 points[3] = {point0, point1, point2};
    SetPoints(points, 3);
    SetWorkPlaneAxes(&axes[0], &axes[1]);
    Regenerate();
}

// The result depends on the coordinate system current at the time of the call, as the second axis
// is taken perpendicular to the first within its plane. World axes serve when there is none.
void EllipsoidSolid::SetAxesFromPoints() {
    EllipsoidSetAxesFromPoints(this);
}

Vec3& EllipsoidSolid::GetCenter(Vec3& out) const {
    if (!points || pointCount < 1)
        return out.Set(0, 0, 0);
    // Except in subtype 165, point 0 is itself the centre.
    if (attributes.subtype != 165 || pointCount < 2)
        return out = points[0];
    // The top is rebuilt from the stored semi-axis rather than read from point 2, so two points
    // are enough. Points (0, 0, 0) and (2, 2, 0) with a third semi-axis of 1 give a top of (2, 2,
    // 2) and a centre of (1, 1, 1).
    const Vec3 top = points[1] + 2 * paramValues[2] * UnitVector(Cross(xAxis, yAxis));
    return out = 0.5 * (points[0] + top);
}

// Keeps the present form: the points are rewritten to suit the subtype, and for 165 the base is
// placed c below the given centre.
void EllipsoidSolid::SetCentreAndAxes(const Vec3& centre, double a, double b, double c) {
    SetEllipsoidFromValues(this, centre, a, b, c);
}

// --- Prism and pyramid ---

PrismSolid::PrismSolid(const Vec3& base, double radius, double divisor, double height, int16_t sides) {
    attributes.subtype = 135;
    SetPoints(&base, 1);
    // Prisms and pyramids keep their height in value 0, unlike cylinders and cones, which keep it
    // in value 3.
    paramValues[0] = height;
    paramValues[1] = radius;
    // Stored as a ratio that GetPyramidPlacement multiplies by the radius again: radius 2 with
    // divisor 4 gives 0.5 and a second size of 1. A zero divisor falls back on equal sizes.
    paramValues[2] = divisor != 0 ? radius / divisor : 1;
    optionWords[0] = sides;
    // A constructor cannot return the outcome of the rebuild, so it is kept in the solid for the
    // caller to check.
    regenerationResult = Regenerate();
}

PrismSolid::PrismSolid(const Vec3& point0, const Vec3& point1, double radius, double divisor, int16_t sides) {
    attributes.subtype = 136;
    const Vec3 points[2] = {point0, point1};
    SetPoints(points, 2);
    paramValues[0] = PointDistance(point0, point1);
    paramValues[1] = radius;
    paramValues[2] = divisor != 0 ? radius / divisor : 1;
    optionWords[0] = sides;
    regenerationResult = Regenerate();
}

PrismSolid::PrismSolid(const Vec3& point0, const Vec3& point1, double height, const Vec3& direction1,
                       const Vec3& direction2, int16_t sides) {
    attributes.subtype = 137;
    SetThreePointForm(*this, point0, point1, height, direction1, direction2);
    paramValues[0] = height;
    // Provisional values: for a rectangle of 6 by 3, NormalisePrimitiveValues makes them 3 and
    // 0.5.
    paramValues[1] = paramValues[2] = 1;
    optionWords[0] = sides;
    regenerationResult = Regenerate();
}

PyramidSolid::PyramidSolid(const Vec3& base, double radius, double height, int16_t sides) {
    attributes.subtype = 130;
    SetPoints(&base, 1);
    paramValues[0] = height;
    paramValues[1] = radius;
    paramValues[2] = 1;
    // A top size of 0 lets the sides meet in a point.
    paramValues[3] = 0;
    optionWords[0] = sides;
    regenerationResult = Regenerate();
}

PyramidSolid::PyramidSolid(const Vec3& point0, const Vec3& point1, double radius, int16_t sides) {
    attributes.subtype = 131;
    const Vec3 points[2] = {point0, point1};
    SetPoints(points, 2);
    // The height follows from the points, and coincident points store 0.
    paramValues[0] = PointDistance(point0, point1);
    paramValues[1] = radius;
    paramValues[2] = 1;
    paramValues[3] = 0;
    optionWords[0] = sides;
    regenerationResult = Regenerate();
}

// The base radius is not set here; it is measured as half the rectangle's extent along the first
// direction.
PyramidSolid::PyramidSolid(const Vec3& point0, const Vec3& point1, double height, const Vec3& direction1,
                           const Vec3& direction2, int16_t sides) {
    attributes.subtype = 132;
    SetThreePointForm(*this, point0, point1, height, direction1, direction2);
    paramValues[0] = height;
    paramValues[2] = 1;
    paramValues[3] = 0;
    optionWords[0] = sides;
    regenerationResult = Regenerate();
}

// --- Extruded polygon, sphere and torus ---

ExtrudedPolygonSolid::ExtrudedPolygonSolid(int32_t count, const Vec3* polygon, double length,
                                           double draftAngle) {
    // Set ahead of the checks, so a refused polygon still leaves a solid of this subtype, with no
    // points stored and no rebuild here.
    attributes.subtype = 110;
    if (count < 3 || !polygon)
        return;
    std::vector<Vec3> corners(polygon, polygon + count);
    const Vec3 normal = PolygonNormal(corners);
    if (normal.Length() == 0)
        return;
    // Closed in a copy of its own: the caller's array is never written past its end.
    if (PointDistance(corners.back(), corners.front()) > 0.001)
        corners.push_back(corners.front());
    // The stored count includes the closing point: a square given by four corners is held as five
    // points.
    SetPoints(corners.data(), int32_t(corners.size()));
    // Here the y axis is perpendicular to the polygon and opposes its normal, unlike the
    // primitives above, whose y axis lies in the base plane. Counter-clockwise corners in the xy
    // plane give (0, 0, -1), and reversing their order flips it.
    yAxis = -1.0 * normal;
    paramValues[0] = length;
    paramValues[1] = draftAngle;
    Regenerate();
}

// In this form the point is the centre of the ball, so the sphere reaches a radius below it as
// well as above.
SphereSolid::SphereSolid(const Vec3& centre, double radius) {
    attributes.subtype = 100;
    SetPoints(&centre, 1);
    paramValues[0] = radius;
    Regenerate();
}

// The major radius runs to the middle of the tube, so radii 3 and 1 give an outer radius of 4 and
// a hole of radius 2.
TorusSolid::TorusSolid(const Vec3& centre, double majorRadius, double minorRadius) {
    attributes.subtype = 150;
    SetPoints(&centre, 1);
    paramValues[0] = majorRadius;
    paramValues[1] = minorRadius;
    Regenerate();
}
