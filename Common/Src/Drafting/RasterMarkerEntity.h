// The raster marker (kind 26): a picture anchored at a 3D point and drawn aligned with the screen, at its
// own size, stretched between its two points, or as a 32 x 32 marker icon; its file record, picking,
// extents, transforms, undo and the placement of an image file.
#pragma once

#include "Files/DrawingFileName.h"
#include "Model/DrawingEntity.h"

#include <cstdint>

struct SysBitmap;

constexpr int kRasterMarkerKind = 26;

// Subtypes: where the picture is held.
constexpr uint8_t kRasterRawPixels = 1; // pixel data as stored, kept but never drawn
constexpr uint8_t kRasterBitmap = 2;    // a platform bitmap

// Display modes.
constexpr uint8_t kRasterShowImage = 1;
constexpr uint8_t kRasterShowIcon = 2; // also 0

// The fields that undo of the marker's own data saves and restores.
struct RasterMarkerData {
    int16_t pixelWidth = 0;
    int16_t pixelHeight = 0;
    uint8_t stretched = 1;
    uint8_t displayMode = kRasterShowImage;
    Vec3 xAxis{1, 0, 0};
    Vec3 yAxis{0, 1, 0};
};

class RasterMarkerEntity : public DrawingEntity {
public:
    RasterMarkerEntity();
    // A marker of the image file (LoadBitmapFile); an empty marker when the file cannot be read.
    explicit RasterMarkerEntity(const char16_t* imagePath);
    ~RasterMarkerEntity() override;

    // A marker of an image in hand, which it takes over: raw pixel data for subtype 1, a bitmap for
    // subtype 2. The creator sets the points.
    static RasterMarkerEntity* Create(void* image, int32_t length, uint8_t subtype,
                                      const DrawingFileName* file, int16_t width, int16_t height,
                                      uint8_t displayMode);

    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    void RecordUndo(int itemKind, intptr_t mode) override;
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    void Draw(int mode) override;

    // Every own field to its default (the axes from the current coordinate system), kind 26 with the
    // subtype and display mode given; the transparency byte cleared.
    void Init(uint8_t subtype, uint8_t displayMode);
    // Frees bitmap, pixel data and texture, then Init(2, 1).
    void ReleaseImage();
    // Reads the image file; 1 when a bitmap was made, else 0 with the marker unchanged.
    int16_t LoadBitmapFile(const char16_t* path);
    // The corners in the image's plane: P0, the foot of P1 on the x axis through P0, P1, the foot of P0
    // on the x axis through P1. False (nothing written) without an output or two points.
    bool GetCorners(Vec3 corners[4]) const;
    // A marker whose points have collapsed gets P1 back from its pixel size.
    void RepairExtent();
    void DrawCornerOutline();
    void DrawBitmap(int32_t left, int32_t top, int32_t right, int32_t bottom);
    SysBitmap* GetBitmap() const { return bitmap; }
    uint8_t GetDisplayMode() const { return displayMode; }
    void SetDisplayMode(uint8_t mode) { displayMode = mode; }
    RasterMarkerData GetData() const;
    void SetData(const RasterMarkerData& data);

    DrawingFileName fileName;
    int16_t pixelWidth = 0;
    int16_t pixelHeight = 0;
    uint8_t stretched = 1;
    uint8_t displayMode = kRasterShowImage;
    uint8_t* rawPixels = nullptr; // owned (AllocBlock)
    int32_t rawPixelBytes = 0;
    SysBitmap* bitmap = nullptr; // owned
    int32_t bitmapBytes = 0;
    Vec3 xAxis{1, 0, 0};
    Vec3 yAxis{0, 1, 0};
    int16_t textureWidth = 0;
    int16_t textureHeight = 0;
    uint32_t textureId = 0; // 0 while there is none
    float textureS0 = 0.0f; // the image's edges inside the texture: left, right, bottom, top
    float textureS1 = 1.0f;
    float textureT0 = 0.0f;
    float textureT1 = 1.0f;

private:
    // Deletes bitmap, pixel data and texture; the other fields stay as they are.
    void FreeImage();
};

// Places an image file as a raster marker at a point the user picks (kind 1 opening a file, kind 2 the
// text tools); one step of a command loop. 1 when a marker was placed.
int16_t PlaceRasterMarker(int16_t kind, const DrawingFileName& file);

// For the drawing reader's kind table: an empty marker that reads its record.
DrawingEntity* CreateRasterMarkerEntity();
