// The current drawing context and its scope guard: the same in the Qt drawing and in the recording
// library, so both build this one file.
#include "Platform/SysDraw.h"

SysDC* gCurrentDC = nullptr;

DrawingContextScope::DrawingContextScope(SysDC* dc) {
    if (!dc)
        return;
    mPrevious = SYS_SetDrawingContext(dc);
    mRemembered = true;
}

DrawingContextScope::~DrawingContextScope() {
    if (mRemembered)
        gCurrentDC = mPrevious;
}

SysDC* SYS_SetDrawingContext(SysDC* dc) {
    SysDC* previous = gCurrentDC;
    gCurrentDC = dc;
    return previous;
}
