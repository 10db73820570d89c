// A solid's history: the chain of solids from a base solid through its features to the top solid, linked
// by history links (flags 4) from each predecessor to its successor; the result solid that carries the
// top body for the whole history; and the facet settings of solids and surfaces.
#pragma once

#include <cstdint>

class DrawingEntity;
class SolidEntity;
struct FacetSettings;

// The n-th (from 1) entity that is not erased at the predecessor end of the entity's history links.
DrawingEntity* FindHistoryPredecessor(const DrawingEntity* entity, int n);
// The solid this one was made from (its first history predecessor) when that is a solid, or null.
SolidEntity* FindHistoryPredecessor(const SolidEntity* solid);
// The n-th successor that is not erased; with followSplits, through a split node to its n-th piece.
DrawingEntity* FindHistorySuccessor(const DrawingEntity* entity, int n, bool followSplits);
// The first solid predecessor followed back to a solid without one; other entities are their own base.
DrawingEntity* FindBaseSolid(DrawingEntity* entity);
// The end of the solid's history forward (owned successors passed over unless passOwned); the entity
// itself when it is null or not a solid.
DrawingEntity* FindTopSolid(DrawingEntity* entity, bool passOwned);
SolidEntity* FindTopSolid(SolidEntity* solid);
// Whether the solid's face-id list (type 1) or edge-id list (type 2) holds the id.
bool ListContainsId(int32_t id, int type, const SolidEntity* solid);
// The solid of the history whose face (type 1) or edge (type 2) ids hold the id; null when none.
SolidEntity* FindHistorySolidWithId(SolidEntity* solid, int32_t id, int type);
// The facet tolerances of a solid or surface by its resolution level and size; 1. The override flag is
// set for a solid or surface whose display style carries the override mark, the only ones that facet with
// a maximum edge length.
int16_t GetFacetSettings(DrawingEntity* entity, FacetSettings& settings, int16_t* overrideFlag);
