// The corner tools: one loop for the fillet and the two chamfers, the three-curve fillet, the curve fill,
// the trim to corner of the trim palette, the typed rebuild of the last corner and the Ctrl hooks.
#include "Tools/CornerTools.h"

#include "AcisGEI/AcisDmRefine.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveMethods.h"
#include "Curves/HelpContext.h"
#include "Curves/LineEntity.h"
#include "Curves/TrimCommon.h"
#include "Foundation/PolylineGeometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysFrame.h"
#include "Platform/SysSound.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Tools/CornerGeometry.h"
#include "Tools/CornerPicks.h"
#include "UserIo/DialogBase.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"

// Runs the interactive corner tools, each looping until a command is chosen or the frame is gone.
// The fillet and both chamfers share one loop driven by a CornerToolSpec: it picks two curves,
// builds the corner in one undo group and remembers its inputs in globals. The prompt-bar
// callbacks store typed values and, while that group is still the newest, undo it and build the
// corner again from those inputs. The Ctrl hooks switch the mode during picking, and the build
// step reads it. The three-curve fillet, the curve fill and the trim to corner have loops of their
// own and are not remembered for a rebuild.
uint8_t gCornerMode = kCornerTrim;
// Compared with the application's Ctrl time, so that repeated hook calls during one press change
// the mode and prompt only once.
int32_t gCornerCtrlStamp = 0;
double gCornerRadius = 0.5;
double gChamferDistance = 0.25;
double gChamferAngle = 45.0;
CurveEntity* gLastCornerCurve1 = nullptr;
CurveEntity* gLastCornerCurve2 = nullptr;
Vec3 gLastCornerHint{0, 0, 0};
uint8_t gFillet3NoTrim = 0;
// Starts at a value other than 0 and -1, the two readings that the hook takes as no press.
int32_t gFillet3CtrlStamp = -2;
PopupPalette* gCornerPalette = nullptr;

namespace {

enum class CornerKind { Fillet, Chamfer, AngledChamfer };

// What sets the three two-curve tools apart.
struct CornerToolSpec {
    CornerKind kind;
    // Handed unchanged to PickCornerCurves; the trim to corner passes 2 there and has no spec.
    int16_t pickMode;
    int32_t help;
    // The trim texts are shown while curves will be trimmed, the plain ones while Ctrl is held;
    // first and second say which of the two curves is awaited.
    uint32_t firstTrim, firstPlain, secondTrim, secondPlain;
    // The undo text names a group made from picks, the retyped text one that a typed value
    // rebuilt.
    uint32_t undo, retyped;
    // Resets gCornerCtrlStamp when the loop starts. It must be neither 0 nor -1 and must not equal
    // a real Ctrl time, or the first press would be taken as already handled.
    int32_t ctrlStart;
};

const CornerToolSpec kFilletSpec{
    CornerKind::Fillet, 0, 173, StringNo(615), StringNo(613), StringNo(614), StringNo(2081), StringNo(616),
    StringNo(611),      -3};
const CornerToolSpec kChamferSpec{
    CornerKind::Chamfer, 1, 177, StringNo(620), StringNo(2083), StringNo(619), StringNo(2082), StringNo(621),
    StringNo(617),       -4};
const CornerToolSpec kAngledSpec{CornerKind::AngledChamfer,
                                 1,
                                 178,
                                 StringNo(625),
                                 StringNo(2085),
                                 StringNo(624),
                                 StringNo(2084),
                                 StringNo(626),
                                 StringNo(622),
                                 -5};

constexpr uint32_t kRadiusLabel = StringNo(612);
constexpr uint32_t kDistanceLabel = StringNo(618);
constexpr uint32_t kAngleLabel = StringNo(623);
constexpr uint32_t kThreeCurvePrompt = StringNo(628);
constexpr uint32_t kThreeCurvePlainPrompt = StringNo(627);
constexpr uint32_t kThreeCurveUndo = StringNo(629);
constexpr int32_t kFillet3Help = 174;
constexpr uint32_t kFillFirstPrompt = StringNo(4957);
constexpr uint32_t kFillSecondPrompt = StringNo(4958);
constexpr uint32_t kFillUndo = StringNo(5373);
constexpr uint16_t kFillCursor = 175;
constexpr uint32_t kTrimCornerPrompt = StringNo(631);
constexpr uint32_t kTrimCornerSecondPrompt = StringNo(630);
constexpr uint32_t kTrimCornerUndo = StringNo(632);
constexpr int32_t kTrimCornerHelp = 176;
constexpr int32_t kGeneralHelp = 1;
// The parameters at which MakeFillCurve has the guide curve split. MatchFillCurveEnds leaves the
// result alone unless it has at least six control points, so changing these can affect the end
// matching.
constexpr double kFillSplits[2] = {0.35, 0.65};

// The undo group of the last corner a tool made, so that a typed value rebuilds it only while it is still
// the newest group.
const UndoGroup* gCornerGroup = nullptr;
// Kept beside the pointer because a later group could be allocated at the same address.
uint16_t gCornerGroupNumber = 0;
int32_t gCornerGroupCount = 0;
// The arc or line the running tool's loop made last (a typed rebuild included); null before the first.
CurveEntity* gLastCornerMade = nullptr;

// Fills the prompt bar from the current globals, so it must run again after a value changes for
// the bar to show it. The angled chamfer alone gets two fields: distance in field 0 and angle in
// field 1, the indexes TakeTypedCornerValues reads.
void DefineCornerFields(CornerKind kind) {
    String labels[2 * kPromptFields];
    if (kind == CornerKind::Fillet) {
        labels[0] = NumberedText(kRadiusLabel);
        const double values[1] = {gCornerRadius};
        const uint8_t types[1] = {kFieldLength};
        DefinePromptField(1, labels, values, types, -1);
        return;
    }
    labels[0] = NumberedText(kDistanceLabel);
    if (kind == CornerKind::Chamfer) {
        const double values[1] = {gChamferDistance};
        const uint8_t types[1] = {kFieldLength};
        DefinePromptField(1, labels, values, types, -1);
        return;
    }
    labels[1] = NumberedText(kAngleLabel);
    const double values[2] = {gChamferDistance, gChamferAngle};
    const uint8_t types[2] = {kFieldLength, kFieldAngle};
    DefinePromptField(2, labels, values, types, -1);
    SetPromptFieldType(1, kFieldAngle);
}

// Takes the result of CloseList. Only 1 leaves a group to remember; with any other result the
// pointer stays null and typed values rebuild nothing.
void RememberCornerGroup(int16_t closed) {
    gCornerGroup = nullptr;
    if (closed != 1 || !gUndoList)
        return;
    gCornerGroup = gUndoList->GroupFromEnd(1);
    gCornerGroupNumber = gCornerGroup ? gCornerGroup->number : 0;
    gCornerGroupCount = gUndoList->CountGroups();
}

// Whether the last corner's group is still the newest one, with nothing recorded or undone since.
bool CornerGroupIsNewest() {
    // With a group open, undoing for a rebuild would cut into work still being recorded.
    if (!gUndoList || !gCornerGroup || gUndoList->IsGroupOpen())
        return false;
    const UndoGroup* newest = gUndoList->GroupFromEnd(1);
    // The pointer test comes first: gCornerGroup is not null here, so a match also proves that
    // newest can be read. If the count was 7 when the corner was made and another group has
    // followed, the count of 8 makes this false.
    return newest == gCornerGroup && newest->number == gCornerGroupNumber &&
           gUndoList->CountGroups() == gCornerGroupCount;
}

// One corner of the tool in one undo group named by `undo`: the arc or line added, recorded and drawn,
// the corner remembered for a typed rebuild. A group that holds no corner is dropped unless the value was
// 0 (a fillet of radius 0 trims to the corner). The corner made, or null.
CurveEntity* BuildCornerInGroup(const CornerToolSpec& spec, CurveEntity* curves[2], const Vec3& hint,
                                const Vec3 picks[2], uint32_t undo) {
    if (!gUndoList)
        return nullptr;
    gUndoList->InitList(NumberedText(undo).Text());
    // Both curves are recorded before the corner is built, since trimming may change them and undo
    // needs their earlier state.
    curves[0]->RecordUndo(2, 0);
    curves[1]->RecordUndo(2, 0);
    CurveEntity* made = nullptr;
    // The radius or distance used, needed below to decide whether a group without a corner is
    // kept.
    double value = 0;
    if (spec.kind == CornerKind::Fillet) {
        value = gCornerRadius;
        made = FilletCorner(curves[0], curves[1], gCornerRadius, hint, picks, gCornerMode);
    } else {
        value = gChamferDistance;
        // ChamferCorner takes 0 as no angle and sets both line ends by the distance, so an angled
        // chamfer with a typed angle of 0 comes out as a plain one.
        const double angle = spec.kind == CornerKind::AngledChamfer ? gChamferAngle : 0;
        made = ChamferCorner(curves[0], curves[1], gChamferDistance, angle, hint, picks, gCornerMode);
    }
    if (made) {
        if (gDrawing)
            gDrawing->AddEntity(made);
        if (spec.kind == CornerKind::Fillet) {
            AttachToActiveAuxView(made);
            made->RecordUndo(6, 5);
        } else {
            made->RecordUndo(4, 0);
        }
        made->Display(kDrawNormal);
        DefineCornerFields(spec.kind);
        // These inputs are stored only for a corner that was made, so a failed attempt leaves the
        // previous ones in place.
        gLastCornerCurve1 = curves[0];
        gLastCornerCurve2 = curves[1];
        gLastCornerHint = hint;
        gCornerStepPoint1 = picks[0];
        gCornerStepPoint2 = picks[1];
        gLastCornerMade = made;
    }
    const int16_t closed = gUndoList->CloseList();
    // With radius 0.5 and no arc the group is thrown away. With radius 0 and no arc it stays, so
    // that the trim to the corner can be undone.
    if (!made && value != 0 && closed == 1) {
        gUndoList->DiscardLastGroup();
        gUndoList->UpdateUndoMenuText(false);
        // Once the failed group is gone, an older corner's group may be the newest again with the
        // same number and count. Clearing the pointer stops the next typed value from rebuilding
        // that older corner.
        gCornerGroup = nullptr;
        return nullptr;
    }
    if (made)
        RememberCornerGroup(closed);
    return made;
}

// The last corner built again with the values just typed, replacing its undo group.
void RebuildLastCorner(const CornerToolSpec& spec) {
    // Checks everything before the undo, so a refused rebuild leaves the drawing and the undo list
    // untouched.
    if (!GetPromptEntity(1) || !CornerGroupIsNewest() || !gLastCornerCurve1 || !gLastCornerCurve2)
        return;
    // The old corner has to go first: building needs the curves as they were before it trimmed
    // them.
    gUndoList->Undo(1, 2);
    // The group has just been undone, so it must not pass for the newest one if the build below
    // makes nothing.
    gCornerGroup = nullptr;
    CurveEntity* curves[2] = {gLastCornerCurve1, gLastCornerCurve2};
    const Vec3 picks[2] = {gCornerStepPoint1, gCornerStepPoint2};
    // A successful build remembers its own group, so values can be typed again and again, each
    // replacing the last result.
    if (CurveEntity* made = BuildCornerInGroup(spec, curves, gLastCornerHint, picks, spec.retyped))
        SetPromptEntity(made);
}

// Sets the mode and prompt from the Ctrl time: a new press turns trimming off, a repeat of the
// same press does nothing, and 0 or -1 turns trimming back on. The corner is built with whatever
// mode stands when the picks are complete.
int CornerCtrlHookOf(const CornerToolSpec& spec) {
    const int32_t time = gAppState ? gAppState->ctrlTime : 0;
    // A first curve already picked means the prompt must ask for the second one.
    const bool picking = gCornerCurve1 != nullptr;
    if (time != 0 && time != -1) {
        if (time == gCornerCtrlStamp)
            return 0;
        gCornerCtrlStamp = time;
        gCornerMode = kCornerBuildOnly;
        ShowPrompt(4, 0, NumberedText(picking ? spec.secondPlain : spec.firstPlain));
        return 0;
    }
    gCornerMode = kCornerTrim;
    ShowPrompt(1, 0, NumberedText(picking ? spec.secondTrim : spec.firstTrim));
    return 0;
}

// The loop the fillet and both chamfers share.
void RunTwoCurveCornerTool(const CornerToolSpec& spec, PromptFieldCallback callback, ModifierHook ctrlHook) {
    DefineCornerFields(spec.kind);
    SetPromptCallback(callback);
    CtrlHookScope ctrl(ctrlHook);
    ShiftHookScope shift;
    // The angled chamfer runs without the Shift hook of the other two tools.
    if (spec.kind != CornerKind::AngledChamfer)
        shift.Install(CornerPickShiftHook);
    gCornerMode = kCornerTrim;
    gCornerCtrlStamp = spec.ctrlStart;
    gLastCornerMade = nullptr;
    while (!gCommandState && SYS_FrameExists()) {
        SetHelpContext(spec.help);
        // Ctrl may still be held from the previous corner, so the text follows the mode and is not
        // always the trimming one.
        ShowPrompt(1, 0, NumberedText(gCornerMode == kCornerTrim ? spec.firstTrim : spec.firstPlain));
        // Ties the prompt bar to the newest corner again on each pass, because RebuildLastCorner
        // refuses to work without a prompt entity.
        if (gLastCornerMade)
            SetPromptEntity(gLastCornerMade);
        CurveEntity* curves[2] = {nullptr, nullptr};
        Vec3 hint{0, 0, 0};
        Vec3 picks[2];
        // A failed or abandoned pick only starts the next pass; the loop condition decides whether
        // the tool ends.
        if (!PickCornerCurves(spec.pickMode, curves, &hint, picks, NumberedText(spec.secondTrim),
                              NumberedText(spec.secondPlain), true))
            continue;
        BuildCornerInGroup(spec, curves, hint, picks, spec.undo);
    }
    // Cleared together with the callback, so that the next run does not offer this run's corner
    // and typed values no longer reach this tool.
    gLastCornerMade = nullptr;
    SetPromptCallback(nullptr);
    SetHelpContext(kGeneralHelp);
}

// The value of a prompt-bar field, or false for a field without text.
bool TypedValue(const String* texts, int field, double* value) {
    // An empty field leaves the value untouched, which lets the caller keep its earlier setting.
    if (!texts || texts[field].IsEmpty())
        return false;
    *value = texts[field].ToDouble();
    return true;
}

// The typed value (and the angle of the angled chamfer): a negative radius and a distance of exactly 0
// beep and change nothing; the values are kept, and when they are applied the last corner is rebuilt.
void TakeTypedCornerValues(const CornerToolSpec& spec, const String* texts, int16_t leaving) {
    double value = 0;
    if (!TypedValue(texts, 0, &value))
        return;
    const bool fillet = spec.kind == CornerKind::Fillet;
    // Radius 0 passes, as it trims to the corner; distance 0 is turned away before anything is
    // stored.
    if (fillet ? value < 0 : value == 0) {
        SYS_Beep();
        return;
    }
    if (fillet) {
        gCornerRadius = value;
    } else {
        gChamferDistance = value;
        // The result is ignored on purpose: an empty angle field keeps the former angle.
        if (spec.kind == CornerKind::AngledChamfer)
            TypedValue(texts, 1, &gChamferAngle);
    }
    if (leaving == 1)
        return;
    RebuildLastCorner(spec);
    // Runs even when the rebuild was refused, so the fields show the stored values.
    DefineCornerFields(spec.kind);
}

// The end of the curve nearer the pick and the curve's point and first derivative there.
int16_t FillCurveEnd(CurveEntity* curve, const Vec3& pick, Vec3* q, Vec3* d) {
    double t = 0;
    curve->ClosestPoint(1, pick, nullptr, nullptr, &t);
    // A pick at parameter 0.7 gives end 1 and one at 0.2 gives end 0; exactly 0.5 counts as the
    // start.
    const int16_t end = t > 0.5 ? 1 : 0;
    *q = Vec3{0, 0, 0};
    *d = Vec3{0, 0, 0};
    // The end number serves as the parameter. The derivative follows the curve's direction, so it
    // points into the curve at the start and out of it at the end.
    curve->Evaluate(2, end, q, d);
    return end;
}

// The first record of the selection: its curve and pick point; null when it holds none.
CurveEntity* PickedFillCurve(Vec3* pick) {
    if (!gSelection || gSelection->recordCount < 1)
        return nullptr;
    const PickRecord& record = gSelection->Record(0);
    *pick = record.hitPoints[0];
    // An entity that is not a curve gives null, which the tool treats like an empty selection.
    return dynamic_cast<CurveEntity*>(record.entity);
}

// The fill curve from the picked end of curve1 to the picked end of curve2, added and recorded.
void FillBetweenCurves(CurveEntity* curve1, const Vec3& pick1, CurveEntity* curve2, const Vec3& pick2) {
    // The group is opened and closed whether or not a fill curve results, so the two calls stay
    // paired.
    BeginUndo(NumberedText(kFillUndo).Text());
    if (CurveEntity* fill = MakeFillCurve(curve1, pick1, curve2, pick2)) {
        if (gDrawing)
            gDrawing->AddEntity(fill);
        fill->RecordUndo(4, 0);
        fill->Display(kDrawNormal);
    }
    EndUndo();
}

} // namespace

// Builds a four-point guide curve, has it split into the result and then adjusts the result's end
// control points to suit the two curves. The caller owns what is returned and must add it to the
// drawing.
CurveEntity* MakeFillCurve(CurveEntity* curve1, const Vec3& pick1, CurveEntity* curve2, const Vec3& pick2) {
    if (!curve1 || !curve2)
        return nullptr;
    Vec3 q1, d1, q2, d2;
    const int16_t end1 = FillCurveEnd(curve1, pick1, &q1, &d1);
    const int16_t end2 = FillCurveEnd(curve2, pick2, &q2, &d2);
    Vec3 control[4] = {q1, q1 + d1, q2 + d2, q2};
    Vec3 crossing{0, 0, 0};
    // Replaces the raw derivatives with handles of a fitting length that point away from the
    // curves. Without a usable crossing, ends 6 apart give handles of 0.333 * 6 = 1.998; at a
    // curve's start, where the derivative points inwards, the handle is flipped.
    FillCurveHandles(end1, end2, control, &crossing);
    auto* guide = new BSplineEntity(control, 4, 3);
    guide->Regenerate();
    CurveEntity* fill = nullptr;
    if (!AcisDmSplitCurve(guide, kFillSplits, 2, &fill))
        fill = nullptr;
    // The guide is only a temporary input and is deleted whether the split worked or not.
    guide->DeleteThis(1);
    if (fill)
        MatchFillCurveEnds(control, curve1, curve2, fill);
    return fill;
}

CurveEntity* BuildToolCorner(int16_t tool, CurveEntity* curves[2], const Vec3& hint, const Vec3 picks[2]) {
    // Any number other than 1 or 2 selects the fillet.
    const CornerToolSpec& spec = tool == 2 ? kAngledSpec : tool == 1 ? kChamferSpec : kFilletSpec;
    if (!curves || !curves[0] || !curves[1])
        return nullptr;
    CurveEntity* made = BuildCornerInGroup(spec, curves, hint, picks, spec.undo);
    if (made)
        SetPromptEntity(made);
    return made;
}

void SetDefaultCornerValues() {
    gCornerRadius = TrimUnitDefault(10, 1, 0.5);
    // The chamfer angle is left as it is, since it does not depend on the drawing's units.
    gChamferDistance = TrimUnitDefault(10, 1, 0.25);
}

void OnFilletRadiusTyped(const String* texts, const uint8_t*, uint8_t, int16_t leaving) {
    TakeTypedCornerValues(kFilletSpec, texts, leaving);
}

void OnChamferDistanceTyped(const String* texts, const uint8_t*, uint8_t, int16_t leaving) {
    TakeTypedCornerValues(kChamferSpec, texts, leaving);
}

void OnAngledChamferTyped(const String* texts, const uint8_t*, uint8_t, int16_t leaving) {
    TakeTypedCornerValues(kAngledSpec, texts, leaving);
}

// This hook and the two chamfer hooks ignore their argument and differ only in the spec whose
// prompts they show.
int FilletCtrlHook(int) {
    return CornerCtrlHookOf(kFilletSpec);
}

int ChamferCtrlHook(int) {
    return CornerCtrlHookOf(kChamferSpec);
}

int AngledChamferCtrlHook(int) {
    return CornerCtrlHookOf(kAngledSpec);
}

// Unlike the two-curve hooks it uses its argument: trimming returns only on a call with 0, so a
// shortcut leaves the flag alone.
int Fillet3CtrlHook(int arg) {
    const int32_t time = gAppState ? gAppState->ctrlTime : 0;
    if (time == -1 || time == 0) {
        // A Ctrl shortcut (called with 1 while the time reads -1) is no press that switches trimming off.
        if (arg == 0) {
            ShowPrompt(5, 0, String());
            gFillet3NoTrim = 0;
        }
        return 0;
    }
    if (time != gFillet3CtrlStamp) {
        gFillet3CtrlStamp = time;
        ShowPrompt(4, 0, NumberedText(kThreeCurvePlainPrompt));
        gFillet3NoTrim = 1;
    }
    return 0;
}

void Fillet2Tool() {
    RunTwoCurveCornerTool(kFilletSpec, OnFilletRadiusTyped, FilletCtrlHook);
}

void ChamferTool() {
    RunTwoCurveCornerTool(kChamferSpec, OnChamferDistanceTyped, ChamferCtrlHook);
}

void AngledChamferTool() {
    RunTwoCurveCornerTool(kAngledSpec, OnAngledChamferTyped, AngledChamferCtrlHook);
}

void Fillet3Tool() {
    gFillet3NoTrim = 0;
    ShowPrompt(1, 0, NumberedText(kThreeCurvePrompt));
    // Reset on each run, so that a press seen by an earlier run cannot hide the first one of this
    // run.
    gFillet3CtrlStamp = -2;
    CtrlHookScope ctrl(Fillet3CtrlHook);
    while (!gCommandState && SYS_FrameExists()) {
        SetHelpContext(kFillet3Help);
        CurveEntity* curves[3] = {nullptr, nullptr, nullptr};
        Vec3 picks[3];
        if (!PickThreeCurves(curves, picks))
            continue;
        Vec3 centre{0, 0, 0}, touch[3];
        // Each touch point belongs to the curve of the same index, and touch[1] serves as the
        // middle of the arc; the trimming below relies on both.
        if (!FitCircleTangentToThreeCurves(curves, picks, &centre, touch))
            continue;
        auto* arc = new CircleEntity;
        arc->attributes.subtype = kArcThreePoints;
        arc->SetPoints(touch, 3);
        // The arc is tested before an undo group is opened, so a failure needs only the delete and
        // leaves no empty group.
        if (!arc->Regenerate()) {
            arc->DeleteThis(1);
            continue;
        }
        BeginUndo(NumberedText(kThreeCurveUndo).Text());
        // Read only now, so what counts is the state of Ctrl when the picks were completed.
        if (!gFillet3NoTrim)
            TrimThreeCurveFillet(touch, curves);
        if (gDrawing)
            gDrawing->AddEntity(arc);
        arc->Display(kDrawNormal);
        arc->RecordUndo(4, 0);
        EndUndo();
    }
    SetHelpContext(kGeneralHelp);
}

void CurveFillTool() {
    // A copy, so the changes below do not alter the selection's own default request.
    SelectRequest request = gSelection ? gSelection->defaultRequest : SelectRequest();
    KindMask::Change(request.kindMask, 1, 3);
    request.segmentHits = 1;
    request.cursorId = kFillCursor;
    while (!gCommandState && gSelection && SYS_FrameExists()) {
        ShowPrompt(1, 0, NumberedText(kFillFirstPrompt));
        // A command can be chosen while the selection is waiting, so the state is checked again
        // before the pick is used.
        if (!gSelection->SelectCandidates(request, 1) || gCommandState)
            continue;
        Vec3 pick1{0, 0, 0}, pick2{0, 0, 0};
        // Curve and point are taken out at once, because the second pick is also read from record
        // 0.
        CurveEntity* curve1 = PickedFillCurve(&pick1);
        if (!curve1)
            continue;
        ShowPrompt(1, 0, NumberedText(kFillSecondPrompt));
        CurveEntity* curve2 = nullptr;
        if (gSelection->SelectCandidates(request, 1) && !gCommandState)
            curve2 = PickedFillCurve(&pick2);
        // Without a second curve the first is dropped too, and the tool starts over with its first
        // prompt.
        if (!curve2) {
            gSelection->DeselectAll(true);
            continue;
        }
        FillBetweenCurves(curve1, pick1, curve2, pick2);
        gSelection->DeselectAll(true);
    }
}

void TrimCorner() {
    while (!gCommandState && SYS_FrameExists()) {
        SetHelpContext(kTrimCornerHelp);
        ShowPrompt(1, 0, NumberedText(kTrimCornerPrompt));
        CurveEntity* curves[2] = {nullptr, nullptr};
        Vec3 hint{0, 0, 0};
        Vec3 picks[2];
        // One text serves both prompt arguments, as this loop installs no Ctrl hook and has no
        // untrimmed variant.
        const String second = NumberedText(kTrimCornerSecondPrompt);
        if (!PickCornerCurves(2, curves, &hint, picks, second, second, true))
            continue;
        BeginUndo(NumberedText(kTrimCornerUndo).Text());
        // Recorded before the call that trims them, for the same reason as in BuildCornerInGroup.
        curves[0]->RecordUndo(2, 0);
        curves[1]->RecordUndo(2, 0);
        // Radius 0 with its own fixed mode: neither gCornerRadius nor gCornerMode affects this
        // tool.
        FilletCorner(curves[0], curves[1], 0, hint, picks, kCornerToIntersection);
        EndUndo();
    }
    SetHelpContext(kGeneralHelp);
}
