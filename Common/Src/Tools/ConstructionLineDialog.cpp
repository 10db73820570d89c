// The "Construction Line" options dialog.
#include "Tools/ConstructionLineDialog.h"

// Minimal until the construction-line options are built: it will show the "Construction Line" dialog.
void ConstructionLineOptionsDialog() {}
