// The faceted VP file: one object of vertices, named marks and points that name vertices by position, and
// triangles; its reader, its writer and the zip archive the export leaves beside the file.
#pragma once

#include "Files/IndexedMesh.h"
#include "Foundation/String.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class DrawingEntity;
struct Vec3;

// A mark or point entry: the vertex that holds its position and its name (at most 4 characters).
struct VpNamedVertex {
    int32_t vertex = 0;
    String name;
};

// One object as the file gives it: vertices in the file's numbers (three a vertex), triangles by 0-based
// vertex position.
struct VpObject {
    String name;
    std::vector<double> vertices;
    std::vector<VpNamedVertex> marks;
    std::vector<VpNamedVertex> points;
    std::vector<IndexedFace> faces;
};

enum class VpRead {
    Read,
    NotVp,         // no vertices, no polygons or no object end
    Damaged,       // a count out of range, a list cut short, or a vertex or face line that is no entry
    VertexOutside, // a face, mark or point names a vertex the file does not hold
};

// Whether, from the current position, a "Vertices:" and a "Polygons:" line ("QPolygons:" does not count)
// come before an "ObjectEnd:" line. False at the end of the file without one, and for no file.
bool CheckVpFile(std::FILE* file);

// The object of an open file, read from its start; `fileSize` scales the progress shown.
VpRead ReadVpObject(std::FILE* file, long fileSize, VpObject& object);

// Whether a, b and c make a triangle: every side at least 1e-6 long and b not on the line of a and c.
bool IsProperTriangle(const Vec3& a, const Vec3& b, const Vec3& c);

// The object's lines for the entity (a mesh, solid or surface), with the drawing's landmark points as
// marks and its points "Sc1" to "Sc12" as points, in the drawing's unit.
void WriteVpObject(std::string& out, DrawingEntity* entity);

// The archive beside a VP file: the path cut after its last ".vp", that ".vp" made ".zip"; empty for a
// path without ".vp".
std::string VpArchivePath(const std::string& path);
