// The solid trim command: each pass takes the trim direction from its menu, the cutters and the solid
// on the side to keep, and builds a trim solid linked to them.
#include "Solids/TrimCommand.h"

#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/HelpContext.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDialogWindows.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/BlendCommands.h"
#include "Solids/BodyDisplay.h"
#include "Solids/FaceList.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <new>
#include <vector>

namespace {

// One link kind ties a trim solid to all its inputs: the solid being cut is linked with a last
// argument of 4, the cutters with 1.
constexpr int kTrimLinkKind = 113;
constexpr uint16_t kTrimCursor = 317;

// Kept from pass to pass: a menu choice that sets nothing leaves the previous direction in force.
// The Ctrl hook reads it to redraw the arrows.
Vec3 gTrimDirection{0, 0, 0};
// Either 0 or 1. The Ctrl hook toggles it while a cutter is on the prompt bar, the arrows are
// drawn by it, and its value at the moment the solid is picked goes into the new trim.
int16_t gTrimFlip = 0;

// All calls share one string, so the returned reference holds its text only until the next call.
// Use it at once and never keep two results side by side.
const String& TrimText(uint32_t number) {
    static String text;
    text = StringRef(number).GetString();
    return text;
}

double ViewWidth() {
    return gCurrentView ? gCurrentView->viewMax.x - gCurrentView->viewMin.x : 1;
}

// A zero vector comes back unchanged, which avoids dividing by zero.
Vec3 TrimUnit(const Vec3& v) {
    const double length = v.Length();
    return length > 0 ? (1 / length) * v : v;
}

} // namespace

// The result is not scaled to unit length; DrawTrimArrows does that for itself. With no current
// view, or when the two-point input is cancelled, the direction stays as it was.
void SetTrimDirection(int16_t choice, Vec3* direction) {
    if (choice == 1) {
        if (gCurrentView)
            *direction = gCurrentView->viewNormal;
        return;
    }
    if (choice != 2)
        return;
    ShowPrompt(1, 0, TrimText(4607));
    SetHelpContext(318);
    InputContext input(2, 2);
    input.Run(1);
    if (gCommandState || input.count < 2 || !input.points)
        return;
    *direction = input.points[1] - input.points[0];
}

// Each arrow is the cross product of the direction and the curve's unit tangent, so it stands
// square to both. With direction (0, 0, 1) and tangent (1, 0, 0) it is (0, 1, 0), or (0, -1, 0)
// when flipped. Parameters that fail to evaluate are skipped and not counted.
int DrawCurveTrimArrows(DrawingEntity* curve, const Vec3& direction) {
    auto* c = static_cast<CurveEntity*>(curve);
    int drawn = 0;
    for (int i = 0; i <= 9; ++i) {
        Vec3 point, tangent;
        if (!c->Evaluate(2, i / 9.0, &point, &tangent))
            continue;
        const Vec3 unit = TrimUnit(tangent);
        Vec3 arrow{direction.y * unit.z - direction.z * unit.y, direction.z * unit.x - direction.x * unit.z,
                   direction.x * unit.y - direction.y * unit.x};
        if (gTrimFlip)
            arrow = -1.0 * arrow;
        // Sized by the view, so arrows look alike at any zoom: a view 100 wide gives 4.
        DrawDirectionArrow(point, arrow, 0.04 * ViewWidth());
        ++drawn;
    }
    return drawn;
}

int DrawTrimArrows(DrawingEntity* cutter, const Vec3& direction) {
    if (!cutter)
        return 0;
    const Vec3 along = TrimUnit(direction);
    // The arrows go onto the screen after what is waiting to be painted; no input is taken from the user.
    PumpPaintMessages();
    const int family = cutter->GetFamily();
    if (family == kGroupKind) {
        DynArray members;
        DynArray chained;
        CollectGroupMembers(cutter, &members, true, nullptr);
        ChainCurves(&members, &chained, 0, 0.0001, 0);
        int drawn = 0;
        for (int i = 0; i < chained.GetCount(); ++i)
            drawn += DrawCurveTrimArrows(static_cast<DrawingEntity*>(chained.At(i)), along);
        return drawn;
    }
    if (family == 1)
        return DrawCurveTrimArrows(cutter, along);
    if (cutter->Kind() != kSurfaceKind)
        return 0;
    // A surface shows which way it cuts by its normals, at every corner of its facets.
    auto* surface = static_cast<SurfaceEntity*>(cutter);
    // The arrows need facets to stand on, so they are made here when there are none yet or when
    // they belong to a facet mode other than 0.
    if (surface->facetMode != 0 || !surface->faceList || surface->faceList->GetFaceCount() == 0)
        surface->Facet();
    const double size = 0.06 * ViewWidth();
    // The trim direction plays no part for a surface; only the flip flag turns its arrows.
    return ForEachFacetCorner(surface->faceList, [size](const Vec3& point, const Vec3& normal) {
        DrawDirectionArrow(point, gTrimFlip ? -1.0 * normal : normal, size);
    });
}

// Regenerate takes no arguments, so the direction, flip, pick point and links must all be on the
// new entity before it is called.
SolidEntity* BuildTrimSolid(SolidEntity* solid, DrawingEntity* const* cutters, int count, const Vec3& pick,
                            const Vec3& direction, int16_t flip) {
    if (!solid || count < 1 || cutters[0] == solid)
        return nullptr;
    auto* trim = new (std::nothrow) SolidEntity;
    if (!trim)
        return nullptr;
    trim->xAxis = direction;
    trim->optionWords[0] = flip;
    trim->optionWords[1] = 2;
    trim->refId1 = 0;
    trim->paramValues[2] = pick.x;
    trim->paramValues[3] = pick.y;
    trim->paramValues[4] = pick.z;
    if (gDrawing)
        gDrawing->AddEntity(trim);
    trim->attributes.subtype = 228;
    CreateLink(solid, trim, kTrimLinkKind, 0, 4);
    for (int i = 0; i < count; ++i)
        CreateLink(cutters[i], trim, kTrimLinkKind, 0, 1);
    CopyBaseAttributes(solid, trim);
    if (trim->Regenerate() <= 0 || !trim->body) {
        // The undo group has not been opened yet, so a failed trim leaves no step behind. The
        // entity stays in the drawing, marked as erased.
        DetachAllLinks(trim, false, false);
        trim->attributes.erased = kErasedUndoable;
        return nullptr;
    }
    // One group holds both the change to the solid and the creation of the trim, so a single undo
    // takes back the two together.
    if (gUndoList)
        gUndoList->InitList(TrimText(4601).Text());
    CopyEntityAttributes(solid, trim);
    solid->RecordUndo(6, 2);
    trim->RecordUndo(4, 0);
    trim->Display(1);
    SetPromptEntity(trim);
    if (gUndoList)
        gUndoList->CloseList();
    return trim;
}

void FlipTrimSolid(SolidEntity* trim) {
    trim->Display(4);
    if (gUndoList)
        gUndoList->InitList(TrimText(4606).Text());
    // Recorded before the option word changes, so that undo has the old side to return to.
    trim->RecordUndo(7, 0);
    trim->optionWords[0] = trim->optionWords[0] ? 0 : 1;
    if (gUndoList)
        gUndoList->CloseList();
    if (trim->Regenerate() > 0) {
        trim->Display(1);
        SetPromptEntity(trim);
    } else if (gUndoList) {
        // Takes back the group closed just above, which is why that group must be closed before
        // regenerating.
        gUndoList->Undo(1, 2);
    }
}

// What the prompt bar holds decides the effect: a cutter still waiting for its solid has its
// arrows turned, a finished trim is rebuilt with the other side.
int SolidTrimCtrlHook(int flag) {
    if (flag != 0 || CtrlState() != -1)
        return 1;
    DrawingEntity* entity = GetPromptEntity(1);
    if (!entity || entity->IsErased())
        return 1;
    const int family = entity->GetFamily();
    if (family == 1 || family == kSurfaceKind || family == kInfinitePlaneKind) {
        // DrawTrimArrows only adds arrows, so the view is repainted first to clear those pointing
        // the old way.
        if (gCurrentView)
            gCurrentView->Redraw(gRenderOptions ? gRenderOptions->StaticMode : 1, 1);
        gTrimFlip = gTrimFlip ? 0 : 1;
        DrawTrimArrows(entity, gTrimDirection);
    } else if (family == kSolidKind && entity->attributes.subtype == 228) {
        FlipTrimSolid(static_cast<SolidEntity*>(entity));
    }
    return 1;
}

void SolidTrimCommand() {
    SetPromptEntityAutoRelease(0);
    CtrlHookScope hook(SolidTrimCtrlHook);
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"soliduio_trim");
        bar->AddOptionMenu(0, 1, 29, TrimText(4608).Text());
        bar->ActivateSubTools(nullptr);
    }
    // Every continue below comes back to this test, so a cancelled step either ends the command
    // here or starts a fresh pass.
    while (bar ? bar->CheckInterrupt() == 0 : gCommandState == 0) {
        if (!gSelection)
            break;
        // A flip made for earlier cutters does not carry over to the next ones.
        gTrimFlip = 0;
        SetTrimDirection(GetPromptFieldChoice(0), &gTrimDirection);
        if (gCommandState)
            continue;
        ShowPrompt(1, 0, TrimText(4600));
        SelectRequest request = gSelection->defaultRequest;
        KindMask::Change(request.kindMask, kInfinitePlaneKind, 3);
        for (int kind : {kSurfaceKind, 1, kSolidKind, kGroupKind, kPolygonKind})
            KindMask::Change(request.kindMask, kind, 1);
        request.picksWanted = 1;
        request.maxPicks = 200;
        request.selectMode = 1;
        request.multiPickKey = 1;
        request.cursorId = kTrimCursor;
        if (!gSelection->SelectCandidates(request, 1) || gSelection->recordCount < 1)
            continue;
        // Copied out now because the solid picked next is added to the same selection and must not
        // count as a cutter.
        std::vector<DrawingEntity*> cutters;
        for (int32_t i = 0; i < gSelection->recordCount; ++i)
            if (gSelection->Record(i).entity)
                cutters.push_back(gSelection->Record(i).entity);
        if (cutters.empty())
            continue;
        // Puts the cutter within the Ctrl hook's reach while the solid is being picked.
        SetPromptEntity(cutters[0]);
        DrawTrimArrows(cutters[0], gTrimDirection);
        ShowPrompt(1, 0, TrimText(4609));
        SelectRequest solidPick = request;
        KindMask::Change(solidPick.kindMask, kSolidKind, 3);
        solidPick.maxPicks = 1;
        solidPick.selectMode = 2;
        solidPick.multiPickKey = 0;
        // The solid counts as picked only if the selection grew past this number; it is then the
        // last record, and its hit point marks the side.
        const int32_t before = gSelection->recordCount;
        if (gSelection->SelectCandidates(solidPick, 2) && gSelection->recordCount > before) {
            const PickRecord& last = gSelection->Record(gSelection->recordCount - 1);
            if (last.entity && last.entity->Kind() == kSolidKind)
                BuildTrimSolid(static_cast<SolidEntity*>(last.entity), cutters.data(), int(cutters.size()),
                               last.hitPoints[0], gTrimDirection, gTrimFlip);
        }
        // Clears cutters and solid alike, also after a missed pick, so the next pass does not
        // gather them again as cutters.
        gSelection->DeselectAll(true);
    }
    hook.Restore();
    SetSelectionMode(0);
    SetPromptEntityAutoRelease(1);
    if (bar)
        bar->EndCommand();
}
