// Windows by number and the usable screen area.
#include "Platform/SysWindows.h"

// Minimal until the window table and the screen queries are built over Qt: answers the area of a
// machine without a screen, (0, 0, width - 1, height - 1) with width and height 0.
void SYS_GetScreenArea(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom, int16_t* flag,
                       int16_t mode) {
    (void)mode;
    *left = 0;
    *top = 0;
    *right = -1;
    *bottom = -1;
    *flag = 1;
}
