// The freehand sketch method: sampling a held drag, resampling by arc length, refit, fairing and close.
#include "Curves/SplineSketch.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveMethods.h"
#include "Curves/CurveServices.h"
#include "Curves/HelpContext.h"
#include "Curves/NurbDataClass.h"
#include "Curves/SplineTools.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysFrame.h"
#include "Shell/Prompt.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

// Set by SketchCtrlHook while a drag is being sampled and read once the drag has ended;
// SplineSketchMethod clears it before each sketch.
int16_t gSketchClosed = 0;

namespace {

constexpr int32_t kMinSketchSamples = 5;
// Limits both the samples of one drag and the points of a resampled curve.
constexpr int32_t kMaxSketchSamples = 4000;
constexpr int kUndoNewSketch = 3248, kPromptSketch = 3247;
constexpr int32_t kHelpSketch = 165;

// The last Ctrl time that the hook acted on; -1 before the first.
int32_t gSketchCtrlSeen = -1;

// Without a view the width is 0, which makes ResampleSketchCurve refuse and so no curve is made.
double CurrentViewWidth() {
    return gCurrentView ? std::fabs(gCurrentView->viewMax.x - gCurrentView->viewMin.x) : 0;
}

// The samples of one held drag, each marked; empty when the command ended first. The drag before it
// ended with its release, so a press that follows at once starts this one.
std::vector<Vec3> SampleDrag() {
    std::vector<Vec3> samples;
    InputContext input(1, 1);
    input.showPointSquares = 0;
    input.WaitForPoint();
    if (gCommandState || !gSnapManager || !gCurrentView)
        return samples;
    samples.push_back(gSnapManager->GetSnapPoint());
    DrawPointSquare(samples.back(), 2);
    int32_t lastX = 0, lastY = 0;
    gCurrentView->PointToScreen(samples.back(), &lastX, &lastY);
    Vec3 cursor;
    int16_t key = kNoKey;
    while (!gCommandState && int32_t(samples.size()) < kMaxSketchSamples &&
           input.TrackCursor(&cursor, &key)) {
        int32_t x = 0, y = 0;
        gCurrentView->PointToScreen(cursor, &x, &y);
        // Compared with the last accepted sample, not the last cursor position, so a slow drag
        // still adds a point once it has moved more than four pixels in x or y.
        if (std::abs(x - lastX) <= 4 && std::abs(y - lastY) <= 4)
            continue;
        lastX = x, lastY = y;
        samples.push_back(gSnapManager->GetSnapPoint());
        DrawPointSquare(samples.back(), 2);
    }
    for (const Vec3& p : samples)
        DrawPointSquare(p, 2);
    return samples;
}

} // namespace

// Spaces the points evenly along the curve, about 40 to a view width: a length of 50 in a view 100
// wide gives 20 points. The density of the result thus depends on the zoom and not on how fast the
// hand moved.
int32_t ResampleSketchCurve(BSplineEntity* spline, double viewWidth) {
    if (!spline || !spline->points || viewWidth <= 0)
        return 0;
    const double length = spline->GetLength(0, 1);
    const double wanted = std::floor(length / viewWidth * 40);
    // Outside 2 ... 4000 the spacing would divide by zero or overrun the scratch buffer.
    const int32_t n = wanted < 2 ? 2 : wanted > kMaxSketchSamples ? kMaxSketchSamples : int32_t(wanted);
    // A positive slopeStart is the number of through points; the entries from there on are not
    // points of the curve.
    const int32_t throughCount = spline->slopeStart > 0 ? spline->slopeStart : spline->pointCount;
    const Vec3 last = spline->points[throughCount - 1];
    std::vector<Vec3> points(static_cast<size_t>(n));
    for (int32_t i = 0; i + 1 < n; ++i)
        if (!spline->PointAtLength(length * i / (n - 1), &points[size_t(i)], nullptr, nullptr))
            return 0;
    // The end is copied and not evaluated by length, so a closed sketch still ends exactly on its
    // start.
    points[size_t(n - 1)] = last;
    if (!MakeBSplineThroughPoints(points.data(), n, 1, &spline))
        return 0;
    return n;
}

void CloseSketchCurve(ACurveEntity* curve) {
    // With fewer than four control points the second and the last but one would not be two
    // different points.
    if (!curve || !curve->points || curve->pointCount < 4)
        return;
    Vec3* p = curve->points;
    const int32_t m = curve->pointCount;
    Vec3 s = p[1], b = p[m - 2];
    // The shift carries the line through the two neighbours of the seam onto p[0]. Both are
    // afterwards moved only along that line, so p[1], p[0] and p[m - 2] are collinear and the
    // curve has no corner where it closes.
    const Vec3 d = p[0] - 0.5 * (s + b);
    s = s + 0.2 * (b - s);
    b = b + 0.2 * (s - b);
    p[1] = s + d;
    p[m - 2] = b + d;
    // The NURB data holds its own copy of the control points, which has to agree with the entity's
    // before it is regenerated.
    if (curve->nurbData && curve->nurbData->controlPoints && curve->nurbData->controlPointCount == m) {
        curve->nurbData->controlPoints[1] = p[1];
        curve->nurbData->controlPoints[m - 2] = p[m - 2];
    }
    curve->Regenerate();
}

// Null means that nothing was added to the drawing or the undo list: those steps come after the
// last one that can fail. The through-point spline is only an intermediate and is deleted on
// either outcome.
ACurveEntity* MakeSketchCurve(const Vec3* samples, int32_t n, bool closed, double viewWidth) {
    if (!samples || n < kMinSketchSamples)
        return nullptr;
    std::vector<Vec3> points(samples, samples + n);
    if (closed)
        points.push_back(samples[0]);
    BSplineEntity* spline = nullptr;
    if (!MakeBSplineThroughPoints(points.data(), int32_t(points.size()), 1, &spline) || !spline)
        return nullptr;
    CloseThroughPointsSpline(spline);
    ACurveEntity* curve = nullptr;
    NurbDataClass data;
    if (ResampleSketchCurve(spline, viewWidth) && AcisEdgeToNurbData(spline, &data, 1)) {
        curve = new (std::nothrow) ACurveEntity(data);
        if (curve && (!curve->Regenerate() || (curve->displayMethod & 1))) {
            delete curve;
            curve = nullptr;
        }
    }
    spline->DeleteThis(1);
    if (!curve)
        return nullptr;
    curve->attributes.subtype = 20;
    curve->EnsureNurbData();
    // The tolerance follows the zoom, 0.8 for a view 100 wide. Untangling comes before closing, so
    // that it cannot disturb the aligned points at the seam.
    UntangleControlPolygon(curve, viewWidth * 0.008);
    if (closed)
        CloseSketchCurve(curve);
    if (gAppState)
        curve->SetColor(gAppState->lineAttributes.color);
    if (gDrawing)
        gDrawing->AddEntity(curve);
    BeginUndo(StringRef(kUndoNewSketch).GetText());
    curve->RecordUndo(4, 0);
    EndUndo();
    if (gSelection)
        gSelection->SelectEntity(curve, true, 1, true);
    curve->Display(kDrawNormal);
    return curve;
}

// A Ctrl time of -1, or no application state, clears the closed flag and the prompt. Any other
// value sets the flag once; the same value seen again does nothing.
int SketchCtrlHook(int) {
    const int32_t state = gAppState ? gAppState->ctrlTime : -1;
    if (state == -1) {
        ShowPrompt(5, 0, String());
        gSketchClosed = 0;
    } else if (state != gSketchCtrlSeen) {
        gSketchCtrlSeen = state;
        gSketchClosed = 1;
    }
    return 0;
}

void SplineSketchMethod() {
    CtrlHookScope ctrl(SketchCtrlHook);
    HelpContextScope help(kHelpSketch);
    // The press that chose the tool is not a sketch.
    while (DrainMouseMessages() != 0 && !gCommandState && SYS_FrameExists()) {
    }
    while (!gCommandState && SYS_FrameExists()) {
        gSketchClosed = 0;
        gSketchCtrlSeen = -1;
        ShowPrompt(1, 0, StringRef(kPromptSketch).GetString());
        const std::vector<Vec3> samples = SampleDrag();
        // Samples of a drag during which the command ended are dropped, not turned into a curve.
        if (gCommandState)
            break;
        // A click or a drag of fewer than five samples makes no curve, and the loop simply prompts
        // for the next one.
        MakeSketchCurve(samples.data(), int32_t(samples.size()), gSketchClosed != 0, CurrentViewWidth());
    }
    ctrl.Restore();
    SetHelpContext(1);
}
