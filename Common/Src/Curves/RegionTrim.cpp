// The region trim: candidates, the kernel's outline of the clicked region, and the trim or copy.
#include "Curves/RegionTrim.h"

#include "AcisGEI/AcisSrf.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveMethods.h"
#include "Curves/HelpContext.h"
#include "Curves/TrimCommon.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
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

#include <cmath>
#include <vector>

int16_t gRegionMode = 1;
int16_t gRegionClearOnClick = 1;

namespace {

constexpr int kPromptRegion = 5907;
constexpr int kUndoRegion = 5908;
constexpr int kPromptRegionBoxes = 5910;
constexpr int32_t kHelpRegion = 458;
constexpr double kCoverTolerance = 0.001;
constexpr double kFarCandidate = 1e7;
constexpr int kRegionSamples = 32;
constexpr double kRegionEndGap = 0.0001;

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
    if (e && e->GetFamily() == kTrimCurveFamily && !e->IsErased())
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

// Whether the outline encloses the point: its pieces with a loose end (dangling into or out of the area)
// are passed over, and a ray from the point in the outline's plane crosses what is left an odd number of
// times. The kernel gives the unbounded area's boundary too, which encloses nothing.
bool OutlineEnclosesPoint(const DynArray* outline, const Vec3& point, const Vec3& normal) {
    struct Piece {
        std::vector<Vec3> points;
        bool kept = true;
    };
    std::vector<Piece> pieces;
    for (int i = 0; i < outline->GetCount(); ++i) {
        auto* curve = dynamic_cast<CurveEntity*>(static_cast<DrawingEntity*>(outline->At(i)));
        if (!curve)
            continue;
        Piece piece;
        for (int k = 0; k <= kRegionSamples; ++k) {
            Vec3 p;
            if (curve->Evaluate(1, double(k) / kRegionSamples, &p, nullptr))
                piece.points.push_back(p);
        }
        if (piece.points.size() >= 2)
            pieces.push_back(piece);
    }
    auto endMeets = [&](size_t self, const Vec3& end) {
        if (PointDistance(pieces[self].points.front(), pieces[self].points.back()) <= kRegionEndGap)
            return true;
        for (size_t j = 0; j < pieces.size(); ++j)
            if (j != self && pieces[j].kept &&
                (PointDistance(end, pieces[j].points.front()) <= kRegionEndGap ||
                 PointDistance(end, pieces[j].points.back()) <= kRegionEndGap))
                return true;
        return false;
    };
    for (bool pruned = true; pruned;) {
        pruned = false;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i].kept &&
                (!endMeets(i, pieces[i].points.front()) || !endMeets(i, pieces[i].points.back()))) {
                pieces[i].kept = false;
                pruned = true;
            }
    }
    // The plane's axes: u across the normal, v = normal x u.
    Vec3 n = normal, u, v;
    if (n.Length() < 1e-12)
        n = Vec3{0, 0, 1};
    ScaleToLength(n, n, 1.0);
    ScaleToLength(u, std::fabs(n.x) < 0.9 ? Cross(n, Vec3{1, 0, 0}) : Cross(n, Vec3{0, 1, 0}), 1.0);
    v = Cross(n, u);
    int crossings = 0;
    for (const Piece& piece : pieces) {
        if (!piece.kept)
            continue;
        for (size_t k = 0; k + 1 < piece.points.size(); ++k) {
            const Vec3 a = piece.points[k] - point, b = piece.points[k + 1] - point;
            const double au = Dot(a, u), av = Dot(a, v), bu = Dot(b, u), bv = Dot(b, v);
            if ((av > 0) == (bv > 0))
                continue;
            // Where the segment meets the line v = 0; the ray runs along +u.
            if (au + (bu - au) * (0 - av) / (bv - av) > 0)
                ++crossings;
        }
    }
    return crossings % 2 == 1;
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
            if (e->GetFamily() == kTrimCurveFamily) {
                out->Append(e);
            } else if (e->Kind() == kTrimGroupKind) {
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
    const int before = outline->GetCount();
    AcisPlanarRegion(candidates, point, &start, normal, outline);
    if (outline->GetCount() > before && !OutlineEnclosesPoint(outline, point, normal)) {
        for (int i = outline->GetCount() - 1; i >= before; --i) {
            static_cast<DrawingEntity*>(outline->At(i))->DeleteThis(1);
            outline->RemoveAt(i);
        }
    }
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
