// The passes over the whole drawing: drawing every entity into the current window, clamping points,
// and purging the entities that are marked for removal.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;

// Draws every drawable entity into the current window: modes 1 and 3 draw the unselected entities
// first and the selected ones on top; other modes make one pass of DrawEntities. While printing the
// mode is 1. Nothing without a drawing surface.
void RedrawDrawing(int mode);
// One pass: 1 and 3 every drawable entity, 2 their boxes, 4 the unselected ones (answers 1 when a
// selected one was skipped), 5 the selected ones.
int16_t DrawEntities(int mode);
// Sets to 0 every point coordinate of every entity outside +-1e12.
void ClampEntityPoints();
// Deletes the entities marked erased 1 after the given one (all with null), links first.
void PurgeErasedEntities(DrawingEntity* after);
// Marks what nothing uses for purging (mode 1 also every erased entity and unlinked solids of
// subtype 53), then purges.
void PurgeDrawing(int mode, DrawingEntity* after);
// Marks owned entities that nothing uses with erased 1.
void MarkUnreferencedForPurge(DrawingEntity* after);
// The entity and every entity reachable through its links, once each (visit marks set on the way).
void CollectLinkedEntities(DrawingEntity* entity, DynArray* out);
// No other entity has a link to the entity.
bool IsUnreferenced(DrawingEntity* entity);
// Clears every entity's visit mark (the link-count word, which means something only while writing).
void ClearVisitMarks();
// Every present, displayed entity on a visible layer that shows its control points.
void CollectControlPointEntities(DynArray* out);
