// Wireframe drawing of kernel entities.
#include "AcisGEI/AcisWire.h"

// Minimal until the kernel wireframe is built: it will draw the edges, vertices, iso-lines and silhouettes.
void AcisDrawWireframe(ENTITY*, const SPAtransf&, DrawingEntity*, int) {}
