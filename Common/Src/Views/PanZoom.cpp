// Interactive pan and zoom: the drags, the click and box zoom with its Ctrl reversal, and the scale field.
#include "Views/PanZoom.h"

#include "Curves/HelpContext.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/SnapManager.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysGL.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/PointInput.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <cmath>

// The direction of the click zoom. ZoomByClickOrBox sets it at the start, OnZoomCtrlKey reverses
// it, and it is read again for each rectangle.
int16_t gZoomOut = 0;
// Nonzero while ZoomByClickOrBox runs. OnZoomCtrlKey does nothing otherwise.
int16_t gClickZoomRunning = 0;

namespace {

constexpr uint32_t kZoomDragPrompt = 580;
constexpr uint32_t kPanPrompt = 581;
constexpr uint32_t kZoomOutPrompt = 582;
constexpr uint32_t kZoomInPrompt = 583;
constexpr uint32_t kCtrlZoomOutPrompt = 584;
constexpr uint32_t kCtrlZoomInPrompt = 585;
constexpr uint32_t kScaleLabel = 873;
constexpr int32_t kHelpZoomIn = 412;
constexpr int32_t kHelpZoomOut = 413;
constexpr int32_t kHelpPan = 415;
constexpr int32_t kCursorZoom = 414;
constexpr int32_t kCursorPanWait = 415;
constexpr int32_t kCursorPanDrag = 455;
constexpr double kZoomStep = 0.025;
// In pixels. Both sides must be longer than this for a box: 5 by 5 is a box, but 4 by 200 is
// handled like a click at its first corner.
constexpr int32_t kBoxMinimum = 4;

// The last Ctrl press the zoom hook acted on, so that one press toggles once.
int32_t sLastCtrlTime = 0;

int StaticMode() {
    return gRenderOptions ? gRenderOptions->StaticMode : kModeWireframe;
}

void RedrawDragging() {
    if (!gWindowView || !gRenderOptions)
        return;
    // The flag is up only for this one redraw, so that other redraws during the drag are not taken
    // for interactive ones.
    SetInteractiveRedraw(1);
    gWindowView->Redraw(gRenderOptions->DynamicMode, 1);
    SetInteractiveRedraw(0);
}

void RedrawInDisplayMode() {
    RefreshWindow(CurrentWindow(), 0);
    if (gWindowView)
        gWindowView->Redraw(StaticMode(), 1);
}

// Stands in for the Shift hook during a drag, where FollowWhileShiftHeld reads the Shift key
// itself.
int NoShiftHook(int) {
    return 0;
}

// What every pan and zoom drag sets up and puts back, whichever way it ends: the window's own view,
// the Shift hook, snap flag 0, the tool cursor; and the extents marked stale at the end.
struct DragFrame {
    explicit DragFrame(int mode) {
        SwitchAuxViewContext(3);
        // Waiting mouse messages are used up first so that an old click does not start the drag.
        // In mode 10 the button is already down and belongs to this drag, so they are left alone.
        if (mode != 10)
            while (SYS_PumpMouseMessages() != 0 && SYS_FrameExists()) {
            }
        shift.Install(NoShiftHook);
        // The old state is kept because snap may have been off already, and the destructor must
        // not switch it on.
        snapWasOn = gSnapManager && gSnapManager->IsSnapEnabled(0);
        if (gSnapManager)
            gSnapManager->SetSnapEnabled(0, false);
        toolCursor = gAppState ? gAppState->toolCursorId : 0;
    }
    // Runs on every way out, including the early return of ZoomDrag, so the drags need no cleanup
    // of their own for these settings.
    ~DragFrame() {
        EndFastFrames();
        if (gSnapManager)
            gSnapManager->SetSnapEnabled(0, snapWasOn);
        shift.Restore();
        SetCursorMode(1, toolCursor, CurrentWindow());
        ShowPrompt(5, 0, String());
        SwitchAuxViewContext(4);
        SetExtentsStale(1);
    }
    // The flag records that command 4 was sent, so that command 5 follows exactly once. Both
    // methods can therefore be called repeatedly, and the destructor may end frames the drag has
    // already ended.
    void StartFastFrames() {
        if (!fast && IsFastRedrawAllowed()) {
            SYS_GLCommand(4, nullptr, 0);
            fast = true;
        }
    }
    void EndFastFrames() {
        if (fast)
            SYS_GLCommand(5, nullptr, 0);
        fast = false;
    }
    ShiftHookScope shift;
    bool snapWasOn = false;
    bool fast = false;
    int32_t toolCursor = 0;
};

// In mode 2, after a release with Shift held the anchor follows the mouse without moving the view,
// until the button goes down again (true) or Shift is released (false).
bool FollowWhileShiftHeld(int32_t& anchorX, int32_t& anchorY) {
    while (SYS_IsKeyDown(VK_SHIFT) && !gCommandState && SYS_FrameExists()) {
        int32_t x = 0, y = 0;
        int16_t code = kNoEvent, button = 0, window = -1;
        SYS_GetEvent(&x, &y, &code, &button, &window, 0);
        // Moving the anchor along means that the next press goes on from where the mouse is, and
        // the view does not jump by the distance covered in between.
        if (window == CurrentWindow() && code == kNoEvent) {
            anchorX = x;
            anchorY = y;
        }
        if (SYS_MouseButtonAsRead() != 0)
            return true;
    }
    return false;
}

// Waits for a press in the current window; false when another command was chosen.
bool WaitForPress(int32_t& x, int32_t& y) {
    while (!gCommandState && SYS_FrameExists()) {
        int16_t key = kNoEvent, button = 0, window = -1;
        GetPointRaw(&x, &y, &key, &button, 1, &window);
        // Tested again right after the input, because a command may have been chosen while
        // waiting. The point is then not a press for this drag.
        if (gCommandState)
            return false;
        // The button must still be down. A press already released again leaves nothing to drag,
        // and the wait goes on.
        if (button != 0 && window == CurrentWindow() && SYS_MouseButtonAsRead() != 0)
            return true;
    }
    return false;
}

} // namespace

bool IsFastRedrawAllowed() {
    return !gAppState || gAppState->auxViewsShown == 0;
}

void SetInteractiveRedraw(int flag) {
    // Switching on is refused while auxiliary views are shown, but switching off always goes
    // through, so the flag cannot stay up.
    if (!gAppState || (flag && gAppState->auxViewsShown))
        return;
    gAppState->interactiveRedraw = flag ? 1 : 0;
}

void PanViewWindow(ViewRecord* view, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    if (!view)
        return;
    double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
    view->ScreenToViewPlane(fromX, fromY, &ax, &ay, &az);
    view->ScreenToViewPlane(toX, toY, &bx, &by, &bz);
    // The box moves against the mouse so that the drawing moves with it. Dragging from x = 10 to x
    // = 14 in the view plane gives dx = -4, and the point that was at 10 then appears where 14
    // was. Depth is unchanged.
    const double dx = ax - bx, dy = ay - by;
    view->SetViewBox(view->viewMin.x + dx, view->viewMin.y + dy, view->viewMin.z, view->viewMax.x + dx,
                     view->viewMax.y + dy, view->viewMax.z);
}

void StepViewWindow(ViewRecord* view, bool zoomIn) {
    if (!view)
        return;
    const double w = std::fabs(view->viewMax.x - view->viewMin.x);
    const double h = std::fabs(view->viewMax.y - view->viewMin.y);
    // Each side moves by 2.5 percent of the size. A width of 100 becomes 95 zooming in and 105
    // zooming out, around the same centre. The steps are not exact inverses: in and then out gives
    // 99.75.
    const double sx = (zoomIn ? 1.0 : -1.0) * kZoomStep * w, sy = (zoomIn ? 1.0 : -1.0) * kZoomStep * h;
    view->SetViewBox(view->viewMin.x + sx, view->viewMin.y + sy, view->viewMin.z, view->viewMax.x - sx,
                     view->viewMax.y - sy, view->viewMax.z);
}

void ZoomByRectangle(ViewRecord* view, int32_t left, int32_t top, int32_t right, int32_t bottom, bool click,
                     bool zoomOut) {
    if (!view)
        return;
    if (!click && std::abs(right - left) > kBoxMinimum && std::abs(bottom - top) > kBoxMinimum) {
        Vec3 b0{0, 0, 0}, b1{0, 0, 0};
        view->ScreenToViewPlane(left, top, &b0.x, &b0.y, &b0.z);
        view->ScreenToViewPlane(right, bottom, &b1.x, &b1.y, &b1.z);
        // Zooming in makes the box the new view window. Zooming out widens it: with a view from 0
        // to 100 and a box from 40 to 60, the sides become 2 * 0 - 40 = -40 and 2 * 100 - 60 =
        // 140. A smaller box zooms out less far than its size suggests, at most to about three
        // times the width.
        if (!zoomOut) {
            view->SetViewWindow(b0, b1);
        } else {
            // Each side moves outwards by its distance to the matching side of the box (pixel y runs
            // down, so the top corner holds the view window's largest y).
            const ViewRecord& v = *view;
            view->SetViewWindow(Vec3{2 * v.viewMin.x - b0.x, 2 * v.viewMax.y - b0.y, 0.0},
                                Vec3{2 * v.viewMax.x - b1.x, 2 * v.viewMin.y - b1.y, 0.0});
        }
        return;
    }
    // A click is taken at the middle of its rectangle, a box that is too small at its first
    // corner.
    const int32_t px = click ? (left + right) / 2 : left;
    const int32_t py = click ? (top + bottom) / 2 : top;
    double x = 0, y = 0, z = 0;
    view->ScreenToViewPlane(px, py, &x, &y, &z);
    // The window is first moved so that the picked point is its centre, and then zoomed by a
    // factor of 2 or 0.5.
    const double dx = x - (view->viewMin.x + view->viewMax.x) / 2.0;
    const double dy = y - (view->viewMin.y + view->viewMax.y) / 2.0;
    view->SetViewWindow(Vec3{view->viewMin.x + dx, view->viewMin.y + dy, 0.0},
                        Vec3{view->viewMax.x + dx, view->viewMax.y + dy, 0.0});
    view->Zoom(13, zoomOut ? 0.5 : 2.0);
}

// In mode 10 it handles the one drag whose button is already down. In other modes it takes one
// drag after another until a command is chosen. Mode 2 also lets Shift join several strokes into
// one drag.
void PanDrag(int mode) {
    DragFrame frame(mode);
    if (gSnapManager)
        gSnapManager->SetMode(1);
    ShowPrompt(4, 0, StringRef(kPanPrompt).GetString());
    RefreshWindow(CurrentWindow(), 0);
    int32_t previousHelp = 1;
    SetHelpContext(kHelpPan, &previousHelp);
    bool pressed = mode == 10;
    int32_t anchorX = 0, anchorY = 0;
    bool anchored = false;
    while (!gCommandState && SYS_FrameExists()) {
        if (!pressed) {
            SetCursorMode(1, kCursorPanWait, CurrentWindow());
            // Switched off only for the wait and on again before the result is tested, so that
            // leaving the loop does not skip it.
            SetPromptEntityAutoRelease(0);
            const bool ok = WaitForPress(anchorX, anchorY);
            SetPromptEntityAutoRelease(1);
            RefreshWindow(CurrentWindow(), 0);
            if (!ok)
                break;
            anchored = true;
        }
        pressed = false;
        SetCursorMode(1, kCursorPanDrag, CurrentWindow());
        frame.StartFastFrames();
        // Counts for one press only, so a click without movement does not enter the Shift wait.
        bool moved = false;
        for (;;) {
            while (SYS_MouseButtonAsRead() != 0 && SYS_FrameExists()) {
                int32_t x = 0, y = 0;
                int16_t code = kNoEvent, button = 0, window = -1;
                SYS_GetEvent(&x, &y, &code, &button, &window, 0);
                if (code != kNoEvent || window != CurrentWindow())
                    continue;
                // The button already down from the point input: the first move anchors the drag.
                if (!anchored) {
                    anchorX = x;
                    anchorY = y;
                    anchored = true;
                    continue;
                }
                if (x == anchorX && (y == anchorY || gCommandState))
                    continue;
                // Only the step since the last event is applied, which is why the anchor is moved
                // to the mouse afterwards. With a fixed anchor the earlier movement would be added
                // again each time.
                PanViewWindow(gWindowView, anchorX, anchorY, x, y);
                RedrawDragging();
                anchorX = x;
                anchorY = y;
                moved = true;
            }
            if (mode != 2 || !moved || gCommandState || !FollowWhileShiftHeld(anchorX, anchorY))
                break;
        }
        SetCursorMode(1, kCursorPanWait, CurrentWindow());
        frame.EndFastFrames();
        if (mode == 10)
            break;
    }
    SetHelpContext(previousHelp);
}

// Handles a single drag, unlike PanDrag, and uses only the sideways movement: left zooms in, right
// zooms out.
void ZoomDrag(int mode) {
    DragFrame frame(mode);
    ShowPrompt(4, 0, StringRef(kZoomDragPrompt).GetString());
    RefreshWindow(CurrentWindow(), 0);
    SetCursorMode(1, kCursorZoom, CurrentWindow());
    int32_t anchorX = 0, anchorY = 0;
    bool anchored = false;
    if (mode != 10) {
        if (!WaitForPress(anchorX, anchorY))
            return;
        anchored = true;
    }
    frame.StartFastFrames();
    bool moved = false;
    for (;;) {
        while (SYS_MouseButtonAsRead() != 0 && SYS_FrameExists()) {
            int32_t x = 0, y = 0;
            int16_t code = kNoEvent, button = 0, window = -1;
            SYS_GetEvent(&x, &y, &code, &button, &window, 0);
            RefreshWindow(CurrentWindow(), 0);
            if (code != kNoEvent || window != CurrentWindow())
                continue;
            if (!anchored) {
                // Only x is needed, since the steps depend on the sideways direction alone. This
                // first event sets the start and does not zoom.
                anchorX = x;
                anchored = true;
                continue;
            }
            if (x == anchorX || gCommandState)
                continue;
            // Every event with a sideways move is one step, however far the mouse went.
            StepViewWindow(gWindowView, x < anchorX);
            RedrawDragging();
            anchorX = x;
            moved = true;
        }
        if (mode != 2 || !moved || gCommandState || !FollowWhileShiftHeld(anchorX, anchorY))
            break;
    }
    // Fast frames end before the last redraw, which replaces the dynamic display with the normal
    // display mode.
    frame.EndFastFrames();
    RedrawInDisplayMode();
}

int OnZoomCtrlKey(int flag) {
    if (!gClickZoomRunning || !gAppState)
        return 0;
    const int32_t ctrlTime = gAppState->ctrlTime;
    // With flag 0 and no usable time stamp, each call reverses the direction, since there is no
    // press to compare with.
    if (flag == 0 && (ctrlTime == -1 || ctrlTime == 0)) {
        gZoomOut = gZoomOut ? 0 : 1;
        SetHelpContext(gZoomOut ? kHelpZoomOut : kHelpZoomIn);
        ShowPrompt(1, 0, StringRef(gZoomOut ? kZoomOutPrompt : kZoomInPrompt).GetString());
        return 0;
    }
    // One press can arrive several times. If the loop started at time 500, a call with 900
    // reverses the zoom and further calls with 900 do nothing.
    if (ctrlTime == sLastCtrlTime)
        return 0;
    sLastCtrlTime = ctrlTime;
    gZoomOut = gZoomOut ? 0 : 1;
    ShowPrompt(4, 0, StringRef(gZoomOut ? kCtrlZoomOutPrompt : kCtrlZoomInPrompt).GetString());
    SetHelpContext(gZoomOut ? kHelpZoomOut : kHelpZoomIn);
    return 2;
}

void ShowZoomScaleField() {
    String labels[2 * kPromptFields];
    labels[0] = StringRef(kScaleLabel).GetString();
    // The field shows a factor, not a percentage: 150 percent appears as 1.5.
    const double value = gCurrentView ? gCurrentView->GetZoomPercent() * 0.01 : 1.0;
    const uint8_t types[1] = {kFieldReal};
    DefinePromptField(1, labels, &value, types, -1);
    SetPromptCallback(OnZoomScaleTyped);
}

void OnZoomScaleTyped(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    if (!texts)
        return;
    // The sign is dropped, so -2 zooms like 2. A value near zero, which gives no usable scale, is
    // rejected by showing the current scale again.
    const double scale = std::fabs(texts[0].ToDouble());
    if (scale < 1e-6) {
        ShowZoomScaleField();
        return;
    }
    if (mode == 0 && gCurrentView)
        gCurrentView->Zoom(4, scale);
}

void ZoomByClickOrBox(int mode) {
    SwitchAuxViewContext(3);
    ShowZoomScaleField();
    gZoomOut = mode == 2 ? 1 : 0;
    // Takes the present time stamp as already handled, so that a Ctrl press from before the
    // command does not reverse the first zoom.
    sLastCtrlTime = gAppState ? gAppState->ctrlTime : 0;
    // The old value is restored at the end instead of 0, so that a run started inside another one
    // leaves the outer one running.
    const int16_t wasRunning = gClickZoomRunning;
    gClickZoomRunning = 1;
    CtrlHookScope ctrl(OnZoomCtrlKey);
    ShowPrompt(4, 0, StringRef(mode == 2 ? kZoomOutPrompt : kZoomInPrompt).GetString());
    SetHelpContext(mode == 2 ? kHelpZoomOut : kHelpZoomIn);
    while (!gCommandState && SYS_FrameExists()) {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        int16_t click = 0, swapped = 0;
        // Without a rectangle the loop condition decides: a chosen command ends the loop,
        // otherwise the input starts again.
        if (!GetScreenRect(&left, &top, &right, &bottom, 0, &click, &swapped))
            continue;
        // The direction is read after the input, so Ctrl pressed while the box is being drawn
        // still counts for that box.
        ZoomByRectangle(gWindowView, left, top, right, bottom, click != 0, gZoomOut != 0);
        RedrawInDisplayMode();
        // The zoom has changed the scale, so the field is filled anew.
        ShowZoomScaleField();
    }
    // Removed before leaving, so that a later entry in the prompt does not reach OnZoomScaleTyped.
    SetPromptCallback(nullptr);
    ShowPrompt(5, 0, String());
    SetHelpContext(1);
    ctrl.Restore();
    gClickZoomRunning = wasRunning;
    SwitchAuxViewContext(4);
    SetExtentsStale(1);
}
