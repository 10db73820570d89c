// Elementary 3D geometry on points and vectors: planes, projections, intersections of lines, segments and
// planes, angles and directions, perpendicular axes, bounding boxes, triangles and tangent points.
// Angles are in degrees unless radians are said; normals are unit vectors unless said otherwise.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class DrawingEntity;

// Option bit of ExtendBoundingBox: project each point through the current view first.
constexpr uint8_t kBoxInViewCoordinates = 0x04;

// --- Planes ---

// Unit normal of (p1 - p0) x (p2 - p0); collinear points give (0, 0, 0).
Vec3& PlaneNormalFrom3Points(Vec3& out, const Vec3& p0, const Vec3& p1, const Vec3& p2);
Vec3f& PlaneNormalFrom3FloatPoints(Vec3f& out, const Vec3f& p0, const Vec3f& p1, const Vec3f& p2);
// Normal of the first usable triple of the four points (a quadrilateral that may repeat a corner).
Vec3& PlaneNormalFrom4Points(Vec3& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
// (p - planePoint) . normal.
double SignedPlaneDistance(const Vec3& p, const Vec3& normal, const Vec3& planePoint);
Vec3& ProjectPointToPlane(Vec3& out, const Vec3& p, const Vec3& normal, const Vec3& planePoint);
// Signed distance of p from the plane through o, a and b, positive on the side of (a - o) x (b - o).
double OrientationSign(const Vec3& p, const Vec3& a, const Vec3& o, const Vec3& b);
// out = (normal.x, normal.y, normal.z, d) with normal . p + d = 0 on the plane. Returns 1.
int MakePlaneEquation(const Vec3& planePoint, const Vec3& normal, double out[4]);

// --- Lines, segments and planes ---

// Projects p onto the line through a and b; returns the parameter t of out = a + t (b - a), unclamped.
double ProjectPointToLine(const Vec3& p, const Vec3& a, const Vec3& b, Vec3& out);
double ProjectPointToLineFloat(const Vec3f& p, const Vec3f& a, const Vec3f& b, Vec3f& out);
// out = t d, the part of v along d; returns t (0 for a zero direction).
double ProjectVectorOntoDirection(const Vec3& v, const Vec3& d, Vec3& out);
// Where the line meets the plane; a line parallel to the plane gives its own point.
Vec3& IntersectLinePlane(Vec3& out, const Vec3& linePoint, const Vec3& lineDirection, const Vec3& planeNormal,
                         const Vec3& planePoint);
// 1 with the crossing point when a and b lie on opposite sides (or exactly one lies on the plane), else 0.
int IntersectSegmentPlane(const Vec3& a, const Vec3& b, const Vec3& planePoint, const Vec3& normal,
                          Vec3& out);
// Intersection of segments pair[0]-pair[1] and pair[2]-pair[3], solved in one coordinate plane:
// planeMode 0 picks it from the segments, 1 (y, z), 2 (x, z), 3 (x, y), 4 the current view's plane.
// out is the point on the first segment; outParams (if given) receives t on the first and s on the second.
// Returns 0 for parallel, collinear or degenerate input, or, unless unbounded, when the point lies off
// either segment.
int IntersectSegments(const Vec3* pair, Vec3& out, double* outParams, int planeMode, int unbounded);
int ArePointsCollinear(const Vec3& a, const Vec3& m, const Vec3& b);
int ArePointsCollinearFloat(const Vec3f& a, const Vec3f& m, const Vec3f& b);

// --- Angles and directions ---

// Counter-clockwise angle about normal from (p1 - vertex) to (p2 - vertex), in [0, 360).
double AngleAtVertex(const Vec3& p1, const Vec3& vertex, const Vec3& p2, const Vec3& normal);
// Counter-clockwise angle about the work plane's Z axis that turns b - a onto the work plane's X axis.
double WorkPlaneAngle(const Vec3& a, const Vec3& b);
// Azimuth in [0, 360) and elevation in [-90, 90] of a direction; nothing when an output is missing.
void DirectionToAngles(const Vec3& v, double* azimuth, double* elevation);
Vec3& AnglesToDirection(Vec3& out, double azimuth, double elevation);
// Angle of v in the coordinate plane across its smallest component.
double VectorPlaneAngle(const Vec3& v);
// inOut becomes the point at distance from p along the work plane's X axis turned by angle about its Z
// axis; a distance of exactly 0 keeps the distance from p to inOut.
void PolarPointInWorkPlane(const Vec3& p, Vec3& inOut, double distance, double angle);
// Two unit axes x and y with (x, y, d) a right-handed frame. Returns 1.
int MakePerpendicularAxes(const Vec3& d, Vec3& x, Vec3& y);

// --- Bounding boxes (an empty box is min 1e12, max -1e12) ---

void ExtendBoundingBox(const Vec3* points, int n, int reset, uint8_t options, Vec3& min, Vec3& max);
void ExtendBoundingBoxFloat(const Vec3f* points, int n, int reset, uint8_t options, Vec3& min, Vec3& max);
// The eight corners, bottom (y min) face first; 0 when out is null.
int MakeBoxCorners(const Vec3& min, const Vec3& max, Vec3* out);
int BoxOfCorners(const Vec3* corners, Vec3* min, Vec3* max);
// The midpoint of the entity's world extents; 1, or 0 when the entity has no extents record.
int GetExtentsCentre(const DrawingEntity* entity, Vec3& out);

// --- Triangles (three Vec3 t0, t1, t2) ---

double TriangleArea(const Vec3* t);
// Twice-halved cross product in the x-y plane; counter-clockwise triangles give a negative value.
double SignedTriangleArea2D(const Vec3* t);
// 0 outside, 1 inside, 2 on an edge.
int PointInTriangle(const Vec3& p, const Vec3* t);
int PointInTriangle2D(const Vec3& p, const Vec3* t);
// Barycentric weights of p; 1, or 0 with 1/3 each for a degenerate triangle.
int TriangleWeights(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c, double& wa, double& wb,
                    double& wc);

// --- Tangent points ---

// The two points where lines from p touch the circle; 0 when p lies inside or at the centre.
int CircleTangentPoints(const Vec3& normal, const Vec3& centre, double radius, const Vec3& p, Vec3* out);
// The same for an ellipse with semi-axis a along xAxis and b across it.
int EllipseTangentPoints(const Vec3& normal, const Vec3& centre, const Vec3& xAxis, double a, double b,
                         const Vec3& p, Vec3* out);
