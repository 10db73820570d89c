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
    // A picture of the image file: its size in pixels, 0 by 0 when the file cannot be read.
    explicit RasterMarkerEntity(const char16_t* imagePath);
    // The four world corners of the screen-aligned picture between points 0 and 1 in the current view:
    // top left, top right, bottom right, bottom left. False without two points or a view.
    bool GetCorners(Vec3 corners[4]) const;

    SysBitmap* bitmap = nullptr; // the caller's; not owned here
    int16_t pixelWidth = 0;
    int16_t pixelHeight = 0;
    uint8_t displayMode = 1;
    int16_t textureWidth = 0;
    int16_t textureHeight = 0;
    uint32_t textureId = 0; // 0 while there is none
    float textureS0 = 0.0f; // the image's edges inside the texture: left, right, bottom, top
    float textureS1 = 1.0f;
    float textureT0 = 0.0f;
    float textureT1 = 1.0f;
};
