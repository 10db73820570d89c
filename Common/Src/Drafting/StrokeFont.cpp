// The stroke font.
#include "Drafting/StrokeFont.h"

// Minimal until the stroke font is built: it will read "plotter.txt" and answer each glyph's advance.
bool StrokeCharAdvance(int, double*) {
    return false;
}
