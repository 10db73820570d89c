// The icon marker (kind 29): a small marker at a point carrying a bitmap and a file reference, kept from
// drawing files and copied with the drawing; picked through a 20 x 20 pixel box at its point.
#pragma once

#include "Files/DrawingFileName.h"
#include "Model/DrawingEntity.h"

#include <cstdint>
#include <memory>

struct SysBitmap;

constexpr int kIconMarkerKind = 29;

// The fields that undo of the marker's own data saves and restores. The file reference and the bitmap
// are set only by reading and copying, so undo leaves them alone.
struct IconMarkerData {
    uint8_t iconFlag = 0;
    int32_t bitmapBytes = 0;
};

class IconMarkerEntity : public DrawingEntity {
public:
    IconMarkerEntity();

    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    void RecordUndo(int itemKind, intptr_t mode) override;
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    void Draw(int mode) override;

    SysBitmap* GetBitmap() const { return bitmap.get(); }
    // Gives the marker a bitmap of its own (taken over).
    void SetBitmap(SysBitmap* image);

    DrawingFileName fileName;
    uint8_t iconFlag = 0;
    // The image read from the file: a marker and its copies share it, and the last of them frees it.
    std::shared_ptr<SysBitmap> bitmap;
    int32_t bitmapBytes = 0; // stored in front of the image; kept as read
};

// For the drawing reader's kind table: an empty marker that reads its record.
DrawingEntity* CreateIconMarkerEntity();
