// The display facets of a solid's or surface's body kept per face (points, corner normals and polygon
// records of ten words), and the calls through which the kernel's faceting fills them.
#pragma once

#include "Foundation/DynArray.h"
#include "Model/RgbColor.h"

#include <cstdint>
#include <cstdio>
#include <string>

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
    // Takes the id and colour and copies the three arrays.
    PerFaceInfo(const PerFaceInfo& other);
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
    // The "PerFaceInfo" group. Read: 1; 0 for a version other than 1 (the group end read, the record left
    // empty) and for a damaged or cut-short group (the reader's place in the file is then lost).
    int16_t Write(std::FILE* file, int16_t encoding) const;
    int16_t Read(std::FILE* file, int16_t encoding);

    int32_t faceId = -1;
    RgbColor colour{255, 255, 255};
    DynArray* points = nullptr;  // Vec3f
    DynArray* normals = nullptr; // Vec3f
    DynArray* facets = nullptr;  // kFacetWords int32_t each
};

// The facets of a body kept face by face, with flat buffers that hand them out as one mesh.
class FaceListClass {
public:
    FaceListClass() = default;
    ~FaceListClass() { Clear(); }
    // A copy of every face; the flat buffers are not copied.
    FaceListClass(const FaceListClass& other);
    FaceListClass& operator=(const FaceListClass&) = delete;

    // Deletes every face and the face array and frees the flat buffers.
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
    // By face id: the first element of the face's array (null when the face is missing), and the counts.
    Vec3f* GetFacePointsById(int32_t id) const;
    Vec3f* GetFaceNormalsById(int32_t id) const;
    int32_t* GetFaceFacetsById(int32_t id) const;
    int GetPointCountById(int32_t id) const;
    int GetNormalCountById(int32_t id) const;
    int GetFacetCountById(int32_t id) const;

    // The totals over all faces; with all three array pointers given, every face copied in face order
    // into the list's own flat buffers with its indices raised by the points and normals before it. The
    // buffers stay the list's: valid until the next copy or until the list is cleared.
    void CopyFacets(int32_t* pointTotal, int32_t* facetTotal, int32_t* normalTotal, Vec3f** outPoints,
                    Vec3f** outNormals, int32_t** outFacets);

    // The "FaceListClass" chunk. Read appends the faces read: 1; 0 for a version other than 1, and for a
    // damaged list, whose reading stops at the damage (the caller's place in the file is then lost).
    int16_t Write(std::FILE* file, int16_t encoding) const;
    int16_t Read(std::FILE* file, int16_t encoding);

    DynArray* faces = nullptr; // PerFaceInfo pointers in the order begun

private:
    PerFaceInfo* Face(int i) const;
    void FreeFlatBuffers();

    Vec3f* flatPoints_ = nullptr;
    Vec3f* flatNormals_ = nullptr;
    int32_t* flatFacets_ = nullptr;
};

// The face list stored in an entity record as one zlib-packed block: the uncompressed and compressed
// sizes and the stream of the "FaceListClass" chunk written in the drawing's encoding. Write: 1, or 0 after
// writing the failure form (two zero sizes). Read fills the existing list: 1 loaded; 0 nothing loaded (the
// failure form, sizes the file cannot hold); -1 a stream that does not unpack to a whole chunk.
int16_t WriteFaceListCompressed(const FaceListClass* faceList, std::FILE* file, int16_t encoding);
// The chunk that the packed block holds before packing; false when the list could not be written.
bool FaceListChunk(const FaceListClass* faceList, int16_t encoding, std::string& chunk);
int16_t ReadFaceListCompressed(FaceListClass** faceList, std::FILE* file, int16_t encoding);

// The facets of a mesh, solid or surface as one mesh. Every output is cleared first and may be null.
// Solids and surfaces are faceted first with mode 1 or while their face list is empty; the arrays belong
// to the entity.
void GetEntityFacets(DrawingEntity* entity, int32_t** facets, int32_t* pointCount, int32_t* facetCount,
                     int32_t* normalCount, Vec3f** points, Vec3f** normals, int mode);
// The point and facet totals of a mesh, solid or surface, or of a group's members that are not erased.
void GetEntityFacetsByFace(DrawingEntity* entity, int32_t* pointTotal, int32_t* facetTotal);
// Negates every normal and reverses every facet's corners, face by face.
void ReverseEntityFacets(DrawingEntity* entity);
void NegateVectors(int32_t count, Vec3f* vectors);
// A triangle swaps corners 0 and 2, a quad 0 and 3 and 1 and 2; the normal indices follow.
void ReverseFacetWinding(int32_t count, int32_t* facets);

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
