// The palettes of the text and polygon tools.
#pragma once

class PopupPalette;

// The "Text Popup" palette (7), once built.
extern PopupPalette* gTextPalette;

// Loads the stroke font and builds and registers the text palette (7).
void BuildTextPopup();
// Builds and registers the polygon palette (5).
void BuildPolygonPopup();
