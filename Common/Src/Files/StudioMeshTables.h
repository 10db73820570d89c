// The point, face and material tables that the 3D Studio import fills from a file and the mesh source
// writer fills from the drawing, with the face normal and the table operations both share.
#pragma once

#include "Foundation/String.h"

#include <cstdint>
#include <string>
#include <vector>

struct MeshPointRecord {
    double x = 0, y = 0, z = 0;
    double nx = 0, ny = 0, nz = 0;
};

struct MeshFaceRecord {
    int32_t material = -1; // -1: no material assigned yet
    double nx = 0, ny = 0, nz = 0;
    int32_t vertexCount = 0; // 3 for a read triangle, 4 after merging, at most 8
    int32_t points[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

struct MeshMaterialRecord {
    std::string name; // 8-bit text
    int32_t red = 0, green = 0, blue = 0;
};

// The module's one set of tables and settings; empty between operations.
struct StudioMeshTables {
    std::vector<MeshPointRecord> points;
    std::vector<MeshFaceRecord> faces;
    std::vector<MeshMaterialRecord> materials;
    bool mergeFaces = true;
    double faceMergeTolerance = 0.01;
    double pointMergeTolerance = 0.001;
    double scaleDivisor = 1.0;
    // Whether the mesh source writes its ".data" line.
    bool dataSection = true;
    // The last diagnostic, each replacing the one before.
    String message;
};

extern StudioMeshTables gStudioTables;

// Appends a record, growing the table by the rules of each (points by 256, materials by 32, faces by
// `reserve` when it needs room). AddMeshMaterial refuses (false) a name that a material has already.
void AddMeshPoint(const MeshPointRecord& point);
void AddMeshFace(const MeshFaceRecord& face, size_t reserve);
bool AddMeshMaterial(const MeshMaterialRecord& material);
// The index of the material of that name (byte-wise), or -1.
int32_t FindMaterialIndex(const std::string& name);
// The face's unit normal over its loop (Newell's, sign reversed); left unnormalised when zero. Every
// point index of the face must lie in the point table.
void ComputeFaceNormal(MeshFaceRecord& face);
// Empties the three tables and the texts they own.
void FreeStudioTables();

// Joins pairs of neighbouring faces into convex quads (one pass, each pair tried once).
void MergeFacePairs();
bool TryMergeFaces(const MeshFaceRecord& a, const MeshFaceRecord& b, MeshFaceRecord& merged);
bool IsConvexPolygon(const MeshFaceRecord& face);
