// Stand-in body of the start of deformable modelling.
#include "AcisGEI/AcisDeformable.h"

#include "Kernel/Api.h"

int16_t gAcisDmStarted = 0;

// Minimal until the deformable-modelling core is built: it will also switch the kernel's automatic
// elevation on; meanwhile it starts the component and notes that it did.
int16_t AcisDmInit() {
    api_initialize_deformable_modeling();
    gAcisDmStarted = 1;
    return 1;
}
