// The shared mesh tables of the 3D Studio import and the mesh source writer.
#include "Files/StudioMeshTables.h"

#include "Foundation/SafeMath.h"

#include <cmath>

// Collects points, faces and materials in one global set of tables and joins neighbouring faces in
// place. Faces refer to points by index, so a face's points must be stored before its normal is
// computed, and the normals must be there before MergeFacePairs runs. That pass hands adjacent
// table entries to TryMergeFaces, which lets IsConvexPolygon judge the joined loop, and then
// closes the gaps left in the face table.
StudioMeshTables gStudioTables;

namespace {

// The index is not checked. The reference holds only until the point table grows.
const MeshPointRecord& TablePoint(int32_t index) {
    return gStudioTables.points[size_t(index)];
}

} // namespace

void AddMeshPoint(const MeshPointRecord& point) {
    auto& points = gStudioTables.points;
    // Growing can move the storage before push_back reads `point`, so `point` must not be an
    // element of this table.
    if (points.size() == points.capacity())
        points.reserve(points.size() + 256);
    points.push_back(point);
}

void AddMeshFace(const MeshFaceRecord& face, size_t reserve) {
    auto& faces = gStudioTables.faces;
    if (faces.size() == faces.capacity())
        faces.reserve(faces.size() + (reserve ? reserve : 1));
    faces.push_back(face);
}

bool AddMeshMaterial(const MeshMaterialRecord& material) {
    if (FindMaterialIndex(material.name) >= 0) {
        gStudioTables.message.Format(u"Error: duplicate material name (%s)\n", material.name.c_str());
        return false;
    }
    auto& materials = gStudioTables.materials;
    if (materials.size() == materials.capacity())
        materials.reserve(materials.size() + 32);
    materials.push_back(material);
    return true;
}

int32_t FindMaterialIndex(const std::string& name) {
    const auto& materials = gStudioTables.materials;
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i].name == name)
            return int32_t(i);
    return -1;
}

void ComputeFaceNormal(MeshFaceRecord& face) {
    double nx = 0, ny = 0, nz = 0;
    for (int32_t k = 0; k < face.vertexCount; ++k) {
        const MeshPointRecord& p = TablePoint(face.points[(k + face.vertexCount - 1) % face.vertexCount]);
        const MeshPointRecord& c = TablePoint(face.points[k]);
        // The counterclockwise triangle (0,0,0), (1,0,0), (0,1,0) seen from +z gives nz = -1.
        // IsConvexPolygon relies on this sign.
        nx += (p.z + c.z) * (c.y - p.y);
        ny += (p.x + c.x) * (c.z - p.z);
        nz += (p.y + c.y) * (c.x - p.x);
    }
    const double length = SafeSqrt(nx * nx + ny * ny + nz * nz);
    // A loop without area keeps the zero normal instead of dividing by zero.
    if (length > 0) {
        nx /= length;
        ny /= length;
        nz /= length;
    }
    face.nx = nx;
    face.ny = ny;
    face.nz = nz;
}

void FreeStudioTables() {
    // The settings and the last message stay as they are.
    gStudioTables.points = {};
    gStudioTables.faces = {};
    gStudioTables.materials = {};
}

bool IsConvexPolygon(const MeshFaceRecord& face) {
    const int32_t n = face.vertexCount;
    for (int32_t k = 0; k < n; ++k) {
        const MeshPointRecord& p = TablePoint(face.points[(k + n - 2) % n]);
        const MeshPointRecord& q = TablePoint(face.points[(k + n - 1) % n]);
        const MeshPointRecord& r = TablePoint(face.points[k]);
        const double ax = p.x - q.x, ay = p.y - q.y, az = p.z - q.z;
        const double bx = r.x - q.x, by = r.y - q.y, bz = r.z - q.z;
        const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
        // The product is not normalised, so it grows with the edges: perpendicular edges of length
        // 1 give 1, those of 0.3 give 0.09 and are refused. A straight corner gives 0 and is
        // refused too.
        if (face.nx * cx + face.ny * cy + face.nz * cz < 0.1)
            return false;
    }
    return true;
}

bool TryMergeFaces(const MeshFaceRecord& a, const MeshFaceRecord& b, MeshFaceRecord& merged) {
    if (a.material != b.material)
        return false;
    if (std::fabs(a.nx - b.nx) + std::fabs(a.ny - b.ny) + std::fabs(a.nz - b.nz) >
        gStudioTables.faceMergeTolerance)
        return false;
    // Only two faces of at most four points each are ever merged, so the result fits the eight slots.
    if (a.vertexCount + b.vertexCount - 2 > 8)
        return false;
    for (int32_t i = 0; i < a.vertexCount; ++i) {
        const int32_t ia = (i + a.vertexCount - 1) % a.vertexCount; // the edge g -> h, from the last point
        const int32_t g = a.points[ia], h = a.points[i];
        for (int32_t j = 0; j < b.vertexCount; ++j) {
            const int32_t jb = (j + b.vertexCount - 1) % b.vertexCount;
            // Neighbours with the same winding run along their common edge in opposite directions,
            // so B must hold it as h -> g.
            if (b.points[jb] != h || b.points[j] != g)
                continue;
            // `merged` must be a record apart from `a`, whose count is still read below. It is
            // filled even when the convexity test then fails.
            merged = a;
            merged.vertexCount = 0;
            for (int32_t k = 0; k < a.vertexCount; ++k) {
                // With a = {1,2,3} and b = {1,3,4} the edge is 3 -> 1: the loop copies 1, 2, 3,
                // then adds b's 4, making {1,2,3,4}.
                merged.points[merged.vertexCount++] = a.points[k];
                if (k != ia)
                    continue;
                // B's points after g up to h, h left out.
                for (int32_t m = 1; m < b.vertexCount; ++m) {
                    const int32_t point = b.points[(j + m) % b.vertexCount];
                    if (point == h)
                        break;
                    merged.points[merged.vertexCount++] = point;
                }
            }
            merged.nx = (a.nx + b.nx) / 2;
            merged.ny = (a.ny + b.ny) / 2;
            merged.nz = (a.nz + b.nz) / 2;
            return IsConvexPolygon(merged);
        }
    }
    return false;
}

void MergeFacePairs() {
    auto& faces = gStudioTables.faces;
    // Writing i + 1 < size avoids the wrap-around that size - 1 would have on an empty table.
    for (size_t i = 0; i + 1 < faces.size();) {
        MeshFaceRecord merged;
        if (TryMergeFaces(faces[i], faces[i + 1], merged)) {
            faces[i] = merged;
            // A count of 0 marks the face for removal; stepping by two keeps the new face out of
            // further merges.
            faces[i + 1].vertexCount = 0;
            i += 2;
        } else {
            i += 1;
        }
    }
    size_t kept = 0;
    // `kept` never passes the face being read, so the table compacts in place and keeps its order.
    for (const MeshFaceRecord& face : faces)
        if (face.vertexCount > 0)
            faces[kept++] = face;
    faces.resize(kept);
}
