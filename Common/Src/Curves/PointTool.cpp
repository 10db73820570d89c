// The point tool's click search.
#include "Curves/PointTool.h"

// Minimal until the point tool and the hotspots are built: they will act on a marker point (subtypes 50
// and 51) or a hotspot under the click; here no click is taken.
int16_t FindSnapPoint(int32_t, int32_t) {
    return 0;
}
