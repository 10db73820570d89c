// Placement of image files as picture entities.
#pragma once

#include <cstdint>

class DrawingFileName;

// Places an image file as a picture entity, asking for its corners; 0 when nothing was placed.
int16_t PlacePictureFile(int16_t mode, const DrawingFileName& file);
