// The snap manager.
#include "Model/SnapManager.h"

SnapManager* gSnapManager = nullptr;

// Minimal until the snap-point caches are built: it will collect the entity's snap points by kind.
void SnapManager::BuildEntitySnapPoints(DrawingEntity*) {}

// Minimal until the snap-point caches are built: it will read the points of that kind from the cache.
void SnapManager::CollectSnapPoints(DrawingEntity*, int, std::vector<Vec3>&) {}

// Minimal until the snap manager is built: it will erase the tracking lines and forget tracked points.
void SnapManager::ResetTracking(int) {}

// Minimal until the snap manager is built: it will answer the cursor position it last tracked.
void SnapManager::GetCursorPixel(int32_t* x, int32_t* y) const {
    *x = 0;
    *y = 0;
}

// Minimal until the snap-point caches are built: no cache is ever made yet, so there is nothing to free.
void FreeSnapPointCache(SnapPointCache*) {}
