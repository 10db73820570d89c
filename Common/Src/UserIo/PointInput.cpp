// The point-input loop.
#include "UserIo/PointInput.h"

// Minimal until the point-input loop is built: it will track the rubber band over the event pump;
// answers that no rectangle was taken.
int GetScreenRect(int32_t*, int32_t*, int32_t*, int32_t*, int16_t, int16_t*, int16_t*) {
    return 0;
}

// Minimal until the point-input loop is built: it will set the window's tool cursor.
void SetCursorMode(int, int, int) {}
