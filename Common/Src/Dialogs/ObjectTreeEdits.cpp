// The object tree's commands that delete features, views and materials, move a hole or boss on its solid,
// and change the curves that a surface is built from.
#include "AcisGEI/AcisPick.h"
#include "Dialogs/ObjectTreeCommands.h"
#include "Dialogs/ObjectTreePane.h"
#include "Dialogs/ObjectTreeSupport.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/PrimitiveInput.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/DialogBase.h"
#include "UserIo/UndoList.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kEditSurfaceKind = 15;
constexpr int kHoleMarkerLink = 55;
constexpr int kSkinSectionLink = 61;
constexpr int kFacesLink = 63;
constexpr int kNetCurveLink = 76;
constexpr int kMostInputSteps = 99999;
constexpr int kMostRegenerationPasses = 100;
// How far from a face a typed placement point may lie and still be on it.
constexpr double kOnFaceTolerance = 0.001;

std::vector<DrawingEntity*> LinkedFromAll(DrawingEntity* entity, int kind) {
    std::vector<DrawingEntity*> out;
    for (int n = 1; DrawingEntity* other = TreeLinkedFrom(entity, kind, n); ++n)
        out.push_back(other);
    return out;
}

void RedrawCurrentWindow() {
    if (gAppState && gAppState->currentWindow >= 0)
        RefreshWindow(gAppState->currentWindow, 0);
}

// A view or material goes with its links, kept for undo; the last entity of its chain of first inputs
// becomes the selection.
bool DeleteViewOrMaterial(DrawingEntity* entity) {
    DrawingEntity* last = entity;
    for (int step = 0; step < kMostInputSteps; ++step) {
        DrawingEntity* input = TreeLinkedFrom(last, kLinkAnyKind, 1);
        if (!input || input == entity)
            break;
        last = input;
    }
    {
        TreeUndoStep step(entity->Kind() == 34 ? 4640 : 4641);
        DetachAllLinks(entity, true, false);
        entity->RecordUndo(3, 0);
        entity->attributes.erased = kErasedUndoable;
    }
    if (gSelection && last != entity)
        gSelection->SelectEntity(last, true, 1, false);
    RefreshObjectTree(0);
    return true;
}

// A loft or faces solid goes with every later solid of its history; its owned inputs are given back.
bool DeleteWithLaterHistory(SolidEntity* solid) {
    const std::vector<DrawingEntity*> inputs = LinkedFromAll(solid, kLinkAnyKind);
    const std::vector<DrawingEntity*> history = HistoryFrom(solid, true);
    {
        TreeUndoStep step(4639);
        for (DrawingEntity* member : history) {
            member->RecordUndo(3, 0);
            member->attributes.erased = kErasedUndoable;
            DetachAllLinks(member, true, false);
            member->Display(5);
        }
        for (DrawingEntity* input : inputs) {
            if (input->IsErased() || input->attributes.ownerState == kOwnerFree)
                continue;
            input->RecordUndo(3, 0);
            input->attributes.ownerState = kOwnerFree;
            input->Display(5);
            input->attributes.selected = 1;
        }
    }
    RefreshObjectTree(0);
    return true;
}

// A split that tops its history goes back into the solid it was cut from.
bool DeleteTopSplit(SolidEntity* split) {
    if (FindTopSolid(split) != split)
        return false;
    SolidEntity* node = TreeSolid(TreeLinkedFrom(split, kLinkFeature, 1));
    if (!node || node->attributes.subtype != 205)
        return false;
    DrawingEntity* firstPiece = TreeLinkedTo(node, kLinkFeature, 1);
    DrawingEntity* secondPiece = TreeLinkedTo(node, kLinkFeature, 2);
    DrawingEntity* cut = TreeLinkedFrom(node, kLinkFeature, 1);
    if (!firstPiece || !secondPiece || !cut)
        return false;
    bool done = false;
    {
        TreeUndoStep step(1099);
        if (gUndoList)
            gUndoList->RecordLinks(node);
        if (RemoveFromOwnerChain(node) != 0) {
            firstPiece->RecordUndo(6, 2);
            secondPiece->RecordUndo(6, 2);
            SelectInPlaceOf(split, FindTopSolid(cut, false));
            done = true;
        }
    }
    if (done)
        RefreshObjectTree(0);
    return done;
}

// Regenerates what waits for it, taking each entity whose regeneration fails out of its history, until
// one pass has no failure. A pass that fails without taking anything out of a history would fail the
// same way again: the passes end there.
void RegenerateDroppingFailures() {
    for (int pass = 0; gDrawing && pass < kMostRegenerationPasses; ++pass) {
        bool failed = false, dropped = false;
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            DrawingEntity* entity = node->entity;
            if (entity->IsErased() || !entity->attributes.dirty)
                continue;
            if (entity->Regenerate() <= 0) {
                failed = true;
                dropped = RemoveFromOwnerChain(entity) == 1 || dropped;
            }
        }
        if (!failed || !dropped)
            return;
    }
}

bool DeleteHistoryFeature(SolidEntity* feature) {
    RedrawCurrentWindow();
    DrawingEntity* input = TreeLinkedFrom(feature, kLinkAnyKind, 1);
    if (!input)
        return false;
    DrawingEntity* top = FindTopSolid(input, false);
    const bool isTop = top == feature;
    if (!isTop)
        RegenerateDrawing(1);
    if (top)
        top->Display(4);
    DrawingEntity* result = GetResultSolid(feature, false);
    if (result && result != feature)
        MarkDependentsDirty(1, result, 0);
    const int s = feature->attributes.subtype;
    bool ok = false;
    TreeUndoStep step(1099);
    if (gUndoList)
        gUndoList->RecordLinks(feature);
    if (s >= 200 && s <= 202) {
        const int toolLink = 49 + (s - 200);
        std::vector<DrawingEntity*> tools = LinkedFromAll(feature, toolLink);
        for (size_t i = 1; i < tools.size(); ++i) {
            tools[i]->RecordUndo(6, 5);
            tools[i]->Display(1);
            if (gUndoList)
                gUndoList->RecordLinks(tools[i]);
            UnlinkPair(tools[i], feature);
        }
    } else if (s == 223) {
        for (DrawingEntity* face : LinkedFromAll(feature, kFacesLink)) {
            face->RecordUndo(6, 5);
            face->Display(1);
        }
    }
    if (RemoveFromOwnerChain(feature) != 0) {
        if (!isTop)
            RegenerateDroppingFailures();
        MarkDependentsDirty(0, input, 0);
        if (!isTop)
            ok = RegenerateDrawing(1) != 0;
        else
            ok = !result || result == feature || result->IsErased() || result->Regenerate() > 0;
        if (ok) {
            if (top && top->attributes.ownerState != kOwnerFree)
                top->RecordUndo(6, 5);
            if (isTop && top) {
                input->RecordUndo(3, 0);
                input->SetLayer(top->GetLayer());
            }
            SelectInPlaceOf(feature, FindTopSolid(input, false));
            RefreshObjectTree(0);
        }
    }
    step.Close();
    if (!ok) {
        ShowTreeWarning(4637, 4638);
        step.UndoAndDiscard();
        RefreshObjectTree(0);
    }
    return ok;
}

// --- Relocate ---

SolidEntity* gPlacedFeature = nullptr;
Vec3 gTypedPlacement{0, 0, 0};

void PlacementTyped(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    if (mode != 0 || !gPlacedFeature)
        return;
    int bad = 0;
    for (int i = 0; i < 3; ++i)
        texts[i].ToDouble(&bad);
    if (bad)
        return;
    gTypedPlacement = Vec3{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    gCommandState = 101;
    // The pick waits for a message of a drawing window; typing in the prompt bar sends it none.
    SYS_WakeEventPump();
}

void EndPlacement() {
    gTreePlacementActive = false;
    gPlacedFeature = nullptr;
    SetPromptCallback(nullptr);
    ShowPrompt(5, 0, String());
}

// --- Curves of surfaces ---

// The curve's place (from 1) among the surface's inputs of the link kind; 0 when it is not one of them.
int InputPosition(DrawingEntity* surface, DrawingEntity* curve, int kind) {
    for (int n = 1; DrawingEntity* input = TreeLinkedFrom(surface, kind, n); ++n)
        if (input == curve)
            return n;
    return 0;
}

// The node of the surface's chain that ties it to the input by the link kind.
EntityLink* InputNode(DrawingEntity* surface, DrawingEntity* input, int kind) {
    for (EntityLink* node = surface->links; node; node = node->next)
        if (node->end == 2 && node->kind == kind && node->other == input)
            return node;
    return nullptr;
}

// Links the inserted curve into the surface by the link kind, its node placed in the surface's chain
// before or after the curve's node.
bool LinkCurveBeside(DrawingEntity* surface, DrawingEntity* curve, DrawingEntity* inserted, int kind,
                     bool before) {
    if (!CreateLink(inserted, surface, kind, 0, kLinkDependent))
        return false;
    EntityLink* made = InputNode(surface, inserted, kind);
    EntityLink* beside = InputNode(surface, curve, kind);
    if (!made || !beside)
        return true;
    UnchainLinkNode(surface, made);
    if (before) {
        EntityLink** at = &surface->links;
        while (*at && *at != beside)
            at = &(*at)->next;
        made->next = *at;
        *at = made;
    } else {
        made->next = beside->next;
        beside->next = made;
    }
    return true;
}

SurfaceEntity* LiveSurface(DrawingEntity* entity, int subtype) {
    if (!entity || entity->IsErased() || entity->Kind() != kEditSurfaceKind ||
        entity->attributes.subtype != subtype)
        return nullptr;
    return dynamic_cast<SurfaceEntity*>(entity);
}

void FinishCurveEdit(DrawingEntity* curve, DrawingEntity* marked, bool markItself, TreeUndoStep* step) {
    MarkDependentsDirty(markItself ? 1 : 0, marked, 0);
    RestoreSelectedFlags();
    curve->attributes.selected = 0;
    RefreshObjectTree(0);
    if (step)
        step->RegenerateOrUndo();
    else
        RegenerateDrawing(1);
}

// One pick with the selection's filter cut down to the kinds given; the entity picked, or null.
DrawingEntity* PickOneOf(std::initializer_list<int> kinds, uint32_t prompt) {
    if (!gSelection)
        return nullptr;
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, 0, 0);
    for (int kind : kinds)
        KindMask::Change(request.kindMask, kind, 1);
    request.picksWanted = 1;
    request.maxPicks = 1;
    ShowPrompt(1, 0, StringRef(prompt).GetString());
    if (!gSelection->SelectCandidates(request, 0) || gSelection->recordCount < 1)
        return nullptr;
    return gSelection->Record(0).entity;
}

} // namespace

bool TreeDeleteCommand(DrawingEntity* entity) {
    if (!entity)
        return false;
    if (entity->Kind() == 34 || entity->Kind() == 31)
        return DeleteViewOrMaterial(entity);
    SolidEntity* solid = TreeSolid(entity);
    if (!solid)
        return false;
    const int s = solid->attributes.subtype;
    if (s == 226 || s == 223)
        return DeleteWithLaterHistory(solid);
    if (s == 204)
        return DeleteTopSplit(solid);
    return DeleteHistoryFeature(solid);
}

bool RelocateFeature(SolidEntity* feature, const Vec3& point) {
    if (!feature || !feature->points || feature->pointCount < 1)
        return false;
    DrawingEntity* parent = FindHistoryPredecessor(feature);
    DrawingEntity* top = FindTopSolid(feature, false);
    DrawingEntity* onto = parent ? parent : top;
    Vec3 onFace{0, 0, 0};
    double u = 0, v = 0;
    int32_t faceId = -1;
    if (!onto || !AcisPickEntity(onto, point, onFace, &u, &v, &faceId) || faceId == -1 ||
        PointDistance(onFace, point) > kOnFaceTolerance) {
        // No face lies under the point: the feature stays where it is, with the face it sits on.
        ShowTreeWarning(1105, 1104);
        return false;
    }
    TreeUndoStep step(1102);
    feature->RecordUndo(7, 0);
    if (DrawingEntity* marker = TreeLinkedFrom(feature, kHoleMarkerLink, 2);
        marker && marker->points && marker->pointCount > 0) {
        marker->RecordUndo(2, 0);
        marker->SetPoints(&onFace, 1);
    }
    if (top)
        top->Display(4);
    feature->SetPoints(&onFace, 1);
    feature->refId1 = faceId;
    feature->paramValues[5] = u;
    feature->paramValues[6] = v;
    feature->RecordReferenceGeometry();
    step.Close();
    const bool ok = feature->Regenerate() > 0 && RegenerateDrawing(1) != 0;
    if (!ok) {
        ShowTreeWarning(1105, 1104);
        step.UndoAndDiscard();
        if (gUndoList)
            gUndoList->UpdateUndoMenuText(false);
    }
    if (DrawingEntity* shown = FindTopSolid(feature, false)) {
        shown->attributes.selected = 1;
        shown->Display(1);
    }
    RefreshObjectTree(0);
    return ok;
}

bool TreeRelocateCommand(SolidEntity* feature) {
    if (!feature || !feature->points || feature->pointCount < 1)
        return false;
    const int s = feature->attributes.subtype;
    String labels[3] = {StringRef(134).GetString(), StringRef(135).GetString(), StringRef(136).GetString()};
    const Vec3 at = feature->points[0];
    const double values[3] = {at.x, at.y, at.z};
    const uint8_t types[3] = {5, 6, 7};
    DefinePromptField(3, labels, values, types, 0);
    gPlacedFeature = feature;
    SetPromptCallback(PlacementTyped);
    ShowPrompt(4, 0, StringRef(s == 215 ? 1107 : 1106).GetString());
    DrawPointDiamond(at, 1);
    SolidEntity* top = TreeSolid(FindTopSolid(feature, false));
    if (!top) {
        EndPlacement();
        return false;
    }
    gTreePlacementActive = true;
    int32_t faceId = -1;
    Vec3 picked{0, 0, 0};
    double u = 0, v = 0;
    // A pick that ends on no face (a click beside the solid, or in a prompt-bar field to type the
    // coordinates there) asks again, until a face is picked, coordinates are typed or the user gives up.
    int16_t found = 0;
    while (!found && gCommandState == 0 && SYS_FrameExists()) {
        faceId = -1;
        found = PickPointOnSolidFace(top, &faceId, top->optionWords[0], picked, &u, &v);
    }
    gTreePlacementActive = false;
    Vec3 point = picked;
    bool go = false;
    if (gCommandState == 101) {
        gCommandState = 0;
        point = gTypedPlacement;
        go = true;
    } else {
        go = gCommandState == 0 && found;
    }
    EndPlacement();
    if (!go)
        return false;
    return RelocateFeature(feature, point);
}

bool ReplaceCurve(DrawingEntity* curve, DrawingEntity* replacement) {
    if (!curve || !replacement || replacement == curve)
        return false;
    TreeUndoStep step(4004);
    if (gUndoList)
        gUndoList->RecordPair(curve, replacement);
    ReplaceLinkTarget(curve, replacement);
    if (curve->attributes.ownerState == kOwnerGroupMember) {
        curve->RecordUndo(3, 0);
        curve->attributes.ownerState = kOwnerFree;
    }
    step.Close();
    FinishCurveEdit(curve, replacement, false, &step);
    return true;
}

bool TreeReplaceCurveCommand(DrawingEntity* curve) {
    DrawingEntity* picked = PickOneOf({1, 22, 7}, 4003);
    return picked ? ReplaceCurve(curve, picked) : false;
}

bool InsertCurve(DrawingEntity* curve, DrawingEntity* inserted) {
    if (!curve || !inserted || inserted == curve)
        return false;
    for (int n = 1; DrawingEntity* target = TreeLinkedTo(curve, kNetCurveLink, n); ++n) {
        SurfaceEntity* net = LiveSurface(target, 251);
        if (!net)
            continue;
        // A curve already in the net would stand in it twice.
        if (InputPosition(net, inserted, kNetCurveLink) != 0)
            return false;
        const int k = InputPosition(net, curve, kNetCurveLink);
        const int firstCount = net->optionA;
        bool before = false;
        if (k == 1 || k == firstCount + 1)
            before = ShowMessageBox(2, StringRef(4630).GetString(), StringRef(4627).GetString()) == 1;
        TreeUndoStep step(5286);
        net->RecordUndo(7, 0);
        if (gUndoList) {
            gUndoList->RecordLinks(net);
            gUndoList->RecordLinks(curve);
            gUndoList->RecordLinks(inserted);
        }
        LinkCurveBeside(net, curve, inserted, kNetCurveLink, before);
        // The new curve joins the direction of the curve it is placed against; the second direction is
        // what follows the first, so only the first one's count is kept.
        if (k <= firstCount)
            ++net->optionA;
        step.Close();
        FinishCurveEdit(curve, inserted, false, &step);
        return true;
    }
    for (int n = 1; DrawingEntity* target = TreeLinkedTo(curve, kSkinSectionLink, n); ++n) {
        if (!target || target->IsErased() || target->Kind() != kEditSurfaceKind)
            continue;
        if (InputPosition(target, inserted, kSkinSectionLink) != 0)
            return false;
        bool before = false;
        if (TreeLinkedFrom(target, kSkinSectionLink, 1) == curve)
            before = ShowMessageBox(2, StringRef(4631).GetString(), StringRef(4627).GetString()) == 1;
        TreeUndoStep step(5286);
        if (gUndoList) {
            gUndoList->RecordLinks(target);
            gUndoList->RecordLinks(curve);
            gUndoList->RecordLinks(inserted);
        }
        LinkCurveBeside(target, curve, inserted, kSkinSectionLink, before);
        step.Close();
        FinishCurveEdit(curve, inserted, false, &step);
        return true;
    }
    return false;
}

bool TreeInsertCurveCommand(DrawingEntity* curve) {
    DrawingEntity* picked = PickOneOf({1}, 4629);
    return picked ? InsertCurve(curve, picked) : false;
}

bool TreeRemoveCurveCommand(DrawingEntity* curve) {
    if (!curve)
        return false;
    std::vector<DrawingEntity*> surfaces;
    for (int n = 1; DrawingEntity* target = TreeLinkedTo(curve, kLinkAnyKind, n); ++n)
        if (target->Kind() == kEditSurfaceKind && !target->IsErased() &&
            std::find(surfaces.begin(), surfaces.end(), target) == surfaces.end())
            surfaces.push_back(target);
    bool removed = false;
    for (DrawingEntity* surface : surfaces) {
        const int s = surface->attributes.subtype;
        if (s == 13) {
            int live = 0;
            for (DrawingEntity* section : LinkedFromAll(surface, kSkinSectionLink))
                if (!section->IsErased())
                    ++live;
            // A skin needs two sections: with fewer than three there is none to spare.
            if (live < 3)
                return removed;
            TreeUndoStep step(5285);
            if (gUndoList) {
                gUndoList->RecordLinks(curve);
                gUndoList->RecordLinks(surface);
            }
            UnlinkPair(curve, surface);
            step.Close();
            FinishCurveEdit(curve, surface, true, &step);
            removed = true;
        } else if (s == 251) {
            auto* net = static_cast<SurfaceEntity*>(surface);
            const int k = InputPosition(net, curve, kNetCurveLink);
            const int total = int(LinkedFromAll(net, kNetCurveLink).size());
            const int firstCount = net->optionA;
            const bool inFirst = k >= 1 && k <= firstCount;
            // Neither direction of a net may drop below two curves.
            const bool spare = k >= 1 && (inFirst ? firstCount > 2 : total - firstCount > 2);
            if (!spare) {
                FinishCurveEdit(curve, surface, true, nullptr);
                continue;
            }
            TreeUndoStep step(5285);
            net->RecordUndo(7, 0);
            if (gUndoList) {
                gUndoList->RecordLinks(curve);
                gUndoList->RecordLinks(net);
            }
            if (inFirst)
                --net->optionA;
            UnlinkPair(curve, net);
            step.Close();
            FinishCurveEdit(curve, surface, true, &step);
            removed = true;
        } else {
            FinishCurveEdit(curve, surface, true, nullptr);
        }
    }
    return removed;
}
