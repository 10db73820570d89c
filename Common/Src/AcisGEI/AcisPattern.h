// Pattern features: a feature solid whose body is copies of a seed solid, or of the feature one of the
// seed's faces bounds, laid out in rows, rings, on a cylinder or sphere, along an edge or at listed places;
// and the pass of the bound body through a kernel file in the private temporary folder.
#pragma once

#include <cstdint>

class DrawingEntity;
class ENTITY;
class SolidEntity;
class outcome;
struct Vec3;

// The most places a listed-turn or listed-point pattern takes.
constexpr int kMostListedPlaces = 50;

// Rebuilds a pattern feature (subtypes 57 to 65) from its seed (link kind 130, n = 1) and parameters: 1
// when bound; 0 after one report when the pattern fails (the feature keeps its body), 0 silently without
// a seed or when the user stopped it.
int16_t AcisPatternDriver(SolidEntity* feature);

// The operations: each copies the seed's body (ids kept), patterns the face with the face id on it (-1: the
// whole copy), binds the copy to the feature and answers the outcome for the driver to report. A seed
// without a body fails with KERN_NULL_ENTITY and binds nothing.

// Rows along three vectors with their counts, or with the hexagonal flag a hexagonal grid in the plane
// across the third vector (rows along the first).
outcome AcisLinearPattern(DrawingEntity* seed, int32_t faceId, const Vec3 vectors[3], const int32_t counts[3],
                          int16_t hexagonal, SolidEntity* feature);
// `count` turns a whole turn apart about the line through `root` along `axis` (in/out: the normal of the
// axis face at its point nearest the root when the copy has that face). A count above 50 becomes 49.
outcome AcisListPattern(DrawingEntity* seed, int32_t faceId, int32_t axisFaceId, const Vec3& root, Vec3& axis,
                        int32_t count, SolidEntity* feature);
// Rings about `centre` (normal in/out as the list pattern's axis); with the polar flag a polar grid.
outcome AcisRadialPattern(DrawingEntity* seed, int32_t faceId, int32_t axisFaceId, const Vec3& centre,
                          Vec3& normal, int32_t count1, int32_t count2, double spacing, int16_t polar,
                          int32_t grid, SolidEntity* feature);
// About (count 1) and along (count 2) the axis of the copy's cylindrical face.
outcome AcisCylindricalPattern(DrawingEntity* seed, int32_t cylinderFaceId, int32_t faceId, int32_t count1,
                               int32_t count2, double spacing, int16_t hexagonal, SolidEntity* feature);
// Latitudes of the sphere through `root` about the centre of the seed's spherical face (the origin when
// that face is not spherical).
outcome AcisSphericalPattern(DrawingEntity* seed, int32_t faceId, int32_t sphereFaceId, const Vec3& root,
                             int32_t count, double spacing, SolidEntity* feature);
// Along the copy's edge with the id, or with edge id -1 along the curve entity; a curve that gives no edge
// fails with -1.
outcome AcisEdgePattern(DrawingEntity* seed, int32_t faceId, const Vec3& root, DrawingEntity* curve,
                        int32_t edgeId, int32_t count, SolidEntity* feature);
// Moves from the first point to each point (the first 50).
outcome AcisPointListPattern(DrawingEntity* seed, int32_t faceId, const Vec3* points, int32_t count,
                             SolidEntity* feature);

// Writes the body to "pattern.sab" in the private temporary folder (created afresh and exclusively) and
// reads it back; the file is removed after. The body read back, or the given one when nothing was read.
ENTITY* AcisRestorePatternBody(ENTITY* body);
