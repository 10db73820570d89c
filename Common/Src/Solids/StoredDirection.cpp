// The stored direction vector of surfaces and directed solids.
#include "Solids/StoredDirection.h"

#include "Foundation/Vec3.h"

// Minimal until the surface entity and the solids built along a direction are built: each will answer
// the direction it stored; meanwhile the x-y plane's normal.
void GetStoredDirection(DrawingEntity*, Vec3* out) {
    out->Set(0, 0, 1);
}
