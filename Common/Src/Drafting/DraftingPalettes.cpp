// The palettes of the text and polygon tools.
#include "Drafting/DraftingPalettes.h"

// Minimal until the text tools are built: it will load the stroke font and build palette 7.
void BuildTextPopup() {}
// Minimal until the polygon palette is built: it will build and register palette 5.
void BuildPolygonPopup() {}
