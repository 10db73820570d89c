// Floating windows (palettes, the trackball window) with a narrow caption of their own along the left
// side or the top, a close box and optionally a maximise box; such windows are never resized by mouse.
#pragma once

#include <cstdint>

// Class style bits of a floating window.
constexpr uint32_t kCaptionVertical = 0x8000;   // caption along the left side
constexpr uint32_t kCaptionHorizontal = 0x4000; // caption along the top
// Standard window style bits that the caption reads.
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_DLGFRAME = 0x00400000;
constexpr uint32_t WS_BORDER = 0x00800000;

// The command that a click on the caption's maximise box sends to its window.
constexpr uint32_t kCaptionButtonCommand = 1025;

struct SysRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

// The geometry of a narrow caption: the window's style and its caption thickness ("ibSize").
struct SmallCaptionGeometry {
    uint32_t style = 0;
    int32_t captionSize = 0;

    // The thickness for a system caption height: half of it plus one.
    static int32_t CaptionSizeFor(int32_t systemCaptionHeight) { return systemCaptionHeight / 2 + 1; }
    // A caption and a dialog frame do not go together: the caption wins.
    static uint32_t StyleAtCreation(uint32_t style);

    bool HasCaption() const { return (style & (kCaptionVertical | kCaptionHorizontal)) != 0; }
    // The frame's width on each side: thick frame, dialog frame with border, or border.
    int32_t FrameWidth() const;
    // Grows a client rectangle into the window rectangle: the frame on all sides, then the caption.
    SysRect AdjustRect(const SysRect& client) const;
    // The caption strip inside a window rectangle; empty without a caption style.
    SysRect CaptionRect(const SysRect& window) const;
    // The n-th square (from 1) of the caption's side counted from its far end (right end of a top
    // caption, bottom end of a left caption).
    SysRect CaptionButtonRect(const SysRect& window, int n) const;
    // The first square less one pixel at its right and bottom, with a system menu; else empty.
    SysRect CloseBoxRect(const SysRect& window) const;
    // The second square, with a maximise box; else empty.
    SysRect MaximizeBoxRect(const SysRect& window) const;
};

// The caption thickness of a floating window plus one; 0 for a number that is no such window.
int32_t SYS_GetCaptionSize(int32_t window);
// The same rectangles for a floating window by number, in screen coordinates; false (and an empty
// rectangle) for a number that is no floating window or a window without the part.
bool SmallCaptionAdjustRect(int32_t window, SysRect* rect);
bool GetCaptionRect(int32_t window, SysRect* rect);
bool GetCaptionButtonRect(int32_t window, int n, SysRect* rect);
bool GetCloseBoxRect(int32_t window, SysRect* rect);
bool GetMaximizeBoxRect(int32_t window, SysRect* rect);
