// The display caches of solids, surfaces and meshes.
#include "Solids/DisplayCaches.h"

#include "Model/RgbColor.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

void FreeDisplayCaches(VertexArrayCache& cache, AnalysisArrays& arrays) {
    delete[] cache.vertices;
    delete[] cache.normals;
    cache = VertexArrayCache{};
    delete[] arrays.colours;
    delete[] arrays.curvatures;
    arrays = AnalysisArrays{};
}

// Meshes draw their facets directly: only solids and surfaces keep a cache.
VertexArrayCache* VertexArrayCacheOf(DrawingEntity* entity) {
    if (auto* solid = entity && entity->Kind() == 4 ? dynamic_cast<SolidEntity*>(entity) : nullptr)
        return &solid->vertexCache;
    if (auto* surface = entity && entity->Kind() == 15 ? dynamic_cast<SurfaceEntity*>(entity) : nullptr)
        return &surface->vertexCache;
    return nullptr;
}

AnalysisArrays* AnalysisArraysOf(DrawingEntity* entity) {
    if (auto* solid = entity && entity->Kind() == 4 ? dynamic_cast<SolidEntity*>(entity) : nullptr)
        return &solid->analysisArrays;
    if (auto* surface = entity && entity->Kind() == 15 ? dynamic_cast<SurfaceEntity*>(entity) : nullptr)
        return &surface->analysisArrays;
    return nullptr;
}
