// The software scan-line renderer.
#include "Views/ScanlineRenderer.h"

// Minimal until the scan-line renderer is built: it will fill the window row by row with the lit or
// striped faces; meanwhile a shaded redraw without OpenGL keeps its wireframe picture.
void RenderScanlines(int) {}
