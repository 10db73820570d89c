// N-sided patches.
#include "AcisGEI/AcisPatch.h"

// Minimal until the patch operations are built: it will convert the faces to spline surfaces.
ENTITY* AcisUnhookFacesToSpline(ENTITY* kernelEntity, DrawingEntity**) {
    return kernelEntity;
}
