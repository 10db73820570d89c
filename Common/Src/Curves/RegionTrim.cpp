// The region trim: candidates, the kernel's outline of the clicked region, and the trim or copy.
#include "Curves/RegionTrim.h"

#include "AcisGEI/AcisSrf.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveMethods.h"
#include "Curves/HelpContext.h"
#include "Curves/TrimCommon.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "UserIo/InputContext.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <vector>

int16_t gRegionMode = 1;
int16_t gRegionClearOnClick = 1;

namespace {

constexpr int kCurveFamily = 1;
constexpr int kGroupKind = 22;
constexpr int kPromptRegion = 5907;
constexpr int kUndoRegion = 5908;
constexpr int kPromptRegionBoxes = 5910;
constexpr int32_t kHelpRegion = 458;
constexpr double kCoverTolerance = 0.001;
constexpr double kFarCandidate = 1e7;

int32_t gRegionCtrlSeen = 0;
int32_t gRegionShiftSeen = 0;

// Whether the entity's cached screen box lies inside the current view's pixel rectangle.
bool WhollyInView(DrawingEntity* entity) {
    if (!gCurrentView)
        return true;
    if (!entity->extents)
        EnsureEntityExtents(entity);
    if (!entity->extents)
        return false;
    const EntityExtents& box = *entity->extents;
    return box.left >= gCurrentView->SMinX && box.right <= gCurrentView->SMaxX &&
           box.top >= gCurrentView->SMinY && box.bottom <= gCurrentView->SMaxY;
}

void AppendIfCurve(DrawingEntity* e, DynArray* out) {
    if (e && e->GetFamily() == kCurveFamily && !e->IsErased())
        out->Append(e);
}

// An outline curve joins the drawing, selected, its area repainted.
void AddOutlineCurve(DrawingEntity* curve) {
    if (gDrawing)
        gDrawing->AddEntity(curve);
    curve->RecordUndo(4, 0);
    if (gSelection)
        gSelection->SelectEntity(curve, false, 1, true);
    curve->Display(kDrawInvalidate);
}

void AddWholeOutline(DynArray* outline) {
    for (int i = 0; i < outline->GetCount(); ++i) {
        auto* curve = static_cast<DrawingEntity*>(outline->At(i));
        if (curve && !curve->IsErased())
            AddOutlineCurve(curve);
        else if (curve)
            curve->DeleteThis(1);
    }
    outline->RemoveAll();
}

} // namespace

int16_t CollectRegionCandidates(DynArray* out) {
    out->RemoveAll();
    DynArray selected;
    CollectSelectedEntities(true, &selected);
    for (int i = 0; i < selected.GetCount(); ++i)
        AppendIfCurve(static_cast<DrawingEntity*>(selected.At(i)), out);
    if (out->GetCount() == 0 && gDrawing) {
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            DrawingEntity* e = node->entity;
            if (!e->IsPickable(false) || !WhollyInView(e))
                continue;
            if (e->GetFamily() == kCurveFamily) {
                out->Append(e);
            } else if (e->Kind() == kGroupKind) {
                DynArray members;
                CollectGroupMembers(e, &members, true, nullptr);
                for (int k = 0; k < members.GetCount(); ++k)
                    AppendIfCurve(static_cast<DrawingEntity*>(members.At(k)), out);
            }
        }
    }
    return out->GetCount() > 0 ? 1 : 0;
}

void FindRegion(const Vec3& point, DynArray* candidates, DynArray* outline) {
    CurveEntity* nearest = NearestCurveOf(candidates, point, kFarCandidate, nullptr, nullptr);
    if (!nearest)
        return;
    Vec3 start{0, 0, 0}, normal{0, 0, 1};
    nearest->Evaluate(1, 0, &start, nullptr);
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(normal);
    AcisPlanarRegion(candidates, point, &start, normal, outline);
}

int16_t RegionCovers(DrawingEntity* candidate, const DynArray* outline) {
    auto* along = dynamic_cast<CurveEntity*>(candidate);
    if (!along || !outline)
        return 0;
    for (int i = 0; i < outline->GetCount(); ++i) {
        auto* side = dynamic_cast<CurveEntity*>(static_cast<DrawingEntity*>(outline->At(i)));
        if (!side || side->IsErased())
            continue;
        bool covers = true;
        for (int k = 0; k <= 4 && covers; ++k) {
            Vec3 p, foot;
            if (!side->Evaluate(1, k / 4.0, &p, nullptr)) {
                covers = false;
                break;
            }
            foot = p;
            along->ClosestPoint(0, p, &foot, nullptr, nullptr);
            covers = PointDistance(p, foot) <= kCoverTolerance;
        }
        if (covers)
            return 1;
    }
    return 0;
}

void TrimToRegion(DynArray* candidates, DynArray* outline) {
    if (!outline || outline->GetCount() == 0)
        return;
    for (int i = 0; i < candidates->GetCount(); ++i) {
        auto* candidate = static_cast<DrawingEntity*>(candidates->At(i));
        if (!RegionCovers(candidate, outline))
            continue;
        candidate->Display(kDrawErase);
        candidate->RecordUndo(6, 1);
    }
    AddWholeOutline(outline);
}

void CopyRegionOutline(DynArray* outline) {
    if (outline)
        AddWholeOutline(outline);
}

int RegionCtrlHook(int arg) {
    const int32_t state = TrimToolCtrlState();
    if (arg == 0 && (state == -1 || state == 0)) {
        gRegionMode = 1;
    } else if (state != gRegionCtrlSeen) {
        gRegionCtrlSeen = state;
        gRegionMode = 2;
    }
    return 0;
}

int RegionShiftHook(int) {
    const int32_t state = TrimToolShiftState();
    if (state == -1) {
        ShowPrompt(1, 0, StringRef(kPromptRegion).GetString());
        return 0;
    }
    if (state == 0 || state == gRegionShiftSeen)
        return 0;
    gRegionShiftSeen = state;
    if (gSelection)
        gSelection->DeselectAll(true);
    if (gSnapManager)
        gSnapManager->SetMode(1);
    ShowPrompt(1, 0, StringRef(kPromptRegionBoxes).GetString());
    RunShiftBoxSelection();
    ShowPrompt(1, 0, StringRef(kPromptRegion).GetString());
    gRegionClearOnClick = 0;
    return 2;
}

int16_t RegionPickPreview(InputContext*, Vec3, int16_t code) {
    if (code == kPreviewPress && gRegionClearOnClick && gSelection)
        gSelection->DeselectAll(true);
    return 1;
}

void TrimRegionCommand() {
    ShiftHookScope shift(RegionShiftHook);
    CtrlHookScope ctrl(RegionCtrlHook);
    gRegionMode = 1;
    gRegionCtrlSeen = 0;
    gRegionShiftSeen = 0;
    if (gSelection)
        gSelection->DeselectAll(true);
    // Clicks inside a region must not jump to a curve or a point nearby.
    const bool snapWas = gSnapManager && gSnapManager->IsSnapEnabled(1);
    if (gSnapManager)
        gSnapManager->SetSnapEnabled(1, false);
    gRegionClearOnClick = 1;
    {
        HelpContextScope help(kHelpRegion);
        while (!gCommandState) {
            InputContext input(1, 1);
            input.callback = RegionPickPreview;
            input.showPointSquares = 0;
            ShowPrompt(1, 0, StringRef(kPromptRegion).GetString());
            input.Run(1);
            if (gCommandState || input.count < 1)
                continue;
            const Vec3 click = input.points[0];
            DynArray candidates;
            if (!CollectRegionCandidates(&candidates))
                continue;
            BeginUndo(StringRef(kUndoRegion).GetText());
            DynArray outline;
            FindRegion(click, &candidates, &outline);
            if (gSelection)
                gSelection->DeselectAll(true);
            if (gRegionMode == 2)
                CopyRegionOutline(&outline);
            else
                TrimToRegion(&candidates, &outline);
            DeletePieceList(&outline);
            EndUndo();
        }
    }
    if (gSnapManager)
        gSnapManager->SetSnapEnabled(1, snapWas);
    ctrl.Restore();
    shift.Restore();
}
