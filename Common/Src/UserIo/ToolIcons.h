// Tool icons: every icon of the user interface is a bitmap file of the installation in a size folder,
// loaded once on first request and kept for the run; and the placement of a bitmap into a rectangle.
#pragma once

#include "Foundation/String.h"
#include "Platform/SysHandles.h"

#include <cstdint>
#include <map>
#include <string>

struct IntRect;

// "Tools/<size>/" for 16, 24, 32 and 64, "Misc/" otherwise; a size other than 0 adds "_%03lu" before
// the last '.'. A null name leaves `out` unchanged.
void ToolIconPath(const char* name, int32_t size, String& out);

class ToolIconCache {
public:
    ToolIconCache() = default;
    ~ToolIconCache() { Clear(); }
    ToolIconCache(const ToolIconCache&) = delete;
    ToolIconCache& operator=(const ToolIconCache&) = delete;

    // The bitmap of the relative path, loaded from the skin's folder, else the system skin's; a missing
    // file is not remembered, so it is looked for again next time.
    SysBitmap* Lookup(const String& path);
    SysBitmap* GetIcon(const char* name, int32_t size);
    void DrawIcon(const char* name, int32_t size, int32_t x, int32_t y, int32_t width, int32_t height);
    void DrawIconAlpha(const char* name, int32_t size, int32_t x, int32_t y);
    void DrawIconTransparent(const char* name, int32_t size, int32_t x, int32_t y, int32_t width,
                             int32_t height);
    void DrawIcon24(const char* name, int32_t x, int32_t y) { DrawIconAlpha(name, 24, x, y); }
    void Clear();
    int32_t Count() const { return static_cast<int32_t>(mIcons.size()); }

private:
    std::map<std::u16string, SysBitmap*> mIcons;
};

extern ToolIconCache gToolIcons;

// Placement flags of DrawBitmapInRect.
constexpr uint32_t kBitmapFit = 0x1;
constexpr uint32_t kBitmapCentre = 0x2;
constexpr uint32_t kBitmapLeft = 0x4;
constexpr uint32_t kBitmapRight = 0x8;
constexpr uint32_t kBitmapTop = 0x10;
constexpr uint32_t kBitmapBottom = 0x20;
constexpr uint32_t kBitmapKeepProportions = 0x40;
constexpr uint32_t kBitmapTransparent = 0x80;
constexpr uint32_t kBitmapAlpha = 0x100;

// The rectangle DrawBitmapInRect draws a bitmap of that size into; false without a size.
bool PlaceBitmapInRect(int32_t width, int32_t height, const IntRect& rect, uint32_t flags, IntRect& out);
// Draws into the current drawing context; 0 when the bitmap's size cannot be read.
int32_t DrawBitmapInRect(const SysBitmap* bitmap, const IntRect& rect, const uint32_t& flags);
// A new bitmap of that part of the window's canvas (window pixels) on white; null when the window has no
// canvas.
SysBitmap* CaptureWindowImage(int32_t window, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Format 1 BMP, 2 JPEG, 3 PNG; a failed save leaves no file behind. 0 for a null bitmap or path.
int32_t SaveBitmapFile(SysBitmap*& bitmap, const char16_t* path, int16_t format);
void DeleteBitmapHandle(SysBitmap*& bitmap);
