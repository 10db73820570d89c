// Stroke gestures in the drawing windows.
#include "UserIo/StrokeGestures.h"

#include "Curves/ConstructionLines.h"
#include "Curves/CurveEntity.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/HatchPalette.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Shell/Prompt.h"
#include "Solids/FaceList.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <cstdlib>

namespace {

// Runs a short modal loop while Ctrl and Shift are held and turns one mouse drag into an action.
// ZoomWindowHook is the entry: TrackStroke polls events, draws the rubber rectangle and has
// ClassifyStroke reduce the drag to a code, which ExecuteStroke then maps to a construction line,
// a view change or a display toggle. The snap manager and the modifier hooks are shared state that
// is changed for the duration and put back afterwards.
constexpr int32_t kStrokeCursor = 21;
constexpr int kUndoTextToggle = 3237;

bool ChordHeld() {
    return gAppState && gAppState->ctrlShiftTime != 0;
}

// The entity under a pixel, snapping switched on for the query.
DrawingEntity* EntityAtPixel(const StrokePoint& at) {
    if (!gSnapManager)
        return nullptr;
    // The tool snap setting is restored right after the query, so the user's own choice survives.
    // The x goes in as a copy because SnapAtCursor takes its address.
    const uint8_t wasOn = gSnapManager->toolSnap;
    gSnapManager->toolSnap = 1;
    int32_t x = at.x;
    gSnapManager->SnapAtCursor(&x, at.y, false);
    gSnapManager->toolSnap = wasOn;
    return gSnapManager->GetSnappedEntity();
}

// A curve that came from a body edge stands for the first pickable solid or surface whose faces hold it.
DrawingEntity* OwnerOfEdgeCurve(DrawingEntity* entity) {
    if (!entity || entity->GetFamily() != 1 || !gDrawing)
        return entity;
    // A face id of 0 means the curve has no body edge behind it, and it then stands for itself.
    const int32_t faceId = static_cast<CurveEntity*>(entity)->firstFaceId;
    if (faceId == 0)
        return entity;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* owner = node->entity;
        if (!owner || (owner->Kind() != 4 && owner->Kind() != 15) || !owner->IsPickable(false))
            continue;
        FaceListClass* faces = FaceListOf(owner);
        if (faces && faces->FindFace(faceId))
            return owner;
    }
    // No pickable owner holds the face, so the curve itself is used.
    return entity;
}

// A click stroke shows or hides the control points of the entity under it, as one undo step.
int ToggleEntityAtStroke(const StrokePoint& at) {
    DrawingEntity* entity = OwnerOfEdgeCurve(EntityAtPixel(at));
    const int16_t window = gAppState ? gAppState->currentWindow : -1;
    if (entity) {
        // The entity is taken off the display before its state changes and drawn again afterwards.
        // The choice between 7 and 8 depends on the display flag as it stands before the toggle.
        entity->Display(0);
        BeginUndo(StringRef(kUndoTextToggle).GetText());
        entity->RecordUndo(6, (entity->attributes.displayFlags & 1) ? 8 : 7);
        EndUndo();
        RefreshWindow(window, 0);
        entity->Display(1);
        entity->UpdateExtents(17);
        // The snap points are rebuilt after the toggle so that they match the entity's new state.
        if (gSnapManager)
            gSnapManager->BuildEntitySnapPoints(entity);
    } else {
        RefreshWindow(window, 0);
    }
    if (gSnapManager)
        gSnapManager->ResetTracking(1);
    return entity ? 1 : 0;
}

} // namespace

int16_t ClassifyStroke(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // The differences are cut to 16 bits, so the result holds for distances up to 32767 pixels.
    const int dx = static_cast<int16_t>(x1 - x0);
    const int dy = static_cast<int16_t>(y1 - y0);
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    // A zero divisor counts as ratio 5, just enough to pass the straightness tests below. The
    // division is whole: 49 by 10 gives 4 and isn't straight.
    const int rx = ay == 0 ? 5 : ax / ay;
    const int ry = ax == 0 ? 5 : ay / ax;
    if (ax <= 4 && ay <= 4)
        return kStrokeClick;
    // A straight stroke is over 20 pixels long, at most 20 wide and at least five times as long as
    // wide. A drag of (100, 20) is horizontal with ratio 5; (100, 21) fails the width limit and
    // becomes a zoom in.
    if (ax > 20) {
        if (ay <= 20 && rx >= 5)
            return kStrokeHorizontal;
    } else if (ay > 20 && ry >= 5) {
        return kStrokeVertical;
    }
    // Everything else goes by direction: down and right zooms in, down otherwise zooms out, and up
    // or level means previous view. A short level drag such as (10, 0) therefore also ends as
    // previous view.
    if (dy > 0)
        return dx > 0 ? kStrokeZoomIn : kStrokeZoomOut;
    return kStrokePrevious;
}

int32_t StrokeCursor(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // Tool cursors count as on when the preferences aren't available.
    const bool toolCursors =
        !gPrefsManager || !gPrefsManager->generalGroup || gPrefsManager->generalGroup->ToolCursors != 0;
    if (!toolCursors)
        return kStrokeCursor;
    switch (ClassifyStroke(x0, y0, x1, y1)) {
    case 1:
    case 2:
        return 408;
    case 3:
    case 4:
        return 407;
    case 5:
        return 409;
    case 6:
    case 7:
        return 411;
    case 8:
        return 410;
    default:
        return kStrokeCursor;
    }
}

bool TrackStroke(StrokePoint* start, StrokePoint* end, int16_t* code) {
    *code = kStrokeNone;
    if (!gSnapManager || !gAppState)
        return false;
    AppState& s = *gAppState;
    // The hooks are cleared while this loop polls events, so that the held keys don't start a
    // second tracking inside it. Ctrl and Shift are saved for the end; the chord hook is set again
    // by name.
    const ModifierHook ctrl = s.GetCtrlHook();
    const ModifierHook shift = s.GetShiftHook();
    s.SetCtrlHook(nullptr);
    s.SetShiftHook(nullptr);
    s.SetCtrlShiftHook(nullptr);
    SYS_SetCursorById(kStrokeCursor);
    gSnapManager->ResetMarker();
    const int16_t window = s.currentWindow;
    RefreshWindow(window, 0);

    bool recognised = false;
    while (ChordHeld() && !gCommandState && !recognised && SYS_FrameExists()) {
        int32_t x = 0, y = 0;
        // 126 is the preset that means no key arrived.
        int16_t key = 126, button = 0, from = -1;
        SYS_GetEvent(&x, &y, &key, &button, &from, 0);
        if (key != 126) {
            // A key ends the tracking at the pointer; its stroke carries no code, so that no earlier
            // action is repeated.
            start->x = end->x = x;
            start->y = end->y = y;
            *code = kStrokeNone;
            recognised = true;
            break;
        }
        if (from != window)
            continue;
        // Snapping follows the pointer before a button is pressed, so the start point can be seen
        // in advance.
        const uint8_t wasOn = gSnapManager->toolSnap;
        gSnapManager->toolSnap = 1;
        int32_t sx = x;
        gSnapManager->SnapAtCursor(&sx, y, false);
        gSnapManager->toolSnap = wasOn;
        ShowCursorCoordinates(10, x, y, 0);
        if (button == 0)
            continue;
        start->x = end->x = x;
        start->y = end->y = y;
        // The drag relies on this pen making a second draw of the same outline remove the first.
        SYS_SetPen(2, 1, 26);
        SYS_DrawRectOutline(start->x, start->y, end->x, end->y);
        // The chord isn't tested here, so a drag once begun lasts until the button is released,
        // even if the keys are let go.
        while (SYS_MouseButtonAsRead() != 0 && !gCommandState && SYS_FrameExists()) {
            int32_t mx = end->x, my = end->y;
            int16_t w = -1;
            SYS_GetEvent(&mx, &my, nullptr, nullptr, &w, 0);
            // An unmoved pointer is skipped, which spares a needless erase and redraw.
            if (w != window || (mx == end->x && my == end->y))
                continue;
            SYS_DrawRectOutline(start->x, start->y, end->x, end->y);
            end->x = mx;
            end->y = my;
            SYS_DrawRectOutline(start->x, start->y, end->x, end->y);
            // The cursor previews the action that a release at this point would give.
            SYS_SetCursorById(StrokeCursor(start->x, start->y, end->x, end->y));
        }
        // The last outline is removed before the pen is reset, since the normal pen wouldn't erase
        // it.
        SYS_DrawRectOutline(start->x, start->y, end->x, end->y);
        SYS_SetPen(0, 1, 1);
        // A pending command drops the stroke: the code stays kStrokeNone and the result is false.
        if (gCommandState)
            break;
        *code = ClassifyStroke(start->x, start->y, end->x, end->y);
        recognised = true;
    }

    // The loop is left only by its condition or a break, so these restoring calls run however the
    // tracking ended.
    s.SetCtrlHook(ctrl);
    s.SetShiftHook(shift);
    SetCursorMode(2, 0, window);
    s.SetCtrlShiftHook(ZoomWindowHook);
    gSnapManager->ResetTracking(1);
    return recognised;
}

int ExecuteStroke(int16_t code, const StrokePoint& start, const StrokePoint& end) {
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 10: {
        // The line runs through the snapped start point of the stroke.
        Vec3 a{0, 0, 0}, b{0, 0, 0};
        if (gSnapManager && gCurrentView) {
            const uint8_t wasOn = gSnapManager->toolSnap;
            gSnapManager->toolSnap = 1;
            int32_t x = start.x;
            gSnapManager->SnapAtCursor(&x, start.y, false);
            // GetSnapPoint answers for the latest snap, so each point is read before the next
            // SnapAtCursor. If the stroke didn't move, b reuses a.
            a = gSnapManager->GetSnapPoint();
            x = end.x;
            gSnapManager->SnapAtCursor(&x, end.y, false);
            b = start.x == end.x && start.y == end.y ? a : gSnapManager->GetSnapPoint();
            gSnapManager->toolSnap = wasOn;
        }
        // Codes 1 and 2 ask for line type 1, codes 3 and 4 for type 2, and 10 is passed on as it
        // is.
        return ConstructionLineThroughPoint(code <= 2 ? 1 : code <= 4 ? 2 : 10, a, b);
    }
    case 5:
    case 8:
    case 6:
    case 7:
        if (!gCurrentView)
            return 0;
        if (code == 6 || code == 7)
            gCurrentView->PreviousView(true);
        else
            gCurrentView->ZoomWindow(code == 5 ? 3 : 5, start.x, start.y, end.x, end.y);
        if (gSnapManager)
            gSnapManager->ResetTracking(2);
        UpdateCrossHatchPalette(0);
        return 1;
    case 9:
        // The start is enough here, because a click ends within 4 pixels of it on both axes.
        return ToggleEntityAtStroke(start);
    default:
        return 0;
    }
}

int ZoomWindowHook(int) {
    if (!ChordHeld() || !gZoomWindowAllowed)
        return 0;
    StrokePoint start, end;
    int16_t code = kStrokeNone;
    if (!TrackStroke(&start, &end, &code))
        return 0;
    // The action's own result is dropped: a recognised stroke counts as handled, even one ended by
    // a key, whose code 0 does nothing.
    ExecuteStroke(code, start, end);
    return 1;
}
