// Normals of point sequences, entities and sets of entities; signed areas and centroids of planar
// polygons; point-in-polygon tests. Polygons are closed implicitly: the last point joins the first.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
struct Vec3;

// The normal from the first two usable, non-parallel edges (right-handed in their order); 1, or 0 when
// no two edges qualify (out then holds the last rejected cross product or is untouched). n >= 3.
int PolygonNormal(const Vec3* points, int n, Vec3& out);

// The signed area of the polygon measured in its own plane (about normal, or its PolygonNormal when
// normal is null), negative when the points run counter-clockwise about it; the centroid goes to
// centroid when given. 0 when no normal can be found (centroid untouched).
double PolygonAreaCentroid(const Vec3* points, const Vec3* normal, int n, Vec3* centroid);

// The unit normal of one entity: a curve's plane, a polygon's, a surface's or a directed solid's
// direction, a text's normal, else (0, 0, 1). 0 for a null entity or output, else 1 (a curve answers
// its plane's status).
int16_t GetEntityNormal(DrawingEntity* entity, Vec3* out);

// The midpoint of the entity's extents box in model coordinates; 1, or 0 (out untouched) when the entity
// has no extents box.
int16_t GetEntityBoxCentre(DrawingEntity* entity, Vec3* out);

// The normal of a set of entities (a pointer DynArray): the first entity that carries a plane, else the
// normal of points sampled along its curves, turned so that an outline parallel to x-y runs
// counter-clockwise about it. 1, or 0 when no normal can be found.
int ComputeEntityListNormal(const DynArray* list, Vec3& out);

// 1 when p lies inside the polygon, tested in the polygon's plane when normal is given, else in the
// current view (p then in the view's coordinates); 0 outside.
int IsPointInPolygon(const Vec3& p, const Vec3* normal, const Vec3* points, int n);

// The number of distinct points (1e-6 apart) where segment a-b crosses the closed polygon's edges,
// solved in the x-y plane.
int CountSegmentPolygonCrossings(const Vec3& a, const Vec3& b, const Vec3* points, int n);

// A working copy buffer for n points: the application state's scratch point buffer when they fit, else
// a buffer of this library's own grown to n. Valid until the next call; its content does not survive.
Vec3* ScratchPointsFor(int n);
