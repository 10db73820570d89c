// The display caches of solids, surfaces and meshes.
#include "Solids/DisplayCaches.h"

#include "Model/RgbColor.h"
#include "Solids/SolidEntity.h"

void FreeDisplayCaches(VertexArrayCache& cache, AnalysisArrays& arrays) {
    delete[] cache.vertices;
    delete[] cache.normals;
    cache = VertexArrayCache{};
    delete[] arrays.colours;
    delete[] arrays.curvatures;
    arrays = AnalysisArrays{};
}

// Minimal until surfaces and meshes keep a vertex-array cache among their fields and free it with their
// facets: solids keep theirs; the shaded display draws the others' facets directly.
VertexArrayCache* VertexArrayCacheOf(DrawingEntity* entity) {
    auto* solid = entity && entity->Kind() == 4 ? dynamic_cast<SolidEntity*>(entity) : nullptr;
    return solid ? &solid->vertexCache : nullptr;
}

// Minimal until surfaces keep analysis arrays among their fields and free them with their facets: solids
// keep theirs; the analysis-colour pass draws surfaces in their own colours.
AnalysisArrays* AnalysisArraysOf(DrawingEntity* entity) {
    auto* solid = entity && entity->Kind() == 4 ? dynamic_cast<SolidEntity*>(entity) : nullptr;
    return solid ? &solid->analysisArrays : nullptr;
}
