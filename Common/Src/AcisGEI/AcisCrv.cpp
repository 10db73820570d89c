// Kernel edges of curves.
#include "AcisGEI/AcisCrv.h"

// Minimal until the curve display points are built: it will free the evaluation and point buffers.
void AcisFreeCurveCaches() {}
