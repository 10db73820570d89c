// The select tool and its deep-select variant: the event loop, picking by click and fence, what a move
// takes, the test that refuses to move driven entities, the arrow-key nudge and the modifier hooks.
#include "Model/SelectTool.h"

#include "Curves/HelpContext.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/SelectionPrefs.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingPasses.h"
#include "Model/DrivenEntity.h"
#include "Model/EditCommands.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysOverlays.h"
#include "Shell/MessageBox.h"
#include "Shell/ModelToSheet.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"
#include "Views/AuxView.h"
#include "Views/PrintLayout.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <utility>

// Nonzero while Ctrl asks for a copy. CopyModeHook sets it, DragEntities reads it to duplicate the
// selection, and CollectMovableSelection reads it to admit driven entities.
uint8_t gCopyOnDrag = 0;

namespace {

constexpr int16_t kNoSelectKey = 126;
constexpr int kMoveCursor = 20;
constexpr int kTextCursor = 10;
constexpr int kDeepCursor = 454;

// The key times that the two hooks last reacted to, so that a held key shows its prompt once. The
// resting values differ: 0 for Shift, -1 for Ctrl.
int32_t gSeenShiftTime = 0;
int32_t gSeenCtrlTime = -1;
// Set while the text box prompt is open, to keep a further double-click from opening it again.
int32_t gDoubleClickGuard = 0;

bool ShiftHeld() {
    return gAppState && gAppState->shiftTime != 0;
}

// Strictly inside the entity's screen box (its extents made first when it has none).
bool ScreenBoxContainsPoint(DrawingEntity* entity, int32_t x, int32_t y) {
    // The box can still be missing after the update, hence the null test. Its edges do not count:
    // with left at 100, x = 100 is outside and x = 101 may be inside.
    if (!entity->extents)
        entity->UpdateExtents(17);
    const EntityExtents* box = entity->extents;
    return box && box->left < x && x < box->right && box->top < y && y < box->bottom;
}

// The first pickable selected text, symbol instance, raster marker or dimension under the pixel.
DrawingEntity* FindSelectedUnderCursor(int32_t x, int32_t y) {
    if (!gDrawing)
        return nullptr;
    // The drawing's list order decides between overlapping entities, as the first match is
    // returned.
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->attributes.selected || !entity->IsPickable(false))
            continue;
        const int kind = entity->attributes.kind;
        if ((kind == 5 || kind == 21 || kind == 26) && ScreenBoxContainsPoint(entity, x, y))
            return entity;
        if (kind == 33) {
            // A dimension is tested part by part, with empty slots passed over. A hit on a part
            // returns the dimension itself, which is what gets selected and moved.
            for (int i = 0; i < 55; ++i) {
                DrawingEntity* part = static_cast<DimensionEntity*>(entity)->GetSubEntity(i);
                if (part) {
                    part->UpdateExtents(17);
                    if (ScreenBoxContainsPoint(part, x, y))
                        return entity;
                }
            }
        }
    }
    return nullptr;
}

// The hover cursor: the move cursor over a selected entity (handed out) or near the print origin.
void UpdateHoverCursor(int cursorId, int32_t x, int32_t y, int16_t* button, DrawingEntity** hovered) {
    *hovered = nullptr;
    // Leaving hovered null under Shift makes a press go to ClickSelect, which adds to the
    // selection and does not drag it.
    if (ShiftHeld())
        return;
    // The snapped entity comes first; WaitForSelectInput has limited snapping to the selection.
    // The box search covers entities that the pointer is over without a snap.
    DrawingEntity* candidate = gSnapManager ? gSnapManager->GetSnappedEntity() : nullptr;
    if (!candidate)
        candidate = FindSelectedUnderCursor(x, y);
    if (!candidate) {
        if (IsNearPrintOrigin(x, y)) {
            SetCursorMode(1, kMoveCursor, -1);
        } else if (*button && HandleAuxViewPress(x, y)) {
            *button = 0;
        } else {
            SetCursorMode(1, cursorId, -1);
        }
        return;
    }
    SetCursorMode(1, kMoveCursor, -1);
    *hovered = candidate;
}

// A clicked cell of the main palette on the select tools takes everything the filter allows.
bool SelectAllFromPalette() {
    PopupPalette* toolBar = nullptr;
    if (!FindPopupPalette(kToolBarGroup, &toolBar) || !toolBar)
        return false;
    int16_t tool = -1, clicked = 0;
    toolBar->GetCurrentTool(&tool, &clicked);
    // Tools 1 and 2 of the main palette count here, and only with a fresh click.
    if (!clicked || (tool != 1 && tool != 2))
        return false;
    // The click is cleared before selecting, or the next event would select everything again.
    toolBar->SetCurrentTool(tool, 0);
    if (gSelection)
        gSelection->SelectAll(2, 0);
    // Uses up the mouse messages still waiting from the palette click.
    while (SYS_PumpMouseMessages() != 0 && SYS_FrameExists()) {
    }
    return true;
}

// The raw event with only selected or marked entities snapped to, so that the snapped entity tells
// whether the press lies on the selection.
void WaitForSelectInput(int32_t* x, int32_t* y, int16_t* key, int16_t* button, int16_t* window) {
    SnapManager* snaps = gSnapManager;
    bool forced = false;
    int previousMode3 = 0;
    if (snaps) {
        snaps->filterMode = 2;
        snaps->SetModeFlag(-18, false, false);
        // Snapping is needed to recognize a press on the selection even if the user has it off. It
        // is then forced on for this one read, with marker and label hidden so that nothing of it
        // shows.
        if (!snaps->IsSnapEnabled(1) || !snaps->IsModeOn(-3)) {
            forced = true;
            previousMode3 = snaps->SetModeFlag(-3, true, false);
            snaps->SetSnapEnabled(0, true);
            snaps->markerSwitch = snaps->labelSwitch = 0;
        }
    }
    GetPointRaw(x, y, key, button, 0, window);
    if (snaps) {
        // Undone only if it was forced, so that a user who has snapping on keeps it.
        if (forced) {
            snaps->SetModeFlag(-3, previousMode3 != 0, false);
            snaps->SetSnapEnabled(0, false);
            snaps->markerSwitch = snaps->labelSwitch = 1;
        }
        snaps->SyncModeFlags();
        if (gCommandState)
            snaps->ResetTracking(1);
        snaps->filterMode = 0;
    }
}

// Shared body of both tools: it sets up hooks, prompts and selection state, handles one event per
// turn until a command is pending or the frame is gone, then takes the setup down again. deep adds
// group members and control points.
void RunSelectTool(bool deep) {
    int32_t previousHelp = 0;
    if (!deep)
        SetHelpContext(0, &previousHelp);
    if (gSelection) {
        gSelection->selectAllowed = 1;
        if (deep)
            gSelection->deepSelect = 1;
    }
    // The hooks compare with these, so they must be at rest before the hooks are installed.
    gSeenShiftTime = 0;
    gCopyOnDrag = 0;
    gSeenCtrlTime = -1;
    if (gAppState) {
        gAppState->SetShiftHook(ShiftHintHook);
        gAppState->SetDrawingWindowHook(OnSelectToolDoubleClick);
    }
    UpdateSelectionMenus(1);
    PropagateGroupSelection(1, 1);
    // Remembers which entities showed control points on entry; ClickSelect and the cleanup below
    // go back to this set.
    DynArray shown;
    if (deep)
        CollectControlPointEntities(&shown);
    ShowPrompt(1, 0, StringRef(StringNo(deep ? 5250 : 892)).GetString());
    SetPromptEntityAutoRelease(0);
    if (deep)
        RefreshQuickBarEntity();
    else
        SetQuickBarEntityFromSelection(nullptr);

    const int cursor = deep ? kDeepCursor : 0;
    while (!gCommandState && SYS_FrameExists()) {
        int16_t key = kNoSelectKey, pointPick = 0;
        Vec3 point;
        int32_t x = 0, y = 0, rect[4] = {0, 0, 0, 0};
        const int16_t event = GetSelectEvent(cursor, &key, &point, deep, &x, &y);
        if (gCommandState)
            break;
        switch (event) {
        case kSelectKey:
            SelectToolKey(key, deep ? 1 : 0);
            break;
        case kSelectPress:
            ClickSelect(x, y, deep, rect, &pointPick, deep ? &shown : nullptr);
            break;
        case kSelectDragPress:
            PickAndDragSelection(point, deep, rect, pointPick);
            break;
        default:
            break;
        }
    }

    SetPromptEntityAutoRelease(1);
    PropagateGroupSelection(1, 0);
    if (deep)
        ShowControlPointsOnly(&shown);
    SetCursorMode(2, 0, -1);
    if (gAppState) {
        gAppState->SetShiftHook(nullptr);
        // The Ctrl hook is installed by GetSelectEvent, but removed here with the other two.
        gAppState->SetCtrlHook(nullptr);
        gAppState->SetDrawingWindowHook(nullptr);
    }
    if (gSelection) {
        gSelection->selectAllowed = 0;
        if (deep)
            gSelection->deepSelect = 0;
    }
    SetPromptCallback(nullptr);
    if (!deep) {
        SetQuickBarEntity(nullptr);
        SetHelpContext(previousHelp);
    }
}

} // namespace

void SelectTool() {
    RunSelectTool(false);
}

void DeepSelectTool() {
    RunSelectTool(true);
}

// Waits for one input and sorts it. The order of the tests matters: the palette click comes before
// the window test, since it lies outside the drawing window, and a key comes before the button.
// Everything not claimed ends as kSelectMoved.
int16_t GetSelectEvent(int cursorId, int16_t* key, Vec3* point, int deep, int32_t* x, int32_t* y) {
    (void)deep;
    *x = *y = 0;
    int16_t button = 0, window = -1;
    *key = kNoSelectKey;
    if (gAppState)
        gAppState->SetCtrlHook(CopyModeHook);
    WaitForSelectInput(x, y, key, &button, &window);
    if (gSnapManager)
        *point = gSnapManager->GetSnapPoint();
    if (SelectAllFromPalette())
        return kSelectAllDone;
    // Input in a window other than the current one is ignored.
    if (gCommandState || !gAppState || window != gAppState->currentWindow)
        return kSelectNone;
    // A key's message carries the button held but no point: a key released while the button is down on a
    // menu, a palette or a dialog presses nothing here, where it would be offered to the sheet's views and
    // drop the selection for a fence at the window's corner.
    if (SYS_IsKeyMessage(gLastMessage.message))
        button = 0;
    DrawingEntity* hovered = nullptr;
    UpdateHoverCursor(cursorId, *x, *y, &button, &hovered);
    // Brings copy mode up to date before a press is returned, because the drag that follows reads
    // gCopyOnDrag.
    if (gAppState->ctrlTime != 0)
        CopyModeHook(0);
    if (*key != kNoSelectKey)
        return kSelectKey;
    if (button == 1) {
        // Dragging the sheet's origin takes the press before the selection can.
        if (DragSheetOrigin(*x, *y))
            return kSelectOriginDone;
        // A press on the selection drags it; a press elsewhere, or with Shift, starts a pick.
        return (!hovered || ShiftHeld()) ? kSelectPress : kSelectDragPress;
    }
    return kSelectMoved;
}

// Picks by click or fence and returns 1 even if nothing was hit; 0 means that a needed global is
// missing. Without Shift the old selection goes first, with Shift it stays.
int16_t ClickSelect(int32_t x, int32_t y, int deep, int32_t rect[4], int16_t* pointPick, DynArray* shown) {
    if (!gPrefsManager || !gAppState || !gCurrentView || !gSelection)
        return 0;
    // With the space bar down the press leaves the selection untouched. This return must stay
    // ahead of the batch update, which has to be closed once begun.
    if (SYS_IsKeyDown(VK_SPACE))
        return 1;
    BatchSelectionUpdate(1);
    *pointPick = 0;
    if (!ShiftHeld()) {
        // The snap marker is not drawn while the old selection is taken down.
        const int16_t marker = gSnapManager ? gSnapManager->markerSwitch : 0;
        if (gSnapManager)
            gSnapManager->markerSwitch = 0;
        gSelection->DeselectAll(true);
        if (gSnapManager)
            gSnapManager->markerSwitch = marker;
        if (deep && shown)
            ShowControlPointsOnly(shown);
    }
    rect[0] = x, rect[1] = y, rect[2] = x, rect[3] = y;
    RefreshWindow(gAppState->currentWindow, 0);
    int32_t cx = x, cy = y;
    // Follows the pointer from the press and hands back the other corner in cx and cy.
    SYS_TrackFence(x, y, &cx, &cy);
    rect[2] = cx, rect[3] = cy;
    if (rect[3] < rect[1])
        std::swap(rect[1], rect[3]);
    // Left and right stay as drawn: a fence drawn leftwards is a crossing fence.
    if (rect[2] - rect[0] < 4 && rect[3] - rect[1] < 4) {
        // A tiny fence counts as a click and becomes a square of side r around the press. With r =
        // 12, a press at (100, 50) released at (102, 51) gives 94 to 106 across and 44 to 56 down.
        const int32_t r = gSnapManager ? gSnapManager->hitRadius : 12;
        rect[0] = x - r / 2;
        rect[1] = y - r / 2;
        rect[2] = rect[0] + r;
        rect[3] = rect[1] + r;
        *pointPick = 1;
    }
    // Works on a copy, so the selection's default request keeps its settings.
    SelectRequest request = gSelection->defaultRequest;
    request.allHits = 1;
    request.partFlags = 8;
    request.picksWanted = 0;
    request.vertexPass = 1;
    request.segmentHits = 1;
    request.carried5 = 1;
    // Deep select replaces part flag 8 by 4 and reaches into groups.
    if (deep) {
        request.partFlags = 4;
        request.groupMembers = 1;
    }
    gSelection->SelectInRect(request, rect, *pointPick != 0, 1);
    SetQuickBarEntityFromSelection(nullptr);
    if (deep && gSelection->recordCount > 0)
        ShowMovableControlPoints(1);
    PropagateGroupSelection(1, 1);
    BatchSelectionUpdate(2);
    return 1;
}

// Handles a press on the selection: deep select first picks control points, then whatever may move
// is dragged from point. The busy feedback is off meanwhile and is restored at the end.
void PickAndDragSelection(const Vec3& point, int deep, int32_t rect[4], int16_t pointPick) {
    const uint8_t busy = gAppState ? gAppState->busyFeedback : 1;
    if (gAppState) {
        gAppState->busyFeedback = 0;
        // Without the hook, pressing Shift during the drag neither switches snapping off nor shows
        // the hint; it is installed again below.
        gAppState->SetShiftHook(nullptr);
    }
    if (deep && gSelection && gPrefsManager && gPrefsManager->selectionGroup) {
        SelectRequest request = gSelection->defaultRequest;
        request.allHits = 1;
        request.noToggle = 1;
        request.vertexPass = 1;
        request.segmentHits = 0;
        request.groupMembers = 1;
        request.controlPointsOnly = 1;
        if (pointPick && gCurrentView && gSnapManager) {
            int32_t px = 0, py = 0;
            gCurrentView->PointToScreen(gSnapManager->GetSnapPoint(), &px, &py);
            const int32_t r = gSnapManager->hitRadius;
            rect[0] = px - r / 2, rect[1] = py - r / 2, rect[2] = rect[0] + r, rect[3] = rect[1] + r;
        }
        // Old marks must go before the pick, or their vertices would move along.
        ClearAllVertexMarks();
        // A reference into the user's preferences: the popup is turned off for this one pick, and
        // the saved value has to go back right after.
        int16_t& ambiguity = gPrefsManager->selectionGroup->ambiguityPopup;
        const int16_t savedAmbiguity = ambiguity;
        ambiguity = 0;
        gSelection->SelectInRect(request, rect, pointPick != 0, 1);
        ambiguity = savedAmbiguity;
    }
    DynArray list;
    CollectMovableSelection(&list, deep);
    // The list is empty if nothing may move, for instance because a driven entity is selected;
    // then no drag starts and no undo group is opened.
    if (list.GetCount() > 0)
        DragEntities(&list, point);
    if (gAppState) {
        gAppState->busyFeedback = busy;
        gAppState->SetShiftHook(ShiftHintHook);
    }
}

namespace {

// Whether a selected entity drives this solid or surface (it then follows that entity's move).
bool HasSelectedSource(DrawingEntity* entity) {
    const int kind = entity->attributes.kind;
    // The visit mark is the link-count field, which ClearVisitMarks zeroes.
    if ((kind != 4 && kind != 15) || entity->attributes.linkCount != 0)
        return false;
    // Marked before the links are followed, so that links leading back here end the recursion.
    entity->attributes.linkCount = 1;
    DrawingEntity* source = nullptr;
    for (int n = 1; FindLinkedFrom(entity->links, kLinkAnyKind, n, &source) && source; ++n) {
        if (source->IsPickable(false) && source->attributes.selected)
            return true;
        // A source inside a group also counts as selected when one of its groups is.
        if (source->attributes.groupSubtype != 0) {
            DrawingEntity* group = nullptr;
            for (int g = 1; FindLinkedTo(source->links, 34, g, &group) && group; ++g) {
                if (group->attributes.selected)
                    return true;
            }
        }
        if (HasSelectedSource(source))
            return true;
    }
    return false;
}

} // namespace

// Lists the entities that a drag or nudge moves. includeMembers also admits those that cannot be
// picked on their own. out is emptied first and stays empty without a drawing.
void CollectMovableSelection(DynArray* out, int includeMembers) {
    out->RemoveAll();
    if (!gDrawing)
        return;
    // HasSelectedSource relies on zeroed marks; stale ones would make it answer false at once.
    ClearVisitMarks();
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!includeMembers && !entity->IsPickable(false))
            continue;
        if (!IsSelectedOrMarked(entity))
            continue;
        // These two tests hold for a real move. In copy mode DragEntities moves duplicates of the
        // selected entities.
        if (!gCopyOnDrag) {
            if (entity->attributes.kind == 7 && entity->attributes.subtype == 6)
                continue;
            // One driven entity refuses the move as a whole: with three entities selected and one
            // of them driven, the list comes back empty.
            if (IsDrivenEntity(entity, 1)) {
                out->RemoveAll();
                return;
            }
        }
        // It follows its source's move, so moving it here as well would shift it twice.
        if (HasSelectedSource(entity))
            continue;
        out->Append(entity);
    }
}

// Gets each key of the select tools; NudgeEntities sorts out the arrows, and for other keys
// nothing is redrawn or regenerated.
void SelectToolKey(int16_t key, int includeMembers) {
    const uint8_t busy = gAppState ? gAppState->busyFeedback : 1;
    if (gAppState)
        gAppState->busyFeedback = 0;
    DynArray list;
    CollectMovableSelection(&list, includeMembers);
    if (list.GetCount() > 0) {
        int32_t oldArea[4];
        // Must be taken before the nudge, as the old place cannot be found afterwards.
        GetEntitiesScreenRect(&list, oldArea);
        if (NudgeEntities(&list, key) == 1) {
            RedrawMovedArea(&list, oldArea);
            RegenerateAfterMove(&list);
        }
    }
    if (gAppState)
        gAppState->busyFeedback = busy;
}

// Tells three states apart by the Shift time: -1 is a release, a time not seen before is a new
// press, and the same time again is a key still held. Returns 2 when the hint has just been shown,
// otherwise 0.
int ShiftHintHook(int) {
    if (!gAppState)
        return 0;
    const int32_t time = gAppState->shiftTime;
    if (time == -1) {
        // The release turns snapping on again and clears the prompt that the press had set.
        if (gSnapManager)
            gSnapManager->SetSnapEnabled(0, true);
        ShowPrompt(5, 0, String());
        gSeenShiftTime = 0;
        return 0;
    }
    if (time != gSeenShiftTime) {
        if (gSnapManager)
            gSnapManager->SetSnapEnabled(0, false);
        ShowPrompt(4, 0, StringRef(StringNo(891)).GetString());
        gSeenShiftTime = time;
        return 2;
    }
    return 0;
}

// Works like ShiftHintHook, but switches copy mode. Since gSeenCtrlTime rests at -1, a time of 0
// would pass for a new press; GetSelectEvent calls it directly only for a nonzero time.
int CopyModeHook(int) {
    if (!gAppState)
        return 0;
    const int32_t time = gAppState->ctrlTime;
    if (time == -1) {
        gCopyOnDrag = 0;
        ShowPrompt(5, 0, String());
        gSeenCtrlTime = -1;
        return 0;
    }
    if (time != gSeenCtrlTime) {
        gSeenCtrlTime = time;
        gCopyOnDrag = 1;
        ShowPrompt(4, 0, StringRef(StringNo(890)).GetString());
        return 2;
    }
    return 0;
}

// A single selected entity of kind 5 and subtype 4 is opened for text editing and deselected
// afterwards. Anything else, or a double-click while that prompt is open, goes to the general
// handler.
int OnSelectToolDoubleClick(int windowId) {
    if (gSelection && gSelection->recordCount == 1 && !gDoubleClickGuard) {
        DrawingEntity* entity = gSelection->Record(0).entity;
        if (entity && entity->attributes.kind == 5 && entity->attributes.subtype == 4) {
            // Raised before the prompt, which may run its own input, and lowered only after the
            // selection has been cleared.
            gDoubleClickGuard = 1;
            SetCursorMode(1, kTextCursor, -1);
            TextBoxEditPrompt(entity);
            gSelection->DeselectAll(true);
            gDoubleClickGuard = 0;
            return 1;
        }
    }
    (void)windowId;
    return OpenSelectionOnDoubleClick();
}
