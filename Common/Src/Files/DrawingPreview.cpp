// Reading the preview picture of a native drawing.
#include "Files/DrawingPreview.h"

// Minimal until the drawing reader is built: no drawing is read, so there is never a preview.
SysBitmap* ReadDrawingPreview(const char16_t* /*path*/, float* version) {
    if (version)
        *version = 0;
    return nullptr;
}
