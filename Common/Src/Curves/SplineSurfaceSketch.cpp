// The sketch-on-a-surface method: picked points projected along the view onto a picked face, joined by
// an on-surface B-spline that stays on that face.
#include "Curves/SplineSketch.h"

#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSections.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveMethods.h"
#include "Curves/HelpContext.h"
#include "Curves/LineEntity.h"
#include "Curves/SplineTools.h"
#include "Curves/TrimCommon.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/SysFrame.h"
#include "Shell/Prompt.h"
#include "UserIo/InputContext.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <new>
#include <vector>

// Draws a spline on one face of a solid or surface. SplineSketchOnSurfaceMethod has the face
// picked, stores it in the two globals below and runs one point input per curve. For each press or
// cursor move SketchOnSurfaceCallback projects the point with ProjectPointOntoFace, keeps its (u,
// v) in gSketchUv and has BuildSurfaceSpline create or update gSplineInProgress. The point list
// and gSketchUv must stay in step, two numbers per point, since the spline is built from both.
DrawingEntity* gSketchSurface = nullptr;
int32_t gSketchFaceId = -1;

namespace {

constexpr uint8_t kOnSurface = 6;
constexpr int kSurfaceSketchLink = 124;
constexpr int kPromptSurfacePick = 4584, kPromptSurfacePoints = 373, kUndoSurfacePoints = 372;
constexpr int32_t kHelpSurfaceSketch = 166;
constexpr uint16_t kCursorSurfacePick = 271;

// The (u, v) of each picked point, beside the point input's list.
std::vector<double> gSketchUv;

// Two points never count as closed, even when they coincide.
bool Closed(const Vec3* points, int32_t n) {
    return n > 2 && PointsWithin(points[0], points[n - 1], 1e-6);
}

int16_t SketchOnSurfaceCallback(InputContext* context, Vec3 cursor, int16_t code) {
    if (!context || (code != kPreviewPress && code != kPreviewMove && code != kPreviewDrag))
        return 1;
    const bool pick = code == kPreviewPress;
    std::vector<Vec3> points(context->points, context->points + context->count);
    if (pick && context->count > 0) {
        double u = 0.5, v = 0.5;
        // The projected position is written back into the input's own list, so later rebuilds use
        // points on the face. The local copy was made before that and has to be updated as well.
        ProjectPointOntoFace(gSketchSurface, &context->points[context->count - 1], &u, &v);
        points.back() = context->points[context->count - 1];
        gSketchUv.resize(size_t(2 * context->count));
        gSketchUv[size_t(2 * context->count - 2)] = u;
        gSketchUv[size_t(2 * context->count - 1)] = v;
    } else {
        // There is no preview until a second press has created a curve; before that, cursor moves
        // are ignored.
        if (!gSplineInProgress)
            return 1;
        double u = 0.5, v = 0.5;
        ProjectPointOntoFace(gSketchSurface, &cursor, &u, &v);
        // The cursor is a trial point in the local copy and does not enter the input's list. With
        // 3 picked points its (u, v) goes to entries 6 and 7, and the fourth press later
        // overwrites the same two.
        points.push_back(cursor);
        gSketchUv.resize(2 * points.size());
        gSketchUv[2 * points.size() - 2] = u;
        gSketchUv[2 * points.size() - 1] = v;
    }
    const int32_t n = int32_t(points.size());
    // A first point alone makes no curve, and a point within 1e-6 of the one before it is not
    // built or committed.
    if (n < 2 || PointsWithin(points[size_t(n - 1)], points[size_t(n - 2)], 1e-6))
        return 1;
    BSplineEntity* before = gSplineInProgress;
    if (before) {
        before->Display(kDrawErase);
        if (pick) {
            // The curve still contains the trial point of the last preview. It is rebuilt without
            // the new pick before undo is recorded, so on the fourth pick undo returns to the
            // curve of three points; the full curve is built after that.
            BuildSurfaceSpline(&gSplineInProgress, gSketchSurface, gSketchFaceId, points.data(),
                               gSketchUv.data(), n - 1);
            BeginUndo(StringRef(kUndoSurfacePoints).GetText());
            before->RecordUndo(2, 0);
            EndUndo();
        }
    }
    if (!BuildSurfaceSpline(&gSplineInProgress, gSketchSurface, gSketchFaceId, points.data(),
                            gSketchUv.data(), n))
        return 1;
    if (pick) {
        CommitSplineInProgress(gSplineInProgress, n, code);
        if (gSelection)
            gSelection->SelectEntity(gSplineInProgress, true, 1, true);
    }
    gSplineInProgress->Display(kDrawNormal);
    ShowSplinePointFields(points[size_t(n - 1)]);
    return 1;
}

} // namespace

// The defaults are set first and the results written last, so an early return leaves the point as
// it was. The pointers u and v must not be null.
void ProjectPointOntoFace(DrawingEntity* entity, Vec3* point, double* u, double* v) {
    *u = 0.5;
    *v = 0.5;
    if (!entity || !point || !gCurrentView)
        return;
    const Vec3 along = gCurrentView->ref - gCurrentView->eye;
    if (along.Length() < 1e-12)
        return;
    const Vec3 d = UnitVector(along);
    // The probe runs 500 units to either side of the point along the view direction, so faces in
    // front of it and behind it can both be met.
    LineEntity line(*point - 500.0 * d, *point + 500.0 * d);
    Vec3 hits[10];
    int16_t count = 0;
    if (!AcisIntersectCurveBody(entity, &line, 10, hits, &count) || count <= 0)
        return;
    int16_t nearest = 0;
    // With the eye at (0, 0, 100) looking down at a box from z = -5 to z = 5, the point (2, 3, 0)
    // gives hits at z = 5 and z = -5. Their distances to the eye are about 95.1 and 105.1, so the
    // upper one is taken.
    for (int16_t i = 1; i < count; ++i)
        if (PointDistance(hits[i], gCurrentView->eye) < PointDistance(hits[nearest], gCurrentView->eye))
            nearest = i;
    Vec3 onFace;
    int32_t faceId = -1;
    double pu = 0.5, pv = 0.5;
    if (!AcisPickEntity(entity, hits[nearest], onFace, &pu, &pv, &faceId))
        return;
    *u = pu;
    *v = pv;
    *point = hits[nearest];
}

// The face id, colour and link are set at creation; an update changes just the points and their
// parameters. uv must hold 2 x count numbers. If a new curve cannot be built it is deleted and
// *spline stays null, while an existing one is kept and false is returned.
bool BuildSurfaceSpline(BSplineEntity** spline, DrawingEntity* entity, int32_t faceId, const Vec3* points,
                        const double* uv, int32_t count) {
    if (!spline || !entity || !points || !uv || count < 2)
        return false;
    BSplineEntity* curve = *spline;
    if (!curve) {
        curve = new (std::nothrow) BSplineEntity();
        if (!curve)
            return false;
        curve->attributes.subtype = kOnSurface;
        curve->r[0] = faceId;
        if (gAppState)
            curve->SetColor(gAppState->lineAttributes.color);
        CreateLink(entity, curve, kSurfaceSketchLink, 0, 0);
    }
    curve->s1 = Closed(points, count) ? 1 : 0;
    curve->SetPoints(points, count);
    // The point count can differ from the last build, so knots from that build must not be reused.
    curve->knots.clear();
    // SetSurfaceParam counts points from 1 while uv counts from 0: point 3 takes uv[4] and uv[5].
    for (int32_t k = 1; k <= count; ++k)
        curve->SetSurfaceParam(k, uv[2 * k - 2], uv[2 * k - 1]);
    const bool built = curve->Regenerate() && !(curve->displayMethod & 1);
    if (!*spline && !built) {
        curve->DeleteThis(1);
        return false;
    }
    *spline = curve;
    return built;
}

void SplineSketchOnSurfaceMethod() {
    if (!gSelection) {
        WaitForCommand();
        return;
    }
    SelectRequest filter = CurveOnlyRequest(1);
    KindMask::Change(filter.kindMask, 4, 3);
    KindMask::Change(filter.kindMask, 15, 1);
    filter.cursorId = kCursorSurfacePick;
    DynArray picked;
    gSelection->DeselectAll(true);
    if (!SelectForTrimTool(filter, kPromptSurfacePick, 1, &picked) || picked.GetCount() == 0) {
        SetHelpContext(1);
        return;
    }
    gSketchSurface = static_cast<DrawingEntity*>(picked.At(0));
    // The face id has to be read before DeselectAll clears the selection; it is -1 when there is
    // no record.
    gSketchFaceId = gSelection->recordCount > 0 ? gSelection->Record(0).FirstItem() : -1;
    gSelection->DeselectAll(true);
    // Each round draws one curve with a fresh input on the same face, until the command state is
    // set or the frame is gone.
    while (!gCommandState && SYS_FrameExists()) {
        HelpContextScope help(kHelpSurfaceSketch);
        InputContext input(1, 200);
        SplineInputSetup(&input);
        // Typed points would not be projected onto the face: this method takes picks only.
        SetPromptCallback(nullptr);
        gSketchUv.clear();
        input.callback = SketchOnSurfaceCallback;
        ShowPrompt(1, 0, StringRef(kPromptSurfacePoints).GetString());
        input.Run(2);
        // The input is local to this round, so the global pointer to it must not outlive it.
        gSplineInput = nullptr;
        if (gSplineInProgress && input.count >= 2) {
            gSplineInProgress->Display(kDrawErase);
            // Rebuilt from the picked points alone, which drops a trial point left by the last
            // cursor move. An extra pair at the end of gSketchUv does no harm, as count limits
            // what is read.
            BuildSurfaceSpline(&gSplineInProgress, gSketchSurface, gSketchFaceId, input.points,
                               gSketchUv.data(), input.count);
            gSplineInProgress->Display(kDrawNormal);
        }
    }
    gSketchSurface = nullptr;
    SetHelpContext(1);
}
