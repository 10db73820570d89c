// The palettes of the editing tools.
#include "Tools/EditPalettes.h"

// Minimal until the corner tools are built: it will build and register the corner palette (9).
void BuildCornerPopup() {}
// Minimal until the transform tools are built: it will build and register palettes 12 and 30.
void BuildXFormPopup() {}
// Minimal until the show and hide tools are built: it will build and register palette 114.
void BuildShowHidePopup() {}
