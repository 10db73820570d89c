// Redraw of a drawing window by display mode: the wireframe and OpenGL shaded paths that
// ViewRecord::Redraw chooses between, and the axis letters.
#pragma once

#include <cstdint>

class ViewRecord;

// The plain path: clears the window when asked, draws the work plane and axes, then the entities in the
// mode (1 wireframe, 12 and 13 further passes, 14 the drawing's extents box, shaded modes through the
// software renderers).
void DrawWireframe(ViewRecord* view, int mode, int clear);
// The OpenGL path: one frame with the entity passes, then the entities drawn over it.
void DrawShaded(ViewRecord* view, int mode, int refresh);
// The axis letters drawn at an axis tip's pixel (nothing when it lies outside the view's pixels).
void DrawAxisLetterX(const ViewRecord* view, int32_t a, int32_t b);
void DrawAxisLetterY(const ViewRecord* view, int32_t a, int32_t b);
void DrawAxisLetterZ(const ViewRecord* view, int32_t a, int32_t b);
