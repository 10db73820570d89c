// The stroke font.
#include "Drafting/StrokeFont.h"

// Minimal until the stroke font is built: it will read "plotter.txt" and answer each glyph's advance.
bool StrokeCharAdvance(int, double*) {
    return false;
}

// Minimal until the stroke font is built: it will free the glyphs read from "plotter.txt"; none are read
// yet.
void FreeStrokeFont() {}
