// Facets of the kernel bodies that entities carry, and the program's mesh manager.
#pragma once

#include <cstdint>

class DrawingEntity;

// Discards the kernel's cached facets of the entity's body.
void AcisDeleteFacets(DrawingEntity* entity);
// 1 makes the program's mesh manager the kernel's, 0 takes it away again.
void AcisCreateMeshManager(int16_t on);
