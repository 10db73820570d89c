// The lights that shade the current frame: the drawing's lights that are on, with a built-in ambient light
// and a headlight standing in when the drawing has none of that sort.
#pragma once

#include <cstdint>

// Rebuilds the list; with `openGL` set each light is also set up as an OpenGL light (after all are
// switched off). The headlight takes the intensity and the shadow flag.
void BuildActiveLightList(int16_t openGL, double headlightIntensity, int16_t headlightShadows);
