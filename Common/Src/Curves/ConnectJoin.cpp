// Connect and join: closing gaps between curve ends, and making one curve of two.
#include "Curves/ConnectJoin.h"

#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveMethods.h"
#include "Curves/HelpContext.h"
#include "Curves/LineEntity.h"
#include "Curves/SplineEntity.h"
#include "Curves/TrimCommon.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/UndoList.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <set>
#include <vector>

// The prompt field's value, kept from one command to the next. Join passes it to JoinPair and
// connect passes it to ConnectMany; connecting exactly two picked curves does not use it.
double gJoinTolerance = 0.001;

namespace {

constexpr int kLabelTolerance = 740;
constexpr int kUndoConnect = 420;
constexpr int kPromptConnected = 421;
constexpr int kPromptJoin = 422;
constexpr int kPromptConnect = 423;
constexpr int kTextNoDefiningPoints = 5039;
constexpr int32_t kHelpJoin = 184;
constexpr int32_t kHelpConnect = 417;
// Serves two tests: ends this close already coincide and need no move, and a curve whose own ends
// are this close counts as closed.
constexpr double kSameEnd = 1e-14;
// Fixed limit for two lines sharing an end in JoinCollinearLines; the typed tolerance has no part
// in it.
constexpr double kCollinearEnds = 0.0001;

// The entities whose undo item this pass has recorded.
std::set<const DrawingEntity*> gConnectRecorded;

void DefineToleranceField() {
    String labels[2 * kPromptFields];
    labels[0] = StringRef(kLabelTolerance).GetString();
    const double values[1] = {gJoinTolerance};
    const uint8_t types[1] = {kFieldLength};
    DefinePromptField(1, labels, values, types, -1);
}

bool IsTwoPointPolyline(const DrawingEntity* e) {
    return e && e->Kind() == kTrimLineKind && e->pointCount == 2 && e->points;
}

// Records the entity's undo item the first time this pass moves it.
void RecordEndMove(CurveEntity* curve, int itemKind) {
    // insert reports whether the curve is new to the set, so a curve moved several times in a pass
    // keeps the one item from before its first move. The call must therefore come before the point
    // is changed.
    if (gConnectRecorded.insert(curve).second)
        curve->RecordUndo(itemKind, 0);
}

bool ConnectCurveEnds(DrawingEntity* e, Vec3* start, Vec3* end) {
    // Entities that are not curves give a null cast and so false, which lets callers pass in any
    // selected entity.
    auto* curve = dynamic_cast<CurveEntity*>(e);
    return curve && curve->Evaluate(1, 0, start, nullptr) && curve->Evaluate(1, 1, end, nullptr);
}

// The end of the curve at t (0 or 1), as connect takes it.
bool CurveEndAt(DrawingEntity* e, double t, Vec3* out) {
    auto* curve = dynamic_cast<CurveEntity*>(e);
    Vec3 tangent;
    return curve && curve->Evaluate(2, t, out, &tangent);
}

// The join and connect commands: the tolerance field, one selection of two curves a pass.
template <typename Pass>
void RunPairCommand(int prompt, int32_t helpId, Pass pass) {
    DefineToleranceField();
    SetPromptCallback(JoinToleranceTyped);
    SelectRequest filter = CurveOnlyRequest(2);
    DynArray picked;
    while (!gCommandState) {
        // Each pass opens its own undo groups, so the marks must go first. A curve still marked
        // from the pass before would be moved without an undo item.
        ClearEditMarks();
        // No usable selection ends the command, as does a command state set elsewhere; both ways
        // lead through the clean-up below.
        if (!SelectForTrimTool(filter, prompt, helpId, &picked))
            break;
        pass(filter);
    }
    if (gAppState)
        gAppState->SetCtrlHook(nullptr);
    SetPromptCallback(nullptr);
    SetHelpContext(kTrimGeneralHelp);
}

} // namespace

void JoinToleranceTyped(const String* texts, const uint8_t*, uint8_t, int16_t) {
    if (!texts)
        return;
    const double value = texts[0].ToDouble();
    // Zero is accepted: connecting more than two curves then finds no gap below it. A negative
    // number beeps and the old tolerance stays.
    if (value >= 0)
        gJoinTolerance = value;
    else
        SYS_Beep();
}

void ClearEditMarks() {
    gConnectRecorded.clear();
}

// Replaces two lines on one carrier that share an end by a single line between their far ends.
// With A from (0,0) to (2,0) and B from (2,0) to (5,0), A's end meets B's start, the first rule
// applies and the result runs from (0,0) to (5,0).
int16_t JoinCollinearLines(CurveEntity* a, CurveEntity* b, CurveEntity** out) {
    *out = nullptr;
    if (!IsTwoPointPolyline(a) || !IsTwoPointPolyline(b))
        return 0;
    const Vec3 a0 = a->points[0], a1 = a->points[1], b0 = b->points[0], b1 = b->points[1];
    // Both points of B lie on A's line.
    if (!ArePointsCollinear(a0, b0, a1) || !ArePointsCollinear(a0, b1, a1))
        return 0;
    struct Rule {
        Vec3 near1, near2, from, to;
    };
    // Each rule names the two ends that must touch and then the two far ends that the joined line
    // keeps.
    const Rule rules[4] = {{a1, b0, a0, b1}, {a1, b1, a0, b0}, {a0, b0, a1, b1}, {a0, b1, a1, b0}};
    const Rule* match = nullptr;
    for (const Rule& rule : rules)
        if (PointDistance(rule.near1, rule.near2) < kCollinearEnds)
            match = &rule;
    if (!match)
        return 0;
    // A line that cannot be made joins nothing, and the two lines stay.
    *out = new (std::nothrow) LineEntity(match->from, match->to);
    return *out ? 1 : 0;
}

// Chains the points of both lines through their closest pair of ends, reversing one line where
// needed. With A through x = 0, 1 and B through x = 3, 1, the two last points meet, B is reversed,
// and the chain 0, 1, 1, 3 is thinned to 0, 1, 3.
int16_t JoinPolylines(CurveEntity* a, CurveEntity* b, CurveEntity** out) {
    *out = nullptr;
    if (!a || !b || a->Kind() != kTrimLineKind || b->Kind() != kTrimLineKind || !a->points || !b->points ||
        a->pointCount < 1 || b->pointCount < 1)
        return 0;
    const int32_t n = a->pointCount, m = b->pointCount;
    const int32_t capacity = gAppState ? gAppState->scratchCapacity : kScratchCapacity;
    // Longer results are refused so that a joined line stays within the program's scratch
    // capacity.
    if (n + m > capacity)
        return 0;
    const Vec3 *pa = a->points, *pb = b->points;
    const double d1 = PointDistance(pa[0], pb[0]), d2 = PointDistance(pa[0], pb[m - 1]);
    const double d3 = PointDistance(pa[n - 1], pb[0]), d4 = PointDistance(pa[n - 1], pb[m - 1]);
    const double smallest = std::min(std::min(d1, d2), std::min(d3, d4));
    std::vector<Vec3> joined;
    joined.reserve(size_t(n + m));
    auto append = [&](const Vec3* p, int32_t count, bool reversed) {
        for (int32_t i = 0; i < count; ++i)
            joined.push_back(p[reversed ? count - 1 - i : i]);
    };
    // Exact comparison works here because smallest is a copy of one of the four distances. On a
    // tie the first branch wins, and the first two keep A's direction.
    if (d3 == smallest) {
        append(pa, n, false), append(pb, m, false);
    } else if (d4 == smallest) {
        append(pa, n, false), append(pb, m, true);
    } else if (d1 == smallest) {
        append(pa, n, true), append(pb, m, false);
    } else if (d2 == smallest) {
        append(pb, m, false), append(pa, n, false);
    } else {
        // Reached only when no distance equals the smallest, which takes a NaN among the
        // coordinates.
        SYS_Beep();
        return 0;
    }
    // Drops a point that lies within 1e-6 of the last kept one on all three axes, so that a shared
    // end appears once.
    std::vector<Vec3> kept;
    for (const Vec3& p : joined)
        if (kept.empty() || std::fabs(p.x - kept.back().x) > 1e-6 || std::fabs(p.y - kept.back().y) > 1e-6 ||
            std::fabs(p.z - kept.back().z) > 1e-6)
            kept.push_back(p);
    *out = new (std::nothrow) LineEntity(kept.data(), int32_t(kept.size()));
    return *out ? 1 : 0;
}

int16_t JoinPair(CurveEntity* a, CurveEntity* b, double tolerance, CurveEntity** out) {
    *out = nullptr;
    if (!a || !b || a == b)
        return 0;
    if (a->Kind() == kTrimLineKind && b->Kind() == kTrimLineKind) {
        // Tried before JoinPolylines, which would keep the shared end as a needless middle point.
        // Only JoinCurves below receives the tolerance.
        if (JoinCollinearLines(a, b, out))
            return 1;
        if (JoinPolylines(a, b, out))
            return 1;
    }
    return JoinCurves(a, b, tolerance, out, 1) && *out ? 1 : 0;
}

void JoinSelectedPair(DrawingEntity* a, DrawingEntity* b, double tolerance) {
    auto* first = dynamic_cast<CurveEntity*>(a);
    auto* second = dynamic_cast<CurveEntity*>(b);
    CurveEntity* joined = nullptr;
    // The joined curve is made before the undo group opens, so a failed join leaves both curves
    // and the undo list untouched. Success also means that first and second are not null.
    if (!JoinPair(first, second, tolerance, &joined) || !joined)
        return;
    BeginUndo(StringRef(kUndoConnect).GetText());
    for (CurveEntity* gone : {first, second}) {
        gone->RecordUndo(6, 1);
        gone->Display(kDrawErase);
    }
    // The result takes its properties from the first picked curve, so the order of picking
    // matters.
    CopyEntityProperties(first, joined);
    if (gDrawing)
        gDrawing->AddEntity(joined);
    joined->Display(kDrawNormal);
    joined->RecordUndo(4, 0);
    EndUndo();
}

// Moves one end of a curve onto the target, start for end 1 and the other end otherwise, by
// changing the defining point that holds it. The curve is taken off the screen first, its undo
// item is recorded before the change, and it is regenerated and redrawn after it. Returns 0 when
// the end is already there or the curve has no point to move.
int16_t MoveCurveEnd(CurveEntity* curve, const Vec3& target, int16_t end, int16_t beep) {
    if (!curve)
        return 0;
    Vec3 current;
    if (!curve->Evaluate(1, end == 1 ? 0 : 1, &current, nullptr) ||
        PointDistance(current, target) <= kSameEnd)
        return 0;
    curve->Display(kDrawErase);
    bool changed = false;
    const bool atStart = end == 1;
    const int32_t n = curve->pointCount;
    switch (curve->Kind()) {
    case kTrimLineKind:
        if (n >= 1 && curve->points) {
            RecordEndMove(curve, 2);
            curve->points[atStart ? 0 : n - 1] = target;
            changed = true;
        }
        break;
    case kTrimSplineKind:
        if (auto* spline = dynamic_cast<SplineEntity*>(curve); spline && spline->ThroughCount() >= 1) {
            RecordEndMove(curve, 2);
            // The through points come first, their handles after them.
            curve->points[atStart ? 0 : spline->ThroughCount() - 1] = target;
            changed = true;
        }
        break;
    case kTrimCircleKind:
        if (auto* circle = dynamic_cast<CircleEntity*>(curve)) {
            // Recorded with another item kind than the point-based curves, since the circle
            // changes its end through its own setters and not by a write to points here.
            RecordEndMove(curve, 7);
            if (atStart)
                circle->SetStartPoint(target);
            else
                circle->SetEndPoint(target);
            changed = true;
        }
        break;
    case kTrimConicKind:
        if (n >= 2 && curve->points) {
            RecordEndMove(curve, 2);
            // A conic's end is its second point, not its last: the apex and shoulder may follow
            // it.
            curve->points[atStart ? 0 : 1] = target;
            changed = true;
        }
        break;
    case kTrimBSplineKind:
        if (auto* bspline = dynamic_cast<BSplineEntity*>(curve); bspline && n >= 1 && curve->points) {
            const int32_t defining = bspline->DefiningPointCount();
            const uint8_t subtype = curve->attributes.subtype;
            // The end's index depends on the subtype: the last of all points for subtype 3,
            // otherwise the last defining point, as further points may follow those.
            const int32_t index = atStart ? 0 : (subtype == 3 ? n - 1 : defining - 1);
            // Leaves before the undo item is recorded; the curve is then only regenerated and
            // drawn again.
            if (index < 0 || index >= n || (subtype != 1 && subtype != 3 && subtype != 4))
                break;
            RecordEndMove(curve, 2);
            // Taken before the point is overwritten, since the follower needs the distance from
            // the old place.
            const Vec3 offset = target - curve->points[index];
            curve->points[index] = target;
            // The end's slope point or handle moves with it, so that the end keeps its direction.
            int32_t follower = -1;
            // Subtype 1 keeps its two slope points side by side from slopeStart on, and zero or
            // less means none. Subtype 4 keeps one handle per defining point after them: with 5
            // defining points the end is index 4 and its handle index 9.
            if (subtype == 1 && bspline->slopeStart > 0)
                follower = bspline->slopeStart + (atStart ? 0 : 1);
            else if (subtype == 4)
                follower = defining + index;
            if (follower >= 0 && follower < n)
                curve->points[follower] = curve->points[follower] + offset;
            changed = true;
        }
        break;
    default:
        break;
    }
    curve->Regenerate();
    if (changed) {
        curve->attributes.selected = 1;
        ShowPrompt(1, 0, StringRef(kPromptConnected).GetString());
        if (beep)
            SYS_Beep();
    }
    // Also runs when nothing changed, because the curve was erased from the screen above.
    curve->Display(kDrawNormal);
    return changed ? 1 : 0;
}

// Finds a pair of ends with a gap strictly between minimum and tolerance, and returns 1 for
// start-start, 2 for start-end, 3 for end-start, 4 for end-end, or 0. The first fitting pair in
// that order is taken, not the closest. With a tolerance of 0.001 and gaps of 5, 0.0004, 3 and
// 0.0002 the answer is 2.
int16_t ConnectableEnds(DrawingEntity* a, DrawingEntity* b, double tolerance, double minimum) {
    if (!a || !b || a == b || a->GetFamily() != kTrimCurveFamily || b->GetFamily() != kTrimCurveFamily)
        return 0;
    Vec3 as, ae, bs, be;
    if (!ConnectCurveEnds(a, &as, &ae) || !ConnectCurveEnds(b, &bs, &be))
        return 0;
    // A closed curve is neither moved nor a target.
    if (PointDistance(as, ae) < kSameEnd || PointDistance(bs, be) < kSameEnd)
        return 0;
    const double gaps[4] = {PointDistance(as, bs), PointDistance(as, be), PointDistance(ae, bs),
                            PointDistance(ae, be)};
    for (int16_t pair = 0; pair < 4; ++pair)
        if (gaps[pair] > minimum && gaps[pair] < tolerance)
            return int16_t(pair + 1);
    return 0;
}

// Decodes the pair number from ConnectableEnds: 1 and 2 mean A's start, 1 and 3 mean B's start.
// Pair 3 thus moves B's start onto A's end. A always stays where it is.
int16_t ConnectEnds(DrawingEntity* a, DrawingEntity* b, int16_t pair, int16_t beep) {
    if (!a || !b || a->pointCount < 1 || b->pointCount < 1 || pair < 1 || pair > 4)
        return 0;
    Vec3 target;
    if (!CurveEndAt(a, pair <= 2 ? 0 : 1, &target))
        return 0;
    const int16_t end = (pair == 1 || pair == 3) ? 1 : 2;
    return MoveCurveEnd(dynamic_cast<CurveEntity*>(b), target, end, beep);
}

void ConnectPair(DrawingEntity* a, const Vec3& pickA, DrawingEntity* b, const Vec3& pickB, int16_t beep) {
    Vec3 pa = pickA, pb = pickB;
    // The second curve is the one that moves, so one without defining points changes places with
    // the first if that has some. The pick points are exchanged too, as each belongs to its curve.
    if (b && a && b->pointCount < 1 && a->pointCount >= 1) {
        std::swap(a, b);
        std::swap(pa, pb);
    }
    auto* first = dynamic_cast<CurveEntity*>(a);
    auto* second = dynamic_cast<CurveEntity*>(b);
    if (!first || !second)
        return;
    if (second->pointCount < 1) {
        ShowTrimWarning(kTextNoDefiningPoints, kPromptConnected);
        return;
    }
    // The pick chooses the end: a parameter above 0.5 means the curve's end, otherwise its start.
    // A pick at 0.7 on the second curve moves its end.
    double ta = 0, tb = 0;
    first->ClosestPoint(0, pa, nullptr, nullptr, &ta);
    second->ClosestPoint(0, pb, nullptr, nullptr, &tb);
    Vec3 target;
    if (!CurveEndAt(first, ta > 0.5 ? 1 : 0, &target))
        return;
    BeginUndo(StringRef(kUndoConnect).GetText());
    MoveCurveEnd(second, target, tb > 0.5 ? 2 : 1, beep);
    EndUndo();
}

void ConnectMany(const SelectRequest&, double tolerance) {
    DynArray curves;
    CollectSelectedEntities(true, &curves);
    // The curves are already held in the local array, so the selection can be emptied before they
    // move.
    if (gSelection)
        gSelection->DeselectAll(true);
    if (curves.GetCount() < 2)
        return;
    BeginUndo(StringRef(kUndoConnect).GetText());
    bool beep = true;
    for (int i = 0; i < curves.GetCount(); ++i) {
        auto* a = static_cast<DrawingEntity*>(curves.At(i));
        // Every ordered pair is tried, and ends are evaluated afresh each time, so later pairs see
        // earlier moves. Once B has met A the gap is no longer above kSameEnd, and the reverse
        // pair does not move A for it.
        for (int j = 0; j < curves.GetCount(); ++j) {
            auto* b = static_cast<DrawingEntity*>(curves.At(j));
            if (a == b)
                continue;
            const int16_t pair = ConnectableEnds(a, b, tolerance, kSameEnd);
            // Only the first successful move sounds; the rest of the group connects in silence.
            if (pair != 0 && ConnectEnds(a, b, pair, beep ? 1 : 0))
                beep = false;
        }
    }
    EndUndo();
}

void JoinCurvesCommand() {
    RunPairCommand(kPromptJoin, kHelpJoin, [](const SelectRequest&) {
        DynArray picked;
        CollectSelectedEntities(true, &picked);
        // Only the first two curves are joined. The selection is dropped even when there are fewer
        // or the join fails, so the next pass starts empty.
        if (picked.GetCount() >= 2)
            JoinSelectedPair(static_cast<DrawingEntity*>(picked.At(0)),
                             static_cast<DrawingEntity*>(picked.At(1)), gJoinTolerance);
        gSelection->DeselectAll(true);
    });
}

void ConnectCurvesCommand() {
    RunPairCommand(kPromptConnect, kHelpConnect, [](const SelectRequest& filter) {
        const int32_t count = gSelection->recordCount;
        // More than two curves are matched by tolerance alone. Exactly two use their pick points
        // to choose the ends, whatever the gap between them.
        if (count > 2) {
            ConnectMany(filter, gJoinTolerance);
        } else if (count == 2) {
            PickRecord& first = gSelection->Record(0);
            PickRecord& second = gSelection->Record(1);
            // Uses the records before DeselectAll, while the selection still holds them.
            ConnectPair(first.entity, first.hitPoints[0], second.entity, second.hitPoints[0], 1);
            gSelection->DeselectAll(true);
        }
    });
}
