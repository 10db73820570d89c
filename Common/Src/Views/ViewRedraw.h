// Redraw of a drawing window by display mode: the wireframe and OpenGL shaded paths that
// ViewRecord::Redraw chooses between, and the axis letters.
#pragma once

#include <cstdint>

class DrawingEntity;
class ViewRecord;

// The value of the OpenGL entity pass being drawn (1 in the passes of transparent entities), for the
// entities' own drawing.
extern int16_t gTransparentPass;

// The plain path: clears the window when asked, draws the work plane and axes, then the entities in the
// mode (1 wireframe, 12 and 13 further passes, 14 the drawing's extents box, shaded modes through the
// software renderers).
void DrawWireframe(ViewRecord* view, int mode, int clear);
// The OpenGL path: one frame with the entity passes, then the entities drawn over it.
void DrawShaded(ViewRecord* view, int mode, int refresh);
// The kernel's hidden-line picture of the current view's solids and surfaces (modes 7 and 8), with the
// prompt that says so while it is computed.
void DrawHiddenLineView(int mode);
// The depth-offset step of the mode being drawn around a selected entity; nothing for other entities and
// for meshes, solids and surfaces, which shift their own edges.
void ApplyShadingOffset(DrawingEntity* entity, int step);
// The axis letters drawn at an axis tip's pixel (nothing when it lies outside the view's pixels).
void DrawAxisLetterX(const ViewRecord* view, int32_t a, int32_t b);
void DrawAxisLetterY(const ViewRecord* view, int32_t a, int32_t b);
void DrawAxisLetterZ(const ViewRecord* view, int32_t a, int32_t b);
