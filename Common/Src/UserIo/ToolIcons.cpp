// The tool icon cache and bitmap placement.
#include "UserIo/ToolIcons.h"

#include "Files/SystemFolders.h"
#include "Platform/SysControls.h"
#include "Platform/SysFiles.h"
#include "Platform/SysImages.h"
#include "Platform/SysWindowNumbers.h"
#include "UserIo/RectOps.h"

#include <cstdio>

// One cache serves the whole program. Icons load on first request and stay until Clear, and the
// bitmaps handed out remain the cache's property.
ToolIconCache gToolIcons;

// "Cut.bmp" at size 24 gives "Tools/24/Cut_024.bmp", at 48 "Misc/Cut_048.bmp", and at 0
// "Misc/Cut.bmp" without a suffix. A null name leaves `out` as it was.
void ToolIconPath(const char* name, int32_t size, String& out) {
    if (!name)
        return;
    std::string path;
    switch (size) {
    case 16:
    case 24:
    case 32:
    case 64:
        path = "Tools/" + std::to_string(size) + "/";
        break;
    default:
        path = "Misc/";
        break;
    }
    path += name;
    if (size != 0) {
        // The longest 32-bit number has ten digits, so with the underscore and the terminator 12
        // of the 16 places are used.
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%03lu",
                      static_cast<unsigned long>(static_cast<uint32_t>(size)));
        const size_t dot = path.rfind('.');
        // A dot before the last slash belongs to a folder name, not to an extension; the suffix
        // then goes at the end.
        if (dot == std::string::npos || dot < path.rfind('/'))
            path += suffix;
        else
            path.insert(dot, suffix);
    }
    std::u16string wide(path.begin(), path.end());
    out = String(wide.c_str());
}

SysBitmap* ToolIconCache::Lookup(const String& path) {
    const std::u16string key(path.Text(), static_cast<size_t>(path.Length()));
    auto found = mIcons.find(key);
    if (found != mIcons.end())
        return found->second;
    SysBitmap* bitmap = nullptr;
    // Folder kind 8 is tried before 7, and the first one that yields a bitmap wins. A folder that
    // is unknown or empty is skipped.
    for (int16_t kind : {int16_t(8), int16_t(7)}) {
        String folder;
        if (!GetInstallFolder(kind, folder) || folder.IsEmpty())
            continue;
        folder += path;
        bitmap = SYS_LoadBitmapFile(folder.Text());
        if (bitmap)
            break;
    }
    // Failures are not remembered, so a missing icon is looked for again on each request.
    if (bitmap)
        mIcons.emplace(key, bitmap);
    return bitmap;
}

// The caller must not delete the bitmap or keep it past a Clear.
SysBitmap* ToolIconCache::GetIcon(const char* name, int32_t size) {
    if (!name)
        return nullptr;
    String path;
    ToolIconPath(name, size, path);
    return Lookup(path);
}

void ToolIconCache::DrawIcon(const char* name, int32_t size, int32_t x, int32_t y, int32_t width,
                             int32_t height) {
    SYS_DrawBitmap(GetIcon(name, size), x, y, width, height);
}

void ToolIconCache::DrawIconAlpha(const char* name, int32_t size, int32_t x, int32_t y) {
    SYS_DrawBitmapAlpha(GetIcon(name, size), x, y);
}

void ToolIconCache::DrawIconTransparent(const char* name, int32_t size, int32_t x, int32_t y, int32_t width,
                                        int32_t height) {
    SYS_DrawBitmapTransparent(GetIcon(name, size), x, y, width, height);
}

void ToolIconCache::Clear() {
    // The bitmaps are freed before the map forgets them, since the map holds only plain pointers.
    for (auto& entry : mIcons)
        SYS_DeleteBitmap(&entry.second);
    mIcons.clear();
}

bool PlaceBitmapInRect(int32_t width, int32_t height, const IntRect& rect, uint32_t flags, IntRect& out) {
    if (width <= 0 || height <= 0)
        return false;
    // An exact fit needs neither scaling nor placing, so the flags have no effect.
    if (width == rect.Width() && height == rect.Height()) {
        out = rect;
        return true;
    }
    IntRect r{rect.left, rect.top, rect.left + width, rect.top + height};
    if (flags & kBitmapFit) {
        if (flags & kBitmapKeepProportions) {
            const int32_t spareW = rect.Width() - width, spareH = rect.Height() - height;
            if (spareW < spareH) {
                r.right = rect.left + rect.Width();
                // The product is formed in 64 bits because two large sides can exceed 32 bits
                // before the division.
                r.bottom = rect.top + static_cast<int32_t>(int64_t(height) * rect.Width() / width);
            } else {
                r.bottom = rect.top + rect.Height();
                r.right = rect.left + static_cast<int32_t>(int64_t(width) * rect.Height() / height);
            }
        } else {
            r = rect;
        }
    }
    if (RectDiffers(r, rect)) {
        // A 16 by 16 bitmap in a 32 by 32 rectangle at the origin moves by 16 - 8 = 8 each way.
        // The edge flags are applied afterwards, one axis each, so centre with right keeps the
        // vertical centring. Right wins over left and bottom over top.
        if (flags & kBitmapCentre)
            RectOffset(r, (rect.left + rect.right) / 2 - (r.left + r.right) / 2,
                       (rect.top + rect.bottom) / 2 - (r.top + r.bottom) / 2);
        if (flags & kBitmapRight)
            RectOffset(r, rect.right - r.right, 0);
        else if (flags & kBitmapLeft)
            RectOffset(r, rect.left - r.left, 0);
        if (flags & kBitmapBottom)
            RectOffset(r, 0, rect.bottom - r.bottom);
        else if (flags & kBitmapTop)
            RectOffset(r, 0, rect.top - r.top);
    }
    out = r;
    return true;
}

int32_t DrawBitmapInRect(const SysBitmap* bitmap, const IntRect& rect, const uint32_t& flags) {
    int32_t width = 0, height = 0, bits = 0;
    if (!bitmap || !SYS_GetBitmapInfo(bitmap, &width, &height, &bits))
        return 0;
    IntRect r;
    if (!PlaceBitmapInRect(width, height, rect, flags, r))
        return 0;
    // Transparent wins when both drawing flags are set. The alpha call takes only a position, so
    // the size worked out in `r` does not reach it.
    if (flags & kBitmapTransparent)
        SYS_DrawBitmapTransparent(bitmap, r.left, r.top, r.Width(), r.Height());
    else if (flags & kBitmapAlpha)
        SYS_DrawBitmapAlpha(bitmap, r.left, r.top);
    else
        SYS_DrawBitmap(bitmap, r.left, r.top, r.Width(), r.Height());
    return 1;
}

SysBitmap* CaptureWindowImage(int32_t window, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // The window's own canvas, not the screen: a palette, a dialog or another program over the window
    // must not end up in the picture.
    const uint8_t white[3] = {255, 255, 255};
    return SYS_CopyWindowCanvas(window, left, top, right, bottom, white);
}

int32_t SaveBitmapFile(SysBitmap*& bitmap, const char16_t* path, int16_t format) {
    if (!bitmap || !path)
        return 0;
    if (SYS_SaveBitmapAs(bitmap, path, format))
        return 1;
    // A failed save may leave a partial file, so whatever is at the path is removed. The bitmap
    // stays with the caller in either case.
    SYS_DeleteFile(path);
    return 0;
}

void DeleteBitmapHandle(SysBitmap*& bitmap) {
    SYS_DeleteBitmap(&bitmap);
}
