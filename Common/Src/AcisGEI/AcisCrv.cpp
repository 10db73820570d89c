// Kernel edges of curves.
#include "AcisGEI/AcisCrv.h"

// Minimal until the curve display points are built: it will free the evaluation and point buffers.
void AcisFreeCurveCaches() {}

// Minimal until the curve wire builders are built: it will build the wire of every curve kind.
int16_t AcisMakeWire(DrawingEntity*, BODY** out) {
    if (out)
        *out = nullptr;
    return 0;
}
