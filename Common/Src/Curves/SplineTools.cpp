// The spline palette's point-picking methods: through points, control points and anchors with handles.
#include "Curves/SplineTools.h"

#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveMethods.h"
#include "Curves/HelpContext.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysFrame.h"
#include "Platform/SysSound.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/InputContext.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <new>
#include <vector>

// Turns picked or typed points into splines, one curve after another, until a command is pending
// or the frame is gone. For each curve an InputContext is bound by SplineInputSetup and then run,
// and its callback rebuilds the shared curve in progress as points arrive. Coordinates typed in
// the prompt bar reach the same curve through SplinePointFieldCallback. The curve pointer, the
// input pointer and the replace flag belong to one curve at a time, so they are reset before each
// new input.
BSplineEntity* gSplineInProgress = nullptr;
InputContext* gSplineInput = nullptr;
int16_t gSplineReplaceLast = 0;

namespace {

constexpr int16_t kMaxSplinePoints = 200;
// Values of a curve's attributes.subtype; ValidCount, BuildSplineFrom and CloseThroughPointsSpline
// choose their rules by them.
constexpr uint8_t kThroughPoints = 1, kControlPoints = 3, kAnchorsAndHandles = 4;
constexpr int kUndoNewSpline = 371, kUndoSplinePoints = 372, kUndoNewHandleSpline = 3249;
constexpr int kPromptThroughPoints = 373, kPromptVectorPoints = 374, kPromptNextAnchor = 375,
              kPromptFirstAnchor = 376;
constexpr int32_t kHelpThroughPoints = 162, kHelpVectorPoints = 163, kHelpBezier = 164;

// The method whose curve the typed coordinates rebuild.
uint8_t gSplineMethodSubtype = kThroughPoints;

// The fewest points that make a curve. CommitSplineInProgress compares its point count with the
// same number to recognise the moment a curve becomes valid, so building and committing must both
// take it from here.
int32_t ValidCount(uint8_t subtype) {
    return subtype == kControlPoints ? 3 : 2;
}

// The curve in progress made or remade from the points as its method builds it; false when the kernel
// cannot, or there are too few points.
bool BuildSplineFrom(const Vec3* points, int32_t count, uint8_t subtype) {
    if (count < ValidCount(subtype))
        return false;
    if (subtype == kControlPoints) {
        // One place more than the points, because ControlVerticesOf turns three points into four
        // vertices.
        std::vector<Vec3> vertices(size_t(count) + 1);
        const int32_t n = ControlVerticesOf(points, count, vertices.data());
        if (gSplineInProgress) {
            // The existing object is changed in place, so the drawing and the selection keep
            // pointing at the same curve while it grows.
            gSplineInProgress->SetPoints(vertices.data(), n);
            return gSplineInProgress->Regenerate() && !(gSplineInProgress->displayMethod & 1);
        }
        auto* spline = new (std::nothrow) BSplineEntity(vertices.data(), n, kControlPoints);
        if (!spline)
            return false;
        spline->displayOption |= 1;
        // The new curve reaches gSplineInProgress only after it regenerates. One that fails is
        // deleted here and the pointer stays null, so the next pick tries again with a new object.
        if (!spline->Regenerate()) {
            spline->DeleteThis(1);
            return false;
        }
        gSplineInProgress = spline;
        return true;
    }
    // A local pointer goes in and out of the call, so a failure leaves gSplineInProgress as it
    // was.
    BSplineEntity* spline = gSplineInProgress;
    if (!MakeBSplineThroughPoints(points, count, kThroughPoints, &spline) || !spline)
        return false;
    gSplineInProgress = spline;
    return true;
}

// One pick or drag of the through-points and control-point methods: the curve follows the points; a
// pick that makes it valid puts it into the drawing, later picks are recorded before the change.
void RebuildOnEvent(InputContext* context, const Vec3& cursor, int16_t code, uint8_t subtype) {
    const bool pick = code == kPreviewPress;
    // Moves and drags count only for the through-points method, and only once a curve exists.
    // After a single pick nothing follows the cursor; the curve first appears with the second
    // pick.
    if (!pick && (subtype != kThroughPoints || !gSplineInProgress))
        return;
    // A copy, so that the cursor can be added as a trial last point without entering the input's
    // own list. With three picks and a drag the curve runs through four points, while the input
    // still holds three.
    std::vector<Vec3> points(context->points, context->points + context->count);
    if (!pick)
        points.push_back(cursor);
    const int32_t n = int32_t(points.size());
    if (n < ValidCount(subtype))
        return;
    // A point that repeats the one before it changes nothing.
    if (n >= 2 && PointsWithin(points[n - 1], points[n - 2], 1e-6))
        return;
    if (gSnapManager)
        gSnapManager->SetMode(1);
    BSplineEntity* before = gSplineInProgress;
    if (before) {
        before->Display(kDrawErase);
        if (pick) {
            // The undo item holds the curve as the picks before this one made it, not as the cursor last
            // dragged it.
            BuildSplineFrom(points.data(), n - 1, subtype);
            BeginUndo(StringRef(kUndoSplinePoints).GetText());
            // Recorded between the two builds: at the fourth pick the undo item holds the
            // three-point curve, and the build below then adds the fourth point. Recording after
            // that build would store the new shape instead of the old one.
            before->RecordUndo(2, 0);
            EndUndo();
        }
    }
    if (!BuildSplineFrom(points.data(), n, subtype))
        return;
    // Adds the curve to the drawing on the pick that reaches the minimum count, before it is
    // selected and drawn; on later picks it does nothing.
    if (pick)
        CommitSplineInProgress(gSplineInProgress, n, code);
    if (gSelection && pick)
        gSelection->SelectEntity(gSplineInProgress, true, 1, true);
    gSplineInProgress->Display(kDrawNormal);
    ShowSplinePointFields(points[n - 1]);
}

int16_t ThroughPointsCallback(InputContext* context, Vec3 point, int16_t code) {
    if (!context)
        return 1;
    if (code == kPreviewPress) {
        if (context->count == 1) {
            ShowSplinePointFields(context->points[0]);
            // A curve still held when a first point arrives is finished with: it is deselected and
            // redrawn, not deleted. Clearing the pointer makes the next build create a new object
            // instead of reshaping this one.
            if (gSplineInProgress) {
                if (gSelection)
                    gSelection->DeselectAll(true);
                gSplineInProgress->Display(kDrawNormal);
                gSplineInProgress = nullptr;
            }
        }
        // Coordinates typed straight after a pick correct that pick. SplinePointFieldCallback
        // clears the flag after each accepted entry, so a second entry adds a point.
        gSplineReplaceLast = 1;
        ShowPrompt(1, 0, StringRef(kPromptThroughPoints).GetString());
    }
    if (code == kPreviewPress || code == kPreviewMove || code == kPreviewDrag)
        RebuildOnEvent(context, point, code, kThroughPoints);
    return 1;
}

// Answers presses alone, so the curve changes when a point is placed and not while the cursor
// moves. The first two picks only gather points, since RebuildOnEvent returns below three.
int16_t VectorPointsCallback(InputContext* context, Vec3 point, int16_t code) {
    if (!context || code != kPreviewPress)
        return 1;
    gSplineReplaceLast = 1;
    RebuildOnEvent(context, point, code, kControlPoints);
    return 1;
}

int16_t BezierPointsCallback(InputContext* context, Vec3, int16_t code) {
    if (!context || context->count < 1)
        return 1;
    ShowSplinePointFields(context->points[context->count - 1]);
    if (code != kPreviewPress)
        return 1;
    ShowPrompt(1, 0, StringRef(kPromptNextAnchor).GetString());
    const int32_t n = context->count;
    if (n < 2)
        return 1;
    // An anchor on top of the one before it is taken back out of the input, so later picks count
    // and compare from the last distinct anchor. The curve keeps its shape.
    if (PointsWithin(context->points[n - 1], context->points[n - 2], 1e-6)) {
        --context->count;
        SYS_Beep();
        return 1;
    }
    // Drawn inverted with the old points here and with the new ones at the end; the two calls
    // bracket the change, so the points must not be altered outside them.
    if (gSplineInProgress)
        gSplineInProgress->Display(-kDrawInvert);
    BSplineEntity* spline = gSplineInProgress;
    if (!spline) {
        spline = new (std::nothrow) BSplineEntity();
        if (!spline)
            return 1;
        spline->attributes.subtype = kAnchorsAndHandles;
    }
    // The whole anchor list is set afresh at each pick. Handles are built from these anchors and
    // the curve is regenerated from both, so the order of the calls matters.
    spline->SetPoints(context->points, n);
    spline->slopeStart = 0;
    spline->BuildHandles(true);
    spline->Regenerate();
    gSplineInProgress = spline;
    spline->Display(-kDrawInvert);
    return 1;
}

// The picks of one curve; the input's end leaves the method's own finishing to the caller.
void RunSplineInput(uint8_t subtype, int prompt, int16_t mode, InputPreviewCallback callback) {
    // Lives for one curve only, while gSplineInput points to it during the run.
    InputContext input(1, kMaxSplinePoints);
    SplineInputSetup(&input);
    gSplineMethodSubtype = subtype;
    input.callback = callback;
    ShowPrompt(1, 0, StringRef(uint32_t(prompt)).GetString());
    input.Run(mode);
    // The curve keeps the picked points, not the cursor's last place.
    if (gSplineInProgress && subtype == kThroughPoints && input.count >= 2) {
        gSplineInProgress->Display(kDrawErase);
        BuildSplineFrom(input.points, input.count, subtype);
        gSplineInProgress->Display(kDrawNormal);
    }
    // The input dies on return. With the pointer null, a late call of SplinePointFieldCallback
    // ends at its first test instead of writing into a dead object.
    gSplineInput = nullptr;
}

// Runs perCurve once for each curve. The prompt callback that SplineInputSetup installs for each
// curve is taken off once, after the last.
template <typename PerCurve>
void RunSplineMethod(int32_t help, PerCurve perCurve) {
    HelpContextScope scope(help);
    while (!gCommandState && SYS_FrameExists())
        perCurve();
    SetPromptCallback(nullptr);
    gSplineInput = nullptr;
    SetHelpContext(1);
}

} // namespace

int32_t ControlVerticesOf(const Vec3* points, int32_t count, Vec3* vertices) {
    // The middle point is doubled, so the result is longer than the input and the caller's array
    // needs four places for three points.
    if (count == 3) {
        vertices[0] = points[0];
        vertices[1] = vertices[2] = points[1];
        vertices[3] = points[2];
        return 4;
    }
    for (int32_t i = 0; i < count; ++i)
        vertices[i] = points[i];
    return count;
}

int16_t CloseThroughPointsSpline(BSplineEntity* spline) {
    // The points array holds the through points first, then the start slope point at slopeStart
    // and the end slope point after it. With slopeStart 5, the through points are 0 to 4 and the
    // slope points 5 and 6, so at least seven points are needed. A curve that does not fit is left
    // unchanged.
    if (!spline || spline->attributes.subtype != kThroughPoints || !spline->points ||
        spline->slopeStart < 2 || spline->slopeStart + 1 >= spline->pointCount)
        return 0;
    const int32_t last = spline->slopeStart - 1;
    if (!PointsWithin(spline->points[0], spline->points[last], 1e-6))
        return 0;
    // The start slope's offset is carried over to the last point. With both ends at (2,0,0) and
    // the start slope point at (3,1,0), the offset is (1,1,0) and the end slope point also becomes
    // (3,1,0).
    spline->points[spline->slopeStart + 1] =
        spline->points[last] + (spline->points[spline->slopeStart] - spline->points[0]);
    // The status array is made on demand and must exist before the two entries are written.
    if (!spline->hasSlopeStatus)
        spline->InitSlopeStatus();
    spline->slopeStatus[0] = spline->slopeStatus[1] = 1;
    spline->Regenerate();
    return 1;
}

void SplineInputSetup(InputContext* input) {
    // Only the pointer is dropped; a curve committed earlier stays in the drawing.
    gSplineInProgress = nullptr;
    gSplineReplaceLast = 0;
    gSplineInput = input;
    ShowSplinePointFields(Vec3{0, 0, 0});
    SetPromptCallback(SplinePointFieldCallback);
}

void ShowSplinePointFields(const Vec3& point) {
    String labels[2 * kPromptFields];
    labels[0] = StringRef(134).GetString();
    labels[1] = StringRef(135).GetString();
    labels[2] = StringRef(136).GetString();
    // X, Y, Z is also the order in which SplinePointFieldCallback reads the texts.
    const double values[3] = {point.x, point.y, point.z};
    const uint8_t types[3] = {kFieldPointX, kFieldPointX + 1, kFieldPointX + 2};
    DefinePromptField(3, labels, values, types, -1);
}

void SplinePointFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    InputContext* input = gSplineInput;
    if (mode != 0 || !input || !input->points)
        return;
    const Vec3 typed{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    BSplineEntity* before = gSplineInProgress;
    // Recorded before any point changes, and only when the points already made a valid curve; the
    // creation is recorded by CommitSplineInProgress.
    if (before && input->count >= ValidCount(gSplineMethodSubtype)) {
        BeginUndo(StringRef(kUndoSplinePoints).GetText());
        before->RecordUndo(2, 0);
        EndUndo();
    }
    if (gSplineReplaceLast && input->count > 0) {
        input->points[input->count - 1] = typed;
    } else {
        if (input->count > 0 && PointsWithin(typed, input->points[input->count - 1], 0.0001)) {
            SYS_Beep();
            return;
        }
        // The point is written into the first free place, then AppendPoint takes it into the list;
        // if that fails, the curve is not rebuilt.
        input->points[input->count] = typed;
        if (!input->AppendPoint())
            return;
        if (gSnapManager)
            gSnapManager->current.point = typed;
    }
    if (gSplineInProgress)
        gSplineInProgress->Display(kDrawErase);
    if (BuildSplineFrom(input->points, input->count, gSplineMethodSubtype)) {
        // Passed on as a press, so a curve that becomes valid by typing enters the drawing just as
        // a picked one does.
        CommitSplineInProgress(gSplineInProgress, input->count, kPreviewPress);
        gSplineInProgress->Display(kDrawNormal);
    }
    ShowSplinePointFields(typed);
    gSplineReplaceLast = 0;
}

void CommitSplineInProgress(BSplineEntity* curve, int32_t points, int16_t event) {
    if (!curve || event != kPreviewPress)
        return;
    const int32_t valid = ValidCount(curve->attributes.subtype);
    // Retyping the second point keeps the count at 2, so the count alone would add the curve
    // twice; the test of the last entity prevents that.
    if (points != valid || !gDrawing || (gDrawing->tail && gDrawing->tail->entity == curve))
        return;
    gDrawing->AddEntity(curve);
    BeginUndo(StringRef(kUndoNewSpline).GetText());
    curve->RecordUndo(4, 0);
    EndUndo();
}

void SplineThroughPointsMethod() {
    RunSplineMethod(kHelpThroughPoints, [] {
        RunSplineInput(kThroughPoints, kPromptThroughPoints, 2, ThroughPointsCallback);
        if (!gSplineInProgress)
            return;
        // Closing waits until the input has ended, because only then are the first and last
        // through points final. The curve is redrawn only if it was changed.
        if (CloseThroughPointsSpline(gSplineInProgress))
            gSplineInProgress->Display(kDrawNormal);
    });
}

void SplineVectorPointsMethod() {
    RunSplineMethod(kHelpVectorPoints, [] {
        RunSplineInput(kControlPoints, kPromptVectorPoints, 2, VectorPointsCallback);
        if (!gSplineInProgress)
            return;
        // Replaces the display bit that BuildSplineFrom set on the new curve, so that bit holds
        // only while the points are being picked.
        gSplineInProgress->displayOption = gAppState ? gAppState->newDisplayFlags : 0;
        gSplineInProgress->Display(kDrawNormal);
    });
}

void SplineBezierMethod() {
    RunSplineMethod(kHelpBezier, [] {
        // Has its own input instead of RunSplineInput, because the point count is still needed
        // after the run to decide whether the curve is kept.
        InputContext input(1, kMaxSplinePoints);
        SplineInputSetup(&input);
        gSplineMethodSubtype = kAnchorsAndHandles;
        input.callback = BezierPointsCallback;
        ShowPrompt(1, 0, StringRef(kPromptFirstAnchor).GetString());
        input.Run(4);
        gSplineInput = nullptr;
        BSplineEntity* spline = gSplineInProgress;
        if (!spline)
            return;
        spline->Display(-kDrawInvert);
        // BezierPointsCallback never adds the curve to the drawing, so a cancelled or too short
        // one is simply deleted here.
        if (input.count < 2 || gCommandState) {
            spline->DeleteThis(1);
            gSplineInProgress = nullptr;
            return;
        }
        spline->s1 = 1;
        spline->Regenerate();
        // Added and recorded only now, when the curve is complete, so one undo step removes it
        // whole.
        if (gDrawing)
            gDrawing->AddEntity(spline);
        spline->Display(kDrawNormal);
        BeginUndo(StringRef(kUndoNewHandleSpline).GetText());
        spline->RecordUndo(4, 0);
        EndUndo();
    });
}
