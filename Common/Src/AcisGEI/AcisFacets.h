// Facets of the kernel bodies that entities carry.
#pragma once

class DrawingEntity;

// Discards the kernel's cached facets of the entity's body.
void AcisDeleteFacets(DrawingEntity* entity);
