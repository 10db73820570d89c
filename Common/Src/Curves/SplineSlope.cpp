// The "SplineModSlope" command of the spline palette and its five modes.
#include "Curves/SplineSlope.h"

#include "AcisGEI/AcisFace.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveMethods.h"
#include "Curves/HelpContext.h"
#include "Curves/NurbDataClass.h"
#include "Curves/TrimCommon.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/SysFrame.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/DialogValues.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <algorithm>
#include <cmath>

namespace {

// Edits the slope vectors of a picked curve. SplineModSlopeCommand loops over picks and hands the
// curve, mode, hit vertices and pick point to ApplySlopeMode, which records undo, erases the
// curve, lets the mode's helper move points, then regenerates and redraws. The helpers rely on two
// point layouts. With s = slopeStart, a through-point spline holds its points at 0 ... s - 1 and
// its slope tips at s and s + 1; an anchor-and-handle spline holds n anchors, then their n
// handles. Tips and handles are stored as positions, so a slope vector is the tip minus its point.
constexpr int kSlopeNurbKind = 16, kSlopeBSplineKind = 17;
constexpr uint16_t kCursorSlopePick = 170;
constexpr uint8_t kSlopeThrough = 1, kSlopeControl = 3, kSlopeHandles = 4;
constexpr int kUndoSlope = 370, kPromptReference = 361, kPromptReferencePoint = 362, kPromptAngle = 363;
// String numbers indexed by the mode, so the order must follow SlopeMode. Entry 0, no mode chosen,
// shares the prompt of mode 1.
constexpr int kModePrompts[6] = {366, 366, 367, 368, 369, 4132};
constexpr int32_t kHelpReferencePoint = 87;

bool IsKind(DrawingEntity* curve, int kind, uint8_t subtype) {
    return curve && curve->Kind() == kind && curve->attributes.subtype == subtype;
}

// Falls back to the world X and Z axes when there is no current coordinate system. Mode 4 measures
// the angle it offers from these axes and SetHandleAngle applies the entered one from them, so
// both must keep using this function.
void WorkPlaneAxes(Vec3* x, Vec3* z) {
    *x = Vec3{1, 0, 0};
    *z = Vec3{0, 0, 1};
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(*x);
        gCurrentCoordSystem->GetZAxis(*z);
    }
}

// The unit tangent of the curve at its point nearest to p.
Vec3 TangentNear(CurveEntity* curve, const Vec3& p) {
    Vec3 nearest, tangent{0, 0, 0};
    double t = 0;
    // The tangent found here is kept as a fallback for when the evaluation at t fails. If neither
    // gives a usable length the near-zero vector is returned as it is, and callers have to test
    // for that before normalising.
    curve->ClosestPoint(0, p, &nearest, &tangent, &t);
    Vec3 point;
    if (curve->Evaluate(2, t, &point, &tangent) && tangent.Length() > 1e-14)
        return UnitVector(tangent);
    return tangent.Length() > 1e-14 ? UnitVector(tangent) : tangent;
}

// Half the point array, as anchors and handles come in pairs: 8 points are 4 anchors, with the
// handle of anchor i at 4 + i. Zero without a point array, which makes the index checks of the
// callers fail.
int32_t AnchorCount(BSplineEntity* spline) {
    return spline->points ? spline->pointCount / 2 : 0;
}

// The handle of anchor i made the anchor plus the tangent at half its neighbour distance.
void PlaceHandle(BSplineEntity* spline, int32_t i, const Vec3& tangent) {
    const int32_t n = AnchorCount(spline);
    // A tangent without direction leaves the handle where it is; this is also how a failed
    // TangentThrough ends.
    if (tangent.Length() < 1e-14)
        return;
    Vec3 along;
    // The length of the tangent does not matter, just its direction. With a neighbour distance of
    // 6 and the tangent (0, 2, 0), the handle lands at the anchor plus (0, 3, 0).
    ScaleToLength(along, tangent, spline->NeighbourDistance(i) / 2);
    spline->points[n + i] = spline->points[i] + along;
}

// The tangent at the middle anchor of a through-point spline through the three anchors with the given
// explicit end tangents (a null tangent leaves that end free).
Vec3 TangentThrough(const Vec3* anchors, int32_t count, const Vec3* startTangent, const Vec3* endTangent,
                    const Vec3& at) {
    // A temporary spline does the fitting, so the caller's curve is not touched. It has to be
    // deleted on the way out, after its tangent has been copied.
    BSplineEntity* aux = nullptr;
    if (!MakeBSplineThroughPoints(anchors, count, 1, &aux) || !aux)
        return Vec3{0, 0, 0};
    const int32_t s = aux->slopeStart;
    // Both slope tips, s and s + 1, must lie inside the point array before either is written.
    if (s > 0 && s + 1 < aux->pointCount && (startTangent || endTangent)) {
        if (!aux->hasSlopeStatus)
            aux->InitSlopeStatus();
        if (startTangent) {
            // Slope tips are positions, so the tangent is added to the end point. Setting the
            // status marks the slope as explicit, and Regenerate below then refits the curve with
            // it.
            aux->points[s] = aux->points[0] + *startTangent;
            aux->slopeStatus[0] = 1;
        }
        if (endTangent) {
            aux->points[s + 1] = aux->points[s - 1] + *endTangent;
            aux->slopeStatus[1] = 1;
        }
        aux->Regenerate();
    }
    const Vec3 tangent = TangentNear(aux, at);
    aux->DeleteThis(1);
    return tangent;
}

// Recomputes one handle from its neighbourhood: the curve's present tangents at the adjacent
// anchors are held fixed, a small spline is fitted between them, and its tangent at anchor i gives
// the new direction. The first and last anchor have one neighbour, so two points are fitted with
// the near end left free.
void ResetHandle(BSplineEntity* spline, int32_t i) {
    const int32_t n = AnchorCount(spline);
    const Vec3* p = spline->points;
    if (n < 2 || i < 0 || i >= n)
        return;
    Vec3 tangent;
    if (i > 0 && i < n - 1) {
        const Vec3 before = TangentNear(spline, p[i - 1]), after = TangentNear(spline, p[i + 1]);
        const Vec3 three[3] = {p[i - 1], p[i], p[i + 1]};
        tangent = TangentThrough(three, 3, &before, &after, p[i]);
    } else if (i == 0) {
        const Vec3 after = TangentNear(spline, p[1]);
        tangent = TangentThrough(p, 2, nullptr, &after, p[0]);
    } else {
        const Vec3 before = TangentNear(spline, p[n - 2]);
        tangent = TangentThrough(p + n - 2, 2, &before, nullptr, p[n - 1]);
    }
    PlaceHandle(spline, i, tangent);
    // Regenerating here matters when several anchors are reset in turn, because the next call
    // measures its neighbour tangents on this curve.
    spline->Regenerate();
}

// Mode 2's new direction: the picked curve's tangent (turned to the current vector's side) or the
// picked face's parameter direction more nearly along it (turned against it), at its length.
bool PickReferenceDirection(const Vec3& current, Vec3* result) {
    if (!gSelection)
        return false;
    SelectRequest any = gSelection->defaultRequest;
    any.picksWanted = 1;
    DynArray picked;
    // The edited curve is still selected from the command's own pick, so the selection is emptied
    // before the reference is asked for, and again once it has been collected.
    gSelection->DeselectAll(true);
    ShowPrompt(1, 0, StringRef(kPromptReference).GetString());
    gSelection->SelectCandidates(any, 1);
    if (gCommandState)
        return false;
    CollectSelectedEntities(true, &picked);
    gSelection->DeselectAll(true);
    if (picked.GetCount() == 0)
        return false;
    auto* reference = static_cast<DrawingEntity*>(picked.At(0));
    ShowPrompt(1, 0, StringRef(kPromptReferencePoint).GetString());
    SetHelpContext(kHelpReferencePoint);
    InputContext input(1, 1);
    input.Run(1);
    SetHelpContext(1);
    if (gCommandState || input.count < 1)
        return false;
    // The result keeps the length of the current vector, so a vector of no length cannot be
    // redirected and the edit is dropped.
    const double length = current.Length();
    if (length < 1e-14)
        return false;
    Vec3 direction{0, 0, 0};
    const int family = reference->GetFamily();
    if (family == 1) {
        direction = TangentNear(static_cast<CurveEntity*>(reference), input.points[0]);
        // A curve's tangent sign depends on the way the curve runs. Flipping it when the dot
        // product is negative keeps the slope from turning back on itself.
        if (Dot(direction, current) < 0)
            direction = -1.0 * direction;
    } else if (family == 15 || family == 4) {
        const double at[3] = {input.points[0].x, input.points[0].y, input.points[0].z};
        Vec3 closest, du, dv;
        AcisClosestPointOnFace(reference, at, -1, &closest, &du, &dv);
        // Both parameter directions are drawn at the slope's length, to show the two candidates on
        // the face.
        DrawDirectionArrow(closest, du, length);
        DrawDirectionArrow(closest, dv, length);
        if (du.Length() >= 0.0001 || dv.Length() >= 0.0001) {
            const Vec3 unit = UnitVector(current);
            const double alongU = du.Length() > 0 ? std::fabs(Dot(UnitVector(du), unit)) : 0;
            const double alongV = dv.Length() > 0 ? std::fabs(Dot(UnitVector(dv), unit)) : 0;
            // Absolute cosines are compared, and a tie goes to dv. For current = (0, 0, 2), du =
            // (1, 0, 0) and dv = (0, 0.6, 0.8) they are 0 and 0.8, so dv is taken; it points along
            // current and is turned to (0, -0.6, -0.8), and scaling to length 2 gives (0, -1.2,
            // -1.6).
            direction = UnitVector(alongU > alongV ? du : dv);
            if (Dot(direction, current) > 0)
                direction = -1.0 * direction;
        } else if (dv.Length() > 0.00001) {
            direction = dv;
        }
    }
    if (direction.Length() < 1e-14)
        return false;
    ScaleToLength(*result, direction, length);
    return true;
}

} // namespace

// With s = 4, vertices 0 and 4 select the start, 3 and 5 the end, and 1 or 2 neither. An end is
// listed once even if both its point and its tip were hit.
std::vector<int> PickedThroughEnds(BSplineEntity* spline, const std::vector<int32_t>& vertices,
                                   const Vec3& pick) {
    std::vector<int> ends;
    const int32_t s = spline->slopeStart;
    auto add = [&](int end) {
        if (std::find(ends.begin(), ends.end(), end) == ends.end())
            ends.push_back(end);
    };
    for (int32_t v : vertices) {
        if (v == 0 || v == s)
            add(0);
        else if (v == s - 1 || v == s + 1)
            add(1);
    }
    // The nearest-point rule applies when no vertex was hit at all. Hitting just interior points
    // yields an empty list, which callers must handle.
    if (vertices.empty()) {
        double t = 0;
        spline->ClosestPoint(0, pick, nullptr, nullptr, &t);
        add(t < 0.5 ? 0 : 1);
    }
    return ends;
}

std::vector<int32_t> PickedAnchors(BSplineEntity* spline, const std::vector<int32_t>& vertices,
                                   const Vec3& pick) {
    std::vector<int32_t> anchors;
    const int32_t n = AnchorCount(spline);
    for (int32_t v : vertices) {
        // With 4 anchors, vertex 6 is the handle of anchor 2, so hitting 2 and 6 together still
        // selects anchor 2 once. Without the duplicate check ReverseHandles would flip that handle
        // twice and leave it unchanged.
        const int32_t anchor = v >= n ? v - n : v;
        if (anchor >= 0 && anchor < n && std::find(anchors.begin(), anchors.end(), anchor) == anchors.end())
            anchors.push_back(anchor);
    }
    if (vertices.empty()) {
        // Serves as a distance limit too: an anchor 100000 or more from the pick is not chosen. Of
        // equally near anchors the lowest index wins.
        double best = 100000;
        int32_t nearest = -1;
        for (int32_t i = 0; i < n; ++i) {
            const double d = PointDistance(spline->points[i], pick);
            if (d < best)
                best = d, nearest = i;
        }
        if (nearest >= 0)
            anchors.push_back(nearest);
    }
    return anchors;
}

// Needs at least two through points and both slope tips in the array, otherwise nothing is
// changed. The caller regenerates the curve.
bool ReverseEndSlopes(BSplineEntity* spline, const std::vector<int>& ends) {
    const int32_t s = spline->slopeStart;
    if (!spline->points || s < 2 || s + 1 >= spline->pointCount)
        return false;
    if (!spline->hasSlopeStatus)
        spline->InitSlopeStatus();
    for (int end : ends) {
        const Vec3 at = spline->points[end == 0 ? 0 : s - 1];
        Vec3& slope = spline->points[s + end];
        // Reflection keeps the length and flips the direction: an end point (2, 0, 0) with its tip
        // at (5, 1, 0) gets the tip (-1, -1, 0). Setting the status makes the reversed slope
        // explicit.
        slope = 2.0 * at - slope;
        spline->slopeStatus[end] = 1;
    }
    return !ends.empty();
}

bool ReverseHandles(BSplineEntity* spline, const std::vector<int32_t>& anchors) {
    const int32_t n = AnchorCount(spline);
    for (int32_t i : anchors)
        spline->points[n + i] = 2.0 * spline->points[i] - spline->points[n + i];
    return !anchors.empty();
}

void SetEndSlopeAngle(BSplineEntity* spline, int end, double angle) {
    spline->SetSlopeAngle(spline->slopeStart + end, angle);
}

void SetHandleAngle(BSplineEntity* spline, int32_t anchor, double angle) {
    const int32_t n = AnchorCount(spline);
    if (anchor < 0 || anchor >= n)
        return;
    Vec3 x, z;
    WorkPlaneAxes(&x, &z);
    ::Transform turn;
    // The X axis is turned, not the old handle, so the angle is absolute and the old direction is
    // discarded. At 180 degrees with the default axes, a handle 3 long ends at the anchor plus
    // (-3, 0, 0).
    MakeRotationAboutLine(Vec3{0, 0, 0}, z, angle, turn);
    Vec3 direction, along;
    turn.ApplyToPoint(direction, x);
    ScaleToLength(along, direction, PointDistance(spline->points[n + anchor], spline->points[anchor]));
    spline->points[n + anchor] = spline->points[anchor] + along;
}

// For a through-point spline or a curve edited by its end legs k is 0 for the start and 1 for the
// end; for an anchor-and-handle spline it is the anchor index. Vectors at both ends point the way
// the curve runs, which SetSlopeVector relies on.
Vec3 CurrentSlopeVector(DrawingEntity* curve, int k) {
    const Vec3* p = curve->points;
    const int32_t m = curve->pointCount;
    if (!p || m < 2)
        return Vec3{0, 0, 0};
    if (IsKind(curve, kSlopeBSplineKind, kSlopeThrough)) {
        auto* spline = static_cast<BSplineEntity*>(curve);
        const int32_t s = spline->slopeStart;
        Vec3 point, tangent;
        // The direction is evaluated on the curve itself and just the length comes from the stored
        // tip. A zero vector means there is no slope to start from, and PickReferenceDirection
        // then refuses the edit.
        if (s < 2 || !spline->Evaluate(2, k == 0 ? 0 : 1, &point, &tangent) || tangent.Length() < 1e-14)
            return Vec3{0, 0, 0};
        Vec3 v;
        ScaleToLength(v, tangent, PointDistance(p[k == 0 ? 0 : s - 1], p[s + k]));
        return v;
    }
    if (IsKind(curve, kSlopeBSplineKind, kSlopeHandles))
        return p[m / 2 + k] - p[k];
    return k == 0 ? p[1] - p[0] : p[m - 1] - p[m - 2];
}

// Takes k and v in the sense CurrentSlopeVector uses and expects a curve with points. It moves a
// point without regenerating; ApplySlopeMode does that afterwards.
void SetSlopeVector(DrawingEntity* curve, int k, const Vec3& v) {
    Vec3* p = curve->points;
    const int32_t m = curve->pointCount;
    if (IsKind(curve, kSlopeBSplineKind, kSlopeThrough)) {
        auto* spline = static_cast<BSplineEntity*>(curve);
        const int32_t s = spline->slopeStart;
        if (!spline->hasSlopeStatus)
            spline->InitSlopeStatus();
        p[s + k] = p[k == 0 ? 0 : s - 1] + v;
        spline->slopeStatus[k] = 1;
    } else if (IsKind(curve, kSlopeBSplineKind, kSlopeHandles)) {
        p[m / 2 + k] = p[k] + v;
    } else {
        const int32_t inner = k == 0 ? 1 : m - 2;
        // At the end the leg runs from the inner point to the last one, hence the subtraction: a
        // last point (10, 0, 0) and v = (2, 0, 0) put the inner point at (8, 0, 0).
        p[inner] = k == 0 ? p[0] + v : p[m - 1] - v;
        if (curve->Kind() == kSlopeNurbKind) {
            // A NURB curve holds its control points a second time in nurbData, and both copies
            // must agree. The count check ensures that the index means the same point in both
            // arrays.
            NurbDataClass* data = static_cast<ACurveEntity*>(curve)->nurbData;
            if (data && data->controlPoints && data->controlPointCount == m)
                data->controlPoints[inner] = p[inner];
        }
    }
}

void DefaultHandleLengths(BSplineEntity* spline, const std::vector<int32_t>& vertices) {
    const int32_t n = AnchorCount(spline);
    for (int32_t v : vertices) {
        // Anchor 0 is skipped when hit directly, but its handle at index n still reaches it.
        if (v <= 0)
            continue;
        const int32_t i = v >= n ? v - n : v;
        if (i < n)
            PlaceHandle(spline, i, spline->points[n + i] - spline->points[i]);
    }
}

void ResetAllHandles(BSplineEntity* spline) {
    const int32_t n = AnchorCount(spline);
    if (n < 2)
        return;
    BSplineEntity* aux = nullptr;
    if (!MakeBSplineThroughPoints(spline->points, n, 1, &aux) || !aux)
        return;
    // The tangents all come from the temporary spline, so moving one handle does not influence the
    // direction of the next.
    for (int32_t i = 0; i < n; ++i)
        PlaceHandle(spline, i, TangentNear(aux, spline->points[i]));
    aux->DeleteThis(1);
    spline->Regenerate();
}

void ApplySlopeMode(DrawingEntity* curve, int16_t mode, const std::vector<int32_t>& vertices,
                    const Vec3& pick) {
    if (!curve || !curve->points)
        return;
    BeginUndo(StringRef(kUndoSlope).GetText());
    // Recorded before a mode moves points, so that undo holds the old geometry. The group is
    // closed before modes 2 and 4 ask the user for anything.
    curve->RecordUndo(7, 0);
    EndUndo();
    const bool through = IsKind(curve, kSlopeBSplineKind, kSlopeThrough);
    const bool handles = IsKind(curve, kSlopeBSplineKind, kSlopeHandles);
    const bool legs = IsKind(curve, kSlopeBSplineKind, kSlopeControl) || IsKind(curve, kSlopeNurbKind, 20);
    // Use this pointer just where through or handles is true; for a NURB curve the cast does not
    // describe the object.
    auto* spline = static_cast<BSplineEntity*>(curve);
    bool changed = false;
    curve->Display(kDrawErase);
    switch (mode) {
    case kSlopeReset:
        if (through) {
            const int32_t s = spline->slopeStart;
            for (int32_t v : vertices)
                spline->ClearSlope(v == 0 ? s : v == s - 1 ? s + 1 : v, false);
            changed = true;
        } else if (handles) {
            if (vertices.empty())
                ResetAllHandles(spline);
            else
                for (int32_t i : PickedAnchors(spline, vertices, pick))
                    ResetHandle(spline, i);
            changed = true;
        }
        break;
    case kSlopeFromEntity:
        if (through || handles || legs) {
            int k = 0;
            if (through) {
                const std::vector<int> ends = PickedThroughEnds(spline, vertices, pick);
                k = ends.empty() ? 0 : ends[0];
            } else if (handles) {
                const std::vector<int32_t> anchors = PickedAnchors(spline, vertices, pick);
                // This leaves the switch, not the function, so the curve erased above is still
                // drawn again below. The same holds for the breaks in the angle mode.
                if (anchors.empty())
                    break;
                k = anchors[0];
            } else {
                double t = 0;
                static_cast<CurveEntity*>(curve)->ClosestPoint(0, pick, nullptr, nullptr, &t);
                // A hit vertex decides by which half of the points it is in: of 6 control points,
                // 0 ... 2 mean the start and 3 ... 5 the end. Without one, the parameter nearest
                // the pick decides.
                k = vertices.empty() ? (t < 0.5 ? 0 : 1) : (vertices[0] < curve->pointCount / 2 ? 0 : 1);
            }
            Vec3 v;
            if (PickReferenceDirection(CurrentSlopeVector(curve, k), &v)) {
                SetSlopeVector(curve, k, v);
                changed = true;
            }
        }
        break;
    case kSlopeReverse:
        if (through)
            changed = ReverseEndSlopes(spline, PickedThroughEnds(spline, vertices, pick));
        else if (handles)
            changed = ReverseHandles(spline, PickedAnchors(spline, vertices, pick));
        break;
    case kSlopeAngle:
        if (through || handles) {
            const std::vector<int> ends =
                through ? PickedThroughEnds(spline, vertices, pick) : std::vector<int>();
            const std::vector<int32_t> anchors =
                handles ? PickedAnchors(spline, vertices, pick) : std::vector<int32_t>();
            if (ends.empty() && anchors.empty())
                break;
            Vec3 x, z;
            WorkPlaneAxes(&x, &z);
            const int32_t s = spline->slopeStart, n = AnchorCount(spline);
            // If the pick selected several ends or anchors, the angle is shown for the first and
            // set on that one alone.
            const Vec3 at = through ? spline->points[ends[0] == 0 ? 0 : s - 1] : spline->points[anchors[0]];
            const Vec3 tip = through ? spline->points[s + ends[0]] : spline->points[n + anchors[0]];
            double angle = AngleAtVertex(at + x, at, tip, z);
            if (!InputNumberDialog(StringRef(kPromptAngle).GetString(), &angle))
                break;
            DrainMouseMessages();
            if (through)
                SetEndSlopeAngle(spline, ends[0], angle);
            else
                SetHandleAngle(spline, anchors[0], angle);
            changed = true;
        }
        break;
    case kSlopeHandleLengths:
        if (handles) {
            DefaultHandleLengths(spline, vertices);
            changed = true;
        }
        break;
    default:
        break;
    }
    // A cancelled or inapplicable mode moves no points, so the curve is just drawn again as it
    // was.
    if (changed)
        curve->Regenerate();
    curve->Display(kDrawNormal);
    MarkDependentsDirty(0, curve, 1);
    if (gSelection)
        gSelection->DeselectAll(true);
}

void SplineModSlopeCommand() {
    QuickBar* bar = gQuickBar;
    if (!bar || !gSelection) {
        WaitForCommand();
        return;
    }
    bar->SetCommandName(u"SplineModSlope");
    bar->AddOptionMenu(0, 1, 11, StringRef(365).GetString().Text());
    bar->ActivateSubTools(nullptr);
    SelectRequest filter = CurveOnlyRequest(1);
    KindMask::Change(filter.kindMask, 0, 0);
    KindMask::Change(filter.kindMask, kSlopeBSplineKind, 1);
    KindMask::Change(filter.kindMask, kSlopeNurbKind, 1);
    filter.cursorId = kCursorSlopePick;
    for (;;) {
        // Read anew each round, so that another mode can be chosen between picks without
        // restarting the command.
        const int16_t mode = GetPromptFieldChoice(0);
        ShowPrompt(1, 0, StringRef(uint32_t(kModePrompts[mode >= 0 && mode <= 5 ? mode : 0])).GetString());
        gSelection->SelectCandidates(filter, 1);
        if (!gCommandState && gSelection->recordCount > 0) {
            const PickRecord& record = gSelection->Record(0);
            // Vertices and pick point are copied out of the record because ApplySlopeMode clears
            // the selection, and mode 2 runs a selection of its own. With a pickKind other than 1
            // the list stays empty, and the position of the pick decides instead.
            std::vector<int32_t> vertices;
            for (int32_t i = 0; record.pickKind == 1 && i < record.hitCount && i < record.HitCapacity(); ++i)
                if (record.hitItems[size_t(i)] >= 0)
                    vertices.push_back(record.hitItems[size_t(i)]);
            const Vec3 pick = record.hitCount > 0 ? record.hitPoints[0] : Vec3{0, 0, 0};
            ApplySlopeMode(record.entity, mode, vertices, pick);
        }
        if (bar->CheckInterrupt() || !SYS_FrameExists())
            break;
    }
    SetSelectionMode(0);
    bar->EndCommand();
}
