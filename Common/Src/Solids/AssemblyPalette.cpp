// The palette of the assembly commands.
#include "Solids/AssemblyPalette.h"

// Minimal until the assembly commands are built: it will build and register palette 201.
void BuildAssemblyPopup() {}
