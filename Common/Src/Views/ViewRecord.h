// One way of looking at the model: the camera, the viewing transform and the view window, and the view
// being drawn into.
#pragma once

#include "Foundation/Transform.h"

#include <cstdint>

// Minimal until the view record is built: only the viewing transform and the subtype that the geometry
// helpers read. The full record is a drawing entity with its camera, extents and screen rectangle.
class ViewRecord {
public:
    Transform viewMatrix; // world to view coordinates
    uint8_t subtype = 0;  // kind-specific subtype of the view entity

    // World points into view coordinates in place (x and y follow the screen).
    void ProjectPoints(int n, Vec3* points) const;
};

// The view being drawn into and projected through; may be null.
extern ViewRecord* gCurrentView;
