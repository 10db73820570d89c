// The circle and arc tools and their prompt-bar fields.
#include "Curves/CircleTools.h"

#include "Curves/CircleConstructions.h"
#include "Curves/CircleEntity.h"
#include "Curves/ConicEllipseHooks.h"
#include "Curves/CurveMethods.h"
#include "Curves/CurveTools.h"
#include "Curves/HelpContext.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/Geometry.h"
#include "Foundation/SafeMath.h"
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
#include "Platform/SysFrame.h"
#include "Platform/SysSound.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/WindowTable.h"

#include <cmath>
#include <new>

// Zero means no radius has been chosen yet, and InitDefaultCircleRadius then fills one in from the
// drawing unit. After that a good diameter typed into the circle or radius fields replaces it,
// halved, and it carries over to the next circles.
double gDefaultCircleRadius = 0;
// The curves the new circle has to touch. ThreePointCirclePreview fills the slots while Ctrl is
// held; the curve-picking methods store their first two picks here for RadiusFieldTyped. The
// pointers are borrowed, so pass each through LiveCurve before using it.
CurveEntity* gTangentCurves[3] = {nullptr, nullptr, nullptr};
// 1 while TangentCtrlHook sees Ctrl held; ThreePointCirclePreview then puts the curve snapped at a
// press into a tangent slot.
int16_t gTangentMode = 0;
// Chooses between the two runs of Ctrl prompts in TangentCtrlHook: 1 for the circle texts, 0 for
// the arc texts.
int16_t gCirclePrompts = 0;
// How many points of the current circle are accepted, 0 to 2, so that the Ctrl prompt names the
// right step. RunPointMethod sets it back to 0 before each pass.
int16_t gThreePointStep = 0;
// Points at a local variable of RunPointPass and is set only while the centre-and-point method
// takes input, so it must be cleared as soon as that input returns. CircleFieldsTyped uses it to
// abandon the half-drawn circle once a typed one is made.
InputContext* gActiveCircleInput = nullptr;
// 1 for the diameter method, 2 for the centre-and-point method, 0 for the others. CopyLoop
// refreshes the circle fields after a copy only for 1 and 2.
int16_t gCopyRefreshMode = 0;

namespace {

constexpr int kUndoNewCircle = 147;
constexpr int kDiameterLabel = 137;
constexpr int kInvalidEntry = 948;
constexpr int kDiameterNotPositive = 5962;

// A typed diameter of 0 or less makes no circle: the box says so and shows what was typed, as the prompt
// bar does for a value that does not read, and nothing changes. (A negative one would otherwise be taken
// as its size and become the default radius of the next circles.)
bool RefusedDiameter(double d, const String& typed, int16_t flag) {
    // The limit lies just above zero, so a positive but vanishingly small diameter such as
    // 0.0000001 is refused like 0 or -5.
    if (d >= 1e-6)
        return false;
    // Leaving the field only stores a good value; the box waits for Enter.
    if (flag != 0)
        return true;
    String text;
    text.Format(u"%s%c%s %s", StringRef(kDiameterNotPositive).GetString(), u'\n',
                StringRef(kDiameterLabel).GetString(), typed);
    ShowMessageBox(1, text, StringRef(kInvalidEntry).GetString());
    return true;
}
constexpr int kUndoChangeCircle = 5317;
constexpr int kPromptCopy = 156;
constexpr int kBoxSameCurve = 406;
constexpr int kBoxNoFillet = 148;
constexpr int kBoxNoFilletCaption = 149;
constexpr int kSnapOnCurve = 3;

// The Ctrl presses the hooks last saw.
int32_t gCopyCtrlTime = -1;
// The CtrlState value of the press already handled. While the key stays down the value matches and
// the hook does nothing more; releasing the key stores 0, so the next press counts as new.
int32_t gTangentCtrlTime = -1;
// The point index at which each tangent slot's curve was picked.
int gTangentPick[3] = {-1, -1, -1};
// The count of accepted points the three-point preview last handled a press for: a press is reported
// both while the button goes down and once the point is taken.
int32_t gHandledPress = -1;
// Whether the centre arc's plane was fitted once; later fits keep it while the normal barely turns.
bool gCentreArcPlaneFitted = false;

void ShowBox(int text, int caption) {
    ShowMessageBox(1, StringRef(text).GetString(), StringRef(caption).GetString());
}

// The kind test is what makes the cast valid. The typed-field callbacks for circles and arcs read
// null as "make a new one" and anything else as "edit this one".
CircleEntity* AttachedCircle() {
    DrawingEntity* entity = GetPromptEntity(1);
    return entity && entity->Kind() == kCircleKind ? static_cast<CircleEntity*>(entity) : nullptr;
}

// Subtypes 0, 5 and 6 are in neither this list nor the next, so AttachCircleToPromptBar leaves the
// prompt bar alone for them.
bool IsArcSubtype(uint8_t subtype) {
    return subtype == kArcThreePoints || subtype == kArcThreePointsAlt || subtype == kArcCentreStartEndAlt ||
           subtype == kArcTangent;
}

bool IsCircleSubtype(uint8_t subtype) {
    return subtype == kCircleCentreOnly || subtype == kCircleCentrePoint || subtype == kCircleThreePoints ||
           subtype == kCircleDiameter;
}

// A curve still in the drawing: the tool's slots may outlive the curves they name.
CurveEntity* LiveCurve(CurveEntity* curve) {
    return curve && gDrawing && gDrawing->FindNode(curve) ? curve : nullptr;
}

// A fresh preview circle: black, of the subtype, in the plane of the last snap's frame or the work plane.
CircleEntity* NewPreviewCircle(uint8_t subtype) {
    // The new circle has no defining points, and the previews rely on that: a pointCount of 0
    // tells them nothing has been drawn yet. The caller stores the circle in the input context,
    // which holds it until the pass ends.
    auto* circle = new (std::nothrow) CircleEntity();
    if (!circle)
        return nullptr;
    circle->SetColorRgb(0, 0, 0);
    circle->attributes.subtype = subtype;
    Vec3 frame[3];
    if (gSnapManager && gSnapManager->GetSnapFrame(frame))
        circle->SetAxesFromFrame(frame);
    else
        circle->SetNormalAndXAxis(CurrentWorkPlaneAxis(2));
    HighlightPromptEntity(0);
    return circle;
}

// Takes the preview away and frees it.
void DropPreview(InputContext* context) {
    if (!context || !context->previewEntity)
        return;
    // Drawing the same outline inverted a second time removes it from the screen, so this has to
    // happen while the circle still exists and is unchanged.
    context->previewEntity->Display(kDrawInvert);
    delete context->previewEntity;
    context->previewEntity = nullptr;
}

// The plane through three points, or the circle's own when they make none; the centre arc keeps a
// fitted plane while the normal barely turns.
void FitPlane(CircleEntity* circle, const Vec3 points[3]) {
    // Starting from the circle's own normal means collinear or coincident points leave the plane
    // as it was. For (0,0,0), (1,0,0) and (0,1,0) the cross product is (0,0,1), which becomes the
    // normal.
    Vec3 normal = circle->GetNormal();
    const Vec3 across = Cross(points[1] - points[0], points[2] - points[0]);
    if (!ArePointsCollinear(points[0], points[1], points[2]) && across.Length() > 0) {
        Vec3 unit;
        Vec3(across).Normalize(unit);
        if (std::fabs(unit.x) + std::fabs(unit.y) + std::fabs(unit.z) > 1e-6)
            normal = unit;
    }
    if (circle->attributes.subtype == kArcCentreStartEndAlt) {
        // The absolute value treats opposite normals as the same plane. When the cursor crosses
        // the line through centre and start, the cross product changes sign, and adopting it would
        // turn the plane over in mid-drag. The limit 0.9999 corresponds to a tilt of about 0.8
        // degrees. RunPointPass clears the flag, so the first fit of a pass is taken as it comes.
        if (gCentreArcPlaneFitted && std::fabs(Dot(normal, circle->GetNormal())) >= 0.9999)
            return;
        gCentreArcPlaneFitted = true;
    }
    Vec3 frame[3];
    MakePerpendicularAxes(normal, frame[0], frame[1]);
    frame[2] = normal;
    circle->SetAxesFromFrame(frame);
}

// The circle that touches the slotted curves, in place of the preview; the preview stays when none can.
CircleEntity* ApplyTangency(InputContext* context, CircleEntity* circle, const Vec3 points[3]) {
    // Live curves are packed to the front of the array together with the index of the point at
    // which each was picked, since Ctrl need not have been held for the first point. The circle
    // passed in may be freed here, so the caller must go on with the returned pointer.
    CurveEntity* curves[3];
    int picks[3];
    int n = 0;
    for (int i = 0; i < 3; ++i)
        if (LiveCurve(gTangentCurves[i])) {
            curves[n] = gTangentCurves[i];
            picks[n++] = gTangentPick[i] >= 0 && gTangentPick[i] < 3 ? gTangentPick[i] : i;
        }
    // Only the three-point arc asks for an arc; the three-point circle gets a full circle.
    const int16_t arc = circle->attributes.subtype == kArcThreePoints ? 1 : 0;
    CircleEntity* made = nullptr;
    if (n == 3) {
        Vec3 at[3] = {points[0], points[1], points[2]};
        made = MakeCircleTangentToThreeCurves(curves, at, arc);
    } else if (n == 2) {
        // The curves' points go to the ends, the free point between them.
        const int free = 3 - picks[0] - picks[1];
        // The indices 0, 1 and 2 add up to 3, so subtracting the two picks leaves the free one.
        // With Ctrl held for the second and third points the picks are 1 and 2, the free index is
        // 0, and the order becomes points 1, 0, 2. An index out of range falls back to 1.
        const Vec3 at[3] = {points[picks[0]], points[free >= 0 && free < 3 ? free : 1], points[picks[1]]};
        made = MakeCircleTangentToTwoCurves(curves[0], curves[1], at, arc);
    } else if (n == 1) {
        // The curve's own point goes first and the two free ones follow in their order: a pick of
        // 1 gives points 1, 0, 2.
        Vec3 at[3];
        at[0] = points[picks[0]];
        for (int i = 0, k = 1; i < 3; ++i)
            if (i != picks[0])
                at[k++] = points[i];
        made = MakeCircleTangentToCurve(curves[0], at, arc);
    }
    // Without a tangent circle the given one stays, and the caller regenerates it from the three
    // plain points.
    if (!made)
        return circle;
    made->SetColorRgb(0, 0, 0);
    // The subtype has to be copied before the old circle is freed, because the fields shown and
    // the later steps depend on it. The caller has already removed the old outline, so freeing it
    // leaves nothing on the screen.
    made->attributes.subtype = circle->attributes.subtype;
    delete circle;
    context->previewEntity = made;
    return made;
}

void ShowFieldsFor(CircleEntity* circle) {
    if (IsArcSubtype(circle->attributes.subtype))
        ShowArcFields(circle, nullptr);
    else
        ShowCircleFields(circle);
}

// The running method's Ctrl hooks leave with it.
struct CtrlHookClearer {
    ~CtrlHookClearer() { SetCtrlHook(nullptr); }
};

// The common pass of the point methods: the first prompt, the input with its preview, then the finish or
// the method's failure box.
struct CirclePointMethod {
    // The method functions at the end of the file fill these fields by position, so a new or moved
    // field means changing each of those lists.
    uint8_t subtype;
    int32_t help;
    int prompt;
    // Serves as both arguments of the input context and as the count below which a pass is treated
    // as abandoned.
    int16_t points;
    InputPreviewCallback preview;
    int failText;
    int failCaption;
    // Set for the methods using ThreePointCirclePreview, which can create its circle before there
    // is anything to draw. RunPointPass then checks pointCount before erasing, because inverting
    // an undrawn outline would paint it.
    bool threePoint;
};

// The preview callback creates the circle and leaves it in the context. This method takes it over
// afterwards: it is either accepted by CircleTool_CreateCircle or freed, and the context's pointer
// is cleared in both cases so that it does not keep a circle it no longer holds.
void RunPointPass(const CirclePointMethod& method) {
    SetHelpContext(method.help);
    ShowPrompt(1, 0, StringRef(method.prompt).GetString());
    InputContext context(method.points, method.points);
    context.showPointSquares = 0;
    context.callback = method.preview;
    // One callback serves several methods, and this value is how it learns which subtype to build.
    context.callerValue = method.subtype;
    // No count of points equals -1, so the first press of this pass cannot be mistaken for one
    // handled in the pass before.
    gHandledPress = -1;
    gCentreArcPlaneFitted = false;
    if (method.subtype == kCircleCentrePoint)
        gActiveCircleInput = &context;
    context.RunAndMeasure(1);
    gActiveCircleInput = nullptr;
    auto* circle = static_cast<CircleEntity*>(context.previewEntity);
    if (gCommandState || context.count < method.points) {
        if (circle) {
            if (!method.threePoint || circle->pointCount > 2)
                circle->Display(kDrawInvert);
            delete circle;
            context.previewEntity = nullptr;
        }
        return;
    }
    if (circle) {
        // The preview must be erased before the colour changes: inversion only cancels an outline
        // drawn the same way, and the preview was drawn in black.
        circle->Display(kDrawInvert);
        if (gAppState)
            circle->SetColor(gAppState->lineAttributes.color);
    }
    context.previewEntity = nullptr;
    // The circle can be null here, since the three-point and centre arc previews free one that
    // does not regenerate. When the call returns false the circle still belongs to this method and
    // is freed below.
    if (CircleTool_CreateCircle(circle)) {
        circle->Display(kDrawNormal);
        ShowFieldsFor(circle);
        return;
    }
    delete circle;
    ShowBox(method.failText, method.failCaption);
}

// Sets up fields, callback and hooks once, then runs one pass per circle until the command ends or
// the frame is gone. Fields and callback must be chosen by the same test, because the callback
// reads the texts by position: four for a circle, six for an arc.
void RunPointMethod(const CirclePointMethod& method) {
    InitDefaultCircleRadius();
    if (method.preview == TwoPointCirclePreview || method.subtype == kCircleThreePoints)
        ShowCircleFields(AttachedCircle());
    else
        ShowArcFields(AttachedCircle(), nullptr);
    SetPromptCallback(method.preview == TwoPointCirclePreview || method.subtype == kCircleThreePoints
                          ? CircleFieldsTyped
                          : ArcFieldsTyped);
    gCircleSubtype = method.subtype;
    HelpContextScope help(method.help);
    CtrlHookClearer hooks;
    const bool tangency = method.subtype == kCircleThreePoints || method.subtype == kArcThreePoints ||
                          method.subtype == kArcThreePointsAlt;
    if (tangency) {
        gTangentMode = 0;
        gCirclePrompts = method.subtype == kCircleThreePoints ? 1 : 0;
        gTangentCtrlTime = -1;
        SetCtrlHook(TangentCtrlHook);
    }
    if (method.preview == TwoPointCirclePreview) {
        // A circle left from an earlier command is forgotten, so Ctrl does not copy it in this
        // one.
        gLastCircle = nullptr;
        gCopyRefreshMode = method.subtype == kCircleDiameter ? 1 : 2;
        gCopyCtrlTime = -1;
    } else {
        gCopyRefreshMode = 0;
    }
    while (!gCommandState && SYS_FrameExists()) {
        if (tangency)
            gThreePointStep = 0;
        // TwoPointCirclePreview removes this hook as soon as its circle exists, so it has to be
        // set again for each pass.
        if (method.preview == TwoPointCirclePreview)
            SetCtrlHook(CopyCtrlHook);
        if (method.subtype == kArcCentreStartEndAlt)
            SetActivePromptField(GetPromptEntity(0) ? 3 : 0);
        RunPointPass(method);
    }
    gTangentMode = 0;
    // Values typed after the method has ended must not reach its callback.
    SetPromptCallback(nullptr);
}

void ShowCopiedCircleFields(DrawingEntity* copy) {
    ShowCircleFields(static_cast<CircleEntity*>(copy));
}

// The copies of the last circle, one at each click for as long as Ctrl is held.
void CopyLoop() {
    PlaceCopiesWhileCtrlHeld(&gLastCircle, kUndoNewCircle,
                             gCopyRefreshMode == 1 || gCopyRefreshMode == 2 ? ShowCopiedCircleFields
                                                                            : nullptr);
}

// The point at `angle` degrees about the work plane's normal through the centre.
Vec3 TurnedInWorkPlane(const Vec3& point, const Vec3& centre, double angle) {
    ::Transform rotation;
    MakeRotationAboutLine(centre, CurrentWorkPlaneAxis(2), angle, rotation);
    Vec3 out = point;
    TransformPoints(1, &out, rotation);
    return out;
}

// Undoes a typed edit at once when the circle or, with AutoRegen, the drawing does not regenerate.
void FinishTypedEdit(CircleEntity* circle, bool regenerated) {
    if (!regenerated) {
        // Takes back the step recorded by BeginTypedEdit, so nothing else may be recorded between
        // the two calls. The circle was erased there and has to be drawn again in its old shape.
        if (gUndoList)
            gUndoList->Undo(1, 0);
        circle->Display(kDrawNormal);
        return;
    }
    circle->Display(kDrawNormal);
    // The circle alone may be valid while something else in the drawing fails to regenerate; the
    // typed change is then undone as well.
    if (AutoRegenOn() && !RegenerateDrawing(1) && gUndoList)
        gUndoList->Undo(1, 0);
}

// Erases the attached circle and records its shape as one undo step before a typed change.
void BeginTypedEdit(CircleEntity* circle) {
    // Both steps must come before any setter runs: erasing draws the geometry the circle has now,
    // and the undo record has to hold the old shape.
    circle->Display(kDrawErase);
    BeginUndo(StringRef(kUndoChangeCircle).GetText());
    circle->RecordUndo(7, 0);
    EndUndo();
}

// A new circle from typed values: into the drawing as one undo step when it regenerates, else freed.
CircleEntity* AddTypedCircle(CircleEntity* circle) {
    // Null passes straight through, so the result of MakeCircleFromFields or MakeArcFromFields can
    // be handed over unchecked. A returned circle belongs to the drawing; a failed one is already
    // freed.
    if (!circle)
        return nullptr;
    if (!circle->Regenerate()) {
        delete circle;
        return nullptr;
    }
    if (gAppState)
        circle->attributes.lineAttributes = gAppState->lineAttributes;
    if (gDrawing)
        gDrawing->AddEntity(circle);
    circle->Display(kDrawNormal);
    BeginUndo(StringRef(kUndoNewCircle).GetText());
    circle->RecordUndo(4, 0);
    EndUndo();
    return circle;
}

// Runs one of the curve-picking methods' picks with its help and prompt; false when none was picked.
bool PickCurveStep(int32_t help, int prompt, CurveEntity** curve, Vec3* point) {
    SetHelpContext(help);
    ShowPrompt(1, 0, StringRef(prompt).GetString());
    return PickTangentCurve(curve, point) != 0;
}

// Takes over the circle: it is either accepted by CircleTool_CreateCircle or freed here with a
// message. Unlike RunPointPass there is no preview to erase first.
void FinishConstructed(CircleEntity* circle) {
    if (circle && gAppState)
        circle->SetColor(gAppState->lineAttributes.color);
    if (CircleTool_CreateCircle(circle)) {
        circle->Display(kDrawNormal);
        return;
    }
    delete circle;
    ShowBox(188, 189);
}

} // namespace

void InitDefaultCircleRadius() {
    // A radius from an earlier command or a typed value is kept.
    if (gDefaultCircleRadius > 0)
        return;
    switch (GetDrawingUnit()) {
    case kUnitMillimetre:
        // A round value in the drawing's own unit: 10 mm of radius makes a diameter of 20 mm, and
        // centimetre drawings get the same size as 1 cm.
        gDefaultCircleRadius = UnitToInches(10, kUnitMillimetre);
        break;
    case kUnitCentimetre:
        gDefaultCircleRadius = UnitToInches(1, kUnitCentimetre);
        break;
    default:
        gDefaultCircleRadius = 1.0;
        break;
    }
}

void ShowCircleFields(CircleEntity* circle) {
    // Without a circle the centre comes from the work plane, which needs a current coordinate
    // system.
    if (!circle && !gCurrentCoordSystem)
        return;
    const Vec3 centre = circle ? circle->GetCenter() : CurrentWorkPlaneOrigin();
    // The fourth field is the diameter, so a radius of 2.5 shows as 5. CircleFieldsTyped halves it
    // again; the two must change together.
    const double values[4] = {centre.x, centre.y, centre.z,
                              2 * (circle ? circle->GetRadius() : gDefaultCircleRadius)};
    static const int kLabels[4] = {134, 135, 136, 137};
    String labels[2 * kPromptFields];
    for (int i = 0; i < 4; ++i)
        labels[i] = StringRef(kLabels[i]).GetString();
    const uint8_t types[4] = {kFieldPointX, kFieldPointX + 1, kFieldPointX + 2, kFieldLength};
    DefinePromptField(4, labels, values, types, -1);
    SetActivePromptField(3);
}

void ShowArcFields(CircleEntity* arc, const Vec3* centre) {
    if (!arc && !centre && !gCurrentCoordSystem)
        return;
    // An existing arc takes precedence, then a centre already picked, then the origin of the work
    // plane.
    Vec3 at = arc ? arc->GetCenter() : centre ? *centre : CurrentWorkPlaneOrigin();
    double values[6] = {at.x, at.y, at.z, gDefaultCircleRadius, 0, 360};
    if (arc) {
        // Here the fourth field is the radius itself, not the diameter as in the circle fields.
        // The sixth is the sweep and not the end angle: an arc from 30 to 120 degrees shows 30 and
        // 90.
        values[3] = arc->GetRadius();
        values[4] = arc->GetStartAngle();
        values[5] = arc->GetSweepAngle();
    }
    static const int kLabels[6] = {134, 135, 136, 153, 2117, 155};
    String labels[2 * kPromptFields];
    for (int i = 0; i < 6; ++i)
        labels[i] = StringRef(kLabels[i]).GetString();
    const uint8_t types[6] = {kFieldPointX, kFieldPointX + 1, kFieldPointX + 2,
                              kFieldLength, kFieldAngle,      kFieldAngle};
    DefinePromptField(6, labels, values, types, -1);
    // Once the centre is known, typing starts at the radius; otherwise it starts at the centre's
    // X.
    SetActivePromptField(arc || centre ? 3 : 0);
}

void ShowRadiusField(CircleEntity* circle) {
    // The field shows the diameter, twice this value, and RadiusFieldTyped halves what is typed.
    if (circle)
        gDefaultCircleRadius = circle->GetRadius();
    String labels[2 * kPromptFields];
    labels[0] = StringRef(137).GetString();
    const double values[1] = {2 * gDefaultCircleRadius};
    const uint8_t types[1] = {kFieldLength};
    DefinePromptField(1, labels, values, types, -1);
    SetActivePromptField(0);
}

CircleEntity* MakeCircleFromFields(uint8_t subtype, const Vec3& centre, double diameter) {
    const double r = diameter / 2;
    const Vec3 z = CurrentWorkPlaneAxis(2);
    Vec3 x, y;
    // The axes are stretched to the radius, so the centre plus or minus either one lies on the
    // circle.
    ScaleToLength(x, CurrentWorkPlaneAxis(0), r);
    ScaleToLength(y, CurrentWorkPlaneAxis(1), r);
    // This constructor makes subtype 2, so a circle asked for as centre only is stored with a
    // point on it as well.
    if (subtype == kCircleCentreOnly || subtype == kCircleCentrePoint)
        return new (std::nothrow) CircleEntity(centre, r, z);
    if (subtype != kCircleThreePoints && subtype != kCircleDiameter)
        return nullptr;
    auto* circle = new (std::nothrow) CircleEntity();
    if (!circle)
        return nullptr;
    circle->attributes.subtype = subtype;
    circle->SetNormalAndXAxis(z);
    // The first two points are the ends of a diameter and the third lies a quarter turn away, so
    // one array serves both subtypes. A diameter of 10 about the origin, with world axes, gives
    // (5,0,0), (-5,0,0) and (0,5,0).
    const Vec3 points[3] = {centre + x, centre - x, centre + y};
    circle->SetPoints(points, subtype == kCircleThreePoints ? 3 : 2);
    circle->SetSweepAngle(360);
    circle->SetCenterValue(centre);
    circle->SetRadiusValue(r);
    return circle;
}

CircleEntity* MakeArcFromFields(uint8_t subtype, const Vec3& centre, double radius, double start,
                                double sweep) {
    if (!gCurrentCoordSystem)
        return nullptr;
    const Vec3 z = CurrentWorkPlaneAxis(2);
    Vec3 x, y;
    ScaleToLength(x, CurrentWorkPlaneAxis(0), radius);
    ScaleToLength(y, CurrentWorkPlaneAxis(1), radius);
    const Vec3 b = centre + x;
    // The point b stands at angle 0 and is turned about the centre. A start of 30 and a sweep of
    // 90 put the ends at 30 and 120 degrees, and the middle point below at 75.
    const Vec3 from = TurnedInWorkPlane(b, centre, start), to = TurnedInWorkPlane(b, centre, start + sweep);
    switch (subtype) {
    case kArcThreePoints:
    case kArcThreePointsAlt: {
        // Two ends on a circle fit two arcs; the point at half the sweep settles which one is
        // meant, also for sweeps over 180 degrees.
        const Vec3 mid = TurnedInWorkPlane(b, centre, start + sweep / 2);
        return new (std::nothrow) CircleEntity(subtype, &mid, &centre, &from, &to, &z);
    }
    case kArcCentreStartEndAlt:
        // A negative sweep runs from start + sweep to start.
        return new (std::nothrow)
            CircleEntity(centre, z, CurrentWorkPlaneAxis(0), radius, sweep < 0 ? start + sweep : start,
                         sweep < 0 ? start : start + sweep);
    case kArcTangent: {
        // At angle 0 the point b + y lies one radius along the tangent from b. Turning it by the
        // start angle keeps it on the tangent at the arc's start, where subtype 10 expects its
        // handle.
        const Vec3 handle = TurnedInWorkPlane(b + y, centre, start);
        return new (std::nothrow) CircleEntity(kArcTangent, &handle, &centre, &from, &to, &z);
    }
    default:
        return nullptr;
    }
}

void CircleFieldsTyped(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const Vec3 centre{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    const double d = texts[3].ToDouble();
    if (RefusedDiameter(d, texts[3], flag))
        return;
    gDefaultCircleRadius = d / 2;
    if (flag != 0)
        return;
    CircleEntity* shown = AttachedCircle();
    if (shown) {
        BeginTypedEdit(shown);
        // The setters move the defining points as well; the geometry follows only when Regenerate
        // runs in the last call.
        shown->SetRadius(d / 2);
        shown->MoveCenter(centre);
        FinishTypedEdit(shown, shown->Regenerate() != 0);
    } else {
        shown = AddTypedCircle(MakeCircleFromFields(gCircleSubtype, centre, d));
        if (InputContext* input = gActiveCircleInput) {
            // The centre-and-point method starts its next circle afresh.
            DropPreview(input);
            input->count = 0;
        }
    }
    // When no circle could be made this is null, and the fields return to the work plane origin
    // and the default radius, which by now is the typed one.
    ShowCircleFields(shown);
}

void ArcFieldsTyped(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    if (flag != 0)
        return;
    const Vec3 centre{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    const double r = texts[3].ToDouble(), a = texts[4].ToDouble(), s = texts[5].ToDouble();
    // No arc has a radius or sweep of zero. The fields are not refilled, so what was typed stays
    // there to be corrected.
    if (IsZeroReal(r) || IsZeroReal(s)) {
        SYS_Beep();
        return;
    }
    CircleEntity* shown = AttachedCircle();
    if (shown) {
        BeginTypedEdit(shown);
        shown->MoveCenter(centre);
        shown->SetRadius(r);
        // Arcs run counter-clockwise, so a negative sweep is turned round. Start 30 with sweep -90
        // becomes -60 to 30, and SetStartAngle stores the -60 as 300.
        shown->SetStartAngle(s > 0 ? a : a + s);
        shown->SetEndAngle(s > 0 ? a + s : a);
        FinishTypedEdit(shown, shown->Regenerate() != 0);
    } else {
        shown = AddTypedCircle(MakeArcFromFields(gCircleSubtype, centre, r, a, s));
    }
    ShowArcFields(shown, nullptr);
}

// A new radius moves the centre of a circle held between two curves, so this builds a new circle
// from the stored curves and swaps it for the attached one instead of editing it.
void RadiusFieldTyped(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    if (RefusedDiameter(texts[0].ToDouble(), texts[0], flag))
        return;
    gDefaultCircleRadius = texts[0].ToDouble() / 2;
    if (flag != 0)
        return;
    CircleEntity* old = AttachedCircle();
    // The curves were picked earlier and may have been deleted since. Without both of them and an
    // attached circle there is nothing to rebuild.
    CurveEntity* curves[2] = {LiveCurve(gTangentCurves[0]), LiveCurve(gTangentCurves[1])};
    if (!old || !curves[0] || !curves[1]) {
        SYS_Beep();
        return;
    }
    old->Display(kDrawErase);
    CircleEntity* made = MakeFilletCircle(gDefaultCircleRadius, curves, old->GetCenter(), 0);
    if (!made) {
        // The old circle was only erased from the screen and is still in the drawing, so drawing
        // it again is all that is needed.
        old->Display(kDrawNormal);
        ShowBox(kBoxNoFillet, kBoxNoFilletCaption);
        ShowRadiusField(old);
        return;
    }
    if (gAppState)
        made->attributes.lineAttributes = gAppState->lineAttributes;
    if (gDrawing)
        gDrawing->AddEntity(made);
    made->Display(kDrawNormal);
    // Both circles are recorded in one step, so a single undo reverts the whole swap.
    BeginUndo(StringRef(kUndoNewCircle).GetText());
    made->RecordUndo(4, 0);
    old->RecordUndo(6, 2);
    EndUndo();
    // The next typed diameter has to replace this circle and not the one just removed.
    SetPromptEntity(made);
    gLastCircle = made;
    ShowRadiusField(made);
}

// Each call removes the last outline by inverting it, moves the second point and inverts the new
// outline in. On kPreviewRedraw the old outline is taken to be gone already, so the first of these
// is skipped. The other previews keep the same pairing; an unpaired call would leave a stray
// outline.
int16_t TwoPointCirclePreview(InputContext* context, Vec3 cursor, int16_t code) {
    if (!context)
        return 1;
    const uint8_t subtype = static_cast<uint8_t>(context->callerValue);
    if (code == kPreviewPress && context->count > 0)
        ShowPrompt(1, 0, StringRef(subtype == kCircleDiameter ? 163 : 164).GetString());
    const bool redraw = code == kPreviewRedraw;
    if (context->count < 1)
        return 1;
    auto* circle = static_cast<CircleEntity*>(context->previewEntity);
    if (!circle) {
        circle = NewPreviewCircle(subtype);
        if (!circle)
            return 1;
        SetHelpContext(subtype == kCircleDiameter ? 145 : 146);
        context->previewEntity = circle;
        // No copies once a circle is under way.
        SetCtrlHook(nullptr);
    }
    const Vec3 first = context->points[0];
    // Once the second point is accepted it replaces the cursor, so the finished circle does not
    // follow later mouse movement.
    const Vec3 end = context->count >= 2 ? context->points[1] : cursor;
    if (PointDistance(end, first) > 0.00001 && circle->GetRadius() != 0) {
        if (!redraw && circle->pointCount > 0)
            circle->Display(kDrawInvert);
        const Vec3 points[2] = {first, end};
        circle->SetPoints(points, 2);
        if (circle->Regenerate()) {
            circle->Display(kDrawInvert);
            ShowCircleFields(circle);
        }
    } else if (redraw && circle->pointCount > 0) {
        circle->Display(kDrawInvert);
    }
    return 1;
}

// Serves subtypes 3, 4, 8 and 10. A press updates prompts and tangent slots; from two accepted
// points on, each call also rebuilds the preview with the cursor as the missing third point.
int16_t ThreePointCirclePreview(InputContext* context, Vec3 cursor, int16_t code) {
    if (!context)
        return 1;
    const uint8_t subtype = static_cast<uint8_t>(context->callerValue);
    const int32_t n = context->count;
    // Without this test the second report of one press would put the same curve into another
    // tangent slot.
    if (code == kPreviewPress && n > 0 && n != gHandledPress) {
        gHandledPress = n;
        // The first point starts a new circle, so the last one's curves are dropped. This has to
        // come before the slot filling below, which may already use slot 0 in this very call.
        if (n == 1) {
            for (int i = 0; i < 3; ++i) {
                gTangentCurves[i] = nullptr;
                gTangentPick[i] = -1;
            }
        }
        if (n <= 2) {
            gThreePointStep = static_cast<int16_t>(n);
            int prompt = 0;
            const bool on = gTangentMode != 0;
            switch (subtype) {
            case kCircleThreePoints:
                prompt = n == 1 ? (on ? 170 : 171) : (on ? 172 : 173);
                break;
            case kArcThreePoints:
                prompt = n == 1 ? (on ? 174 : 175) : (on ? 176 : 177);
                break;
            case kArcThreePointsAlt:
                prompt = n == 1 ? 191 : 177;
                break;
            default:
                prompt = n == 1 ? 178 : 179;
                break;
            }
            ShowPrompt(1, 0, StringRef(prompt).GetString());
        }
        if (gTangentMode) {
            DrawingEntity* snapped = context->lastSnapEntity;
            if (!snapped && gSnapManager)
                snapped = gSnapManager->GetSecondSnappedEntity();
            auto* curve = dynamic_cast<CurveEntity*>(snapped);
            for (int i = 0; curve && i < 3; ++i)
                if (!gTangentCurves[i]) {
                    gTangentCurves[i] = curve;
                    // The count includes the point just accepted, so a curve picked with the
                    // second point gets index 1.
                    gTangentPick[i] = n - 1;
                    break;
                }
        }
    }
    const bool redraw = code == kPreviewRedraw;
    if (n < 2) {
        if (n == 1)
            SetHelpContext(subtype == kCircleThreePoints ? 144 : subtype == kArcThreePoints ? 142 : 143);
        return 1;
    }
    auto* circle = static_cast<CircleEntity*>(context->previewEntity);
    if (!circle) {
        circle = NewPreviewCircle(subtype);
        if (!circle)
            return 1;
        context->previewEntity = circle;
    }
    const Vec3 p0 = context->points[0], p1 = context->points[1];
    const Vec3 c = n >= 3 ? context->points[2] : cursor;
    if (PointsDiffer(c, p1) && PointsDiffer(p1, p0)) {
        SetHelpContext(subtype == kCircleThreePoints ? 144
                       : subtype == kArcThreePoints  ? 142
                       : subtype == kArcTangent      ? 143
                                                     : 140);
        // The tangent slots remember points in picking order, so ApplyTangency gets this array and
        // not the one rearranged for the subtype.
        const Vec3 picks[3] = {p0, p1, c};
        Vec3 points[3] = {p0, p1, c};
        // The point picked last lies between the two picked first.
        if (subtype == kArcThreePointsAlt) {
            // Clicks A, B, C are stored as A, C, B, because the subtype expects start, middle,
            // end.
            points[1] = c;
            points[2] = p1;
        }
        if (!redraw && circle->pointCount > 2)
            circle->Display(kDrawInvert);
        circle->SetPoints(points, 3);
        FitPlane(circle, points);
        if (subtype == kCircleThreePoints || subtype == kArcThreePoints)
            circle = ApplyTangency(context, circle, picks);
        if (circle->Regenerate()) {
            circle->Display(kDrawInvert);
            ShowFieldsFor(circle);
        } else {
            // The old outline is already off the screen at this point, so the circle is freed
            // without drawing. The next call creates another.
            delete circle;
            context->previewEntity = nullptr;
        }
    } else if (redraw && circle->pointCount > 2) {
        circle->Display(kDrawInvert);
    }
    return 1;
}

// Keeps a preview only while it is on the screen: whenever no arc can be drawn, the circle is
// freed and a later call starts a new one.
int16_t CentreArcPreview(InputContext* context, Vec3 cursor, int16_t code) {
    if (!context)
        return 1;
    const int32_t n = context->count;
    if (code == kPreviewPress && (n == 1 || n == 2))
        ShowPrompt(1, 0, StringRef(n == 1 ? 190 : 191).GetString());
    if (n < 2) {
        SetHelpContext(141);
        if (n == 1)
            ShowArcFields(nullptr, &context->points[0]);
        SetActivePromptField(3);
        return 1;
    }
    const bool redraw = code == kPreviewRedraw;
    auto* circle = static_cast<CircleEntity*>(context->previewEntity);
    if (!circle) {
        circle = NewPreviewCircle(kArcCentreStartEndAlt);
        if (!circle)
            return 1;
        context->previewEntity = circle;
    }
    const Vec3 p0 = context->points[0], p1 = context->points[1];
    const Vec3 c = n >= 3 ? context->points[2] : cursor;
    if (PointsDiffer(c, p1) && PointsDiffer(p1, p0)) {
        if (!redraw && circle->pointCount > 2)
            circle->Display(kDrawInvert);
        const Vec3 points[3] = {p0, p1, c};
        circle->SetPoints(points, 3);
        FitPlane(circle, points);
        if (circle->Regenerate()) {
            circle->Display(kDrawInvert);
            ShowArcFields(circle, nullptr);
            return 1;
        }
        // Points that make no arc: nothing stays on screen.
        delete circle;
        context->previewEntity = nullptr;
    } else if (redraw && circle->pointCount > 2) {
        circle->Display(kDrawInvert);
    } else if (!redraw || circle->pointCount == 0) {
        // The cursor is back on the start point, for example. The outline is removed here, where
        // the other previews leave the last one standing; the count test keeps an undrawn circle
        // from being painted.
        if (circle->pointCount > 2)
            circle->Display(kDrawInvert);
        delete circle;
        context->previewEntity = nullptr;
    }
    return 1;
}

int16_t PickTangentCurve(CurveEntity** curve, Vec3* point) {
    *curve = nullptr;
    if (gSnapManager)
        gSnapManager->SelectOnlyMode(-kSnapOnCurve, false);
    // A click that hits no curve just asks again, so the loop ends only with a curve, the end of
    // the command or the loss of the frame.
    while (!gCommandState && !*curve && SYS_FrameExists()) {
        InputContext input(1, 1);
        input.showPointSquares = 0;
        input.Run(1);
        if (gCommandState || input.count < 1)
            continue;
        DrawingEntity* hit = input.lastSnapEntity;
        if (!hit && gSnapManager)
            hit = gSnapManager->GetSecondSnappedEntity();
        *curve = dynamic_cast<CurveEntity*>(hit);
        *point = input.points[0];
    }
    // Ends the snap restriction set above. The loop is left through its condition and not by a
    // return, so that this runs on every way out.
    if (gSnapManager)
        gSnapManager->SyncModeFlags();
    // The point belongs to a curve only when the result is 1.
    return *curve ? 1 : 0;
}

// Shows the message itself, so the caller only has to drop the picks. All three pairs are compared
// because the repeated curve can be in any two places.
bool TangentCurvesDiffer(CurveEntity* const curves[3]) {
    if (curves[0] != curves[1] && curves[1] != curves[2] && curves[0] != curves[2])
        return true;
    ShowBox(kBoxSameCurve, kBoxSameCurve);
    return false;
}

int CopyCtrlHook(int) {
    const int32_t state = CtrlState();
    if (state == -1 || state == 0) {
        ShowPrompt(5, 0, String());
    } else if (state != gCopyCtrlTime) {
        // A new value means a new press. It is stored before the copying starts, so the same press
        // does not start it twice.
        gCopyCtrlTime = state;
        // The hook is taken away while CopyLoop runs, so that the held key does not enter it again
        // from inside, and is put back afterwards.
        SetCtrlHook(nullptr);
        ShowPrompt(4, 0, StringRef(kPromptCopy).GetString());
        CopyLoop();
        SetCtrlHook(CopyCtrlHook);
    }
    return 0;
}

int TangentCtrlHook(int) {
    const int32_t state = CtrlState();
    if (state == -1 || state == 0) {
        // The prompt and snap modes are reset only when tangent mode was on, not at each call
        // without Ctrl.
        if (gTangentMode) {
            gTangentMode = 0;
            ShowPrompt(5, 0, String());
            if (gSnapManager)
                gSnapManager->SyncModeFlags();
        }
        gTangentCtrlTime = 0;
        return 0;
    }
    if (state == gTangentCtrlTime)
        return 0;
    gTangentCtrlTime = state;
    gTangentMode = 1;
    if (gSnapManager)
        gSnapManager->SelectOnlyMode(-kSnapOnCurve, false);
    const int step = gThreePointStep >= 0 && gThreePointStep <= 2 ? gThreePointStep : 0;
    // The step is limited to 0 to 2 so the text stays within its run: 157 to 159 for circles, 160
    // to 162 for arcs. An arc with one accepted point shows 161.
    ShowPrompt(4, 0, StringRef((gCirclePrompts ? 157 : 160) + step).GetString());
    return 2;
}

void AttachCircleToPromptBar(CircleEntity* circle) {
    if (!circle)
        return;
    const uint8_t subtype = circle->attributes.subtype;
    if (IsCircleSubtype(subtype)) {
        ShowCircleFields(circle);
        // Fields and callback go in pairs, since the callback reads the texts by position.
        SetPromptCallback(CircleFieldsTyped);
    } else if (IsArcSubtype(subtype)) {
        ShowArcFields(circle, nullptr);
        SetPromptCallback(ArcFieldsTyped);
    } else {
        return;
    }
    SetActivePromptField(3);
    // From here on AttachedCircle returns this circle, so typed values edit it instead of making a
    // new one.
    SetPromptEntity(circle);
}

void CircleThreePointsMethod() {
    RunPointMethod({kCircleThreePoints, 144, 180, 3, ThreePointCirclePreview, 182, 184, true});
}

void CircleDiameterMethod() {
    RunPointMethod({kCircleDiameter, 145, 165, 2, TwoPointCirclePreview, 166, 167, false});
}

void CircleCentrePointMethod() {
    RunPointMethod({kCircleCentrePoint, 146, 168, 2, TwoPointCirclePreview, 166, 169, false});
}

void ArcStartEndMethod() {
    // The clicks are start, end and then a point between them; ThreePointCirclePreview puts them
    // into the stored order.
    RunPointMethod({kArcThreePointsAlt, 140, 190, 3, ThreePointCirclePreview, 183, 185, true});
}

void ArcCentreMethod() {
    // The last value can be false although three points are needed, because a circle that
    // CentreArcPreview leaves behind is on the screen and can be erased by inversion.
    RunPointMethod({kArcCentreStartEndAlt, 141, 192, 3, CentreArcPreview, 193, 194, false});
}

void ArcThreePointsMethod() {
    RunPointMethod({kArcThreePoints, 142, 181, 3, ThreePointCirclePreview, 183, 185, true});
}

void ArcTangentMethod() {
    RunPointMethod({kArcTangent, 143, 195, 3, ThreePointCirclePreview, 193, 196, true});
}

void CircleTangentCurvesMethod() {
    InitDefaultCircleRadius();
    gCircleSubtype = kCircleFree;
    gTangentCurves[0] = gTangentCurves[1] = nullptr;
    HelpContextScope help(147);
    while (!gCommandState && SYS_FrameExists()) {
        CurveEntity* curves[3] = {};
        Vec3 points[3];
        static const int kPrompts[3] = {186, 187, 5369};
        bool picked = true;
        for (int i = 0; i < 3 && picked; ++i)
            picked = PickCurveStep(147, kPrompts[i], &curves[i], &points[i]);
        // A pick fails only when the command has ended or the frame is gone, so this leads to the
        // loop test and out.
        if (!picked)
            continue;
        if (!TangentCurvesDiffer(curves))
            continue;
        // The last argument asks for a full circle and not an arc.
        FinishConstructed(MakeCircleTangentToThreeCurves(curves, points, 0));
        gTangentCurves[0] = curves[0];
        gTangentCurves[1] = curves[1];
    }
}

void CircleRadiusTangentMethod() {
    InitDefaultCircleRadius();
    // With no circle yet the field shows the default diameter.
    ShowRadiusField(nullptr);
    SetPromptCallback(RadiusFieldTyped);
    gCircleSubtype = kCircleThreePoints;
    // A diameter typed before two curves are picked must not use a pair left over from an earlier
    // command.
    gTangentCurves[0] = gTangentCurves[1] = nullptr;
    HelpContextScope help(148);
    while (!gCommandState && SYS_FrameExists()) {
        CurveEntity* curves[2] = {};
        Vec3 points[2];
        if (!PickCurveStep(148, 186, &curves[0], &points[0]) ||
            !PickCurveStep(148, 187, &curves[1], &points[1]))
            continue;
        // The midpoint of the two picks indicates where the circle is wanted: (0,0,0) and (4,2,0)
        // give (2,1,0). RadiusFieldTyped passes the old centre in its place.
        const Vec3 hint = 0.5 * (points[0] + points[1]);
        FinishConstructed(MakeFilletCircle(gDefaultCircleRadius, curves, hint, 0));
        // Kept so that a diameter typed afterwards can rebuild the circle between the same two
        // curves.
        gTangentCurves[0] = curves[0];
        gTangentCurves[1] = curves[1];
    }
    SetPromptCallback(nullptr);
}
