// The move, rotate, scale and mirror tools of the transform palette.
#include "Tools/XFormTools.h"

#include "Curves/HelpContext.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/SelectTool.h"
#include "Model/SelectionSet.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "Tools/TransformEngine.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <cmath>

// Each tool loops until a command is pending: it asks for points, builds a Transform, refills
// gXformTargets and hands the transform to ApplyXform, which remembers the undo group that
// results. The globals here carry the centre, axis, angle, factors and copy flag of the last
// operation over to the prompt-field callbacks. These undo that operation through UndoLastXform
// and apply it again with the typed numbers. The target list must be filled before ApplyXform is
// called, and a tool takes its field callback and hooks down again when it ends.
int16_t gXformCopyMode = 0;
int16_t gXformLastCopy = 0;
int16_t gXformLastState = 0;
// Set by AfterScalePoint as soon as the base point is taken and cleared when ScaleByReference
// starts. It lets a typed factor scale about that base before the two reference points are given.
int16_t gXformBasePicked = 0;
Vec3 gXformLastCentre{0, 0, 0};
Vec3 gXformLastAxis{0, 0, 1};
double gXformLastAngle = 45.0;
double gXformScaleFactor = 1.0;
double gXformScaleXYZ[3] = {1.0, 1.0, 1.0};
double gXformLastDelta[3] = {0, 0, 0};
// The time stamp of the Ctrl press that CopyModeCtrlHook handled last, so that one held key
// switches copy mode on only once. -1 makes the next press count as new.
int32_t gXformCtrlStamp = -1;

namespace {

// The last applied operation's undo group, and the group count right after it: a typed value replaces
// that operation only while its group is still the newest.
UndoGroup* gLastXformGroup = nullptr;
int32_t gLastXformGroupCount = -1;

// Used both as a tolerance on each coordinate in SamePoint and as the shortest usable reference
// distance in ScaleByReference.
constexpr double kSamePoint = 1e-6;
// In these tools gXformLastState is either 0, when there is no operation for a typed value to
// replace, or this value.
constexpr int16_t kLastApplied = 3;

uint32_t Undo(uint32_t copyText, uint32_t moveText, int16_t copy) {
    return copy ? copyText : moveText;
}

// Falls back to the world Z axis when no coordinate system is current, so callers need no check of
// their own.
Vec3 WorkPlaneZ() {
    Vec3 z{0, 0, 1};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(z);
    return z;
}

// Compares axis by axis, not by distance: an offset of (0.0000009, 0.0000009, 0) still counts as
// the same point although its length is above the tolerance.
bool SamePoint(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) < kSamePoint && std::fabs(a.y - b.y) < kSamePoint &&
           std::fabs(a.z - b.z) < kSamePoint;
}

// count must not exceed 2 * kPromptFields, the size of the local label array. The scale tool
// passes null for types.
void DefineFields(int count, const uint32_t* labelNumbers, const double* values, const uint8_t* types,
                  int16_t active) {
    String labels[2 * kPromptFields];
    for (int i = 0; i < count; ++i)
        labels[i] = NumberedText(labelNumbers[i]);
    DefinePromptField(count, labels, values, types, active);
}

// Installs the copy-mode Ctrl hook and the standard Shift hook for a tool's run.
class XformHooks {
public:
    // Saves the hooks in force before replacing them. Without an application state nothing is
    // installed, and installed_ then keeps the destructor from writing back hooks that were never
    // read.
    XformHooks() {
        if (!gAppState)
            return;
        savedCtrl_ = gAppState->GetCtrlHook();
        savedShift_ = gAppState->GetShiftHook();
        gAppState->SetCtrlHook(CopyModeCtrlHook);
        gAppState->SetShiftHook(ShiftHintHook);
        installed_ = true;
    }
    // Restoring here covers every way out of a tool, including the early return in MoveTool, and
    // also brings back a Shift hook that AfterScalePoint removed.
    ~XformHooks() {
        if (installed_ && gAppState) {
            gAppState->SetCtrlHook(savedCtrl_);
            gAppState->SetShiftHook(savedShift_);
        }
    }
    // A copy would restore the saved hooks a second time, possibly over hooks installed since.
    XformHooks(const XformHooks&) = delete;
    XformHooks& operator=(const XformHooks&) = delete;

private:
    ModifierHook savedCtrl_ = nullptr;
    ModifierHook savedShift_ = nullptr;
    bool installed_ = false;
};

// A tool started with nothing selected first asks for a selection; false when none was made.
bool SelectionFirst(uint32_t prompt) {
    // Returns at once when something is already selected. Otherwise the count is taken again after
    // the selection step, and a command chosen meanwhile makes the answer false even if entities
    // were picked.
    if (CountSelectedEntities(0) > 0)
        return true;
    if (!gSelection)
        return false;
    ShowPrompt(1, 0, NumberedText(prompt));
    SelectRequest request = gSelection->defaultRequest;
    gSelection->SelectCandidates(request, 0);
    return !gCommandState && CountSelectedEntities(0) > 0;
}

// The chosen item (1 based) of the prompt bar's first option menu; 0 without one.
int16_t OptionItem() {
    return GetPromptFieldChoice(0);
}

int16_t CheckToolInterrupt() {
    return gQuickBar ? gQuickBar->CheckInterrupt() : int16_t(gCommandState);
}

// Asks for `wanted` points; false when fewer were given or a command was chosen.
bool AskPoints(int32_t wanted, Vec3* points, void (*callback)(int32_t)) {
    // count goes in as the number wanted and is read back as the number given. The callers in this
    // file pass an array one element longer than wanted.
    int32_t count = wanted;
    int16_t button = 0;
    gXformCtrlStamp = -1;
    GetPointWithPreview(&count, points, 1, &button, 0, callback);
    return !gCommandState && count >= wanted;
}

Transform Rotation(const Vec3& centre, const Vec3& axis, double angle) {
    Transform t;
    MakeRotationAboutLine(centre, axis, angle, t);
    return t;
}

// --- Move ---

void DefineMoveFields(const double* values) {
    const uint32_t labels[3] = {StringNo(150), StringNo(151), StringNo(152)};
    const uint8_t types[3] = {8, 9, 10};
    DefineFields(3, labels, values, types, -1);
}

// Chooses the prompt when the point arrives, so a Ctrl press made before the first point already
// shows in the text for the second.
void AfterFirstMovePoint(int32_t) {
    ShowPrompt(1, 0, NumberedText(gXformCopyMode ? StringNo(954) : StringNo(952)));
    SetHelpContext(359);
}

// --- Rotate ---

void DefineRotateFields() {
    // The order centre x, y, z, angle is the order in which RotateFieldCallback reads its texts;
    // change both together.
    const uint32_t labels[4] = {StringNo(134), StringNo(135), StringNo(136), StringNo(623)};
    const double values[4] = {gXformLastCentre.x, gXformLastCentre.y, gXformLastCentre.z, gXformLastAngle};
    const uint8_t types[4] = {5, 6, 7, 4};
    DefineFields(4, labels, values, types, 3);
}

void DefineAngleField() {
    const uint32_t labels[1] = {StringNo(623)};
    const uint8_t types[1] = {4};
    DefineFields(1, labels, &gXformLastAngle, types, 0);
}

// The axis of a rotation by angle from option list 17; false when a new command was chosen.
bool GetRotationAxis(Vec3& axis) {
    // The fixed axes of items 2 to 4 are world axes, while the default case takes the Z axis of
    // the work plane. Item 5 uses only the direction between its two points; the centre stays the
    // one picked earlier.
    switch (OptionItem()) {
    case 2:
        axis = Vec3{1, 0, 0};
        return true;
    case 3:
        axis = Vec3{0, 1, 0};
        return true;
    case 4:
        axis = Vec3{0, 0, 1};
        return true;
    case 5: {
        ShowPrompt(1, 0, NumberedText(StringNo(978)));
        Vec3 points[3];
        if (!AskPoints(2, points, nullptr))
            return false;
        axis = UnitOrSame(points[1] - points[0]);
        return true;
    }
    default:
        axis = WorkPlaneZ();
        return !gCommandState;
    }
}

// The angle comes from gXformLastAngle, which the prompt field sets, so only a centre and, for
// some axis options, a direction are asked for. A missing centre leads back to the loop condition,
// which ends the tool once a command is pending.
void RotateByAngle() {
    XformHooks hooks;
    DefineRotateFields();
    SetPromptCallback(RotateFieldCallback);
    gXformLastState = 0;
    if (SelectionFirst(StringNo(993))) {
        SetHelpContext(360);
        while (!gCommandState) {
            ShowPrompt(1, 0, NumberedText(StringNo(982)));
            Vec3 centre[2];
            if (!AskPoints(1, centre, nullptr))
                continue;
            Vec3 axis;
            if (!GetRotationAxis(axis))
                break;
            // Collected after the picking, so that the rotation acts on the selection as it is
            // now. The last centre, axis and state are stored only when the operation succeeded.
            CollectTransformTargets();
            if (ApplyXform(Rotation(centre[0], axis, gXformLastAngle), gXformCopyMode, StringNo(981))) {
                gXformLastCentre = centre[0];
                gXformLastCopy = gXformCopyMode;
                gXformLastAxis = axis;
                gXformLastState = kLastApplied;
                DefineRotateFields();
            }
        }
    }
    SetPromptCallback(nullptr);
    SetHelpContext(1);
}

void AfterRotationPoint(int32_t taken) {
    ShowPrompt(1, 0, NumberedText(taken == 1 ? StringNo(986) : StringNo(987)));
    SetHelpContext(361);
}

// Here the angle is measured from the points and then stored, which puts it in the field as the
// starting value for a typed correction. That correction keeps the measured axis and the first
// point as centre.
void RotateByThreePoints() {
    XformHooks hooks;
    DefineAngleField();
    SetPromptCallback(RotateAngleFieldCallback);
    gXformLastState = 0;
    if (SelectionFirst(StringNo(993))) {
        SetHelpContext(361);
        while (!gCommandState) {
            ShowPrompt(1, 0, NumberedText(StringNo(985)));
            Vec3 p[4];
            if (!AskPoints(3, p, AfterRotationPoint))
                continue;
            CollectTransformTargets();
            Transform rotation;
            double angle = 0;
            Vec3 axis;
            if (!RotationFromThreePoints(p, rotation, &angle, &axis))
                continue;
            if (ApplyXform(rotation, gXformCopyMode, StringNo(988))) {
                gXformLastAngle = angle;
                gXformLastCopy = gXformCopyMode;
                gXformLastAxis = axis;
                gXformLastState = kLastApplied;
                gXformLastCentre = p[0];
                DefineAngleField();
            }
        }
    }
    SetPromptCallback(nullptr);
    SetHelpContext(1);
}

// Undoes the last rotation and rotates again by the typed angle.
void ReapplyRotation() {
    // Uses the axis of the last rotation, not the one now chosen in the option list, and repeats
    // it as a copy if it was one. Targets are collected after the undo, because undoing can change
    // which entities exist. After a copy they are collected once more to match the present
    // selection.
    if (gXformLastState != kLastApplied)
        return;
    const int16_t copy = gXformLastCopy;
    UndoLastXform();
    CollectTransformTargets();
    ApplyXform(Rotation(gXformLastCentre, gXformLastAxis, gXformLastAngle), copy, StringNo(981));
    if (copy)
        CollectTransformTargets();
}

// --- Scale ---

void DefineScaleFields() {
    // The number of fields follows the option menu: three factors for item 2, otherwise one.
    // ScaleFieldCallback makes the same test before it reads texts[1] and texts[2], so the fields
    // must be rebuilt when the option changes.
    if (OptionItem() == 2) {
        const uint32_t labels[3] = {StringNo(972), StringNo(973), StringNo(974)};
        DefineFields(3, labels, gXformScaleXYZ, nullptr, -1);
    } else {
        const uint32_t labels[1] = {StringNo(971)};
        DefineFields(1, labels, &gXformScaleFactor, nullptr, -1);
    }
}

// The first point is the base: from then on the Shift hook is off until the XformHooks object of
// this pass is destroyed, and a typed factor becomes possible. Later points only change the
// prompt.
void AfterScalePoint(int32_t taken) {
    if (taken == 1) {
        if (gAppState)
            gAppState->SetShiftHook(nullptr);
        gXformBasePicked = 1;
        ShowPrompt(1, 0, NumberedText(gXformCopyMode ? StringNo(2048) : StringNo(2047)));
    } else {
        ShowPrompt(1, 0, NumberedText(gXformCopyMode ? StringNo(2050) : StringNo(2049)));
    }
    SetHelpContext(362);
}

void ScaleByReference() {
    gXformBasePicked = 0;
    ShowPrompt(1, 0, NumberedText(StringNo(2051)));
    Vec3 p[4];
    const bool given = AskPoints(3, p, AfterScalePoint);
    // The base is kept even if the reference points never come, since ScaleFieldCallback scales
    // about gXformLastCentre. Switching to separate factors during the picking drops the points.
    if (gXformBasePicked)
        gXformLastCentre = p[0];
    if (!given || OptionItem() == 2)
        return;
    const double d1 = (p[1] - p[0]).Length(), d2 = (p[2] - p[0]).Length();
    // Written as a negated test so that a NaN distance is refused too; it also guards the division
    // below.
    if (!(d1 > kSamePoint && d2 > kSamePoint))
        return;
    // The factor is the ratio of the distances from the base. With the base at the origin and
    // references at (2, 0, 0) and (5, 0, 0), f is 5 / 2 = 2.5.
    const double f = d2 / d1;
    // All three axis factors are set along with the single one, because a later replacement in
    // ScaleFieldCallback reads gXformScaleXYZ in either mode.
    gXformScaleFactor = gXformScaleXYZ[0] = gXformScaleXYZ[1] = gXformScaleXYZ[2] = f;
    gXformLastCentre = p[0];
    if (ApplyXform(ScaleAboutPoint(p[0], f, f, f), gXformCopyMode, StringNo(970))) {
        gXformLastState = kLastApplied;
        gXformLastCopy = gXformCopyMode;
    }
}

// Needs only a base point, as the factors come from the prompt fields. If the option is no longer
// item 2 once the point is given, nothing is scaled.
void ScaleByFactors() {
    ShowPrompt(1, 0, NumberedText(StringNo(977)));
    Vec3 base[2];
    if (!AskPoints(1, base, nullptr) || OptionItem() != 2)
        return;
    const double* s = gXformScaleXYZ;
    // Equal factors bring up a message box, but its answer is not used and the scaling goes on.
    if (std::fabs(s[0] - s[1]) < 1e-8 && std::fabs(s[1] - s[2]) < 1e-8) {
        String text = NumberedText(StringNo(5170));
        text += u"\n";
        text += NumberedText(StringNo(5171));
        ShowMessageBox(4, text, NumberedText(StringNo(5005)));
    }
    gXformLastCentre = base[0];
    if (ApplyXform(ScaleAboutPoint(base[0], s[0], s[1], s[2]), gXformCopyMode, StringNo(970))) {
        gXformLastState = kLastApplied;
        gXformLastCopy = gXformCopyMode;
    }
}

// --- Mirror ---

void AfterMirrorLinePoint(int32_t) {
    ShowPrompt(1, 0, NumberedText(StringNo(994)));
    SetHelpContext(363);
}

// The mirror plane of option list 12; false when none was given.
bool GetMirrorPlane(Vec3& normal, Vec3& point) {
    // Items 2 to 4 need one point and give a plane square to the world Z, X or Y axis. Item 5
    // takes three points of the plane, and any other value a line seen upright on the work plane.
    const int16_t item = OptionItem();
    if (item == 2 || item == 3 || item == 4) {
        ShowPrompt(1, 0, NumberedText(StringNo(999)));
        Vec3 p[2];
        if (!AskPoints(1, p, nullptr))
            return false;
        point = p[0];
        normal = item == 2 ? Vec3{0, 0, 1} : item == 3 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        return true;
    }
    if (item == 5) {
        ShowPrompt(1, 0, NumberedText(StringNo(998)));
        Vec3 p[4];
        if (!AskPoints(3, p, nullptr))
            return false;
        const Vec3 n = Cross(p[1] - p[0], p[2] - p[0]);
        // The length of the cross product is twice the area of the triangle, so points on one line
        // give 0 and are refused. So is a very small triangle: two legs of 0.005 at a right angle
        // give 0.000025.
        if (n.Length() <= 0.0001) {
            ShowMessageBox(1, NumberedText(StringNo(5172)), NumberedText(StringNo(997)));
            return false;
        }
        normal = UnitOrSame(n);
        point = p[0];
        return true;
    }
    // A line that gives no normal is asked for again, while too few points return to the tool's
    // loop, where the option menu is read afresh.
    while (!gCommandState) {
        ShowPrompt(1, 0, NumberedText(StringNo(995)));
        Vec3 p[3];
        if (!AskPoints(2, p, AfterMirrorLinePoint))
            return false;
        if (MirrorNormalFromLine(p[0], p[1], normal)) {
            point = p[0];
            return true;
        }
    }
    return false;
}

} // namespace

bool RotationFromThreePoints(const Vec3* p, Transform& out, double* angle, Vec3* axis) {
    // This product points opposite to the turn from p[1] to p[2] about p[0], hence the negated
    // axis below. With p[0] at the origin, p[1] = (1, 0, 0) and p[2] = (0, 1, 0), n is (0, 0, -1)
    // and the axis (0, 0, 1). Points on one line have no normal of their own, so the work plane's
    // Z stands in.
    Vec3 n = Cross(p[0] - p[1], p[2] - p[1]);
    n = n.Length() < 0.00001 ? WorkPlaneZ() : UnitOrSame(n);
    if (SamePoint(p[0], p[1]) || SamePoint(p[1], p[2]) || SamePoint(p[0], p[2])) {
        ShowMessageBox(1, NumberedText(StringNo(2042)), NumberedText(StringNo(2043)));
        return false;
    }
    *angle = AngleAtVertex(p[2], p[0], p[1], n);
    *axis = Vec3{-n.x, -n.y, -n.z};
    out = Rotation(p[0], *axis, *angle);
    return true;
}

bool MirrorNormalFromLine(const Vec3& a, const Vec3& b, Vec3& normal) {
    // Because the direction has length 1, the limit below tests the angle to the Z axis and not
    // the length of the line. From (0, 0, 0) to (5, 0, 0) with Z up, n is (0, -1, 0). A line along
    // Z or two equal points give about 0 and bring up the box.
    const Vec3 n = Cross(UnitOrSame(b - a), WorkPlaneZ());
    if (n.Length() > 0.0001) {
        normal = UnitOrSame(n);
        return true;
    }
    ShowMessageBox(1, NumberedText(StringNo(996)), NumberedText(StringNo(997)));
    return false;
}

int CopyModeCtrlHook(int) {
    if (!gAppState)
        return 0;
    // -1 ends copy mode. A stamp that is neither 0 nor the one already handled starts it; any
    // other call leaves the mode as it is.
    const int32_t time = gAppState->ctrlTime;
    if (time == -1) {
        gXformCopyMode = 0;
        ShowPrompt(5, 0, String());
        return 0;
    }
    if (time != 0 && time != gXformCtrlStamp) {
        gXformCtrlStamp = time;
        gXformCopyMode = 1;
        String prompt = GetRememberedPrompt();
        if (gQuickBar && !gQuickBar->rememberedPrompt.IsEmpty())
            prompt = gQuickBar->rememberedPrompt;
        // Cuts the remembered prompt at its first '[' before showing it again; a prompt without
        // one is shown whole.
        const int cut = prompt.Find(u'[');
        if (cut >= 0)
            prompt = prompt.Mid(0, cut);
        ShowPrompt(4, 0, prompt);
        return 2;
    }
    return 0;
}

// Works on gXformTargets as it stands, so callers collect first. The temporary String holding the
// undo text lives until the call returns, which keeps the pointer from Text() valid throughout.
// After a failure the remembered group is cleared, so that a typed value cannot undo some earlier
// operation.
int16_t ApplyXform(const Transform& transform, int16_t copy, uint32_t undoText) {
    const int16_t done =
        TransformTargets(gXformTargets, transform, copy, NumberedText(undoText).Text(), 0, nullptr);
    if (done && gUndoList) {
        gLastXformGroup = gUndoList->GroupFromEnd(1);
        gLastXformGroupCount = gUndoList->CountGroups();
    } else {
        gLastXformGroup = nullptr;
        gLastXformGroupCount = -1;
    }
    return done;
}

bool UndoLastXform() {
    // Both the count and the newest group must match: the count alone could agree when one group
    // was undone and a different one recorded.
    if (!gUndoList || !gLastXformGroup || gUndoList->CountGroups() != gLastXformGroupCount ||
        gUndoList->GroupFromEnd(1) != gLastXformGroup)
        return false;
    gUndoList->Undo(1, 2);
    // Forgotten after the undo, so that a second call cannot undo the group before it.
    gLastXformGroup = nullptr;
    gLastXformGroupCount = -1;
    return true;
}

void MoveTool() {
    const double zero[3] = {0, 0, 0};
    DefineMoveFields(zero);
    SetPromptCallback(MoveFieldCallback);
    gXformCopyMode = gXformLastCopy = gXformLastState = 0;
    {
        // The inner block ends the hooks' life before the callback and help context are reset. On
        // the early return below the destructor restores them as well.
        XformHooks hooks;
        gXformCtrlStamp = -1;
        if (!SelectionFirst(StringNo(2096))) {
            SetPromptCallback(nullptr);
            return;
        }
        SetHelpContext(359);
        while (!gCommandState) {
            CollectTransformTargets();
            ShowPrompt(1, 0, NumberedText(gXformCopyMode ? StringNo(957) : StringNo(956)));
            Vec3 points[3];
            if (!AskPoints(2, points, AfterFirstMovePoint))
                continue;
            CollectTransformTargets();
            // One reading of the copy mode serves the transform, the undo text and the remembered
            // flag, so the three always agree.
            const int16_t copy = gXformCopyMode;
            if (ApplyXform(TranslationTransform(points[1] - points[0]), copy,
                           Undo(StringNo(950), StringNo(951), copy))) {
                const double offset[3] = {points[1].x - points[0].x, points[1].y - points[0].y,
                                          points[1].z - points[0].z};
                DefineMoveFields(offset);
                SetPromptCallback(MoveFieldCallback);
                gXformLastState = kLastApplied;
                gXformLastCopy = copy;
            }
        }
    }
    SetPromptCallback(nullptr);
    SetHelpContext(1);
}

// A typed offset replaces the last move instead of adding to it: after a move by (10, 0, 0),
// typing 12 for x undoes that move and applies (12, 0, 0), not 22 in total. With a mode other than
// 0 the numbers are stored and nothing is moved.
void MoveFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    for (int i = 0; i < 3; ++i)
        gXformLastDelta[i] = texts[i].ToDouble();
    CollectTransformTargets();
    // In copy mode a typed offset makes a further copy instead of replacing the last one.
    if (gXformCopyMode)
        gXformLastState = 0;
    if (mode != 0)
        return;
    if (gXformTargets->GetCount() > 0) {
        if (gXformLastState == kLastApplied) {
            UndoLastXform();
            gXformLastState = 0;
            CollectTransformTargets();
        }
        // If the operation being replaced made copies, the new one does too, even when Ctrl has
        // been released since.
        const int16_t copy = gXformLastCopy || gXformCopyMode;
        const Vec3 offset{gXformLastDelta[0], gXformLastDelta[1], gXformLastDelta[2]};
        ApplyXform(TranslationTransform(offset), copy, Undo(StringNo(950), StringNo(951), copy));
        if (gXformCopyMode) {
            gXformLastCopy = 1;
            CollectTransformTargets();
        } else if (gXformLastCopy) {
            CollectTransformTargets();
        }
        gXformLastState = kLastApplied;
    }
    DefineMoveFields(gXformLastDelta);
}

// Each pass sets the bar up again for the current sub-tool. Without a bar subTool stays -1 and the
// rotation by angle runs.
void XFormRotateTool() {
    gXformCopyMode = 0;
    // -1 until the bar names the sub-tool: the one the user last chose for this command.
    int16_t subTool = -1;
    do {
        QuickBar* bar = gQuickBar;
        if (bar) {
            bar->SetCommandName(u"xform_rotate");
            bar->AddSubTool(u"ROTATE_ANGLE.bmp", NumberedText(StringNo(989)).Text(), 1);
            bar->AddSubTool(u"ROTATE_3PTS.bmp", NumberedText(StringNo(990)).Text(), 0);
            // The axis menu belongs to the rotation by angle only. On the first pass the bar's own
            // current sub-tool decides, since subTool is still -1.
            if ((subTool >= 0 ? subTool : bar->GetCurrentSubTool()) == 0)
                bar->AddOptionMenu(0, 1, 17, NumberedText(StringNo(992)).Text());
            bar->ActivateSubTools(&subTool);
            bar->MirrorSubToolImage(kXFormPalette, 1, kToolBarGroup, kXFormToolBarCell);
        }
        if (subTool == 1)
            RotateByThreePoints();
        else
            RotateByAngle();
    } while (!CheckToolInterrupt());
    if (gQuickBar)
        gQuickBar->EndCommand();
}

// The values are stored whatever the mode, so a typed angle also serves the next rotation picked
// on screen.
void RotateFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    gXformLastCentre = Vec3{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    gXformLastAngle = texts[3].ToDouble();
    if (mode == 0)
        ReapplyRotation();
}

void RotateAngleFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    gXformLastAngle = texts[0].ToDouble();
    if (mode == 0)
        ReapplyRotation();
}

void XFormScaleTool() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"xform_scale");
        // A new mode restarts the step, so that it asks for the new mode's points at once.
        bar->AddOptionMenu(1, 1, 18, NumberedText(StringNo(975)).Text());
        bar->ActivateSubTools(nullptr);
    }
    DefineScaleFields();
    SetPromptCallback(ScaleFieldCallback);
    gXformCopyMode = 0;
    gXformLastState = 0;
    if (SelectionFirst(StringNo(976))) {
        SetHelpContext(362);
        while (!CheckToolInterrupt()) {
            // Neither ScaleByReference, ScaleByFactors nor the first branch of ScaleFieldCallback
            // fills the target list itself; they rely on this call.
            CollectTransformTargets();
            // Built anew on each pass, because AfterScalePoint removes the Shift hook during the
            // step.
            XformHooks hooks;
            gXformCtrlStamp = -1;
            if (OptionItem() == 2)
                ScaleByFactors();
            else
                ScaleByReference();
            // The callback is off while the fields are rebuilt for the current option, so that
            // rebuilding cannot set off a scaling.
            SetPromptCallback(nullptr);
            DefineScaleFields();
            SetPromptCallback(ScaleFieldCallback);
        }
    }
    SetPromptCallback(nullptr);
    SetHelpContext(1);
    if (gQuickBar)
        gQuickBar->EndCommand();
}

// Factors that are not above 0, NaN included, are ignored before anything is stored. An empty
// third field keeps the previous Z factor.
void ScaleFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    if (OptionItem() == 2) {
        const double sx = texts[0].ToDouble(), sy = texts[1].ToDouble();
        const bool hasZ = !texts[2].IsEmpty();
        const double sz = hasZ ? texts[2].ToDouble() : gXformScaleXYZ[2];
        if (!(sx > 0 && sy > 0 && (!hasZ || sz > 0)))
            return;
        gXformScaleXYZ[0] = sx;
        gXformScaleXYZ[1] = sy;
        gXformScaleXYZ[2] = sz;
        gXformScaleFactor = sx;
    } else {
        const double f = texts[0].ToDouble();
        if (!(f > 0))
            return;
        gXformScaleFactor = gXformScaleXYZ[0] = gXformScaleXYZ[1] = gXformScaleXYZ[2] = f;
    }
    if (mode != 0)
        return;
    // Every early return lies above this call, so the closing call at the end is always reached.
    BatchSelectionUpdate(1);
    // First case: the base is picked but nothing has been scaled yet, so the typed factor takes
    // the place of the reference points. Second case: the last scaling is undone and repeated
    // about the same centre with the new factors.
    if (gXformLastState == 0 && gXformBasePicked) {
        gXformLastCopy = 0;
        const double f = gXformScaleFactor;
        if (ApplyXform(ScaleAboutPoint(gXformLastCentre, f, f, f), gXformCopyMode, StringNo(970)))
            gXformLastState = kLastApplied;
    } else if (gXformLastState == kLastApplied) {
        UndoLastXform();
        CollectTransformTargets();
        const double* s = gXformScaleXYZ;
        ApplyXform(ScaleAboutPoint(gXformLastCentre, s[0], s[1], s[2]), gXformLastCopy, StringNo(970));
    }
    BatchSelectionUpdate(2);
}

// Defines no prompt fields, so a mirror is not repeated with typed values. The selection comes
// first, and without one the bar is left untouched.
void XFormMirrorTool() {
    if (!SelectionFirst(StringNo(1000)))
        return;
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"xform_mirror");
        bar->AddOptionMenu(1, 1, 12, NumberedText(StringNo(1002)).Text());
        bar->ActivateSubTools(nullptr);
    }
    {
        XformHooks hooks;
        gXformLastState = 0;
        while (!CheckToolInterrupt()) {
            gXformCtrlStamp = -1;
            SetHelpContext(363);
            Vec3 normal, point;
            if (!GetMirrorPlane(normal, point))
                continue;
            CollectTransformTargets();
            if (ApplyXform(MirrorThroughPlane(point, normal), gXformCopyMode, StringNo(1003))) {
                gXformLastCopy = gXformCopyMode;
                gXformLastState = kLastApplied;
            }
        }
    }
    SetHelpContext(1);
    if (gQuickBar)
        gQuickBar->EndCommand();
}
