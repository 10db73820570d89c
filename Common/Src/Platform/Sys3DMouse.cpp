// The 3D mouse bound to the drawing window it moves.
#include "Platform/Sys3DMouse.h"

namespace {

int32_t gBoundWindow = -1;

} // namespace

// Minimal until the 3D mouse is built: only which window holds the device is kept; no device is opened.
void Bind3DMouse(int16_t on, int32_t windowNumber) {
    if (on)
        gBoundWindow = windowNumber;
    else if (windowNumber == -1 || windowNumber == gBoundWindow)
        gBoundWindow = -1;
}

int32_t Bound3DMouseWindow() {
    return gBoundWindow;
}
