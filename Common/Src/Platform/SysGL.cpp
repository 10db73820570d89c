// OpenGL pens, colours and primitives.
#include "Platform/SysGL.h"

// Minimal until the OpenGL display primitives are built: it will set the OpenGL colour of the frame
// being drawn.
void SYS_GLSetColor(const RgbColor&) {}

// Minimal until the OpenGL display primitives are built: it will draw the line strip into the frame.
void SYS_GLDrawPolyline(const Vec3*, int32_t) {}

// Minimal until the OpenGL display primitives are built: it will fill the polygon in the frame.
void SYS_GLFillPolygon(const Vec3*, int32_t) {}

// Minimal until the OpenGL display primitives are built: it will draw the point in the frame.
void SYS_GLDrawPoint(int16_t, const Vec3&) {}
