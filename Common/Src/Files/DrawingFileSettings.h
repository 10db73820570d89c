// The settings block at the start of a native drawing body, with the drawing's preview picture.
#pragma once

#include "Files/DrawingFileName.h"
#include "Model/RgbColor.h"
#include "Platform/SysHandles.h"

#include <cstdint>
#include <cstdio>

// The largest side of a preview the reader accepts; a preview is at most 224 x 206.
constexpr int32_t kMaxPreviewSide = 2048;

class DrawingFileSettings {
public:
    DrawingFileSettings() = default;
    ~DrawingFileSettings() { ClearPreview(); }
    DrawingFileSettings(const DrawingFileSettings&) = delete;
    DrawingFileSettings& operator=(const DrawingFileSettings&) = delete;

    // The active window's client area, scaled to fit 224 x 206 keeping its proportions; no preview
    // without a window.
    void RenderPreview();
    // The "Preview Image Data" group: the size (0: none), the three coded plane sizes and each plane
    // compressed with zlib. False when the picture could not be coded or compressed (a width of 0 is
    // written then, so the file stays readable).
    bool WritePreview(FILE* file, int16_t type);
    // Reads the group; the picture (owned by the record too, until ClearPreview), or null when it has
    // none or is damaged.
    SysBitmap* ReadPreview(FILE* file, int16_t type);
    // Reads the group; false when the data are damaged (cut short, sizes the file or the picture cannot
    // hold, a plane that does not inflate to its size).
    bool ReadPreviewGroup(FILE* file, int16_t type);
    void ClearPreview();

    SysBitmap* preview = nullptr; // owned
    int16_t windowWidth = 0;
    int16_t windowHeight = 0;
    RgbColor background;
    uint8_t backgroundFlag = 0;
    uint8_t zoomExtents = 0;
    int16_t autoSpin = 0;
    int16_t asciiKernelData = 0;
    int16_t tutorialFile = 0;
    int16_t masterVersion = 0;
    int16_t miscFlags = 0; // bit 0: a preview follows the settings
    int16_t future = 0;
    DrawingFileName file;
};

// The size of the preview of a client area: the scale is the smaller of 224 / width and 206 / height,
// and the side that limits it is exactly 224 or 206. False for an empty area.
bool PreviewSizeOf(int32_t clientWidth, int32_t clientHeight, int32_t* width, int32_t* height);
