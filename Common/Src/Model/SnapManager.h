// The snap manager and the snap-point caches that every entity's regeneration rebuilds.
#pragma once

#include <cstdint>

class DrawingEntity;
class SnapPointCache;

class SnapManager {
public:
    // Rebuilds the entity's snap-point cache.
    void BuildEntitySnapPoints(DrawingEntity* entity);
    // The last cursor position in the current window's pixels.
    void GetCursorPixel(int32_t* x, int32_t* y) const;
};

// Created by the snap preferences group; null before.
extern SnapManager* gSnapManager;

void FreeSnapPointCache(SnapPointCache* cache);
