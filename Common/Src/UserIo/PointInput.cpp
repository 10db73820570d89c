// The point-input loop.
#include "UserIo/PointInput.h"

#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PopupPalette.h"

// Minimal until the point-input loop is built: it will track the rubber band over the event pump;
// answers that no rectangle was taken.
int GetScreenRect(int32_t*, int32_t*, int32_t*, int32_t*, int16_t, int16_t*, int16_t*) {
    return 0;
}

// Minimal until the point-input loop is built: it will set the window's tool cursor.
void SetCursorMode(int, int, int) {}

// Minimal until the point-input loop is built: it will show the wait prompt and offer keys and
// gestures on the way; here it runs the pump, hands presses on palette windows to their palettes, and
// returns once a command is pending or the frame is gone.
void WaitForCommand() {
    while (!gCommandState && SYS_FrameExists()) {
        int32_t x = 0, y = 0;
        int16_t window = -1;
        SYS_GetEvent(&x, &y, nullptr, nullptr, &window, 1);
        if (window >= 0 && gLastMessage.message == WM_LBUTTONDOWN)
            HandlePaletteClick(window, x, y);
    }
}
