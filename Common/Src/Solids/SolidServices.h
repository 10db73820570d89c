// What the entity model asks of solids and surfaces: bodies, result solids, histories, display values.
#pragma once

#include <cstdint>

class DrawingEntity;

// Whether a solid or surface holds a kernel body.
bool SolidHasBody(const DrawingEntity* entity);
// Releases the body of a solid that becomes plain.
void ReleaseSolidBody(DrawingEntity* solid);
// The solid that carries the entity's result body, made when create is set.
DrawingEntity* GetResultSolid(DrawingEntity* entity, bool create);
// Regenerates a dirty solid's feature history, marking the solids it regenerated through linkCount.
int16_t RegenerateSolidHistory(DrawingEntity* solid, int flags);
// Between two solids or two surfaces: the shading byte and the two display values.
void CopySolidDisplayProperties(const DrawingEntity* source, DrawingEntity* target);
