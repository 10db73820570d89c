// The command state that ends a running tool's loop.
#pragma once

#include <cstdint>

// 0 while a command runs or the program is idle; 1 when another command was chosen and every running
// tool loop returns; 2 when only the sub-tool changed on the prompt bar.
extern int16_t gCommandState;
