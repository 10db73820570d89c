// The raster marker (kind 26): a picture between two points, drawn screen-aligned, with the texture the
// shaded display keeps for it.
#pragma once

#include "Model/DrawingEntity.h"

#include <cstdint>

struct SysBitmap;

constexpr int kRasterMarkerKind = 26;

// Minimal until the raster marker is built (file record, image files, picking, window drawing): the
// picture, its size and the texture fields that the shaded display reads and keeps.
class RasterMarkerEntity : public DrawingEntity {
public:
    RasterMarkerEntity();
    // The four world corners of the screen-aligned picture between points 0 and 1 in the current view:
    // top left, top right, bottom right, bottom left. False without two points or a view.
    bool GetCorners(Vec3 corners[4]) const;

    SysBitmap* bitmap = nullptr; // the caller's; not owned here
    int16_t width = 0;           // pixels
    int16_t height = 0;
    int16_t displayState = 0;
    uint32_t textureId = 0; // 0: no texture yet
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    float textureS = 0; // the image's extent inside the texture
    float textureT = 0;
};
