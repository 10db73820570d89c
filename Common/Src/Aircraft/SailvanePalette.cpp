// The aircraft-design pack's palette.
#include "Aircraft/SailvanePalette.h"

// Minimal until the aircraft-design pack is built: it will build and register palette 113.
void BuildSailvanePopup() {}
