// The drawing box and the view boxes of every entity.
#pragma once

// The box of the drawing's entities by mode (1 world boxes); with mode 1 it also becomes the application
// state's drawing box.
void ComputeDrawingExtents(int mode, double& minX, double& minY, double& minZ, double& maxX, double& maxY,
                           double& maxZ, int excludeLayers);
// Sets or clears the flag that every view box is out of date.
void SetExtentsStale(int flag);
// Recomputes the view boxes when they are stale, or always when forced.
void RefreshAllExtents(int force);
