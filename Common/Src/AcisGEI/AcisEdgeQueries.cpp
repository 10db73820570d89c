// Edge queries on an entity's kernel body.
#include "AcisGEI/AcisEdgeQueries.h"

// Minimal until the kernel's edge information is built: no edge is reported.
bool AcisGetEdgeInfo(DrawingEntity*, int32_t, int32_t*, Vec3*, Vec3*, Vec3*, Vec3*, double*, int32_t*) {
    return false;
}

// Minimal until the kernel's face and edge ids are built: no edge is reported.
bool AcisFaceIdsOfEdge(DrawingEntity*, int32_t, int32_t*, int32_t*) {
    return false;
}

// Minimal until the kernel's edge information is built: no edge matches.
int32_t AcisFindMatchingEdge(DrawingEntity*, int32_t, const Vec3&, const Vec3&, const Vec3&, const Vec3&,
                             double) {
    return 0;
}
