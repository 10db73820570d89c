// What the trim palette's tools share.
#include "Curves/TrimCommon.h"

#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/HelpContext.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDialogWindows.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Views/WindowTable.h"

#include <cmath>
#include <vector>

namespace {

// Gives the curve trimming tools their common steps: reading the modifier keys, showing prompts
// and boxes, selecting entities, and cutting curves into pieces. A tool usually builds a filter
// with CurveOnlyRequest, passes it to SelectForTrimTool and works on the list that comes back. The
// Shift hook and the box selection share two flags, which keep one press from being answered twice
// and one selection from starting inside another. Cut pieces are handed to the caller as loose
// entities, so the caller must either place them in the drawing or delete them.
constexpr int kBoxSelectPrompt = 891;
constexpr double kPieceEndGap = 0.0001;

// The Shift press the box selection last answered.
int32_t gTrimShiftSeen = 0;
// Set while the box selection runs, so that the hook does not start a second one inside it.
bool gTrimBoxSelecting = false;

// The sweep is compared with 359.999 rather than 360, so a circle whose sweep was rounded slightly
// short still counts as full.
bool IsFullCircle(CurveEntity* curve) {
    auto* circle = dynamic_cast<CircleEntity*>(curve);
    return circle && circle->GetSweepAngle() > 359.999;
}

bool IsFullEllipse(CurveEntity* curve) {
    auto* ellipse = dynamic_cast<EllipseEntity*>(curve);
    return ellipse && std::fabs(ellipse->endAngle - ellipse->startAngle) > 359.999;
}

// Whether the point lies on the piece away from its ends, where a split of the piece can take it.
bool InsidePiece(CurveEntity* piece, const Vec3& point) {
    Vec3 foot, start, end;
    if (!piece->ClosestPoint(0, point, &foot, nullptr, nullptr))
        return false;
    // A point further than 0.0001 from its foot is not on this piece at all, so the caller goes on
    // to the next piece.
    if (PointDistance(foot, point) > kPieceEndGap)
        return false;
    if (!piece->Evaluate(1, 0, &start, nullptr) || !piece->Evaluate(1, 1, &end, nullptr))
        return false;
    // A point at an end is refused because a cut there would leave a piece of practically no
    // length.
    return PointDistance(point, start) > kPieceEndGap && PointDistance(point, end) > kPieceEndGap;
}

} // namespace

int32_t TrimToolCtrlState() {
    return gAppState ? gAppState->ctrlTime : 0;
}

int32_t TrimToolShiftState() {
    return gAppState ? gAppState->shiftTime : 0;
}

void RedrawTrimWindow() {
    if (gAppState && gAppState->currentWindow >= 0)
        RefreshWindow(gAppState->currentWindow, 0);
}

void ShowTrimWarning(int text, int caption) {
    PumpPaintMessages();
    ShowMessageBox(1, StringRef(uint32_t(text)).GetString(), StringRef(uint32_t(caption)).GetString());
    RedrawTrimWindow();
}

bool AskTrimQuestion(int text, int caption) {
    PumpPaintMessages();
    return ShowMessageBox(2, StringRef(uint32_t(text)).GetString(),
                          StringRef(uint32_t(caption)).GetString()) != 0;
}

SelectRequest CurveOnlyRequest(int16_t wanted) {
    // The filter is a copy, so the changes below leave the selection's own default filter as it
    // was.
    SelectRequest request = gSelection ? gSelection->defaultRequest : SelectRequest();
    KindMask::Change(request.kindMask, 1, 3);
    KindMask::Change(request.kindMask, 8, 2);
    request.picksWanted = wanted;
    return request;
}

void RunShiftBoxSelection() {
    if (!gSelection || gTrimBoxSelecting)
        return;
    gTrimBoxSelecting = true;
    SelectRequest request = gSelection->defaultRequest;
    request.selectMode = 2;     // boxes add to the selection
    request.stopWithoutKey = 1; // until Shift goes up
    request.multiPickKey = 0;   // the Shift key is this loop's own
    request.picksWanted = 32000;
    request.maxPicks = 32000;
    gSelection->SelectCandidates(request, 1);
    gTrimBoxSelecting = false;
}

// Idle or just released clears the remembered press, so the next press counts as new. While Shift
// stays down its time stamp does not change, and the comparison with gTrimShiftSeen keeps the same
// press from starting a second selection.
int TrimBoxSelectShiftHook(int) {
    const int32_t state = TrimToolShiftState();
    if (state == -1 || state == 0) {
        gTrimShiftSeen = 0;
        ShowPrompt(5, 0, String());
        return 0;
    }
    if (state == gTrimShiftSeen || gTrimBoxSelecting)
        return 0;
    // Remembered before the selection runs, since the hook can be called again while that
    // selection is still going on.
    gTrimShiftSeen = state;
    if (gSnapManager)
        gSnapManager->SetMode(1);
    ShowPrompt(4, 0, StringRef(kBoxSelectPrompt).GetString());
    RunShiftBoxSelection();
    ShowPrompt(5, 0, String());
    return 2;
}

// The first cut depends on the kind of curve, and the points left over are then placed piece by
// piece. With four points on an open spline, the first two give pieces A, B and C; the third
// splits C into C1 and C2, and the fourth splits C2, which makes five. The curve itself is never
// deleted here; that is left to the caller.
int SplitCurveAtAllPoints(CurveEntity* curve, const Vec3* points, int n, const Vec3* pick, DynArray* pieces) {
    if (!curve || !points || n < 1 || !pieces)
        return 0;
    const int before = pieces->GetCount();
    DynArray made;
    int next = 0;
    if (IsFullEllipse(curve)) {
        // One point on a closed curve opens it without dividing it, so nothing is made.
        if (n < 2)
            return 0;
        // The split is told of two points but gets an array of three, because for a full ellipse
        // the side point is read from behind the cuts.
        const Vec3 three[3] = {points[0], points[1], pick ? *pick : points[0]};
        curve->SplitAtPoints(three, 2, &made);
        next = 2;
    } else if (IsFullCircle(curve)) {
        if (n < 2)
            return 0;
        curve->SplitAtPoints(points, 2, &made);
        next = 2;
    } else if (dynamic_cast<CircleEntity*>(curve)) {
        // An arc takes every point at once.
        curve->SplitAtPoints(points, int16_t(n), &made);
        next = n;
    } else {
        next = n >= 2 ? 2 : 1;
        curve->SplitAtPoints(points, int16_t(next), &made);
    }
    if (made.GetCount() == 0)
        return 0;
    std::vector<CurveEntity*> chain;
    for (int i = 0; i < made.GetCount(); ++i)
        chain.push_back(static_cast<CurveEntity*>(made.At(i)));
    // The points left are taken one at a time by the piece they lie on; a point on no piece (at a cut
    // already made) is passed over.
    for (int k = next; k < n; ++k) {
        for (size_t i = 0; i < chain.size(); ++i) {
            if (!InsidePiece(chain[i], points[k]))
                continue;
            DynArray two;
            chain[i]->SplitAtPoints(&points[k], 1, &two);
            if (two.GetCount() == 2) {
                // The two halves take the place of the piece they came from, so the chain stays in
                // order along the curve. The old piece was made here and belongs to nobody else,
                // so it is deleted.
                chain[i]->DeleteThis(1);
                chain[i] = static_cast<CurveEntity*>(two.At(0));
                chain.insert(chain.begin() + long(i) + 1, static_cast<CurveEntity*>(two.At(1)));
            } else {
                DeletePieceList(&two);
            }
            // Each point cuts one piece at most, and the chain may just have grown, so the search
            // ends here.
            break;
        }
    }
    for (CurveEntity* piece : chain)
        pieces->Append(piece);
    // The list may have held entries before the call, so only the growth is reported.
    return pieces->GetCount() - before;
}

CurveEntity* NearestCurveOf(const DynArray* curves, const Vec3& point, double limit, Vec3* foot,
                            double* distance) {
    CurveEntity* nearest = nullptr;
    double best = limit;
    for (int i = 0; curves && i < curves->GetCount(); ++i) {
        auto* curve = dynamic_cast<CurveEntity*>(static_cast<DrawingEntity*>(curves->At(i)));
        if (!curve)
            continue;
        Vec3 on = point;
        curve->ClosestPoint(0, point, &on, nullptr, nullptr);
        const double d = PointDistance(point, on);
        // Strictly nearer, so of two curves at the same distance the earlier in the list wins, and
        // one exactly at the limit is not taken.
        if (d < best) {
            best = d;
            nearest = curve;
            if (foot)
                *foot = on;
        }
    }
    if (distance)
        *distance = best;
    return nearest;
}

// True does not promise a selection: the list can be empty, and callers check its count. It is
// also emptied first, so a false return never leaves the entities of an earlier round in it.
bool SelectForTrimTool(SelectRequest& filter, int prompt, int32_t helpId, DynArray* selected) {
    selected->RemoveAll();
    if (!gSelection)
        return false;
    ShowPrompt(1, 0, StringRef(uint32_t(prompt)).GetString());
    SetHelpContext(helpId);
    gSelection->SelectCandidates(filter, 1);
    if (gCommandState)
        return false;
    CollectSelectedEntities(true, selected);
    return true;
}

void DeletePieceList(DynArray* pieces) {
    if (!pieces)
        return;
    for (int i = 0; i < pieces->GetCount(); ++i)
        if (auto* piece = static_cast<DrawingEntity*>(pieces->At(i)))
            piece->DeleteThis(1);
    // Emptied so that no deleted pointers stay behind; a second call on the same list then does
    // nothing.
    pieces->RemoveAll();
}

// Only the positions of the two ends count, so a spline whose ends meet is closed just as a full
// circle is. A null curve, or one whose ends cannot be evaluated, counts as open.
bool TrimCurveIsClosed(CurveEntity* curve) {
    Vec3 start, end;
    if (!curve || !curve->Evaluate(1, 0, &start, nullptr) || !curve->Evaluate(1, 1, &end, nullptr))
        return false;
    return PointDistance(start, end) <= kPieceEndGap;
}

// Each default is a round number in its own unit, not a conversion of the others: with 10, 1 and
// 0.5, a millimetre drawing gets 10 mm, about 0.394 inches, and an inch drawing gets 0.5.
double TrimUnitDefault(double millimetres, double centimetres, double inches) {
    switch (GetDrawingUnit()) {
    case kUnitMillimetre:
        return UnitToInches(millimetres, kUnitMillimetre);
    case kUnitCentimetre:
        return UnitToInches(centimetres, kUnitCentimetre);
    default:
        return inches;
    }
}
