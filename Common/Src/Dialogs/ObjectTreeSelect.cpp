// Selecting a row of the object tree: its entity becomes the selection and shows highlighted in the
// drawing, a feature by the faces it made on the solid that displays its history; and Object Info on the
// entity of a row.
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/ObjectTreePane.h"
#include "Dialogs/ObjectTreeSupport.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/SelectionPrefs.h"
#include "Foundation/DynArray.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "UserIo/DialogBase.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <vector>

bool gTreePlacementActive = false;
bool gTreeWaitingForRow = false;
uint32_t gTreeRowSelections = 0;

namespace {

constexpr int kSelectSolidKind = 4;
constexpr int16_t kFaceMark = 6;
constexpr int16_t kDrawnIdMark = 8;
constexpr int kSubtractToolLink = 50;

int CurrentWindowNumber() {
    return gAppState ? gAppState->currentWindow : -1;
}

// Handles the mouse messages still waiting (the button's release after the click on the row).
void DrainAllMouseMessages() {
    for (int i = 0; i < 1000 && SYS_PumpMouseMessages() != 0; ++i) {
    }
}

void MakeSoleSelection(DrawingEntity* entity) {
    if (!gSelection || gSelection->Capacity() < 1)
        return;
    PickRecord& first = gSelection->Record(0);
    ResetPickRecord(first);
    first.entity = entity;
    first.pickKind = kPickWhole;
    gSelection->recordCount = entity ? 1 : 0;
}

// Takes the highlight off what the tree showed last: the entities of the selection set and their top
// solids lose their face marks and their selected byte.
void DeselectTreeHighlight() {
    if (gDrawing)
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            node->entity->previouslySelected = node->entity->attributes.selected;
    if (!gSelection)
        return;
    bool topHandled = false;
    for (int32_t i = 0; i < gSelection->recordCount; ++i) {
        DrawingEntity* entity = gSelection->Record(i).entity;
        if (!entity || !entity->attributes.selected)
            continue;
        entity->SetVertexMarks(0, nullptr, 1);
        entity->attributes.selected = 0;
        DrawingEntity* top = FindTopSolid(entity, false);
        if (!top)
            continue;
        top->SetVertexMarks(0, nullptr, 1);
        top->attributes.selected = 0;
        if (top->IsPickable(false))
            top->Display(1);
        topHandled = true;
    }
    if (topHandled && gCurrentView)
        gCurrentView->Redraw(gRenderOptions ? gRenderOptions->StaticMode : 1, 1);
}

void AppendIds(DynArray& ids, const DynArray& from) {
    for (int i = 0; i < from.GetCount(); ++i)
        ids.Append(from.At(i));
}

int32_t IdAt(const DynArray& ids, int i) {
    return *static_cast<const int32_t*>(ids.At(i));
}

// The face ids of a solid: those of its facets, else of its body, else its stored list.
void SolidFaceIdsOf(SolidEntity* solid, DynArray& ids) {
    if (FaceListClass* faces = solid->faceList)
        for (int i = 0; i < faces->GetFaceCount(); ++i) {
            const int32_t id = faces->GetFaceId(i);
            ids.Append(&id);
        }
    if (ids.GetCount() == 0)
        AcisCollectIds(solid, kIdFaces, &ids);
    if (ids.GetCount() == 0)
        AppendIds(ids, solid->faceIds);
}

bool MatchesAny(int32_t id, const DynArray& ids) {
    for (int i = 0; i < ids.GetCount(); ++i)
        if (AcisIdsMatch(id, IdAt(ids, i), 1))
            return true;
    return false;
}

// The solid that shows the feature's history: its top solid, or for an owned top (a subtracted tool) the
// top of the solid that uses it.
SolidEntity* DisplayedSolidOf(DrawingEntity* feature) {
    DrawingEntity* top = FindTopSolid(feature, false);
    if (top && top->attributes.ownerState != 0) {
        DrawingEntity* user = nullptr;
        if (FindLinkedTo(top->links, kSubtractToolLink, 1, &user) && user)
            return TreeSolid(FindTopSolid(user, false));
    }
    return TreeSolid(top);
}

void SelectHistoryTop(DrawingEntity* solid) {
    DrawingEntity* top = FindTopSolid(solid, false);
    if (!top)
        return;
    MakeSoleSelection(top);
    top->attributes.selected = 1;
    top->Display(1);
}

} // namespace

void HighlightFeatureFaces(DrawingEntity* entity) {
    SolidEntity* feature = TreeSolid(entity);
    if (!feature)
        return;
    const int subtype = feature->attributes.subtype;
    if (subtype == 53) {
        DrawingEntity* maker = nullptr;
        if (FindLinkedFrom(feature->links, kLinkResultSolid, 1, &maker) && maker) {
            feature->attributes.selected = 0;
            SelectHistoryTop(maker);
        }
        return;
    }
    SolidEntity* shown = DisplayedSolidOf(feature);
    if (!shown)
        return;
    if (subtype == 225 || subtype == 231 || subtype == 233 || subtype == 234 || subtype == 239 ||
        subtype == 244) {
        // A local face operation works on faces it was given: those keep their ids on the shown solid.
        DynArray references(sizeof(int32_t), 10);
        int32_t id = 0;
        for (int i = 0; FeatureItemId(feature, i, &id); ++i)
            references.Append(&id);
        if (references.GetCount() == 0 && feature->refId1 != -1)
            references.Append(&feature->refId1);
        DynArray ids(sizeof(int32_t), 10), marked(sizeof(int32_t), 10);
        SolidFaceIdsOf(shown, ids);
        for (int i = 0; i < ids.GetCount(); ++i)
            if (MatchesAny(IdAt(ids, i), references))
                marked.Append(ids.At(i));
        shown->SetVertexMarks(marked.GetCount(),
                              marked.GetCount() ? static_cast<const int32_t*>(marked.At(0)) : nullptr,
                              kFaceMark);
        if (marked.GetCount() > 0) {
            shown->attributes.selected = 1;
            shown->Display(1);
        }
        return;
    }
    DynArray shownIds(sizeof(int32_t), 10), own(sizeof(int32_t), 10), before(sizeof(int32_t), 10);
    SolidFaceIdsOf(shown, shownIds);
    SolidFaceIdsOf(feature, own);
    SolidEntity* predecessor = nullptr;
    if (subtype != 220) {
        DrawingEntity* input = nullptr;
        FindLinkedFrom(feature->links, kLinkAnyKind, 1, &input);
        predecessor = TreeSolid(input);
        if (predecessor)
            SolidFaceIdsOf(predecessor, before);
    }
    std::vector<int32_t> made;
    const size_t most = size_t(std::max(shownIds.GetCount(), before.GetCount()));
    for (int i = 0; i < own.GetCount(); ++i) {
        const int32_t id = IdAt(own, i);
        if (predecessor && (MatchesAny(id, before) || made.size() >= most))
            continue;
        made.push_back(id);
    }
    std::vector<int32_t> taken;
    for (int32_t id : made)
        for (int i = 0; i < shownIds.GetCount(); ++i)
            if (AcisIdsMatch(id, IdAt(shownIds, i), 1)) {
                taken.push_back(IdAt(shownIds, i));
                break;
            }
    shown->SetVertexMarks(int32_t(taken.size()), taken.empty() ? nullptr : taken.data(), kFaceMark);
    if (taken.empty()) {
        // The faces are gone from the shown solid: the feature's own faces are drawn where they were.
        SYS_SetPen(1, 1, 1);
        RgbColor colour{255, 0, 0};
        if (gPrefsManager && gPrefsManager->selectionGroup)
            colour = gPrefsManager->selectionGroup->selectColor;
        SYS_SetColorRGB(colour);
        for (int32_t id : made) {
            AcisHighlightSubEntity(id, feature, 0);
            shown->AddVertexMark(id, kDrawnIdMark);
        }
    } else {
        shown->attributes.selected = 1;
    }
    shown->Display(1);
}

void OnTreeRowSelected(ObjectTreeRow* row) {
    if (!row)
        return;
    ++gTreeRowSelections;
    DrainAllMouseMessages();
    if (CurrentWindowNumber() >= 0)
        RefreshWindow(int16_t(CurrentWindowNumber()), 0);
    if (gAppState)
        gAppState->treeRefresh = 0;
    DeselectTreeHighlight();
    if (DrawingEntity* entity = row->Entity()) {
        MakeSoleSelection(entity);
        entity->attributes.selected = 1;
        if (row->IsPartRow() && entity->attributes.subtype != 53) {
            // The history's base standing for its part: the part is what the history shows.
            entity->attributes.selected = 0;
            SelectHistoryTop(entity);
        } else if (entity->Kind() == kSelectSolidKind) {
            HighlightFeatureFaces(entity);
        } else {
            entity->Display(1);
        }
    } else {
        MakeSoleSelection(nullptr);
    }
    RefreshObjectInfo(0);
    if (gAppState)
        gAppState->treeRefresh = 1;
    if (gTreePlacementActive)
        gCommandState = 102;
    // A click in the explorer's tree is no message of a program window: the waiting loop is woken.
    if (gTreePlacementActive || gTreeWaitingForRow)
        SYS_WakeEventPump();
}

void ShowObjectInfoFor(DrawingEntity* entity) {
    if (!entity || !gSelection || gSelection->Capacity() < 1)
        return;
    const int32_t count = gSelection->recordCount;
    PickRecord saved;
    CopyPickRecord(saved, gSelection->Record(0));
    MakeSoleSelection(entity);
    if (CurrentWindowNumber() >= 0)
        RefreshWindow(int16_t(CurrentWindowNumber()), 0);
    ObjectInfoCommand(1);
    CopyPickRecord(gSelection->Record(0), saved);
    gSelection->recordCount = count;
    DrainAllMouseMessages();
}
