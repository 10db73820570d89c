// The line tools and their prompt-bar fields.
#include "Curves/LineTools.h"

#include "Curves/CircleEntity.h"
#include "Curves/CurveMethods.h"
#include "Curves/HelpContext.h"
#include "Curves/LineEnds.h"
#include "Curves/LineEntity.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/Regeneration.h"
#include "Model/SnapManager.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/DialogBase.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/WindowTable.h"

#include <cmath>
#include <new>

DrawingEntity* gLastLine = nullptr;
double gLineFieldValues[5] = {0, 1, 0, 1, 0};
bool gCentreLineMode = false;
InputContext* gPolylineInput = nullptr;
double gParallelDistance = 0;
double gDoubleLineWidth = 0;
double gPolylineArcRadius = 0;

namespace {

constexpr int32_t kRubberBandHelp = 136;
constexpr int32_t kCentreLineHelp = 138;
constexpr int32_t kPolylineHelp = 137;
constexpr int kPromptPolylineStart = 312;
constexpr int kPromptPolylineNext = 313;
constexpr int16_t kPolylinePoints = 100;
constexpr int kPromptRubberBand = 311;
constexpr int kPromptCentre = 5366;
constexpr int kPromptLineEnd = 309;
constexpr int kPromptSegmentEnd = 310;
constexpr int kPromptCentreEnd = 5367;
constexpr int kUndoNewLine = 307;
constexpr int kUndoNewArc = 308;
constexpr int kUndoLineCopy = 302;
constexpr int kPromptLineCopy = 304;

// The Ctrl press the copy mode last saw, and the flag that ends the mode when Ctrl goes up.
int32_t gLineCopyCtrlTime = 0;
bool gLineCopyEnd = false;
// The polyline's Ctrl words: the Ctrl press its hook last saw, and what the next segment is: -2 while
// Ctrl was never used in this run, 0 a line, else (the Ctrl-down time) a tangent arc.
int32_t gPolylineCtrlTime = -2;
int32_t gPolylineArcWord = -2;
constexpr int32_t kPolylineArcHelp = 143;
constexpr int kDiameterLabel = 137;

// While the copy mode runs: Ctrl going up ends it, a new press resumes it.
int LineCopyModeHook(int) {
    const int32_t state = CtrlState();
    if (state == -1 || state == 0) {
        gLineCopyEnd = true;
        ShowPrompt(5, 0, String());
    } else if (state != gLineCopyCtrlTime) {
        gLineCopyCtrlTime = state;
        gLineCopyEnd = false;
    }
    return 0;
}

// A copy of the last line at each click, for as long as Ctrl is held.
void LineCopyMode() {
    SetCtrlHook(LineCopyModeHook);
    gLineCopyEnd = false;
    while (!gLineCopyEnd && !gCommandState && SYS_FrameExists()) {
        int32_t count = 1;
        int16_t button = 0;
        Vec3 points[2] = {gLastPoint, gLastPoint};
        GetPointWithPreview(&count, points, 0, &button, 0, nullptr);
        // A click that comes after Ctrl went up belongs to the line, not to a copy.
        if (gCommandState || gLineCopyEnd)
            break;
        if (!button)
            continue;
        auto* last = static_cast<LineEntity*>(gLastLine);
        if (last && last->Kind() == 9 && last->points && last->pointCount >= 2 && gDrawing) {
            Vec3 shift = points[0] - last->points[0];
            if (last->IsCentreAnchored())
                shift = shift - 0.5 * (last->points[1] - last->points[0]);
            ::Transform move;
            move.Translate(move, shift.x, shift.y, shift.z);
            DrawingEntity* copy = last->Duplicate(&move);
            if (copy) {
                if (gLayers)
                    copy->SetLayer(gLayers->GetWorkLayer());
                gDrawing->AddEntity(copy);
                copy->Display(kDrawNormal);
                UpdateLineFieldValues(copy);
                DefineLineFields();
                SetPromptEntity(copy);
                BeginUndo(StringRef(kUndoLineCopy).GetText());
                copy->RecordUndo(4, 0);
                EndUndo();
                gLastLine = copy;
            }
        }
        // The click's own messages are taken up to its release as the queue read them, not for as long
        // as a button is down now: a press the user made while the copy was being made is the next
        // copy's click and stays in the queue.
        while (SYS_MouseButtonAsRead() != 0 && !gCommandState && SYS_FrameExists())
            DrainMouseMessages();
    }
    SetCtrlHook(nullptr);
}

// Installed while a line tool waits for its first point: a new Ctrl press places copies of the last line.
int LineCopyCtrlHook(int) {
    const int32_t state = CtrlState();
    if (state == -1) {
        ShowPrompt(5, 0, String());
    } else if (state != gLineCopyCtrlTime && state != 0) {
        gLineCopyCtrlTime = state;
        SetCtrlHook(nullptr);
        ShowPrompt(4, 0, StringRef(kPromptLineCopy).GetString());
        LineCopyMode();
        SetCtrlHook(LineCopyCtrlHook);
    }
    return 0;
}

// The metric stand-in of an inch default: 10 mm or 1 cm in such drawings, else the inches.
double DrawingUnitDefault(double inches) {
    switch (GetDrawingUnit()) {
    case kUnitMillimetre:
        return UnitToInches(10, kUnitMillimetre);
    case kUnitCentimetre:
        return UnitToInches(1, kUnitCentimetre);
    default:
        return inches;
    }
}

void RefreshCurrentWindow() {
    if (gAppState && gAppState->currentWindow >= 0)
        RefreshWindow(gAppState->currentWindow, 0);
}

// The preview of a two-point line: from the first point to the cursor, or through the centre (the first
// point) to the cursor for a centre line.
int16_t LinePreview(InputContext* context, const Vec3& cursor, int16_t phase, bool centred) {
    if (!context || context->count < 1)
        return 1;
    if (phase == kPreviewPress) {
        const int prompt = context->callerValue == 2 ? kPromptSegmentEnd
                           : centred                 ? kPromptCentreEnd
                                                     : kPromptLineEnd;
        ShowPrompt(1, 0, StringRef(prompt).GetString());
        SetActivePromptField(3);
        // A line started on a face tracks along the face's own axes.
        Vec3 frame[3];
        if (!centred && gSnapManager && context->lastSnapKind == SnapFacePoint &&
            gSnapManager->GetSnapFrame(frame))
            gSnapManager->SetTrackingFrame(context->points[0], frame[0], frame[1]);
    }
    if (!centred && phase == kPreviewDragEnd) {
        EraseLineEndMarkers();
        if (gSnapManager)
            gSnapManager->SetReferencePoint(context->points[0], true);
    }
    // Copies are placed only while no line is under way.
    SetCtrlHook(nullptr);
    auto* line = static_cast<LineEntity*>(context->previewEntity);
    if (line && phase != kPreviewRedraw)
        line->Display(kDrawInvert);
    const Vec3 first = context->points[0];
    const Vec3 start = centred ? first - (cursor - first) : first;
    Vec3 ends[2] = {start, cursor};
    if (!line) {
        line = new (std::nothrow) LineEntity();
        if (!line)
            return 1;
        if (centred)
            line->attributes.SetStateBits(kStateCentreAnchored);
        line->SetColor(RgbColor{0, 0, 0});
        HighlightPromptEntity(0);
        context->previewEntity = line;
        ResetLineEnd(gLineEndA);
        ResetLineEnd(gLineEndB);
    }
    // Dragged from a curve, the ends may slide to tangent or perpendicular points.
    if (!centred && (phase == kPreviewDrag || phase == kPreviewDragEnd) &&
        PointDistance(cursor, first) > 1e-6)
        ResolveLineEnds(context, phase, cursor, ends);
    if (!centred && phase == kPreviewDragEnd)
        EnableTangentSnaps(true);
    line->SetPoints(ends, 2);
    line->Regenerate();
    line->Display(kDrawInvert);
    UpdateLineFieldValues(line);
    DefineLineFields();
    return 1;
}

// Takes the preview away and frees it.
void DeletePreview(InputContext& context) {
    if (!context.previewEntity)
        return;
    RefreshCurrentWindow();
    context.previewEntity->Display(kDrawErase);
    delete context.previewEntity;
    context.previewEntity = nullptr;
}

// The shared loop of the rubber-band and centre methods.
void RunTwoPointLine(bool centred) {
    InitLineFields();
    gLastLine = nullptr;
    gPolylineInput = nullptr;
    gCentreLineMode = centred;
    HelpContextScope help(centred ? kCentreLineHelp : kRubberBandHelp);
    gLineCopyCtrlTime = 0;
    while (!gCommandState) {
        SetActivePromptField(GetPromptEntity(0) ? 3 : 0);
        SetCtrlHook(LineCopyCtrlHook);
        ShowPrompt(1, 0, StringRef(centred ? kPromptCentre : kPromptRubberBand).GetString());
        InputContext context(2, 2);
        context.showPointSquares = 0;
        context.callback = centred ? LineCentrePreview : LineRubberBandPreview;
        context.callerValue = 1;
        context.RunAndMeasure(1);
        // A drag from a curve that was cancelled never reached its release: the snaps come back here.
        EnableTangentSnaps(true);
        if (gCommandState || context.count < 2) {
            DeletePreview(context);
            HighlightPromptEntity(0);
            continue;
        }
        DrawingEntity* line = context.previewEntity;
        if (!line)
            continue;
        if (gAppState)
            line->SetColor(gAppState->lineAttributes.color);
        if (line->pointCount >= 2 && PointsDiffer(line->points[0], line->points[1])) {
            line->Display(kDrawInvert);
            context.previewEntity = nullptr;
            FinishToolLine(line, &context);
            line->Display(kDrawNormal);
        } else {
            // A line without length is not made.
            DeletePreview(context);
        }
    }
    SetCtrlHook(nullptr);
    SetPromptCallback(nullptr);
    gLastLine = nullptr;
    gPolylineInput = nullptr;
    gCentreLineMode = false;
}

// Where the next polyline segment starts: the end of the last segment (an arc's third vertex).
bool LastSegmentEnd(Vec3* end) {
    DrawingEntity* last = gLastLine;
    if (!last || !last->points)
        return false;
    const int32_t index = last->Kind() == kLineKind ? 1 : 2;
    if (last->pointCount <= index)
        return false;
    *end = last->points[index];
    return true;
}

// Makes the pending segment from S to C a line or, after Ctrl was pressed, an arc that leaves the last
// segment along its end tangent. Null, with nothing pending, when the arc cannot be made.
DrawingEntity* SetPolylineSegment(InputContext* context, const Vec3& s, const Vec3& c) {
    DrawingEntity* pending = context->previewEntity;
    if (gPolylineArcWord != -2) {
        // The kind may change from one move to the next: a fresh entity each time.
        delete pending;
        context->previewEntity = pending = nullptr;
        if (gPolylineArcWord != 0) {
            Vec3 end, tangent{0, 0, 0};
            auto* last = dynamic_cast<CurveEntity*>(gLastLine);
            if (!last || !last->Evaluate(2, 1, &end, &tangent))
                return nullptr;
            const Vec3 across = Cross(tangent, c - s);
            if (across.Length() <= 0.00001)
                return nullptr;
            Vec3 normal;
            Vec3(across).Normalize(normal);
            const Vec3 handle = s + tangent;
            auto* arc = new (std::nothrow) CircleEntity(kArcTangent, &handle, nullptr, &s, &c, &normal);
            if (!arc)
                return nullptr;
            if (!std::isfinite(arc->GetRadius()) || arc->GetRadius() <= 1e-9) {
                delete arc;
                return nullptr;
            }
            arc->SetColor(RgbColor{0, 0, 0});
            context->previewEntity = arc;
            return arc;
        }
        pending = new (std::nothrow) LineEntity();
        if (!pending)
            return nullptr;
        pending->SetColor(RgbColor{0, 0, 0});
        context->previewEntity = pending;
    }
    const Vec3 ends[2] = {s, c};
    pending->SetPoints(ends, 2);
    pending->Regenerate();
    return pending;
}

void SetFieldsForLastSegment() {
    if (gLastLine && gLastLine->Kind() == kCircleKind) {
        DefineArcDiameterField(static_cast<CircleEntity*>(gLastLine));
        SetPromptCallback(ArcDiameterTyped);
    } else {
        InitLineFields();
        SetActivePromptField(GetPromptEntity(0) ? 3 : 0);
    }
}

// The polyline's last two input points become the ends of the segment just edited, so that the next
// segment goes on from its new end.
void FollowEditedSegment(const Vec3& first, const Vec3& last) {
    InputContext* input = gPolylineInput;
    if (!input || input->count < 2)
        return;
    input->points[input->count - 2] = first;
    input->points[input->count - 1] = last;
    if (gSnapManager) {
        gSnapManager->SetMode(1);
        gSnapManager->SetRecentPoints(&input->points[input->count - 2], 2);
    }
}

} // namespace

int PolylineCtrlHook(int) {
    static bool running = false;
    if (running)
        return 0;
    running = true;
    const int32_t state = CtrlState();
    if (state == -1) {
        ShowPrompt(5, 0, String());
        gPolylineArcWord = 0;
        SetFieldsForLastSegment();
        SetHelpContext(kPolylineHelp);
    } else if (state != 0 && state != gPolylineCtrlTime) {
        gPolylineCtrlTime = state;
        ShowPrompt(4, 0, StringRef(kPromptSegmentEnd).GetString());
        gPolylineArcWord = state;
        DefineArcDiameterField(nullptr);
        SetPromptCallback(ArcDiameterTyped);
        SetHelpContext(kPolylineArcHelp);
    }
    running = false;
    return 0;
}

void DefineArcDiameterField(CircleEntity* arc) {
    String labels[2 * kPromptFields];
    labels[0] = StringRef(kDiameterLabel).GetString();
    const double value[1] = {arc && arc->points && arc->pointCount > 0 ? 2 * arc->GetRadius()
                                                                       : 2 * gPolylineArcRadius};
    const uint8_t types[1] = {kFieldLength};
    DefinePromptField(1, labels, value, types, -1);
    SetActivePromptField(0);
}

void ArcDiameterTyped(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double diameter = texts[0].ToDouble();
    // A diameter that is zero or negative makes no arc.
    if (diameter < 1e-6)
        return;
    gPolylineArcRadius = diameter / 2;
    DrawingEntity* attached = GetPromptEntity(1);
    if (flag != 0 || !attached || attached->Kind() != kCircleKind ||
        attached->attributes.subtype != kArcTangent)
        return;
    auto* arc = static_cast<CircleEntity*>(attached);
    if (!arc->points || arc->pointCount < 3)
        return;
    arc->Display(kDrawErase);
    const Vec3 start = arc->points[0];
    arc->SetRadius(gPolylineArcRadius);
    const Vec3 shift = start - arc->points[0];
    for (int i = 0; i < 3; ++i)
        arc->points[i] = arc->points[i] + shift;
    arc->Regenerate();
    arc->Display(kDrawNormal);
    DefineArcDiameterField(arc);
    FollowEditedSegment(arc->points[0], arc->points[2]);
}

int16_t PolylineSegmentPreview(InputContext* context, Vec3 cursor, int16_t phase) {
    Vec3 start;
    if (!context || !LastSegmentEnd(&start))
        return 1;
    // The pending segment is drawn inverted: drawing it again takes it away.
    DrawingEntity* pending = context->previewEntity;
    if (pending && phase != kPreviewRedraw)
        pending->Display(kDrawInvert);
    if (phase == kPreviewPress) {
        delete pending;
        pending = nullptr;
        context->previewEntity = nullptr;
    }
    if (!pending) {
        pending = new (std::nothrow) LineEntity();
        if (!pending)
            return 1;
        pending->SetColor(RgbColor{0, 0, 0});
        context->previewEntity = pending;
        if (gSnapManager)
            gSnapManager->SetRecentPoints(context->points, context->count < 15 ? context->count : 15);
    }
    if (!PointsDiffer(start, cursor)) {
        const Vec3 ends[2] = {start, cursor};
        pending->SetPoints(ends, 2);
        return 1;
    }
    pending = SetPolylineSegment(context, start, cursor);
    if (!pending)
        return 1;
    if (phase != kPreviewPress) {
        pending->Display(kDrawInvert);
        return 1;
    }
    if (gAppState)
        pending->SetColor(gAppState->lineAttributes.color);
    if (gLastLine && gLastLine->Kind() == kCircleKind) {
        SetPromptCallback(LineFieldsTyped);
        SetActivePromptField(GetPromptEntity(0) ? 3 : 0);
    }
    context->previewEntity = nullptr;
    FinishToolLine(pending, context);
    pending->Display(kDrawNormal);
    // The new segment is what the next one tracks from.
    if (gSnapManager)
        gSnapManager->UpdateTrackingFromEntity(gLastLine);
    return 1;
}

void PolylineMethod() {
    InitLineFields();
    gPolylineCtrlTime = gPolylineArcWord = -2;
    gLastLine = nullptr;
    gPolylineInput = nullptr;
    HelpContextScope help(kPolylineHelp);
    while (!gCommandState) {
        SetActivePromptField(GetPromptEntity(0) ? 3 : 0);
        ShowPrompt(1, 0, StringRef(kPromptPolylineStart).GetString());
        InputContext first(2, 2);
        first.showPointSquares = 0;
        first.callback = LineRubberBandPreview;
        first.callerValue = 2;
        gPolylineInput = &first;
        first.RunAndMeasure(1);
        EnableTangentSnaps(true);
        gPolylineInput = nullptr;
        if (gCommandState || first.count < 2 || !first.previewEntity) {
            DeletePreview(first);
            continue;
        }
        // The first segment is kept even without length: the polyline starts from it.
        DrawingEntity* segment = first.previewEntity;
        segment->Display(kDrawInvert);
        first.previewEntity = nullptr;
        if (gAppState)
            segment->SetColor(gAppState->lineAttributes.color);
        FinishToolLine(segment, &first);
        segment->Display(kDrawNormal);

        ShowPrompt(1, 0, StringRef(kPromptPolylineNext).GetString());
        InputContext next(2, kPolylinePoints);
        next.showPointSquares = 0;
        next.points[0] = first.points[0];
        next.points[1] = first.points[1];
        next.count = 2;
        next.callback = PolylineSegmentPreview;
        next.enterFinishes = 1;
        gPolylineInput = &next;
        SetCtrlHook(PolylineCtrlHook);
        if (gSnapManager)
            gSnapManager->UpdateTrackingFromEntity(gLastLine);
        SetPromptEntityAutoRelease(0);
        next.RunAndMeasure(2);
        SetPromptEntityAutoRelease(1);
        SetCtrlHook(nullptr);
        gPolylineInput = nullptr;
        // Whether the polyline was finished or the command ended, a segment still pending is not made.
        DeletePreview(next);
    }
    SetPromptCallback(nullptr);
    SetCtrlHook(nullptr);
    gLastLine = nullptr;
    gPolylineInput = nullptr;
}

void InitLineToolDefaults() {
    if (gParallelDistance != 0)
        return;
    gParallelDistance = DrawingUnitDefault(1.0);
    gDoubleLineWidth = DrawingUnitDefault(0.25);
    gPolylineArcRadius = DrawingUnitDefault(1.0);
}

void UpdateLineFieldValues(DrawingEntity* entity) {
    if (entity && entity->Kind() == kLineKind && entity->points && entity->pointCount >= 2) {
        auto* line = static_cast<LineEntity*>(entity);
        const Vec3 p0 = line->points[0], p1 = line->points[1];
        const Vec3 s = line->IsCentreAnchored() ? 0.5 * (p0 + p1) : p0;
        gLineFieldValues[0] = s.x;
        gLineFieldValues[1] = s.y;
        gLineFieldValues[2] = s.z;
        gLineFieldValues[3] = (p1 - p0).Length();
        gLineFieldValues[4] = line->GetAngle();
        return;
    }
    for (double& value : gLineFieldValues)
        value = 0;
    gLineFieldValues[1] = gLineFieldValues[3] = DrawingUnitDefault(1.0);
}

void DefineLineFields() {
    static const int kLabels[5] = {134, 135, 136, 303, 154};
    String labels[2 * kPromptFields];
    for (int i = 0; i < 5; ++i)
        labels[i] = StringRef(kLabels[i]).GetString();
    const uint8_t types[5] = {kFieldPointX, kFieldPointX + 1, kFieldPointX + 2, kFieldLength, kFieldAngle};
    DefinePromptField(5, labels, gLineFieldValues, types, -1);
}

void InitLineFields() {
    DefineLineFields();
    SetActivePromptField(0);
    SetPromptCallback(LineFieldsTyped);
}

void FinishToolLine(DrawingEntity* entity, InputContext* context) {
    if (!entity || !context || context->count < 2)
        return;
    if (gAppState)
        entity->attributes.lineAttributes = gAppState->lineAttributes;
    if (gDrawing)
        gDrawing->AddEntity(entity);
    entity->Regenerate();
    if (entity->Kind() == kLineKind) {
        UpdateLineFieldValues(entity);
        DefineLineFields();
    }
    SetPromptEntity(entity);
    BeginUndo(StringRef(entity->Kind() == kLineKind ? kUndoNewLine : kUndoNewArc).GetText());
    entity->RecordUndo(4, 0);
    EndUndo();
    gLastLine = entity;
}

void LineFieldsTyped(const String* texts, const uint8_t*, uint8_t active, int16_t flag) {
    for (int i = 0; i < 5; ++i)
        gLineFieldValues[i] = texts[i].ToDouble();
    const double length = gLineFieldValues[3];
    if (length == 0 || flag != 0)
        return;
    DrawingEntity* attached = GetPromptEntity(1);
    if (attached && attached->Kind() != kLineKind)
        return;
    auto* target = static_cast<LineEntity*>(attached);
    if (target && (!target->points || target->pointCount < 2))
        return;
    const Vec3 s{gLineFieldValues[0], gLineFieldValues[1], gLineFieldValues[2]};
    Vec3 g;
    if (target && active < 4) {
        ScaleToLength(g, target->points[1] - target->points[0], length);
    } else if (target) {
        ::Transform rotation;
        MakeRotationAboutLine(target->points[0], CurrentWorkPlaneAxis(2),
                              gLineFieldValues[4] - target->GetAngle(), rotation);
        Vec3 turned;
        TransformPoint(turned, target->points[1], rotation);
        ScaleToLength(g, turned - target->points[0], length);
    } else {
        const double radians = gLineFieldValues[4] * M_PI / 180.0;
        g = (length * std::cos(radians)) * CurrentWorkPlaneAxis(0) +
            (length * std::sin(radians)) * CurrentWorkPlaneAxis(1);
    }
    RefreshCurrentWindow();
    LineEntity* line = target;
    if (line) {
        if (gLastLine && gLastLine->Kind() == kLineKind && gLastLine != line) {
            line->Display(kDrawErase);
            line = static_cast<LineEntity*>(gLastLine);
        }
        HighlightPromptEntity(0);
        line->Display(kDrawErase);
        BeginUndo(StringRef(kUndoLineChange).GetText());
        line->RecordUndo(7, 0);
        EndUndo();
    } else {
        line = new (std::nothrow) LineEntity();
        if (!line)
            return;
        if (gCentreLineMode)
            line->attributes.SetStateBits(kStateCentreAnchored);
        if (gAppState)
            line->attributes.lineAttributes = gAppState->lineAttributes;
        const Vec3 placeholder[2] = {s, s + g};
        line->SetPoints(placeholder, 2);
        if (gDrawing)
            gDrawing->AddEntity(line);
        BeginUndo(StringRef(kUndoTypedLine).GetText());
        line->RecordUndo(4, 0);
        EndUndo();
        SetPromptEntity(line);
        gLastLine = line;
    }
    Vec3 ends[2] = {s, s + g};
    if (line->IsCentreAnchored()) {
        const Vec3 half = 0.5 * g;
        ends[0] = s - half;
        ends[1] = s + half;
    }
    line->points[0] = ends[0];
    line->points[1] = ends[1];
    line->Regenerate();
    line->Display(kDrawNormal);
    if (target && AutoRegenOn() && !RegenerateDrawing(0) && gUndoList)
        gUndoList->Undo(1, 0);
    UpdateLineFieldValues(line);
    DefineLineFields();
    // In a running polyline the next segment goes on from the edited line's new end.
    InputContext* input = gPolylineInput;
    DrawingEntity* pending = input ? input->previewEntity : nullptr;
    if (pending && pending != line && pending->points && pending->pointCount > 0) {
        FollowEditedSegment(line->points[0], line->points[1]);
        pending->Display(kDrawInvert);
        pending->points[0] = line->points[1];
        pending->Regenerate();
        pending->Display(kDrawInvert);
    }
}

void AttachLineToPromptBar(LineEntity* line) {
    gLastLine = nullptr;
    UpdateLineFieldValues(line);
    DefineLineFields();
    SetPromptCallback(LineFieldsTyped);
    SetActivePromptField(GetPromptEntity(0) ? 3 : 0);
    SetPromptEntity(line);
}

int16_t LineRubberBandPreview(InputContext* context, Vec3 cursor, int16_t phase) {
    return LinePreview(context, cursor, phase, false);
}

int16_t LineCentrePreview(InputContext* context, Vec3 cursor, int16_t phase) {
    return LinePreview(context, cursor, phase, true);
}

void LineRubberBandMethod() {
    RunTwoPointLine(false);
}

void LineCentreMethod() {
    RunTwoPointLine(true);
}
