// The software scan-line renderer: a shaded picture drawn pixel by pixel into the current window, lit by
// the active lights (mode 5) or as reflection or normal stripes (modes 33 and 34).
#pragma once

// Draws the current drawing's solids and surfaces into the current window in mode 5, 33 or 34.
void RenderScanlines(int mode);
