// The interactive selection loops every tool picks with: the loop with its Shift multiple pick, the
// one-shot rectangle pick, the repeated pick while Shift is held, curves by distance from a click and
// chains of connected curves.
#include "Model/SelectionSet.h"

#include "Curves/CurveEntity.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/SelectionPrefs.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/Picking.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysOverlays.h"
#include "Shell/Prompt.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "Views/AuxView.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The command state that select-all sets: it ends a loop like a command unless Shift keeps it running.
constexpr uint8_t kSelectAllState = 101;

uint8_t gMultiPick = 0;
String gLoopPrompt;
int32_t gMultiPickShiftTime = 0;
uint8_t gRepeatStop = 0;
int32_t gRepeatShiftTime = 0;
String gRepeatPrompt;
bool gRepeatRunning = false;
bool gRepeatAgain = false;

int16_t& EntireExtentsPref() {
    static int16_t none = 1;
    return gPrefsManager && gPrefsManager->selectionGroup ? gPrefsManager->selectionGroup->entireExtents
                                                          : none;
}

void RefreshExtentsWhenAsked() {
    if (gAppState && gAppState->extentsStale)
        RefreshAllExtents(1);
}

// The pick of one screen rectangle with the request.
void PickRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom, bool pointPick,
                   SelectRequest& request, int mode) {
    PickBox box = PickBoxFromScreenRect(std::min(left, right), top, std::max(left, right), bottom);
    if (pointPick)
        PickEntitiesAtCursor(left, top, right, bottom, &box, &request, mode);
    else
        BoxSelect(&box, &request);
}

// The pick rectangle of a press the loop has read at (x, y): the fence follows the pointer from the
// press while the button is held. Taken here rather than by waiting for the next press, so that a quick
// click, or a fence, is the pick it was meant as. Drawn leftwards sets swapped; smaller than 4 pixels
// both ways it is the pick-box square round the press, a click.
void PickRectFromPress(int32_t x, int32_t y, int32_t rect[4], int16_t* click, int16_t* swapped) {
    RefreshWindow(gAppState ? gAppState->currentWindow : -1, 0);
    int32_t cx = x, cy = y;
    SYS_TrackFence(x, y, &cx, &cy);
    SYS_SetPen(0, 1, 1);
    rect[0] = std::min(x, cx), rect[2] = std::max(x, cx);
    rect[1] = std::min(y, cy), rect[3] = std::max(y, cy);
    *swapped = cx < x ? 1 : 0;
    *click = rect[2] - rect[0] < 4 && rect[3] - rect[1] < 4 ? 1 : 0;
    if (*click) {
        const int32_t side =
            gPrefsManager && gPrefsManager->selectionGroup ? gPrefsManager->selectionGroup->pickBoxSize : 8;
        rect[0] = x - side / 2, rect[1] = y - side / 2;
        rect[2] = rect[0] + side, rect[3] = rect[1] + side;
    }
}

int MultiPickHook(int) {
    if (!gAppState)
        return 0;
    const int32_t time = gAppState->shiftTime;
    if (time == -1) {
        String prompt = gLoopPrompt;
        prompt.Append(StringRef(StringNo(912)).GetString());
        ShowPrompt(1, 0, prompt);
        if (gAppState->ctrlShiftTime == 0)
            gMultiPick = 0;
        gMultiPickShiftTime = 0;
        return 0;
    }
    if (time != gMultiPickShiftTime) {
        gMultiPickShiftTime = time;
        gMultiPick = 1;
        ShowPrompt(1, 0, gLoopPrompt);
        return 2;
    }
    return 0;
}

int RepeatShiftHook(int) {
    if (!gAppState)
        return 0;
    const int32_t time = gAppState->shiftTime;
    if (time == 0 || time == -1) {
        ShowPrompt(1, 0, gRepeatPrompt);
        gRepeatStop = 1;
        gRepeatShiftTime = 0;
        return 0;
    }
    if (time != gRepeatShiftTime) {
        gRepeatShiftTime = time;
        gRepeatStop = 0;
        return 2;
    }
    return 0;
}

// Installed after a repeated selection: a new Shift-alone state asks for the selection to run again,
// which the repeated selection's own loop does (never from inside the event wait).
int RepeatAgainHook(int) {
    if (!gAppState)
        return 0;
    const int32_t time = gAppState->shiftTime;
    if (time == -1) {
        ShowPrompt(1, 0, gRepeatPrompt);
        gRepeatShiftTime = 0;
        return 0;
    }
    if (time != 0 && time != gRepeatShiftTime) {
        gRepeatShiftTime = time;
        if (gSnapManager)
            gSnapManager->ResetTracking(1);
        ShowPrompt(4, 0, StringRef(StringNo(891)).GetString());
        if (gRepeatRunning) {
            gRepeatStop = 0;
        } else {
            gRepeatAgain = true;
        }
        return 2;
    }
    return 0;
}

} // namespace

void ApplyPickCursor(const SelectRequest& request) {
    if (!request.toolCursor)
        return;
    const bool cursors =
        gPrefsManager && gPrefsManager->generalGroup && gPrefsManager->generalGroup->ToolCursors;
    SetCursorMode(1, cursors ? request.cursorId : 0, -1);
}

bool SelectionSet::SelectCandidates(SelectRequest& request, int) {
    BatchSelectionUpdate(1);
    const int16_t window = gAppState ? gAppState->currentWindow : -1;
    int32_t countBefore = recordCount;
    const bool snapWas = gSnapManager && gSnapManager->IsSnapEnabled(0);
    if (gSnapManager)
        gSnapManager->SetSnapEnabled(0, false);
    const int16_t selectAllowedWas = selectAllowed;
    int16_t& entire = EntireExtentsPref();
    const int16_t entireWas = entire;
    popupShown = 0;
    selectAllowed = 1;
    gLastSelectRequest = request;
    gMultiPick = 0;
    gMultiPickShiftTime = gAppState ? gAppState->shiftTime : 0;
    ApplyPickCursor(request);
    gLoopPrompt = GetRememberedPrompt();
    const bool hooked = request.maxPicks > 1 && request.multiPickKey && gAppState;
    ModifierHook previousHook = hooked ? gAppState->GetShiftHook() : nullptr;
    if (hooked)
        gAppState->SetShiftHook(MultiPickHook);

    bool windowChanged = false;
    if (TakeFlaggedSelection(request) == 0) {
        bool firstPick = true;
        bool pressed = false;
        for (;;) {
            int32_t x = 0, y = 0;
            int16_t key = 126, button = 0, inputWindow = -1;
            GetPointRaw(&x, &y, &key, &button, 0, &inputWindow);
            if (button == 1 && !gCommandState && inputWindow == window) {
                pressed = true;
                int32_t rect[4];
                int16_t click = 0, swapped = 0;
                PickRectFromPress(x, y, rect, &click, &swapped);
                const int32_t left = rect[0], top = rect[1], right = rect[2], bottom = rect[3];
                if (gAppState && gAppState->currentWindow != window)
                    windowChanged = true;
                if (!windowChanged && !gCommandState) {
                    RefreshExtentsWhenAsked();
                    if (firstPick && request.selectMode == 1) {
                        DeselectAll(true);
                        countBefore = 0;
                    }
                    firstPick = false;
                    // A rectangle dragged leftwards takes what it crosses.
                    if (swapped && !click)
                        entire = 0;
                    PickRectangle(left, top, right, bottom, click != 0, request, request.selectMode);
                    entire = entireWas;
                }
            }
            if (windowChanged || (gAppState && gAppState->currentWindow != window))
                break;
            if (!SYS_FrameExists())
                break;
            if (gMultiPick) {
                if (gCommandState == kSelectAllState)
                    gCommandState = 0;
                if (gCommandState)
                    break;
                continue;
            }
            const bool shiftIdle = !gAppState || gAppState->shiftTime == 0;
            if (shiftIdle && request.stopWithoutKey)
                break;
            if ((pressed || request.picksWanted != 0 || recordCount != 0) &&
                recordCount - countBefore >= request.picksWanted)
                break;
            if (gCommandState)
                break;
        }
    }

    if (gCommandState == kSelectAllState)
        gCommandState = 0;
    if (request.deselectAtEnd) {
        DeselectAll(true);
        countBefore = 0;
    }
    if (hooked && gAppState->GetShiftHook() == MultiPickHook)
        gAppState->SetShiftHook(previousHook);
    if (gSnapManager)
        gSnapManager->SetSnapEnabled(0, snapWas);
    if (gCommandState && recordCount == 0)
        recordCount = countBefore;
    entire = entireWas;
    selectAllowed = selectAllowedWas;
    SYS_SetPen(2, 1, 1);
    if (request.toolCursor)
        SetCursorMode(2, 0, -1);

    bool result = !windowChanged && gAppState && gAppState->currentWindow == window && !gCommandState &&
                  (recordCount > 0 || request.picksWanted == 0);
    for (int32_t i = 0; result && i < recordCount; ++i) {
        DrawingEntity* entity = records[static_cast<size_t>(i)].entity;
        if (entity && entity->attributes.selected && entity->attributes.ownerState != 0)
            result = false;
    }
    BatchSelectionUpdate(2);
    return result;
}

bool SelectionSet::SelectInRect(SelectRequest& request, const int32_t rect[4], bool pointPick, int mode) {
    if (mode != 4)
        BatchSelectionUpdate(1);
    int16_t& entire = EntireExtentsPref();
    const int16_t entireWas = entire;
    const int16_t selectAllowedWas = selectAllowed;
    RefreshExtentsWhenAsked();
    int32_t left = rect[0], top = rect[1], right = rect[2], bottom = rect[3];
    if (right < left) {
        std::swap(left, right);
        entire = 0;
    }
    popupShown = 0;
    selectAllowed = 1;
    gLastSelectRequest = request;
    ApplyPickCursor(request);
    PickBox box = PickBoxFromScreenRect(left, top, right, bottom);
    if (pointPick)
        PickEntitiesAtCursor(rect[0], rect[1], rect[2], rect[3], &box, &request, mode);
    else
        BoxSelect(&box, &request);
    SYS_SetPen(2, 1, 1);
    selectAllowed = selectAllowedWas;
    entire = entireWas;
    if (mode != 4)
        BatchSelectionUpdate(2);
    return gCommandState == 0;
}

bool SelectionSet::PickInBox(SelectRequest& request, const int32_t box[4], int pickFlag, int mode) {
    return SelectInRect(request, box, pickFlag != 0, mode);
}

void SelectionSet::RepeatBoxSelect() {
    gRepeatPrompt = GetRememberedPrompt();
    // Each new Shift-alone state after a run starts the next run here, in this loop: the hook only asks.
    do {
        gRepeatAgain = false;
        gRepeatRunning = true;
        ApplyPickCursor(gLastSelectRequest);
        gRepeatStop = 0;
        gRepeatShiftTime = gAppState ? gAppState->shiftTime : 0;
        if (gAppState)
            gAppState->SetShiftHook(RepeatShiftHook);
        while (!gCommandState && !gRepeatStop && SYS_FrameExists()) {
            int32_t x = 0, y = 0;
            int16_t key = 126, button = 0, window = -1;
            GetPointRaw(&x, &y, &key, &button, 0, &window);
            if (button == 1 && !gCommandState && gAppState && window == gAppState->currentWindow) {
                int32_t rect[4];
                int16_t click = 0, swapped = 0;
                PickRectFromPress(x, y, rect, &click, &swapped);
                SelectRequest request = gLastSelectRequest;
                PickRectangle(rect[0], rect[1], rect[2], rect[3], click != 0, request, 1);
            }
            while (DrainMouseMessages() != 0 && !gCommandState && SYS_FrameExists()) {
            }
        }
        gRepeatRunning = false;
        SetCursorMode(2, 0, -1);
        if (gAppState)
            gAppState->SetShiftHook(RepeatAgainHook);
        // The caller's wait sees the next Shift press through the hook; a press that came while this
        // loop was ending starts the next run at once.
    } while (gRepeatAgain && !gCommandState && SYS_FrameExists());
}

namespace {

// The view-plane distance of two world points.
double ViewPlaneDistance(const Vec3& a, const Vec3& b) {
    if (!gCurrentView)
        return (a - b).Length();
    double ax = 0, ay = 0, bx = 0, by = 0;
    gCurrentView->WorldToScreenF(a.x, a.y, a.z, &ax, &ay);
    gCurrentView->WorldToScreenF(b.x, b.y, b.z, &bx, &by);
    return std::hypot(ax - bx, ay - by);
}

bool IsFreeCurveForDistance(DrawingEntity* entity, const SelectRequest& request) {
    const EntityAttributes& a = entity->attributes;
    if (entity->GetFamily() != 1 || !a.displayed || a.erased != kErasedNone || a.ownerState != 0)
        return false;
    if (request.markedOnly && !(a.stateBits & kStateLastPick))
        return false;
    if (a.auxState && !request.includeAuxFlagged)
        return false;
    return EntityPassesFilter(entity, request, false) && IsLayerShownForPick(entity->GetLayer()) &&
           entity->extents != nullptr;
}

} // namespace

int32_t SelectionSet::FillCurvesByDistance(const SelectRequest& request, const Vec3& click) {
    recordCount = 0;
    if (!gDrawing)
        return 0;
    std::vector<double> distances;
    for (EntityListNode* node = gDrawing->tail; node; node = node->prev) {
        DrawingEntity* entity = node->entity;
        if (!IsFreeCurveForDistance(entity, request))
            continue;
        auto* curve = static_cast<CurveEntity*>(entity);
        Vec3 nearest, tangent;
        double parameter = 0;
        if (!curve->ClosestPoint(0, click, &nearest, &tangent, &parameter)) {
            Vec3 start, end;
            curve->Evaluate(0, 0.0, &start, nullptr);
            curve->Evaluate(0, 1.0, &end, nullptr);
            nearest = ViewPlaneDistance(start, click) <= ViewPlaneDistance(end, click) ? start : end;
        }
        const double distance = ViewPlaneDistance(nearest, click);
        if (recordCount >= Capacity() - 2 && !Grow())
            break;
        int32_t at = 0;
        while (at < recordCount && distances[static_cast<size_t>(at)] <= distance)
            ++at;
        for (int32_t i = recordCount; i > at; --i)
            records[static_cast<size_t>(i)] = records[static_cast<size_t>(i - 1)];
        PickRecord& record = records[static_cast<size_t>(at)];
        ResetPickRecord(record);
        record.entity = entity;
        record.hitPoints[0] = nearest;
        record.hitCount = 1;
        distances.insert(distances.begin() + at, distance);
        ++recordCount;
    }
    return recordCount;
}

bool SelectionSet::SelectCurvesByDistance(SelectRequest& request) {
    recordCount = 0;
    gRepeatStop = 0;
    gRepeatShiftTime = gAppState ? gAppState->shiftTime : 0;
    gRepeatPrompt = GetRememberedPrompt();
    ModifierHook previousHook = gAppState ? gAppState->SetShiftHook(RepeatShiftHook) : nullptr;
    (void)previousHook;
    while (!gCommandState && !gRepeatStop && SYS_FrameExists()) {
        Vec3 point;
        int16_t button = 0, key = 126;
        GetWorldPoint(&point, &button, &key, 1);
        if (gCommandState || !button)
            continue;
        RefreshExtentsWhenAsked();
        FillCurvesByDistance(request, point);
        break;
    }
    while (!gCommandState && DrainMouseMessages() != 0 && SYS_FrameExists()) {
    }
    if (gCommandState == kSelectAllState)
        gCommandState = 0;
    SYS_SetPen(2, 1, 1);
    return recordCount > 0 && !gCommandState && !gRepeatStop;
}

namespace {

bool EndsTouch(CurveEntity* a, CurveEntity* b) {
    Vec3 ends[2][2];
    a->Evaluate(0, 0.0, &ends[0][0], nullptr);
    a->Evaluate(0, 1.0, &ends[0][1], nullptr);
    b->Evaluate(0, 0.0, &ends[1][0], nullptr);
    b->Evaluate(0, 1.0, &ends[1][1], nullptr);
    for (const Vec3& p : ends[0]) {
        for (const Vec3& q : ends[1]) {
            if ((p - q).Length() < 1e-6)
                return true;
        }
    }
    return false;
}

bool InSet(const SelectionSet& set, const DrawingEntity* entity) {
    for (int32_t i = 0; i < set.recordCount; ++i) {
        if (set.records[static_cast<size_t>(i)].entity == entity)
            return true;
    }
    return false;
}

} // namespace

int32_t SelectionSet::SelectConnectedCurves() {
    if (!gDrawing)
        return recordCount;
    BatchSelectionUpdate(1);
    const int32_t activeView =
        gAppState && gAppState->activeAuxView ? gAppState->activeAuxView->attributes.entityId : 0;
    // A record adds its first free neighbour on each pass; passes go on until none adds one, so that a
    // curve touching two others in the middle of a chain takes both.
    for (bool grew = true; grew;) {
        grew = false;
        for (int32_t i = 0; i < recordCount; ++i) {
            DrawingEntity* held = records[static_cast<size_t>(i)].entity;
            if (!held || held->GetFamily() != 1)
                continue;
            for (EntityListNode* node = gDrawing->head; node; node = node->next) {
                DrawingEntity* other = node->entity;
                if (other == held || other->GetFamily() != 1 || !other->IsPickable(false) ||
                    other->attributes.auxState || other->attributes.auxViewId != activeView ||
                    !EntityPassesFilter(other, gLastSelectRequest, false) || InSet(*this, other))
                    continue;
                if (!EndsTouch(static_cast<CurveEntity*>(held), static_cast<CurveEntity*>(other)))
                    continue;
                PickRecord record;
                record.entity = other;
                record.pickKind = kPickWhole;
                if (AddPick(record, 1, false))
                    grew = true;
                break;
            }
        }
    }
    BatchSelectionUpdate(2);
    return recordCount;
}
