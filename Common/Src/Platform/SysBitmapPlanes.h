// The colour-plane codec of small pictures kept inside drawing files (the drawing's preview, raster
// markers): a bitmap as three run-length coded planes of one byte a pixel, red, green and blue.
#pragma once

#include "Platform/SysHandles.h"

#include <cstdint>

// A coded plane is a run of (count 1 to 255, value) byte pairs covering the pixels row by row from the
// top; its length is given apart: positive for the pairs, -n for a plane kept as its n plain bytes
// because the pairs would have been longer. Planes are blocks of Foundation/Memory (FreeBlock).

// Makes the three coded planes of the bitmap; false (and nothing allocated) for an empty bitmap or when
// a plane cannot be had. The planes belong to the caller.
bool EncodeBitmapPlanes(const SysBitmap* bitmap, uint8_t** red, uint8_t** green, uint8_t** blue,
                        int32_t* redLength, int32_t* greenLength, int32_t* blueLength, int32_t* width,
                        int32_t* height);
// Codes a plane of `length` bytes: returns the pairs (freeing the plane) with their length, or the
// plane itself with the length -length when the pairs would be longer or cannot be had.
uint8_t* RunLengthEncodePlane(uint8_t* plane, int32_t length, int32_t* encodedLength);
// Makes a width x height bitmap from the three coded planes; `kind` receives 4. False (no bitmap) for a
// size that is not positive or too large, or a missing plane. Planes shorter than the picture leave
// the rest black; data past the picture is ignored.
bool DecodeBitmapPlanes(const uint8_t* red, const uint8_t* green, const uint8_t* blue, int32_t redLength,
                        int32_t greenLength, int32_t blueLength, int32_t width, int32_t height,
                        SysBitmap** bitmap, int16_t* kind);
// Writes the plane's bytes into every third byte of the pixel buffer from `start`, never past its end.
void RunLengthDecodePlane(int32_t start, uint8_t* pixels, int64_t bufferLength, const uint8_t* plane,
                          int32_t encodedLength);

// The largest picture the codec makes, in pixels (a preview is 224 x 206).
constexpr int64_t kMaxPlanePixels = 4096 * 4096;
