// Moving the selection: the drag loop with its copying variant, the arrow-key nudge, the undo records
// a move takes, the regeneration that follows, the screen areas to refresh and the control points.
#include "Model/EntityKinds.h"
#include "Model/SelectTool.h"

#include "Curves/BSplineEntity.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/BomDialog.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/DrawingPasses.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Model/TransformedCopy.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/Prompt.h"
#include "Solids/SolidHistory.h"
#include "Solids/SolidServices.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cmath>

namespace {

// A move smaller than this in every axis is no move.
constexpr double kMoveThreshold = 0.0001;

// Translate takes t as both source and target, so the default transform becomes a shift by d: with
// d = (3, 0, 0) a point at x = 2 lands at x = 5. The kind is set afterwards to mark the matrix as
// a pure translation.
Transform TranslationBy(const Vec3& d) {
    Transform t;
    t.Translate(t, d.x, d.y, d.z);
    t.SetKind(kTransformTranslation);
    return t;
}

// Touches B-splines of subtype 4 and passes over other entries. DragEntities calls it in pairs:
// with 0 before the first step, and with 1 and regenerate set after the loop, so the explicit
// Regenerate call comes once per drag and not once per mouse move.
void SetBSplineRegeneration(DynArray* list, int16_t on, bool regenerate) {
    for (int i = 0; i < list->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(list, i);
        if (entity && entity->attributes.kind == kBSplineKind && entity->attributes.subtype == 4) {
            if (auto* spline = dynamic_cast<BSplineEntity*>(entity))
                spline->regenerationFlag = on;
            if (regenerate)
                entity->Regenerate();
        }
    }
}

// Drawn in mode 5 (invalidate) in black, so that what it covered is drawn again.
void InvalidateMovedEntity(DrawingEntity* entity) {
    // A group is displayed as it is, without the colour swap below.
    if (entity->attributes.kind == kGroupKind) {
        entity->Display(5);
        return;
    }
    // The entity's own colour is kept aside and put back after the display call, so the black
    // never outlasts this function.
    RgbColor saved;
    entity->GetColor(saved);
    entity->SetColorRgb(0, 0, 0);
    entity->Display(5);
    entity->SetColor(saved);
}

} // namespace

// Takes the undo record that suits what a move changes: record 2, record 7 or a whole-entity
// transformed record. MoveEntities calls it before Transform, because the record has to hold the
// state before the move.
void RecordMoveUndo(DrawingEntity* entity) {
    const int family = entity->GetFamily();
    const int subtype = entity->attributes.subtype;
    const bool marked = entity->vertexMarkCount > 0;
    enum { Points, Data, Transformed } record = Points;
    // A family without a case keeps Points. In family 4, subtype 16 gives Data, subtype 220 gives
    // Transformed, and another subtype gives Points if it has points of its own and Transformed if
    // pointCount is 0.
    switch (family) {
    case 4:
        if (subtype == 220)
            record = Transformed;
        else if (subtype == 16)
            record = Data;
        else
            record = entity->pointCount ? Points : Transformed;
        break;
    case 15:
        // With marked vertices the move may concern just some points, so subtype 225 then takes
        // the point record; unmarked, it is recorded as moved as a whole.
        if (subtype == 225)
            record = marked ? Points : Transformed;
        else if (subtype == 22 || subtype == 57)
            record = Transformed;
        else
            record = entity->pointCount ? Points : Transformed;
        break;
    case kGroupKind:
        // The point record needs both conditions, a marked vertex and subtype 2 or 3; any other
        // group is recorded as transformed.
        record = (marked && (subtype == 2 || subtype == 3)) ? Points : Transformed;
        break;
    case 33:
        record = Data;
        break;
    default:
        break;
    }
    if (record == Points)
        entity->RecordUndo(2, 0);
    else if (record == Data)
        entity->RecordUndo(7, 0);
    else if (gUndoList)
        gUndoList->RecordTransformed(entity);
}

// Applies one increment to each entry. step is the shift since the last call, while startPoint and
// newPoint span the whole move. A nonzero *first asks for the per-entity undo records and is
// cleared at the end, so a drag takes them on its first step. A nonzero quiet leaves out vertex
// tracking and screen invalidation, which the caller then has to cover.
void MoveEntities(DynArray* list, const Transform& step, int16_t* first, int quiet, const Vec3& newPoint,
                  const Vec3& startPoint) {
    // The group's transform runs from the start and not from the last step: for a drag from x = 0
    // by way of x = 5 to x = 8, the second call has a step of 3 but records a shift of 8.
    if (gUndoList)
        gUndoList->RecordGroupTransform(TranslationBy(newPoint - startPoint));
    for (int i = 0; i < list->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(list, i);
        if (!entity)
            continue;
        // The selection's record count is left as it is: nothing fills a record here.
        if (*first && !quiet && gSnapManager)
            gSnapManager->TrackEntityVertices(entity);
        // The selected flag is down while the entity is worked on and goes back on the result
        // below, which may be a different entity.
        const uint8_t selected = entity->attributes.selected;
        entity->attributes.selected = 0;
        // The old place has to be invalidated before the geometry changes; the second call further
        // down covers the new place.
        if (!quiet)
            InvalidateMovedEntity(entity);
        // result starts as the entity itself and may be replaced by the call. A null result means
        // there is nothing to take over, and the entity is moved in place.
        DrawingEntity* result = entity;
        MakeAssociativeCopy(entity, result, step, true, true, 0);
        if (!result)
            result = entity;
        // Taken once it is known which entity carries on, and before that entity is transformed
        // below.
        if (*first)
            RecordMoveUndo(result);
        if (result == entity) {
            // Transform gets the address of a local copy, so whatever it writes there cannot reach
            // newPoint, which the remaining entries still need.
            Vec3 point = newPoint;
            entity->Transform(1, step, &point);
        } else {
            // The step was already handed to MakeAssociativeCopy, so no Transform follows. The
            // list slot takes the replacement, and later steps of the drag then move that one.
            list->SetAt(i, result);
        }
        result->attributes.selected = selected;
        if (!quiet)
            InvalidateMovedEntity(result);
    }
    *first = 0;
}

// Fills out with what a copying drag moves and shifts the selection from the originals to their
// duplicates, so that the originals stay in place. The identity transform puts each duplicate
// exactly on its original; the drag's next step separates them.
void DuplicateForDrag(DynArray* list, DynArray* out) {
    Transform identity;
    for (int i = 0; i < list->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(list, i);
        if (!entity)
            continue;
        if (!entity->attributes.selected) {
            // Only vertex-marked: it moves itself.
            out->Append(entity);
            continue;
        }
        // The result solids of original and copy are both requested before the properties are
        // copied from one to the other.
        GetResultSolid(entity, true);
        DrawingEntity* copy = entity->Duplicate(&identity);
        if (copy) {
            GetResultSolid(copy, true);
            CopyBomRecords(entity, copy, nullptr);
            const int32_t everything = 15;
            CopyResultSolidProperties(entity, copy, &everything);
        }
        // The original is deselected even when Duplicate returned null; such an entity is then
        // neither in out nor selected.
        if (gSelection)
            gSelection->DeselectEntity(entity, 1, true, false);
        if (!copy)
            continue;
        // Recorded ahead of AddEntity, inside the undo group that DragEntities has opened, so
        // undoing the drag covers the new copies too.
        copy->RecordUndo(4, 1);
        if (gDrawing)
            gDrawing->AddEntity(copy);
        out->Append(copy);
        if (gSelection)
            gSelection->SelectEntity(copy, false, 1, false);
    }
}

// Gives the snap manager an axis along a line being stretched by one end. It needs exactly one
// record, of kind 9, with exactly one marked vertex and at least two points; otherwise the axis is
// left alone.
void SetAxisFromMarkedLine() {
    if (!gSelection || gSelection->recordCount != 1 || !gSnapManager || !gCurrentCoordSystem)
        return;
    DrawingEntity* line = gSelection->Record(0).entity;
    if (!line || line->attributes.kind != 9 || line->vertexMarkCount != 1 || line->pointCount < 2)
        return;
    // Vertex 0 means the first end and any other number the second. With ends (0, 0, 0) and (10,
    // 0, 0) and vertex 1 marked, the fixed end is (0, 0, 0), direction1 is (10, 0, 0) and, for a
    // worldZ of (0, 0, 1), direction2 is (0, -10, 0).
    const int marked = line->vertexMarks[0].vertex == 0 ? 0 : 1;
    const Vec3 markedEnd = line->points[marked];
    const Vec3 fixedEnd = line->points[1 - marked];
    const Vec3 direction1 = markedEnd - fixedEnd;
    const Vec3 direction2 = Cross(direction1, gCurrentCoordSystem->worldZ);
    gSnapManager->SetConstructionAxis(fixedEnd, direction1, direction2);
}

// Moves the list step by step while the button is down. Each turn reads a point, takes the
// difference to the previous one and hands it to MoveEntities; all steps share one undo group. The
// selection batch, the undo group and the replaying flag opened at the top are closed at the
// bottom, so the loop is left by break and never by return.
void DragEntities(DynArray* list, const Vec3& start) {
    BatchSelectionUpdate(1);
    if (gAppState)
        gAppState->replaying = 1;
    TestKeyFlag(-1);
    BeginUndo(StringRef(StringNo(888)).GetString().Text());
    DynArray copies;
    // current names what is being moved: the caller's list, or the duplicates once copying starts.
    // The steps after the loop use it too, so they act on the copies of a copying drag.
    DynArray* current = list;
    int16_t first = 1;
    Vec3 previous = start;
    // The start is the point the press found on the selection, not the one under the pointer: a release
    // at the press's own pixel is a click, which must leave the selection where it was.
    int32_t pressX = 0, pressY = 0;
    if (gSnapManager)
        gSnapManager->GetCursorPixel(&pressX, &pressY);
    while (!gCommandState && SYS_MouseButtonAsRead() == 1 && SYS_FrameExists()) {
        // Starting from the previous point makes the difference zero if the call leaves c
        // untouched.
        Vec3 c = previous;
        int16_t button = 0, key = 0;
        if (gSnapManager)
            gSnapManager->filterMode = 1;
        GetWorldPoint(&c, &button, &key, 0);
        if (gSnapManager)
            gSnapManager->filterMode = 0;
        // Passes once per drag, since current no longer equals list afterwards. Releasing the key
        // later does not bring the originals back.
        if (gCopyOnDrag == 1 && copies.GetCount() == 0 && current == list) {
            DuplicateForDrag(list, &copies);
            current = &copies;
            // Any nonzero value counts as the first step. Setting it again gives the copies their
            // own undo records and first-step setup, even if the originals had already moved.
            first = 2;
        }
        if (gCommandState)
            break;
        // The point read with the release is where the user let go: a busy turn (the copies of a
        // copying drag) may have let the last moves arrive together with it.
        const bool released = SYS_MouseButtonAsRead() != 1;
        // Tested only before the first step: a drag that has moved and comes back to the press's
        // pixel must still take its last step back.
        if (released && first && gSnapManager) {
            int32_t x = 0, y = 0;
            gSnapManager->GetCursorPixel(&x, &y);
            if (x == pressX && y == pressY)
                break;
        }
        // A tiny difference leaves previous as it is, so slow movement adds up: from x = 1, a
        // reading of 1.00006 is skipped, but the next at 1.00012 differs by 0.00012 and moves the
        // list.
        const Vec3 delta = c - previous;
        if (std::fabs(delta.x) <= kMoveThreshold && std::fabs(delta.y) <= kMoveThreshold &&
            std::fabs(delta.z) <= kMoveThreshold) {
            if (released)
                break;
            continue;
        }
        const Transform step = TranslationBy(delta);
        // Setup for the first real step, done here and not before the loop, so that a plain click
        // changes nothing.
        if (first) {
            SetBSplineRegeneration(current, 0, false);
            for (int i = 0; i < current->GetCount(); ++i) {
                DrawingEntity* entity = EntityAt(current, i);
                // For groups of subtype 2 or 3 with display bit 0x01 or 0x08 set, the frame point
                // nearest the start is picked before anything moves.
                if (entity && entity->attributes.kind == kGroupKind &&
                    (entity->attributes.subtype == 2 || entity->attributes.subtype == 3) &&
                    (entity->attributes.displayFlags & 0x09))
                    PickNearestFramePoint(entity, start);
            }
            SetAxisFromMarkedLine();
        }
        MoveEntities(current, step, &first, 0, c, start);
        ShowCoordinateValues(&c);
        previous = c;
        if (gAppState)
            gAppState->extentsStale = 1;
        // Checked after the move, so that the point of the release is still applied.
        if (released)
            break;
    }
    // The undo group is closed before RegenerateAfterMove, which calls Undo if the regeneration
    // fails.
    EndUndo();
    SetBSplineRegeneration(current, 1, true);
    RegenerateAfterMove(current);
    if (gSnapManager)
        gSnapManager->ResetTracking(1);
    if (gAppState)
        gAppState->replaying = 0;
    SetQuickBarEntityFromSelection(current);
    BatchSelectionUpdate(2);
}

// Shifts the list by one arrow-key step as an undo group of its own. Returns 1 after a move, and 0
// for no key (126), another key, missing preferences or a nudge distance of 0; SelectToolKey
// refreshes the screen on 1.
int16_t NudgeEntities(DynArray* list, int16_t key) {
    if (key == 126 || !gPrefsManager || !gPrefsManager->generalGroup)
        return 0;
    double d = gPrefsManager->generalGroup->NudgeDistance;
    if (d == 0)
        return 0;
    // With Shift a distance of 0.5 becomes 5.
    if (gAppState && gAppState->shiftTime != 0)
        d *= 10;
    // Arrows follow the current coordinate system, or the world axes without one. The axes are
    // normalized below so that the step's length is exactly d.
    const Vec3 xAxis = gCurrentCoordSystem ? gCurrentCoordSystem->worldX : Vec3{1, 0, 0};
    const Vec3 yAxis = gCurrentCoordSystem ? gCurrentCoordSystem->worldY : Vec3{0, 1, 0};
    Vec3 step, unitX, unitY;
    Vec3(xAxis).Normalize(unitX);
    Vec3(yAxis).Normalize(unitY);
    // The four arrow codes are taken as consecutive: left, right, up, down.
    switch (key) {
    case kEventArrowLeft:
        step = -d * unitX;
        break;
    case kEventArrowLeft + 1:
        step = d * unitX;
        break;
    case kEventArrowLeft + 2:
        step = d * unitY;
        break;
    case kEventArrowLeft + 3:
        step = -d * unitY;
        break;
    default:
        return 0;
    }
    const uint8_t busy = gAppState ? gAppState->busyFeedback : 1;
    if (gAppState)
        gAppState->busyFeedback = 0;
    BeginUndo(StringRef(StringNo(888)).GetString().Text());
    int16_t first = 1;
    // Quiet, because the caller invalidates old and new areas itself. With a start of zero and the
    // step as new point, the recorded group transform equals the step.
    MoveEntities(list, TranslationBy(step), &first, 1, step, Vec3{0, 0, 0});
    EndUndo();
    if (gAppState)
        gAppState->busyFeedback = busy;
    return 1;
}

// One entity with links is enough to regenerate the whole drawing, hence the break after the
// first. If that fails, the move just recorded is undone. The pen is set on every path, with or
// without a regeneration.
void RegenerateAfterMove(DynArray* list) {
    if (!gCommandState && AutoRegenOn()) {
        for (int i = 0; i < list->GetCount(); ++i) {
            DrawingEntity* entity = EntityAt(list, i);
            if (entity && entity->links) {
                if (!RegenerateDrawing(1) && gUndoList)
                    gUndoList->Undo(1, 2);
                break;
            }
        }
    }
    SYS_SetPen(1, 1, 1);
}

// Gives the rectangle in pixels as left, top, right, bottom, and zeros without a view.
// NudgeEntities moves quietly, so SelectToolKey takes this area before the nudge and
// RedrawMovedArea takes it again after.
void GetEntitiesScreenRect(DynArray* list, int32_t rect[4]) {
    rect[0] = rect[1] = rect[2] = rect[3] = 0;
    if (!gCurrentView)
        return;
    for (int i = 0; i < list->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(list, i);
        // Display bit 0x02 or 0x04 on one entry makes the whole view the area, and the extents are
        // not looked at.
        if (entity && (entity->attributes.displayFlags & 0x06)) {
            rect[0] = gCurrentView->SMinX, rect[1] = gCurrentView->SMinY;
            rect[2] = gCurrentView->SMaxX, rect[3] = gCurrentView->SMaxY;
            return;
        }
    }
    Vec3 min, max;
    ComputeArrayExtents(*list, 2, min, max);
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    gCurrentView->ViewPlaneToScreen(min.x, min.y, min.z, &x0, &y0);
    gCurrentView->ViewPlaneToScreen(max.x, max.y, max.z, &x1, &y1);
    // The lower model corner need not be the lower screen corner, so the two are sorted per axis.
    // Corners at x = 120 and x = 80 give 76 to 124 with the margin of 4 pixels.
    rect[0] = std::min(x0, x1) - 4;
    rect[1] = std::min(y0, y1) - 4;
    rect[2] = std::max(x0, x1) + 4;
    rect[3] = std::max(y0, y1) + 4;
}

// oldRect must come from GetEntitiesScreenRect before the move. Both areas are invalidated: the
// old one to clear what stood there, the new one to show the result.
void RedrawMovedArea(DynArray* list, const int32_t oldRect[4]) {
    int32_t newRect[4];
    GetEntitiesScreenRect(list, newRect);
    if (!gAppState || gAppState->currentWindow < 0)
        return;
    if (gSnapManager)
        gSnapManager->ResetTracking(2);
    SYS_InvalidateWindowRect(gAppState->currentWindow, oldRect[0], oldRect[1], oldRect[2], oldRect[3]);
    SYS_InvalidateWindowRect(gAppState->currentWindow, newRect[0], newRect[1], newRect[2], newRect[3]);
    DrainMouseMessages();
}

// Turns on the control points of the movable selection, group members included, after a deep pick.
// Entities that already show them are skipped, and a flag of 0 does nothing.
void ShowMovableControlPoints(int flag) {
    if (!flag || !gAppState)
        return;
    DynArray list;
    CollectMovableSelection(&list, 1);
    RefreshWindow(gAppState->currentWindow, 0);
    for (int i = 0; i < list.GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(&list, i);
        if (!entity || (entity->attributes.displayFlags & 1))
            continue;
        if (!entity->attributes.selected && entity->vertexMarkCount == 0)
            continue;
        // The display bit goes up before the snap points are rebuilt, the same order as in
        // ShowControlPointsOnly.
        entity->attributes.displayFlags |= 1;
        entity->Draw(1);
        if (gSnapManager)
            gSnapManager->BuildEntitySnapPoints(entity);
        entity->UpdateExtents(17);
    }
}

// Makes the list the set that shows control points: the first pass takes the bit off displayed
// entities, the second puts it on the listed ones. A null list just clears. RunSelectTool uses it
// on leaving deep select to return to the set it found on entry.
void ShowControlPointsOnly(DynArray* list) {
    if (gDrawing) {
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            DrawingEntity* entity = node->entity;
            if (!entity->attributes.displayed || !(entity->attributes.displayFlags & 1) || entity->IsErased())
                continue;
            // Entities on hidden layers are passed over and keep their bit.
            if (gLayers && !gLayers->IsLayerVisible(entity->GetLayer()))
                continue;
            entity->attributes.displayFlags &= static_cast<uint8_t>(~1u);
            if (gSnapManager)
                gSnapManager->BuildEntitySnapPoints(entity);
        }
    }
    if (!list)
        return;
    for (int i = 0; i < list->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(list, i);
        if (!entity)
            continue;
        // The bit is set even on a hidden or erased entry; only the drawing is left out for those.
        entity->attributes.displayFlags |= 1;
        if ((!gLayers || gLayers->IsLayerVisible(entity->GetLayer())) && !entity->IsErased())
            entity->Draw(1);
        if (gSnapManager)
            gSnapManager->BuildEntitySnapPoints(entity);
        entity->UpdateExtents(17);
    }
}

// Removes the marks of earlier picks, so that the next deep pick drags only what it marks itself.
// Entities without marks are not redrawn.
void ClearAllVertexMarks() {
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (entity->vertexMarkCount > 0) {
            entity->SetVertexMarks(0, nullptr, 0);
            entity->Display(5);
        }
    }
}
