// Images: BMP images inside open files, bitmap files for icons, image files saved as BMP, JPEG or PNG,
// and bitmaps drawn into the current drawing context.
#pragma once

#include "Platform/SysHandles.h"

#include <cstdint>
#include <cstdio>

struct SysDC;

// Writes the bitmap as a BMP image (file header, information header, colour table, rows) at the
// file's position; false when nothing whole could be written.
bool SYS_WriteBitmapFile(std::FILE* file, const SysBitmap* bitmap, SysDC* dc = nullptr);
// Reads a BMP image at the file's position into a new bitmap. A damaged image (sizes that do not fit
// each other or the file) gives false, no bitmap, and the file back at where it was.
bool SYS_ReadBitmapFile(std::FILE* file, SysBitmap** out);
// A bitmap file at its own size; 32-bit images get premultiplied alpha. Null for an empty or missing
// path or an unreadable file.
SysBitmap* SYS_LoadBitmapFile(const char16_t* path);
// Type 1 BMP, 2 JPEG (quality 85), 3 PNG; false for any other type, with nothing written.
bool SYS_SaveBitmapAs(const SysBitmap* bitmap, const char16_t* path, int16_t type);
// A new bitmap of the given size holding the source from its top-left corner; null on failure.
SysBitmap* SYS_CopyBitmap(const SysBitmap* bitmap, int16_t width, int16_t height);
bool SYS_GetBitmapInfo(const SysBitmap* bitmap, int32_t* width, int32_t* height, int32_t* bitsPerPixel);
// Deletes the bitmap and clears the handle.
void SYS_DeleteBitmap(SysBitmap** bitmap);
// Deletes a bitmap when one is given.
void SYS_DeleteObject(SysBitmap* bitmap);

// A new bitmap of the screen rectangle, filled first with the background colour (red, green, blue);
// an inverted or empty rectangle means the whole screen, a width or height of 0 or less the source's.
// The source is copied 1:1 when sizes match, else stretched into the whole bitmap or, keeping its
// proportions, into a centred part of it. Null when the screen cannot be read.
SysBitmap* SYS_CaptureScreenRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width,
                                 int32_t height, bool keepProportions, const uint8_t background[3]);
// Whether the clipboard holds a bitmap (mode 1; other modes, which place it in the drawing, are not
// available yet and answer the same).
bool SYS_PasteClipboardBitmap(int16_t mode);

// Drawing bitmaps into the current context (part of the drawing primitives).
// Puts the rectangle of the current context on the clipboard as a bitmap.
void SYS_CopyScreenToClipboard(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Stretched into the rectangle, or at its own size when width is 0.
void SYS_DrawBitmap(const SysBitmap* bitmap, int32_t x, int32_t y, int32_t width, int32_t height);
// Blended with its per-pixel alpha when it has 32 bits, else as SYS_DrawBitmap at its own size.
void SYS_DrawBitmapAlpha(const SysBitmap* bitmap, int32_t x, int32_t y);
// Drawn with the colour of its top-left pixel left out; width or height 0 take the bitmap's.
void SYS_DrawBitmapTransparent(const SysBitmap* bitmap, int32_t x, int32_t y, int32_t width, int32_t height);
