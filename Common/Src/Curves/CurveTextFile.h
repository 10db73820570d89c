// Import of spline and curve text files.
#pragma once

#include <cstdint>

class DrawingFileName;

// Imports a spline and curve text file into the current drawing; 0 when nothing was read (reported).
int16_t ImportCurveTextFile(const DrawingFileName& file);
