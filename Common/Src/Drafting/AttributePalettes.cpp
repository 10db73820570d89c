// The attribute palettes.
#include "Drafting/AttributePalettes.h"

// Minimal until the attribute palettes are built: they will show the selection's colours and pattern.
void UpdateAttributePalettes(int) {}
