// Meshes read from files that list their vertices once and their faces by vertex number (the facet file,
// OBJ): the faces checked against the vertices, and the mesh entity made of both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class MeshEntity;

// A face of three corners (the fourth -1) or four, by 0-based vertex index.
using IndexedFace = std::array<int32_t, 4>;

// Whether every corner of every face names one of the vertices.
bool FacesWithinVertices(const std::vector<IndexedFace>& faces, size_t vertexCount);

// A mesh holding the vertices (three doubles each) as its points and the faces, each with one normal of
// its own, the plane normal of its first three corners. Faces must lie within the vertices. Null when
// there is no face or memory is short; the mesh is not in the drawing.
MeshEntity* MakeIndexedMesh(const std::vector<double>& vertices, const std::vector<IndexedFace>& faces);

// Each mesh regenerated and appended to the drawing (deleted when there is none).
void AddMeshesToDrawing(const std::vector<MeshEntity*>& meshes);
// Meshes a reader made before it found the file damaged, which never entered the drawing.
void DeleteMeshes(const std::vector<MeshEntity*>& meshes);
