// Window records.
#include "Platform/WindowRecord.h"

#include "Platform/SysWindowNumbers.h"

// Minimal until window classes are built: the redraw after the placement will follow.
void WindowRecord::SetPlacement(int32_t x, int32_t y, int32_t width, int32_t height) {
    SYS_MoveWindow(windowNumber, x, y, false);
    SYS_SizeWindow(windowNumber, width, height);
    left = x;
    top = y;
    right = x + width;
    bottom = y + height;
}
