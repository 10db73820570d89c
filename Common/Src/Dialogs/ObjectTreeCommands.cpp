// The row menu of the object tree and the commands on a solid's feature history: rename, properties,
// regenerate, suppress and unsuppress, and moving a feature after another one.
#include "Dialogs/ObjectTreeCommands.h"

#include "Dialogs/ObjectTreePane.h"
#include "Dialogs/ObjectTreeSupport.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SolidServices.h"
#include "UserIo/DialogBase.h"
#include "UserIo/UndoList.h"

#include <algorithm>

namespace {

constexpr int kCommandSolidKind = 4;
constexpr int kCommandSurfaceKind = 15;
// Followed from a solid of subtype 53 to the entity that is regenerated, or whose top solid is
// selected, in its place.
constexpr int kCommandResultLink = 105;
// Bounds the walk back through a history, so that a chain that loops on itself can't hang the
// program.
constexpr int kMostChainSteps = 99999;

// Null counts as not suppressed, so the result of a lookup can be passed straight in.
bool IsSuppressed(const SolidEntity* solid) {
    return solid && (solid->solidFlags & kSolidSuppressed);
}

// Whether the solid is a feature whose history the menu edits: a solid that is not the first of its
// history, a split solid, or a faces solid that starts a history of its own.
bool IsHistoryFeature(SolidEntity* solid) {
    const int s = solid->attributes.subtype;
    if (s == 204)
        return true;
    if (FindBaseSolid(solid) != solid)
        return true;
    // Reached only by a solid that is its own base. Of those, only subtype 223 without a successor
    // counts, so the ordinary first solid of a history gets no suppress, move or delete entry.
    return s == 223 && !FindHistorySuccessor(solid, 1, true);
}

// The first entity the curve feeds that is not erased.
DrawingEntity* FirstLiveTarget(DrawingEntity* curve) {
    DrawingEntity* target = nullptr;
    // Link numbers start at 1 and the search ends when no n-th link is found. A null or erased
    // target is passed over without ending it.
    for (int n = 1; FindLinkedTo(curve->links, kLinkAnyKind, n, &target); ++n)
        if (target && !target->IsErased())
            return target;
    return nullptr;
}

// The solid the feature was built on. When the faces it refers to are gone from every solid because a
// solid before it is suppressed, it is built on that suppressed solid.
SolidEntity* InputSolidOf(SolidEntity* feature) {
    if (SolidEntity* input = FindFeatureSourceSolid(feature))
        return input;
    SolidEntity* before = FindHistoryPredecessor(feature);
    // Walks from the nearest predecessor backwards, so the suppressed solid closest to the feature
    // is returned. Null means that nothing suppressed stands before it, which
    // TreeUnsuppressCommand takes as no obstacle.
    for (int step = 0; before && step < kMostChainSteps; ++step, before = FindHistoryPredecessor(before))
        if (IsSuppressed(before))
            return before;
    return nullptr;
}

void TreeRenameCommand(ObjectTreeRow* row) {
    TreeView* list = row ? row->View() : nullptr;
    if (!list)
        return;
    // The edit call names no row, so the row has to be selected first.
    list->SelectItem(row, true, false);
    list->BeginInPlaceEdit(false);
}

void TreePropertiesCommand(DrawingEntity* entity) {
    // Guards against re-entry: while ShowObjectInfoFor is still running, a second call returns at
    // once.
    static bool running = false;
    if (running || !entity)
        return;
    running = true;
    ShowObjectInfoFor(entity);
    running = false;
}

// Every later solid of the history built on the solid is suppressed with it, and so are those built on
// them in turn.
void SuppressDependents(SolidEntity* solid, const std::vector<DrawingEntity*>& later) {
    // Each level scans the whole list again for solids built directly on its own solid. If B is
    // built on A and C on B, suppressing A flags B, and the nested call for B flags C. The
    // recursion ends because a solid is flagged before its own dependents are searched, and
    // flagged solids are skipped.
    for (DrawingEntity* entity : later) {
        SolidEntity* dependent = TreeSolid(entity);
        if (!dependent || dependent == solid || IsSuppressed(dependent) ||
            FindFeatureSourceSolid(dependent) != solid)
            continue;
        // Recorded before the flag changes, so that undo brings back the unsuppressed state.
        dependent->RecordUndo(7, 0);
        dependent->solidFlags |= kSolidSuppressed;
        MarkDependentsDirty(1, dependent, 0);
        SuppressDependents(dependent, later);
    }
}

// The list regeneration calls take a DynArray, while histories are handled as vectors. The order
// of the history is kept.
DynArray AsList(const std::vector<DrawingEntity*>& entities) {
    DynArray list;
    for (DrawingEntity* entity : entities)
        list.Append(entity);
    return list;
}

} // namespace

// Only describes the menu; OnTreeItemMenu builds it. Item 0 stands for a separator, and text is a
// string table number. Rename and properties come first and regenerate last for every entity, with
// entries for its type between them. Null gives an empty list.
std::vector<TreeMenuEntry> TreeMenuEntries(DrawingEntity* entity) {
    std::vector<TreeMenuEntry> entries{
        {kTreeRename, 4675, true}, {kTreeProperties, 1731, true}, {0, 0, true}};
    if (!entity)
        return {};
    bool specific = false;
    if (entity->GetFamily() == 1) {
        // A curve that feeds nothing alive gets none of the curve commands. Only the first live
        // target is examined, so it alone decides whether insert and remove are offered.
        if (DrawingEntity* target = FirstLiveTarget(entity)) {
            entries.push_back({kTreeReplaceCurve, 4006, true});
            const int s = target->attributes.subtype;
            if (target->Kind() == kCommandSurfaceKind && (s == 11 || s == 13 || s == 251)) {
                entries.push_back({kTreeInsertCurve, 4627, true});
                entries.push_back({kTreeRemoveCurve, 4628, true});
            }
            specific = true;
        }
    } else if (SolidEntity* solid = TreeSolid(entity)) {
        const int s = solid->attributes.subtype;
        if (IsHistoryFeature(solid)) {
            // One item number serves both directions and only the text differs; RunTreeCommand
            // reads the flag again to choose between suppressing and unsuppressing.
            entries.push_back({kTreeSuppress, IsSuppressed(solid) ? 4049u : 4050u, true});
            entries.push_back({kTreeMoveAfter, 4051, true});
            entries.push_back({kTreeDelete, 4055, true});
            specific = true;
        }
        // Relocate and the container entry leave specific false, so when they stand alone no
        // separator divides them from regenerate.
        if (s >= 212 && s <= 215)
            entries.push_back({kTreeRelocate, 4052, true});
        if (s == 237)
            entries.push_back({kTreeContainerItem, 4728, false});
    } else if (entity->Kind() == 34) {
        // The delete item is shared by features, kind 34 and kind 31, each with its own text; the
        // command receives the entity and not the text.
        entries.push_back({kTreeDelete, 4053, true});
        specific = true;
    } else if (entity->Kind() == 31) {
        entries.push_back({kTreeDelete, 4054, true});
        specific = true;
    }
    if (specific)
        entries.push_back({0, 0, true});
    entries.push_back({kTreeRegenerate, 4062, true});
    return entries;
}

int32_t OnTreeItemMenu(ObjectTreeRow* row, int32_t x, int32_t y) {
    if (!row || !row->View() || !row->Entity())
        return 0;
    PopupMenu menu(kTreeMenuGroup);
    for (const TreeMenuEntry& entry : TreeMenuEntries(row->Entity())) {
        if (entry.item == 0) {
            menu.AddSeparator();
            continue;
        }
        menu.AddItem(entry.item, StringRef(entry.text).GetString());
        // Must follow directly after AddItem, because the count at that moment is the position of
        // the entry just added.
        if (!entry.enabled)
            menu.EnableItem(menu.GetCount(), false);
    }
    const int32_t chosen = menu.Show(-1, x, y, 0);
    // Zero or a negative result runs no command. The row isn't used after this call, and that
    // should stay so, since commands refresh the tree.
    if (chosen > 0)
        RunTreeCommand(int16_t(chosen), row);
    return kTreeChangeAll;
}

// The entity is taken from the row once, at the start. Commands that work only on solids do
// nothing when TreeSolid gives null, and an unknown item is ignored.
void RunTreeCommand(int16_t item, ObjectTreeRow* row) {
    DrawingEntity* entity = row ? row->Entity() : nullptr;
    if (!entity)
        return;
    SolidEntity* solid = TreeSolid(entity);
    switch (item) {
    case kTreeRename:
        TreeRenameCommand(row);
        break;
    case kTreeProperties:
        TreePropertiesCommand(entity);
        break;
    case kTreeRegenerate:
        TreeRegenerateCommand(entity);
        break;
    case kTreeSuppress:
        if (solid && IsSuppressed(solid))
            TreeUnsuppressCommand(solid);
        else if (solid)
            TreeSuppressCommand(solid);
        break;
    case kTreeMoveAfter:
        if (solid)
            TreeMoveAfterCommand(solid);
        break;
    case kTreeDelete:
        TreeDeleteCommand(entity);
        break;
    case kTreeRelocate:
        if (solid)
            TreeRelocateCommand(solid);
        break;
    case kTreeReplaceCurve:
        TreeReplaceCurveCommand(entity);
        break;
    case kTreeInsertCurve:
        TreeInsertCurveCommand(entity);
        break;
    case kTreeRemoveCurve:
        TreeRemoveCurveCommand(entity);
        break;
    default:
        break;
    }
}

void TreeRegenerateCommand(DrawingEntity* entity) {
    if (!entity)
        return;
    std::vector<DrawingEntity*> roots;
    // Clears the selection mark of every entity in the tree and notes those on rows without a
    // parent. This happens before regenerating, and the noted entities are selected again at the
    // end.
    for (int32_t i = 0; i < TreeRowCount(); ++i) {
        const TreeRowPair& pair = TreeRowAt(i);
        pair.entity->attributes.selected = 0;
        if (pair.row && !pair.row->GetParent())
            roots.push_back(pair.entity);
    }
    DrawingEntity* regenerated = entity;
    SolidEntity* solid = TreeSolid(entity);
    if (solid && solid->attributes.subtype == 53) {
        // Reset to null before the lookup, so that a missing link means nothing is regenerated,
        // instead of the subtype 53 solid itself.
        regenerated = nullptr;
        FindLinkedFrom(solid->links, kCommandResultLink, 1, &regenerated);
        solid = TreeSolid(regenerated);
    }
    if (solid) {
        // The dependents are marked dirty before the history is regenerated, so that the pass
        // finds them out of date.
        MarkDependentsDirty(1, solid, 0);
        RegenerateSolidHistory(solid, 1);
    } else if (regenerated && regenerated->Kind() != kCommandSolidKind) {
        regenerated->Regenerate();
    }
    for (DrawingEntity* root : roots) {
        DrawingEntity* chosen = root;
        // A root solid whose ownerState isn't 0 is not selected itself; the top solid of its
        // history is selected in its place. If no top solid is found, chosen is null and the root
        // is skipped.
        if (root->Kind() == kCommandSolidKind && root->attributes.ownerState != 0) {
            DrawingEntity* from = root;
            if (root->attributes.subtype == 53)
                FindLinkedFrom(root->links, kCommandResultLink, 1, &from);
            if (from)
                chosen = FindTopSolid(from, false);
        }
        if (chosen && gSelection)
            gSelection->SelectEntity(chosen, false, 1, false);
    }
    RefreshObjectTree(0);
}

// Suppresses the solid and all that is built on it as one undoable step, then rebuilds. It returns
// false without opening a step for null or an already suppressed solid, and a failed rebuild takes
// the step back.
bool TreeSuppressCommand(SolidEntity* solid) {
    if (!solid || IsSuppressed(solid))
        return false;
    // Read before anything changes, because it selects the rebuild below: a solid that had already
    // failed needs the whole drawing regenerated, while otherwise its own history is enough.
    const bool failedBefore = solid->RegenerationFailed();
    const std::vector<DrawingEntity*> history = HistoryFrom(solid, true);
    TreeUndoStep step(4645);
    solid->RecordUndo(7, 0);
    solid->solidFlags |= kSolidSuppressed;
    SuppressDependents(solid, history);
    solid->Display(0);
    SolidEntity* top = FindTopSolid(solid);
    if (top && top != solid)
        top->Display(0);
    // Comes after the flags of the solid and its dependents are set, so the rebuild that follows
    // sees the final state.
    MarkDependentsDirty(1, solid, 0);
    bool ok = false;
    if (failedBefore) {
        ok = RegenerateDrawing(0) != 0;
    } else {
        const DynArray list = AsList(history);
        ok = RegenerateSolidListChecked(&list) != 0;
    }
    if (ok) {
        if (DrawingEntity* shown = FindTopSolid(solid, false))
            SelectInPlaceOf(solid, shown);
    }
    step.Close();
    RefreshObjectTree(0);
    if (!ok)
        step.UndoAndDiscard();
    return ok;
}

// Brings one solid back; later solids that were suppressed along with it keep their flags. The
// solid it is built on must be neither suppressed nor dirty.
bool TreeUnsuppressCommand(SolidEntity* solid) {
    if (!solid || !IsSuppressed(solid))
        return false;
    SolidEntity* input = InputSolidOf(solid);
    // Refused before the undo step is opened, so there is nothing to take back. The warning names
    // the solid that has to be brought up to date first.
    if (input && input != solid && (IsSuppressed(input) || input->attributes.dirty)) {
        String text = TreeNamedText(4642, u" ", input);
        text.Append(u"!");
        ShowTreeWarning(text, 4643);
        return false;
    }
    const std::vector<DrawingEntity*> history = HistoryFrom(solid, true);
    // Taken while the solid is still suppressed, since clearing the flag can change which solid is
    // on top. It is selected again if the rebuild fails.
    DrawingEntity* oldTop = FindTopSolid(solid, false);
    TreeUndoStep step(4644);
    solid->RecordUndo(7, 0);
    solid->RecordUndo(3, 0);
    // The complement is computed as an int, so the cast brings the mask back to the width of the
    // flags.
    solid->solidFlags &= uint8_t(~kSolidSuppressed);
    // For a split solid, the dependents of its predecessor are marked too, and not only what
    // follows the split.
    if (solid->attributes.subtype == 204)
        if (SolidEntity* previous = FindHistoryPredecessor(solid))
            MarkDependentsDirty(1, previous, 0);
    if (oldTop)
        oldTop->Display(0);
    const DynArray list = AsList(history);
    bool ok = RegenerateSolidListChecked(&list) != 0;
    if (ok) {
        solid->attributes.selected = 0;
        solid->UpdateIdLists(false);
        if (DrawingEntity* top = FindTopSolid(solid, false)) {
            MarkDependentsDirty(1, solid, 0);
            // Success here means a result above 0, so a negative value is a failure, unlike the
            // list calls above, where any value but 0 passes.
            ok = top->Regenerate() > 0;
            if (ok)
                SelectInPlaceOf(nullptr, top);
        }
    } else {
        solid->solidFlags |= kSolidSuppressed;
    }
    step.Close();
    if (!ok) {
        step.UndoAndDiscard();
        // Checked after the undo, because only then is it settled whether the old top solid is
        // alive.
        if (oldTop && !oldTop->IsErased())
            SelectInPlaceOf(nullptr, oldTop);
    }
    RefreshObjectTree(0);
    return ok;
}

// Decides whether the move is allowed and tells the user why not; only null arguments are refused
// silently. The later argument holds the solids that follow the starting point of the rebuild.
bool CanMoveFeatureAfter(SolidEntity* feature, DrawingEntity* target,
                         const std::vector<DrawingEntity*>& later) {
    if (!feature || !target)
        return false;
    // Subtype 228 skips every check below, including the one that the target is a solid.
    if (feature->attributes.subtype == 228)
        return true;
    SolidEntity* after = TreeSolid(target);
    if (!after || feature->attributes.subtype == 53 || after->attributes.subtype == 53) {
        ShowTreeWarning(TreeNamedText(4632, u": ", target), 4633);
        return false;
    }
    // The feature already comes directly after the target, so there is nothing to move.
    if (FindHistorySuccessor(after, 1, true) == feature) {
        ShowTreeWarning(4634, 4633);
        return false;
    }
    if (feature->attributes.subtype != 223) {
        SolidEntity* input = FindFeatureSourceSolid(feature);
        // If the solid the feature is built on is itself among the later ones, the move could put
        // the feature ahead of its own input. Subtype 223 is exempt from this test.
        if (input && std::find(later.begin(), later.end(), input) != later.end()) {
            ShowTreeWarning(TreeNamedText(4635, u":", input), 4633);
            return false;
        }
    }
    return true;
}

// Checks the move, rebuilds from the start, relinks the chain and rebuilds the later solids, all
// in one undo step. With the history A, B, C, moving B after C gives A, C, B, and B becomes the
// solid that is shown and selected.
bool MoveFeatureAfter(SolidEntity* feature, DrawingEntity* target) {
    if (!feature || !target || target == feature)
        return false;
    DrawingEntity* first = IsInHistoryChain(feature, target);
    if (!first)
        return false;
    // Begins one solid earlier when there is one, so the rebuild starts from the input of the
    // first solid affected.
    DrawingEntity* start = first;
    if (SolidEntity* previous = FindHistoryPredecessor(TreeSolid(first)))
        start = previous;
    SolidEntity* startSolid = TreeSolid(start);
    if (!startSolid)
        return false;
    // Asked before the undo step is opened, so a refusal leaves no step behind.
    if (!CanMoveFeatureAfter(feature, target, HistoryFrom(startSolid, false))) {
        RefreshObjectTree(0);
        return false;
    }
    DrawingEntity* oldTop = FindTopSolid(feature, false);
    TreeUndoStep step(4636);
    bool moved = RegenerateSolidHistory(startSolid, 0) != 0;
    if (moved) {
        moved = MoveInOwnerChain(feature, target) == 1;
        if (!moved)
            ShowTreeWarning(5177, 4633);
    }
    bool rebuilt = false;
    if (moved) {
        // Read again after the move, because the list made for the check has the old order.
        const std::vector<DrawingEntity*> later = HistoryFrom(startSolid, false);
        for (DrawingEntity* solid : later) {
            solid->RecordUndo(3, 0);
            solid->RecordUndo(7, 0);
            // Every later solid is first marked as consumed, and only the new top is set free
            // after the rebuild. Without this the old top would stay free next to the new one.
            solid->attributes.ownerState = kOwnerConsumed;
            solid->attributes.selected = 0;
        }
        const DynArray list = AsList(later);
        rebuilt = RegenerateSolidList(&list) != 0;
        if (rebuilt) {
            if (oldTop)
                oldTop->Display(5);
            if (DrawingEntity* top = FindTopSolid(feature, false)) {
                top->attributes.ownerState = kOwnerFree;
                SelectInPlaceOf(nullptr, top);
                top->Display(5);
            }
        }
    }
    step.Close();
    // A failed rebuild or move leaves nothing half done: the group is taken back whole.
    if (!rebuilt)
        step.UndoAndDiscard();
    RefreshObjectTree(0);
    return rebuilt;
}

// Waits for the user to pick a row in the tree, then moves the feature after its entity. It relies
// on the feature being the first selected entity: the wait goes on only while that holds.
bool TreeMoveAfterCommand(SolidEntity* feature) {
    if (!feature || !gSelection)
        return false;
    // Empties the queue of mouse messages, so that a click left from the menu isn't taken as the
    // answer. The count keeps a steady stream of messages from holding it here forever.
    for (int i = 0; i < 100000 && SYS_PumpMouseMessages() != 0; ++i) {
    }
    ShowPrompt(4, 0, StringRef(3983).GetString());
    // Compared after the wait to tell a row chosen in the tree from a selection changed in some
    // other way.
    const uint32_t rowSelectionsBefore = gTreeRowSelections;
    DrawingEntity* target = nullptr;
    // Stays set only during the wait. Each way out of the loop reaches the line that clears it, so
    // a new exit must use break and not return.
    gTreeWaitingForRow = true;
    while (SYS_FrameExists()) {
        int32_t x = 0, y = 0;
        int16_t key = kNoEvent, button = 0, window = -1;
        SYS_GetEvent(&x, &y, &key, &button, &window, 0);
        // A command state other than 0 ends the wait without a target, and the function then
        // returns false with the history untouched.
        if (gCommandState != 0)
            break;
        DrawingEntity* first = gSelection->recordCount > 0 ? gSelection->Record(0).entity : nullptr;
        if (first == feature) {
            // A click anywhere but in the tree gives up.
            if (button != 0 && window >= 0)
                break;
            continue;
        }
        // The selection changed: only a row chosen in the tree names the target.
        if (first && gTreeRowSelections != rowSelectionsBefore)
            target = first;
        break;
    }
    gTreeWaitingForRow = false;
    for (int i = 0; i < 100000 && SYS_PumpMouseMessages() != 0; ++i) {
    }
    ShowPrompt(5, 0, String());
    if (!target)
        return false;
    return MoveFeatureAfter(feature, target);
}
