// The surface's display data: its display curves, the faceting of its body into the face list, the facet
// sink and the drawing.
#include "AcisGEI/AcisFacets.h"
#include "Foundation/Vec3.h"
#include "Solids/FaceList.h"
#include "Solids/SolidHistory.h"
#include "Solids/SurfaceEntity.h"
#include "Views/FacetSettings.h"

// Minimal until the surface's display is built: the facets of the face list are freed.
int16_t SurfaceEntity::FreeFacets() {
    FreeFlatFacets();
    if (faceList)
        faceList->FreeFacetData();
    facetMode = 1;
    return 1;
}

// Minimal until the surface's display is built: the surface's own facet modes come with it.
bool SurfaceEntity::Facet() {
    FacetSettings settings;
    GetFacetSettings(this, settings, nullptr);
    if (!faceList)
        faceList = new FaceListClass;
    if (AcisFacetEntity(this, settings, 0, 0) <= 0) {
        FreeFacets();
        return false;
    }
    facetMode = 0;
    return true;
}

int16_t SurfaceEntity::BeginFace(int32_t faceId, int pointCapacity, int facetCapacity, int normalCapacity) {
    FreeFlatFacets();
    if (!faceList)
        faceList = new FaceListClass;
    faceList->BeginFace(faceId, pointCapacity, normalCapacity, facetCapacity);
    return 1;
}

int SurfaceEntity::AddPoint(int32_t faceId, const Vec3f& point, int* index) {
    const int at = faceList ? faceList->AddPoint(faceId, point) : 0;
    if (index)
        *index = at;
    return at;
}

int SurfaceEntity::AddPointXYZ(int32_t faceId, double x, double y, double z, int* index) {
    const int at = faceList ? faceList->AddPointXYZ(faceId, x, y, z) : 0;
    if (index)
        *index = at;
    return at;
}

int SurfaceEntity::AddNormal(int32_t faceId, const Vec3f& normal, int* index) {
    const int at = faceList ? faceList->AddNormal(faceId, normal) : 0;
    if (index)
        *index = at;
    return at;
}

void SurfaceEntity::AddFacet(int32_t faceId, const int32_t* pointIndices, const int32_t* normalIndices) {
    if (faceList)
        faceList->AddFacet(faceId, pointIndices, normalIndices);
}

// Minimal until the surface's display curves are built: the display data count as built.
void SurfaceEntity::RegenGeometry(int mode, int arg1, int arg2) {
    displayState = kSurfaceDisplayBuilt;
    DrawingEntity::RegenGeometry(mode, arg1, arg2);
}

// Minimal until the surface's display curves are built: nothing to refresh.
void SurfaceEntity::EnsureCurveLists() {}

// Minimal until the surface's display is built: a surface without a body is regenerated first.
int16_t SurfaceEntity::EnsureDisplayData() {
    if (displayState == kSurfaceDisplayBuilt)
        return 1;
    if (displayState != kSurfaceDisplayNotBuilt)
        return 0;
    if (!body && bodyState != kSurfaceBodyLost)
        Regenerate();
    if (!body)
        return 0;
    RegenGeometry(1, 0, 0);
    return 1;
}

// Minimal until the surface's drawing is built: drawn as any entity.
void SurfaceEntity::Draw(int mode) {
    DrawingEntity::Draw(mode);
}

// Minimal until the surface's drawing is built: nothing drawn.
void SurfaceEntity::DrawDisplayCurves(int) {}

// Minimal until the control net is built: nothing drawn.
void SurfaceEntity::DrawControlNet(int) {}

// Minimal until the curvature combs are built: nothing drawn.
void SurfaceEntity::DrawCurvatureCombs(int) {}

// Minimal until the facet normals are drawn: nothing drawn.
void SurfaceEntity::DrawFacetNormals(int) {}

// Minimal until the facet section is built: no section curves.
int16_t SectionFacetsWithPlane(const Vec3&, const Vec3&, DrawingEntity*, DynArray*) {
    return 0;
}
