// The drawing box and the view boxes.
#include "Model/DrawingExtents.h"

#include "Foundation/Vec3.h"
#include "Model/AppState.h"

// Minimal until the drawing-wide passes are built: it will accumulate the entities' boxes by mode.
void ComputeDrawingExtents(int, double& minX, double& minY, double& minZ, double& maxX, double& maxY,
                           double& maxZ, int) {
    minX = minY = minZ = -10;
    maxX = maxY = maxZ = 10;
}

void SetExtentsStale(int flag) {
    if (gAppState)
        gAppState->extentsStale = static_cast<uint8_t>(flag != 0);
}

// Minimal until the drawing-wide passes are built: it will recompute every entity's view box.
void RefreshAllExtents(int) {
    if (gAppState)
        gAppState->extentsStale = 0;
}

// Minimal until the drawing-wide passes are built: it will accumulate the drawable entities' boxes by
// mode; answers the empty box.
int ComputeVisibleExtents(int, Vec3& centre, Vec3& min, Vec3& max) {
    centre.Set(0, 0, 0);
    min.Set(1e12, 1e12, 1e12);
    max.Set(-1e12, -1e12, -1e12);
    return 1;
}
