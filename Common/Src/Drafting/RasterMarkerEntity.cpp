// The raster marker's corners.
#include "Drafting/RasterMarkerEntity.h"

#include "Views/ViewRecord.h"

#include <algorithm>

RasterMarkerEntity::RasterMarkerEntity() {
    attributes.kind = kRasterMarkerKind;
}

// Minimal until the raster marker is built: image files are not read yet, so the picture has no size.
RasterMarkerEntity::RasterMarkerEntity(const char16_t*) : RasterMarkerEntity() {}

bool RasterMarkerEntity::GetCorners(Vec3 corners[4]) const {
    if (pointCount < 2 || !points || !gCurrentView)
        return false;
    Vec3 v[2] = {points[0], points[1]};
    gCurrentView->ProjectPoints(2, v);
    const double left = std::min(v[0].x, v[1].x), right = std::max(v[0].x, v[1].x);
    const double bottom = std::min(v[0].y, v[1].y), top = std::max(v[0].y, v[1].y);
    const double xs[4] = {left, right, right, left}, ys[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i)
        gCurrentView->ViewToWorld(xs[i], ys[i], v[0].z, &corners[i].x, &corners[i].y, &corners[i].z);
    return true;
}
