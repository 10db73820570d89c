// The helix command of the spline palette: its three sub-tools, their prompt-bar fields and Ctrl hooks.
#include "Curves/HelixTools.h"

#include "Curves/ACurveEntity.h"
#include "Curves/CurveMethods.h"
#include "Curves/CurvePalettes.h"
#include "Curves/HelpContext.h"
#include "Curves/SplineTools.h"
#include "Curves/TrimCommon.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysFrame.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <cmath>
#include <new>

// Runs three interactive loops that turn picks into helix curves, with SplineHelixCommand choosing
// the loop by the current sub-tool. The globals below are the state they share: field callbacks
// and picks write them, NewHelix copies them into each new curve, and the Show functions put them
// back in the prompt bar. A loop picks its input, builds a curve, and hands it to
// AddHelixToDrawing, which attaches it to the prompt bar so that EditAttachedHelix can find it
// when numbers are typed later. Each loop sets its own field callback on entry and clears it on
// leaving.
double gHelixPitch = 0.1;
double gHelixDiameter = 0.25;
double gHelixHeight = 1.0;
double gHelixTaperAngle = 0;
int16_t gHelixHandedness = 1;

namespace {

constexpr uint8_t kHelixSubtype = 10;
// The kind goes into the curve's s2, and decides in EditAttachedHelix which numbers a typed change
// rewrites.
constexpr int16_t kAxisHelix = 0, kPathHelix = 2, kSpiralHelix = 3;
constexpr int kACurveKind = 16;
constexpr int kHelixPathLink = 125;
constexpr int kUndoNewHelix = 380;
constexpr int kUndoHelixNumbers = 3250;
constexpr int kPromptAxisPoints = 379;
constexpr int kPromptLeftHanded = 3251;
constexpr int kPromptSpiral = 5248;
constexpr int kPromptPathCurve = 5249;
constexpr uint16_t kCursorPathCurve = 373;
constexpr int kWarnCoincident = 3252, kWarnCoincidentCaption = 3253;
constexpr int32_t kHelpAxisHelix = 167, kHelpSpiral = 371;

constexpr int16_t kHelixCell = 5, kSplineToolBarGroup = 100, kSplineToolBarCell = 10;

// The ctrlTime of the Ctrl press already handled, -1 for none; it lets the hook show its prompt
// once per press however often it is called.
int32_t gHelixCtrlSeen = -1;

// Fills r[0] to r[2] and s1 from the shared numbers, so a caller must update those first. The
// height r[3] starts at 0 and no points are set: those are the caller's part. The caller owns the
// result, null when memory runs out, until AddHelixToDrawing takes it.
ACurveEntity* NewHelix(int16_t kind) {
    auto* helix = new (std::nothrow) ACurveEntity();
    if (!helix)
        return nullptr;
    helix->attributes.subtype = kHelixSubtype;
    helix->s2 = kind;
    helix->r[0] = gHelixPitch;
    helix->r[1] = gHelixDiameter;
    helix->r[2] = gHelixTaperAngle;
    helix->r[3] = 0;
    helix->s1 = gHelixHandedness;
    if (gAppState)
        helix->SetColor(gAppState->lineAttributes.color);
    return helix;
}

// The numbers of the fields in order, false when one is out of range; `count` 2 (pitch, diameter),
// 3 (and taper) or 4 (pitch, diameter, height, taper).
bool ReadHelixFields(const String* texts, int count, double* pitch, double* diameter, double* height,
                     double* taper) {
    *pitch = texts[0].ToDouble();
    *diameter = texts[1].ToDouble();
    *height = count == 4 ? texts[2].ToDouble() : gHelixHeight;
    *taper = count == 4 ? texts[3].ToDouble() : count == 3 ? texts[2].ToDouble() : gHelixTaperAngle;
    // The outputs are already written when this is false, so callers read into locals and copy to
    // the shared numbers after a true answer. A taper of 89.9 passes, 90 or -90 does not; the
    // height is not tested, since 0 means a flat helix.
    return *pitch > 0 && *diameter > 0 && std::fabs(*taper) < 90;
}

// A change of the numbers edits the helix made last, when it is still in the drawing.
void EditAttachedHelix(int16_t kind) {
    // The prompt bar may hold nothing or another kind of entity; the kind test has to come before
    // the static_cast below.
    DrawingEntity* entity = GetPromptEntity(1);
    if (!entity || entity->Kind() != kACurveKind)
        return;
    auto* helix = static_cast<ACurveEntity*>(entity);
    BeginUndo(StringRef(kUndoHelixNumbers).GetText());
    // Recorded before any number changes, so that undo has the old state to return to.
    helix->RecordUndo(7, 0);
    EndUndo();
    // Erased while the curve still has its old shape; after Regenerate the old picture could no
    // longer be matched.
    helix->Display(kDrawErase);
    helix->r[0] = gHelixPitch;
    helix->r[1] = gHelixDiameter;
    // A spiral has no taper field, so its taper and handedness stay as they were made.
    if (kind != kSpiralHelix) {
        helix->r[2] = gHelixTaperAngle;
        helix->s1 = gHelixHandedness;
    }
    // The height field exists for the axis helix alone; the other kinds keep their r[3].
    if (kind == kAxisHelix)
        helix->r[3] = gHelixHeight;
    helix->Regenerate();
    helix->Display(kDrawNormal);
}

// Polls the Ctrl state: -1 means up and gives right-handed, any other value is taken as the time
// of a press and gives left-handed. Without an application state Ctrl counts as up.
int HandednessHook(int prompt, bool remember) {
    const int32_t state = gAppState ? gAppState->ctrlTime : -1;
    if (state == -1) {
        ShowPrompt(5, 0, String());
        gHelixHandedness = 1;
    } else if (state != gHelixCtrlSeen) {
        gHelixCtrlSeen = state;
        ShowPrompt(remember ? 1 : 4, 0, StringRef(uint32_t(prompt)).GetString());
        gHelixHandedness = 0;
    }
    return 0;
}

// Two points (axis start and end, or centre and outer point); false when the input was cancelled.
bool PickTwoPoints(int prompt, int32_t help, Vec3* p0, Vec3* p1) {
    // The help id stays set on return; the callers or SplineHelixCommand put it back to 1.
    SetHelpContext(help);
    ShowPrompt(1, 0, StringRef(uint32_t(prompt)).GetString());
    InputContext input(2, 2);
    input.Run(2);
    if (gCommandState || input.count < 2)
        return false;
    *p0 = input.points[0];
    *p1 = input.points[1];
    return true;
}

// Repeats until a pick is cancelled. Coincident points give no helix and simply lead to the next
// pick.
void HelixAxisMethod() {
    ShowHelixFields();
    SetPromptCallback(HelixFieldCallback);
    gHelixHeight = 1.0;
    CtrlHookScope ctrl;
    while (!gCommandState && SYS_FrameExists()) {
        // Forgets the last press, so a Ctrl still held from the previous helix is noticed again
        // and its prompt shown for this one.
        gHelixCtrlSeen = -1;
        ctrl.Install(HelixCtrlHook);
        gSplineInProgress = nullptr;
        Vec3 p0, p1;
        const bool picked = PickTwoPoints(kPromptAxisPoints, kHelpAxisHelix, &p0, &p1);
        // Restored before the result is looked at, so the hook is not active during the warning
        // box or while the helix is built.
        ctrl.Restore();
        if (!picked)
            break;
        ACurveEntity* helix = HelixFromPicks(false, p0, p1);
        if (!helix)
            continue;
        if (AddHelixToDrawing(helix)) {
            // Points 0 and 1 are the axis ends, so picks at (0,0,0) and (0,0,3) make the height 3,
            // which the fields then show. The helix may be read here because an answer of 1 means
            // it was not deleted.
            gHelixHeight = PointDistance(helix->points[0], helix->points[1]);
            ShowHelixFields();
        }
    }
    SetPromptCallback(nullptr);
}

// Works like HelixAxisMethod, but the picks set the diameter: MakeSpiral has stored it by the time
// the fields are shown again.
void SpiralMethod() {
    ShowSpiralFields();
    SetPromptCallback(SpiralFieldCallback);
    CtrlHookScope ctrl;
    while (!gCommandState && SYS_FrameExists()) {
        gHelixCtrlSeen = -1;
        ctrl.Install(SpiralCtrlHook);
        Vec3 p0, p1;
        const bool picked = PickTwoPoints(kPromptSpiral, kHelpSpiral, &p0, &p1);
        ctrl.Restore();
        if (!picked)
            break;
        ACurveEntity* spiral = HelixFromPicks(true, p0, p1);
        if (!spiral)
            continue;
        if (AddHelixToDrawing(spiral)) {
            gHelixHeight = 0;
            ShowSpiralFields();
        }
    }
    SetPromptCallback(nullptr);
    SetHelpContext(1);
}

// Needs a picked curve instead of points. No Ctrl hook is installed, so the handedness is whatever
// the shared number last held.
void PathHelixMethod() {
    ShowPathHelixFields();
    SetPromptCallback(PathHelixFieldCallback);
    SelectRequest filter = CurveOnlyRequest(1);
    filter.cursorId = kCursorPathCurve;
    DynArray picked;
    while (!gCommandState && SYS_FrameExists()) {
        if (!SelectForTrimTool(filter, kPromptPathCurve, 1, &picked))
            break;
        if (picked.GetCount() == 0)
            continue;
        auto* path = static_cast<DrawingEntity*>(picked.At(0));
        if (gSelection)
            gSelection->DeselectAll(true);
        ACurveEntity* helix = NewHelix(kPathHelix);
        if (!helix || !path)
            continue;
        // The helix has no points of its own here; the link is its tie to the path and must exist
        // before AddHelixToDrawing regenerates it.
        CreateLink(path, helix, kHelixPathLink, 0, 0);
        if (AddHelixToDrawing(helix))
            ShowPathHelixFields();
    }
    SetPromptCallback(nullptr);
    SetHelpContext(1);
    SetSelectionMode(0);
}

} // namespace

// Drawings in other units keep the present numbers. The results are in inches: 2 mm becomes about
// 0.0787, 10 mm about 0.394 and 20 mm about 0.787.
void SetMetricHelixDefaults() {
    const int16_t unit = GetDrawingUnit();
    if (unit != kUnitMillimetre && unit != kUnitCentimetre)
        return;
    gHelixPitch = UnitToInches(2, kUnitMillimetre);
    gHelixDiameter = UnitToInches(10, kUnitMillimetre);
    gHelixHeight = UnitToInches(20, kUnitMillimetre);
}

ACurveEntity* MakeAxisHelix(const Vec3& p0, const Vec3& p1) {
    // Tested before anything is allocated; the axis direction p0 - p1 below needs a length.
    if (PointDistance(p0, p1) < 1e-6)
        return nullptr;
    ACurveEntity* helix = NewHelix(kAxisHelix);
    if (!helix)
        return nullptr;
    Vec3 u{0, 0, 0}, v{0, 0, 0};
    MakePerpendicularAxes(p0 - p1, u, v);
    // Axis start, axis end, start of the turns: with a diameter of 0.25 the third point lies 0.125
    // from p0, square to the axis.
    const Vec3 three[3] = {p0, p1, p0 + (gHelixDiameter / 2) * u};
    helix->r[3] = PointDistance(p0, p1);
    helix->SetPoints(three, 3);
    return helix;
}

ACurveEntity* MakeSpiral(const Vec3& p0, const Vec3& p1, const Vec3& normal) {
    if (PointDistance(p0, p1) < 1e-6 || normal.Length() < 1e-12)
        return nullptr;
    // Must precede NewHelix, which copies the shared diameter into r[1]. A centre at (0,0,0) and a
    // pick at (3,4,0) are 5 apart and give a diameter of 10.
    gHelixDiameter = 2 * PointDistance(p0, p1);
    ACurveEntity* spiral = NewHelix(kSpiralHelix);
    if (!spiral)
        return nullptr;
    const Vec3 n = UnitVector(normal);
    Vec3 u{0, 0, 0}, v{0, 0, 0};
    MakePerpendicularAxes(n, u, v);
    spiral->r[4] = n.x;
    spiral->r[5] = n.y;
    spiral->r[6] = n.z;
    // Only the distance of p1 counts, not its direction: the second point is placed along u. The
    // third marks the axis, one unit along the normal.
    const Vec3 three[3] = {p0, p0 + (gHelixDiameter / 2) * u, p0 + n};
    spiral->SetPoints(three, 3);
    return spiral;
}

// Without a current coordinate system the spiral lies across the world Z axis.
ACurveEntity* HelixFromPicks(bool spiral, const Vec3& p0, const Vec3& p1) {
    ACurveEntity* helix = nullptr;
    if (spiral) {
        Vec3 normal{0, 0, 1};
        if (gCurrentCoordSystem)
            gCurrentCoordSystem->GetZAxis(normal);
        helix = MakeSpiral(p0, p1, normal);
    } else {
        helix = MakeAxisHelix(p0, p1);
    }
    // One warning serves both tools: the points coincide (or the work plane has no normal).
    if (!helix)
        ShowMessageBox(1, StringRef(kWarnCoincident).GetString(),
                       StringRef(kWarnCoincidentCaption).GetString());
    return helix;
}

// Takes ownership: after a 0 the pointer is dead and must not be used.
int16_t AddHelixToDrawing(ACurveEntity* helix) {
    if (!helix)
        return 0;
    // The first failure answers 0, a repeated one 1: the failed bit tells them apart.
    if (!helix->Regenerate() || (helix->displayMethod & 1)) {
        delete helix;
        return 0;
    }
    helix->Display(kDrawNormal);
    if (gDrawing)
        gDrawing->AddEntity(helix);
    BeginUndo(StringRef(kUndoNewHelix).GetText());
    helix->RecordUndo(4, 0);
    EndUndo();
    // From here on typed numbers edit this helix, through EditAttachedHelix.
    SetPromptEntity(helix);
    return 1;
}

// The field order is a contract with ReadHelixFields, which reads the texts by position: pitch,
// diameter, height, taper.
void ShowHelixFields() {
    String labels[2 * kPromptFields];
    labels[0] = StringRef(377).GetString();
    labels[1] = StringRef(378).GetString();
    labels[2] = StringRef(303).GetString();
    labels[3] = StringRef(1030).GetString();
    const double values[4] = {gHelixPitch, gHelixDiameter, gHelixHeight, gHelixTaperAngle};
    const uint8_t types[4] = {kFieldLength, kFieldLength, kFieldLength, kFieldAngle};
    DefinePromptField(4, labels, values, types, -1);
}

void ShowSpiralFields() {
    String labels[2 * kPromptFields];
    labels[0] = StringRef(377).GetString();
    labels[1] = StringRef(378).GetString();
    const double values[2] = {gHelixPitch, gHelixDiameter};
    const uint8_t types[2] = {kFieldLength, kFieldLength};
    DefinePromptField(2, labels, values, types, -1);
}

// Taper is the third field here, as ReadHelixFields expects for a count of 3.
void ShowPathHelixFields() {
    String labels[2 * kPromptFields];
    labels[0] = StringRef(377).GetString();
    labels[1] = StringRef(378).GetString();
    labels[2] = StringRef(1030).GetString();
    const double values[3] = {gHelixPitch, gHelixDiameter, gHelixTaperAngle};
    const uint8_t types[3] = {kFieldLength, kFieldLength, kFieldAngle};
    DefinePromptField(3, labels, values, types, -1);
}

// One number out of range rejects the whole set and leaves the shared numbers as they were.
void HelixFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    double pitch, diameter, height, taper;
    if (!ReadHelixFields(texts, 4, &pitch, &diameter, &height, &taper))
        return;
    gHelixPitch = pitch;
    gHelixDiameter = diameter;
    gHelixHeight = height;
    gHelixTaperAngle = taper;
    // A flat helix is a spiral, which needs room inside for its first turn.
    if (height == 0 && diameter <= 2 * pitch) {
        // With height 0, pitch 0.2 and diameter 0.25, the diameter is not above 0.4 and becomes
        // 0.6; the fields are shown again to display it.
        gHelixDiameter = 3 * pitch;
        ShowHelixFields();
    }
    // Other modes store the numbers for the next helix but leave the attached one alone.
    if (mode != 0)
        return;
    EditAttachedHelix(kAxisHelix);
    ShowHelixFields();
}

// With a count of 2, height and taper come back as the shared values and are not stored.
void SpiralFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    double pitch, diameter, height, taper;
    if (!ReadHelixFields(texts, 2, &pitch, &diameter, &height, &taper))
        return;
    gHelixPitch = pitch;
    gHelixDiameter = diameter;
    if (mode == 0)
        EditAttachedHelix(kSpiralHelix);
}

void PathHelixFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    double pitch, diameter, height, taper;
    if (!ReadHelixFields(texts, 3, &pitch, &diameter, &height, &taper))
        return;
    gHelixPitch = pitch;
    gHelixDiameter = diameter;
    gHelixTaperAngle = taper;
    if (mode == 0)
        EditAttachedHelix(kPathHelix);
}

// The hook signature has no room for a prompt, so each tool has a small hook that supplies its
// own.
int HelixCtrlHook(int) {
    return HandednessHook(kPromptLeftHanded, false);
}

int SpiralCtrlHook(int) {
    return HandednessHook(kPromptSpiral, true);
}

void SplineHelixCommand() {
    QuickBar* bar = gQuickBar;
    if (!bar) {
        WaitForCommand();
        return;
    }
    bar->SetCommandName(u"SplineUIO_Helix");
    bar->AddSubTool(u"SPLINE_HELIX.bmp", StringRef(398).GetString().Text(), 1);
    bar->AddSubTool(u"SPLINE_SPIRAL.bmp", StringRef(5246).GetString().Text(), 0);
    bar->AddSubTool(u"PATH_HELIX.bmp", StringRef(5247).GetString().Text(), 0);
    bar->ActivateSubTools(nullptr);
    bar->MirrorSubToolImage(kSplinePalette, kHelixCell, kSplineToolBarGroup, kSplineToolBarCell);
    // A sub-tool loop returns when its input ends; the command then waits if nothing is pending,
    // and starts the sub-tool current at that time unless CheckInterrupt ends it.
    for (;;) {
        switch (bar->GetCurrentSubTool()) {
        case 0:
            HelixAxisMethod();
            break;
        case 1:
            SpiralMethod();
            break;
        case 2:
            PathHelixMethod();
            break;
        default:
            break;
        }
        if (!gCommandState)
            WaitForCommand();
        if (bar->CheckInterrupt())
            break;
    }
    SetHelpContext(1);
    bar->EndCommand();
}
