// The OpenGL counterparts of the drawing primitives' pens and colours.
#pragma once

struct RgbColor;

// Makes the colour the current OpenGL drawing colour.
void SYS_GLSetColor(const RgbColor& rgb);
