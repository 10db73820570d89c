// The show and hide commands.
#include "Tools/ShowHide.h"

#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "Model/SelectionSet.h"
#include "Platform/SysEvents.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "UserIo/DialogBase.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"
#include "Views/ViewRecord.h"

#include <vector>

namespace {

constexpr int kStateHide = 3;
constexpr int kStateShow = 4;

// The entities faded in by the show command, in drawing order.
std::vector<DrawingEntity*> gGhosts;

void Prompt(uint32_t number) {
    ShowPrompt(1, 0, StringRef(number).GetString());
}

void OpenUndo(uint32_t number) {
    BeginUndo(StringRef(number).GetString().Text());
}

bool OnVisibleLayer(DrawingEntity* entity) {
    return !gLayers || gLayers->IsLayerVisible(entity->GetLayer());
}

// Live, free and on a visible layer: the entities these commands may change.
bool Eligible(DrawingEntity* entity) {
    return entity && OnVisibleLayer(entity) && entity->attributes.erased == kErasedNone &&
           entity->attributes.ownerState == kOwnerFree;
}

template <typename Visit>
void ForEachEntity(Visit visit) {
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (node->entity)
            visit(node->entity);
}

void ClearEntityMarks() {
    ForEachEntity([](DrawingEntity* entity) { entity->attributes.linkCount = 0; });
}

// Polls the event pump n times, a hundredth of a second apart, so that the prompt shows.
void PumpEventsBriefly(int n) {
    for (int i = 0; i < n; ++i) {
        SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
        SYS_Delay(1);
    }
}

void Show(DrawingEntity* entity) {
    entity->RecordUndo(kUndoStateChange, kStateShow);
    InvalidateEntityArea(entity);
    entity->UpdateExtents(1);
}

void Hide(DrawingEntity* entity) {
    InvalidateEntityArea(entity);
    entity->RecordUndo(kUndoStateChange, kStateHide);
}

void DeselectAll() {
    if (gSelection)
        gSelection->DeselectAll(false);
}

// A copy of the selection's request that stops after one pick.
SelectRequest OnePickRequest() {
    SelectRequest request = gSelection->defaultRequest;
    request.picksWanted = 1;
    request.maxPicks = 1;
    return request;
}

// The current selection when there is one, else one pick.
bool SelectionOrPick(SelectRequest& request) {
    if (!gSelection)
        return false;
    if (CountSelectedEntities(0) > 0)
        return true;
    return gSelection->SelectCandidates(request, 0) && gSelection->recordCount > 0;
}

// Visits the entities linked to the entity (it at end 2 of the link), then theirs, each once. The mark
// is set before the descent, so that a cycle of links ends.
template <typename Visit>
void VisitParents(DrawingEntity* entity, Visit& visit) {
    for (const EntityLink* node = entity->links; node; node = node->next) {
        DrawingEntity* parent = node->end == 2 ? node->other : nullptr;
        if (!parent || parent->attributes.linkCount != 0)
            continue;
        parent->attributes.linkCount = 1;
        visit(parent);
        VisitParents(parent, visit);
    }
}

} // namespace

RgbColor GhostColorOf(const RgbColor& color, const RgbColor& background) {
    auto fade = [](int c, int bg) { return static_cast<uint8_t>(bg + 0.2 * (c - bg)); };
    RgbColor ghost;
    ghost.red = fade(color.red, background.red);
    ghost.green = fade(color.green, background.green);
    ghost.blue = fade(color.blue, background.blue);
    return ghost;
}

int32_t CountHiddenEntities() {
    int32_t count = 0;
    ForEachEntity([&](DrawingEntity* entity) {
        if (Eligible(entity) && entity->attributes.displayed == 0)
            ++count;
    });
    return count;
}

int32_t GhostHiddenEntities(int begin) {
    if (!begin) {
        for (DrawingEntity* entity : gGhosts) {
            SetEntityGhostColor(entity, nullptr);
            if (entity->attributes.selected == 0) {
                entity->attributes.displayed = 0;
                entity->attributes.linkCount = 0;
            }
            InvalidateEntityArea(entity);
        }
        gGhosts.clear();
        return 0;
    }
    ClearEntityMarks();
    if (CountHiddenEntities() == 0)
        return 0;
    const RgbColor background = BackgroundColor();
    ForEachEntity([&](DrawingEntity* entity) {
        if (!Eligible(entity) || entity->attributes.displayed != 0)
            return;
        gGhosts.push_back(entity);
        // Shown for the pick only: the override keeps the ghost out of the file and the undo list.
        entity->attributes.displayed = 1;
        entity->attributes.linkCount = 1;
        RgbColor own;
        entity->GetColor(own);
        const RgbColor ghost = GhostColorOf(own, background);
        SetEntityGhostColor(entity, &ghost);
        entity->UpdateExtents(1);
        InvalidateEntityArea(entity);
    });
    return static_cast<int32_t>(gGhosts.size());
}

void ShowCommand() {
    if (!gSelection)
        return;
    SelectRequest request = OnePickRequest();
    request.markedOnly = 1;
    DrawingEntity* shownLast = nullptr;
    bool keepGhosts = false;
    for (;;) {
        DeselectAll();
        if (!keepGhosts && GhostHiddenEntities(1) == 0) {
            // The palette's tool ends after the show command in any case.
            ShowMessageBox(1, StringRef(4551).GetString(), StringRef(4552).GetString());
            return;
        }
        keepGhosts = false;
        Prompt(StringNo(512));
        const bool picked = gSelection->SelectCandidates(request, 0) && gSelection->recordCount > 0;
        if (!picked) {
            GhostHiddenEntities(0);
        } else if (SYS_IsKeyDown(VK_SHIFT) &&
                   gSelection->Record(gSelection->recordCount - 1).entity == shownLast) {
            keepGhosts = true;
        } else {
            OpenUndo(StringNo(513));
            ForEachEntity([&](DrawingEntity* entity) {
                if (Eligible(entity) && entity->attributes.selected) {
                    Show(entity);
                    shownLast = entity;
                }
            });
            EndUndo();
            GhostHiddenEntities(0);
        }
        if (!SYS_IsKeyDown(VK_SHIFT) || gCommandState)
            break;
    }
    if (!keepGhosts)
        return;
    GhostHiddenEntities(0);
}

void ShowAllCommand() {
    Prompt(StringNo(518));
    PumpEventsBriefly(5);
    OpenUndo(StringNo(519));
    ForEachEntity([](DrawingEntity* entity) {
        if (Eligible(entity) && entity->attributes.displayed == 0)
            Show(entity);
    });
    EndUndo();
    PumpEventsBriefly(10);
}

void ShowOnlyCommand() {
    if (!gSelection)
        return;
    Prompt(StringNo(516));
    SelectRequest request = OnePickRequest();
    if (!SelectionOrPick(request))
        return;
    OpenUndo(StringNo(517));
    ForEachEntity([](DrawingEntity* entity) {
        if (entity->IsPickable(false) && IsInActiveAuxView(entity) && !entity->attributes.selected)
            Hide(entity);
    });
    EndUndo();
    if (gCurrentView)
        gCurrentView->ViewCommand(1);
    DeselectAll();
}

void HideCommand() {
    if (!gSelection)
        return;
    SelectRequest request = OnePickRequest();
    do {
        Prompt(StringNo(514));
        if (SelectionOrPick(request)) {
            OpenUndo(StringNo(515));
            ForEachEntity([](DrawingEntity* entity) {
                if (entity->IsPickable(false) && entity->attributes.selected) {
                    InvalidateEntityArea(entity);
                    entity->attributes.selected = 0;
                    entity->RecordUndo(kUndoStateChange, kStateHide);
                }
            });
            EndUndo();
            DeselectAll();
        }
    } while (SYS_IsKeyDown(VK_SHIFT) && !gCommandState);
    DeselectAll();
}

void InvertShownCommand() {
    Prompt(StringNo(520));
    PumpEventsBriefly(5);
    const bool inAuxView = gAppState && gAppState->activeAuxView;
    OpenUndo(StringNo(521));
    ForEachEntity([&](DrawingEntity* entity) {
        if (!Eligible(entity))
            return;
        if (inAuxView && (entity->Kind() == kAuxViewKind || !IsInActiveAuxView(entity)))
            return;
        if (entity->attributes.displayed)
            Hide(entity);
        else
            Show(entity);
    });
    EndUndo();
    PumpEventsBriefly(10);
}

void ShowParentCommand() {
    if (!gSelection)
        return;
    Prompt(StringNo(3326));
    SelectRequest request = OnePickRequest();
    if (!SelectionOrPick(request))
        return;
    ClearEntityMarks();
    OpenUndo(StringNo(3327));
    std::vector<DrawingEntity*> picked;
    ForEachEntity([&](DrawingEntity* entity) {
        if (entity->attributes.selected)
            picked.push_back(entity);
    });
    auto show = [](DrawingEntity* parent) {
        if (parent->attributes.ownerState == kOwnerFree)
            Show(parent);
    };
    for (DrawingEntity* entity : picked)
        VisitParents(entity, show);
    EndUndo();
    DeselectAll();
}

void HideParentCommand() {
    if (!gSelection)
        return;
    Prompt(StringNo(3328));
    SelectRequest request = OnePickRequest();
    if (!SelectionOrPick(request))
        return;
    ClearEntityMarks();
    OpenUndo(StringNo(515));
    std::vector<DrawingEntity*> picked;
    ForEachEntity([&](DrawingEntity* entity) {
        if (entity->IsPickable(false) && entity->attributes.selected)
            picked.push_back(entity);
    });
    auto hide = [](DrawingEntity* parent) {
        if (parent->attributes.ownerState != kOwnerFree)
            return;
        Hide(parent);
        InvalidateEntityArea(parent);
        parent->UpdateExtents(1);
    };
    for (DrawingEntity* entity : picked)
        VisitParents(entity, hide);
    EndUndo();
    DeselectAll();
}
