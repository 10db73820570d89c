// The result entities of a construction, replaced through the entity links' own replacement, which
// carries each earlier result's links, attributes and display state over to the result that takes its
// place.
#include "Model/ResultEntities.h"

#include "Model/EntityLink.h"

void ReplaceResultEntitiesInOrder(DrawingEntity* maker, DynArray* results, int linkKind) {
    ReplaceDerivedEntities(maker, results, linkKind);
}

void ReplaceResultEntitiesByMatch(DynArray* oldResults, DynArray* newResults, DrawingEntity* maker, int mode,
                                  int linkKind) {
    ReplaceDerivedEntitiesByMatch(oldResults, newResults, maker, mode, linkKind);
}
