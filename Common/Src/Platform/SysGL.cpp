// OpenGL pens and colours.
#include "Platform/SysGL.h"

// Minimal until the OpenGL display primitives are built: it will set the OpenGL colour of the frame
// being drawn.
void SYS_GLSetColor(const RgbColor&) {}
