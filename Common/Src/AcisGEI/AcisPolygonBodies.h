// Kernel bodies made straight from polygon data: one planar face per triangle or quadrilateral, for
// surfaces made from picked points, for meshes turned into solids and for the triangles of hidden-line
// views.
#pragma once

#include <cstdint>
#include <functional>

class BODY;
class DrawingEntity;
struct Vec3f;

// A sheet body of the triangle; its face normal follows the corner order by the right-hand rule. Null
// when it cannot be made (collinear or coincident corners); nothing is left behind then.
BODY* AcisBodyFromTriangle(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2);
// The same for a quadrilateral, its plane fixed by the first three corners.
BODY* AcisBodyFromQuad(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2, const Vec3f& p3);

// Triangles gathered into one body, each a separate face until healing joins them.
struct TriangleAccumulator {
    BODY* body = nullptr;
};
// Adds the triangle's body to the accumulator's; 1, or 0 when the triangle's body could not be made.
int16_t AcisAddTriangleToBody(TriangleAccumulator* accumulator, const Vec3f& p0, const Vec3f& p1,
                              const Vec3f& p2);
// Hands the triangles of a mesh entity's polygons to `add` in order: (P0, P1, P2) and, for a
// quadrilateral, (P2, P3, P0), each unless its corners are collinear; polygons that name points outside
// the mesh are skipped. Stops when `add` answers false, and then answers false. The number of polygons
// goes to *polygons when given.
bool ForEachMeshTriangle(DrawingEntity* mesh,
                         const std::function<bool(const Vec3f&, const Vec3f&, const Vec3f&)>& add,
                         int32_t* polygons = nullptr);
// One body of a mesh entity's polygons (collinear triangles skipped), healed into a closed body in modes
// 0 and 1 (1 with the healing's first switch), a closed or open one in mode 2; other modes and a mesh of
// one polygon are not healed. Cleaned. Null on any failure.
BODY* AcisBodyFromMeshEntity(DrawingEntity* mesh, int mode);
// Binds the mesh's body to the target entity: 2 when its volume is positive, 1 when not, 0 on failure.
int16_t AcisMeshToBody(DrawingEntity* mesh, DrawingEntity* target, int mode);
// Binds a triangle's (quadrilateral's) sheet body to the entity; 1, or 0 without an entity, for collinear
// corners or when the body cannot be made. A triangle also resets a solid's display style.
int16_t AcisMakeTriangleSurface(DrawingEntity* entity, const Vec3f& p0, const Vec3f& p1, const Vec3f& p2);
int16_t AcisMakeQuadSurface(DrawingEntity* entity, const Vec3f& p0, const Vec3f& p1, const Vec3f& p2,
                            const Vec3f& p3);
