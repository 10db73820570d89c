// Printing and the screen resolution that printed and zoomed sizes are measured against.
#pragma once

#include <cstdint>

// The fixed screen resolution in pixels per inch: 85.
int16_t SYS_GetScreenDpi();
