// A tool's request for points with its preview callback.
#include "UserIo/InputContext.h"

#include "AcisGEI/AcisPick.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/SelectionPrefs.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/Geometry.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/SnapManager.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysWindowNumbers.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Collects a tool's points through nested loops: Run repeats PickPoint, which waits for a press in
// WaitForPoint and then follows the held button in TrackDrag, and both read the cursor through
// TrackCursor. The candidate position lives in points[count] and becomes a point only when
// AppendPoint raises the count. Two globals steer the loops: gCommandState abandons the input, and
// gInputFinishRequested ends it with the points taken so far. Run changes snap, cursor and redraw
// settings and puts them back at its end, so its main loop has to be left by break and not by a
// return.
constexpr int16_t kEnterKey = 13;
// A press becomes a drag only after this long (ticks of 1/60 s) and this far (pixels) from the pick.
constexpr uint32_t kDragDelayTicks = 15;
constexpr int32_t kDragDistance = 6;

// Without a view both coordinates stay -1, and ShowMeasure shows nothing for negative pixels.
void PixelOf(const Vec3& p, int32_t* x, int32_t* y) {
    *x = *y = -1;
    if (gCurrentView)
        gCurrentView->PointToScreen(p, x, y);
}

void WaitForButtonsUp() {
    // The body is empty because the condition itself drains the messages; a new command or a
    // closed frame ends the wait even while a button is still reported.
    while (DrainMouseMessages() != 0 && !gCommandState && SYS_FrameExists()) {
    }
}

} // namespace

InputContext::InputContext(int16_t min, int16_t max) : minimum(min), maximum(max) {
    // 23 slots are the initial capacity of 20 plus the 3 spare ones that AppendPoint also adds
    // when it grows the array.
    AllocPoints(23);
}

InputContext::~InputContext() {
    delete[] points;
}

int InputContext::AllocPoints(int16_t n) {
    delete[] points;
    // A size of zero or less still allocates one slot, and nothrow turns a failed allocation into
    // a null pointer, answered with 0 below.
    points = new (std::nothrow) Vec3[n > 0 ? n : 1];
    count = 0;
    previewEntity = nullptr;
    if (!points)
        return 0;
    for (int i = 0; i < n; ++i)
        points[i] = Vec3{0, 0, 0};
    return 1;
}

int InputContext::AppendPoint() {
    // The caller has already written the new point to points[count], so only the count rises here.
    // At count 20 with capacity 20 the array grows to 40 + 3 slots, and the 23 old slots are
    // copied, including the one that holds the new point. The old array is deleted only once the
    // new one exists, so a failed allocation leaves points and count as they were.
    if (count > capacity - 1) {
        const int newCapacity = 2 * capacity;
        Vec3* grown = new (std::nothrow) Vec3[newCapacity + 3];
        if (!grown)
            return 0;
        for (int i = 0; i < newCapacity + 3; ++i)
            grown[i] = i < capacity + 3 ? points[i] : Vec3{0, 0, 0};
        delete[] points;
        points = grown;
        capacity = static_cast<int16_t>(newCapacity);
    }
    ++count;
    return 1;
}

void InputContext::Preview(const Vec3& point, int16_t code) {
    if (callback)
        callback(this, point, code);
}

namespace {

// Draws a face or edge of an entity in the given colour; the SelectColor preference is left as it was.
void DrawSubEntity(int32_t id, DrawingEntity* entity, const RgbColor* color) {
    SelectionPrefs* prefs = gPrefsManager ? gPrefsManager->selectionGroup : nullptr;
    if (!prefs || !color) {
        AcisHighlightSubEntity(id, entity, 1);
        return;
    }
    const RgbColor saved = prefs->selectColor;
    // The highlight call has no colour argument, so the colour reaches it through the preference
    // for the length of the call.
    prefs->selectColor = *color;
    AcisHighlightSubEntity(id, entity, 1);
    prefs->selectColor = saved;
}

// Undoes a highlight by drawing the sub-entity again in its entity's own colour; with a null
// entity, as before the first highlight, nothing is drawn.
void DrawPlain(int32_t id, DrawingEntity* entity) {
    if (!entity)
        return;
    RgbColor own;
    entity->GetColor(own);
    DrawSubEntity(id, entity, &own);
}

} // namespace

int InputContext::HighlightSnappedFace(const Vec3&) {
    if (!gSnapManager)
        return 1;
    if (gSnapManager->GetSnapKind() == SnapFacePoint) {
        // Draws only when the face changes: the old face gets its own colour back first, then the
        // new one is highlighted and remembered for the next call.
        if (gSnapManager->current.faceId != highlightedId) {
            DrawPlain(highlightedId, highlightedEntity);
            highlightedId = gSnapManager->current.faceId;
            highlightedEntity = gSnapManager->GetSnappedEntity();
            if (highlightedEntity)
                DrawSubEntity(highlightedId, highlightedEntity, nullptr);
        }
    } else if (highlightedId != -1) {
        DrawPlain(highlightedId, highlightedEntity);
        highlightedId = -1;
        highlightedEntity = nullptr;
    }
    return 1;
}

int16_t InputContext::TrackCursor(Vec3* point, int16_t* key) {
    *key = kNoKey;
    if (gSnapManager)
        gSnapManager->SetRecentPoints(points, count < 15 ? count : 15);
    // Cleared before the wait, so that a set flag afterwards belongs to this call and not to an
    // earlier redraw.
    gPreviewRedrawn = 0;
    int16_t button = 0;
    int32_t x = 0, y = 0;
    for (;;) {
        int16_t window = -1;
        if (rightButtonFinishes)
            gSuppressContextMenu = 1;
        GetPointRaw(&x, &y, key, &button, 0, &window);
        if (rightButtonFinishes)
            gSuppressContextMenu = 0;
        if (gCommandState || !SYS_FrameExists())
            break;
        if (enterFinishes && (*key == kEnterKey || (gAppState && gAppState->enterDown)))
            break;
        // A position is accepted only from the current window and while noEvent is clear;
        // otherwise the loop asks again.
        if (window == CurrentWindow() && gAppState && !gAppState->noEvent)
            break;
    }
    if (enterFinishes && !gCommandState && (*key == kEnterKey || (gAppState && gAppState->enterDown))) {
        // Each press counts once; too few points leave the input running.
        if (gAppState)
            gAppState->enterDown = 0;
        *key = kNoKey;
        if (count >= minimum)
            gInputFinishRequested = 1;
    }
    // Button 3 is still returned to the caller, so callers have to test the finish flag before
    // they take the position as a pick.
    if (rightButtonFinishes && button == 3) {
        gInputFinishRequested = 1;
        gPreviewRedrawn = 1;
    }
    if (gPreviewRedrawn && callback && previewEntity)
        Preview(count > 0 ? points[count - 1] : lastPoint, kPreviewRedraw);

    if (gSnapManager && !gCommandState) {
        Vec3 p = gSnapManager->GetSnapPoint();
        // In state -1 the first press fixes the plane normal, from the third axis of the snap
        // frame or else from the z axis of the current coordinate system.
        if (planeState == -1 && button) {
            Vec3 frame[3];
            if (gSnapManager->GetSnapFrame(frame))
                planeNormal = frame[2];
            else if (gCurrentCoordSystem)
                gCurrentCoordSystem->GetZAxis(planeNormal);
            planeState = 1;
        } else if (planeState != 0 && points) {
            if (gCurrentCoordSystem)
                gCurrentCoordSystem->GetZAxis(planeNormal);
            // Once a first point exists, a position not snapped to a face slides along the view
            // normal into the plane through points[0]. It is written back to the snap manager so
            // that both hold the same point.
            if (gSnapManager->GetSnapKind() != SnapFacePoint && count > 0 && gCurrentView) {
                Vec3 onPlane;
                IntersectLinePlane(onPlane, p, gCurrentView->viewNormal, planeNormal, points[0]);
                p = onPlane;
                gSnapManager->current.point = p;
            }
        }
        *point = p;
    }
    if (!gCommandState) {
        if (gInputFinishRequested)
            return button;
        HighlightSnappedFace(*point);
        if (!gCommandState)
            return button;
    }
    // Escape with enough points ends the input with them instead of leaving the command.
    if (gAppState && (gAppState->escapeDown || ToolEndedByEscape()) && count > minimum) {
        gInputFinishRequested = 1;
        gCommandState = 0;
        WithdrawToolEndByKey();
    }
    return button;
}

int InputContext::WaitForPoint() {
    if (!gCurrentView || !gSnapManager)
        return 0;
    int32_t previousX = -1, previousY = -1;
    int16_t button = 0;
    while (!gCommandState && !gInputFinishRequested && SYS_FrameExists()) {
        int16_t key = kNoKey;
        // The cursor position goes straight into the slot after the last taken point, which is why
        // the array must have room beyond count.
        button = TrackCursor(&points[count], &key);
        if (gCommandState || gInputFinishRequested)
            break;
        int32_t px = 0, py = 0;
        PixelOf(points[count], &px, &py);
        // Reports only a change of pixel, and the starting values of -1 make the first on-screen
        // position count as one. A press without movement is not reported here; PickPoint reports
        // it once the point is accepted.
        if (callback && (px != previousX || py != previousY))
            Preview(points[count], button ? kPreviewPress : kPreviewMove);
        if (measuring && (px != previousX || py != previousY))
            ShowMeasure(points[count], px, py);
        previousX = px;
        previousY = py;
        if (button)
            break;
    }
    // Only a real pick updates these fields. TrackDrag later measures the drag distance from
    // lastPixelX and lastPixelY.
    if (button && !gCommandState && !gInputFinishRequested) {
        lastPoint = points[count];
        PixelOf(lastPoint, &lastPixelX, &lastPixelY);
        lastSnapKind = gSnapManager->GetSnapKind();
        lastSnapEntity = gSnapManager->GetSecondSnappedEntity();
    }
    return 1;
}

int InputContext::TrackDrag() {
    if (count < 1)
        return 0;
    const int32_t pickX = lastPixelX, pickY = lastPixelY;
    const uint32_t pickTime = SYS_GetTicks(nullptr);
    Vec3 dragPoint = points[count - 1];
    bool dragging = false;
    while (!gCommandState && SYS_FrameExists()) {
        Vec3 scratch = dragPoint;
        int16_t key = kNoKey;
        if (TrackCursor(&scratch, &key) == 0)
            break;
        // After a finish request the loop runs on until the button is released, but takes no
        // further positions.
        if (gInputFinishRequested)
            continue;
        dragPoint = scratch;
        int32_t px = 0, py = 0;
        PixelOf(dragPoint, &px, &py);
        // Both limits must be exceeded, and each axis is tested alone. For a pick at pixel 100,
        // 100, the cursor at 107, 100 after 16 ticks starts a drag, while 106, 106 does not. Once
        // started, the drag stays one even if the cursor returns.
        if (!dragging && SYS_GetTicks(nullptr) - pickTime > kDragDelayTicks &&
            (std::abs(px - pickX) > kDragDistance || std::abs(py - pickY) > kDragDistance)) {
            dragging = true;
            if (gSnapManager)
                gSnapManager->SetRecentPoints(points, count == 1 ? 1 : (count - 1 < 15 ? count - 1 : 15));
        }
        if (dragging && callback && !(px == 0 && py == 0))
            Preview(dragPoint, kPreviewDrag);
    }
    if (dragging) {
        // In a run that began with points, the end of the drag replaces the point just picked;
        // otherwise it is added as a further point, so one press and release gives two.
        if (replaceLast && count > 0) {
            points[count - 1] = dragPoint;
        } else if (!gInputFinishRequested) {
            points[count] = dragPoint;
            AppendPoint();
        }
    }
    return dragging ? 1 : 0;
}

// Answers 0 to end the run and 1 to let it continue. The point has to be appended before
// TrackDrag, which starts from points[count - 1].
int InputContext::PickPoint(int16_t* dragged) {
    *dragged = 0;
    if (!WaitForPoint())
        return 0;
    if (gCommandState || gInputFinishRequested)
        return 0;
    if (showPointSquares)
        DrawPointSquare(points[count], 2);
    if (gSnapManager)
        gSnapManager->SetLastPickedPoint(points[count], 1);
    if (!AppendPoint())
        return 1; // the point is not counted and the run goes on
    if (callback && count > 0)
        Preview(points[count - 1], kPreviewPress);
    *dragged = static_cast<int16_t>(TrackDrag());
    if (!gCommandState && !gInputFinishRequested && callback && count > 0)
        Preview(points[count - 1], *dragged ? kPreviewDragEnd : kPreviewClickEnd);
    if (!*dragged && gSnapManager)
        gSnapManager->ClickTracking();
    return 1;
}

int16_t InputContext::Run(int16_t mode) {
    if (mode == 2)
        WaitForButtonsUp();
    const bool snapWasOn = gSnapManager && gSnapManager->IsSnapEnabled(0);
    const int16_t savedCursor = gAppState ? gAppState->toolCursorId : 0;
    const int16_t savedLabel = gSnapManager ? gSnapManager->labelSwitch : 0;
    const int16_t savedTracking = gSnapManager ? gSnapManager->trackingSwitch : 0;
    RedrawHook savedRedraw = gAppState ? gAppState->GetRedrawHook() : nullptr;
    if (gSnapManager) {
        gSnapManager->trackingSwitch = 1;
        if (quietSnapDisplay)
            gSnapManager->labelSwitch = 0;
        gSnapManager->hitEntity = gSnapManager->secondHitEntity = nullptr;
        gSnapManager->pointEntity = gSnapManager->secondPointEntity = nullptr;
        gSnapManager->SetSnapEnabled(0, true);
    }
    RefreshWindow(CurrentWindow(), 0);
    ApplyToolCursor();
    if (gAppState) {
        gAppState->SetRedrawHook(PreviewRedrawnHook);
        // A double click finishes an open-ended input; a fixed-count input ignores it.
        gAppState->SetDrawingWindowHook(mode == 2 ? RequestInputFinish : nullptr);
    }
    if (gSnapManager)
        gSnapManager->SetLastPickedPoint(Vec3{0, 0, 0}, 0);

    // The flag is global, so a request left over from an earlier input would end this run at once.
    gInputFinishRequested = 0;
    replaceLast = count > 0 ? 1 : 0;
    int16_t dragged = 0;
    while (!gCommandState && SYS_FrameExists()) {
        // A pick that gives nothing (no view, a finish request) ends the run rather than asking again.
        if (!PickPoint(&dragged))
            break;
        if (gSnapManager)
            gSnapManager->SetRecentPoints(points, count < 15 ? count : 15);
        // One pick can add two points: with a maximum of 2, a press and drag raises count from 0
        // to 2 and ends the run in a single round.
        if (count > maximum - 1)
            break;
        if (gInputFinishRequested)
            break;
    }

    if (gSnapManager)
        gSnapManager->ResetTracking(1);
    if (showPointSquares) {
        // The end point added by a drag got no square in PickPoint, so it is left out: of 3 points
        // with the last one dragged, only points 0 and 1 are drawn.
        const int32_t n = dragged ? count - 1 : count;
        for (int32_t i = 0; i < n; ++i)
            DrawPointSquare(points[i], 2);
    }
    if (gSnapManager)
        gSnapManager->SetLastPickedPoint(Vec3{0, 0, 0}, 0);
    if (!gCommandState)
        WaitForButtonsUp();
    if (mode == 2 && gAppState)
        gAppState->SetDrawingWindowHook(nullptr);
    if (gSnapManager) {
        gSnapManager->SetSnapEnabled(0, snapWasOn);
        gSnapManager->labelSwitch = savedLabel;
        gSnapManager->trackingSwitch = savedTracking;
    }
    SetCursorMode(1, savedCursor, CurrentWindow());
    if (gAppState)
        gAppState->SetRedrawHook(savedRedraw);
    return gInputFinishRequested;
}

void InputContext::ShowMeasure(const Vec3& cursor, int32_t px, int32_t py) const {
    if (count < 1 || px < 0 || py < 0)
        return;
    // Measured in the work plane when there is one, so that the angle is the one the user draws at.
    Vec3 delta = cursor - points[count - 1];
    if (gCurrentCoordSystem) {
        Vec3 local;
        gCurrentCoordSystem->VectorToLocal(delta, local);
        delta = local;
    }
    const double distance = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // A local delta of 3, 4, 0 gives the distance 5 and an angle of about 53.13 degrees. Below
    // 1e-9 the direction means nothing, so the angle is shown as 0.
    const double angle = distance > 1e-9 ? std::atan2(delta.y, delta.x) * 180.0 / kPi : 0.0;
    String text, degrees;
    FormatLength(distance, kUnitDrawing, 3, 0, -1, text, true);
    text.Trim();
    FormatAngleValue(angle, kUnitDegree, 3, -1, degrees, true);
    degrees.Trim();
    text.Append(u", ");
    text.Append(degrees);
    int16_t x = static_cast<int16_t>(px + 16), y = static_cast<int16_t>(py + 16);
    if (SYS_WindowToScreen(CurrentWindow(), &x, &y))
        SYS_ShowTooltip(1, x, y, text.Text());
}

int16_t InputContext::RunAndMeasure(int16_t mode) {
    // An Enter pressed before the run would otherwise count as its finish request.
    if (gAppState)
        gAppState->enterDown = 0;
    enterFinishes = 1;
    measuring = 1;
    const int16_t result = Run(mode);
    SYS_ShowTooltip(0, 0, 0, nullptr);
    enterFinishes = 0;
    measuring = 0;
    return result;
}

int16_t InputContext::RunPlanar(int16_t mode) {
    // Fewer than three points cannot define a plane, so the first pick has to supply it.
    if (maximum < 3)
        planeState = -1;
    const int16_t result = Run(mode);
    if (count >= 4) {
        Vec3 n;
        // The normal comes from the two edges that meet at points[1]. The first three points stay
        // as picked; from index 3 on, each is projected into their plane.
        Cross(points[0] - points[1], points[2] - points[1]).Normalize(n);
        for (int32_t i = 3; i < count; ++i) {
            Vec3 out;
            ProjectPointToPlane(out, points[i], n, points[0]);
            points[i] = out;
        }
    }
    return result;
}
