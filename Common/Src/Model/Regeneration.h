// Associative regeneration: a change marks the dependents of an entity dirty along its links, and a pass
// regenerates every dirty entity after bringing its inputs up to date.
#pragma once

#include <cstdint>

class DrawingEntity;

// Marks the dependents of `entity` dirty (and the entity itself with mark = 1); with stopAtDirty the walk
// does not pass an entity that is dirty already. Answers 0 when the associative switch is off or the
// entity is null or erased.
int16_t MarkDependentsDirty(int mark, DrawingEntity* entity, int stopAtDirty);
bool IsRegenerable(const DrawingEntity* entity);
// Whether an input must be regenerated before `dependent`.
bool NeedsRegeneration(const DrawingEntity* entity, const DrawingEntity* dependent);
// Regenerates the inputs that need it, their own inputs first; 0 when one failed.
int16_t RegenerateInputs(DrawingEntity* entity);
// The regeneration pass over gDrawing; 1 when every regeneration succeeded (failures count only with
// reportFailure).
int16_t RegenerateDrawing(int reportFailure);
// Present dirty entities; with all = 0 it stops at the first.
int32_t CountDirtyEntities(int all);
// Menu command 130/27: links the selected entities to their result solids again.
void RelinkResultSolids();
