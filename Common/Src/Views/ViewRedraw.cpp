// Redraw of a drawing window through a view in a display mode.
#include "Views/ViewRecord.h"

// Minimal until redraw by display mode is built: it will draw the window's entities, axes, work plane and
// auxiliary views through this view.
void ViewRecord::Redraw(int, int) {}
