// Native objects of the platform layer, opaque outside it: other areas hold them by pointer only.
#pragma once

struct SysBitmap; // an image (bitmap handle)
struct SysCursor; // a mouse cursor
struct SysWindow; // a native window: a dialog window or one of its controls
struct SysFont;   // a font made for a window, owned by its caller
