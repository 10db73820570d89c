// The boundary trim: picks, crossings with the boundaries, the choice of cut points and the piece rules.
#include "Curves/TrimBoundaries.h"

#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisSections.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveGeometry.h"
#include "Curves/CurveMethods.h"
#include "Curves/CurveServices.h"
#include "Curves/HelpContext.h"
#include "Curves/LineEntity.h"
#include "Curves/TrimCommon.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Solids/InfinitePlaneEntity.h"
#include "UserIo/InputContext.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cmath>

// Trims, extends or splits a picked curve where it crosses the selected boundaries. TrimSimple has
// the boundaries chosen, then repeats one pass per pick: the target is found, its crossings are
// gathered in a TrimHits, cut points are chosen from them, and the resulting pieces replace the
// curve by the rule of the current mode. Ctrl hooks can change gTrimMode during a pick, so the
// steps read the global and not the command's own mode. The first change of a pass opens one undo
// group that the later changes join, and the flag for it is cleared before the next pass.
int16_t gTrimMode = kTrimRemove;
int16_t gTrimUndoOpen = 0;
// Set and cleared by SplitCtrlHook and read by PrepareTrimPieces.
int16_t gSplitRecolour = 0;

namespace {

constexpr int kNearestSnapMode = 3;
constexpr int kFaceSnapMode = 5;
// Largest distance at which a crossing counts as lying on the curve; PieceUnderPick also uses it
// when there is no view to measure in.
constexpr double kMeetTolerance = 0.0001;

constexpr int kUndoTrim = 404;
constexpr int kTextNoBoundaries = 413;
constexpr int kCaptionNoBoundaries = 414;
constexpr int kTextDeleteWhole = 3257;
constexpr int kCaptionDeleteWhole = 3258;
constexpr int kTextNoPieces = 405;
constexpr int kCaptionTrim = 402;
constexpr int kTextSplitLinks = 401;
constexpr int kTextTrimLinks = 403;
constexpr int kPromptTrimToExtend = 409;
constexpr int kPromptExtendToTrim = 3256;
constexpr int kPromptSplitRecolour = 408;
constexpr int kPromptFirstPass = 410;   // 410 trim, 411 extend, 412 split
constexpr int kPromptBoundaries = 3033; // 3033 trim, 3034 extend, 3035 split
constexpr int32_t kHelpFirstMode = 179; // 179 trim, 180 extend, 181 split

// The last Ctrl press the trim hooks saw.
int32_t gTrimCtrlSeen = 0;

// The mode is an offset from the trim id, as it is for the prompts and the hook table, so the
// modes must keep the values 0 trim, 1 extend, 2 split.
int32_t TrimHelpId(int mode) {
    return kHelpFirstMode + std::clamp(mode, 0, 2);
}

// Only a line that passes this test is stretched in extend mode; both of its points are read and
// written there without further checks.
bool IsTwoPointLine(const CurveEntity* curve) {
    return curve && curve->Kind() == kTrimLineKind && curve->pointCount == 2 && curve->points;
}

// Serves as the direction of a line to be met with a plane, so it must not have zero length;
// without a usable view normal the Z axis stands in.
Vec3 TrimViewDirection() {
    if (gCurrentView && gCurrentView->viewNormal.Length() > 0)
        return gCurrentView->viewNormal;
    return Vec3{0, 0, 1};
}

// What links an entity has, as the trim sees them: 0 none that count, 1 some, 2 a link whose answer is the
// caller's (a kind 39 entity or a solid of subtype 237 made from it).
int TrimLinkState(DrawingEntity* entity) {
    if (!entity)
        return 0;
    const EntityLink* madeTo = nullptr;
    const EntityLink* madeFrom = nullptr;
    // Only the first link of each end is kept, and links of end 1 without an other entity are
    // passed over.
    for (const EntityLink* node = entity->links; node; node = node->next) {
        if (node->end == 1 && node->other && !madeTo)
            madeTo = node;
        else if (node->end == 2 && !madeFrom)
            madeFrom = node;
    }
    if (madeTo) {
        DrawingEntity* other = madeTo->other;
        // Tested before the erased state, so such an entity gives 2 even when it is erased.
        if (other->Kind() == 39 || (other->Kind() == 4 && other->attributes.subtype == 237))
            return 2;
        if (!other->IsErased())
            return 1;
    }
    // Reached also when the entity at the other end is erased; a link of end 2 counts only with no
    // flags set.
    if (madeFrom && madeFrom->flags == 0)
        return 1;
    return 0;
}

// Leaves gTrimUndoOpen set. The piece rules close the group themselves and TrimPickedTarget calls
// this again, which does nothing once no undo group is open.
void CloseTrimUndo() {
    if (gTrimUndoOpen && IsUndoOpen())
        EndUndo();
}

// A piece joins the drawing in the trimmed curve's place: the first one appended also takes over the
// curve's links, and a selected curve's pieces stay selected (so a trimmed boundary stays a boundary).
void AppendTrimPiece(CurveEntity* piece, CurveEntity* curve, bool first) {
    if (gDrawing)
        gDrawing->AddEntity(piece);
    // Only one piece can take the links over, hence the first flag. The pair is recorded before
    // the links are moved.
    if (first && TrimLinkState(curve) != 0) {
        if (gUndoList)
            gUndoList->RecordPair(curve, piece);
        ReplaceLinkTarget(curve, piece);
    }
    // Relies on PrepareTrimPieces having copied the selected attribute. Adding the pick does not
    // redraw, as the piece rules draw the piece themselves.
    if (piece->attributes.selected && gSelection) {
        PickRecord record;
        record.entity = piece;
        record.redrawOnAdd = 0;
        gSelection->AddPick(record, piece->attributes.selected, false);
    }
}

// The trimmed curve goes, kept for undo, out of the selection's records.
void DeleteTrimmedCurve(CurveEntity* curve) {
    // The object must outlive this call: the piece rules delete the curve first and
    // AppendTrimPiece still reads its links afterwards.
    OpenTrimUndo();
    curve->RecordUndo(6, 1);
    if (gSelection)
        gSelection->RemovePick(curve, -1);
}

// The stretch of a two-point line in extend mode: both ends pushed out by the size of the boundaries' box.
void ExtendLineToExtents(LineEntity* line) {
    OpenTrimUndo();
    line->RecordUndo(2, 0);
    // The line counts as selected just for the measuring, so that the box covers it together with
    // the boundaries; its own value is put back right after.
    const uint8_t was = line->attributes.selected;
    line->attributes.selected = 1;
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    ComputeDrawingExtents(3, x0, y0, z0, x1, y1, z1, 0);
    line->attributes.selected = was;
    // The box diagonal is enough, because no two points in the box lie farther apart. With corners
    // (0,0,0) and (30,40,0) the reach is 50, and a line from x = 0 to x = 10 comes to run from -50
    // to 60.
    const double reach = PointDistance(Vec3{x0, y0, z0}, Vec3{x1, y1, z1});
    Vec3 direction;
    // Taken before either end moves, so both ends are pushed along the same unit direction.
    ScaleToLength(direction, line->points[1] - line->points[0], 1.0);
    line->points[0] = line->points[0] - reach * direction;
    line->points[1] = line->points[1] + reach * direction;
    line->Regenerate();
}

// The stretched line gives back each end beyond which no crossing lies.
void RestoreLineEnds(LineEntity* line, const Vec3& start, const Vec3& end, TrimHits* hits) {
    bool before = false, beyond = false;
    for (int i = 0; i < hits->count; ++i) {
        Vec3 foot;
        // Measured on the line as it was before the stretch: below 0 lies before its start, above
        // 1 beyond its end. For a line from x = 0 to 10, a crossing at 25 gives 2.5, so the end
        // stays stretched and the start goes back.
        const double t = ProjectPointToLine(hits->points[i], start, end, foot);
        before = before || t < 0;
        beyond = beyond || t > 1;
    }
    if (before && beyond)
        return;
    if (!before)
        line->points[0] = start;
    if (!beyond)
        line->points[1] = end;
    line->Regenerate();
    // The parameters were taken on the stretched line and no longer fit once an end has moved
    // back. SelectTrimSplitPoints compares them with the pick's parameter, so both must refer to
    // the same line.
    for (int i = 0; i < hits->count; ++i)
        line->ClosestPoint(0, hits->points[i], nullptr, nullptr, &hits->params[i]);
}

// An arc lengthened to the crossing nearest the pick when that crossing lies on its extension.
void ExtendArcToBoundary(CircleEntity* arc, const Vec3& pick, TrimHits* hits) {
    // A practically full circle has no ends to lengthen.
    if (arc->GetSweepAngle() > 359.999 || hits->count == 0)
        return;
    Vec3 nearest;
    const int index = NearestPointIndex(pick, hits->points, hits->count, nearest);
    // All crossings but the one nearest the pick are dropped, so the later cut has a single point;
    // a negative index falls back to the first.
    hits->points[0] = hits->points[std::max(index, 0)];
    hits->params[0] = hits->params[std::max(index, 0)];
    hits->count = 1;
    double t = 0;
    // Measured on the extended arc, where 0 to 1 is the arc itself; a crossing in that range needs
    // no lengthening.
    arc->ClosestPoint(1, hits->points[0], nullptr, nullptr, &t);
    if (t >= 0 && t <= 1)
        return;
    Vec3 start, end;
    if (!arc->Evaluate(1, 0, &start, nullptr) || !arc->Evaluate(1, 1, &end, nullptr))
        return;
    // A copy, because the last call of this method writes its result into the same place in hits.
    const Vec3 target = hits->points[0];
    // The end nearer to the crossing in a straight line is the one that moves: 2 for the end of
    // the arc, 1 for its start, also when both are equally far.
    const int16_t moved = PointDistance(target, start) > PointDistance(target, end) ? 2 : 1;
    arc->Display(kDrawErase);
    OpenTrimUndo();
    arc->RecordUndo(7, 0);
    // The old shape must be recorded before TrimToPoint changes it.
    arc->RecordUndo(2, 0);
    arc->TrimToPoint(&target, moved);
    arc->Display(kDrawNormal);
    // The arc's parameter range has changed with its length, so the crossing and its parameter are
    // read again on the new arc.
    arc->ClosestPoint(0, target, &hits->points[0], nullptr, &hits->params[0]);
}

// The one curve selected, when exactly one entity is selected and it is a curve other than `except`.
CurveEntity* OnlySelectedCurve(const CurveEntity* except) {
    if (!gDrawing || CountSelectedEntities(1) != 1)
        return nullptr;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* e = node->entity;
        // The count above was exactly 1, so the first selected and pickable entity settles the
        // answer either way.
        if (e->attributes.selected && e->IsPickable(false))
            return e != except && e->GetFamily() == kTrimCurveFamily ? dynamic_cast<CurveEntity*>(e)
                                                                     : nullptr;
    }
    return nullptr;
}

// Every piece takes the trimmed curve's selection and looks (in split mode with Ctrl held, the current
// colour instead of its own).
void PrepareTrimPieces(DynArray* pieces, CurveEntity* curve) {
    // Must run before the piece rules, since AppendTrimPiece decides by the piece's selected
    // attribute whether it joins the selection.
    for (int i = 0; i < pieces->GetCount(); ++i) {
        auto* piece = static_cast<CurveEntity*>(pieces->At(i));
        CopyEntityProperties(curve, piece);
        piece->attributes.selected = curve->attributes.selected;
        if (gTrimMode == kTrimSplit && gSplitRecolour && gAppState) {
            RgbColor colour;
            gAppState->lineAttributes.GetColor(&colour);
            piece->SetColor(colour);
        }
    }
}

// The screen pixel of a point in the current view.
bool TrimScreenPixel(const Vec3& p, double* x, double* y) {
    if (!gCurrentView)
        return false;
    gCurrentView->WorldToScreenF(p.x, p.y, p.z, x, y);
    return true;
}

} // namespace

// Called ahead of each change instead of at the start of a pass, so a pick that changes nothing
// leaves no undo group behind.
void OpenTrimUndo() {
    if (gTrimUndoOpen)
        return;
    BeginUndo(StringRef(kUndoTrim).GetText());
    gTrimUndoOpen = 1;
}

void SelectTrimBoundaries(int mode) {
    // Entities selected before the command started serve as the boundaries, and no choice is asked
    // for.
    if (CountSelectedEntities(1) != 0 || !gSelection)
        return;
    ShowPrompt(1, 0, StringRef(uint32_t(kPromptBoundaries + std::clamp(mode, 0, 2))).GetString());
    SetHelpContext(TrimHelpId(mode));
    // One click or fence ends the choice, also one that catches nothing: the tool then says that it has
    // no boundaries instead of waiting for one.
    SelectRequest request = gSelection->defaultRequest;
    // Changed in a copy, so the selection's default request keeps its own value.
    request.picksWanted = 0;
    gSelection->SelectCandidates(request, 1);
    SetHelpContext(0);
}

DrawingEntity* PickTrimCurve(Vec3* pick) {
    if (gSnapManager) {
        // During the pick only the nearest-point snap is wanted, and the face snap is turned off
        // if it is on.
        gSnapManager->SelectOnlyMode(-kNearestSnapMode, false);
        if (gSnapManager->IsModeOn(kFaceSnapMode))
            gSnapManager->SetModeFlag(-kFaceSnapMode, true, false);
    }
    InputContext input(1, 1);
    input.showPointSquares = 0;
    input.Run(1);
    // Done before the cancel test below, so that the snap flags are synchronised on every way out.
    if (gSnapManager)
        gSnapManager->SyncModeFlags();
    if (gCommandState || input.count < 1)
        return nullptr;
    DrawingEntity* hit = input.lastSnapEntity;
    // The input's own last snapped entity comes first; the snap manager is asked only when there
    // is none.
    if (!hit && gSnapManager)
        hit = gSnapManager->GetSnappedEntity();
    *pick = input.points[0];
    if (!hit)
        return nullptr;
    if (hit->GetFamily() == kTrimCurveFamily) {
        auto* curve = dynamic_cast<CurveEntity*>(hit);
        if (!curve)
            return nullptr;
        // The pick is moved onto the curve, so parameters and distances taken from it later refer
        // to a point on it.
        Vec3 foot = *pick;
        curve->ClosestPoint(0, *pick, &foot, nullptr, nullptr);
        *pick = foot;
        return hit;
    }
    // A surface keeps the point as picked, and other families give no target.
    return hit->GetFamily() == kTrimSurfaceKind ? hit : nullptr;
}

DrawingEntity* PickTrimTarget(Vec3* pick, TrimHits* hits) {
    hits->count = 0;
    DrawingEntity* hit = PickTrimCurve(pick);
    if (!hit)
        return nullptr;
    // A pick without boundaries cuts nothing: the box says why, and the drawing stays as it is.
    if (CountSelectedEntities(1) == 0) {
        ShowTrimWarning(kTextNoBoundaries, kCaptionNoBoundaries);
        return nullptr;
    }
    // Uses gTrimMode, which Ctrl may have changed during the pick. In extend mode this can already
    // lengthen the curve, which TrimPickedTarget takes back if the user then refuses. A surface
    // keeps an empty list.
    if (hit->GetFamily() == kTrimCurveFamily)
        CollectTrimPoints(static_cast<CurveEntity*>(hit), gTrimMode, hits, *pick);
    return hit;
}

// Returns nonzero when the trim may go on. With ask 0 an entity with ordinary links is refused
// without a question, and for state 2 the caller's own ask value is the answer.
int16_t CheckTrimLinks(DrawingEntity* entity, int16_t ask, int mode) {
    const int state = TrimLinkState(entity);
    if (state == 0)
        return 1;
    if (state == 2)
        return ask;
    if (ask) {
        const bool split = mode == kTrimSplit;
        if (AskTrimQuestion(split ? kTextSplitLinks : kTextTrimLinks, kCaptionTrim)) {
            RedrawTrimWindow();
            // Taken away inside the pass's undo group, so that undoing the split brings them back.
            if (split) {
                OpenTrimUndo();
                entity->DetachLinks(true, false);
            }
            return 1;
        }
    }
    RedrawTrimWindow();
    return 0;
}

// Adds this boundary's crossings to those already in hits and returns 0 for none added, 1 for
// crossings on the curve, 2 when they came from the extension of an arc. A curve that is itself
// selected is not cut by itself.
int16_t IntersectWithBoundary(DrawingEntity* boundary, CurveEntity* curve, int mode, const Vec3&,
                              TrimHits* hits) {
    if (!boundary || !curve || boundary == curve)
        return 0;
    Vec3 found[kMaxCurveCrossings];
    int n = 0;
    bool marked = false;
    const int family = boundary->GetFamily();
    if (family == kTrimCurveFamily) {
        IntersectCurves(curve, boundary, 0, found, &n);
        // With fewer than two crossings on the arc itself, the search is repeated with its
        // extension, and that result replaces the first.
        if (curve->Kind() == kTrimCircleKind && mode == kTrimExtend && n < 2) {
            int m = 0;
            IntersectCurves(curve, boundary, 1, found, &m);
            n = m;
            marked = m >= 1;
            // A single crossing strictly inside the arc needs no lengthening: at parameter 0.4 the
            // mark is taken off and the result is 1, at 1.3 it stays and the result is 2.
            if (m == 1) {
                double t = 0;
                curve->ClosestPoint(1, found[0], nullptr, nullptr, &t);
                if (t > 0 && t < 1)
                    marked = false;
            }
        }
    } else if (family == kTrimPlaneFamily) {
        auto* plane = dynamic_cast<InfinitePlaneEntity*>(boundary);
        if (!plane || !plane->points || plane->pointCount < 1)
            return 0;
        // Goes in as the negated size of the array and is read back as the number found.
        int16_t count = -kMaxCurveCrossings;
        AcisCurvePlaneIntersections(curve, plane->points[0], plane->normal, found, &count);
        n = count;
    } else if (family == kTrimSolidKind || family == kTrimSurfaceKind) {
        int16_t count = 0;
        AcisIntersectCurveBody(boundary, curve, kMaxCurveCrossings, found, &count);
        n = count;
    } else {
        return 0;
    }
    // Turns a negative count into 0 and keeps the loop within the array.
    n = std::clamp(n, 0, kMaxCurveCrossings);
    // A crossing on the extension of an arc is measured on the whole circle.
    const int16_t footExtend = marked ? 1 : 0;
    bool processed = false;
    // hits fills up over all boundaries, so its own count limits the loop as well.
    for (int i = 0; i < n && hits->count < kMaxCurveCrossings; ++i) {
        Vec3 foot;
        double t = 0;
        curve->ClosestPoint(footExtend, found[i], &foot, nullptr, &t);
        if (PointDistance(foot, found[i]) > kMeetTolerance) {
            // Curves that cross only as seen in the view: the crossing is carried along the view onto the
            // curve's plane.
            Vec3 normal{0, 0, 1}, origin = found[i], onPlane;
            // The starting values describe a horizontal plane through the crossing and stand if
            // the curve supplies no plane of its own.
            GetCurvePlane(curve, &normal, &origin);
            IntersectLinePlane(onPlane, found[i], TrimViewDirection(), normal, origin);
            curve->ClosestPoint(footExtend, onPlane, &foot, nullptr, &t);
        }
        hits->points[hits->count] = foot;
        hits->params[hits->count] = t;
        ++hits->count;
        processed = true;
    }
    if (marked && processed)
        return 2;
    return processed ? 1 : 0;
}

void CollectTrimPoints(CurveEntity* curve, int mode, TrimHits* hits, const Vec3& pick) {
    hits->count = 0;
    if (!curve || !gDrawing)
        return;
    const bool stretch = mode == kTrimExtend && IsTwoPointLine(curve);
    Vec3 start, end;
    if (stretch) {
        // The real ends are kept before the stretch, since RestoreLineEnds needs them for
        // measuring and for putting an end back.
        start = curve->points[0];
        end = curve->points[1];
        ExtendLineToExtents(static_cast<LineEntity*>(curve));
    }
    bool arcBoundary = false;
    for (EntityListNode* node = gDrawing->head; node && hits->count < kMaxCurveCrossings; node = node->next) {
        DrawingEntity* boundary = node->entity;
        // The selected attribute is what makes an entity a boundary here.
        if (!boundary->attributes.selected || !boundary->IsPickable(false))
            continue;
        if (IntersectWithBoundary(boundary, curve, mode, pick, hits) == 2)
            arcBoundary = true;
    }
    if (mode != kTrimExtend)
        return;
    // Waits until all boundaries have been tried, because the crossing nearest the pick may belong
    // to the last of them.
    if (curve->Kind() == kTrimCircleKind && arcBoundary)
        ExtendArcToBoundary(static_cast<CircleEntity*>(curve), pick, hits);
    // Runs even when nothing was hit; both ends then return to where they were.
    if (stretch)
        RestoreLineEnds(static_cast<LineEntity*>(curve), start, end, hits);
}

// Chooses the cuts on either side of the picked parameter t and returns their number. The hits are
// sorted in place, and cuts needs room for all of them, because a split takes every one.
int SelectTrimSplitPoints(TrimHits* hits, double t, bool closed, int mode, Vec3* cuts) {
    const int n = hits->count;
    if (n <= 0)
        return 0;
    SortPointsByParameter(hits->params, hits->points, n);
    if (mode == kTrimSplit || n == 1) {
        std::copy(hits->points, hits->points + n, cuts);
        return n;
    }
    // Counts the crossings before the pick. With parameters 0.2, 0.5 and 0.9 and a pick at 0.6 it
    // is 2, and the cuts are those at 0.5 and 0.9.
    int below = 0;
    while (below < n && hits->params[below] < t)
        ++below;
    if (below > 0 && below < n) {
        cuts[0] = hits->points[below - 1];
        cuts[1] = hits->points[below];
        return 2;
    }
    // The pick lies before the first or after the last crossing. On a closed curve that stretch
    // runs through the seam, so it is bounded by both: at 0.2 and 0.9 for a pick at 0.1.
    if (closed) {
        cuts[0] = hits->points[0];
        cuts[1] = hits->points[n - 1];
        return 2;
    }
    // An open curve ends on the pick's side, so one cut will do: 0.9 for a pick at 0.95, 0.2 for
    // one at 0.1.
    cuts[0] = below == n ? hits->points[n - 1] : hits->points[0];
    return 1;
}

// Measures in screen pixels, so the result depends on the zoom, just as the pick does. Near a cut
// more than one piece can pass.
bool PieceUnderPick(CurveEntity* piece, const Vec3& pick) {
    Vec3 foot;
    if (!piece || !piece->ClosestPoint(0, pick, &foot, nullptr, nullptr))
        return false;
    double fx = 0, fy = 0, px = 0, py = 0;
    if (!TrimScreenPixel(foot, &fx, &fy) || !TrimScreenPixel(pick, &px, &py))
        return PointDistance(foot, pick) < kMeetTolerance;
    // A square window: a radius of 12 allows less than 6 pixels in each direction.
    const double half = (gSnapManager ? gSnapManager->hitRadius : 12) / 2.0;
    return std::fabs(fx - px) < half && std::fabs(fy - py) < half;
}

void TrimAtPoints(CurveEntity* curve, const Vec3& pick, TrimHits* hits) {
    if (!curve || !hits)
        return;
    if (gTrimMode == kTrimSplit) {
        // A split by a single selected curve is tried directly between the two curves, without the
        // collected crossings; if that gives no pieces, the general way below takes over.
        if (CurveEntity* cutter = OnlySelectedCurve(curve)) {
            DynArray pieces;
            if (TrimCurveAgainst(curve, cutter, &pieces) && pieces.GetCount() > 0) {
                PrepareTrimPieces(&pieces, curve);
                RedrawTrimWindow();
                curve->Display(kDrawErase);
                KeepAllPieces(&pieces, curve);
                return;
            }
            DeletePieceList(&pieces);
        }
    }
    // With no crossing there is nothing to cut off, so the only offer is to delete the whole
    // curve. The other modes leave the curve alone in that case.
    if (gTrimMode == kTrimRemove && hits->count == 0) {
        if (AskTrimQuestion(kTextDeleteWhole, kCaptionDeleteWhole)) {
            RedrawTrimWindow();
            curve->Display(kDrawErase);
            DeleteTrimmedCurve(curve);
            CloseTrimUndo();
        } else {
            RedrawTrimWindow();
        }
        return;
    }
    if (hits->count == 0 || gCommandState)
        return;
    double t = 0;
    // Measured on the curve as it is now, perhaps lengthened by CollectTrimPoints, to match the
    // parameters in hits.
    curve->ClosestPoint(0, pick, nullptr, nullptr, &t);
    Vec3 cuts[kMaxCurveCrossings];
    const int n = SelectTrimSplitPoints(hits, t, TrimCurveIsClosed(curve), gTrimMode, cuts);
    DynArray pieces;
    SplitCurveAtAllPoints(curve, cuts, n, &pick, &pieces);
    // Checked before anything is erased or deleted, so a failed cut leaves the curve in the
    // drawing.
    if (pieces.GetCount() == 0) {
        ShowTrimWarning(kTextNoPieces, kCaptionTrim);
        return;
    }
    // The pieces copy the curve's properties while it is still in place; the piece rules delete it
    // as their first step.
    PrepareTrimPieces(&pieces, curve);
    RedrawTrimWindow();
    curve->Display(kDrawErase);
    switch (gTrimMode) {
    case kTrimRemove:
        RemovePickedPiece(&pieces, curve, pick);
        break;
    case kTrimExtend:
        KeepPickedPiece(&pieces, curve, pick);
        break;
    default:
        KeepAllPieces(&pieces, curve);
        break;
    }
}

void RemovePickedPiece(DynArray* pieces, CurveEntity* curve, const Vec3& pick) {
    DeleteTrimmedCurve(curve);
    const int n = pieces->GetCount();
    std::vector<bool> dropped(static_cast<size_t>(n), false);
    bool first = true;
    for (int i = 0; i < n; ++i) {
        auto* piece = static_cast<CurveEntity*>(pieces->At(i));
        // Several pieces are judged by the pick. A single piece would mean removing everything, so
        // the user is asked instead.
        if (n > 1 && PieceUnderPick(piece, pick))
            dropped[size_t(i)] = true;
        else if (n == 1 && AskTrimQuestion(kTextDeleteWhole, kCaptionDeleteWhole))
            dropped[size_t(i)] = true;
        if (!dropped[size_t(i)]) {
            // The links go to the first piece that is kept, which need not be the first in the
            // list.
            AppendTrimPiece(piece, curve, first);
            first = false;
        }
    }
    for (int i = 0; i < n; ++i) {
        auto* piece = static_cast<CurveEntity*>(pieces->At(i));
        if (dropped[size_t(i)]) {
            // A dropped piece never joined the drawing, so it is deleted without an undo record.
            piece->DeleteThis(1);
        } else {
            piece->RecordUndo(4, 1);
            piece->Display(kDrawNormal);
        }
    }
    // By now each piece has joined the drawing or been deleted, so the list only lets go of its
    // pointers.
    pieces->RemoveAll();
    CloseTrimUndo();
}

void KeepPickedPiece(DynArray* pieces, CurveEntity* curve, const Vec3& pick) {
    DeleteTrimmedCurve(curve);
    bool first = true;
    for (int i = 0; i < pieces->GetCount(); ++i) {
        auto* piece = static_cast<CurveEntity*>(pieces->At(i));
        // The reverse of RemovePickedPiece: a piece away from the pick is deleted, and one under
        // it joins the drawing.
        if (!PieceUnderPick(piece, pick)) {
            piece->DeleteThis(1);
            continue;
        }
        AppendTrimPiece(piece, curve, first);
        first = false;
        piece->RecordUndo(4, 1);
        piece->Display(kDrawNormal);
    }
    pieces->RemoveAll();
    CloseTrimUndo();
}

void KeepAllPieces(DynArray* pieces, CurveEntity* curve) {
    DeleteTrimmedCurve(curve);
    for (int i = 0; i < pieces->GetCount(); ++i) {
        auto* piece = static_cast<CurveEntity*>(pieces->At(i));
        // With nothing dropped, the first piece in the list takes whatever links the curve still
        // has.
        AppendTrimPiece(piece, curve, i == 0);
        piece->RecordUndo(4, 1);
        piece->Display(kDrawNormal);
    }
    pieces->RemoveAll();
    CloseTrimUndo();
}

// Switches trim to extend while Ctrl is down. Argument 0 with state -1 or 0 is the release, which
// restores trim. A press acts once, because its state is remembered and the same value is ignored
// when the hook is called again.
int TrimCtrlHook(int arg) {
    const int32_t state = TrimToolCtrlState();
    if (arg == 0 && (state == -1 || state == 0)) {
        ShowPrompt(5, 0, String());
        gTrimMode = kTrimRemove;
        SetHelpContext(TrimHelpId(kTrimRemove));
    } else if (state != gTrimCtrlSeen) {
        gTrimCtrlSeen = state;
        gTrimMode = kTrimExtend;
        ShowPrompt(4, 0, StringRef(kPromptTrimToExtend).GetString());
        SetHelpContext(TrimHelpId(kTrimExtend));
    }
    return 0;
}

// The mirror of TrimCtrlHook: extend is the resting mode and Ctrl turns it into trim for as long
// as it is held.
int ExtendCtrlHook(int arg) {
    const int32_t state = TrimToolCtrlState();
    if (arg == 0 && (state == -1 || state == 0)) {
        gTrimMode = kTrimExtend;
        ShowPrompt(5, 0, String());
        SetHelpContext(TrimHelpId(kTrimExtend));
    } else if (state != gTrimCtrlSeen) {
        gTrimCtrlSeen = state;
        ShowPrompt(4, 0, StringRef(kPromptExtendToTrim).GetString());
        gTrimMode = kTrimRemove;
        SetHelpContext(TrimHelpId(kTrimRemove));
    }
    return 0;
}

// Here Ctrl leaves gTrimMode alone and only switches the recolouring of the pieces.
int SplitCtrlHook(int arg) {
    const int32_t state = TrimToolCtrlState();
    if (arg == 0 && (state == -1 || state == 0)) {
        gSplitRecolour = 0;
        ShowPrompt(5, 0, String());
    } else if (state != gTrimCtrlSeen) {
        gTrimCtrlSeen = state;
        gSplitRecolour = 1;
        ShowPrompt(4, 0, StringRef(kPromptSplitRecolour).GetString());
    }
    return 0;
}

void TrimPickedTarget(DrawingEntity* target, const Vec3& pick, TrimHits* hits, int mode) {
    if (!target || !hits)
        return;
    // The question follows the command's own mode, while the cutting below follows gTrimMode,
    // which Ctrl may have changed.
    if (CheckTrimLinks(target, 1, mode)) {
        if (target->GetFamily() == kTrimCurveFamily)
            TrimAtPoints(static_cast<CurveEntity*>(target), pick, hits);
        else if (target->GetFamily() == kTrimSurfaceKind)
            TrimSurfaceAtPick(target, pick, gTrimMode);
    } else if (gTrimUndoOpen && IsUndoOpen() && gUndoList) {
        // A curve stretched for the pick and then left alone is given back as it was.
        gUndoList->CloseList();
        // The open group is closed first and then undone. Clearing the flag afterwards keeps
        // CloseTrimUndo below from acting on a group that is gone.
        gUndoList->Undo(1, 2);
        gTrimUndoOpen = 0;
    }
    // Also closes a group left open when the target was lengthened but no piece rule ran. The
    // cleared flag makes the next change open a group of its own.
    CloseTrimUndo();
    gTrimUndoOpen = 0;
}

void TrimSimple(int mode) {
    mode = std::clamp(mode, 0, 2);
    SelectTrimBoundaries(mode);
    // Leaves before the selection mask or any hook is changed, so there is nothing to put back.
    if (gCommandState)
        return;
    HelpContextScope help(TrimHelpId(mode));
    // The pick takes curves, surfaces and solids while the command runs.
    KindMask savedMask{};
    if (gSelection) {
        // Saved here and put back after the loop; both times SetLastSelectRequest is called so
        // that the last request matches the default one.
        savedMask = gSelection->defaultRequest.kindMask;
        KindMask& live = gSelection->defaultRequest.kindMask;
        KindMask::Change(live, 1, 3);
        KindMask::Change(live, 15, 1);
        KindMask::Change(live, 4, 1);
        SetLastSelectRequest(gSelection->defaultRequest);
    }
    gSplitRecolour = 0;
    // A state remembered from an earlier command would make the first Ctrl press of this one look
    // already handled.
    gTrimCtrlSeen = 0;
    static ModifierHook const kCtrlHooks[3] = {TrimCtrlHook, ExtendCtrlHook, SplitCtrlHook};
    {
        ShiftHookScope shift(TrimBoxSelectShiftHook);
        CtrlHookScope ctrl;
        // The command goes on after the warning, and PickTrimTarget repeats it at a pick for as
        // long as nothing is selected.
        if (CountSelectedEntities(1) == 0)
            ShowTrimWarning(kTextNoBoundaries, kCaptionNoBoundaries);
        while (!gCommandState) {
            // Set again for each pass, because a Ctrl hook may have left the other mode in place;
            // the hook and prompt below are chosen by it.
            gTrimMode = int16_t(mode);
            shift.Install(TrimBoxSelectShiftHook);
            ctrl.Install(kCtrlHooks[gTrimMode]);
            // The mode's own prompt is the one to come back to when Ctrl goes up.
            ShowPrompt(1, 0, StringRef(uint32_t(kPromptFirstPass + gTrimMode)).GetString());
            if (gAppState && gAppState->ctrlTime > 0) {
                // Ctrl still held from the last pass: its temporary mode applies again.
                gAppState->ctrlTime += 10;
                // Must come after the hook of this mode is installed, as this call is meant to
                // reach it.
                gAppState->CallCtrlHook(1);
            }
            gTrimUndoOpen = 0;
            SetHelpContext(1);
            SetHelpContext(TrimHelpId(gTrimMode));
            Vec3 pick{0, 0, 0};
            TrimHits hits;
            DrawingEntity* target = PickTrimTarget(&pick, &hits);
            if (target && !gCommandState)
                TrimPickedTarget(target, pick, &hits, mode);
        }
        // Given back in the reverse order of their creation, before the selection mask is
        // restored.
        ctrl.Restore();
        shift.Restore();
    }
    if (gSelection) {
        gSelection->defaultRequest.kindMask = savedMask;
        SetLastSelectRequest(gSelection->defaultRequest);
    }
}
