// The palettes of the view tools.
#include "Views/ViewPalettes.h"

// Minimal until the auxiliary-view tools are built: it will build and register palette 150.
void BuildAuxviewPopup() {}
// Minimal until the light tools' palette is built: it will build (1) or release (0) palette 112.
void LightPopupCommand(int16_t) {}
