// The palettes of the view tools.
#include "Views/ViewPalettes.h"

// Minimal until the auxiliary-view tools are built: it will build and register palette 150.
void BuildAuxviewPopup() {}
