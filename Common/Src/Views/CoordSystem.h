// Coordinate systems: the frames that work planes are made of, and the current work plane.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <cstdio>

// Minimal until the coordinate-system entity is built: a frame that reads as the world's axes.
class CoordSystem {
public:
    // The unit axes (Z the plane normal) and origin in world coordinates.
    Vec3& GetXAxis(Vec3& out) const;
    Vec3& GetYAxis(Vec3& out) const;
    Vec3& GetZAxis(Vec3& out) const;
    Vec3& GetOrigin(Vec3& out) const;
    // Builds the frame from the current view.
    void AlignToView();
    // Adapts the work plane's display axes to the current view.
    void UpdateDisplayFrame();
    // Whether the work plane is drawn.
    bool IsShown() const;
};

// The coordinate system of the current work plane; null when none.
extern CoordSystem* gCurrentCoordSystem;

// The coordinate-system section of the drawing file: a short with the kind byte, then the record.
void WriteCurrentCoordSystem(FILE* file, int16_t type);
// 101 read into a temporary coordinate system, 100 for raw files, 102 when damaged.
int16_t ReadCurrentCoordSystem(FILE* file, int16_t type);
// Makes the coordinate system read last the current one and drops the temporary copy.
void ApplyReadCoordSystem();
