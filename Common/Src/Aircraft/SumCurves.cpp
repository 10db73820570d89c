/*
 * Adds two curves station by station along x and fits a B-spline through the sums. The command
 * picks the curves and asks for a point count; SumCurves spreads that many stations over the joint
 * x range, and SumAtStation cuts both curves with a plane at each and adds their y and z. Where
 * only one curve reaches a station, its values alone are the sum.
 */
#include "Aircraft/SumCurves.h"

#include "Aircraft/AnalysisPick.h"
#include "Aircraft/SailvaneTools.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveGeometry.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogValues.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr uint32_t kSumRetry = StringNo(93);
constexpr uint32_t kSumPointsLabel = StringNo(94);
constexpr uint32_t kSumPrompt = StringNo(95);
constexpr uint32_t kSumUndo = StringNo(96);
constexpr int kSumCurveKinds = 1;
constexpr int kStationAttempts = 100;
constexpr int16_t kCrossingRoom = 50;
constexpr double kStationNudge = 0.001;

// The first point where the curve crosses the plane x = x.
bool SumFirstCrossing(DrawingEntity* curve, double x, Vec3& out) {
    Vec3 points[kCrossingRoom];
    // The count goes in as minus the room in the array and is read back as the number of
    // crossings.
    int16_t count = -kCrossingRoom;
    if (!SliceBodyWithPlane(curve, Vec3{x, 0, 0}, Vec3{1, 0, 0}, points, &count) || count < 1)
        return false;
    out = points[0];
    return true;
}

bool SumExtentOf(DrawingEntity* curve, Vec3& min, Vec3& max) {
    DynArray one;
    one.Append(curve);
    // The box starts inverted, so a curve that contributes no extents fails the test on return.
    min = Vec3{1, 1, 1};
    max = Vec3{-1, -1, -1};
    ComputeArrayExtents(one, 1, min, max);
    return max.x >= min.x;
}

} // namespace

// Side 0 retries to the right and side 1 to the left, each into the range from its end; any other
// side gets one try. x is a copy, so the caller's station stays put.
bool SumAtStation(int sideFlag, DrawingEntity* curve1, DrawingEntity* curve2, double x, Vec3& point) {
    for (int attempt = 1; attempt <= kStationAttempts; ++attempt) {
        Vec3 p1, p2;
        const bool cut1 = SumFirstCrossing(curve1, x, p1);
        const bool cut2 = SumFirstCrossing(curve2, x, p2);
        // One crossing is enough: y values of 2 and 3 give 5, the first curve alone gives 2.
        if (cut1 || cut2) {
            point = Vec3{x, 0, 0};
            for (const Vec3* p : {cut1 ? &p1 : nullptr, cut2 ? &p2 : nullptr})
                if (p) {
                    point.y += p->y;
                    point.z += p->z;
                }
            return true;
        }
        // A slice exactly at a curve's end may miss it. From x = 0 the retries go to 0.001, 0.002
        // and so on, up to 0.099.
        if (sideFlag == 0)
            x += kStationNudge;
        else if (sideFlag == 1)
            x -= kStationNudge;
        else
            return false;
        String text = StringRef(kSumRetry).GetString();
        String number;
        number.Format(u"%d", attempt);
        text += number;
        ShowPrompt(1, 0, text);
    }
    return false;
}

bool SumCurves(int32_t n, DrawingEntity* curve1, DrawingEntity* curve2, CurveEntity** result) {
    *result = nullptr;
    Vec3 min1, max1, min2, max2;
    if (n < 1 || !curve1 || !curve2 || !SumExtentOf(curve1, min1, max1) || !SumExtentOf(curve2, min2, max2))
        return false;
    const double start = std::min(min1.x, min2.x), end = std::max(max1.x, max2.x);
    // Five points over 0 to 10 give a step of 2.5; a single point would divide by zero.
    const double step = n > 1 ? (end - start) / (n - 1) : 0;
    std::vector<Vec3> sums;
    sums.reserve(size_t(n) + 4);
    double x = start;
    for (int32_t i = 0; i < n; ++i, x += step) {
        const int side = i == n - 1 ? 1 : i == 0 ? 0 : -1;
        Vec3 p;
        // A station in a gap between the curves is left out, so there may be fewer sums than n.
        if (!SumAtStation(side, curve1, curve2, x, p))
            continue;
        // A nudged cut returns its shifted x; the nominal station is put back so that the spacing
        // stays even.
        p.x = x;
        sums.push_back(p);
    }
    BSplineEntity* spline = nullptr;
    if (sums.size() >= 2 && MakeBSplineThroughPoints(sums.data(), int32_t(sums.size()), 1, &spline) &&
        spline) {
        if (gDrawing)
            gDrawing->AddEntity(spline);
        spline->Display(1);
        *result = spline;
    } else if (spline) {
        // A spline handed back by a failed fit is not in the drawing yet and is deleted here.
        spline->DeleteThis(1);
    }
    // True means that the curves could be sampled; the result may still be null, so callers must
    // test it.
    return true;
}

void SumCurvesCommand() {
    QuickBar* bar = gQuickBar;
    if (bar)
        bar->SetCommandName(u"SailvaneSumCurve");
    while (!(bar ? bar->CheckInterrupt() : gCommandState)) {
        const bool picked = PickForAnalysis(kSumPrompt, {kSumCurveKinds}, 0, 2);
        if (gCommandState)
            break;
        double points = 20;
        // The range is checked before the cast to int32_t, which drops any fraction: 20.7 gives 20
        // points.
        if (picked && ConfirmDialogValue(kSumPointsLabel, points) && points >= 1 &&
            points <= std::numeric_limits<int32_t>::max()) {
            CurveEntity* sum = nullptr;
            if (SumCurves(int32_t(points), gSelection->Record(0).entity, gSelection->Record(1).entity,
                          &sum)) {
                BeginUndo(StringRef(kSumUndo).GetText());
                if (sum)
                    sum->RecordUndo(4, 0);
                EndUndo();
            }
        }
        if (gSelection)
            gSelection->DeselectAll(true);
    }
    EndQuickBarCommand();
}
