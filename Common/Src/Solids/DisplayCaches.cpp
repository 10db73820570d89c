// The display caches of solids, surfaces and meshes.
#include "Solids/DisplayCaches.h"

// Minimal until solids, surfaces and meshes keep a vertex-array cache among their fields and free it with
// their facets: no entity has one, so the shaded display draws their facets directly.
VertexArrayCache* VertexArrayCacheOf(DrawingEntity*) {
    return nullptr;
}

// Minimal until solids and surfaces keep analysis arrays among their fields and free them with their
// facets: none has them, so the analysis-colour pass draws them in their own colours.
AnalysisArrays* AnalysisArraysOf(DrawingEntity*) {
    return nullptr;
}
