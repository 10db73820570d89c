// The pick of the curves of a corner: the first curve, the rubber line to the second, the Shift one-step
// pick of both at their crossing, the third curve of the three-curve fillet and the checks of the pair.
#include "Tools/CornerPicks.h"

#include "Curves/CurveEntity.h"
#include "Curves/CurveGeometry.h"
#include "Curves/HelpContext.h"
#include "Foundation/DynArray.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFrame.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Tools/CornerGeometry.h"
#include "Tools/CornerTools.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"
#include "Views/ViewRecord.h"

#include <cmath>

// Carries a corner pick between the input loops and the Shift hook. PickCornerCurves resets this
// state, installs the hook when one-step picking is allowed, then runs the loops for the first and
// second curve, which write the curve pointers on clicks. The hook can fill both pointers and the
// step points itself and then raises gCornerOneStep, which the loops poll in order to stop. The
// checks of the pair run only after the loops have ended and the feedback is gone. PickThreeCurves
// builds on a completed two-curve pick and adds its own loop.
DrawingEntity* gCornerCurve1 = nullptr;
DrawingEntity* gCornerCurve2 = nullptr;
int16_t gCornerOneStep = 0;
// Starts at -2 because the hook reads -1 and 0 as no Shift press; the first press therefore never
// looks like one already handled.
int32_t gCornerShiftStamp = -2;
Vec3 gCornerStepPoint1{0, 0, 0};
Vec3 gCornerStepPoint2{0, 0, 0};

namespace {

constexpr int kCurveSnapMode = 3;
constexpr int kFreeSnapMode = -100; // mode 0 as the only active one
constexpr uint8_t kCornerSnapFilter = 3;
constexpr uint32_t kCornerCaptionText = StringNo(609);
constexpr uint32_t kNotParallelText = StringNo(2094);
constexpr uint32_t kGroupedText = StringNo(3430);
constexpr uint32_t kOneStepFilletPrompt = StringNo(610);
constexpr uint32_t kOneStepChamferPrompt = StringNo(2091);
constexpr int32_t kFilletHelp = 173;
constexpr int32_t kChamferHelp = 177;
constexpr int32_t kThreeCurveHelp = 174;
// Compared with the cosine between unit normals: 0.999 lets the planes tilt by about 2.5 degrees.
constexpr double kParallelPlanes = 0.999;
constexpr double kSamePickPoint = 1e-6;

bool IsCornerCurve(DrawingEntity* entity) {
    return entity && entity->GetFamily() == 1;
}

void ShowCornerWarning(uint32_t text) {
    PumpPaintMessages();
    ShowMessageBox(1, StringRef(text).GetString(), StringRef(kCornerCaptionText).GetString());
}

// One step of point input: the point under the cursor (snapped) and whether a button was pressed.
Vec3 CornerInputStep(int16_t* button) {
    int32_t count = 1;
    *button = 0;
    // Both points start at gLastPoint, so the step has a defined result even if the input writes
    // nothing; only the first is returned.
    Vec3 points[2] = {gLastPoint, gLastPoint};
    GetPointWithPreview(&count, points, 0, button, 0, nullptr);
    return points[0];
}

DrawingEntity* SnappedCurve(bool second) {
    if (!gSnapManager)
        return nullptr;
    DrawingEntity* hit = second ? gSnapManager->GetSecondSnappedEntity() : gSnapManager->GetSnappedEntity();
    return IsCornerCurve(hit) ? hit : nullptr;
}

// Steps until a click meets a curve (anything else is passed over), a command is chosen or the Shift
// pick has delivered both curves; the last input point.
Vec3 PickFirstCornerCurve() {
    Vec3 last = gLastPoint;
    while (!gCommandState && !gCornerOneStep && SYS_FrameExists()) {
        int16_t button = 0;
        last = CornerInputStep(&button);
        // Tested again after the input because the step itself may start a command or run the
        // Shift hook; a click that arrives with either must not overwrite gCornerCurve1.
        if (gCommandState || gCornerOneStep)
            break;
        if (button) {
            if (DrawingEntity* hit = SnappedCurve(false)) {
                gCornerCurve1 = hit;
                break;
            }
        }
    }
    return last;
}

// Steps with the rubber line from the first pick following the cursor, until the click on a second curve
// is released (or a command, or the Shift pick); the last input point, with the last rubber line's end in
// *lineEnd and whether one is shown in *lineShown.
Vec3 PickSecondCornerCurve(const Vec3& first, Vec3* lineEnd, bool* lineShown) {
    Vec3 last = first;
    while (SYS_FrameExists()) {
        int16_t button = 0;
        last = CornerInputStep(&button);
        // The line inverts what is under it, so the old one has to be drawn over at its old end
        // before lineEnd moves. On the first step there is none to remove.
        if (*lineShown)
            DrawRubberLine(first, *lineEnd);
        *lineEnd = last;
        DrawRubberLine(first, *lineEnd);
        *lineShown = true;
        // Leaving only after the redraw keeps lineEnd and lineShown true to the screen, which the
        // caller relies on to remove the last line.
        if (gCommandState || gCornerOneStep)
            break;
        if (button) {
            // Evaluated anew on each step while the button is down, so the curve under the cursor
            // last counts. Pressing on a curve and dragging to empty space sets the pointer back
            // to null, and the release then does not end the loop.
            DrawingEntity* hit = SnappedCurve(false);
            gCornerCurve2 = IsSecondCornerCurve(hit, gCornerCurve1) ? hit : nullptr;
        } else if (gCornerCurve2) {
            break;
        }
    }
    return last;
}

bool SamePickPoint(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) <= kSamePickPoint && std::fabs(a.y - b.y) <= kSamePickPoint &&
           std::fabs(a.z - b.z) <= kSamePickPoint;
}

bool HaveCommonNormal(DrawingEntity* a, DrawingEntity* b) {
    DynArray both;
    both.Append(a);
    both.Append(b);
    Vec3 normal{0, 0, 0};
    // Only the success of the computation matters here; the normal itself is dropped.
    return ComputeEntityListNormal(&both, normal) != 0;
}

// The window pixel of a world point in the current view; false without one.
bool CornerScreenPoint(const Vec3& p, int32_t* x, int32_t* y) {
    if (!gCurrentView)
        return false;
    gCurrentView->PointToScreen(p, x, y);
    return true;
}

// The current drawing window's context for feedback, in the inverting pen.
class CornerFeedbackPen {
public:
    // Members are built before the constructor body, so gCurrentDC is tested with the scope
    // already in place. Without a current window the scope gets a null context.
    CornerFeedbackPen()
        : scope_(gAppState && gAppState->currentWindow >= 0 ? SYS_GetWindowContext(gAppState->currentWindow)
                                                            : nullptr) {
        if (gCurrentDC)
            SYS_SetColorIndex(0);
    }
    // Resets the pen while scope_ still exists, since members are destroyed after the destructor
    // body.
    ~CornerFeedbackPen() {
        if (gCurrentDC)
            SYS_SetPen(1, 1, 1);
    }
    bool Ready() const { return gCurrentDC != nullptr; }

private:
    DrawingContextScope scope_;
};

} // namespace

bool IsSecondCornerCurve(DrawingEntity* candidate, DrawingEntity* first) {
    return IsCornerCurve(candidate) && candidate != first;
}

bool CheckCornerCurvesPlanar(DrawingEntity* curve1, DrawingEntity* curve2) {
    bool ok = IsCurvePlanar(curve1) && IsCurvePlanar(curve2);
    // Kind 9 skips the comparison of normals: if either curve is of that kind, being planar is
    // enough for both.
    if (ok && curve1->Kind() != 9 && curve2->Kind() != 9) {
        Vec3 n1{0, 0, 0}, n2{0, 0, 0}, u1{0, 0, 0}, u2{0, 0, 0};
        GetCurvePlane(curve1, &n1, nullptr);
        GetCurvePlane(curve2, &n2, nullptr);
        n1.Normalize(u1);
        n2.Normalize(u2);
        // The absolute value accepts normals that point opposite ways: a dot product of -1 means
        // parallel planes just as 1 does.
        ok = std::fabs(Dot(u1, u2)) >= kParallelPlanes;
    }
    if (!ok)
        ShowCornerWarning(kNotParallelText);
    return ok;
}

bool CheckCornerCurvesUngrouped(DrawingEntity* curve1, DrawingEntity* curve2) {
    // A group member carries its group's subtype (and the member owner state).
    auto grouped = [](const DrawingEntity* e) {
        return e->attributes.groupSubtype != 0 || e->attributes.ownerState == kOwnerGroupMember;
    };
    if (!grouped(curve1) && !grouped(curve2))
        return true;
    ShowCornerWarning(kGroupedText);
    return false;
}

bool TakeOneStepCornerCurves() {
    // With fewer than two records the curves and step points keep their former values.
    if (!gSelection || gSelection->recordCount < 2)
        return false;
    const PickRecord& a = gSelection->Record(0);
    const PickRecord& b = gSelection->Record(1);
    gCornerCurve1 = a.entity;
    gCornerCurve2 = b.entity;
    gCornerStepPoint1 = a.hitPoints[0];
    gCornerStepPoint2 = b.hitPoints[0];
    // Step points (0, 0, 0) and (4, 2, 0) put the snap point at (2, 1, 0).
    if (gSnapManager)
        gSnapManager->current.point = 0.5 * (gCornerStepPoint1 + gCornerStepPoint2);
    return true;
}

void SetCornerHelpContext(int16_t pickMode) {
    // Indexed directly by pick mode, so the order of the entries matters and the range test below
    // must grow with the table.
    static const int32_t kHelp[] = {kFilletHelp, kChamferHelp, 176, kThreeCurveHelp, 209};
    if (pickMode >= 0 && pickMode <= 4)
        SetHelpContext(kHelp[pickMode]);
}

void DrawPickMarker(const Vec3& point) {
    int32_t x = 0, y = 0;
    if (!CornerScreenPoint(point, &x, &y))
        return;
    CornerFeedbackPen pen;
    if (!pen.Ready())
        return;
    SYS_SetPen(2, 1, 1);
    // Screen y grows downwards: for a point at pixel (100, 100) the apex is (100, 96) and the base
    // runs from (96, 104) to (104, 104).
    SYS_DrawLine(x, y - 4, x - 4, y + 4);
    SYS_DrawLine(x - 4, y + 4, x + 4, y + 4);
    SYS_DrawLine(x + 4, y + 4, x, y - 4);
}

void DrawRubberLine(const Vec3& from, const Vec3& to) {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Both ends are converted before any pen is set up, so a missing view draws nothing and leaves
    // the context untouched.
    if (!CornerScreenPoint(from, &x0, &y0) || !CornerScreenPoint(to, &x1, &y1))
        return;
    CornerFeedbackPen pen;
    if (!pen.Ready())
        return;
    SYS_SetPen(2, 1, 26);
    SYS_DrawLine(x0, y0, x1, y1);
}

int CornerPickShiftHook(int) {
    const int32_t shift = gAppState ? gAppState->shiftTime : -1;
    // With no Shift press, or no application state, curve snapping is put back and the prompt
    // cleared, which undoes what an earlier press set up.
    if (shift == -1 || shift == 0) {
        ShowPrompt(5, 0, String());
        if (gSnapManager)
            gSnapManager->SelectOnlyMode(-kCurveSnapMode, false);
        return 0;
    }
    // One press is acted on once, however often the hook is called with the same time stamp.
    if (shift == gCornerShiftStamp)
        return 0;
    gCornerShiftStamp = shift;
    if (gSnapManager)
        gSnapManager->SelectOnlyMode(kFreeSnapMode, false);
    SelectRequest request = gSelection ? gSelection->defaultRequest : SelectRequest();
    request.picksWanted = 2;
    // The cell stays -1 without a palette and then falls to the chamfer texts; cell 0 gives the
    // fillet texts and cell 3 leaves help and prompt as they are.
    int16_t cell = -1, value = 0;
    if (gCornerPalette)
        gCornerPalette->GetCurrentTool(&cell, &value);
    if (cell == 0) {
        SetHelpContext(kFilletHelp);
        ShowPrompt(4, 0, StringRef(kOneStepFilletPrompt).GetString());
    } else if (cell != 3) {
        SetHelpContext(kChamferHelp);
        ShowPrompt(4, 0, StringRef(kOneStepChamferPrompt).GetString());
    }
    // The records have to be copied to the globals before the selection is emptied below.
    if (gSelection && gSelection->PickCurvesAtPoint(request))
        TakeOneStepCornerCurves();
    // The selection served only to find the two curves.
    if (gSelection)
        gSelection->DeselectAll(true);
    // Raised whether or not two curves were found, so the pick loops stop either way. If a curve
    // pointer is still null, PickCornerCurves then returns 0.
    gCornerOneStep = 1;
    return 2;
}

int16_t PickCornerCurves(int16_t pickMode, CurveEntity* curves[2], Vec3* hint, Vec3 picks[2],
                         const String& trimPrompt, const String& plainPrompt, bool oneStep) {
    picks[0] = picks[1] = Vec3{0, 0, 0};
    curves[0] = curves[1] = nullptr;
    if (gSnapManager) {
        gSnapManager->SelectOnlyMode(-kCurveSnapMode, false);
        gSnapManager->filterMode = kCornerSnapFilter;
    }
    // These globals outlive a pick, so the last corner's curves must be cleared or the loops and
    // the checks would take them for new ones.
    gCornerCurve1 = gCornerCurve2 = nullptr;
    gCornerOneStep = 0;
    gCornerShiftStamp = -2;
    ShiftHookScope shiftHook;
    if (oneStep)
        shiftHook.Install(CornerPickShiftHook);
    // Zero reads as no press in the hook, so a Shift press from before this pick does not trigger
    // the one-step pick.
    if (gAppState)
        gAppState->shiftTime = 0;

    picks[0] = PickFirstCornerCurve();
    // Made equal on purpose: if the Shift pick ends the first loop, the equal points are later
    // recognised and replaced by the two step points.
    picks[1] = picks[0];
    bool markerShown = false, lineShown = false;
    Vec3 lineEnd = picks[0];
    if (!gCommandState && !gCornerOneStep) {
        DrawPickMarker(picks[0]);
        markerShown = true;
        SetCornerHelpContext(pickMode);
        // The prompt appears only when both texts are given; PickThreeCurves passes empty ones and
        // so shows none here.
        if (!trimPrompt.IsEmpty() && !plainPrompt.IsEmpty())
            ShowPrompt(1, 0, gCornerMode == kCornerTrim ? trimPrompt : plainPrompt);
        picks[1] = PickSecondCornerCurve(picks[0], &lineEnd, &lineShown);
    }
    if (gSnapManager)
        gSnapManager->filterMode = 0;
    // The feedback goes in every case: drawn again in the inverting pen it is taken away.
    if (markerShown)
        DrawPickMarker(picks[0]);
    if (lineShown)
        DrawRubberLine(picks[0], lineEnd);
    if (gSnapManager)
        gSnapManager->SyncModeFlags();
    // The hook is taken out before the checks, which may open a message box.
    shiftHook.Restore();

    if (gCommandState || !gCornerCurve1 || !gCornerCurve2 || gCornerCurve1 == gCornerCurve2)
        return 0;
    if (SamePickPoint(picks[0], picks[1])) {
        picks[0] = gCornerStepPoint1;
        picks[1] = gCornerStepPoint2;
    }
    // The second check runs only if the first passes, so a rejected pair brings up at most one of
    // the two warnings.
    if (!CheckCornerCurvesPlanar(gCornerCurve1, gCornerCurve2) ||
        !CheckCornerCurvesUngrouped(gCornerCurve1, gCornerCurve2))
        return 0;
    // Unlike the two checks before it, this one rejects the pair without a message from here.
    if (!HaveCommonNormal(gCornerCurve1, gCornerCurve2))
        return 0;
    curves[0] = dynamic_cast<CurveEntity*>(gCornerCurve1);
    curves[1] = dynamic_cast<CurveEntity*>(gCornerCurve2);
    if (!curves[0] || !curves[1])
        return 0;
    if (gCornerOneStep) {
        *hint = 0.5 * (gCornerStepPoint1 + gCornerStepPoint2);
    } else {
        // After a two-click pick the markers are left on the screen on return; a caller that wants
        // them gone draws them once more, as PickThreeCurves does. The one-step pick leaves none.
        DrawPickMarker(picks[0]);
        DrawPickMarker(picks[1]);
        *hint = 0.5 * (picks[0] + picks[1]);
    }
    gCornerStepPoint1 = picks[0];
    gCornerStepPoint2 = picks[1];
    return 1;
}

int16_t PickThreeCurves(CurveEntity* curves[3], Vec3 picks[3]) {
    curves[2] = nullptr;
    Vec3 hint;
    // One-step picking is off, so the hook is not installed and gCornerOneStep remains 0 for the
    // loop below.
    if (!PickCornerCurves(3, curves, &hint, picks, String(), String(), false))
        return 0;
    // The markers of the first two picks give way to the line between them.
    DrawPickMarker(picks[0]);
    DrawPickMarker(picks[1]);
    if (gSnapManager)
        gSnapManager->SelectOnlyMode(-kCurveSnapMode, false);
    DrawRubberLine(picks[0], picks[1]);
    // Uses up the mouse messages left over from the second click, so that they are not read as the
    // click for the third curve; the body is empty because the condition does the work.
    while (DrainMouseMessages() != 0 && !gCommandState && SYS_FrameExists()) {
    }
    bool pressed = false, lineShown = false, first = true;
    Vec3 lineEnd = picks[1];
    picks[2] = picks[1];
    while (!gCommandState && !gCornerOneStep && SYS_FrameExists()) {
        int16_t button = 0;
        const Vec3 at = CornerInputStep(&button);
        if (first)
            SetHelpContext(kThreeCurveHelp);
        first = false;
        if (lineShown)
            DrawRubberLine(picks[1], lineEnd);
        lineEnd = at;
        DrawRubberLine(picks[1], lineEnd);
        lineShown = true;
        picks[2] = at;
        if (gCommandState)
            break;
        // Taken from every step, with or without a button, and a step that meets no curve keeps
        // the last one found. The second snapped entity is asked for here, not the first as in the
        // two-curve loops.
        if (DrawingEntity* hit = SnappedCurve(true))
            curves[2] = dynamic_cast<CurveEntity*>(hit);
        // The pick ends on a step without a button after one with it, provided a curve is known;
        // otherwise the loop goes on and pressed stays set.
        if (button)
            pressed = true;
        else if (pressed && curves[2])
            break;
    }
    if (gSnapManager)
        gSnapManager->SyncModeFlags();
    if (lineShown)
        DrawRubberLine(picks[1], lineEnd);
    // Removes the line between the first two picks, which stayed up during the loop; this runs
    // after a cancelled pick too.
    DrawRubberLine(picks[0], picks[1]);
    return gCommandState || !curves[2] ? 0 : 1;
}
