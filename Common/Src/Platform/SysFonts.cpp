// The platform's fonts.
#include "Platform/SysFonts.h"

// Minimal until the platform's fonts are built: start-up will set the id of the interface font.
int16_t gUiFontId = 0;
