// Finding the solid, among an entity and the solids linked to it, that holds a face or edge id.
#pragma once

#include <cstdint>

class DrawingEntity;

// Searches the entity and the solids linked to it for a solid whose id list of the kind (1 faces, 2 edges)
// holds the id; non-zero, with the solid in *found, when there is one.
int16_t HasLinkedSolid(DrawingEntity* entity, int32_t id, DrawingEntity** found, int idKind, int flag);
