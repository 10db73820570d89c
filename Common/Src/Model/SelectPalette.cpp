// The palette of the select tools.
#include "Model/SelectPalette.h"

// Minimal until the select palette is built: it will build and register palette 0 with its cells.
void BuildSelectPopup() {}
