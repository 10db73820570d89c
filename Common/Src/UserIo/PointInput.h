// The point-input loop: every interactive command reads its mouse positions, keys and picked points
// here, on top of the event pump; keys end commands or move the view on the way, the snap manager
// follows the cursor, and the tool cursors of the drawing windows are kept.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

extern int32_t gToolCursorId;         // the tool cursor last set by SetToolCursor
extern int16_t gInputFinishRequested; // ends the running InputContext with the points it has
extern int16_t gPreviewRedrawn;       // the view was redrawn while an input ran
extern int16_t gSuppressContextMenu;  // a right click in the drawing opens no context menu
extern int16_t gGestureActive;        // a view gesture runs
extern Vec3 gLastPoint;               // last point accepted by GetPointWithPreview
extern uint8_t gPointInputState;      // 1 while GetPointWithPreview runs
extern uint8_t gInputKeysOn;          // keys are handled by the loop
extern uint8_t gZoomWindowAllowed;    // the Ctrl+Shift stroke hook may run (cleared during gestures)

// One input event: client pixel, key code (126 none), button (0 none, 1 left, 2 middle, 3 right) and
// the window number (-1 none). Mode 1 waits for a button press; any other mode returns after one event.
void GetPointRaw(int32_t* x, int32_t* y, int16_t* key, int16_t* button, int16_t mode, int16_t* window);
// A world point (the snap point while snapping is on); answers the window, -1 when the command was
// left while the button was held.
int16_t GetWorldPoint(Vec3* point, int16_t* button, int16_t* key, int16_t mode);
// Points into `points` from index `first`; in mode 1 until `*count` points (no limit when not
// positive) or Enter, else one point. `*count` receives the number taken.
int16_t GetPointWithPreview(int32_t* count, Vec3* points, int16_t mode, int16_t* button, int16_t first,
                            void (*callback)(int32_t));
// As GetPointWithPreview, then the points after the first are moved into the work plane through it.
void GetPointsOnPlane(int32_t* count, Vec3* points, int16_t mode, int16_t* button, int16_t first,
                      void (*callback)(int32_t));
// A rubber-band rectangle in the current drawing window, corners sorted; 1 when one was taken. Type 1:
// the button is already down; 2: start without a press; else wait for a press. A click gives a square
// of the pick-box size and sets *click.
int GetScreenRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom, int16_t type, int16_t* click,
                  int16_t* swapped);
// The idle wait of a tool that asks for nothing: handles input until a command is pending.
int WaitForCommand();
// Type 1 mouse, 2 Escape, 3 either, 10 Escape without pumping; 1 on a break.
int CheckUserBreak(int16_t type);
// Dispatches one waiting mouse message and answers the button still held.
int16_t DrainMouseMessages();
int IsEnterPending();
// Key flags 0-7 (1 Space, 2 Ctrl, 3 Shift, 4 Ctrl+Shift, 5 Escape, 6 last key, 7 Enter); 1 when set.
// Flags 2 to 4 are only tested, the others cleared; -1 clears 0, 1, 5, 6 and 7.
int TestKeyFlag(int flag);
// Keys offered to the loop: shortcuts, Escape and Ctrl+E end the command, Delete, arrows.
void HandleInputKey(int16_t key);
// Escape and Ctrl+E end the running tool: the command state is set, and once the tool has returned the
// main loop asks `TakeToolEndedByKey`, which holds (once) while the command that was pending at the key
// is still pending, so that the select tool follows instead of the same tool starting again. An input
// that takes Escape as the end of its points, not of the tool, withdraws the request. The input asks
// `ToolEndedByEscape`, not whether the key is still down: a busy program may read the press and the
// release in one go, and the key is up again before the input looks.
void EndToolByKey(bool byEscape = false);
void WithdrawToolEndByKey();
bool TakeToolEndedByKey();
bool ToolEndedByEscape();
void HandleArrowKey(int16_t key);
// Space-drag pan, Ctrl+right zoom, middle or Alt+right rotate; true when one ran.
bool HandleViewGestures(int16_t* key, int16_t* button);
// Delete: the selection is deleted and the command ended; 0 when nothing is selected.
int DeleteSelectionKey();
// Whether a view drawn while it was dragged must be drawn again: the dragging mode differs from the
// ordinary one, or the drawing holds texts, pictures or dimensions.
bool ViewNeedsRedraw();
// The letter c over a snap puts the work plane there (a face's frame, across a curve, or its origin).
int PlaceWorkPlaneAtSnap(int16_t key);
// Whether a snap point lies within 1 % of the view width of the work plane's origin.
bool IsNearWorkPlaneOrigin(const Vec3& point);
// A right click in the current drawing window opens the entity context menu and is used up.
int ContextMenuClick(int32_t x, int32_t y, int16_t* button);
// A double click on a selection shows its pictures once in their plain state, or opens Object Info.
int OpenSelectionOnDoubleClick();

// Tool cursors: 1 when the id is a tool cursor id (20 or 133 to 458).
int SetToolCursor(int32_t id, int32_t* previous);
void ApplyToolCursor();
int32_t GetToolCursorId();
// Kind 1 shows the cursor (and keeps it unless the window is -1), 2 shows the tool cursor again, any
// other kind the current cursor in the current drawing window, nothing for window -2, else the arrow.
void SetCursorMode(int kind, int cursorId, int window);

// Hooks given to other parts of the program.
int RequestInputFinish(int arg);
int PreviewRedrawnHook(int arg);
