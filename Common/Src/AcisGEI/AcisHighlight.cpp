// Highlighting one face or edge of a kernel body.
#include "AcisGEI/AcisPick.h"

// Minimal until face and edge highlighting is built: the face or edge will be drawn in the selection
// colour; here nothing is drawn.
void AcisHighlightSubEntity(int32_t, DrawingEntity*, int) {}
