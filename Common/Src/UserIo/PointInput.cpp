// The point-input loop.
#include "UserIo/PointInput.h"

#include "Curves/CurveEntity.h"
#include "Curves/PointTool.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/GridPrefs.h"
#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/SelectionPrefs.h"
#include "Drafting/RasterMarkerEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/ShortcutTable.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EditCommands.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysOverlays.h"
#include "Shell/EntityContextMenu.h"
#include "Shell/MenuBar.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/DialogBase.h"
#include "UserIo/InputContext.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/StrokeGestures.h"
#include "Views/CoordSystem.h"
#include "Views/PanZoom.h"
#include "Views/RenderOptions.h"
#include "Views/Trackball.h"
#include "Views/ViewRecord.h"
#include "Views/ViewRotation.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Turns window events into world points, screen rectangles and commands for the tools. GetPointRaw
// reads an event, offers it to the keys, view gestures, context menu and palettes, then snaps at
// the cursor. GetWorldPoint maps the pixel to a snapped, work-plane or grid point,
// GetPointWithPreview collects several, and GetPointsOnPlane brings them onto one plane. View
// gestures and the context menu clear the button they take, so later steps do not act on it again.
// A nonzero gCommandState ends the input loops, so callers test it before they use the results.
int32_t gToolCursorId = 1;
// Set by RequestInputFinish and cleared by GetPointWithPreview, which then ends its list as if
// Enter had been pressed.
int16_t gInputFinishRequested = 0;
int16_t gPreviewRedrawn = 0;
int16_t gSuppressContextMenu = 0;
// Nonzero while HandleViewGestures runs, so that a nested call does not start a second gesture.
int16_t gGestureActive = 0;
// The last point GetPointWithPreview stored. It is the starting value for the next one, because
// GetWorldPoint can return without writing a point.
Vec3 gLastPoint{0, 0, 0};
uint8_t gPointInputState = 0;
// Zero switches off both HandleInputKey and HandleViewGestures.
uint8_t gInputKeysOn = 1;
uint8_t gZoomWindowAllowed = 1;

namespace {

constexpr int16_t kEnterChar = 13;
constexpr int16_t kEscapeChar = 27;
constexpr int16_t kKeyCtrlE = 5;
constexpr int16_t kKeySpace = 32;
constexpr int16_t kSpacePanCursor = 228;
constexpr int16_t kKeyToolHelp = 134;
constexpr int16_t kKeyWorkPlane = 99; // c

int CurrentDisplayMode() {
    return gRenderOptions ? gRenderOptions->StaticMode : 1;
}

bool ToolCursorsOn() {
    return !gPrefsManager || !gPrefsManager->generalGroup || gPrefsManager->generalGroup->ToolCursors != 0;
}

int PickBoxSize() {
    if (gPrefsManager && gPrefsManager->selectionGroup)
        return gPrefsManager->selectionGroup->pickBoxSize;
    return 8;
}

double NudgeDistance() {
    return gPrefsManager && gPrefsManager->generalGroup ? gPrefsManager->generalGroup->NudgeDistance : 0.0;
}

// The snap steps of the grid preferences; the snap manager's grid spacing while they are not read.
void GridSteps(double* x, double* y) {
    // Each missing step has a fallback: snapDX 5 with snapDY 0 gives a grid of 5 by 5, and without
    // a snap manager or preferences both steps are 1.
    const GridPrefs* grid = gPrefsManager ? gPrefsManager->gridGroup : nullptr;
    *x = grid && grid->snapDX > 0.0 ? grid->snapDX : gSnapManager ? gSnapManager->gridSpacing : 1.0;
    *y = grid && grid->snapDY > 0.0 ? grid->snapDY : *x;
}

// Without a shortcut table every key counts as free.
bool KeyIsFree(int16_t key) {
    return !gShortcutTable || gShortcutTable->ClearKey(static_cast<uint16_t>(key), 0, 0);
}

} // namespace

int32_t GetToolCursorId() {
    return ToolCursorsOn() ? gToolCursorId : 1;
}

void ApplyToolCursor() {
    const int32_t id = GetToolCursorId();
    if (gAppState)
        gAppState->toolCursorId = static_cast<int16_t>(id);
    SYS_SetCursorById(id);
}

// Ids other than 20 and 133 to 458 reset the cursor to 1 and answer 0. A tool id answers 1 even
// when tool cursors are switched off, although the stored id is then 1 as well.
int SetToolCursor(int32_t id, int32_t* previous) {
    if (previous)
        *previous = gToolCursorId;
    gToolCursorId = 1;
    const bool toolId = id == 20 || (id >= 133 && id <= 458);
    if (toolId && ToolCursorsOn())
        gToolCursorId = id;
    ApplyToolCursor();
    return toolId ? 1 : 0;
}

// Kind 1 shows a given cursor and, unless the window is -1, records it as the current one. Kind 2
// returns to the tool's cursor. Any other kind picks by window: the current window gets the
// recorded cursor, -2 leaves the cursor alone, and other windows get cursor 0.
void SetCursorMode(int kind, int cursorId, int window) {
    if (kind == 1) {
        SYS_SetCursorById(cursorId);
        if (window != -1 && gAppState)
            gAppState->toolCursorId = static_cast<int16_t>(cursorId);
    } else if (kind == 2) {
        ApplyToolCursor();
    } else if (window == CurrentWindow()) {
        SYS_SetCursorById(gAppState ? gAppState->toolCursorId : 0);
    } else if (window != -2) {
        SYS_SetCursorById(0);
    }
}

int RequestInputFinish(int) {
    gInputFinishRequested = 1;
    return 0;
}

int PreviewRedrawnHook(int) {
    gPreviewRedrawn = 1;
    return 0;
}

int16_t DrainMouseMessages() {
    return SYS_PumpMouseMessages();
}

// Reads the Enter state without clearing it, unlike TestKeyFlag(7), so it can be asked repeatedly.
int IsEnterPending() {
    return gAppState && (gAppState->enterDown || gAppState->lastKey == kEnterChar) ? 1 : 0;
}

// Flags 1, 5, 6 and 7 are cleared by reading them, so a second call answers 0 until the key is
// recorded again. Flags 2 to 4 only report whether a modifier time is set. Flag -1 clears the four
// key states, leaves the modifier times and answers 0.
int TestKeyFlag(int flag) {
    if (!gAppState)
        return 0;
    AppState& s = *gAppState;
    if (flag == -1) {
        s.spaceDown = s.escapeDown = s.enterDown = 0;
        s.lastKey = 0;
        return 0;
    }
    int set = 0;
    switch (flag) {
    case 1:
        set = s.spaceDown != 0;
        s.spaceDown = 0;
        break;
    case 2:
        return s.ctrlTime != 0;
    case 3:
        return s.shiftTime != 0;
    case 4:
        return s.ctrlShiftTime != 0;
    case 5:
        set = s.escapeDown != 0;
        s.escapeDown = 0;
        break;
    case 6:
        set = s.lastKey != 0;
        s.lastKey = 0;
        break;
    case 7:
        set = s.enterDown != 0;
        s.enterDown = 0;
        break;
    default:
        break;
    }
    return set;
}

void HandleArrowKey(int16_t key) {
    // The range test relies on the four arrow codes being consecutive, from left to down.
    if (!gCurrentView || key < kEventArrowLeft || key > kEventArrowDown)
        return;
    // A selection tool nudges the selected entities with the arrows itself.
    if (gAppState && CountSelectedEntities(1) > 0 && NudgeDistance() != 0.0 &&
        gAppState->pendingGroup == 100 && gAppState->pendingItem >= 0 && gAppState->pendingItem <= 2)
        return;
    // Left and Up count as positive. Up pans vertically by 202 and Right horizontally by -202;
    // with Shift held, Up turns by 5.0 about axis 1 and Right by -5.0 about axis 2.
    const bool vertical = key == kEventArrowUp || key == kEventArrowDown;
    const bool positive = key == kEventArrowLeft || key == kEventArrowUp;
    if (SYS_IsKeyDown(VK_SHIFT)) {
        // The turn goes to the working view, so that the standard and named views keep their cameras.
        ViewRecord* working = StoreWorkingView();
        // When no working view is returned, the current view itself is turned.
        if (working)
            gCurrentView = working;
        Vec3 centre, min, max;
        ComputeVisibleExtents(2, centre, min, max);
        gCurrentView->RotateAboutScreenAxis(vertical ? 1 : 2, centre, positive ? 5.0 : -5.0);
        ActivateWindowById(CurrentWindow(), 2);
        RetitleWindow(CurrentWindow());
        return;
    }
    gCurrentView->PanView(vertical, positive ? 202 : -202);
}

// The order decides who gets the key: first the prompt field, if the key is free, then the
// shortcut table, then the fixed keys.
void HandleInputKey(int16_t key) {
    if (!gInputKeysOn || key == kNoKey)
        return;
    if (KeyIsFree(key)) {
        // A free key may be typing into the prompt bar's fields; then it is the bar's alone.
        if (KeyToPromptField(key))
            return;
    } else {
        // A held shortcut key runs its command once, not once for every repeat the keyboard sends.
        SYS_DropKeyRepeats();
    }
    // A key that ran a shortcut is replaced by kNoKey, so that the fixed actions below do not run
    // as well.
    if (gShortcutTable && gShortcutTable->RunKey(static_cast<uint16_t>(key)))
        key = kNoKey;
    if (key == kEscapeChar || key == kKeyCtrlE)
        EndToolByKey(key == kEscapeChar);
    else if (key == kEventDelete)
        DeleteSelectionKey();
    else if (key == kKeyToolHelp)
        OpenPaletteToolHelp();
    if (key >= kEventArrowLeft && key <= kEventArrowDown)
        HandleArrowKey(key);
    if (gAppState && gAppState->lastKey == 9)
        gAppState->lastKey = 0;
}

namespace {

// The pending command that Escape ended, while its request stands.
bool gToolEndRequested = false, gToolEndByEscape = false;
int16_t gToolEndGroup = 0, gToolEndItem = 0;

// The request holds only while the same command is pending. If it was recorded for group 100, item
// 2 and item 1 is pending now, the answer is false.
bool ToolEndStillPending() {
    return gToolEndRequested && gAppState && gAppState->pendingGroup == gToolEndGroup &&
           gAppState->pendingItem == gToolEndItem;
}

} // namespace

// Raising gCommandState makes the running input loop return. The pending group and item are kept
// so that the tool's end can later be told from another command's arrival.
void EndToolByKey(bool byEscape) {
    gCommandState = 1;
    if (!gAppState)
        return;
    gToolEndRequested = true;
    gToolEndByEscape = byEscape;
    gToolEndGroup = gAppState->pendingGroup;
    gToolEndItem = gAppState->pendingItem;
}

void WithdrawToolEndByKey() {
    gToolEndRequested = false;
}

// Withdraws the request even when it no longer matches the pending command, so a second call
// answers false.
bool TakeToolEndedByKey() {
    const bool ended = ToolEndStillPending();
    gToolEndRequested = false;
    return ended;
}

// Leaves the request standing. It has to be asked before TakeToolEndedByKey, after which it
// answers false.
bool ToolEndedByEscape() {
    return ToolEndStillPending() && gToolEndByEscape;
}

// Raises gCommandState only when something was selected; with an empty selection the running input
// goes on and the answer is 0.
int DeleteSelectionKey() {
    if (CountSelectedEntities(0) < 1)
        return 0;
    DeleteSelectedEntities(0);
    gCommandState = 1;
    return 1;
}

// True when the static and dynamic modes differ, or else when the drawing holds a pickable entity
// of one of the three kinds tested. The list is walked only when the modes agree.
bool ViewNeedsRedraw() {
    if (gRenderOptions && gRenderOptions->StaticMode != gRenderOptions->DynamicMode)
        return true;
    if (!gDrawing)
        return false;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity)
            continue;
        const int kind = entity->Kind();
        if ((kind == 5 || kind == 26 || kind == 33) && entity->IsPickable(false))
            return true;
    }
    return false;
}

namespace {

// After a view drag the window is drawn again in its ordinary mode when the drag drew it otherwise.
void RedrawAfterDrag(bool always) {
    if (!gCurrentView || !gRenderOptions)
        return;
    // With always set, the full test runs, including the walk through the drawing; otherwise only
    // a difference between the two modes causes a redraw.
    if (always ? !ViewNeedsRedraw() : gRenderOptions->StaticMode == gRenderOptions->DynamicMode)
        return;
    RefreshWindow(CurrentWindow(), 0);
    gCurrentView->Redraw(CurrentDisplayMode(), 1);
}

// Answers true even when nothing was dragged, so the caller drops the space key either way.
// HandleViewGestures has already checked gAppState, which is used here without a test.
bool SpacePanGesture(int16_t key) {
    if (key != kKeySpace || !KeyIsFree(kKeySpace))
        return false;
    // Space held: the view follows drags of a button; the running command goes on afterwards.
    SetCursorMode(1, kSpacePanCursor, CurrentWindow());
    bool moved = false;
    // The loop ends when space is released, a command arrives or the frame closes.
    while (gAppState->spaceDown && !gCommandState && SYS_FrameExists()) {
        int16_t b = 0;
        SYS_GetEvent(nullptr, nullptr, nullptr, &b, nullptr, 0);
        if ((b == 1 || b == 3) && gAppState->spaceDown) {
            PanDrag(10);
            moved = true;
        }
    }
    SetCursorMode(2, 0, CurrentWindow());
    if (moved)
        RedrawAfterDrag(true);
    return true;
}

bool CtrlRightZoomGesture(int16_t button) {
    // Tested before the rotate gesture, so the right button with both Ctrl and Alt held zooms.
    if (button != 3 || !SYS_IsKeyDown(VK_CONTROL))
        return false;
    ZoomDrag(10);
    DrainMouseMessages();
    RedrawAfterDrag(false);
    return true;
}

bool RotateGesture(int16_t button) {
    if (button != 2 && !(button == 3 && SYS_IsKeyDown(VK_MENU)))
        return false;
    // The prompt bar keeps its entity while the view turns.
    SetPromptEntityAutoRelease(0);
    DragRotateView(10);
    // Auto release comes back on only after the drag has returned; each call with 0 needs its
    // matching call with 1.
    SetPromptEntityAutoRelease(1);
    DrainMouseMessages();
    RedrawAfterDrag(false);
    return true;
}

} // namespace

// Runs at most one gesture for an event, because the tests stop at the first that succeeds. A
// handled event leaves with no key and no button, so the caller does not take the same press for a
// point.
bool HandleViewGestures(int16_t* key, int16_t* button) {
    if (!gInputKeysOn || gGestureActive || !gAppState)
        return false;
    gGestureActive = 1;
    // The previous value is saved and put back, not simply set to 1, so a caller that had switched
    // it off finds it still off.
    const uint8_t zoomAllowed = gZoomWindowAllowed;
    gZoomWindowAllowed = 0;
    const bool handled = SpacePanGesture(*key) || CtrlRightZoomGesture(*button) || RotateGesture(*button);
    if (handled) {
        *button = 0;
        *key = kNoKey;
    }
    gZoomWindowAllowed = zoomAllowed;
    gGestureActive = 0;
    return handled;
}

bool IsNearWorkPlaneOrigin(const Vec3& point) {
    if (!gCurrentCoordSystem || !gCurrentView)
        return false;
    Vec3 origin;
    gCurrentCoordSystem->GetOrigin(origin);
    // Near means closer than one percent of the view's width: in a view 200 units wide, a point
    // 1.9 from the origin is near and one 2.0 away is not. The limit therefore shrinks as the user
    // zooms in.
    return PointDistance(point, origin) < 0.01 * (gCurrentView->viewMax.x - gCurrentView->viewMin.x);
}

namespace {

// The standard-plane code whose normal the work plane has; 4 for any other normal.
int StandardPlaneCode(const Vec3& n) {
    // Each component may differ by less than 1e-6, so the normal is expected to have unit length;
    // (0, 0, 2) matches no plane and gives 4.
    auto is = [&n](double x, double y, double z) {
        return std::fabs(n.x - x) < 1e-6 && std::fabs(n.y - y) < 1e-6 && std::fabs(n.z - z) < 1e-6;
    };
    const bool aerospace =
        gPrefsManager && gPrefsManager->generalGroup && gPrefsManager->generalGroup->AerospaceViewDefs != 0;
    if (is(0, 0, 1))
        return 3;
    // The setting changes both the axes and the signs accepted. For example (1, 0, 0) gives 5 with
    // the aerospace definitions and 2 without them, while (-1, 0, 0) gives 5 and 4.
    if (aerospace) {
        if (is(0, -1, 0))
            return 2;
        if (is(1, 0, 0) || is(-1, 0, 0))
            return 5;
    } else {
        if (is(1, 0, 0))
            return 2;
        if (is(0, 1, 0) || is(0, -1, 0))
            return 5;
    }
    return 4;
}

// The direction of the curve at a point on it; false for no curve.
bool CurveDirectionAt(DrawingEntity* entity, const Vec3& point, Vec3& direction) {
    // The family test has to come before the cast to CurveEntity.
    if (!entity || entity->GetFamily() != 1)
        return false;
    auto* curve = static_cast<CurveEntity*>(entity);
    Vec3 nearest, tangent{0, 0, 0};
    double t = 0.0;
    curve->ClosestPoint(1, point, &nearest, &tangent, &t);
    // A zero tangent has no direction and must not reach Normalize.
    if (tangent.Length() == 0.0)
        return false;
    tangent.Normalize(direction);
    return true;
}

} // namespace

// The kind of snap picks the placement: a face point uses the snap's own frame, a point on a curve
// gets a plane across it, and the rest depend on the distance to the present origin. Answers 1
// when the key was used, and 0 without a snap or for another key.
int PlaceWorkPlaneAtSnap(int16_t key) {
    if (key != kKeyWorkPlane || !gSnapManager || !gCurrentCoordSystem ||
        gSnapManager->GetSnapKind() == SnapNone)
        return 0;
    CoordSystem& plane = *gCurrentCoordSystem;
    const SnapKind kind = gSnapManager->GetSnapKind();
    const Vec3 at = gSnapManager->GetSnapPoint();
    // Read before the plane changes, so that the menu item is checked only when this call switched
    // the work plane on.
    const bool wasOn = plane.IsWorkPlaneActive();
    Vec3 frame[3], direction;
    if (kind == SnapFacePoint && gSnapManager->GetSnapFrame(frame)) {
        plane.SetFromFrame(at, frame);
    } else if ((kind == SnapMidpoint || kind == SnapEndPoint || kind == SnapOnEntity ||
                kind == SnapQuadrant || kind == SnapDefinitionPoint) &&
               !IsNearWorkPlaneOrigin(at) && CurveDirectionAt(gSnapManager->secondHitEntity, at, direction)) {
        // A plane across the curve at the snapped point.
        Vec3 x, y;
        MakePerpendicularAxes(direction, x, y);
        // The curve's direction goes third, as the frame's z axis, which makes the plane stand
        // across the curve.
        const Vec3 axes[3] = {x, y, direction};
        plane.SetFromFrame(at, axes);
    } else if (!IsNearWorkPlaneOrigin(at)) {
        // Away from the origin, the plane's present normal chooses the code: a normal of (0, 0, 1)
        // applies code 3, a slanted one code 4.
        Vec3 normal;
        plane.GetZAxis(normal);
        plane.ApplyStandardPlane(StandardPlaneCode(normal));
    } else {
        // Near the origin both origins are set to exactly the snapped point, and the work plane is
        // switched on before code 4 is applied.
        plane.worldOrigin = plane.localOrigin = at;
        plane.SetWorkPlaneActive(true);
        plane.ApplyStandardPlane(4);
    }
    if (!wasOn && plane.IsWorkPlaneActive() && gMainMenuBar)
        gMainMenuBar->CheckItem(133, 17, true);
    // The key stays down for a moment: its repeats must not place the plane again.
    for (int polls = 0; polls < 1000000 && SYS_IsKeyDown('C'); ++polls)
        SYS_DropKeyRepeats();
    return 1;
}

int ContextMenuClick(int32_t x, int32_t y, int16_t* button) {
    if (*button != 3)
        return 0;
    ShowEntityContextMenu(x, y);
    *button = 0;
    // The button was cleared, so the input loop goes on and the tool does not receive the right
    // click.
    return 1;
}

int OpenSelectionOnDoubleClick() {
    // An empty selection or a missing drawing still answers 1, but opens nothing.
    if (CountSelectedEntities(0) < 1 || !gDrawing)
        return 1;
    bool found = false;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || entity->Kind() != kRasterMarkerKind || !entity->attributes.displayed)
            continue;
        auto* marker = static_cast<RasterMarkerEntity*>(entity);
        if (marker->displayMode != 2)
            continue;
        // The picture is shown once in its plain state; it keeps the state it had.
        marker->displayMode = 1;
        // Display has to run between the two assignments, since it is to draw with mode 1 while
        // the marker ends with mode 2 again.
        marker->Display(1);
        marker->displayMode = 2;
        found = true;
    }
    // Object information opens only when no displayed marker in mode 2 was found.
    if (!found)
        ObjectInfoCommand(1);
    return 1;
}

// Mode 1 waits for a button, so cursor moves and keys other than Enter keep it looping. Other
// modes normally return after one event. The snap is brought up to date for events in the current
// window, which is why GetWorldPoint can read the snap point straight after this call.
void GetPointRaw(int32_t* x, int32_t* y, int16_t* key, int16_t* button, int16_t mode, int16_t* window) {
    *button = 0;
    bool done = mode != 1;
    for (;;) {
        RefreshLayersPaneIfChanged(1);
        *key = kNoKey;
        *button = 0;
        SYS_GetEvent(x, y, key, button, window, mode);
        const bool numbered = *window >= 0;
        if (numbered)
            SetCursorMode(0, 0, *window);
        if (*window == -1 && *button == 1) {
            // A click outside every numbered window is ignored.
            *button = 0;
            // Makes even a one-event mode read on after such a click; the next event from a
            // numbered window sets done again.
            done = false;
        }
        // The command state is tested again after each handler, because a key, gesture or click
        // may have started a command.
        if (!gCommandState)
            HandleInputKey(*key);
        if (numbered && !gCommandState) {
            // Taken before the handlers run, so the later comparisons in this pass use one and the
            // same window number.
            const int16_t current = CurrentWindow();
            RefreshWindow(*window, 0);
            // A marker takes the click first, and the cleared button then hides it from the
            // gestures, palettes and tool.
            if (*button == 1 && HandleMarkerClick(*x, *y))
                *button = 0;
            HandleViewGestures(key, button);
            if ((*button == 1 || *button == 3) && *window == current && !gSuppressContextMenu)
                ContextMenuClick(*x, *y, button);
            if (!gCommandState) {
                const int16_t trackball = gAppState ? static_cast<int16_t>(gAppState->GetAuxWindowId(9)) : -1;
                if (*button == 1 && *window == trackball && trackball >= 0) {
                    if (gTrackball)
                        gTrackball->OnClick(*x, *y);
                    *button = 0;
                } else if (*button == 1 && *window != current) {
                    // A click in a popup palette chooses its tool; the palette posts the command. Its
                    // release is waited for here, so that the tool does not see it.
                    HandlePaletteClick(*window, *x, *y);
                    // Ends the call even in mode 1, usually with the button already back at 0, so
                    // callers must be ready for a return without a click.
                    done = true;
                    while (*button == 1 && *window != current && !gCommandState && SYS_FrameExists())
                        SYS_GetEvent(x, y, key, button, window, 2);
                } else if (*button == 1 && gAppState) {
                    gAppState->inputState[0] = *x;
                    gAppState->inputState[1] = *y;
                } else if (*button == 3) {
                    HandlePaletteClick(*window, *x, *y);
                }
            }
            if (*window == current && gSnapManager) {
                // SnapAtCursor takes the x coordinate by pointer; the copy keeps the caller's x as
                // it was read.
                int32_t sx = *x;
                gSnapManager->SnapAtCursor(&sx, *y, false);
                PlaceWorkPlaneAtSnap(*key);
                ShowCursorCoordinates(gSnapManager->IsSnapEnabled(0) ? 10 : 1, *x, *y, 0);
            }
            if (*button != 0 || mode != 1)
                done = true;
            if (gCommandState)
                SetPromptEntity(nullptr);
        }
        if (done || gCommandState || *key == kEnterChar || !SYS_FrameExists())
            return;
    }
}

// Leaves the point untouched when a command, Enter or a missing view ends it early, or the cursor
// lies beyond the view's left or top edge. The caller therefore has to set a starting value first.
int16_t GetWorldPoint(Vec3* point, int16_t* button, int16_t* key, int16_t mode) {
    int32_t x = 0, y = 0;
    int16_t window = -1;
    GetPointRaw(&x, &y, key, button, mode, &window);
    if (gCommandState || *key == kEnterChar || !gCurrentView)
        return window;
    if (x <= gCurrentView->SMinX || y <= gCurrentView->SMinY) {
        *button = 0;
        return window;
    }
    // In mode 1 the release is waited for before the point is computed, so that it does not reach
    // the next input. A command arriving meanwhile gives -1.
    if (mode == 1 && *button == 1) {
        while (DrainMouseMessages() != 0 && SYS_FrameExists())
            if (gCommandState)
                return -1;
        if (gCommandState)
            return -1;
    }
    if (gSnapManager && gSnapManager->IsSnapEnabled(0)) {
        *point = gSnapManager->GetSnapPoint();
    } else {
        // Without snapping, the pixel's world point is moved along the view normal onto the work
        // plane, so it stays under the cursor in a tilted view too.
        Vec3 world;
        gCurrentView->ScreenToWorld(x, y, &world.x, &world.y, &world.z);
        *point = world;
        if (gCurrentCoordSystem) {
            Vec3 normal, origin;
            gCurrentCoordSystem->GetZAxis(normal);
            gCurrentCoordSystem->GetOrigin(origin);
            Vec3 onPlane;
            IntersectLinePlane(onPlane, world, gCurrentView->viewNormal, normal, origin);
            *point = onPlane;
        }
        // The grid comes last, since it rounds within the work plane; a default CoordSystem stands
        // in when there is no current one.
        if (gSnapManager && gSnapManager->IsModeOn(SnapGridPoint)) {
            double stepX = 0.0, stepY = 0.0;
            GridSteps(&stepX, &stepY);
            Vec3 onGrid;
            if (gCurrentCoordSystem) {
                gCurrentCoordSystem->SnapToGrid(*point, stepX, stepY, onGrid);
            } else {
                CoordSystem plane;
                plane.SnapToGrid(*point, stepX, stepY, onGrid);
            }
            *point = onGrid;
        }
    }
    return window;
}

// A positive count is the number of clicks wanted; zero or less collects until Enter or a command.
// On return it holds the index after the last point: with first 1 and count 2, the clicks fill
// points 1 and 2, the callback gets 2 and then 3, and count becomes 3. Modes other than 1 make a
// single pass.
int16_t GetPointWithPreview(int32_t* count, Vec3* points, int16_t mode, int16_t* button, int16_t first,
                            void (*callback)(int32_t)) {
    gPointInputState = 1;
    if (mode == 1) {
        // Mode 1 clears only the Enter flag; the other modes drop all recorded keys.
        if (gAppState)
            gAppState->enterDown = 0;
    } else {
        TestKeyFlag(-1);
    }
    if (gSnapManager)
        gSnapManager->SetRecentPoints(first > 0 ? points : nullptr, first);
    int32_t i = first;
    int16_t window = -1;
    bool enter = false;
    std::vector<Vec3> marked;
    for (;;) {
        int16_t key = kNoKey;
        *button = 0;
        Vec3 p = gLastPoint;
        window = GetWorldPoint(&p, button, &key, mode);
        if (gCommandState)
            break;
        // A finish request is turned into an Enter for those who read lastKey. The cursor point is
        // not stored on this path.
        if (gInputFinishRequested) {
            while (DrainMouseMessages() != 0 && SYS_FrameExists()) {
            }
            if (gAppState)
                gAppState->lastKey = kEnterChar;
            gInputFinishRequested = 0;
            enter = true;
            break;
        }
        if (key == kEnterChar || (gAppState && gAppState->enterDown)) {
            // Enter ends the list; the cursor point is left after the last one without being counted.
            if (gAppState)
                gAppState->lastKey = kEnterChar;
            points[i] = p;
            enter = true;
            break;
        }
        // Stored on every pass, before a click is known, so that the tool can preview the cursor
        // position. The array therefore needs room for one point past those already clicked.
        points[i] = p;
        gLastPoint = p;
        if (*button) {
            int32_t px = 0, py = 0;
            if (gCurrentView)
                gCurrentView->PointToScreen(p, &px, &py);
            SYS_InvertCross(px, py);
            marked.push_back(p);
            ++i;
            if (callback)
                callback(i);
            if (*count > 0 && i - first >= *count)
                break;
            if (gSnapManager)
                gSnapManager->SetRecentPoints(points, i);
        }
        if (mode != 1 || !SYS_FrameExists())
            break;
    }
    // Tracking starts afresh once the input is over: by a command, by Enter, or in mode 1 by the
    // last wanted click. The absolute value lets a negative count be met too.
    if (gSnapManager && (gCommandState || enter || (mode == 1 && *button && i - first >= std::abs(*count))))
        gSnapManager->ResetTracking(1);
    *count = i;
    if (mode == 1) {
        if (gCommandState)
            RefreshWindow(CurrentWindow(), 0);
        // The crosses are inverted a second time to take them off the screen, which is why each
        // clicked point was kept.
        for (const Vec3& p : marked) {
            int32_t px = 0, py = 0;
            if (gCurrentView)
                gCurrentView->PointToScreen(p, &px, &py);
            SYS_InvertCross(px, py);
        }
    }
    gPointInputState = 0;
    return window;
}

void GetPointsOnPlane(int32_t* count, Vec3* points, int16_t mode, int16_t* button, int16_t first,
                      void (*callback)(int32_t)) {
    // Read before the call, which overwrites the count with an index.
    const int32_t wanted = std::abs(*count);
    GetPointWithPreview(count, points, mode, button, first, callback);
    if (gCommandState || !gCurrentCoordSystem)
        return;
    Vec3 normal;
    gCurrentCoordSystem->GetZAxis(normal);
    const bool snapped = gSnapManager && gSnapManager->GetSnapKind() != SnapNone;
    // Point 0 fixes the plane and stays as it is. With first 1 and two points wanted, indices 1
    // and 2 are moved, provided both were entered.
    for (int32_t i = 1; i < wanted + first && i < *count; ++i) {
        Vec3 out;
        // A snapped point drops perpendicularly onto the plane; a free one moves along the view
        // normal, so that it stays in place on the screen.
        if (snapped || !gCurrentView)
            ProjectPointToPlane(out, points[i], normal, points[0]);
        else
            IntersectLinePlane(out, points[i], gCurrentView->viewNormal, normal, points[0]);
        points[i] = out;
    }
}

// Answers 1 with an ordered rectangle, or 0 when a command or the closing of the frame ended the
// input. Type 1 first waits for an earlier press to end, and type 2 starts the fence without
// waiting for a button. Snapping is off meanwhile and gets its former state back.
int GetScreenRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom, int16_t type, int16_t* click,
                  int16_t* swapped) {
    const bool snapOn = gSnapManager && gSnapManager->IsSnapEnabled(0);
    if (gSnapManager)
        gSnapManager->SetSnapEnabled(0, false);
    *left = *top = *right = *bottom = 0;
    if (click)
        *click = 0;
    if (swapped)
        *swapped = 0;
    TestKeyFlag(-1);
    if (type == 1) {
        while (DrainMouseMessages() != 0 && !gCommandState && !IsEnterPending() && SYS_FrameExists()) {
        }
    }
    bool taken = false;
    while (!gCommandState && !taken && SYS_FrameExists()) {
        TestKeyFlag(-1);
        int32_t x = 0, y = 0;
        int16_t key = kNoKey, button = 0, window = CurrentWindow();
        if (!IsEnterPending())
            GetPointRaw(&x, &y, &key, &button, type == 2 ? 0 : 1, &window);
        if (gCommandState)
            break;
        // Enter does not end this input: the loop starts over and clears the key.
        if (IsEnterPending() || window != CurrentWindow() || (!button && type != 2))
            continue;
        RefreshWindow(window, 0);
        // The translucent fence follows the cursor while the button is held and leaves the window as
        // it was.
        int32_t cx = x, cy = y;
        SYS_TrackFence(x, y, &cx, &cy);
        SYS_SetPen(0, 1, 1);
        *left = x;
        *top = y;
        *right = cx;
        *bottom = cy;
        // A command that arrives during the drag makes the answer 0, although the rectangle has
        // been filled in.
        taken = !gCommandState;
    }
    // Only a drag from right to left sets swapped; a drag upwards is put in order without being
    // reported.
    if (*right < *left) {
        std::swap(*left, *right);
        if (swapped)
            *swapped = 1;
    }
    if (*bottom < *top)
        std::swap(*top, *bottom);
    // A drag under 4 pixels both ways counts as a click and becomes a pick box round the point:
    // with side 8, a click at (100, 60) gives 96 to 104 across and 56 to 64 down.
    if (taken && *right - *left < 4 && *bottom - *top < 4) {
        const int32_t side = PickBoxSize();
        const int32_t x = *left, y = *top;
        *left = x - side / 2;
        *top = y - side / 2;
        *right = *left + side;
        *bottom = *top + side;
        if (click)
            *click = 1;
    }
    if (gSnapManager)
        gSnapManager->SetSnapEnabled(0, snapOn);
    return taken ? 1 : 0;
}

// Reads single events, so keys, gestures and palettes keep working while no tool runs. The result
// is 0 only when the frame closed first.
int WaitForCommand() {
    ShowPrompt(1, 0, StringRef(1583).GetString());
    while (!gCommandState && SYS_FrameExists()) {
        int32_t x = 0, y = 0;
        int16_t key = kNoKey, button = 0, window = -1;
        GetPointRaw(&x, &y, &key, &button, 0, &window);
    }
    return gCommandState;
}

// Types 2 and 10 look for Escape, type 1 for a mouse button and type 3 for either; other types
// answer 0. After a button break the release is waited for, so that the next input does not take
// the click as its own.
int CheckUserBreak(int16_t type) {
    if (type == 10 || type == 2 || type == 3) {
        if (type == 3 && gMouseButton != 0) {
            while (DrainMouseMessages() != 0 && SYS_FrameExists()) {
            }
            return 1;
        }
        return SYS_PeekKey() == VK_ESCAPE ? 1 : 0;
    }
    if (type == 1 && gMouseButton != 0) {
        while (DrainMouseMessages() != 0 && SYS_FrameExists()) {
        }
        return 1;
    }
    return 0;
}
