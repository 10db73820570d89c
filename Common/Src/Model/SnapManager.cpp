// The snap manager.
#include "Model/SnapManager.h"

SnapManager* gSnapManager = nullptr;

// Minimal until the snap-point caches are built: it will collect the entity's snap points by kind.
void SnapManager::BuildEntitySnapPoints(DrawingEntity*) {}

// Minimal until the snap-point caches are built: no cache is ever made yet, so there is nothing to free.
void FreeSnapPointCache(SnapPointCache*) {}
