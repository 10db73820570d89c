// The bend command's three sub-tools: a bend about two axis points, a centre bend, and a bend along a
// curve; the length and angle fields and a Ctrl release change the bend made last.
#include "Solids/BendCommand.h"

#include "AcisGEI/AcisPick.h"
#include "Curves/CurveEntity.h"
#include "Curves/HelpContext.h"
#include "Curves/LineEntity.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPalettes.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <new>

// Runs the bend tools as a loop of picks and builds bend features that stay editable afterwards.
// Each turn picks a body, takes the axis points or a guide curve with two point pairs, then
// creates the feature, links it to its inputs and regenerates it inside one undo group. A feature
// that regenerates becomes the prompt entity, and through it the field callback and the Ctrl hook
// find the bend to change. The length and angle are shared state: the fields write them and the
// next bend about an axis starts from them.
double gBendAngle = 90.0;

namespace {

// Links of this kind are made body first, then axis line or curve. ReverseBend asks for number 2
// and takes it as the line, so the order of the CreateLink calls matters.
constexpr int kBendLinkKind = 102;
constexpr double kAxisTolerance = 0.0001;

// The answer refers to one static string that the next call overwrites. Copy it before asking for
// a second text, as RunBendMode does for its two labels.
const String& BendText(uint32_t number) {
    static String text;
    text = StringRef(number).GetString();
    return text;
}

void OpenBendGroup(uint32_t text) {
    if (gUndoList)
        gUndoList->InitList(StringRef(text).GetString().Text());
}

void CloseBendGroup() {
    if (gUndoList)
        gUndoList->CloseList();
}

// A zero vector comes back unchanged, which avoids dividing by zero; (0, 3, 4) gives (0, 0.6,
// 0.8).
Vec3 Unit(const Vec3& v) {
    const double length = v.Length();
    return length > 0 ? (1 / length) * v : v;
}

// The option word of a bend and its length and angle, for either kind of feature.
int16_t* BendMode(DrawingEntity* bend) {
    if (bend->Kind() == kSolidKind)
        return &static_cast<SolidEntity*>(bend)->optionWords[0];
    if (bend->Kind() == kSurfaceKind)
        return &static_cast<SurfaceEntity*>(bend)->optionA;
    return nullptr;
}

// Index 0 is the length and index 1 the angle in degrees. Other kinds give null, so callers test
// the pointer before writing.
double* BendValues(DrawingEntity* bend) {
    if (bend->Kind() == kSolidKind)
        return static_cast<SolidEntity*>(bend)->paramValues;
    if (bend->Kind() == kSurfaceKind)
        return static_cast<SurfaceEntity*>(bend)->paramValues;
    return nullptr;
}

// A new bend feature of the body's kind with the Data model's fields; null for other kinds.
DrawingEntity* MakeBendSolid(DrawingEntity* body, const Vec3& normal, const Vec3 axis[2], int16_t mode) {
    // The feature's frame is the axis start as its point, the axis direction as x and the face
    // normal as y. Solids and surfaces hold the same data but differ in subtype and in the field
    // for the mode.
    const Vec3 along = Unit(axis[1] - axis[0]);
    if (body->Kind() == kSolidKind) {
        auto* bend = new (std::nothrow) SolidEntity;
        if (!bend)
            return nullptr;
        bend->attributes.subtype = 50;
        bend->SetPoints(&axis[0], 1);
        bend->xAxis = along;
        bend->yAxis = Unit(normal);
        bend->paramValues[0] = gFeatureDefaults.bendLength;
        bend->paramValues[1] = gBendAngle;
        bend->optionWords[0] = mode;
        return bend;
    }
    if (body->Kind() == kSurfaceKind) {
        auto* bend = new (std::nothrow) SurfaceEntity;
        if (!bend)
            return nullptr;
        bend->attributes.subtype = 70;
        bend->SetPoints(&axis[0], 1);
        bend->xAxis = along;
        bend->yAxis = Unit(normal);
        bend->paramValues[0] = gFeatureDefaults.bendLength;
        bend->paramValues[1] = gBendAngle;
        bend->optionA = mode;
        return bend;
    }
    return nullptr;
}

// Only the subtype is set here; MakeCurveBendFeature adds the points and links before the first
// Regenerate. Null means another kind of body or no memory.
DrawingEntity* MakeCurveBendSolid(DrawingEntity* body) {
    if (body->Kind() == kSolidKind) {
        auto* bend = new (std::nothrow) SolidEntity;
        if (bend)
            bend->attributes.subtype = 54;
        return bend;
    }
    if (body->Kind() == kSurfaceKind) {
        auto* bend = new (std::nothrow) SurfaceEntity;
        if (bend)
            bend->attributes.subtype = 71;
        return bend;
    }
    return nullptr;
}

// What a built feature records: the body owned, the feature (and a new line) made; the body is undrawn.
void RecordBend(DrawingEntity* body, DrawingEntity* feature, DrawingEntity* newLine) {
    if (gDrawing)
        gDrawing->AddEntity(feature);
    CopyEntityAttributes(body, feature);
    body->RecordUndo(6, 2);
    feature->RecordUndo(4, 0);
    if (newLine)
        newLine->RecordUndo(4, 0);
    body->Display(0);
    if (body->Kind() == kSolidKind)
        static_cast<SolidEntity*>(body)->FreeFacets();
    feature->Display(1);
    // From here AttachedBend finds this feature, so typed values and a Ctrl release act on it.
    SetPromptEntity(feature);
}

// The feature is marked erased, not deleted, and loses its links first so that the body and the
// line or curve no longer refer to it.
void DropBend(DrawingEntity* feature) {
    DetachAllLinks(feature, false, false);
    feature->attributes.erased = kErasedUndoable;
}

DrawingEntity* AttachedBend() {
    DrawingEntity* entity = GetPromptEntity(1);
    return entity && !entity->IsErased() && (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind)
               ? entity
               : nullptr;
}

bool PickBody(uint16_t cursor, uint32_t prompt) {
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kSolidKind, 3);
    KindMask::Change(request.kindMask, kSurfaceKind, 1);
    request.multiPickKey = 0;
    request.cursorId = cursor;
    ShowPrompt(1, 0, BendText(prompt));
    return gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0;
}

// Fills out only when both points were given and no command is pending; on false the caller must
// not read it.
bool TwoPoints(int32_t help, bool measure, Vec3 out[2]) {
    InputContext input(2, 2);
    SetHelpContext(help);
    if (measure)
        input.RunAndMeasure(1);
    else
        input.Run(1);
    if (gCommandState || input.count < 2 || !input.points)
        return false;
    out[0] = input.points[0];
    out[1] = input.points[1];
    return true;
}

void RunBendMode(int16_t mode) {
    const uint32_t labels[] = {3085, 3086};
    String texts[2] = {BendText(labels[0]), BendText(labels[1])};
    const double values[] = {gFeatureDefaults.bendLength, gBendAngle};
    const uint8_t types[] = {11, 4};
    DefinePromptField(2, texts, values, types, -1);
    SetPromptCallback(BendFieldCallback);
    SetPromptEntityAutoRelease(0);
    // The hook and the callback serve only while this mode runs; both are taken down below, and
    // automatic release of the prompt entity is switched back on.
    CtrlHookScope hook(BendCtrlHook);
    while (!gCommandState && gSelection) {
        const bool attached = GetPromptEntity(1) != nullptr;
        const uint32_t prompt = mode == 0 ? (attached ? 3088 : 3087) : (attached ? 4712 : 4711);
        // A failed pick only starts another turn; the loop ends when a command is pending.
        if (!PickBody(mode == 0 ? 279 : 281, prompt))
            continue;
        DrawingEntity* body = gSelection->Record(0).entity;
        // The hit point is kept as the fallback for finding the face when the axis does not start
        // on the body.
        const Vec3 pick = gSelection->Record(0).hitPoints[0];
        ShowPrompt(1, 0, BendText(mode == 0 ? 4610 : 5235));
        Vec3 axis[2];
        if (TwoPoints(mode == 0 ? 280 : 282, false, axis) && !gCommandState && body) {
            OpenBendGroup(3089);
            MakeBendFeature(body, axis, pick, mode);
            CloseBendGroup();
        }
    }
    SetPromptEntityAutoRelease(1);
    SetPromptCallback(nullptr);
    hook.Restore();
    SetSelectionMode(0);
}

void RunCurveBendMode() {
    while (!gCommandState && gSelection) {
        if (!PickBody(283, 4713))
            continue;
        DrawingEntity* body = gSelection->Record(0).entity;
        SelectRequest request = gSelection->defaultRequest;
        KindMask::Change(request.kindMask, 1, 3);
        request.multiPickKey = 0;
        request.cursorId = 283;
        request.selectMode = 2;
        ShowPrompt(1, 0, BendText(4714));
        // The second selection adds to the first, so fewer than two records means no curve was
        // picked; the curve is the last record.
        if (!gSelection->SelectCandidates(request, 2) || gSelection->recordCount < 2)
            continue;
        DrawingEntity* curve = gSelection->Record(gSelection->recordCount - 1).entity;
        Vec3 first[2], second[2];
        ShowPrompt(1, 0, BendText(5236));
        // Giving up on either point pair leaves the mode, and BendCommand then decides whether to
        // start it again.
        if (!TwoPoints(284, true, first))
            break;
        ShowPrompt(1, 0, BendText(5237));
        if (!TwoPoints(284, true, second))
            break;
        OpenBendGroup(3089);
        MakeCurveBendFeature(body, curve, first, second);
        CloseBendGroup();
        gSelection->DeselectAll(true);
    }
    SetSelectionMode(0);
}

} // namespace

DrawingEntity* FindOrMakeAxisLine(const Vec3& first, const Vec3& second, bool* made) {
    DrawingEntity* found = nullptr;
    // The search has no early exit, so the last matching line wins. Both points need only lie near
    // the line, not at its ends: a line from x = 0 to x = 10 serves an axis from x = 2 to x = 5.
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || entity->Kind() != kLineKind || entity->IsErased() || !entity->IsPickable(false))
            continue;
        auto* curve = static_cast<CurveEntity*>(entity);
        Vec3 a, b, tangent;
        double t = 0;
        curve->ClosestPoint(0, first, &a, &tangent, &t);
        curve->ClosestPoint(0, second, &b, &tangent, &t);
        if ((a - first).Length() <= kAxisTolerance && (b - second).Length() <= kAxisTolerance)
            found = entity;
    }
    *made = found == nullptr;
    if (found)
        return found;
    auto* line = new (std::nothrow) LineEntity(first, second);
    if (line && gDrawing)
        gDrawing->AddEntity(line);
    return line;
}

DrawingEntity* MakeBendFeature(DrawingEntity* body, const Vec3 axis[2], const Vec3& pickPoint, int16_t mode) {
    Vec3 near;
    Vec3 facePoint;
    // The probe lies 1% along the axis, so that it falls inside a face and not on the edge where
    // the axis may start; for an axis from x = 0 to x = 10 it is x = 0.1.
    LerpPoint(0.01, axis[0], axis[1], near);
    double u = 0, v = 0;
    int32_t face = -1;
    // A face counts only if it passes within 0.0001 of the probe. Otherwise the face under the
    // body pick is used, and without one nothing has been created yet.
    if (!AcisPickEntity(body, near, facePoint, &u, &v, &face) ||
        (facePoint - near).Length() > kAxisTolerance) {
        face = -1;
        if (!AcisPickEntity(body, pickPoint, facePoint, &u, &v, &face))
            return nullptr;
    }
    Vec3 position, normal;
    if (!AcisEvalEntityFace(body, face, u, v, position, normal))
        return nullptr;
    DrawingEntity* bend = MakeBendSolid(body, normal, axis, mode);
    if (!bend)
        return nullptr;
    bool made = false;
    DrawingEntity* line = FindOrMakeAxisLine(axis[0], axis[1], &made);
    CreateLink(body, bend, kBendLinkKind, 0, 4);
    if (line)
        CreateLink(line, bend, kBendLinkKind, 0, 4);
    if (bend->Regenerate() <= 0) {
        if (gDrawing)
            gDrawing->AddEntity(bend);
        DropBend(bend);
        // Only a line made by this call is erased; one found in the drawing may be the axis of
        // other bends.
        if (made && line)
            line->attributes.erased = kErasedUndoable;
        return nullptr;
    }
    RecordBend(body, bend, made ? line : nullptr);
    if (line)
        line->Display(1);
    return bend;
}

DrawingEntity* MakeCurveBendFeature(DrawingEntity* body, DrawingEntity* curve, const Vec3 first[2],
                                    const Vec3 second[2]) {
    DrawingEntity* bend = MakeCurveBendSolid(body);
    if (!bend)
        return nullptr;
    // The order is fixed: the first pair, then the second. The feature gets no length or angle
    // here.
    const Vec3 points[4] = {first[0], first[1], second[0], second[1]};
    bend->SetPoints(points, 4);
    CreateLink(body, bend, kBendLinkKind, 0, 4);
    CreateLink(curve, bend, kBendLinkKind, 0, 4);
    if (bend->Regenerate() <= 0) {
        if (gDrawing)
            gDrawing->AddEntity(bend);
        DropBend(bend);
        return nullptr;
    }
    RecordBend(body, bend, nullptr);
    return bend;
}

void ReverseBend(DrawingEntity* bend) {
    DrawingEntity* line = nullptr;
    // Without a second link, or with a line of fewer than two points, nothing is changed and no
    // undo group is opened.
    FindLinkedFrom(bend->links, kBendLinkKind, 2, &line);
    if (!line || !line->points || line->pointCount < 2)
        return;
    bend->Display(4);
    OpenBendGroup(3368);
    bend->RecordUndo(7, 0);
    // The line is shared by every bend on its axis: its points go into the same group, so that Undo turns
    // it back for all of them.
    line->RecordUndo(7, 0);
    // The group is closed before anything changes, so that a failed Regenerate below can take the
    // whole step back with one Undo.
    CloseBendGroup();
    std::swap(line->points[0], line->points[1]);
    line->Regenerate();
    int16_t* mode = BendMode(bend);
    double* values = BendValues(bend);
    // A centre bend of 90 becomes -90, and a second reversal gives 90 again; mode 0 keeps its
    // angle and relies on the turned line alone.
    if (mode && *mode != 0 && values)
        values[1] = -values[1];
    if (bend->Regenerate() > 0) {
        bend->Display(1);
        SetPromptEntity(bend);
    } else if (gUndoList) {
        gUndoList->Undo(1, 2);
    }
}

int BendCtrlHook(int flag) {
    // Acts only for flag 0 with a Ctrl state of -1; the answer is 1 in every case.
    if (flag != 0 || CtrlState() != -1)
        return 1;
    if (DrawingEntity* bend = AttachedBend())
        ReverseBend(bend);
    return 1;
}

void BendFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    // The typed values are kept first, so they serve the next bend even when no bend is attached
    // or the flag ends the call here. A failed rebuild undoes the feature but leaves these two
    // values as typed.
    gFeatureDefaults.bendLength = texts[0].ToDouble();
    gBendAngle = texts[1].ToDouble();
    if (flag)
        return;
    DrawingEntity* bend = AttachedBend();
    if (!bend)
        return;
    bend->Display(4);
    OpenBendGroup(3368);
    bend->RecordUndo(7, 0);
    CloseBendGroup();
    if (double* values = BendValues(bend)) {
        values[0] = gFeatureDefaults.bendLength;
        values[1] = gBendAngle;
    }
    if (bend->Regenerate() > 0) {
        bend->Display(1);
        SetPromptEntity(bend);
    } else if (gUndoList) {
        gUndoList->Undo(1, 2);
    }
}

void BendCommand() {
    QuickBar* bar = gQuickBar;
    if (bar)
        bar->SetCommandName(u"soliduio_bend");
    // Without a quick bar the pending command alone ends the loop, and sub-tool 0 is the one that
    // runs.
    while (bar ? bar->CheckInterrupt() == 0 : gCommandState == 0) {
        int16_t subTool = 0;
        if (bar) {
            bar->AddSubTool(u"SOLID_BEND.bmp", BendText(4716).Text(), 1);
            bar->AddSubTool(u"SOLID_CENTERBEND.bmp", BendText(4717).Text(), 0);
            bar->AddSubTool(u"SOLID_CURVEBEND.bmp", BendText(4718).Text(), 0);
            bar->ActivateSubTools(nullptr);
            bar->MirrorSubToolImage(27, 5, 100, 22);
            subTool = bar->GetCurrentSubTool();
        }
        // Sub-tools 0 and 1 double as the bend mode, so their order in the bar must match the
        // modes.
        if (subTool == 0 || subTool == 1)
            RunBendMode(subTool);
        else if (subTool == 2)
            RunCurveBendMode();
        else
            WaitForCommand();
        if (bar)
            bar->ClearSubTools();
        // With neither bar nor selection RunBendMode returns at once, and without this exit the
        // loop would spin.
        if (!bar && !gSelection)
            break;
    }
    if (bar)
        bar->EndCommand();
}
