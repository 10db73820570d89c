// The mesh entity's arrays.
#include "Solids/MeshEntity.h"

#include "Foundation/Memory.h"
#include "Solids/FaceList.h"

#include <cstring>

namespace {

// Grows the block to hold count floats triples (reused when large enough) and fills it from the doubles.
Vec3f* StoreFloats(Vec3f*& block, int32_t& held, const double* xyz, int32_t count) {
    if (count <= 0)
        return nullptr;
    if (!block || held < count) {
        void* grown = ReallocBlock(block, size_t(count) * sizeof(Vec3f), 0);
        if (!grown)
            return nullptr;
        block = static_cast<Vec3f*>(grown);
    }
    held = count;
    for (int32_t i = 0; xyz && i < count; ++i)
        block[i] = Vec3f{float(xyz[3 * i]), float(xyz[3 * i + 1]), float(xyz[3 * i + 2])};
    return block;
}

} // namespace

MeshEntity::MeshEntity() {
    attributes.kind = 3;
    attributes.subtype = 1;
}

MeshEntity::~MeshEntity() {
    FreeBlock(normals);
    FreeBlock(meshPoints);
    FreeBlock(facets);
}

Vec3f* MeshEntity::SetPoints(const double* xyz, int32_t count) {
    return StoreFloats(meshPoints, meshPointCount, xyz, count);
}

Vec3f* MeshEntity::SetNormals(const double* xyz, int32_t count) {
    return StoreFloats(normals, normalCount, xyz, count);
}

void MeshEntity::SetFacets(const int32_t* records, int32_t count) {
    if (!records || count <= 0)
        return;
    const size_t bytes = size_t(count) * kFacetWords * sizeof(int32_t);
    if (!facets || facetCount < count) {
        void* grown = ReallocBlock(facets, bytes, 0);
        if (!grown)
            return;
        facets = static_cast<int32_t*>(grown);
    }
    std::memcpy(facets, records, bytes);
    facetCount = count;
}
