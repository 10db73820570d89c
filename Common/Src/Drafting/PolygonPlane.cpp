// The plane of a polygon entity.
#include "Drafting/PolygonPlane.h"

#include "Foundation/Vec3.h"

// Minimal until the polygon entity is built: PolygonEntity::GetPlaneNormal will answer the normal of
// the polygon's own plane; meanwhile the x-y plane's.
void GetPolygonPlaneNormal(DrawingEntity*, Vec3* out) {
    out->Set(0, 0, 1);
}
