// The icon marker: its record, picking, drawing, transforms, copies and undo.
#include "Drafting/IconMarkerEntity.h"

#include "Drafting/MarkerRecord.h"
#include "Files/FileValues.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/Picking.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysImages.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <cstring>

namespace {

// Keeps a marker made of a point, a bitmap, a flag and a file reference, and treats it on screen
// as a square of fixed pixel size. Drawing and picking both build that square from points[0]
// through the current view, so a change to its size or corner has to reach both. Writing and
// reading walk the same sequence of fields, and reading commits to the entity after its last
// check. Undo saves the flag and byte count through a shared static block, and the points beside
// them. Copies share the bitmap by reference count.
constexpr int kBoxPixels = 20;

void DeleteSharedBitmap(SysBitmap* bitmap) {
    SYS_DeleteBitmap(&bitmap);
}

// Static, so that the pointer CaptureIconData returns outlives the call. The next capture
// overwrites it, so its contents must be used or copied before then.
IconMarkerData gCapturedIcon;

const void* CaptureIconData(DrawingEntity* entity) {
    if (!entity || entity->Kind() != kIconMarkerKind)
        return nullptr;
    const auto* marker = static_cast<IconMarkerEntity*>(entity);
    gCapturedIcon.iconFlag = marker->iconFlag;
    gCapturedIcon.bitmapBytes = marker->bitmapBytes;
    return &gCapturedIcon;
}

// A block whose length differs from the struct's is ignored and the marker stays as it is. The
// bytes go through a local copy, so the block needs no particular alignment.
void RestoreIconData(DrawingEntity* entity, const void* block, int32_t length) {
    if (!entity || entity->Kind() != kIconMarkerKind || !block || length != int32_t(sizeof(IconMarkerData)))
        return;
    IconMarkerData saved;
    std::memcpy(static_cast<void*>(&saved), block, sizeof saved);
    auto* marker = static_cast<IconMarkerEntity*>(entity);
    marker->iconFlag = saved.iconFlag;
    marker->bitmapBytes = saved.bitmapBytes;
}

} // namespace

IconMarkerEntity::IconMarkerEntity() {
    attributes.kind = kIconMarkerKind;
}

DrawingEntity* CreateIconMarkerEntity() {
    return new IconMarkerEntity;
}

// Drops this marker's share of the old image; copies that share it keep it alive. The image must
// not already belong to a marker, since a second shared_ptr built from the same raw pointer would
// free it twice. Null takes the plain reset, so the deleter is not called with null.
void IconMarkerEntity::SetBitmap(SysBitmap* image) {
    if (image)
        bitmap.reset(image, DeleteSharedBitmap);
    else
        bitmap.reset();
}

void IconMarkerEntity::Draw(int mode) {
    if (pointCount < 1 || !points || !gCurrentView)
        return;
    if (attributes.selected && mode == kDrawNormal)
        mode = kDrawHighlight;
    if (gAppState)
        gAppState->somethingDrawn = 1;
    int32_t x = 0, y = 0;
    gCurrentView->WorldToScreen(points[0].x, points[0].y, points[0].z, &x, &y);
    SetEntityDrawPen(this, mode, nullptr);
    if (mode == 2 || mode == -2)
        SYS_FillRect(5, x, y, x + kBoxPixels, y + kBoxPixels, 0);
    else if (mode == kDrawErase)
        SYS_FillRect(1, x, y, x + kBoxPixels, y + kBoxPixels, 0);
    if (attributes.displayFlags & 1)
        DrawVertexHandles(2, mode);
    if (!HighlightByColor() && (mode == kDrawHighlight || mode == -kDrawHighlight || attributes.selected))
        DrawEntityGrips(this, mode);
}

int16_t IconMarkerEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!request || !box || !record || pointCount < 1 || !points || !gCurrentView)
        return 0;
    if (request->vertexPass && PickVertices(this, request, box, record))
        return 1;
    int32_t x = 0, y = 0;
    gCurrentView->WorldToScreen(points[0].x, points[0].y, points[0].z, &x, &y);
    Vec3 corners[2] = {points[0], Vec3{}};
    // The far corner goes back from pixels to world, so the box covers the same screen area at
    // each zoom: a point at pixel (100, 50) gets its second corner from (120, 70).
    gCurrentView->ScreenToWorld(x + kBoxPixels, y + kBoxPixels, &corners[1].x, &corners[1].y, &corners[1].z);
    // The pick box is in view coordinates: the marker's box is taken there too.
    Vec3 lo, hi;
    ExtendBoundingBox(corners, 2, 1, kBoxInViewCoordinates, lo, hi);
    if (box->x0 > hi.x || box->x1 < lo.x || box->y0 > hi.y || box->y1 < lo.y)
        return 0;
    AddPickCandidate(record, this, 0, points[0], nullptr, kPickWhole);
    return 1;
}

void IconMarkerEntity::Transform(int mode, const ::Transform& transform, void*) {
    // With a marked vertex, mode 1 shifts the first marked one by the translation row of the
    // matrix, and modes 2 and 3 transform all points; other modes move nothing. Without marks each
    // mode transforms all points.
    if (vertexMarkCount > 0 && pointCount > 0) {
        if (mode == 1) {
            const int32_t v = vertexMarks[0].vertex;
            if (v >= 0 && v < pointCount)
                points[v] = points[v] + Vec3{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
        } else if (mode == 2 || mode == 3) {
            TransformPoints(pointCount, points, transform);
        }
    } else {
        TransformPoints(pointCount, points, transform);
    }
    if (mode != 3)
        MarkDependentsDirty(0, this, 1);
}

DrawingEntity* IconMarkerEntity::Duplicate(const ::Transform* transform) {
    Vec3 copied[2];
    const int32_t n = pointCount < 2 ? pointCount : 2;
    for (int32_t i = 0; i < n; ++i)
        copied[i] = points[i];
    if (transform)
        TransformPoints(n, copied, *transform);
    auto* copy = new IconMarkerEntity;
    copy->SetPoints(copied, n);
    copy->attributes.CopyWithNewId(&attributes);
    copy->attributes.kind = kIconMarkerKind;
    copy->fileName.Assign(fileName);
    copy->fileName.reserved = fileName.reserved;
    copy->iconFlag = iconFlag;
    copy->bitmapBytes = bitmapBytes;
    copy->bitmap = bitmap;
    return copy;
}

void IconMarkerEntity::RecordUndo(int itemKind, intptr_t mode) {
    if (!gUndoList || gUndoList->RecordCommonItem(this, itemKind, mode))
        return;
    if (itemKind == 7) {
        gUndoList->RecordData(this, CaptureIconData(this), int32_t(sizeof(IconMarkerData)), RestoreIconData,
                              CaptureIconData);
        gUndoList->RecordPoints(this);
    }
}

int16_t IconMarkerEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    const long start = BeginSizedRecord(file, encoding);
    // File version 8 gives record version 1, 9 gives 2. The version also selects the form of the
    // file reference, and ReadData derives the same choice from it.
    const int16_t version = fileVersion <= 8 ? 1 : 2;
    WriteShortValue(file, encoding, version);
    WriteMarkerFileReference(file, encoding, version == 2, fileName);
    WriteByteValue(file, encoding, iconFlag);
    WriteLongValue(file, encoding, bitmapBytes);
    if (bitmap)
        WriteEmbeddedBmp(file, encoding, bitmap.get());
    WriteLongValue(file, encoding, 0);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t IconMarkerEntity::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    const uint32_t failures = ValueReadFailureCount();
    // Taken before the size is read, because start plus size is the limit handed to the bitmap
    // reader.
    const long start = std::ftell(file);
    const int32_t size = ReadRecordSize(file, encoding);
    const int16_t version = ReadShortValue(file, encoding);
    if (version != 1 && version != 2)
        return kRecordNotThis;
    // Everything is read into locals, so a record refused below leaves the marker's fields
    // unchanged.
    DrawingFileName reference;
    ReadMarkerFileReference(file, encoding, version == 2, reference);
    const uint8_t flag = ReadByteValue(file, encoding);
    const int32_t bytes = ReadLongValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordNotThis;
    SysBitmap* image = nullptr;
    if (ReadEmbeddedBmp(file, encoding, start + long(size), &image) == EmbeddedBmpResult::Damaged)
        return kRecordNotThis;
    ReadLongValue(file, encoding);
    if (ValueReadFailureCount() != failures) {
        // No marker owns the image yet, so it has to be freed here.
        SYS_DeleteBitmap(&image);
        return kRecordNotThis;
    }
    fileName.Assign(reference);
    fileName.reserved = reference.reserved;
    iconFlag = flag;
    bitmapBytes = bytes;
    SetBitmap(image);
    return kRecordDone;
}
