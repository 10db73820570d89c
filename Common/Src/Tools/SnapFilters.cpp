// The snap filters dialog.
#include "Tools/SnapFilters.h"

// Minimal until the snap filters dialog is built: it will save and restore its open state.
void SnapFiltersCommand(int16_t) {}
