// The sorted-triangle renderer.
#include "Views/SortedTriangles.h"

// Minimal until the sorted-triangle renderer is built: it will paint every face as lit triangles sorted
// by depth; meanwhile printed and exported shaded views show their wireframe picture.
void RenderSortedTriangles(int) {}
