// Shaded display through OpenGL: the faces of solids, surfaces and meshes drawn from their facets inside an
// OpenGL frame, the depth offset that lifts edges over faces, and the routing of shaded redraws that
// OpenGL does not draw.
#pragma once

#include <cstdint>

class DrawingEntity;

// Draws the entity's faces in a display mode; the number of facets drawn (0 outside an OpenGL frame, in
// modes 1, 7, 8, 12 and 16, and for kinds other than solids, surfaces and meshes).
int32_t DrawEntityShaded(DrawingEntity* entity, int mode);
// Shifts the model toward the eye (kind 0; 2 or 4 further), back again (1; 3 or 5), or away (10), so that
// edges and transparent passes sit in front of or behind the faces. 0 outside an OpenGL frame.
int16_t ApplyDepthOffset(int kind, int mode);
// A shaded redraw that OpenGL does not draw (no OpenGL, printing, stripes).
void RenderShadedView(int mode);
// The colour a face is shaded in: the background in mode 7, nothing in mode 9, else the entity's colour
// with pure black and white replaced by the interface preferences' stand-ins.
void SetShadeColour(int mode, DrawingEntity* entity);
