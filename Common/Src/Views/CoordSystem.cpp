// Coordinate systems and the current work plane.
#include "Views/CoordSystem.h"

CoordSystem* gCurrentCoordSystem = nullptr;

// Minimal until the coordinate-system entity is built: the world frame, which is what a drawing's
// default work plane holds.
Vec3& CoordSystem::GetXAxis(Vec3& out) const {
    return out.Set(1.0, 0.0, 0.0);
}

// Minimal until the coordinate-system entity is built (see GetXAxis).
Vec3& CoordSystem::GetYAxis(Vec3& out) const {
    return out.Set(0.0, 1.0, 0.0);
}

// Minimal until the coordinate-system entity is built (see GetXAxis).
Vec3& CoordSystem::GetZAxis(Vec3& out) const {
    return out.Set(0.0, 0.0, 1.0);
}

// Minimal until the coordinate-system entity is built (see GetXAxis).
Vec3& CoordSystem::GetOrigin(Vec3& out) const {
    return out.Set(0.0, 0.0, 0.0);
}

// Minimal until the coordinate-system entity is built: it will take the frame from the current view.
void CoordSystem::AlignToView() {}

// Minimal until the coordinate-system entity is built: it will choose the axes shown for the view.
void CoordSystem::UpdateDisplayFrame() {}

// Minimal until the coordinate-system entity is built: it will answer the system's shown flag.
bool CoordSystem::IsShown() const {
    return false;
}

// Minimal until the coordinate-system entity is built: the section is empty and reads as such.
void WriteCurrentCoordSystem(FILE*, int16_t) {}

// Minimal until the coordinate-system entity is built: nothing to read.
int16_t ReadCurrentCoordSystem(FILE*, int16_t type) {
    return type == 4 ? 100 : 101;
}

// Minimal until the coordinate-system entity is built: nothing was read to apply.
void ApplyReadCoordSystem() {}
