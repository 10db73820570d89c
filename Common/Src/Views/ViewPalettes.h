// The palettes of the view tools that the palette start-up builds.
#pragma once

#include <cstdint>

// Builds and registers the auxiliary-view palette (150).
void BuildAuxviewPopup();
