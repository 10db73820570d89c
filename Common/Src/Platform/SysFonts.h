// The platform's fonts.
#pragma once

#include <cstdint>

// The font id of the user-interface font.
extern int16_t gUiFontId;
