// The range checks of points read from outside data.
#include "Foundation/ModelRange.h"

int32_t FirstPointOutOfModelRange(const Vec3* points, int32_t n) {
    for (int32_t i = 0; points && i < n; ++i)
        if (!InModelRange(points[i]))
            return i;
    return -1;
}

bool PointsCoincide(const Vec3* points, int32_t n) {
    for (int32_t i = 1; points && i < n; ++i)
        if (PointDistance(points[i], points[0]) >= kKernelResolution)
            return false;
    return true;
}
