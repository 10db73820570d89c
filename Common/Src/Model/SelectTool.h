// The select tool and its deep-select variant: picking by click and fence, dragging and copying the
// selection, nudging it with the arrow keys, and the entity whose values the prompt bar shows.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class DrawingEntity;
class DynArray;
class String;
class Transform;

// The entity the prompt bar shows; null when none.
extern DrawingEntity* gQuickBarEntity;
// The marked vertex whose coordinates the prompt bar shows.
extern Vec3 gGripPoint;
// 1 while Ctrl is held: a drag copies the selection instead of moving it.
extern uint8_t gCopyOnDrag;

// Event codes of GetSelectEvent.
enum SelectEvent : int16_t {
    kSelectNone = 0,      // a command is pending, or the event belongs to another window
    kSelectMoved = 1,     // the pointer moved, nothing pressed
    kSelectKey = 2,       // a key was pressed
    kSelectPress = 3,     // a press to select (click or fence)
    kSelectDragPress = 4, // a press on a selected entity
    kSelectAllDone = 5,   // select-all through the main tool palette
    kSelectOriginDone = 6 // the print-layout origin was dragged
};

// The tools' command loops: each runs until a command is pending.
void SelectTool();
void DeepSelectTool();

// One input event of the tools (Ctrl and hover cursor handled on the way).
int16_t GetSelectEvent(int cursorId, int16_t* key, Vec3* point, int deep, int32_t* x, int32_t* y);
// A press at (x, y): the fence dragged from there, or a click; selects through SelectInRect.
int16_t ClickSelect(int32_t x, int32_t y, int deep, int32_t rect[4], int16_t* pointPick, DynArray* shown);
// A press on a selected entity: (deep: first picks under the cursor) drags the movable selection.
void PickAndDragSelection(const Vec3& point, int deep, int32_t rect[4], int16_t pointPick);
// The arrow keys nudge the movable selection.
void SelectToolKey(int16_t key, int includeMembers);
// What a move takes: the selected or vertex-marked entities; empty when one of them is driven by
// another entity (which is reported).
void CollectMovableSelection(DynArray* out, int includeMembers);
// One nudge by NudgeDistance (ten times with Shift) along an axis of the current coordinate system, in
// one undo group; 1 when it moved.
int16_t NudgeEntities(DynArray* list, int16_t key);
// Moves the list with the pointer while the button is held, in one undo group (copies with Ctrl).
void DragEntities(DynArray* list, const Vec3& start);
// One step of a move; `first` is cleared. The group keeps the inverse of newPoint - startPoint.
void MoveEntities(DynArray* list, const Transform& step, int16_t* first, int quiet, const Vec3& newPoint,
                  const Vec3& startPoint);
// The entity's undo item before it moves.
void RecordMoveUndo(DrawingEntity* entity);
// Selected copies of the selected entities of the list, added to the drawing with undo.
void DuplicateForDrag(DynArray* list, DynArray* out);
// Regenerates the drawing after a move of linked entities; a failure takes the move back.
void RegenerateAfterMove(DynArray* list);
// Window pixels of the list's view box, widened by 4 (the whole view for whole-view entities).
void GetEntitiesScreenRect(DynArray* list, int32_t rect[4]);
void RedrawMovedArea(DynArray* list, const int32_t oldRect[4]);
void ShowMovableControlPoints(int flag);
void ShowControlPointsOnly(DynArray* list);
void ClearAllVertexMarks();
void SetAxisFromMarkedLine();

// Prompt-bar coupling.
void SetQuickBarEntity(DrawingEntity* entity);
void SetQuickBarEntityFromSelection(DynArray* list);
// Refills the prompt bar from gQuickBarEntity; nothing without a prompt bar.
void RefreshQuickBarEntity();
void ShowGripCoordinates(DrawingEntity* entity);
// The prompt callback of the grip coordinates: on Enter (mode 0) moves the entity by the typed point -
// gGripPoint in one undo group.
void OnGripPromptInput(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);

// Modifier hooks of the tools.
int ShiftHintHook(int arg);
int CopyModeHook(int arg);
int OnSelectToolDoubleClick(int windowId);
