// The settings block of a drawing body and its preview picture: three colour planes, each run-length
// coded and then compressed with zlib.
#include "Files/DrawingFileSettings.h"

#include "Files/FileValues.h"
#include "Foundation/Memory.h"
#include "Model/AppState.h"
#include "Model/EntityRecord.h"
#include "Platform/SysBitmapPlanes.h"
#include "Platform/SysImages.h"
#include "Platform/WindowRecord.h"
#include "Views/WindowTable.h"

#include <zlib.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kPreviewWidth = 224;
constexpr int32_t kPreviewHeight = 206;

// The coded planes of one picture, freed with the holder.
struct Planes {
    uint8_t* data[3] = {nullptr, nullptr, nullptr};
    int32_t length[3] = {0, 0, 0};
    ~Planes() {
        for (uint8_t* plane : data)
            FreeBlock(plane);
    }
};

} // namespace

bool PreviewSizeOf(int32_t clientWidth, int32_t clientHeight, int32_t* width, int32_t* height) {
    if (clientWidth <= 0 || clientHeight <= 0)
        return false;
    // Compare the two scales without rounding: 224 / w <= 206 / h exactly when 224 h <= 206 w.
    if (static_cast<int64_t>(kPreviewWidth) * clientHeight <=
        static_cast<int64_t>(kPreviewHeight) * clientWidth) {
        *width = kPreviewWidth;
        *height = static_cast<int32_t>(static_cast<int64_t>(clientHeight) * kPreviewWidth / clientWidth);
    } else {
        *height = kPreviewHeight;
        *width = static_cast<int32_t>(static_cast<int64_t>(clientWidth) * kPreviewHeight / clientHeight);
    }
    if (*width < 1)
        *width = 1;
    if (*height < 1)
        *height = 1;
    return true;
}

void DrawingFileSettings::RenderPreview() {
    ClearPreview();
    // Records are found by window number: a record's slot in the table is no name.
    WindowRecord* window = nullptr;
    if (!FindCurrentWindowRecord(&window) || window->kind != 1)
        return;
    int32_t width = 0, height = 0;
    if (!PreviewSizeOf(window->right - window->left, window->bottom - window->top, &width, &height))
        return;
    const uint8_t white[3] = {255, 255, 255};
    preview = SYS_CaptureScreenRect(window->left, window->top, window->right, window->bottom, width, height,
                                    true, white);
}

void DrawingFileSettings::ClearPreview() {
    SYS_DeleteBitmap(&preview);
}

bool DrawingFileSettings::WritePreview(FILE* stream, int16_t type) {
    WriteValueGroupStart(stream, type, u"Preview Image Data");
    Planes planes;
    int32_t width = 0, height = 0;
    bool ok = preview &&
              EncodeBitmapPlanes(preview, &planes.data[0], &planes.data[1], &planes.data[2],
                                 &planes.length[0], &planes.length[1], &planes.length[2], &width, &height);
    // Compress all three first: a picture that cannot be stored whole is written as none.
    std::vector<Bytef> compressed[3];
    for (int i = 0; ok && i < 3; ++i) {
        const uLong size = static_cast<uLong>(std::abs(planes.length[i]));
        uLongf bound = compressBound(size);
        compressed[i].resize(bound);
        ok = compress2(compressed[i].data(), &bound, planes.data[i], size, Z_DEFAULT_COMPRESSION) == Z_OK;
        compressed[i].resize(bound);
    }
    if (!ok) {
        WriteLongValue(stream, type, 0);
        WriteValueGroupEnd(stream, type);
        return false;
    }
    WriteLongValue(stream, type, width);
    WriteLongValue(stream, type, height);
    for (int32_t length : planes.length)
        WriteLongValue(stream, type, length);
    for (const std::vector<Bytef>& plane : compressed) {
        WriteLongValue(stream, type, static_cast<int32_t>(plane.size()));
        WriteRawBytes(stream, type, plane.data(), static_cast<int>(plane.size()));
    }
    WriteValueGroupEnd(stream, type);
    return true;
}

bool DrawingFileSettings::ReadPreviewGroup(FILE* stream, int16_t type) {
    ClearPreview();
    const uint32_t failures = ValueReadFailureCount();
    ReadValueGroupStart(stream, type);
    const int32_t width = ReadLongValue(stream, type);
    if (width == 0) {
        ReadValueGroupEnd(stream, type);
        return ValueReadFailureCount() == failures;
    }
    const int32_t height = ReadLongValue(stream, type);
    if (width < 0 || height <= 0 || width > kMaxPreviewSide || height > kMaxPreviewSide)
        return false;
    const int32_t pixels = width * height;
    int32_t length[3];
    for (int32_t& n : length) {
        n = ReadLongValue(stream, type);
        // A coded plane is never longer than the plane, and a plain one is exactly the plane.
        if (n == 0 || n > pixels || (n < 0 && n != -pixels))
            return false;
    }
    std::vector<Bytef> planes[3];
    for (int i = 0; i < 3; ++i) {
        const int32_t stored = ReadLongValue(stream, type);
        const uLong size = static_cast<uLong>(std::abs(length[i]));
        // zlib never needs much more than its input, and the file must hold what the length claims.
        if (stored <= 0 || static_cast<uLong>(stored) > compressBound(size) + 64 ||
            !FileCanHold(stream, type, stored, 1, 2))
            return false;
        std::vector<Bytef> packed(static_cast<size_t>(stored));
        if (ReadRawBytes(stream, type, packed.data(), stored) != stored)
            return false;
        planes[i].resize(size);
        uLongf inflated = size;
        if (uncompress(planes[i].data(), &inflated, packed.data(), static_cast<uLong>(stored)) != Z_OK ||
            inflated != size)
            return false;
    }
    ReadValueGroupEnd(stream, type);
    if (ValueReadFailureCount() != failures)
        return false;
    int16_t kind = 0;
    return DecodeBitmapPlanes(planes[0].data(), planes[1].data(), planes[2].data(), length[0], length[1],
                              length[2], width, height, &preview, &kind);
}

SysBitmap* DrawingFileSettings::ReadPreview(FILE* stream, int16_t type) {
    if (!ReadPreviewGroup(stream, type))
        ClearPreview();
    return preview;
}
