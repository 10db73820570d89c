// The tangent-cover net.
#include "Solids/TangentCoverNet.h"

// Minimal until the tangent-cover net is built: no new body.
int16_t BuildTangentCoverNet(SurfaceEntity*, DynArray*, DynArray*) {
    return 0;
}
