// The text font chooser, a modeless palette of the drawing's text fonts.
#pragma once

#include <cstdint>

// Code (5, 0) saves whether the chooser is open for the next start; (4, 0) reopens it when it was.
void FontChooserCommand(int16_t code, int32_t argument);
// Shows (1) or closes (0) the font chooser.
void ShowFontChooser(int16_t show);
