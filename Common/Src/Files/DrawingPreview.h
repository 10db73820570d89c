// Reading the preview picture of a native drawing without reading the drawing.
#pragma once

#include "Platform/SysHandles.h"

// Opens the drawing at `path`, reads its settings and, when it has one, its preview; returns the
// preview (the caller owns it) and the file version in `version`; null when the file cannot be read or
// has no preview.
SysBitmap* ReadDrawingPreview(const char16_t* path, float* version);
