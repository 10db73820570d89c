// The selection set: pick records, filters, adding and removing picks, select-all, batching and grips.
#include "Model/SelectionSet.h"
#include "Model/SelectedEntities.h"

#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/AttributePalettes.h"
#include "Drafting/BomDialog.h"
#include "Drafting/DimensionMenus.h"
#include "Drafting/HatchPalette.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EditCommands.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "UserIo/NamedColorTable.h"
#include "Views/AuxView.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

// Keeps picked entities as records in a table whose first recordCount entries are in use, next to
// the selected flag and vertex marks on the entities themselves. AddPick writes the record and the
// flag together, while RemovePick touches only the table and DeselectEntity also clears the
// entity's side. RebuildSelectionFromFlags and TakeFlaggedSelection refill the table from the
// drawing list. BatchSelectionUpdate brackets such changes, so that menus, trees and palettes
// refresh when the outermost bracket closes. Single picks are built in candidates[0], a shared
// scratch record that has to be reset before each use.
SelectionSet* gSelection = nullptr;
PickRecord* gPickCandidates = nullptr;
SelectRequest gLastSelectRequest;

namespace {

// Clears the member's marks and flag only; a record the member has in the set stays there.
int DeselectMember(DrawingEntity* member, void*) {
    member->SetVertexMarks(0, nullptr, 0);
    member->attributes.selected = 0;
    return 1;
}

// The members of a group lose their selection with it.
void DeselectGroupMembers(DrawingEntity* group) {
    if (group->attributes.kind != kGroupKind)
        return;
    ForEachLinkedFrom(group, kLinkGroupMember, DeselectMember, nullptr);
    ClearGroupHandles(group);
}

// Sets the entity's marks again through its own operation, so that a kind can act on them.
void ReapplyVertexMarks(DrawingEntity* entity) {
    if (entity->vertexMarkCount == 0)
        return;
    // The indices are copied out first because the call below sets the very mark list they are
    // read from. The kind of the first mark is passed for all of them.
    std::vector<int32_t> marks(static_cast<size_t>(entity->vertexMarkCount));
    for (int32_t i = 0; i < entity->vertexMarkCount; ++i)
        marks[static_cast<size_t>(i)] = entity->vertexMarks[i].vertex;
    entity->SetVertexMarks(entity->vertexMarkCount, marks.data(), entity->vertexMarks[0].kind);
}

// Batch state: the nesting counter and the guard that keeps a refresh from re-entering.
int sBatchCount = 0;
// While this is true BatchSelectionUpdate returns 0 without counting, so a display that opens or
// closes a batch during its refresh cannot start another refresh.
bool sBatchGuard = false;
int32_t sRefreshCount = 0;

void RefreshSelectionDisplays() {
    ++sRefreshCount;
    // Without a current window only the object tree, the object info and the last panel are
    // refreshed; the menus and palettes are left as they are.
    const bool window = CurrentWindow() >= 0;
    if (window) {
        UpdateSelectionMenus(1);
        RefreshDimensionMenus();
    }
    UpdateObjectTree(0);
    RefreshObjectInfo(0);
    if (window) {
        UpdateAttributePalettes(1);
        UpdateCrossHatchPalette(1);
        UpdateHatchMenuItem(true);
    }
    RefreshAttBomPanel();
}

// A grip: the 4 x 4 square round the projected point, drawn only strictly inside the window.
void DrawGripAt(const Vec3& point, int gripKind) {
    if (!gCurrentView)
        return;
    int32_t x = 0, y = 0;
    gCurrentView->PointToScreen(point, &x, &y);
    // Only the centre is tested: with SMinX 0 a point at x = 0 gets no grip, while one at x = 1
    // gets a square from -1 to 3.
    if (!(x > gCurrentView->SMinX && x < gCurrentView->SMaxX && y > gCurrentView->SMinY &&
          y < gCurrentView->SMaxY))
        return;
    int16_t fill;
    switch (gripKind) {
    case 0:
        fill = 1; // the background colour
        break;
    case 1:
        fill = 2;
        break;
    case 2:
    case -2:
    case 10:
    case -10:
        fill = 3; // inverted: drawing the same grip twice removes it
        break;
    default:
        return;
    }
    SYS_FillRect(fill, x - 2, y - 2, x + 2, y + 2, 0);
}

bool Differs(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) >= 1e-6 || std::fabs(a.y - b.y) >= 1e-6 || std::fabs(a.z - b.z) >= 1e-6;
}

} // namespace

// --- Records ---

PickRecord::PickRecord() : hitItems(kPickHitPoints, -1) {}

// The item list is refilled with -1 but keeps its length, so its memory is reused. redrawOnAdd
// goes back to 1, so a caller that wants a silent pick has to clear it after the reset.
void ResetPickRecord(PickRecord& record) {
    record.entity = nullptr;
    record.hitParams[0] = record.hitParams[1] = 0.0;
    record.pickKind = 0;
    record.substitute = nullptr;
    record.hitCount = 0;
    record.testFlag = 0;
    record.redrawOnAdd = 1;
    std::fill(record.hitItems.begin(), record.hitItems.end(), -1);
    for (Vec3& p : record.hitPoints)
        p.Set(0, 0, 0);
}

void CopyPickRecord(PickRecord& target, const PickRecord& source) {
    // The target's item list only ever grows, and its items past the copied ones keep their old
    // values. AddPick therefore resets the slot before it copies.
    if (target.hitItems.size() < source.hitItems.size())
        target.hitItems.resize(source.hitItems.size(), 0);
    target.entity = source.entity;
    target.hitParams[0] = source.hitParams[0];
    target.hitParams[1] = source.hitParams[1];
    target.pickKind = source.pickKind;
    target.substitute = source.substitute;
    target.redrawOnAdd = source.redrawOnAdd;
    std::copy(std::begin(source.hitPoints), std::end(source.hitPoints), target.hitPoints);
    // Only counted hits are copied. An item stored while hitCount is 0 does not come across, and a
    // count above the list's length is cut to that length for the copy.
    const int32_t items = std::min<int32_t>(source.hitCount, source.HitCapacity());
    std::copy(source.hitItems.begin(), source.hitItems.begin() + std::max(items, 0), target.hitItems.begin());
    target.hitCount = source.hitCount;
    target.testFlag = source.testFlag;
}

// Operation 0 clears the mask, 1 allows the kind, 2 forbids it and 3 allows it alone. Kind 1
// carries the listed curve kinds with it, so operation 3 with kind 1 leaves flags 1, 8 to 13, 16
// and 17 set. With a kind out of range, operation 3 leaves the mask empty.
void KindMask::Change(KindMask& mask, int kind, int operation) {
    static const int kCurveKinds[] = {8, 9, 10, 11, 12, 13, 16, 17};
    auto set = [&](uint8_t value) {
        if (kind < 0 || kind >= kKindFlags)
            return;
        mask.flags[kind] = value;
        if (kind == 1) {
            for (int k : kCurveKinds)
                mask.flags[k] = value;
        }
    };
    switch (operation) {
    case 0:
        std::memset(mask.flags, 0, sizeof mask.flags);
        break;
    case 1:
        set(1);
        break;
    case 2:
        set(0);
        break;
    case 3:
        std::memset(mask.flags, 0, sizeof mask.flags);
        set(1);
        break;
    default:
        break;
    }
}

// A new request lets every kind and colour through; callers narrow it from there.
SelectRequest::SelectRequest() {
    std::memset(kindMask.flags, 1, sizeof kindMask.flags);
    std::memset(colorMask.flags, 1, sizeof colorMask.flags);
}

// --- The set ---

SelectionSet::SelectionSet(int32_t capacity, int32_t maxCapacity)
    : records(static_cast<size_t>(std::max(capacity, 0))), maxCapacity_(maxCapacity) {
    gPickCandidates = candidates;
}

SelectionSet::~SelectionSet() {
    // A set built later has pointed the global at its own candidates, so an older set that goes
    // away must not clear it.
    if (gPickCandidates == candidates)
        gPickCandidates = nullptr;
}

// Triples the table, with 3 as the least size: 0 becomes 3 and 100 becomes 300. If 300 is above
// maxCapacity_ the growth is refused outright rather than cut to the limit. The 64-bit product
// cannot overflow. A successful resize can move the records, so references got from Record() must
// not be used across it.
bool SelectionSet::Grow() {
    const int64_t wanted = std::max<int64_t>(int64_t(Capacity()) * 3, 3);
    if (wanted > maxCapacity_)
        return false;
    try {
        records.resize(static_cast<size_t>(wanted));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Returns 1 when the record went in and 0 when it was a duplicate or the table could not grow.
// selectedValue is written to the entity's flag, so 0 records an entity that is only marked.
int16_t SelectionSet::AddPick(const PickRecord& record, int selectedValue, bool skipDuplicateCheck) {
    // A full set first tries to make room, so that the answer always says whether the record went in.
    if (recordCount >= Capacity()) {
        ShowPrompt(4, 0, StringRef(910).GetString());
        const bool grown = Grow();
        ShowPrompt(5, 0, String());
        if (!grown)
            return 0;
    }
    if (!skipDuplicateCheck) {
        for (int32_t i = 0; i < recordCount; ++i) {
            const PickRecord& r = records[static_cast<size_t>(i)];
            // A duplicate has the same entity and the same first item, so one entity can own
            // several records for different items. The flag is set again here in case the entity
            // lost it while its record stayed.
            if (r.entity == record.entity && r.FirstItem() == record.FirstItem()) {
                if (record.entity && record.entity->attributes.selected == 0)
                    record.entity->attributes.selected = 1;
                return 0;
            }
        }
    }
    DrawingEntity* entity = record.entity;
    const uint8_t kind = record.pickKind;
    if (entity && kind != kPickVertex && kind != kPickEdge && kind != kPickFace &&
        entity->attributes.selected == 0 && entity->vertexMarkCount > 0) {
        // A marked entity picked whole loses its marks (and their record): it is selected instead.
        RemovePick(entity, -1);
        entity->SetVertexMarks(0, nullptr, 0);
    }
    // The slot is chosen only now because the RemovePick above may have lowered recordCount.
    PickRecord& slot = records[static_cast<size_t>(recordCount)];
    ResetPickRecord(slot);
    CopyPickRecord(slot, record);
    if (entity) {
        entity->attributes.selected = static_cast<uint8_t>(selectedValue);
        entity->attributes.ClearStateBits(kStateLastPick);
        if (entity->attributes.kind == kGroupKind &&
            (entity->attributes.subtype == 2 || entity->attributes.subtype == 3)) {
            entity->attributes.displayFlags |= kDisplaySelectedGroup;
            if (gSnapManager)
                gSnapManager->BuildEntitySnapPoints(entity);
        }
        // With redrawOnAdd 0 the flag and the record change but nothing is drawn, as the
        // rebuilding functions need for entities already shown as selected.
        if (record.redrawOnAdd) {
            if (selectedValue != 0)
                entity->Display(5);
            else
                DrawVertexMarks(entity, 1);
        }
    }
    ++recordCount;
    // Keep at least two free records; a refused growth is shown, but the record is in.
    if (recordCount > Capacity() - 2) {
        ShowPrompt(4, 0, StringRef(910).GetString());
        Grow();
        ShowPrompt(5, 0, String());
    }
    return 1;
}

// Item -1 drops the entity's first record whole. Any other item is taken out of the record that
// counts it, and the record goes only with its last hit. True means that a record was removed, not
// merely an item.
bool SelectionSet::RemovePick(DrawingEntity* entity, int32_t item) {
    for (int32_t i = 0; i < recordCount; ++i) {
        PickRecord& r = records[static_cast<size_t>(i)];
        if (r.entity != entity)
            continue;
        if (item != -1) {
            const int32_t used = std::min(r.hitCount, r.HitCapacity());
            auto begin = r.hitItems.begin();
            auto found = std::find(begin, begin + used, item);
            if (found == begin + used)
                continue;
            // Closes the gap in the used part: items 4, 7, 9 without 7 become 4, 9, -1 with a
            // count of 2, and the answer is false.
            std::copy(found + 1, begin + used, found);
            r.hitItems[static_cast<size_t>(used - 1)] = -1;
            if (--r.hitCount > 0)
                return false;
        }
        // The record's memory moves with it to the end of the used part, to be reused.
        std::rotate(records.begin() + i, records.begin() + i + 1, records.begin() + recordCount);
        // The rotation keeps the order of the remaining records, and the removed one now sits just
        // past the used part.
        --recordCount;
        return true;
    }
    return false;
}

void SelectionSet::RemoveEntity(DrawingEntity* entity, bool batch) {
    if (batch)
        BatchSelectionUpdate(1);
    RemovePick(entity, -1);
    if (batch)
        BatchSelectionUpdate(2);
}

// A null entity is allowed: with deselectFirst the call then only empties the selection. In a
// batch the inner DeselectAll takes the count from 1 to 2 and back, so the displays refresh once,
// at the closing call.
void SelectionSet::SelectEntity(DrawingEntity* entity, bool deselectFirst, int selectedValue, bool batch) {
    if (batch)
        BatchSelectionUpdate(1);
    if (deselectFirst)
        DeselectAll(true);
    if (entity) {
        ResetPickRecord(candidates[0]);
        candidates[0].entity = entity;
        AddPick(candidates[0], selectedValue, false);
    }
    if (batch)
        BatchSelectionUpdate(2);
}

// Does nothing without a current window. A non-zero force goes on even if the entity is neither
// selected nor marked, and force 2 also draws when it is not pickable. Callers that have already
// emptied the table pass removeRecord false.
void SelectionSet::DeselectEntity(DrawingEntity* entity, int force, bool removeRecord, bool batch) {
    if (!entity || CurrentWindow() < 0)
        return;
    if (!IsSelectedOrMarked(entity) && force == 0)
        return;
    if (removeRecord)
        RemoveEntity(entity, batch);
    const bool visible = entity->IsPickable(false) || force == 2;
    const bool member = entity->attributes.ownerState == 2;
    if (gSnapManager)
        gSnapManager->ResetTracking(1);
    // The marks have to be drawn over before they are cleared, because afterwards the entity no
    // longer knows where they were.
    if (visible || member)
        DrawVertexMarks(entity, 0);
    entity->SetVertexMarks(0, nullptr, 0);
    entity->attributes.selected = 0;
    DeselectGroupMembers(entity);
    if (visible || member) {
        // A colour highlight needs the whole entity drawn again; otherwise inverting the grips is
        // enough to take them off the screen.
        if (HighlightByColor())
            entity->Display(5);
        else
            DrawEntityGrips(entity, -2);
    }
}

void SelectionSet::DeselectAll(bool batch) {
    if (batch)
        BatchSelectionUpdate(1);
    candidateCount = 0;
    // The table is emptied in one step, so the walk below only has to clean up the entities.
    recordCount = 0;
    RefreshWindow(CurrentWindow(), 0);
    if (gDrawing) {
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            DeselectEntity(node->entity, 0, false, batch);
    }
    if (batch)
        BatchSelectionUpdate(2);
}

// Mode 1 works even when selectAllowed is 0, mode 2 goes back to the default request, and other
// modes reuse the last one. Family 0 takes all families.
void SelectionSet::SelectAll(int mode, int family) {
    if (!gDrawing || (selectAllowed == 0 && mode != 1)) {
        ShowPrompt(4, 0, StringRef(911).GetString());
        ShowPrompt(5, 0, String());
        return;
    }
    BatchSelectionUpdate(1);
    if (mode == 2)
        gLastSelectRequest = defaultRequest;
    RefreshWindow(CurrentWindow(), 0);
    recordCount = 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!IsInActiveAuxView(entity))
            continue;
        // An entity refused by the filter is deselected, whereas one refused by the later tests is
        // passed over with its flag unchanged.
        if (!EntityPassesFilter(entity, gLastSelectRequest, false)) {
            DeselectEntity(entity, 0, false, true);
            continue;
        }
        if (entity->attributes.auxState != 0 || !entity->IsPickable(false))
            continue;
        if (family != 0 && entity->GetFamily() != family)
            continue;
        ResetPickRecord(candidates[0]);
        candidates[0].entity = entity;
        ReapplyVertexMarks(entity);
        // The table was emptied before the walk, so the duplicate scan over all earlier records is
        // skipped. A 0 can then only mean a full table, which ends the walk.
        if (!AddPick(candidates[0], 1, true))
            break;
        // Has to follow AddPick, which clears this bit.
        entity->attributes.SetStateBits(kStateLastPick);
    }
    gCommandState = 101;
    BatchSelectionUpdate(2);
}

// Without takeCurrent the table is left alone and the answer is 0. Otherwise the table is rebuilt
// from the selected flags, and entities that are no longer pickable lose theirs. Entities that
// carry only vertex marks are not taken, unlike in RebuildSelectionFromFlags.
int32_t SelectionSet::TakeFlaggedSelection(const SelectRequest& request) {
    if (!request.takeCurrent)
        return 0;
    recordCount = 0;
    if (!gDrawing)
        return 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->attributes.selected)
            continue;
        if (!entity->IsPickable(false)) {
            entity->attributes.selected = 0;
            continue;
        }
        ResetPickRecord(candidates[0]);
        candidates[0].entity = entity;
        candidates[0].redrawOnAdd = 0;
        AddPick(candidates[0], 1, false);
    }
    return recordCount;
}

// --- Filter ---

bool EntityPassesFilter(DrawingEntity* entity, const SelectRequest& request, bool allowLocked) {
    if (!entity)
        return false;
    const uint16_t layer = entity->GetLayer();
    if (gLayers && gLayers->IsLayerLocked(layer) && !allowLocked)
        return false;
    const int kind = entity->attributes.kind;
    // A subtype request is settled here by subtype and kind alone; the set's default masks, the
    // layer's selectability and the colour are not consulted.
    if (request.subtypeOnly != 0)
        return entity->attributes.subtype == request.subtypeOnly && request.kindMask.Allows(kind);
    if (!request.kindMask.Allows(kind))
        return false;
    // The set's default request acts as a second mask, so a kind has to pass both.
    if (gSelection && !gSelection->defaultRequest.kindMask.Allows(kind))
        return false;
    if (gLayers && !gLayers->IsLayerSelectable(layer))
        return false;
    // The set's colour mask takes precedence; the request's own counts only while there is no set.
    const ColorMask& colors = gSelection ? gSelection->defaultRequest.colorMask : request.colorMask;
    RgbColor color;
    entity->GetColor(color);
    int32_t index = kColorNotInTable;
    if (gNamedColors) {
        index = gNamedColors->FindRGB(color, kColorNotInTable, 0);
        // An answer outside the table is folded onto kColorNotInTable, which keeps the index
        // within the flags and gives all unnamed colours one common switch.
        if (index < 0 || index > kColorNotInTable)
            index = kColorNotInTable;
    }
    return colors.flags[index] != 0;
}

// --- Queries ---

void RebuildSelectionFromFlags() {
    if (!gSelection || !gDrawing)
        return;
    // The records start afresh, so hit items and points of earlier picks are not carried over.
    gSelection->recordCount = 0;
    PickRecord& record = gSelection->candidates[0];
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->IsPickable(false) || !IsSelectedOrMarked(entity))
            continue;
        ReapplyVertexMarks(entity);
        ResetPickRecord(record);
        record.entity = entity;
        record.redrawOnAdd = 0;
        gSelection->AddPick(record, 1, true);
    }
}

// From the set, entities come in pick order and one with several records comes several times. From
// the drawing, they come in list order and include those with vertex marks only. The list is
// appended to, not cleared.
void CollectSelectedEntities(bool fromSet, DynArray* out) {
    if (!gDrawing || !gSelection || !out)
        return;
    if (fromSet) {
        for (int32_t i = 0; i < gSelection->recordCount; ++i) {
            DrawingEntity* entity = gSelection->Record(i).entity;
            if (entity && !entity->IsErased())
                out->Append(entity);
        }
        return;
    }
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        if (node->entity->IsPickable(false) && IsSelectedOrMarked(node->entity))
            out->Append(node->entity);
    }
}

// With all 0 this is a yes or no question: the walk stops at the first hit and returns 1.
int32_t CountSelectedEntities(int all) {
    if (!gDrawing)
        return 0;
    int32_t count = 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        const EntityAttributes& a = entity->attributes;
        if (!a.displayed || a.erased != kErasedNone || (a.ownerState != 0 && a.ownerState != 2))
            continue;
        if (gLayers && !gLayers->IsLayerVisible(entity->GetLayer()))
            continue;
        if (!IsSelectedOrMarked(entity))
            continue;
        ++count;
        if (!all)
            return 1;
    }
    return count;
}

bool CollectSelectedCurves(bool withText, DynArray* out) {
    bool qualified = false;
    if (!gDrawing || !out)
        return false;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->IsPickable(false) || !entity->attributes.selected)
            continue;
        qualified = entity->GetFamily() == 1 || (withText && entity->attributes.kind == 5);
        if (qualified)
            out->Append(entity);
    }
    return qualified;
}

// Operation 1 opens a bracket, 2 closes one and 3 drops all open brackets without a refresh. Every
// 1 needs its 2, or the displays stay stale.
int BatchSelectionUpdate(int operation) {
    if (sBatchGuard)
        return 0;
    switch (operation) {
    case 1:
        ++sBatchCount;
        break;
    case 3:
        sBatchCount = 0;
        break;
    case 2:
        // The count stops at 0, so a close without an open still refreshes.
        sBatchCount = sBatchCount > 0 ? sBatchCount - 1 : 0;
        if (sBatchCount == 0) {
            sBatchGuard = true;
            RefreshSelectionDisplays();
            sBatchGuard = false;
        }
        break;
    default:
        break;
    }
    return sBatchCount;
}

int32_t SelectionRefreshCount() {
    return sRefreshCount;
}

void SetPickCursor(uint16_t id) {
    if (gSelection)
        gSelection->SetPickCursor(id);
}

void SetSelectionMode(int16_t mode) {
    if (gSelection)
        gSelection->selectionMode = mode;
}

void SetLastSelectRequest(const SelectRequest& request) {
    gLastSelectRequest = request;
}

// Returns true when at least one mark was added. With vertex 3 marked, items 3 and 5 unmark 3,
// mark 5 and give true. A removed mark also leaves the selection set, but a new one gets no record
// here.
bool ToggleVertexMarks(DrawingEntity* entity, int32_t count, const int32_t* items, bool redraw) {
    if (!entity || !items)
        return false;
    bool added = false;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t item = items[i];
        bool marked = false;
        for (int32_t m = 0; m < entity->vertexMarkCount; ++m)
            marked = marked || entity->vertexMarks[m].vertex == item;
        if (marked) {
            if (gSelection)
                gSelection->RemovePick(entity, item);
            entity->RemoveVertexMark(item, 1);
        } else {
            entity->AddVertexMark(item, 1);
            added = true;
        }
    }
    if (redraw)
        entity->Display(0);
    return added;
}

void ExpandSubPicks(int kind) {
    if (!gSelection)
        return;
    SelectionSet& set = *gSelection;
    // Appended parts lie past this count and are not expanded again.
    const int32_t count = set.recordCount;
    for (int32_t i = 0; i < count; ++i) {
        // Taken anew on each turn, since AddPick below can resize the table; within a turn it is
        // used only before the first AddPick.
        PickRecord& record = set.Record(i);
        DrawingEntity* entity = record.entity;
        if (!entity || entity->attributes.kind != kind)
            continue;
        // The edge lists of solids and surfaces are theirs to expand once they keep them.
        if (kind != kGroupKind)
            continue;
        std::vector<DrawingEntity*> parts;
        ForEachLinkedFrom(
            entity, kLinkGroupMember,
            [](DrawingEntity* member, void* data) {
                if (member->GetFamily() == 1)
                    static_cast<std::vector<DrawingEntity*>*>(data)->push_back(member);
                return 1;
            },
            &parts);
        // The first part takes over the group's record and the rest are appended. With two records
        // and a group of three curves at 0, the curves end up at 0, 2 and 3. A group without
        // curves keeps its record.
        for (size_t p = 0; p < parts.size(); ++p) {
            PickRecord part;
            part.entity = parts[p];
            part.pickKind = kPickSegment;
            part.hitItems[0] = 0;
            part.redrawOnAdd = 0;
            // A part pick names item 0 without counting it as a hit, so the copy leaves it out.
            if (p == 0) {
                ResetPickRecord(record);
                CopyPickRecord(record, part);
                record.hitItems[0] = 0;
            } else if (set.AddPick(part, 1, true)) {
                set.Record(set.recordCount - 1).hitItems[0] = 0;
            }
        }
    }
}

bool HasSelectedCurves(bool withTexts, DynArray* list) {
    if (!gDrawing)
        return false;
    bool found = false;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || !entity->attributes.selected || !entity->IsPickable(false))
            continue;
        if (entity->GetFamily() != kCurveFamily && !(withTexts && entity->Kind() == kTextKind))
            continue;
        found = true;
        // Without a list to fill, the first match settles the answer.
        if (!list)
            break;
        list->Append(entity);
    }
    return found;
}

void SplitMultiHitPicks() {
    if (!gSelection)
        return;
    SelectionSet& set = *gSelection;
    const int32_t count = set.recordCount;
    for (int32_t i = 0; i < count; ++i) {
        // A copy, not a reference: AddPick can resize the table while the hits are still being
        // read.
        const PickRecord source = set.Record(i);
        const int32_t items = std::min(source.hitCount, source.HitCapacity());
        for (int32_t h = 1; h < items; ++h) {
            PickRecord one;
            one.entity = source.entity;
            one.pickKind = source.pickKind;
            one.hitItems[0] = source.hitItems[static_cast<size_t>(h)];
            // Hits beyond the stored points share the last one.
            one.hitPoints[0] = source.hitPoints[std::min(h, kPickHitPoints - 1)];
            one.hitCount = 1;
            one.redrawOnAdd = 0;
            // AddPick writes this value to the entity, so the present flag is passed to leave it
            // unchanged.
            set.AddPick(one, source.entity ? source.entity->attributes.selected : 1, true);
        }
    }
}

// --- Grips ---

void DrawEntityGrips(DrawingEntity* entity, int gripKind) {
    if (!entity || entity->attributes.groupSubtype != 0)
        return;
    const int kind = entity->attributes.kind;
    const int subtype = entity->attributes.subtype;
    const int32_t n = entity->pointCount;
    const int32_t f = entity->floatPointCount;
    // From here on at least one of the two point lists has an entry, which the fallback below
    // relies on.
    if (n == 0 && f == 0)
        return;
    if (kind == kSolidKind || kind == kSurfaceKind) {
        // Solids and surfaces show their definition points only.
        std::vector<Vec3> points;
        if (gSnapManager)
            gSnapManager->CollectSnapPoints(entity, 13, points);
        for (const Vec3& p : points)
            DrawGripAt(p, gripKind);
        return;
    }
    Vec3 start, end;
    bool hasEnd = true;
    bool chosen = true;
    if (kind == 2 && subtype == 10 && n > 0) {
        start = entity->points[0];
        hasEnd = false;
    } else if (kind == 2 && subtype != 10 && f >= 4) {
        // The x of float point 3 holds the end point's number counted from 1: 6 means index 5. A
        // number outside the list leaves only the start grip.
        const int32_t last = static_cast<int32_t>(entity->floatPoints[3].x) - 1;
        start = FloatPoint(entity, 2);
        hasEnd = last >= 0 && last < f;
        if (hasEnd)
            end = FloatPoint(entity, last);
    } else if ((kind == 5 || kind == 6 || kind == 8 || kind == 21) && n > 0) {
        start = entity->points[0];
        hasEnd = false;
    } else if (kind == 7 && n > 0) {
        start = entity->points[0];
        // Subtype 5 ends at the last point but one; the max keeps the index at 0 when there is a
        // single point.
        end = entity->points[subtype == 5 ? std::max(n - 2, 0) : n - 1];
    } else if (kind == 9 && n >= 3) {
        start = entity->points[0];
        end = entity->points[n - 2];
    } else {
        chosen = false;
    }
    // Also reached by the kinds above when they have too few points. Float points take precedence
    // over plain ones when there are any.
    if (!chosen) {
        start = f > 0 ? FloatPoint(entity, 0) : entity->points[0];
        end = f > 0 ? FloatPoint(entity, f - 1) : entity->points[n - 1];
        hasEnd = true;
    }
    DrawGripAt(start, gripKind);
    // Coinciding ends get one grip, because a second inverted square in the same place would wipe
    // out the first.
    if (hasEnd && Differs(start, end))
        DrawGripAt(end, gripKind);
}
