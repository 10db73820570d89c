// The point-input loop: rubber-band rectangles and the tool cursors of the drawing windows.
#pragma once

#include <cstdint>

// A rubber-band rectangle in the current drawing window, corners sorted; 1 when one was taken.
int GetScreenRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom, int16_t type, int16_t* click,
                  int16_t* swapped);
// Kind 1 makes the registered cursor the tool cursor, 2 shows the last tool cursor again.
void SetCursorMode(int kind, int cursorId, int window);
// The idle wait of a tool that asks for nothing: handles input until a command is pending.
void WaitForCommand();
