// The solid entity.
#include "Solids/SolidEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFacets.h"
#include "AcisGEI/AcisTransform.h"
#include "Drafting/PolylineDrawing.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Solids/FaceList.h"
#include "Views/CoordSystem.h"
#include "Views/FacetSettings.h"
#include "Views/RenderOptions.h"
#include "Views/ShadedDisplay.h"

#include <cmath>
#include <vector>

SolidEntity::SolidEntity() {
    attributes.kind = 4;
    xAxis.Set(1, 0, 0);
    yAxis.Set(0, 1, 0);
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(xAxis);
        gCurrentCoordSystem->GetYAxis(yAxis);
    }
}

SolidEntity::~SolidEntity() {
    AcisDeleteBody(this);
    delete faceList;
}

// Minimal until solid entities are built: it will also free the flat facet caches.
int16_t SolidEntity::FreeFacets() {
    if (faceList)
        faceList->FreeFacetData();
    facetMode = 1;
    return 1;
}

// Minimal until solid entities are built: it will also free the flat facet caches.
int16_t SolidEntity::BeginFaceFacets(int32_t faceId, int pointCapacity, int polygonCapacity,
                                     int normalCapacity) {
    if (!faceList)
        faceList = new FaceListClass;
    faceList->BeginFace(faceId, pointCapacity, normalCapacity, polygonCapacity);
    return 1;
}

void SolidEntity::Draw(int) {
    const int mode = gRenderOptions ? gRenderOptions->DrawingMode : 1;
    if (gAppState && gAppState->directDraw && IsShadedMode(mode)) {
        DrawEntityShaded(this, mode);
        return;
    }
    ENTITY* kernelEntity = AcisGetEntity(this);
    if (!kernelEntity)
        return;
    // The body's edges are sampled once into the float polylines and drawn from there.
    if (floatPointCount < 1) {
        const Vec3 none{0, 0, 0};
        SetFloatPoints(&none, 0, 1);
        AcisDrawEntity(kernelEntity, this);
    }
    SetEntityDrawPen(this, kDrawNormal, nullptr);
    const int32_t lines = floatPointCount > 0 ? int32_t(floatPoints[0].x) : 0;
    std::vector<Vec3> scratch;
    for (int32_t line = 0, at = 1; line < lines && at < floatPointCount; ++line) {
        const int32_t count = int32_t(floatPoints[at].x);
        if (count < 0 || count > floatPointCount - at - 1)
            break;
        scratch.resize(size_t(count));
        for (int32_t k = 0; k < count; ++k)
            scratch[size_t(k)].FromFloats(floatPoints[at + 1 + k]);
        DrawPolyline(count, scratch.data(), nullptr, 2);
        at += 1 + count;
    }
}

void SolidEntity::AccumulateExtents(int, Vec3& minimum, Vec3& maximum) {
    if ((!faceList || faceList->GetFaceCount() == 0) && AcisGetEntity(this)) {
        FacetSettings settings;
        AcisFacetEntity(this, settings, 0, 0);
    }
    if (!faceList)
        return;
    for (int i = 0; i < faceList->GetFaceCount(); ++i) {
        const Vec3f* points = faceList->GetFacePoints(i);
        for (int k = 0; points && k < faceList->GetPointCount(i); ++k) {
            minimum.x = std::fmin(minimum.x, points[k].x), maximum.x = std::fmax(maximum.x, points[k].x);
            minimum.y = std::fmin(minimum.y, points[k].y), maximum.y = std::fmax(maximum.y, points[k].y);
            minimum.z = std::fmin(minimum.z, points[k].z), maximum.z = std::fmax(maximum.z, points[k].z);
        }
    }
}
