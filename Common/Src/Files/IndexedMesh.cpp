// Meshes of listed vertices and faces by vertex number.
#include "Files/IndexedMesh.h"

#include "Foundation/Geometry.h"
#include "Foundation/Vec3.h"
#include "Model/EntityList.h"
#include "Solids/MeshEntity.h"

#include <memory>
#include <new>

// MakeIndexedMesh reads vertices by these numbers without checking them, so faces from a file have
// to pass here first. With 8 vertices, 0 to 7 are valid.
bool FacesWithinVertices(const std::vector<IndexedFace>& faces, size_t vertexCount) {
    for (const IndexedFace& face : faces)
        for (int c = 0; c < 4; ++c) {
            // -1 marks a triangle, and only in the fourth place; in the first three it fails the
            // test below.
            if (c == 3 && face[3] == -1)
                continue;
            if (face[c] < 0 || size_t(face[c]) >= vertexCount)
                return false;
        }
    return true;
}

MeshEntity* MakeIndexedMesh(const std::vector<double>& vertices, const std::vector<IndexedFace>& faces) {
    // Numbers left over after the last full triple are ignored: 10 values make 3 vertices.
    const size_t vertexCount = vertices.size() / 3;
    // Ten 32-bit record numbers per face are 40 bytes, so this keeps the size of the records
    // within a signed 32-bit count.
    if (faces.empty() || vertexCount == 0 || faces.size() > size_t(INT32_MAX / 40) ||
        vertexCount > size_t(INT32_MAX / 12))
        return nullptr;
    std::vector<double> normals;
    std::vector<int32_t> records;
    normals.reserve(faces.size() * 3);
    records.reserve(faces.size() * 10);
    auto corner = [&](int32_t index) {
        return Vec3{vertices[3 * size_t(index)], vertices[3 * size_t(index) + 1],
                    vertices[3 * size_t(index) + 2]};
    };
    for (size_t f = 0; f < faces.size(); ++f) {
        const IndexedFace& face = faces[f];
        Vec3 normal;
        // The first three corners decide the normal; a fourth one off their plane does not change
        // it.
        PlaneNormalFrom3Points(normal, corner(face[0]), corner(face[1]), corner(face[2]));
        normals.insert(normals.end(), {normal.x, normal.y, normal.z});
        const int32_t n = static_cast<int32_t>(f);
        // All four corners share the face's one normal. Face 2 with corners 4 5 6 -1 is stored as
        // 4 5 6 -1 2 2 2 2 0 0.
        records.insert(records.end(), {face[0], face[1], face[2], face[3], n, n, n, n, 0, 0});
    }
    std::unique_ptr<MeshEntity> mesh(new (std::nothrow) MeshEntity);
    if (!mesh || !mesh->SetPoints(vertices.data(), static_cast<int32_t>(vertexCount)) ||
        !mesh->SetNormals(normals.data(), static_cast<int32_t>(faces.size())))
        return nullptr;
    mesh->SetFacets(records.data(), static_cast<int32_t>(faces.size()));
    // The stored count shows whether the facets were taken; on a mismatch the mesh is freed on
    // return.
    if (mesh->facetCount != static_cast<int32_t>(faces.size()))
        return nullptr;
    return mesh.release();
}

// Takes over the meshes, so the same list must not go to DeleteMeshes afterwards. Entries must not
// be null.
void AddMeshesToDrawing(const std::vector<MeshEntity*>& meshes) {
    for (MeshEntity* mesh : meshes) {
        if (!gDrawing) {
            mesh->DeleteThis(1);
            continue;
        }
        mesh->Regenerate();
        gDrawing->AddEntity(mesh);
    }
}

// For meshes that were never handed to AddMeshesToDrawing.
void DeleteMeshes(const std::vector<MeshEntity*>& meshes) {
    for (MeshEntity* mesh : meshes)
        mesh->DeleteThis(1);
}
