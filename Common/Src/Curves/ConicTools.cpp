// The conic tool's methods, previews, Rho field and copy mode.
#include "Curves/ConicTools.h"

#include "Curves/ConicEllipseHooks.h"
#include "Curves/ConicEntity.h"
#include "Curves/CurveMethods.h"
#include "Curves/HelpContext.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/SnapManager.h"
#include "Platform/SysFrame.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/InputContext.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <new>

// Shared by the whole tool: ConicRhoTyped sets it from the prompt field, ConicPreview gives it to
// each new preview conic, and ShowConicField displays it when no conic is supplied.
double gConicRho = 0.707;
ConicEntity* gLastConic = nullptr;

namespace {

constexpr int kConicKind = 11;
constexpr int kUndoNewConic = 263;
constexpr int kUndoChangeRho = 255;

struct ConicMethodSpec {
    uint8_t subtype;
    int32_t help;
    int firstPrompt;
    int16_t points;
    InputPreviewCallback preview;
};

// The Ctrl time that ConicCopyCtrlHook last acted on, so that one press starts the copy loop once.
int32_t gConicCopyCtrlTime = -1;

// The prompt bar can hold any entity, so the kind is checked before the cast.
ConicEntity* AttachedConic() {
    DrawingEntity* entity = GetPromptEntity(1);
    return entity && entity->Kind() == kConicKind ? static_cast<ConicEntity*>(entity) : nullptr;
}

// The shared shape of the three previews; `valid` tells whether the picks and the cursor make a conic.
int16_t ConicPreview(InputContext* context, Vec3 cursor, int16_t code, uint8_t subtype, int16_t points,
                     const int stepPrompts[3], bool (*valid)(ConicEntity*, const Vec3*, const Vec3&)) {
    if (!context)
        return 1;
    const int32_t n = context->count;
    if (n < 1)
        return 1;
    // The step prompt is chosen by the number of picks: after the second pick, entry 1. Once all
    // points are in, no prompt is due.
    if (code != 0 && n < points)
        ShowPrompt(1, 0, StringRef(stepPrompts[n - 1]).GetString());
    // The cursor stands in for the last point only, so a four-point conic shows nothing before its
    // third pick.
    if (n < points - 1)
        return 1;
    auto* conic = static_cast<ConicEntity*>(context->previewEntity);
    // Made once per input and kept in the context, so later calls change the same conic.
    // RunConicPass takes it over at the end.
    if (!conic) {
        conic = new (std::nothrow) ConicEntity();
        if (!conic)
            return 1;
        conic->SetColorRgb(0, 0, 0);
        conic->attributes.subtype = subtype;
        conic->SetRhoValue(gConicRho);
        Vec3 frame[3];
        // The snap frame's first axis replaces the one the constructor took from the work plane
        // and becomes a two-point conic's start tangent.
        if (gSnapManager && gSnapManager->GetSnapFrame(frame))
            conic->xAxis = frame[0];
        context->previewEntity = conic;
    }
    const Vec3 last = n >= points ? context->points[points - 1] : cursor;
    // Leaves before the old image is removed, so the last valid shape stays on screen while the
    // cursor is in a bad place.
    if (!valid(conic, context->points, last))
        return 1;
    // Inverting a second time removes the image. It must happen before SetPoints, while the conic
    // still has the shape that was drawn; a new conic has no image yet.
    if (conic->points && conic->pointCount > 0)
        conic->Display(kDrawInvert);
    Vec3 defining[4];
    for (int i = 0; i < points - 1; ++i)
        defining[i] = context->points[i];
    defining[points - 1] = last;
    conic->SetPoints(defining, points);
    conic->Regenerate();
    conic->Display(kDrawInvert);
    // Refreshed after Regenerate because a four-point conic's Rho changes with the cursor.
    ShowConicField(conic, 1);
    return 1;
}

// The cursor is the end point here, so the two-point rules are applied to it directly.
bool TwoPointValid(ConicEntity* conic, const Vec3* picks, const Vec3& cursor) {
    return !PointsCoincide(cursor, picks[0]) && IsTwoPointConicValid(conic, picks[0], cursor);
}

// The cursor is the apex, which must lie off the chord's line for the end tangents to differ.
bool ThreePointValid(ConicEntity*, const Vec3* picks, const Vec3& cursor) {
    return !PointsCoincide(picks[0], picks[1]) && !PointsCoincide(cursor, picks[1]) &&
           !ArePointsCollinear(picks[0], picks[1], cursor);
}

// The third pick is the apex and takes the collinearity test; the cursor is the shoulder and is
// only kept off the end point. Reading picks[2] relies on ConicPreview having waited for three
// picks.
bool FourPointValid(ConicEntity*, const Vec3* picks, const Vec3& cursor) {
    return !PointsCoincide(picks[0], picks[1]) && !PointsCoincide(cursor, picks[1]) &&
           !ArePointsCollinear(picks[0], picks[1], picks[2]);
}

const int kTwoPointSteps[3] = {273, 0, 0};
const int kThreePointSteps[3] = {270, 271, 0};
const int kFourPointSteps[3] = {264, 265, 266};

void RunConicPass(const ConicMethodSpec& method) {
    ShowPrompt(1, 0, StringRef(method.firstPrompt).GetString());
    InputContext context(method.points, method.points);
    context.showPointSquares = 0;
    context.callback = method.preview;
    context.RunAndMeasure(1);
    // From here this function owns the preview conic: it either passes it to FinishConic or
    // deletes it.
    auto* conic = static_cast<ConicEntity*>(context.previewEntity);
    context.previewEntity = nullptr;
    const bool shown = conic && conic->points && conic->pointCount >= method.points;
    // Escape, or input that ended short of its points, adds nothing; a preview that never got its points
    // has no image to take away.
    if (gCommandState || context.count < method.points) {
        if (shown)
            conic->Display(kDrawInvert);
        delete conic;
        return;
    }
    if (shown) {
        // Takes the inverted image away before the colour changes from the preview's to the
        // current line colour.
        conic->Display(kDrawInvert);
        if (gAppState)
            conic->SetColor(gAppState->lineAttributes.color);
    }
    if (shown && FinishConic(conic)) {
        conic->Display(kDrawNormal);
        return;
    }
    delete conic;
    ShowMessageBox(1, StringRef(268).GetString(), StringRef(269).GetString());
}

void RunConicMethod(const ConicMethodSpec& method) {
    HelpContextScope help(method.help);
    ShowConicField(nullptr, 0);
    SetPromptCallback(ConicRhoTyped);
    // Cleared so that Ctrl cannot copy a conic left by an earlier method.
    gLastConic = nullptr;
    gConicCopyCtrlTime = -1;
    SetCtrlHook(ConicCopyCtrlHook);
    while (!gCommandState && SYS_FrameExists())
        RunConicPass(method);
    // Hook and callback come off when the loop ends, so neither runs after the method is over.
    SetCtrlHook(nullptr);
    SetPromptCallback(nullptr);
    SetHelpContext(1);
}

} // namespace

void ShowConicField(ConicEntity* conic, int16_t refresh) {
    const double values[1] = {conic ? conic->rho : gConicRho};
    // A refresh changes only the number; the full path below defines the field anew with its
    // label.
    if (refresh) {
        SetPromptFieldValues(values, nullptr);
        return;
    }
    String labels[2 * kPromptFields];
    labels[0] = StringRef(254).GetString();
    const uint8_t types[1] = {kFieldReal};
    DefinePromptField(1, labels, values, types, -1);
}

void ConicRhoTyped(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    // Typing 0.3 gives 0.501 and 2 gives 0.999. fmax also turns NaN into 0.501.
    gConicRho = std::fmin(0.999, std::fmax(0.501, texts[0].ToDouble()));
    if (flag != 0)
        return;
    ConicEntity* conic = AttachedConic();
    if (!conic)
        return;
    BeginUndo(StringRef(kUndoChangeRho).GetText());
    // Recorded before any change, so that the item holds the old Rho and points.
    conic->RecordUndo(7, 0);
    EndUndo();
    conic->Display(kDrawErase);
    conic->SetRhoValue(gConicRho);
    // Regenerate recomputes a four-point conic's Rho from points[3], so without moving that point
    // the typed value would be lost.
    if (conic->attributes.subtype == kConicFourPoints && conic->points && conic->pointCount >= 4)
        conic->ShoulderFromRho(&conic->points[3], gConicRho);
    conic->Regenerate();
    conic->Display(kDrawNormal);
}

int16_t ConicTwoPointPreview(InputContext* context, Vec3 cursor, int16_t code) {
    return ConicPreview(context, cursor, code, kConicTwoPoints, 2, kTwoPointSteps, TwoPointValid);
}

int16_t ConicThreePointPreview(InputContext* context, Vec3 cursor, int16_t code) {
    return ConicPreview(context, cursor, code, kConicApex, 3, kThreePointSteps, ThreePointValid);
}

int16_t ConicFourPointPreview(InputContext* context, Vec3 cursor, int16_t code) {
    return ConicPreview(context, cursor, code, kConicFourPoints, 4, kFourPointSteps, FourPointValid);
}

int16_t FinishConic(ConicEntity* conic) {
    if (!conic || !conic->points || conic->pointCount == 0)
        return 0;
    if (gDrawing)
        gDrawing->AddEntity(conic);
    conic->Regenerate();
    // Attaches the new conic to the prompt bar, where a Rho typed next edits it through
    // ConicRhoTyped.
    SetPromptEntity(conic);
    BeginUndo(StringRef(kUndoNewConic).GetText());
    conic->RecordUndo(4, 0);
    EndUndo();
    gLastConic = conic;
    return 1;
}

int16_t IsTwoPointConicValid(ConicEntity* conic, Vec3 start, Vec3 end) {
    if (!conic)
        return 0;
    Vec3 x;
    conic->GetXAxis(&x);
    // For a unit X-Axis the length of e is the end's distance from the start tangent. Regenerate
    // refuses the same case, so preview and entity agree.
    const Vec3 e = Cross(end - start, x);
    if (e.Length() < 0.0001)
        return 0;
    const Vec3 w = Cross(e, x);
    Vec3 foot;
    // The foot is where the apex would fall. With start (0,0), axis (1,0,0) and end (0,3), the
    // perpendicular through the end passes through the start, so the apex would sit on the start
    // and the conic is refused.
    ProjectPointToLine(start, end, end + w, foot);
    if (PointDistance(foot, start) < 0.0001)
        return 0;
    ProjectPointToLine(end, start, start + x, foot);
    if (PointDistance(foot, end) < 0.0001)
        return 0;
    return 1;
}

int ConicCopyCtrlHook(int) {
    const int32_t state = gAppState ? gAppState->ctrlTime : 0;
    if (state == -1 || state == 0) {
        ShowPrompt(5, 0, String());
    } else if (state != gConicCopyCtrlTime) {
        gConicCopyCtrlTime = state;
        // Unhooked while the copy loop runs, so that the hook cannot start a second loop inside
        // it.
        SetCtrlHook(nullptr);
        if (gLastConic) {
            ShowPrompt(4, 0, StringRef(261).GetString());
            ConicCopyLoop();
        }
        SetCtrlHook(ConicCopyCtrlHook);
    }
    return 0;
}

void ConicCopyLoop() {
    DrawingEntity* source = gLastConic;
    PlaceCopiesWhileCtrlHeld(&source, kUndoNewConic);
}

void AttachConicToPromptBar(ConicEntity* conic) {
    if (!conic)
        return;
    // Defines the field with this conic's Rho before the callback and the entity are attached.
    ShowConicField(conic, 0);
    SetPromptCallback(ConicRhoTyped);
    SetActivePromptField(0);
    SetPromptEntity(conic);
}

void ConicTwoPointMethod() {
    RunConicMethod({kConicTwoPoints, 149, 274, 2, ConicTwoPointPreview});
}

void ConicThreePointMethod() {
    RunConicMethod({kConicApex, 150, 272, 3, ConicThreePointPreview});
}

// The point count must match the one ConicFourPointPreview passes on: RunConicPass uses this one
// to tell whether input is complete, the preview uses its own to choose the moving point.
void ConicFourPointMethod() {
    RunConicMethod({kConicFourPoints, 151, 267, 4, ConicFourPointPreview});
}
