// The chamfer line, the trim of three curves to their touching circle and the handles and end matching of
// the fill curve.
#include "Tools/CornerGeometry.h"

#include "AcisGEI/AcisCrv.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveServices.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kMostChamferCrossings = 50;
constexpr int kMostAngledCrossings = 10;
constexpr double kOnCurveGap = 0.0001;
constexpr double kFilletProbeStep = 0.1;
constexpr double kStraightCurvature = 0.0001;
constexpr double kFillPlaneGap = 0.001;
constexpr double kFillHandleMinimum = 0.001;
constexpr double kFillTowardsCrossing = 0.33;
constexpr double kFillChordFraction = 0.333;

double CurveParameterOf(CurveEntity* curve, const Vec3& p, Vec3* foot = nullptr) {
    double t = 0;
    Vec3 on = p;
    curve->ClosestPoint(0, p, &on, nullptr, &t);
    if (foot)
        *foot = on;
    return t;
}

// Where the line from A at the angle meets curve2: C turned about the line through A square to the
// chamfer's plane, by 90 - angle degrees from the direction of the corner towards curve2.
void AngledChamferPoint(CurveEntity* curve2, double angle, const Vec3& corner, const Vec3& a, Vec3* b,
                        double* pb) {
    const Vec3 u = *b - a, v = corner - a;
    const Vec3 axis = Cross(v, u);
    if (axis.Length() < 1e-12)
        return;
    Transform turn;
    MakeRotationAboutLine(a, axis, 90 - angle, turn);
    Vec3 turned;
    TransformPoint(turned, corner, turn);
    LineEntity probe(a, turned);
    Vec3 crossings[kMostChamferCrossings];
    int count = 0;
    IntersectCurves(&probe, curve2, 1, crossings, &count);
    count = std::min(count, kMostAngledCrossings);
    for (int i = 0; i < count; ++i) {
        Vec3 foot;
        const double t = CurveParameterOf(curve2, crossings[i], &foot);
        if (PointDistance(foot, crossings[i]) <= kOnCurveGap) {
            *b = crossings[i];
            *pb = t;
        }
    }
}

// Of the two pieces a break left, the one nearer the corner goes (the second on equal distances), the
// other is drawn and recorded.
void DiscardPieceNearCorner(CurveEntity* first, CurveEntity* second, const Vec3& corner) {
    if (!first || !second)
        return;
    Vec3 f1 = corner, f2 = corner;
    first->ClosestPoint(0, corner, &f1, nullptr, nullptr);
    second->ClosestPoint(0, corner, &f2, nullptr, nullptr);
    const bool firstGoes = PointDistance(f1, corner) < PointDistance(f2, corner);
    CurveEntity* gone = firstGoes ? first : second;
    CurveEntity* kept = firstGoes ? second : first;
    gone->attributes.erased = kErasedPurge;
    kept->Display(kDrawNormal);
    kept->RecordUndo(4, 0);
}

// Breaks the curve at the parameter; both pieces (in the drawing, with the curve's looks), or false when
// the curve cannot be broken there.
bool BreakChamferCurve(CurveEntity* curve, double t, const Vec3& at, CurveEntity** first,
                       CurveEntity** second) {
    curve->BreakAtPoint(0, t, &at);
    *first = gBreakFirstCurve;
    *second = gBreakSecondCurve;
    gBreakFirstCurve = gBreakSecondCurve = nullptr;
    if (*first && *second) {
        CopyEntityProperties(curve, *first);
        CopyEntityProperties(curve, *second);
        return true;
    }
    // A lone piece would stand for nothing: it leaves the drawing at the next purge.
    for (CurveEntity* piece : {*first, *second})
        if (piece)
            piece->attributes.erased = kErasedPurge;
    return false;
}

// The point of the piece probed from the touch point along the piece's tangent, on the side of the
// middle touch point.
Vec3 FilletProbePoint(CurveEntity* a, CurveEntity* b, const Vec3& touch, const Vec3& middle) {
    Vec3 tangent{0, 0, 0};
    a->ClosestPoint(0, touch, nullptr, &tangent, nullptr);
    Vec3 tau{0, 0, 0}, w{0, 0, 0};
    tangent.Normalize(tau);
    (middle - touch).Normalize(w);
    const double step = kFilletProbeStep * std::min(a->GetLength(0, 1), b->GetLength(0, 1));
    return Dot(tau, w) > 0 ? touch + step * tau : touch - step * tau;
}

double DistanceFromCurve(CurveEntity* curve, const Vec3& p) {
    Vec3 foot = p;
    curve->ClosestPoint(0, p, &foot, nullptr, nullptr);
    return PointDistance(foot, p);
}

// One handle turned away from its curve: at the start the curve runs along D, at the end against it.
void TurnFillHandleOutwards(const Vec3& q, const Vec3& d, int16_t end, Vec3* inner) {
    const double along = Dot(*inner - q, d);
    if ((end == 0 && along > 0) || (end == 1 && along < 0))
        *inner = q - (*inner - q);
}

// The curvature vector of the curve at the end the point lies at; false when the kernel cannot say.
bool FillEndCurvature(CurveEntity* curve, const Vec3& end, Vec3* curvature) {
    const double t = CurveParameterOf(curve, end);
    Vec3 p{0, 0, 0};
    return AcisEvalCurveEntity(curve, t, &p, curvature) != 0;
}

} // namespace

LineEntity* ChamferCorner(CurveEntity* curve1, CurveEntity* curve2, double distance, double angle,
                          const Vec3& hint, const Vec3 picks[2], uint8_t mode) {
    (void)picks;
    if (!curve1 || !curve2)
        return nullptr;
    Vec3 corner;
    if (!FindCornerPoint(curve1, curve2, hint, &corner))
        return nullptr;
    Vec3 crossings[kMostChamferCrossings];
    int count = 0;
    IntersectCurves(curve1, curve2, 1, crossings, &count);
    count = std::min(count, kMostChamferCrossings);
    if (count <= 0 || NearestPointIndex(hint, crossings, count, corner) < 0)
        return nullptr;
    const double tc1 = CurveParameterOf(curve1, corner), tc2 = CurveParameterOf(curve2, corner);
    const double s1 = curve1->GetLength(0, tc1), s2 = curve2->GetLength(0, tc2);
    const double u1 = CurveParameterOf(curve1, hint), u2 = CurveParameterOf(curve2, hint);
    Vec3 a{0, 0, 0}, b{0, 0, 0};
    double pa = 0, pb = 0;
    curve1->PointAtLength(u1 < tc1 ? s1 - distance : s1 + distance, &a, nullptr, &pa);
    curve2->PointAtLength(u2 < tc2 ? s2 - distance : s2 + distance, &b, nullptr, &pb);
    if (angle != 0)
        AngledChamferPoint(curve2, angle, corner, a, &b, &pb);
    auto* line = new LineEntity(a, b);
    line->Display(kDrawNormal);
    if (mode != kCornerTrim)
        return line;
    CurveEntity* pieces[2][2] = {};
    const bool broken1 = BreakChamferCurve(curve1, pa, a, &pieces[0][0], &pieces[0][1]);
    const bool broken2 = BreakChamferCurve(curve2, pb, b, &pieces[1][0], &pieces[1][1]);
    // A curve that cannot be broken at the line's end stays whole.
    CurveEntity* curves[2] = {broken1 ? curve1 : nullptr, broken2 ? curve2 : nullptr};
    for (int i = 0; i < 2; ++i) {
        if (!curves[i])
            continue;
        curves[i]->RecordUndo(3, 1);
        curves[i]->Display(kDrawErase);
        curves[i]->attributes.erased = kErasedUndoable;
    }
    for (int i = 0; i < 2; ++i)
        if (curves[i])
            DiscardPieceNearCorner(pieces[i][0], pieces[i][1], corner);
    return line;
}

void TrimThreeCurveFillet(const Vec3 touch[3], CurveEntity* curves[3]) {
    if (!touch || !curves || !curves[0] || !curves[1] || !curves[2])
        return;
    int middle = -1;
    for (int i = 0; i < 3; ++i)
        if (DistanceFromCurve(curves[i], touch[1]) <= kOnCurveGap)
            middle = i;
    // The pieces first: a curve that cannot be split at its touch point is left whole.
    std::vector<CurveEntity*> pieces[3];
    for (int i = 0; i < 3; ++i) {
        if (i == middle)
            continue;
        DynArray made;
        curves[i]->SplitAtPoints(&touch[i], 1, &made);
        for (int k = 0; k < made.GetCount(); ++k)
            if (auto* piece = static_cast<CurveEntity*>(made.At(k)))
                pieces[i].push_back(piece);
    }
    for (int i = 0; i < 3; ++i) {
        if (i != middle && pieces[i].empty())
            continue;
        curves[i]->RecordUndo(6, 1);
        curves[i]->Display(kDrawErase);
    }
    for (int i = 0; i < 3; ++i) {
        if (i == middle || pieces[i].empty())
            continue;
        CurveEntity* kept = pieces[i][0];
        for (size_t k = 2; k < pieces[i].size(); ++k)
            pieces[i][k]->DeleteThis(1);
        if (pieces[i].size() >= 2) {
            CurveEntity* a = pieces[i][0];
            CurveEntity* b = pieces[i][1];
            const Vec3 probe = FilletProbePoint(a, b, touch[i], touch[1]);
            const bool aGoes = DistanceFromCurve(a, probe) < DistanceFromCurve(b, probe);
            kept = aGoes ? b : a;
            (aGoes ? a : b)->DeleteThis(1);
        }
        CopyEntityProperties(curves[i], kept);
        if (gDrawing)
            gDrawing->AddEntity(kept);
        kept->Display(kDrawNormal);
        kept->RecordUndo(4, 0);
    }
}

void FillCurveHandles(int16_t end1, int16_t end2, Vec3 control[4], Vec3* crossing) {
    if (!control)
        return;
    const Vec3 q1 = control[0], q2 = control[3];
    const Vec3 d1 = control[1] - q1, d2 = control[2] - q2;
    Vec3 inner1, inner2;
    const Vec3 lines[4] = {q1, control[1], control[2], q2};
    Vec3 x{0, 0, 0};
    if (std::fabs(OrientationSign(q2, q1, control[1], control[2])) <= kFillPlaneGap &&
        IntersectSegments(lines, x, nullptr, 0, 1)) {
        inner1 = q1 + kFillTowardsCrossing * (x - q1);
        inner2 = q2 + kFillTowardsCrossing * (x - q2);
        if (crossing)
            *crossing = x;
    } else {
        const double h = kFillChordFraction * PointDistance(q1, q2);
        inner1 = q1 + h * UnitVector(d1);
        inner2 = q2 + h * UnitVector(d2);
    }
    TurnFillHandleOutwards(q1, d1, end1, &inner1);
    TurnFillHandleOutwards(q2, d2, end2, &inner2);
    control[1] = inner1;
    control[2] = inner2;
}

void MatchFillCurveEnds(const Vec3 control[4], CurveEntity* curve1, CurveEntity* curve2, CurveEntity* fill) {
    if (!control || !curve1 || !curve2 || !fill || !fill->points || fill->pointCount <= 5)
        return;
    Vec3* p = fill->points;
    const int32_t last = fill->pointCount - 1;
    // One end: the control point next to it (p1, or p4 at the far end) and the one after it.
    auto match = [&](CurveEntity* curve, const Vec3& q, const Vec3& inner, int32_t nearIndex,
                     int32_t farIndex, int32_t endIndex) {
        Vec3 k{0, 0, 0};
        const bool known = FillEndCurvature(curve, q, &k);
        if (known && k.Length() < kStraightCurvature) {
            p[nearIndex] = inner;
            p[farIndex] = inner + (inner - p[endIndex]);
            return;
        }
        const double length = PointDistance(inner, q);
        if (length <= kFillHandleMinimum)
            return;
        const Vec3 old = UnitVector(p[farIndex] - p[nearIndex]);
        p[farIndex] = inner + length * old;
        p[nearIndex] = inner;
    };
    match(curve1, control[0], control[1], 1, 2, 0);
    match(curve2, control[3], control[2], last - 1, last - 2, last);
    fill->Regenerate();
}
