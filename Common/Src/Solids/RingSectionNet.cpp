// The ring-section net surface.
#include "Solids/RingSectionNet.h"

// Minimal until the ring-section net surface is built: no sections are found, so nothing is built.
int16_t MakeRingSectionSurface(DynArray*, SurfaceEntity*) {
    return 0;
}
