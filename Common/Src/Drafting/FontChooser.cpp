// The text font chooser.
#include "Drafting/FontChooser.h"

// Minimal until the font chooser is built: it will save and restore its open state.
void FontChooserCommand(int16_t, int32_t) {}

// Minimal until the font chooser is built: it will show or close the chooser palette.
void ShowFontChooser(int16_t) {}
