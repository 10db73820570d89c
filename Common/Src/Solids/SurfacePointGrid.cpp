// One NURBS surface's data as the program holds it.
#include "Solids/SurfacePointGrid.h"

#include "Foundation/Memory.h"

#include <cstring>

void SurfacePointGrid::Clear() {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

void SurfacePointGrid::Free() {
    FreeBlock(weights);
    FreeBlock(knotsU);
    FreeBlock(knotsV);
    FreeBlock(controlPoints);
    weights = knotsU = knotsV = nullptr;
    controlPoints = nullptr;
}
