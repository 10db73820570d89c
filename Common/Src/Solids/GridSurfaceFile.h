// Import of grid surface files.
#pragma once

#include <cstdint>

class DrawingFileName;

// Imports a grid surface file into the current drawing; 0 when nothing was read (reported).
int16_t ImportGridSurfaceFile(const DrawingFileName& file);
