// Dynamic view rotation: the working view, the trackball drag, typed angles and the continuous spin.
#include "Views/ViewRotation.h"

#include "Curves/HelpContext.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysGL.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "UserIo/PointInput.h"
#include "Views/AuxView.h"
#include "Views/NamedViews.h"
#include "Views/PanZoom.h"
#include "Views/RenderOptions.h"
#include "Views/Trackball.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"
#include "Views/WorkPlanes.h"

#include <cmath>

namespace {

// Turns the camera of the current window's view by mouse drag, typed angles or a continuous spin.
// All three end in TurnCamera, which takes a world transform and sets eye, reference point and up
// together. The drag and the spin first call StoreWorkingView and work on the view it returns
// through gCurrentView, which events may change, so both loops compare it with their own pointer
// before turning. A drag measures its centre and radius once, then turns pixel moves into
// rotations of a virtual sphere. RotateDragScope undoes the drag's temporary state on each way
// out.
constexpr uint32_t kRotatePrompt = 511;
constexpr uint32_t kAngleLabels[3] = {508, 509, 510};
constexpr int32_t kCursorHandDown = 124;
constexpr int32_t kCursorHandUp = 125;
// Angle of one SpinView step about the world z direction; its sign sets the direction of the spin.
constexpr double kSpinStep = -5.0;

// Repaints the current window and draws the view in the drag display mode.
void RedrawViewDragging(ViewRecord* view) {
    if (!view || !gRenderOptions)
        return;
    if (CurrentWindow() >= 0)
        SYS_RefreshWindow(static_cast<int16_t>(CurrentWindow()));
    view->Redraw(gRenderOptions->DynamicMode, 1);
}

// When the drag mode drew the view, draws it once more in the display mode.
void RedrawViewInDisplayMode(ViewRecord* view) {
    // With equal modes the last drag picture already is the display picture, so a second redraw
    // would only cost time.
    if (!view || !gRenderOptions || gRenderOptions->DynamicMode == gRenderOptions->StaticMode)
        return;
    RefreshWindow(static_cast<int16_t>(CurrentWindow()), 0);
    view->Redraw(gRenderOptions->StaticMode, 1);
}

// eye, reference point and up turned by a world transform; the up direction stays a unit vector.
void TurnCamera(ViewRecord* view, const ::Transform& turn, bool moveRef) {
    Vec3 eye, ref = view->ref, up = view->up;
    TransformPoint(eye, view->eye, turn);
    if (moveRef)
        TransformPoint(ref, view->ref, turn);
    // Up is a direction, so it takes the rotation without the translation that the two points also
    // get.
    RotateDirections(1, &up, turn);
    view->SetCamera(eye, ref, up);
}

// Leaves editing the auxiliary view, so that the drag turns the window's own view.
void EndAuxViewEditing() {
    if (gAppState && gAppState->activeAuxView) {
        AuxViewStopEditing(gAppState->activeAuxView);
        gAppState->activeAuxView = nullptr;
    }
}

// Facets what the drag display mode shades; false when the user interrupted it.
bool FacetForDragging() {
    if (!gRenderOptions || gRenderOptions->DynamicMode == kModeWireframe || !gDrawing)
        return true;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        if (!node->entity || !IsDrawableEntity(node->entity))
            continue;
        // The null outputs show that the facets themselves are not wanted here; the call is made
        // for its effect, before the first drag picture needs them.
        GetEntityFacets(node->entity, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 2);
        if (gAppState && gAppState->errorCode == kErrorInterrupted) {
            // The interruption is consumed here and passed on as false, so that the error code
            // does not linger after the drag is given up.
            gAppState->errorCode = 0;
            return false;
        }
    }
    return true;
}

// The drag's rotation centre (view coordinates): the selection's box, else the visible entities' box;
// the trackball's origin when it is fixed.
Vec3 RotationCentre(ViewRecord* view) {
    Vec3 centre{0, 0, 0}, min, max;
    ComputeVisibleExtents(CountSelectedEntities(1) > 0 ? 10 : 20, centre, min, max);
    Vec3 origin;
    if (GetTrackballOrigin(origin)) {
        centre = origin;
        // The fixed origin has to be converted in place, because TurnCameraByDrag subtracts the
        // centre in view coordinates.
        view->ProjectPoints(1, &centre);
    }
    return centre;
}

// The drag set-up: the working view, snap flag 0 off, facets, centre and radius. False when the
// faceting was interrupted.
bool BeginRotateDrag(RotateDrag& drag) {
    ViewRecord* view = StoreWorkingView();
    if (view)
        gCurrentView = view;
    // Snapping goes off before the first failure return; the scope's destructor turns it on again
    // even when the drag never started.
    if (gSnapManager)
        gSnapManager->SetSnapEnabled(0, false);
    if (!FacetForDragging() || !gCurrentView)
        return false;
    drag.centre = RotationCentre(gCurrentView);
    gCurrentView->ViewPlaneToScreen(drag.centre.x, drag.centre.y, 0.0, &drag.centreX, &drag.centreY);
    // The sphere's radius is 0.45 of the view's width, measured in pixels between two mapped
    // points. A view 100 units wide gives r = 45; at 8 pixels a unit the radius is 360.
    const double r = 0.45 * (gCurrentView->viewMax.x - gCurrentView->viewMin.x);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    gCurrentView->ViewPlaneToScreenF(0.0, 0.0, 0.0, &x0, &y0);
    gCurrentView->ViewPlaneToScreenF(r, 0.0, 0.0, &x1, &y1);
    const double length = std::hypot(x1 - x0, y1 - y0);
    // A length below one pixel would truncate to 0, so the radius is held at 1 or more and can be
    // divided by.
    drag.radius = length < 1e-6 ? 1 : static_cast<int32_t>(length);
    if (drag.radius < 1)
        drag.radius = 1;
    return true;
}

// A sideways move of up to 2 pixels is not worth a redraw. Differences wrap as 16-bit values.
bool IsJitter(int32_t dx, int32_t dy) {
    const int16_t x = static_cast<int16_t>(dx), y = static_cast<int16_t>(dy);
    // Moves of (2, 0) and (-1, 0) are jitter, while (3, 0) and (0, 1) are not: one pixel of
    // vertical movement is enough to turn the view.
    return x >= -2 && x <= 2 && y == 0;
}

// Shows the hand cursor that matches the button.
void ShowHandCursor(bool down) {
    SetCursorMode(1, down ? kCursorHandDown : kCursorHandUp, CurrentWindow());
}

// What every drag puts back, in whichever way it ends.
struct RotateDragScope {
    // The old hooks and cursor are saved before anything is replaced, so the scope must be built
    // before BeginRotateDrag, whose failure also has to restore them.
    explicit RotateDragScope(int m) : mode(m) {
        previousMenuHook = gAppState ? gAppState->menuHook : nullptr;
        previousCtrlHook = gAppState ? gAppState->GetCtrlHook() : nullptr;
        previousCursor = gAppState ? gAppState->toolCursorId : 0;
        if (gAppState)
            gAppState->SetMenuHook(OnMenuDuringRotate);
        if (mode == 2)
            ShowPrompt(4, 0, StringRef(kRotatePrompt).GetString());
    }
    ~RotateDragScope() {
        if (gSnapManager)
            gSnapManager->SetSnapEnabled(0, true);
        // This part undoes only what DragRotateView does after a successful set-up. DynamicDrawing
        // is cleared and the solids' stamps are reset before the closing redraw, so that this
        // picture is drawn with both already in place.
        if (started) {
            // The running tool's Ctrl hook comes back: a rotation from the point input happens inside
            // another command, which must keep reacting to Ctrl.
            if (gAppState)
                gAppState->SetCtrlHook(previousCtrlHook);
            SYS_SetPen(0, 1, 1);
            if (gRenderOptions)
                gRenderOptions->DynamicDrawing = 0;
            InvalidateViewDependentDisplay();
            RedrawViewInDisplayMode(gCurrentView);
            RefreshAllExtents(1);
        }
        if (mode == 2) {
            ShowPrompt(5, 0, String());
            if (started)
                SetPromptCallback(nullptr);
        }
        if (gAppState)
            gAppState->SetMenuHook(previousMenuHook);
        SetCursorMode(1, previousCursor, CurrentWindow());
    }
    int mode;
    bool started = false;
    MenuHook previousMenuHook = nullptr;
    ModifierHook previousCtrlHook = nullptr;
    int32_t previousCursor = 0;
};

// The fields are defined in the order x, y, z, which is the order in which OnRotationAnglesTyped
// reads its texts. The destructor of RotateDragScope removes the callback set here.
void ShowAngleFields() {
    String labels[2 * kPromptFields];
    for (int i = 0; i < 3; ++i)
        labels[i] = StringRef(kAngleLabels[i]).GetString();
    const double values[3] = {0, 0, 0};
    const uint8_t types[3] = {kFieldAngle, kFieldAngle, kFieldAngle};
    DefinePromptField(3, labels, values, types, -1);
    SetPromptCallback(OnRotationAnglesTyped);
}

// Waits for the press that starts a drag and gives its pixel; false when the drag series ends here.
bool WaitForRotatePress(int mode, bool later, int32_t& pressX, int32_t& pressY) {
    // The button's state, not the event's button, decides that a press has come, and it counts
    // only over the current window. The pixel is written only when the answer is true.
    for (;;) {
        int32_t x = 0, y = 0;
        int16_t key = kNoEvent, button = 0, window = -1;
        GetPointRaw(&x, &y, &key, &button, 0, &window);
        if (gCommandState || !SYS_FrameExists())
            return false;
        if (window == CurrentWindow())
            ShowHandCursor(SYS_MouseButtonAsRead() != 0);
        if (SYS_MouseButtonAsRead() != 0 && window == CurrentWindow()) {
            pressX = x;
            pressY = y;
            return true;
        }
        // The first press is awaited without Shift. After one drag, mode 2 goes on waiting only
        // while Shift is held, so letting it go ends the series.
        if (mode == 2 && later && !SYS_IsKeyDown(VK_SHIFT))
            return false;
    }
}

} // namespace

// Puts the window's present camera and box into the working view, creating that view at first use,
// and returns the window's view, or null when there is none. Callers assign the result to
// gCurrentView because the view object may be another one afterwards.
ViewRecord* StoreWorkingView() {
    if (!gWindowView)
        return nullptr;
    const ViewRecord* from = gWindowView;
    // The camera and box are copied as values first, since restoring or creating a view below can
    // change what gWindowView refers to or holds.
    const Vec3 eye = from->eye, ref = from->ref, up = from->up;
    const double xMin = from->viewMin.x, yMin = from->viewMin.y, xMax = from->viewMax.x,
                 yMax = from->viewMax.y;
    const String name = StringRef(kWorkingViewName).GetString();
    if (FindNamedView(name)) {
        RestoreNamedView(2, 0, &name);
        // Restoring brings back the camera stored under that name; the saved values replace it so
        // that the window keeps looking where it did.
        gWindowView->SetCamera(eye, ref, up);
    } else {
        CreateView(eye, ref, up, kViewSubtypeSaved, name);
        UpdateStandardViewChecks();
    }
    gWindowView->SetViewBox(xMin, yMin, 0.0, xMax, yMax, 0.0);
    SaveCurrentWindowState();
    return gWindowView;
}

// Gives a unit vector from the sphere's centre to the point under the pixel, with y pointing up
// although pixel rows count downwards. With centre (400, 300) and radius 200, pixel (520, 300)
// gives (0.6, 0, 0.8). Pixel (800, 300) lies outside and is pulled to the rim, (1, 0, 0).
Vec3 ProjectToTrackballSphere(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t radius) {
    const double R = radius < 1 ? 1.0 : radius;
    Vec3 v{(px - cx) / R, (cy - py) / R, 0.0};
    const double d = v.x * v.x + v.y * v.y;
    if (d < 1.0) {
        const double zz = 1.0 - d;
        v.z = zz < 1e-14 ? 0.0 : std::sqrt(zz);
    } else {
        const double s = std::sqrt(d);
        v.x /= s;
        v.y /= s;
    }
    return v;
}

// Turns the camera about the drag's centre by the rotation between two sphere points. The end
// point is passed first because the camera moves and not the drawing; swapping the two would
// reverse the drag.
void TurnCameraByDrag(ViewRecord* view, const RotateDrag& drag, int32_t startX, int32_t startY, int32_t endX,
                      int32_t endY) {
    if (!view)
        return;
    const Vec3 a = ProjectToTrackballSphere(endX, endY, drag.centreX, drag.centreY, drag.radius);
    const Vec3 b = ProjectToTrackballSphere(startX, startY, drag.centreX, drag.centreY, drag.radius);
    // Directions that are (anti)parallel give no turn: a mirror would flip the camera's handedness.
    if (Cross(a, b).Length() < 1e-6)
        return;
    ::Transform rot;
    rot.SetRotationBetween(a, b);
    ::Transform toCentre, fromCentre, m, world;
    toCentre.Translate(toCentre, -drag.centre.x, -drag.centre.y, -drag.centre.z);
    fromCentre.Translate(fromCentre, drag.centre.x, drag.centre.y, drag.centre.z);
    // The products read left to right: shift the centre to the origin, rotate, shift back. Without
    // the shifts the turn would go about the origin of the view coordinates.
    MultiplyTransforms(m, toCentre, rot);
    MultiplyTransforms(m, m, fromCentre);
    // The turn is built in view coordinates but TurnCamera needs a world transform, so it is
    // wrapped: world to view, turn, view to world.
    MultiplyTransforms(world, view->viewMatrix, m);
    MultiplyTransforms(world, world, view->inverseMatrix);
    TurnCamera(view, world, true);
}

// Answers whether the move was large enough to deserve a redraw, which stays true when
// TurnCameraByDrag finds no turn, as for two pixels outside the sphere on one ray from its centre.
// From (100, 100) to (110, 95) the move is (10, -5), and the turn runs to (120, 90).
bool ApplyDragMove(ViewRecord* view, const RotateDrag& drag, int32_t previousX, int32_t previousY, int32_t x,
                   int32_t y) {
    if (!view || IsJitter(x - previousX, y - previousY))
        return false;
    const int16_t dx = static_cast<int16_t>(x - previousX), dy = static_cast<int16_t>(y - previousY);
    // The view turns twice as far as the mouse moved.
    TurnCameraByDrag(view, drag, previousX, previousY, previousX + 2 * dx, previousY + 2 * dy);
    return true;
}

// Turns about lines through the reference point along the fixed world axes, in the order x, y, z.
// For (30, 0, 90) that is the x turn followed by the z turn; another order would give another
// view.
void TurnCameraByAngles(ViewRecord* view, double ax, double ay, double az) {
    if (!view)
        return;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double angles[3] = {ax, ay, az};
    ::Transform turn;
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        if (angles[i] == 0.0)
            continue;
        ::Transform one;
        MakeRotationAboutLine(view->ref, axes[i], angles[i], one);
        MultiplyTransforms(turn, turn, one);
        any = true;
    }
    // The reference point lies on the three axes, so it need not move. When the angles are all
    // zero the camera is not set at all.
    if (any)
        TurnCamera(view, turn, false);
}

// Turns about the vertical line through the extents' centre. The reference point need not lie on
// that line, so it moves with the eye; otherwise the viewing direction would drift.
void TurnCameraBySpinStep(ViewRecord* view) {
    if (!view)
        return;
    Vec3 centre{0, 0, 0}, min, max;
    ComputeVisibleExtents(2, centre, min, max);
    ::Transform turn;
    MakeRotationAboutLine(centre, Vec3{0, 0, 1}, kSpinStep, turn);
    TurnCamera(view, turn, true);
}

// Runs one drag or a series. In mode 10 the button is already down, so the first pass skips the
// wait and the function ends after one drag; in mode 2 it waits for a press, offers the angle
// fields and repeats while Shift is held.
void DragRotateView(int mode) {
    RotateDragScope scope(mode);
    RotateDrag drag;
    if (!BeginRotateDrag(drag))
        return;
    // Set before the prompt callback and DynamicDrawing, because the destructor takes those back
    // only when this is true.
    scope.started = true;
    if (ViewRecord* view = StoreWorkingView())
        gCurrentView = view;
    ActivateWindowById(CurrentWindow(), 2);
    RetitleWindow(CurrentWindow());
    if (mode == 2)
        ShowAngleFields();
    if (gRenderOptions)
        gRenderOptions->DynamicDrawing = 1;
    ShowHandCursor(mode == 10 || gMouseButton != 0);
    bool later = false;
    while (!gCommandState && SYS_FrameExists()) {
        // From the point input the button is already down and its pixel unknown: the first event
        // anchors the drag.
        int32_t lastX = 0, lastY = 0;
        bool anchored = false;
        if (!(mode == 10 && !later)) {
            if (!WaitForRotatePress(mode, later, lastX, lastY))
                break;
            anchored = true;
        }
        later = true;
        EndAuxViewEditing();
        // The answer is kept for the whole drag so that command 5 below is sent exactly when
        // command 4 was. The inner loop has no break or return that could skip it.
        const bool fast = IsFastRedrawAllowed();
        if (fast)
            SYS_GLCommand(4, nullptr, 0);
        ViewRecord* stored = gCurrentView;
        bool moved = false;
        while (SYS_MouseButtonAsRead() != 0 && !gCommandState && SYS_FrameExists()) {
            int32_t x = 0, y = 0;
            int16_t code = kNoEvent, button = 0, window = -1;
            SYS_GetEvent(&x, &y, &code, &button, &window, 0);
            if (window != CurrentWindow() || code != kNoEvent)
                continue;
            ShowHandCursor(SYS_MouseButtonAsRead() != 0);
            if (!anchored) {
                lastX = x;
                lastY = y;
                anchored = true;
                continue;
            }
            // The last pixel is left alone here, so slow sideways movement adds up: three moves of
            // one pixel reach a difference of 3 and then turn the view.
            if (IsJitter(x - lastX, y - lastY))
                continue;
            // The view was exchanged while events were handled. This event only stores the working
            // view again and moves the anchor; turning resumes with the next one.
            if (gCurrentView != stored) {
                stored = StoreWorkingView();
                gCurrentView = stored;
            } else if (ApplyDragMove(gCurrentView, drag, lastX, lastY, x, y)) {
                RedrawViewDragging(gCurrentView);
                moved = true;
            }
            lastX = x;
            lastY = y;
        }
        if (fast)
            SYS_GLCommand(5, nullptr, 0);
        if (moved) {
            RefreshWorkPlaneMenus(nullptr);
            if (gTrackball)
                gTrackball->Refresh(1);
            RedrawViewInDisplayMode(gCurrentView);
        }
        // Another round needs a mode other than 10 and Shift still held at the end of this drag.
        if (mode == 10 || !SYS_IsKeyDown(VK_SHIFT))
            break;
    }
}

// Turns the view step by step until a mouse button, a command or the closing of the frame stops
// it. The command state is cleared first, because a value left over would end the loop before its
// first step.
void SpinView() {
    gCommandState = 0;
    ViewRecord* working = StoreWorkingView();
    if (working)
        gCurrentView = working;
    // Mouse messages still waiting are used up first, so that an earlier click is not taken for
    // the one that stops the spin.
    while (DrainMouseMessages() != 0 && SYS_FrameExists()) {
    }
    while (!gCommandState && SYS_FrameExists() && working) {
        int32_t x = 0, y = 0;
        int16_t key = kNoEvent, button = 0, window = -1;
        GetPointRaw(&x, &y, &key, &button, 2, &window);
        if (gCommandState || button != 0 || gMouseButton != 0)
            break;
        if (gCurrentView != working) {
            working = StoreWorkingView();
            gCurrentView = working;
            if (!working || gCommandState || gMouseButton != 0)
                break;
        }
        TurnCameraBySpinStep(working);
        RedrawViewDragging(working);
    }
    // The extents are marked stale once, after the last step, and not during the spin.
    SetExtentsStale(1);
}

// Reads three texts, so the caller must pass at least that many. The angles are added to the
// camera as it now stands: typing the same values twice turns the view twice.
void OnRotationAnglesTyped(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    if (mode != 0 || !texts || !gCurrentView)
        return;
    TurnCameraByAngles(gCurrentView, texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble());
    if (CurrentWindow() >= 0)
        SYS_RefreshWindow(static_cast<int16_t>(CurrentWindow()));
    // Must be paired with the reset below, so that the interactive state covers this one redraw
    // only.
    SetInteractiveRedraw(1);
    if (gRenderOptions)
        gCurrentView->Redraw(gRenderOptions->DynamicMode, 1);
    SetInteractiveRedraw(0);
}

// Menu hook for the length of a drag: it stores the working view again and makes it current, so
// that the drag goes on with a valid view. The window is activated and retitled only when flags is
// 0.
int OnMenuDuringRotate(int, int, int flags) {
    if (ViewRecord* view = StoreWorkingView())
        gCurrentView = view;
    RefreshAllExtents(1);
    if (flags == 0) {
        ActivateWindowById(CurrentWindow(), 2);
        RetitleWindow(CurrentWindow());
    }
    return 1;
}

void InvalidateViewDependentDisplay() {
    if (!gDrawing)
        return;
    // The cast is unchecked and relies on kind 4 meaning SolidEntity. Erased or hidden solids are
    // stamped too, as the loop does not test whether an entity is drawable.
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (node->entity && node->entity->Kind() == 4)
            static_cast<SolidEntity*>(node->entity)->silhouetteViewStamp = 255;
}
