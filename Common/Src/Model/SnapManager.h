// The snap manager and the snap-point caches that every entity's regeneration rebuilds.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <vector>

class DrawingEntity;
class SnapPointCache;

class SnapManager {
public:
    // Rebuilds the entity's snap-point cache.
    void BuildEntitySnapPoints(DrawingEntity* entity);
    // The points of one snap kind in the entity's snap-point cache.
    void CollectSnapPoints(DrawingEntity* entity, int kind, std::vector<Vec3>& out);
    // Erases the tracking feedback; with 1 also forgets the tracked points.
    void ResetTracking(int forget);
    // The last cursor position in the current window's pixels.
    void GetCursorPixel(int32_t* x, int32_t* y) const;
};

// Created by the snap preferences group; null before.
extern SnapManager* gSnapManager;

void FreeSnapPointCache(SnapPointCache* cache);
