// The current selection: counts and batched updates of the displays that follow it.
#pragma once

#include <cstdint>

class DrawingEntity;

class SelectionSet {
public:
    // Optionally deselects everything first, then adds the entity with that selected value; a null
    // entity only deselects.
    void SelectEntity(DrawingEntity* entity, bool deselectFirst, int selectedValue, bool batch);
    // Takes the entity out of the selection.
    void DeselectEntity(DrawingEntity* entity, bool redraw, int selectedValue, bool batch);
};

// Created at start-up; null before.
extern SelectionSet* gSelection;

// With all = 1, the number of selected or vertex-marked entities; with 0 it stops at the first.
int32_t CountSelectedEntities(int all);
// 1 begins a batch of selection changes, 2 ends it and refreshes the displays once.
void BatchSelectionUpdate(int mode);
