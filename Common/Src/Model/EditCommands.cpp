// The Edit menu's commands on the selection, each one undo group, and the menu states that follow the
// selection.
#include "Model/EditCommands.h"

#include "AcisGEI/AcisBody.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveServices.h"
#include "Curves/PointEntity.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/BomDialog.h"
#include "Drafting/LayerChooser.h"
#include "Drafting/PolygonFill.h"
#include "Foundation/DynArray.h"
#include "Foundation/MeasureCommands.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/DrawingPasses.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/LinkRecords.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysImages.h"
#include "Shell/EditMenu.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"
#include "Views/CoordSystem.h"
#include "Views/ObjectResolutionDialog.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

// Carries out the editing commands on the selected entities, from delete, copy and paste to layer,
// resolution and attribute changes. Most of them walk the drawing's list, act on entities whose
// selected flag is set, and put their undo records between BeginUndo and EndUndo. Copy fills the
// application state's edit list with duplicates, and paste duplicates those into the drawing; code
// that must work on the edit list puts it into gDrawing for a moment and then restores the
// drawing. Delete and reverse regenerate after their group is closed, so that a failure can take
// the group back. The last functions set menu items from the selection.
int16_t gWindowChanged = 0;

namespace {

constexpr int kPasteItem = 7;
constexpr int kControlPointsItem = 23;
constexpr int kProtectedSolid = 204;

void EnableMenuItem(int group, int item, bool on) {
    if (gMainMenuBar)
        gMainMenuBar->EnableItem(group, item, on);
}

// A missing application state or edit list counts as empty, so callers need no test of their own.
bool ClipboardListEmpty() {
    return !gAppState || !gAppState->editList || !gAppState->editList->head;
}

void EnablePaste() {
    // Either source is enough: a picture on the system clipboard or entities in the edit list.
    // PasteClipboard prefers the entities when both are there.
    EnableMenuItem(kEditGroup, kPasteItem, SYS_PasteClipboardBitmap(1) || !ClipboardListEmpty());
}

// Regenerates after a command that changed geometry; a failure takes the command's group back.
void RegenerateOrUndo() {
    // With automatic regeneration off, nothing is regenerated and so nothing is undone. Call this
    // after EndUndo, since the undo is meant for the command's closed group.
    if (AutoRegenOn() && !RegenerateDrawing(1) && gUndoList)
        gUndoList->Undo(1, 2);
}

bool HasLiveDependent(DrawingEntity* entity) {
    DrawingEntity* other = nullptr;
    // The lookup is numbered from 1 and fails past the last match, which ends the loop. Null and
    // erased matches are passed over without ending it.
    for (int n = 1; FindLinkedTo(entity->links, kLinkAnyKind, n, &other); ++n) {
        if (other && !other->IsErased())
            return true;
    }
    return false;
}

// 1 a real dependent, 0 none, -1 only tolerated ones.
int ClassifyDependents(DrawingEntity* entity) {
    int found = 0;
    DrawingEntity* other = nullptr;
    // Other entities may be linked to a solid's result instead of the solid itself, so the
    // result's dependents are examined too. There, kind 34 is the tolerated one.
    if (entity->attributes.kind == kSolidKind) {
        DrawingEntity* result = GetResultSolid(entity, false);
        if (result) {
            for (int n = 1; FindLinkedTo(result->links, kLinkAnyKind, n, &other); ++n) {
                if (!other || other->IsErased())
                    continue;
                if (other->attributes.kind == 34)
                    found = -1;
                else
                    return 1;
            }
        }
    }
    // A real dependent returns 1 at once, so -1 survives only when every live dependent was
    // tolerated.
    for (int n = 1; FindLinkedTo(entity->links, kLinkAnyKind, n, &other); ++n) {
        if (!other || other->IsErased())
            continue;
        if (other->attributes.subtype == 53) {
            found = -1;
        } else if (other->attributes.kind == kSurfaceKind && other->attributes.subtype == 36 &&
                   other->attributes.ownerState != 0) {
            // An owned surface of subtype 36 is tolerated only while nothing live depends on it in
            // turn.
            if (HasLiveDependent(other))
                return 1;
            found = -1;
        } else {
            return 1;
        }
    }
    return found;
}

// Climbs from owner to owner and answers the last one found, or the entity itself when it has no
// owner. The limit of 1000 steps ends the climb even if the owners form a ring.
DrawingEntity* RootOwnerSolid(DrawingEntity* entity) {
    DrawingEntity* owner = entity;
    DrawingEntity* next = nullptr;
    for (int guard = 0; guard < 1000 && FindOwner(owner, 1, &next) && next; ++guard)
        owner = next;
    return owner;
}

} // namespace

// Protection passes down from the root: a solid of another subtype is protected too when the
// topmost solid that owns it has subtype 204.
bool IsProtectedSolid(DrawingEntity* entity) {
    if (!entity || entity->attributes.kind != kSolidKind)
        return false;
    if (entity->attributes.subtype == kProtectedSolid)
        return true;
    DrawingEntity* root = RootOwnerSolid(entity);
    return root && root->attributes.kind == kSolidKind && root->attributes.subtype == kProtectedSolid;
}

void DetachSelectedLinks() {
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->attributes.selected)
            continue;
        entity->Display(0);
        // The result solid holds links of its own, so they are cut along with those of the solid.
        // A solid of subtype 204 keeps its result's links and loses only its own.
        if (entity->attributes.kind == kSolidKind && entity->attributes.subtype != kProtectedSolid) {
            if (DrawingEntity* result = GetResultSolid(entity, false))
                result->DetachLinks(true, false);
        }
        entity->DetachLinks(true, false);
    }
    // Every entity may have lost its inputs, the drawing's first one included.
    ReleaseOrphanResults(gDrawing->head, true);
}

// The first selected entity with a dependent settles the matter for the whole selection: at most
// one question is asked, and after it the links of all selected entities are cut. An answer of 0
// means that the user refused and nothing was changed.
int16_t ConfirmDeleteDependents() {
    if (!gDrawing)
        return 1;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->attributes.selected || entity->IsErased())
            continue;
        if (entity->attributes.kind == kSolidKind && entity->attributes.subtype == kProtectedSolid)
            continue;
        const int dependents = ClassifyDependents(entity);
        if (dependents == 0)
            continue;
        // Tolerated dependents (-1) bring no question, and neither does a deep selection; in both
        // cases the links are cut without asking.
        if (dependents == 1 && gSelection && gSelection->deepSelect == 0 &&
            !ShowMessageBox(2, NumberedText(904), NumberedText(905)))
            return 0;
        DetachSelectedLinks();
        return 1;
    }
    return 1;
}

// True means that the picked faces were dealt with and the caller must not delete the solid as a
// whole. False means that no face deletion applied or no reduced solid could be built, and the
// caller then deletes the entity in the ordinary way. Only the first selection record is looked at
// to tell whether faces were picked.
bool DeleteSelectedFaces(DrawingEntity* solid) {
    if (!solid || solid->attributes.kind != kSolidKind || !gSelection || !gSelection->deepSelect ||
        gSelection->recordCount == 0 || gSelection->Record(0).pickKind != kPickFace)
        return false;
    DrawingEntity* reduced = BuildSolidWithoutFaces(solid);
    if (!reduced)
        return false;
    solid->Display(0);
    // The reduced solid joins the drawing before it is regenerated, so a failure has to be cleared
    // up by cutting its links and marking it erased.
    if (gDrawing)
        gDrawing->AddEntity(reduced);
    if (reduced->Regenerate()) {
        // The attributes are copied before the new solid is displayed, so it appears with those of
        // the solid it replaces.
        CopyEntityAttributes(solid, reduced);
        solid->RecordUndo(6, 2);
        reduced->RecordUndo(4, 0);
        reduced->Display(1);
    } else {
        reduced->DetachLinks(false, false);
        reduced->attributes.erased = kErasedUndoable;
    }
    return true;
}

// The steps depend on their order: confirm, copy for a cut, purge what was erased earlier, then
// erase the selection. The undo group is opened before the question, so EndUndo has to run even
// when the user refuses.
void DeleteSelectedEntities(int cut) {
    if (!gSelection || !gDrawing || gSelection->recordCount == 0)
        return;
    BatchSelectionUpdate(1);
    BeginUndo(NumberedText(901).Text());
    if (ConfirmDeleteDependents()) {
        // The copy must be made while the entities are still selected and not erased, because
        // CopySelection picks them by those tests.
        if (cut)
            CopySelection(1);
        // Old erased entities are deleted before the walk starts, so no list node disappears under
        // it. The entities erased below stay in the list.
        PurgeErasedEntities(nullptr);
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            DrawingEntity* entity = node->entity;
            // Group members are let through even when they can't be picked on their own.
            if (!entity->attributes.selected ||
                !(entity->IsPickable(false) || entity->attributes.ownerState == kOwnerGroupMember))
                continue;
            entity->Display(0);
            if (!DeleteSelectedFaces(entity)) {
                // A protected solid is recorded differently, and its dependents are left alone.
                if (IsProtectedSolid(entity)) {
                    entity->RecordUndo(6, 2);
                } else {
                    entity->RecordUndo(6, 1);
                    DeleteDependents(entity, true, true);
                }
            }
            entity->attributes.selected = 0;
            // The record count goes down by one for each entity but never below 0, as there can be
            // more flagged entities than records.
            if (gSelection->recordCount > 0)
                --gSelection->recordCount;
        }
        EnableMenuItem(kEditGroup, kPasteItem, true);
    }
    // The group is closed before regenerating, and regeneration is skipped when EndUndo reports
    // anything but 1, as there is then no group to take back.
    const bool deleted = EndUndo() == 1;
    BatchSelectionUpdate(2);
    if (deleted)
        RegenerateOrUndo();
}

// Acts only while gDrawing stands for the edit list, as CopySelection arranges; with the real
// drawing in place it returns without doing anything.
void CopyDependents(DrawingEntity* entity, DrawingEntity* copy) {
    if (!gAppState || gDrawing != gAppState->editList || !entity->links || !copy)
        return;
    DynArray tables;
    // For a solid that has a result, the records are taken from the result rather than from the
    // solid.
    DuplicateBomRecords(entity->attributes.kind == kSolidKind && GetResultSolid(entity, false)
                            ? GetResultSolid(entity, false)
                            : entity,
                        &tables);
    for (int i = 0; i < tables.GetCount(); ++i) {
        auto* table = static_cast<DrawingEntity*>(tables.At(i));
        // The table remembers the id of the copy in the edit list. If that copy has id 12, the
        // table holds 12, and on pasting the new entity takes 12 as its source id while the table
        // keeps its own. The two can then be matched.
        table->sourceId = copy->attributes.entityId;
        gAppState->editList->AddEntity(table);
    }
}

// Mode 2 copies a screen rectangle as a picture; any other mode copies the selected entities. The
// answer is 1 only when something was copied.
int16_t CopySelection(int mode) {
    if (!gAppState || !gAppState->editList)
        return 0;
    EntityList* clipboard = gAppState->editList;
    if (mode == 2) {
        ShowPrompt(1, 0, NumberedText(906));
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        int16_t click = 0, swapped = 0;
        // Cancelling returns here, before the edit list is cleared, so an earlier copy can still
        // be pasted.
        if (!GetScreenRect(&left, &top, &right, &bottom, 0, &click, &swapped) || gCommandState)
            return 0;
        // Waiting mouse messages are used up before the screen is read; the loop also ends when
        // the frame is gone.
        while (DrainMouseMessages() != 0 && SYS_FrameExists()) {
        }
        SYS_Delay(60);
        SYS_CopyScreenToClipboard(static_cast<int16_t>(left), static_cast<int16_t>(top),
                                  static_cast<int16_t>(right), static_cast<int16_t>(bottom));
        // Paste looks at the edit list first, so the list must be emptied for the picture to be
        // what gets pasted.
        clipboard->Clear(true);
        EnableMenuItem(kEditGroup, kPasteItem, true);
        return 1;
    }
    // The old contents go before it is known whether anything can be copied. A copy with nothing
    // selected therefore leaves the edit list empty.
    clipboard->Clear(true);
    if (!gDrawing)
        return 0;
    EntityList* drawing = gDrawing;
    Transform identity;
    bool copied = false;
    for (EntityListNode* node = drawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->attributes.selected || !entity->IsPickable(false))
            continue;
        // Duplicating runs with the edit list in place of the drawing, and CopyDependents checks
        // for exactly that. The drawing must be put back before any way out of this step,
        // including the one for a failed duplicate.
        gDrawing = clipboard;
        DrawingEntity* copy = entity->Duplicate(&identity);
        CopyDependents(entity, copy);
        gDrawing = drawing;
        if (!copy)
            continue;
        // The duplicate comes from a selected entity, so the flag is cleared to keep the copy from
        // counting as selected.
        copy->attributes.selected = 0;
        copy->sourceId = entity->attributes.entityId;
        clipboard->AddEntity(copy);
        copied = true;
    }
    if (copied) {
        gAppState->pasteFromDrawing = 1;
        // A negative position means that no paste point is known, and ComputePasteTransform then
        // leaves the copies where the originals were.
        gAppState->pasteX = gAppState->pasteY = -1;
    }
    // Runs after a fruitless copy too, since the list was emptied and Paste may have to be
    // disabled.
    EnablePaste();
    return copied ? 1 : 0;
}

// Finds the move that brings the centre of the edit list's box to the target point. An answer of 0
// means cancelled or no edit list; 1 with the identity means paste in place.
int16_t ComputePasteTransform(int mode, Transform* out) {
    out->SetIdentity();
    if (!gAppState || !gAppState->editList)
        return 0;
    Vec3 target;
    if (mode != 2) {
        // A position is used only when it belongs to entities copied from the drawing, both
        // coordinates are 0 or more and there is a view to convert it. Otherwise the identity set
        // above is the result.
        if (!(gAppState->pasteFromDrawing && gAppState->pasteX >= 0 && gAppState->pasteY >= 0 &&
              gCurrentView))
            return 1;
        double x = 0, y = 0, z = 0;
        gCurrentView->ScreenToWorld(gAppState->pasteX, gAppState->pasteY, &x, &y, &z);
        target = Vec3{x, y, z};
        // The view gives just one world point for the screen position; with a coordinate system
        // present, that point is projected along the view to get the target.
        if (gCurrentCoordSystem)
            gCurrentCoordSystem->ProjectAlongView(Vec3{x, y, z}, target);
    } else {
        ShowPrompt(1, 0, NumberedText(907));
        int32_t count = 1;
        int16_t button = 0;
        Vec3 points[2];
        GetPointWithPreview(&count, points, 0, &button, 0, nullptr);
        if (gCommandState || count < 1)
            return 0;
        target = points[0];
    }
    EntityList* drawing = gDrawing;
    // ComputeDrawingExtents measures whatever list gDrawing holds, so the edit list takes its
    // place for this one call. Mode -1 takes every entity's world box, whether selected or not.
    gDrawing = gAppState->editList;
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    ComputeDrawingExtents(-1, x0, y0, z0, x1, y1, z1, 0);
    gDrawing = drawing;
    // With a box from (0, 0, 0) to (10, 4, 0) the centre is (5, 2, 0), and a target of (25, 12, 0)
    // gives a move of (20, 10, 0).
    const Vec3 centre{(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2};
    const Vec3 move = target - centre;
    out->Translate(*out, move.x, move.y, move.z);
    out->SetKind(kTransformTranslation);
    return 1;
}

// Entities in the edit list take precedence; the system clipboard's picture is tried only when the
// list is empty.
int16_t PasteClipboard(int mode) {
    if (!gAppState || !gAppState->editList || !gDrawing)
        return 0;
    EntityList* clipboard = gAppState->editList;
    if (clipboard->head) {
        Transform place;
        // The place is settled before the selection is dropped and the undo group is opened, so a
        // cancelled paste changes nothing.
        if (!ComputePasteTransform(mode, &place))
            return 0;
        if (gSelection)
            gSelection->DeselectAll(true);
        BeginUndo(NumberedText(902).Text());
        if (gAppState->activeAuxView) {
            PasteIntoAuxView(gAppState->activeAuxView, clipboard, place);
        } else {
            DynArray pasted;
            for (EntityListNode* node = clipboard->head; node; node = node->next) {
                DrawingEntity* source = node->entity;
                DrawingEntity* copy = source->Duplicate(&place);
                if (!copy)
                    continue;
                gDrawing->AddEntity(copy);
                if (gLayers)
                    copy->SetLayer(gLayers->GetWorkLayer());
                // The source may have belonged to an aux view; here the copy goes into the plain
                // drawing, so that membership is cleared.
                copy->attributes.auxViewId = 0;
                // An entity of kind 40 keeps the source id set when it was copied, while others
                // take the id of their edit-list entity. RelinkPastedBomRecords gets both sorts in
                // one array.
                copy->sourceId =
                    source->attributes.kind == 40 ? source->sourceId : source->attributes.entityId;
                if (gSelection)
                    gSelection->SelectEntity(copy, false, 1, false);
                copy->RecordUndo(4, 0);
                copy->Display(1);
                pasted.Append(copy);
                gCommandState = 1;
            }
            // Relinking waits until the loop is done, because a table and the entity it belongs to
            // may come in either order.
            RelinkPastedBomRecords(&pasted);
        }
        EndUndo();
        return 1;
    }
    // An empty list pastes the system clipboard's picture at the cursor.
    DrawingEntity* tail = gDrawing->tail ? gDrawing->tail->entity : nullptr;
    if (!SYS_PasteClipboardBitmap(2))
        return 0;
    DrawingEntity* image = gDrawing->tail ? gDrawing->tail->entity : nullptr;
    // The picture shows itself only as a new last entity. If the tail is the same as before the
    // paste, nothing was added and no undo group is opened.
    if (!image || image == tail)
        return 0;
    BeginUndo(NumberedText(902).Text());
    image->RecordUndo(4, 0);
    EndUndo();
    if (gSelection)
        gSelection->SelectEntity(image, true, 1, true);
    gCommandState = 1;
    return 1;
}

// Entities linked to the surface were built on its old direction, so each is hidden, regenerated
// and shown again. Null matches are skipped without ending the search.
void ReverseSurface(DrawingEntity* surface) {
    surface->Reverse();
    DrawingEntity* part = nullptr;
    for (int n = 1; FindLinkedTo(surface->links, 99, n, &part); ++n) {
        if (!part)
            continue;
        part->Display(0);
        part->Regenerate();
        part->Display(1);
    }
}

// Records into the undo group that the caller has opened; ReverseCommand also does the
// regeneration afterwards.
void ReverseSelected() {
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->attributes.selected || !entity->IsPickable(false))
            continue;
        // Both records are made before the entity is touched, so that they hold its state before
        // the reversal.
        entity->RecordUndo(3, 0);
        entity->RecordUndo(6, 9);
        entity->Display(0);
        switch (entity->GetFamily()) {
        case 1:
        case 16:
        case 17: {
            // A curve is reversed in two calls, with the regeneration and the first display
            // between them; keep this order.
            auto* curve = static_cast<CurveEntity*>(entity);
            curve->Reverse(0);
            entity->Regenerate();
            entity->Display(1);
            curve->Reverse(1);
            break;
        }
        case 2:
            entity->Display(0);
            entity->Reverse();
            // Marking the dependents dirty only flags them; the regeneration that ends
            // ReverseCommand is what can bring them up to date.
            MarkDependentsDirty(0, entity, 1);
            entity->Display(1);
            entity->Display(3);
            break;
        case 3:
            entity->Reverse();
            break;
        case 7:
            // This family needs one more record than the others, and it too must come before the
            // geometry is reversed.
            entity->RecordUndo(2, 0);
            entity->Reverse();
            MarkDependentsDirty(0, entity, 1);
            break;
        case kSurfaceKind:
            ReverseSurface(entity);
            break;
        default:
            break;
        }
        entity->Display(1);
    }
}

void ReverseCommand() {
    // With nothing to reverse, the command leaves a prompt and opens no undo group.
    if (CountSelectedEntities(1) == 0) {
        ShowPrompt(1, 0, NumberedText(696));
        return;
    }
    BeginUndo(NumberedText(900).Text());
    ReverseSelected();
    EndUndo();
    RegenerateOrUndo();
}

// Gives the layer chooser its starting value. The first selected entity in list order decides,
// even if the others lie on different layers; with no selection it is the work layer, or 0 without
// a layer tree.
uint16_t FirstSelectedLayer() {
    if (gDrawing) {
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            if (node->entity->attributes.selected)
                return node->entity->GetLayer();
        }
    }
    return gLayers ? gLayers->GetWorkLayer() : 0;
}

namespace {

void RefreshLayerDependents() {
    RefreshLayerDisplays(8, 0);
    RefreshAuxViews();
    if (gCurrentView)
        gCurrentView->ViewCommand(1);
    // Forced, because changing an entity's layer doesn't by itself set the stale flag here.
    RefreshAllExtents(1);
    RefreshLayersPaneIfChanged(0);
}

} // namespace

// Answers how many entities really changed layer. An unknown layer returns 0 before anything is
// touched.
int32_t MoveSelectionToLayer(uint16_t layer) {
    if (!gLayers || !gDrawing || !gLayers->FindLayer(layer))
        return 0;
    BatchSelectionUpdate(1);
    if (gAppState)
        RefreshWindow(gAppState->currentWindow, 0);
    const bool hidden = !gLayers->IsLayerVisible(layer);
    int32_t moved = 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        // Entities already on the layer are neither counted nor recorded.
        if (!entity->attributes.selected || entity->GetLayer() == layer)
            continue;
        // The undo group opens with the first entity that moves, and closes only if there was one,
        // so a move that changes nothing leaves no empty group.
        if (moved++ == 0)
            BeginUndo(NumberedText(2121).Text());
        // Entities that go to a hidden layer leave the selection and the screen; otherwise later
        // commands would act on things the user can't see.
        if (hidden && gSelection) {
            gSelection->DeselectEntity(entity, 1, false, true);
            entity->Display(0);
        }
        // The record must come before SetLayer, so that it holds the old layer.
        entity->RecordUndo(3, 0);
        entity->SetLayer(layer);
    }
    if (moved) {
        EndUndo();
        RefreshLayerDependents();
    }
    BatchSelectionUpdate(2);
    return moved;
}

void ChangeLayerCommand() {
    if (CountSelectedEntities(0) == 0)
        return;
    uint16_t layer = FirstSelectedLayer();
    // The variable carries the starting layer into the chooser and the chosen one out of it.
    if (ChooseLayer(NumberedText(3464), layer))
        MoveSelectionToLayer(layer);
}

void SetEntityLayerCommand(DrawingEntity* entity) {
    if (!entity)
        return;
    // The chooser starts at the layer of the first selected entity, which need not be the layer of
    // the entity being changed.
    uint16_t layer = FirstSelectedLayer();
    if (!ChooseLayer(NumberedText(3464), layer))
        return;
    BeginUndo(NumberedText(2121).Text());
    if (gAppState)
        RefreshWindow(gAppState->currentWindow, 0);
    entity->RecordUndo(3, 0);
    entity->attributes.layer = layer;
    EndUndo();
    RefreshLayerDependents();
}

// Solids and surfaces are replaced by a copy with fewer spline faces, and curves by a line, an arc
// or a point. Everything goes into one undo group, and the counts are put together into one
// message at the end.
void SimplifySelection() {
    if (!gDrawing)
        return;
    BeginUndo(NumberedText(4980).Text());
    int32_t examined = 0, simplified = 0;
    int32_t bodies = 0, facesBefore = 0, splineBefore = 0, splineAfter = 0;
    // New entities go to the end of the list: the walk stops at the last entity it started with.
    EntityListNode* last = gDrawing->tail;
    for (EntityListNode* node = gDrawing->head; node; node = node == last ? nullptr : node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->attributes.selected || entity->IsErased())
            continue;
        const int family = entity->GetFamily();
        if (family == kSolidKind || family == kSurfaceKind) {
            Transform identity;
            DrawingEntity* copy = entity->Duplicate(&identity);
            if (!copy)
                continue;
            int32_t counts[4] = {0, 0, 0, 0};
            // The work is done on a duplicate, so the original stays untouched if the result is no
            // better.
            AcisMergeFaces(copy, counts);
            ++bodies;
            // The first two counts add up to the faces before, the first alone is the spline faces
            // before, and the third the spline faces after. Counts of 5, 7 and 2 add 12 faces, 5
            // splines and a gain of 3 to the report.
            facesBefore += counts[0] + counts[1];
            splineBefore += counts[0];
            splineAfter += counts[2];
            // Only a real drop in spline faces is worth a replacement. The copy has not joined the
            // drawing yet, so it can simply be deleted.
            if (counts[2] >= counts[0]) {
                delete copy;
                continue;
            }
            gDrawing->AddEntity(copy);
            copy->RecordUndo(4, 0);
            entity->Display(0);
            entity->RecordUndo(6, 1);
            copy->Display(1);
            continue;
        }
        if (family != 1)
            continue;
        auto* curve = static_cast<CurveEntity*>(entity);
        ++examined;
        DrawingEntity* replacement = nullptr;
        // A curve no longer than 1e-7 is reduced to a point at its start; kind 8 goes to the line
        // or arc attempt whatever its length.
        if (curve->GetLength(0.0, 1.0) > 1e-7 || entity->attributes.kind == 8) {
            replacement = SimplifyCurveToLineOrArc(curve, 0.001);
        } else {
            // A length of 0 also comes back when the curve has no kernel edge; without a start point there
            // is nothing to put in its place, and a point made of nothing would lose the curve.
            Vec3 start;
            if (!curve->Evaluate(0, 0.0, &start, nullptr))
                continue;
            replacement = new PointEntity(&start);
        }
        // No replacement means that the curve fits neither shape; it stays as it is and counts as
        // examined but not simplified.
        if (!replacement)
            continue;
        ++simplified;
        gDrawing->AddEntity(replacement);
        replacement->RecordUndo(4, 0);
        if (gUndoList)
            gUndoList->RecordPair(entity, replacement);
        // The links are moved to the replacement before the old curve is recorded, so that
        // dependents follow the new entity.
        ReplaceLinkTarget(entity, replacement);
        entity->RecordUndo(6, 2);
    }
    EndUndo();
    String report;
    // The value 10 fills the %c with a line feed. The last number is the drop in spline faces,
    // before minus after.
    if (bodies)
        report.Format(u"%s %ld %s.%c%s %ld %s %ld %s.", NumberedText(4981), static_cast<long>(facesBefore),
                      NumberedText(4985), 10, NumberedText(4983), static_cast<long>(splineBefore),
                      NumberedText(4986), static_cast<long>(splineBefore - splineAfter), NumberedText(4987));
    if (examined) {
        String curves;
        curves.Format(u"%s %ld %s%c%s %ld %s.", NumberedText(4981), static_cast<long>(examined),
                      NumberedText(4982), 10, NumberedText(4983), static_cast<long>(simplified),
                      NumberedText(4984));
        if (bodies)
            report.Append(u"\n");
        report.Append(curves.Text());
    }
    // With neither bodies nor curves examined, the report is empty and no box appears.
    if (!report.IsEmpty())
        ShowMessageBox(1, report, NumberedText(4743));
}

namespace {

// Selection is part of the test, so both walks of ObjectResolutionCommand pick the same entities.
bool TakesResolution(DrawingEntity* entity) {
    const int family = entity->GetFamily();
    return entity->attributes.selected && (family == 1 || family == 4 || family == 7 || family == 15);
}

// The display style byte of a solid or surface (100 and more carries the override mark), its iso-line
// counts; null for other kinds.
uint8_t* DisplayStyleByte(DrawingEntity* entity, int16_t** u, int16_t** v) {
    // The two pointers are set only when a style byte is returned, and all three point into the
    // entity itself, so writing through them changes it.
    if (entity->attributes.kind == kSolidKind) {
        auto* solid = static_cast<SolidEntity*>(entity);
        *u = &solid->isoU, *v = &solid->isoV;
        return &solid->displayStyle;
    }
    if (entity->attributes.kind == kSurfaceKind) {
        auto* surface = static_cast<SurfaceEntity*>(entity);
        *u = &surface->isoLinesU, *v = &surface->isoLinesV;
        return &surface->displayStyle;
    }
    return nullptr;
}

} // namespace

// Two walks over the same entities: the first feeds their values to the dialog, the second applies
// only what the user changed. Cancelling, or changing nothing, leaves no undo group.
void ObjectResolutionCommand() {
    if (!gDrawing)
        return;
    ObjectResolutionDialog dialog;
    int fed = 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!TakesResolution(entity))
            continue;
        ++fed;
        dialog.AddLevel(entity->attributes.resolutionLevel);
        int16_t *u = nullptr, *v = nullptr;
        // The byte is split into its two parts: 103 is style 3 with the mark, 3 is the same style
        // without it, and 100 is the mark with no style.
        if (const uint8_t* style = DisplayStyleByte(entity, &u, &v))
            dialog.AddSurfaceValues(*u, *v, (*style % 100) != 0, *style >= 100);
    }
    if (fed == 0 || dialog.RunModal() == 0)
        return;
    bool levelChanged = false, uChanged = false, vChanged = false, styleChanged = false, markChanged = false;
    const int level = dialog.GetLevel(&levelChanged);
    const int16_t uCount = dialog.GetUCount(&uChanged);
    const int16_t vCount = dialog.GetVCount(&vChanged);
    const int16_t styleOn = dialog.GetStyleFlag(&styleChanged);
    const int16_t markOn = dialog.GetOverrideMark(&markChanged);
    // A level of 0 or less is not a usable choice and counts as unchanged.
    levelChanged = levelChanged && level > 0;
    if (!levelChanged && !uChanged && !vChanged && !styleChanged && !markChanged)
        return;
    BeginUndo(NumberedText(899).Text());
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!TakesResolution(entity))
            continue;
        int16_t *u = nullptr, *v = nullptr;
        uint8_t* style = DisplayStyleByte(entity, &u, &v);
        // The iso-line counts and display styles go into the group with the attributes, so that Undo
        // takes every change back.
        entity->RecordUndo(3, 0);
        if (style)
            entity->RecordUndo(7, 0);
        entity->Display(0);
        bool styleSet = false;
        if (levelChanged)
            entity->attributes.resolutionLevel = static_cast<uint8_t>(level);
        if (style) {
            if (uChanged)
                *u = uCount;
            if (vChanged)
                *v = vCount;
            // The byte is taken apart so that either part can change alone: from 103, turning the
            // style off gives 100, and clearing the mark gives 3. A byte of 0 with the style
            // turned on becomes 1.
            const bool marked = *style >= 100;
            uint8_t plain = *style % 100;
            if (styleChanged) {
                // On keeps a style the entity already had; off is style 0.
                plain = styleOn ? (plain ? plain : 1) : 0;
                styleSet = true;
            }
            bool mark = marked;
            if (markChanged) {
                mark = markOn != 0;
                styleSet = true;
            }
            *style = static_cast<uint8_t>(plain + (mark ? 100 : 0));
        }
        // A new level or style goes through SetResolutionLevel, which is called with the entity's
        // own level even when only the style changed. New iso-line counts alone need just the
        // geometry rebuilt.
        if (levelChanged || styleSet) {
            entity->SetResolutionLevel(entity->attributes.resolutionLevel);
            if (entity->GetFamily() == 7)
                entity->RegenGeometry(1, 0, 0);
        } else {
            entity->RegenGeometry(1, 0, 0);
        }
        // The extents and snap points are refreshed after the geometry has its final form and
        // before the entity is shown again.
        entity->UpdateExtents(17);
        if (gSnapManager)
            gSnapManager->BuildEntitySnapPoints(entity);
        entity->Display(1);
    }
    EndUndo();
    RefreshObjectInfo(0);
}

// The answer counts the selected, pickable entities visited, including those that the chosen kind
// leaves as they were, such as a line when a polygon fill is applied.
int32_t ApplyCurrentAttributes(int kind, const int16_t* options) {
    if (kind < 0 || kind > 4 || !gDrawing || !gAppState || CountSelectedEntities(0) == 0)
        return 0;
    // The kind picks the name of the undo group from consecutive texts: kind 0 uses 893 and kind 4
    // uses 897. The range test above keeps the number within these five.
    BeginUndo(NumberedText(static_cast<uint32_t>(893 + kind)).Text());
    int32_t changed = 0;
    const LineAttributes& current = gAppState->lineAttributes;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->attributes.selected || !entity->IsPickable(false))
            continue;
        // The flag is off while the entity is hidden, changed and shown, and is set again at the
        // end. It is written directly, so the selection's own records stay as they are and the
        // user keeps the selection.
        entity->attributes.selected = 0;
        entity->Display(0);
        entity->RecordUndo(3, 0);
        LineAttributes& own = entity->attributes.lineAttributes;
        switch (kind) {
        case 0:
            entity->SetColor(current.color);
            break;
        case 1:
            if (entity->attributes.kind == 7)
                SetPolygonFillPattern(entity, gCurrentFillPattern);
            break;
        case 2:
            // The options choose which line attributes to take over: entry 0 the type, 1 the width
            // and 2 the type scale. Without options none of the three changes.
            if (options && options[1])
                own.lineWidth = current.lineWidth;
            if (options && options[0])
                own.lineType = current.lineType;
            if (options && options[2])
                own.lineTypeScale = current.lineTypeScale;
            break;
        case 3:
            if (entity->attributes.kind == 7)
                SetPolygonFillColor(entity, gAppState->fillColor);
            break;
        case 4:
            // Arrows go to every kind except 7, the reverse of the two fill cases, which act on
            // kind 7 alone.
            if (entity->attributes.kind != 7) {
                own.startArrow = current.startArrow;
                own.endArrow = current.endArrow;
                own.arrowLength = current.arrowLength;
                own.arrowWidth = current.arrowWidth;
            }
            break;
        default:
            break;
        }
        entity->Display(1);
        entity->attributes.selected = 1;
        ++changed;
    }
    EndUndo();
    return changed;
}

namespace {

// The control-point state shown: bit 0 of the first pickable selected entity, else the default.
bool ControlPointsShown(bool* fromSelection) {
    *fromSelection = false;
    // The first match in list order speaks for the whole selection, even if the others differ from
    // it.
    if (gDrawing) {
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            DrawingEntity* entity = node->entity;
            if (entity->attributes.selected && entity->IsPickable(false)) {
                *fromSelection = true;
                return (entity->attributes.displayFlags & 1) != 0;
            }
        }
    }
    return gAppState && (gAppState->newDisplayFlags & 1) != 0;
}

} // namespace

void ToggleControlPoints() {
    if (!gDrawing || !gAppState)
        return;
    bool fromSelection = false;
    // Read once before the loop, so a mixed selection ends up in one state: if the first entity
    // shows its points, the record made for every entity is the one for hiding.
    const bool shown = ControlPointsShown(&fromSelection);
    int32_t count = 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->attributes.selected || !entity->IsPickable(true))
            continue;
        if (count++ == 0)
            BeginUndo(NumberedText(3237).Text());
        // Entities with a group subtype get no record of their own, but their extents and snap
        // points are still refreshed.
        if (entity->attributes.groupSubtype == 0)
            entity->RecordUndo(6, shown ? 8 : 7);
        entity->UpdateExtents(17);
        if (gSnapManager)
            gSnapManager->BuildEntitySnapPoints(entity);
    }
    if (count) {
        EndUndo();
        if (gCurrentView)
            gCurrentView->ViewCommand(1);
    } else {
        // With no entity to change, the command flips bit 0 of the default for new entities and
        // makes no undo group.
        gAppState->newDisplayFlags ^= 1;
    }
    UpdateControlPointsCheck(1);
}

void UpdateControlPointsCheck(int mode) {
    if (!gMainMenuBar)
        return;
    bool fromSelection = false;
    // Mode 1 lets the selection decide and falls back to the default; other modes show the default
    // without looking at the selection.
    const bool on =
        mode == 1 ? ControlPointsShown(&fromSelection) : gAppState && (gAppState->newDisplayFlags & 1) != 0;
    gMainMenuBar->CheckItem(kEditGroup, kControlPointsItem, on);
}

void EnableSelectionItems(int mode) {
    // Any mode but 1 switches the items off without counting the selection.
    const bool on = mode == 1 && CountSelectedEntities(0) > 0;
    // Link Entities (27) would follow the selection too, but has no command behind it and stays disabled.
    static const int kEditItems[] = {14, 15, 17, 18, 19, 20, 21};
    for (int item : kEditItems)
        EnableMenuItem(kEditGroup, item, on);
    // Cut and Copy need something to act on: they follow the selection like the others.
    EnableMenuItem(kEditGroup, 4, on);
    EnableMenuItem(kEditGroup, 5, on);
    bool groupSelected = false;
    if (on && gDrawing) {
        // The walk stops at the first selected entity of kind 22, as one is enough to enable the
        // item.
        for (EntityListNode* node = gDrawing->head; node && !groupSelected; node = node->next)
            groupSelected = node->entity->attributes.selected && node->entity->attributes.kind == 22;
    }
    EnableMenuItem(141, 1, on);
    EnableMenuItem(141, 2, on && groupSelected);
    EnableMenuItem(141, 3, on);
    for (int item = 1; item <= 4; ++item)
        EnableMenuItem(183, item, on);
    static const int kMeasureItems[] = {6, 7, 9, 10, 12, 13};
    for (int item : kMeasureItems)
        EnableMenuItem(137, item, on);
    // These two items are only ever switched off here. Enabling them is left to others, as a
    // selection alone is not enough reason to do so.
    if (!on) {
        EnableMenuItem(137, 4, false);
        EnableMenuItem(137, 8, false);
    }
}

void UpdateSelectionMenus(int flag) {
    // The measure menu is updated first, so that when nothing is selected EnableSelectionItems has
    // the last word on the items it disables.
    if (gDrawing)
        UpdateMeasureMenu();
    if (flag == 1) {
        UpdateControlPointsCheck(1);
        EnableSelectionItems(1);
    } else {
        EnableSelectionItems(2);
        UpdateControlPointsCheck(2);
        EnablePaste();
        EnableMenuItem(138, 3, true);
    }
}

void RefreshEntityPoints() {
    if (gSnapManager)
        gSnapManager->RebuildAllSnapCaches();
}

// There is no link command in this version: Edit > Link Entities stays disabled, and a key bound to it
// does nothing.
void LinkEntitiesCommand(int) {}
