// Curvatures of kernel bodies.
#include "AcisGEI/AcisCurvature.h"

// Minimal until body curvatures are built: it will evaluate the face under each point; meanwhile the
// records stay as they were given (zero).
void AcisVertexCurvatures(DrawingEntity*, int32_t, CurvatureRecord*, const Vec3f*) {}
