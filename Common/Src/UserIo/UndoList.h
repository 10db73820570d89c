// The drawing's undo list: undo groups of recorded changes.
#pragma once

class DrawingEntity;

class UndoList {
public:
    // Records the entity's link chain so that undo can restore it.
    void RecordLinks(DrawingEntity* entity);
    // Empties the undo and redo histories.
    void ClearAll();
};

// The current drawing's undo list; null while no drawing is open.
extern UndoList* gUndoList;
