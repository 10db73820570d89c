// The sorted-triangle renderer: shaded pictures for printing and EPS output, painted back to front.
#pragma once

// Paints the current drawing's faces into the current device in the display mode.
void RenderSortedTriangles(int mode);
