// The cut of a facet set (points and polygon records of ten words, as face lists and meshes keep them)
// by a plane: one segment per facet that the plane crosses.
#pragma once

#include <cstdint>

struct Vec3;
struct Vec3f;

// The segments where the plane through `point` with normal `normal` cuts the facets (records of ten
// words: point indices 0-3, the fourth -1 for a triangle), as pairs of points in a block of facet count x
// 48 bytes (AllocBlock) that the caller frees; the number of points through `outCount`. A facet lying in
// the plane, touching it at one corner or holding an index outside the point array gives no segment. 1,
// or 0 with no block when nothing is cut, the normal is zero or the block cannot be had.
int16_t SectionFacetsByPlane(const int32_t* facets, const Vec3f* points, int32_t facetCount,
                             int32_t pointCount, const Vec3& point, const Vec3& normal, Vec3** outPolyline,
                             int32_t* outCount);
