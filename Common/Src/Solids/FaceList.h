// The display facets of a solid's or surface's body kept per face (points, corner normals and polygon
// records of ten words), and the calls through which the kernel's faceting fills them.
#pragma once

#include "Foundation/DynArray.h"
#include "Model/RgbColor.h"

#include <cstdint>

class DrawingEntity;
struct Vec3;
struct Vec3f;

// One polygon: point indices 0-3 (3 is -1 for a triangle), normal indices 4-7, the face id, a pointer
// word (0).
constexpr int kFacetWords = 10;

// One face's facets; indices count from the face's own first point and normal.
class PerFaceInfo {
public:
    PerFaceInfo() = default;
    ~PerFaceInfo() { Clear(); }
    PerFaceInfo(const PerFaceInfo&) = delete;
    PerFaceInfo& operator=(const PerFaceInfo&) = delete;

    // A new record takes the id and gets arrays with these capacities; a used one takes the id and
    // empties its arrays.
    void Reset(int32_t id, int pointCapacity, int normalCapacity, int facetCapacity);
    int AddPoint(const Vec3f& point);
    int AddNormal(const Vec3f& normal);
    void AddFacet(const int32_t* record);
    int GetPointCount() const { return points ? points->GetCount() : 0; }
    int GetNormalCount() const { return normals ? normals->GetCount() : 0; }
    int GetFacetCount() const { return facets ? facets->GetCount() : 0; }
    void Clear();

    int32_t faceId = -1;
    RgbColor colour{255, 255, 255};
    DynArray* points = nullptr;  // Vec3f
    DynArray* normals = nullptr; // Vec3f
    DynArray* facets = nullptr;  // kFacetWords int32_t each
};

// Minimal until the face list is built whole: its file chunk, flat copies and copy constructor come then.
class FaceListClass {
public:
    FaceListClass() = default;
    ~FaceListClass() { Clear(); }
    FaceListClass(const FaceListClass&) = delete;
    FaceListClass& operator=(const FaceListClass&) = delete;

    // Deletes every face and the face array.
    void Clear();
    // Deletes every face; the array stays.
    void FreeFacetData();
    PerFaceInfo* FindFace(int32_t id, int* index = nullptr) const;
    // Empties the face with the id, or appends a new one; the face.
    PerFaceInfo* BeginFace(int32_t id, int pointCapacity, int normalCapacity, int facetCapacity);
    // Additions to a face that does not exist give 0 and store nothing.
    int AddPoint(int32_t id, const Vec3f& point);
    int AddPointXYZ(int32_t id, double x, double y, double z);
    int AddNormal(int32_t id, const Vec3f& normal);
    void AddFacet(int32_t id, const int32_t* pointIndices, const int32_t* normalIndices);

    int GetFaceCount() const { return faces ? faces->GetCount() : 0; }
    int32_t GetFaceId(int i) const;
    int GetFacePointCount(int32_t id) const;
    Vec3f* GetFacePoints(int i) const;
    Vec3f* GetFaceNormals(int i) const;
    int32_t* GetFaceIndices(int i) const;
    int GetPointCount(int i) const;
    int GetNormalCount(int i) const;
    int GetFacetCount(int i) const;

    DynArray* faces = nullptr; // PerFaceInfo pointers in the order begun

private:
    PerFaceInfo* Face(int i) const;
};

// The face list of a solid or surface (null for other kinds or before the first faceting).
FaceListClass* FaceListOf(DrawingEntity* entity);
// The facet sink of solids and surfaces: a point or normal appended to the face (its index; 0 when the
// entity has no face list or no such face), and a polygon record appended to it.
int AddFacetPoint(DrawingEntity* entity, int32_t faceId, const double* point, int* index = nullptr);
int AddFacetNormal(DrawingEntity* entity, int32_t faceId, const Vec3f& normal, int* index = nullptr);
void AddFacetPolygon(DrawingEntity* entity, int32_t faceId, const int32_t* pointIndices,
                     const int32_t* normalIndices);
// 1 when the plane through the three points faces the same way as the mean of the corner normals.
int16_t FacetNormalsAgree(const Vec3f* points, const Vec3f* normals);
