// What the object tree's commands share: their undo group, the warning box, the selection the tree left,
// and a few link walks.
#pragma once

#include <cstdint>
#include <vector>

class DrawingEntity;
class SolidEntity;
class String;
struct UndoGroup;

// The undo group of one tree command. Undoing it takes back this group only: when the group was dropped
// as empty, nothing else is undone in its place.
class TreeUndoStep {
public:
    explicit TreeUndoStep(uint32_t name);
    ~TreeUndoStep();
    TreeUndoStep(const TreeUndoStep&) = delete;
    TreeUndoStep& operator=(const TreeUndoStep&) = delete;

    void Close();
    // After Close: undoes the group and drops it, leaving no redo step.
    void UndoAndDiscard();
    // After Close: regenerates the drawing and, when that fails, undoes the group and drops it. True when
    // the regeneration succeeded.
    bool RegenerateOrUndo();

private:
    UndoGroup* mGroup = nullptr;
    bool mOpen = false;
};

// A warning box with the numbered text and caption.
void ShowTreeWarning(uint32_t text, uint32_t caption);
void ShowTreeWarning(const String& text, uint32_t caption);
// "<text><separator><entity's name>".
String TreeNamedText(uint32_t text, const char16_t* separator, DrawingEntity* entity);
// Every entity whose selected byte was set when a tree row was last selected is selected again.
void RestoreSelectedFlags();
// The n-th (from 1) entity the entity made a link of the kind to, and that made one to it; null for none.
DrawingEntity* TreeLinkedTo(DrawingEntity* entity, int kind, int n);
DrawingEntity* TreeLinkedFrom(DrawingEntity* entity, int kind, int n);
// The solid, or null for anything else.
SolidEntity* TreeSolid(DrawingEntity* entity);
// The solid and every later solid of its history, in order.
std::vector<DrawingEntity*> HistoryFrom(SolidEntity* solid, bool withSolid);
// The entity takes the place of `old` in the selection set (or is added when `old` has no record) and is
// drawn highlighted.
void SelectInPlaceOf(DrawingEntity* old, DrawingEntity* entity);
