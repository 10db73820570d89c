// The model explorer.
#include "Dialogs/ModelExplorer.h"

// Minimal until the model explorer is built: it will refresh its object tree.
void UpdateObjectTree(int) {}
