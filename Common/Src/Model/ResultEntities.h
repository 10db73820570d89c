// The result entities of a construction (projected or section curves, intersection points): the entities
// its maker links to with one link kind, replaced by the results of each new regeneration.
#pragma once

class DrawingEntity;
class DynArray;

// Result i takes the place of the maker's i-th earlier result of the link kind (links, attributes and
// display state carried over, the old one erased); extra new results are added to the drawing and linked;
// surplus old ones are erased. The list holds entity pointers.
void ReplaceResultEntitiesInOrder(DrawingEntity* maker, DynArray* results, int linkKind);
// Each old result is replaced by the nearest matching new one (mode 1 copies its attributes); unmatched
// new results are added and linked.
void ReplaceResultEntitiesByMatch(DynArray* oldResults, DynArray* newResults, DrawingEntity* maker, int mode,
                                  int linkKind);
