// The snap manager and the snap-point caches that every entity's regeneration rebuilds.
#pragma once

class DrawingEntity;
class SnapPointCache;

class SnapManager {
public:
    // Rebuilds the entity's snap-point cache.
    void BuildEntitySnapPoints(DrawingEntity* entity);
};

// Created by the snap preferences group; null before.
extern SnapManager* gSnapManager;

void FreeSnapPointCache(SnapPointCache* cache);
