// The built-in stroke font "Plotter": one stroked glyph with its advance for each character below 256.
#pragma once

// The advance (in letter heights) stored with the glyph of c; false when c has no glyph with strokes.
bool StrokeCharAdvance(int c, double* advance);
// Frees the glyphs loaded for the text tools.
void FreeStrokeFont();
