// The point-input loop.
#include "UserIo/PointInput.h"

#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "UserIo/DialogBase.h"

// Minimal until the point-input loop is built: it will track the rubber band over the event pump;
// answers that no rectangle was taken.
int GetScreenRect(int32_t*, int32_t*, int32_t*, int32_t*, int16_t, int16_t*, int16_t*) {
    return 0;
}

// Minimal until the point-input loop is built: it will set the window's tool cursor.
void SetCursorMode(int, int, int) {}

// Minimal until the point-input loop is built: it will show the wait prompt and offer keys, gestures
// and palette clicks on the way; here it only runs the pump until a command is pending or the frame
// is gone.
void WaitForCommand() {
    while (!gCommandState && SYS_FrameExists())
        SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 1);
}
