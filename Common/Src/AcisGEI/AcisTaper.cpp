// Tapers, edge tapers and scaling.
#include "AcisGEI/AcisTaper.h"

#include "Foundation/Vec3.h"

// Minimal until the scaling operations are built: it will warp a copy by the scale law about the centre.
int16_t AcisSpaceWarp(ENTITY*, BODY**, Vec3, double, double, double) {
    return 0;
}
