// Kernel facets.
#include "AcisGEI/AcisFacets.h"

#include "AcisGEI/AcisBody.h"

#include "Kernel/Facet.h"

void AcisDeleteFacets(DrawingEntity* entity) {
    if (ENTITY* kernelEntity = AcisGetEntity(entity))
        api_delete_entity_facets(kernelEntity);
}

// Minimal until the mesh manager is built: it will make or delete the manager that copies facets into
// the entities' face lists.
void AcisCreateMeshManager(int16_t) {}
