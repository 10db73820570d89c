// N-sided patches.
#include "AcisGEI/AcisPatch.h"

// Minimal until the patch operations are built: it will convert the faces to spline surfaces.
ENTITY* AcisUnhookFacesToSpline(ENTITY* kernelEntity, DrawingEntity**) {
    return kernelEntity;
}

// Minimal until the n-sided patches are built: it will fill the boundary with a patch shaped by the guides.
int16_t AcisNSidedPatch(DynArray*, DynArray*, DrawingEntity*) {
    return 0;
}

// Minimal until the n-sided patches are built: it will fill the boundary with a patch through wire guides.
int16_t AcisPatchCurves(DynArray*, DynArray*, DrawingEntity*, BODY**, int16_t) {
    return 0;
}
