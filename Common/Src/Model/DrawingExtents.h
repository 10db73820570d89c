// The drawing box and the view boxes of every entity.
#pragma once

struct Vec3;

// The box of the drawing's entities by mode (1 world boxes); with mode 1 it also becomes the application
// state's drawing box.
void ComputeDrawingExtents(int mode, double& minX, double& minY, double& minZ, double& maxX, double& maxY,
                           double& maxZ, int excludeLayers);
// Sets or clears the flag that every view box is out of date.
void SetExtentsStale(int flag);
// Recomputes the view boxes when they are stale, or always when forced.
void RefreshAllExtents(int force);
// The box and centre of the drawable entities: 2 world boxes, 4 view boxes, 10 selected or marked in view,
// 20 view boxes that overlap the current view window. Answers 1.
int ComputeVisibleExtents(int mode, Vec3& centre, Vec3& min, Vec3& max);
