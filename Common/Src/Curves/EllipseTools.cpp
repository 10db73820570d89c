// The ellipse tool's methods, preview, prompt-bar fields and copy mode.
#include "Curves/EllipseTools.h"

#include "Curves/ConicEllipseHooks.h"
#include "Curves/CurveMethods.h"
#include "Curves/CurveTools.h"
#include "Curves/EllipseEntity.h"
#include "Curves/HelpContext.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/SnapManager.h"
#include "Platform/SysFrame.h"
#include "Platform/SysSound.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/InputContext.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <cmath>
#include <new>

// Runs the interactive drawing of ellipses. A palette method repeats passes until the command
// ends. In each pass the input context calls the preview, which builds one ellipse from the picked
// points and the cursor, and the pass then hands that ellipse to the drawing or deletes it. The
// typed fields take a second route: they edit the attached ellipse or build one directly. Both
// routes share the radius globals, and the last ellipse picked with the mouse is the source for
// Ctrl copies.
EllipseEntity* gLastEllipse = nullptr;
double gEllipseMajorRadius = 1;
double gEllipseMinorRadius = 0.5;

namespace {

constexpr int kUndoNewEllipse = 260;
constexpr int kUndoChangeEllipse = 5858;

struct EllipseMethodSpec {
    uint8_t subtype;
    int32_t help;
    int prompts[3]; // first, after one point, after two
    int16_t points;
};

// Indexed by palette cell. Cells 2 and 3 share a subtype but read their picks differently: cell 2
// takes both ends of a diameter, cell 3 the centre and one end. The zero prompts are not reached,
// because a two-point method asks for a prompt only while fewer than two points are in.
const EllipseMethodSpec kMethods[5] = {
    {kEllipseCentreCorner, 152, {286, 285, 0}, 2},      {kEllipseCorners, 153, {276, 275, 0}, 2},
    {kEllipseCentreConjugate, 154, {284, 282, 283}, 3}, {kEllipseCentreConjugate, 155, {281, 279, 280}, 3},
    {kEllipseThreeCorners, 156, {284, 282, 283}, 3},
};

// Whether the running preview has an image on screen to take away before the next one.
bool gPreviewShown = false;
// The Ctrl time stamp that copy mode last ran for, so that one hold of the key starts it once. -1
// matches no hold, since the hook treats -1 and 0 as not held.
int32_t gEllipseCopyCtrlTime = -1;

const EllipseMethodSpec& MethodOf(int32_t cell) {
    return kMethods[cell >= 0 && cell < 5 ? cell : 0];
}

// The cross product's length divided by the direction's, so the direction need not be a unit
// vector: an offset of (3, 4, 0) from a line along (2, 0, 0) gives 8 / 2 = 4. A zero direction
// falls back to the distance from the point.
double DistanceFromLine(const Vec3& p, const Vec3& through, const Vec3& direction) {
    const double length = direction.Length();
    return length > 0 ? Cross(p - through, direction).Length() / length : PointDistance(p, through);
}

// The kind check is what makes the downcast valid; another kind of entity in the prompt bar counts
// as none.
EllipseEntity* AttachedEllipse() {
    DrawingEntity* entity = GetPromptEntity(1);
    return entity && entity->Kind() == kEllipseKind ? static_cast<EllipseEntity*>(entity) : nullptr;
}

void RunEllipsePass(int16_t cell) {
    const EllipseMethodSpec& method = MethodOf(cell);
    SetHelpContext(method.help);
    ShowPrompt(1, 0, StringRef(method.prompts[0]).GetString());
    InputContext context(method.points, method.points);
    context.showPointSquares = 0;
    context.callback = EllipsePreview;
    context.callerValue = cell;
    gPreviewShown = false;
    context.RunAndMeasure(1);
    // The pass takes the preview ellipse over from the context; from here on it is either deleted
    // or passed to the drawing. It is null when no preview was made.
    auto* ellipse = static_cast<EllipseEntity*>(context.previewEntity);
    context.previewEntity = nullptr;
    // Escape, or input that ended short of its points, adds nothing.
    if (gCommandState || context.count < method.points) {
        if (ellipse && gPreviewShown)
            ellipse->Display(kDrawInvert);
        delete ellipse;
        return;
    }
    if (ellipse) {
        if (gPreviewShown)
            ellipse->Display(kDrawInvert);
        if (gAppState)
            ellipse->SetColor(gAppState->lineAttributes.color);
    }
    // Fails for a null ellipse, or for one that never received points because each position tried
    // was degenerate. Deleting null is harmless, so both cases share the message below.
    if (FinishEllipse(ellipse)) {
        ellipse->Display(kDrawNormal);
        return;
    }
    delete ellipse;
    ShowMessageBox(1, StringRef(277).GetString(), StringRef(278).GetString());
}

void RunEllipseMethod(int16_t cell) {
    gEllipseMethod = cell;
    ShowEllipseFields(nullptr);
    SetPromptCallback(EllipseFieldsTyped);
    // Forgets the ellipse of an earlier method, so Ctrl copies nothing until this method has
    // finished one.
    gLastEllipse = nullptr;
    gEllipseCopyCtrlTime = -1;
    SetCtrlHook(EllipseCopyHook);
    while (!gCommandState && SYS_FrameExists())
        RunEllipsePass(cell);
    // Both callbacks belong to this method and must not outlive its loop.
    SetCtrlHook(nullptr);
    SetPromptCallback(nullptr);
    SetHelpContext(1);
}

} // namespace

void ShowEllipseFields(EllipseEntity* ellipse) {
    Vec3 centre{0, 0, 0};
    if (ellipse) {
        centre = ellipse->center;
        gEllipseMajorRadius = ellipse->GetMajorRadius();
        gEllipseMinorRadius = ellipse->GetMinorRadius();
    } else if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetOrigin(centre);
    }
    static const int kLabels[5] = {134, 135, 136, 256, 257};
    String labels[2 * kPromptFields];
    for (int i = 0; i < 5; ++i)
        labels[i] = StringRef(kLabels[i]).GetString();
    // The order x, y, z, major, minor is the order in which EllipseFieldsTyped reads the texts
    // back; change both together.
    const double values[5] = {centre.x, centre.y, centre.z, gEllipseMajorRadius, gEllipseMinorRadius};
    const uint8_t types[5] = {kFieldPointX, kFieldPointX + 1, kFieldPointX + 2, kFieldLength, kFieldLength};
    SetActivePromptField(0);
    DefinePromptField(5, labels, values, types, -1);
}

void EllipseFieldsTyped(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const Vec3 centre{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    gEllipseMajorRadius = texts[3].ToDouble();
    gEllipseMinorRadius = texts[4].ToDouble();
    // With a nonzero flag the typed radii are only remembered and no ellipse is touched.
    if (flag != 0)
        return;
    EllipseEntity* shown = AttachedEllipse();
    if (shown) {
        shown->Display(kDrawErase);
        BeginUndo(StringRef(kUndoChangeEllipse).GetText());
        // Recorded before the setters move the construction points, so that the undo below can
        // bring the old ones back if the new values cannot be regenerated.
        shown->RecordUndo(7, 0);
        EndUndo();
        shown->SetRadiiAndCenter(gEllipseMajorRadius, gEllipseMinorRadius, centre);
        if (!shown->Regenerate() && gUndoList) {
            gUndoList->Undo(1, 0);
            shown->Regenerate();
        }
        shown->Display(kDrawNormal);
    } else {
        shown = new (std::nothrow) EllipseEntity();
        if (!shown)
            return;
        shown->attributes.subtype = kEllipseCentreCorner;
        // The corner lies one radius along each axis from the centre: centre (0, 0, 0) with radii
        // 1 and 0.5 and axes along x and y gives (1, 0.5, 0).
        const Vec3 points[2] = {centre, centre + gEllipseMajorRadius * shown->xAxis +
                                            gEllipseMinorRadius * shown->yAxis};
        shown->SetPoints(points, 2);
        // An ellipse the typed values cannot make stays out of the drawing.
        if (!shown->Regenerate()) {
            delete shown;
            SYS_Beep();
            return;
        }
        if (gAppState)
            shown->attributes.lineAttributes = gAppState->lineAttributes;
        shown->Display(kDrawNormal);
        if (gDrawing)
            gDrawing->AddEntity(shown);
        BeginUndo(StringRef(kUndoNewEllipse).GetText());
        shown->RecordUndo(4, 0);
        EndUndo();
    }
    // Shows what the ellipse really holds. A typed radius of 0 is ignored by the setter, so the
    // field and the global return to the ellipse's own radius.
    ShowEllipseFields(shown);
}

int16_t EllipsePreview(InputContext* context, Vec3 cursor, int16_t code) {
    if (!context)
        return 1;
    const EllipseMethodSpec& method = MethodOf(context->callerValue);
    const int32_t n = context->count;
    if (code == kPreviewPress && n > 0 && n < method.points)
        ShowPrompt(1, 0, StringRef(method.prompts[n]).GetString());
    const bool twoPoint = method.points == 2;
    // The last point of a method may come from the cursor, so the preview starts one pick early:
    // after one point for two-point methods, after two for the others.
    if (n < (twoPoint ? 1 : 2))
        return 1;
    auto* ellipse = static_cast<EllipseEntity*>(context->previewEntity);
    if (!ellipse) {
        ellipse = new (std::nothrow) EllipseEntity();
        if (!ellipse)
            return 1;
        ellipse->SetColorRgb(0, 0, 0);
        ellipse->attributes.subtype = method.subtype;
        // The axes are fixed once, when the pass makes its ellipse; the box tests below and the
        // regeneration both use them.
        Vec3 frame[3];
        if (gSnapManager && gSnapManager->GetSnapFrame(frame))
            ellipse->SetAxes(frame[0], frame[1]);
        context->previewEntity = ellipse;
        gPreviewShown = false;
    }
    const Vec3 p0 = context->points[0];
    // Picked points win over the cursor. For two-point methods c is the same as p1, and the copy
    // in the third slot is left out by the count given to SetPoints.
    const Vec3 p1 = twoPoint ? (n >= 2 ? context->points[1] : cursor) : context->points[1];
    const Vec3 c = twoPoint ? p1 : (n >= 3 ? context->points[2] : cursor);
    // The early returns from here on leave the last good image and its points as they were.
    if (PointsCoincide(c, p0))
        return 1;
    if (twoPoint) {
        // An empty box: the corner on either axis line of the first point.
        if (DistanceFromLine(c, p0, ellipse->xAxis) < 0.0001 ||
            DistanceFromLine(c, p0, ellipse->yAxis) < 0.0001)
            return 1;
    } else if (PointsCoincide(c, p1) || PointsCoincide(p0, p1) || ArePointsCollinear(p0, p1, c)) {
        return 1;
    }
    Vec3 points[3] = {p0, p1, c};
    // Cell 2 picked both ends of a diameter, while its subtype wants the centre first: ends (0, 0,
    // 0) and (4, 0, 0) give the centre (2, 0, 0), and the second end stays.
    if (context->callerValue == 2)
        points[0] = 0.5 * (p0 + p1);
    // The old image goes by being inverted again, which needs the old geometry, so this comes
    // before SetPoints.
    if (gPreviewShown)
        ellipse->Display(kDrawInvert);
    gPreviewShown = false;
    ellipse->SetPoints(points, method.points);
    if (ellipse->Regenerate()) {
        ellipse->Display(kDrawInvert);
        gPreviewShown = true;
        ShowEllipseFields(ellipse);
    }
    return 1;
}

int16_t FinishEllipse(EllipseEntity* ellipse) {
    if (!ellipse || !ellipse->points || ellipse->pointCount == 0)
        return 0;
    if (gAppState)
        ellipse->attributes.lineAttributes = gAppState->lineAttributes;
    if (gDrawing)
        gDrawing->AddEntity(ellipse);
    ellipse->Regenerate();
    SetPromptEntity(ellipse);
    BeginUndo(StringRef(kUndoNewEllipse).GetText());
    ellipse->RecordUndo(4, 0);
    EndUndo();
    gLastEllipse = ellipse;
    return 1;
}

int EllipseCopyHook(int) {
    const int32_t state = gAppState ? gAppState->ctrlTime : 0;
    if (state == -1 || state == 0) {
        ShowPrompt(5, 0, String());
    } else if (state != gEllipseCopyCtrlTime && gLastEllipse) {
        gEllipseCopyCtrlTime = state;
        // Unhooked while copies are placed, so that the hook cannot start copy mode again from
        // inside itself.
        SetCtrlHook(nullptr);
        ShowPrompt(4, 0, StringRef(MethodOf(gEllipseMethod).prompts[0]).GetString());
        EllipseCopyMode();
        SetCtrlHook(EllipseCopyHook);
    }
    return 0;
}

void EllipseCopyMode() {
    // A local base-class pointer, because the address of an EllipseEntity pointer does not convert
    // to that of a DrawingEntity pointer.
    DrawingEntity* source = gLastEllipse;
    PlaceCopiesWhileCtrlHeld(&source, kUndoNewEllipse);
}

void AttachEllipseToPromptBar(EllipseEntity* ellipse) {
    if (!ellipse)
        return;
    ShowEllipseFields(ellipse);
    SetPromptCallback(EllipseFieldsTyped);
    // Must follow ShowEllipseFields, which makes field 0 the active one.
    SetActivePromptField(1);
    SetPromptEntity(ellipse);
}

void EllipseCenterMethod() {
    RunEllipseMethod(0);
}

void EllipseDiagonalMethod() {
    RunEllipseMethod(1);
}

void EllipseOppositeMethod() {
    RunEllipseMethod(2);
}

// Cell 3: the centre, a diameter end and a parallelogram corner.
void EllipseThreePointMethod() {
    RunEllipseMethod(3);
}

// Cell 4: three consecutive corners of the parallelogram around the ellipse.
void EllipseMajorAxisMethod() {
    RunEllipseMethod(4);
}
