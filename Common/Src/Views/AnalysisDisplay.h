// The shape-analysis displays of the measuring menu: stripes and colours over the selected solids,
// surfaces and meshes, with everything else hidden while they show.
#pragma once

#include "Views/FacetSettings.h"

class DrawingEntity;

// Facets every selected pickable entity finely for analysis (by its resolution level and its box); stops
// at the first faceting the user interrupts, whose facets are dropped.
void PrepareAnalysisFacets();
// The tolerances of that faceting for one entity: by its resolution level, normal tolerance 5 degrees and
// edges of at most 1/45 of its box diagonal (level 4), 7 and 1/20 (level 5), else 12 and 1/10.
FacetSettings AnalysisFacetSettings(DrawingEntity* entity);
