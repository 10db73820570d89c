// Kernel facets.
#include "AcisGEI/AcisFacets.h"

// Minimal until the kernel layer is built: it will drop the facets cached on the entity's body.
void AcisDeleteFacets(DrawingEntity*) {}
