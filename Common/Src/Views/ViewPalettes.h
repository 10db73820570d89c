// The palettes of the view tools that the palette start-up builds.
#pragma once

#include <cstdint>

// Builds and registers the auxiliary-view palette (150).
void BuildAuxviewPopup();
// With 1 builds and registers the light palette (112, a 3 x 1 horizontal grid); with 0 releases it.
void LightPopupCommand(int16_t flag);
