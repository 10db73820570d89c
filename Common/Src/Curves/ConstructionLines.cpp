// Construction lines through a point.
#include "Curves/ConstructionLines.h"

#include "Foundation/Vec3.h"

// Minimal until the construction-line tools are built: they will add the line through the snapped
// point; here nothing is added.
int ConstructionLineThroughPoint(int, const Vec3&, const Vec3&) {
    return 0;
}
