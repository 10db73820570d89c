// Per-face facets of solids and surfaces.
#include "Solids/FaceList.h"

#include "Foundation/Geometry.h"
#include "Foundation/Vec3.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

namespace {

DynArray* Emptied(DynArray* array, int elementSize, int capacity) {
    if (!array)
        return new DynArray(elementSize, capacity > 0 ? capacity : 10);
    array->RemoveAll();
    return array;
}

} // namespace

FaceListClass* FaceListOf(DrawingEntity* entity) {
    if (!entity)
        return nullptr;
    if (entity->Kind() == 4)
        return static_cast<SolidEntity*>(entity)->faceList;
    if (entity->Kind() == 15)
        return static_cast<SurfaceEntity*>(entity)->faceList;
    return nullptr;
}

void PerFaceInfo::Reset(int32_t id, int pointCapacity, int normalCapacity, int facetCapacity) {
    faceId = id;
    points = Emptied(points, sizeof(Vec3f), pointCapacity);
    normals = Emptied(normals, sizeof(Vec3f), normalCapacity);
    facets = Emptied(facets, kFacetWords * sizeof(int32_t), facetCapacity);
}

int PerFaceInfo::AddPoint(const Vec3f& point) {
    int index = 0;
    if (points)
        points->Append(&point, &index);
    return index;
}

int PerFaceInfo::AddNormal(const Vec3f& normal) {
    int index = 0;
    if (normals)
        normals->Append(&normal, &index);
    return index;
}

void PerFaceInfo::AddFacet(const int32_t* record) {
    if (facets)
        facets->Append(record);
}

void PerFaceInfo::Clear() {
    faceId = -1;
    delete points;
    delete normals;
    delete facets;
    points = normals = facets = nullptr;
}

void FaceListClass::Clear() {
    FreeFacetData();
    delete faces;
    faces = nullptr;
}

void FaceListClass::FreeFacetData() {
    for (int i = 0; i < GetFaceCount(); ++i)
        delete Face(i);
    if (faces)
        faces->RemoveAll();
}

PerFaceInfo* FaceListClass::Face(int i) const {
    if (i < 0 || i >= GetFaceCount())
        return nullptr;
    return *static_cast<PerFaceInfo**>(faces->At(i));
}

PerFaceInfo* FaceListClass::FindFace(int32_t id, int* index) const {
    for (int i = 0; i < GetFaceCount(); ++i)
        if (Face(i)->faceId == id) {
            if (index)
                *index = i;
            return Face(i);
        }
    return nullptr;
}

PerFaceInfo* FaceListClass::BeginFace(int32_t id, int pointCapacity, int normalCapacity, int facetCapacity) {
    PerFaceInfo* face = FindFace(id);
    if (!face) {
        if (!faces)
            faces = new DynArray(sizeof(PerFaceInfo*), 10);
        face = new PerFaceInfo;
        faces->Append(&face);
    }
    face->Reset(id, pointCapacity, normalCapacity, facetCapacity);
    return face;
}

int FaceListClass::AddPoint(int32_t id, const Vec3f& point) {
    PerFaceInfo* face = FindFace(id);
    return face ? face->AddPoint(point) : 0;
}

int FaceListClass::AddPointXYZ(int32_t id, double x, double y, double z) {
    Vec3f point{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    return AddPoint(id, point);
}

int FaceListClass::AddNormal(int32_t id, const Vec3f& normal) {
    PerFaceInfo* face = FindFace(id);
    return face ? face->AddNormal(normal) : 0;
}

void FaceListClass::AddFacet(int32_t id, const int32_t* pointIndices, const int32_t* normalIndices) {
    PerFaceInfo* face = FindFace(id);
    if (!face)
        return;
    int32_t record[kFacetWords] = {};
    for (int i = 0; i < 4; ++i) {
        record[i] = pointIndices[i];
        record[4 + i] = normalIndices[i];
    }
    record[8] = id;
    face->AddFacet(record);
}

int32_t FaceListClass::GetFaceId(int i) const {
    PerFaceInfo* face = Face(i);
    return face ? face->faceId : -1;
}

int FaceListClass::GetFacePointCount(int32_t id) const {
    PerFaceInfo* face = FindFace(id);
    return face ? face->GetPointCount() : 0;
}

Vec3f* FaceListClass::GetFacePoints(int i) const {
    PerFaceInfo* face = Face(i);
    return face && face->points ? static_cast<Vec3f*>(face->points->GetData(nullptr)) : nullptr;
}

Vec3f* FaceListClass::GetFaceNormals(int i) const {
    PerFaceInfo* face = Face(i);
    return face && face->normals ? static_cast<Vec3f*>(face->normals->GetData(nullptr)) : nullptr;
}

int32_t* FaceListClass::GetFaceIndices(int i) const {
    PerFaceInfo* face = Face(i);
    return face && face->facets ? static_cast<int32_t*>(face->facets->GetData(nullptr)) : nullptr;
}

int FaceListClass::GetPointCount(int i) const {
    PerFaceInfo* face = Face(i);
    return face ? face->GetPointCount() : 0;
}

int FaceListClass::GetNormalCount(int i) const {
    PerFaceInfo* face = Face(i);
    return face ? face->GetNormalCount() : 0;
}

int FaceListClass::GetFacetCount(int i) const {
    PerFaceInfo* face = Face(i);
    return face ? face->GetFacetCount() : 0;
}

int AddFacetPoint(DrawingEntity* entity, int32_t faceId, const double* point, int* index) {
    FaceListClass* list = FaceListOf(entity);
    int at = list ? list->AddPointXYZ(faceId, point[0], point[1], point[2]) : 0;
    if (index)
        *index = at;
    return at;
}

int AddFacetNormal(DrawingEntity* entity, int32_t faceId, const Vec3f& normal, int* index) {
    FaceListClass* list = FaceListOf(entity);
    int at = list ? list->AddNormal(faceId, normal) : 0;
    if (index)
        *index = at;
    return at;
}

void AddFacetPolygon(DrawingEntity* entity, int32_t faceId, const int32_t* pointIndices,
                     const int32_t* normalIndices) {
    if (FaceListClass* list = FaceListOf(entity))
        list->AddFacet(faceId, pointIndices, normalIndices);
}

int16_t FacetNormalsAgree(const Vec3f* points, const Vec3f* normals) {
    Vec3 p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = {points[i].x, points[i].y, points[i].z};
    Vec3 plane;
    PlaneNormalFrom3Points(plane, p[0], p[1], p[2]);
    Vec3f sum{normals[0].x + normals[1].x + normals[2].x, normals[0].y + normals[1].y + normals[2].y,
              normals[0].z + normals[1].z + normals[2].z};
    Vec3f mean;
    sum.Normalize(mean);
    double dot = plane.x * mean.x + plane.y * mean.y + plane.z * mean.z;
    return dot >= 0 ? 1 : 0;
}
