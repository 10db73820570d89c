// Pick steps of dialogs.
#include "UserIo/DialogPickStep.h"

#include "Foundation/Geometry.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/SnapManager.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysSound.h"
#include "Shell/Prompt.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <cmath>

namespace {

// Turns points picked in the drawing into coordinates, distances, directions or angles and writes
// them into a dialog's number fields. The constructors bind label and edit ids to numbered pairs,
// and each Pick writes its values by the same numbers, so the two must agree. Run drives a pick:
// it shows the prompt, calls the virtual Pick, which gets its points from CollectPoints, and then
// puts the result to the dialog. In the other direction, TakeControl, TakeControlId and Activate
// lead from a control or a change of step to the edit that gets the focus.
constexpr int32_t kPickCursor = 87;
constexpr ControlFlags kNumberFieldStyle = 0x80000000u;

// Shows a picked value in its field with the default number format. The dialog hears nothing of it:
// a picked value is no typing.
void SetFieldValue(DialogControl* edit, double value) {
    if (!edit)
        return;
    const bool notify = SYS_SetEditNotify(edit->Window(), false);
    edit->SetDouble(value, -99, -99, -99);
    SYS_SetEditNotify(edit->Window(), notify);
    edit->ClearTextChangedFlag();
}

} // namespace

DialogPickStep::DialogPickStep(DialogBase* owner, int16_t on, int32_t buttonId, int16_t stepKind)
    : enabled(on), dialog(owner), kind(stepKind) {
    if (buttonId)
        SetButton(buttonId);
}

DialogPickStep::~DialogPickStep() = default;

// The index has to be 0 to 3, the size of pairs. pairCount becomes the highest bound index plus
// one, so binding pair 2 first gives 3, with pairs 0 and 1 empty but counted. Binding an index
// again drops its old controls, and a rejected edit still leaves the label in place.
void DialogPickStep::BindPair(int index, int32_t labelId, int32_t editId) {
    PickFieldPair& pair = pairs[index];
    pair = PickFieldPair{};
    if (index + 1 > pairCount)
        pairCount = static_cast<int16_t>(index + 1);
    if (!dialog)
        return;
    if (labelId)
        pair.label = dialog->FindControl(labelId);
    if (!editId)
        return;
    DialogControl* edit = dialog->FindControl(editId);
    if (!edit || edit->Kind() != kKindEdit || !edit->HasFlag(kNumberFieldStyle)) {
        SYS_Beep();
        SYS_Beep();
        return;
    }
    pair.edit = edit;
}

void DialogPickStep::WriteField(int index, double value) {
    if (index < pairCount)
        SetFieldValue(pairs[index].edit, value);
}

// Matches by control when one is given and by id otherwise. The ids 0 and -1 stand for no id and
// match nothing, so FindPair(nullptr, 0) gives -1; when pair 1 is the first to hold id 12,
// FindPair(nullptr, 12) gives 1.
int DialogPickStep::FindPair(const DialogControl* control, int32_t id) const {
    for (int i = 0; i < pairCount; ++i) {
        const PickFieldPair& pair = pairs[i];
        if (control && (pair.label == control || pair.edit == control))
            return i;
        if (!control && id != 0 && id != -1 &&
            ((pair.label && pair.label->Id() == id) || (pair.edit && pair.edit->Id() == id)))
            return i;
    }
    return -1;
}

bool DialogPickStep::OwnsControl(const DialogControl* control) const {
    return control && FindPair(control, 0) >= 0;
}

bool DialogPickStep::OwnsControlId(int32_t id) const {
    return FindPair(nullptr, id) >= 0;
}

namespace {

void FocusEdit(DialogControl* edit) {
    if (!edit)
        return;
    edit->SetFocus();
    if (auto* box = dynamic_cast<EditBox*>(edit))
        box->SelectAll();
}

} // namespace

void DialogPickStep::OnActivate(int16_t on) {
    if (!on)
        return;
    for (int i = 0; i < pairCount; ++i) {
        if (pairs[i].edit) {
            FocusEdit(pairs[i].edit);
            return;
        }
    }
}

bool DialogPickStep::TakeControl(const DialogControl* control) {
    return TakePair(control ? FindPair(control, 0) : -1);
}

bool DialogPickStep::TakeControlId(int32_t id) {
    return TakePair(FindPair(nullptr, id));
}

bool DialogPickStep::TakePair(int index) {
    if (index < 0)
        return false;
    FocusEdit(pairs[index].edit);
    return true;
}

int16_t DialogPickStep::Pick() {
    // A step that does not pick keeps the dialog running until it ends or a command is chosen.
    if (!dialog)
        return 0;
    // SYS_EndModal has to follow once the loop is left, be it because the dialog ended or because
    // gCommandState was set. The result 0 keeps Run from sending the done event.
    SYS_BeginModal(dialog->Window());
    while (!dialog->IsEnded() && !gCommandState)
        SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    SYS_EndModal(dialog->Window());
    return 0;
}

void DialogPickStep::SetPrompt(const String& text) {
    if (text.IsEmpty()) {
        ShowPrompt(4, 0, String());
        return;
    }
    String shown(StringRef(5188).GetString());
    shown.Append(u" ");
    shown.Append(text);
    ShowPrompt(4, 0, shown);
}

int16_t DialogPickStep::SetButton(int32_t id) {
    DialogControl* button = dialog ? dialog->FindControl(id) : nullptr;
    if (!button)
        return 0;
    pickButton = button;
    String caption;
    button->GetText(caption);
    const int32_t length = caption.Length();
    // The length is tested first because an empty caption has no last character. The star is added
    // once: "Pick" becomes "Pick*", and a second call leaves that as it is.
    if (length == 0 || caption[length - 1] != u'*') {
        caption.Append(u"*");
        button->SetText(caption.Text());
    }
    return 1;
}

int16_t DialogPickStep::Run() {
    SetPrompt(prompt);
    if (gSnapManager) {
        gSnapManager->SyncModeFlags();
        gSnapManager->labelSwitch = 0;
    }
    int16_t result = Pick();
    // The fields are already written when the dialog is asked. A handler that sets handled refuses
    // the pick, which turns 1 into 0 but does not bring the old field values back.
    if (result == 1 && dialog) {
        DialogEvent event(kEventPickStepDone);
        event.steps[0] = this;
        dialog->OnEvent(dialog->Id(), event);
        if (event.handled)
            result = 0;
    }
    ShowPrompt(5, 0, String());
    return result;
}

int16_t DialogPickStep::Activate(int16_t on) {
    if (!dialog)
        return 0;
    // The focus moves before the event goes out, so the dialog's handler can still put it
    // elsewhere.
    OnActivate(on);
    DialogEvent event(on ? kEventPickStepActivated : kEventPickStepDeactivated);
    event.steps[0] = this;
    dialog->OnEvent(dialog->Id(), event);
    return event.handled;
}

int32_t DialogPickStep::CollectPoints(int16_t n, Vec3* out) {
    int32_t previous = 1;
    SetToolCursor(kPickCursor, &previous);
    InputContext context(n, n);
    context.Run(1);
    SetToolCursor(1, nullptr);
    // A chosen command or too few points count as nothing picked: the result is 0 and out stays
    // untouched.
    if (gCommandState || context.count < n)
        return 0;
    for (int i = 0; i < n; ++i)
        out[i] = context.points[i];
    return context.count;
}

PointPickStep::PointPickStep(DialogBase* owner, int16_t on, int32_t buttonId, int32_t xLabel, int32_t xEdit,
                             int32_t yLabel, int32_t yEdit, int32_t zLabel, int32_t zEdit)
    : DialogPickStep(owner, on, buttonId, kPickPoint) {
    prompt = StringRef(5189).GetString();
    BindPair(0, xLabel, xEdit);
    BindPair(1, yLabel, yEdit);
    BindPair(2, zLabel, zEdit);
}

int16_t PointPickStep::Pick() {
    Vec3 p;
    if (CollectPoints(1, &p) != 1)
        return 0;
    snapEntity = gSnapManager ? gSnapManager->secondHitEntity : nullptr;
    ShowPoint(p);
    return 1;
}

void PointPickStep::ShowPoint(Vec3 p) {
    // The projection runs on inches, so it comes before the unit conversion: first along the view
    // onto the plane, then into the plane's own coordinates. Without the flag or a coordinate
    // system the point is shown where it was picked.
    if (projectFlag && gCurrentCoordSystem) {
        Vec3 onPlane, local;
        gCurrentCoordSystem->ProjectAlongView(p, onPlane);
        gCurrentCoordSystem->PointToLocal(onPlane, local);
        p = local;
    }
    Vec3 shown;
    PointInchesToUnit(shown, p, GetDrawingUnit());
    WriteField(0, shown.x);
    WriteField(1, shown.y);
    WriteField(2, shown.z);
}

DistancePickStep::DistancePickStep(DialogBase* owner, int16_t on, int32_t buttonId, int32_t distanceLabel,
                                   int32_t distanceEdit, int32_t dxLabel, int32_t dxEdit, int32_t dyLabel,
                                   int32_t dyEdit, int32_t dzLabel, int32_t dzEdit)
    : DialogPickStep(owner, on, buttonId, kPickDistance) {
    prompt = StringRef(5190).GetString();
    BindPair(0, distanceLabel, distanceEdit);
    BindPair(1, dxLabel, dxEdit);
    BindPair(2, dyLabel, dyEdit);
    BindPair(3, dzLabel, dzEdit);
}

int16_t DistancePickStep::Pick() {
    Vec3 p[2];
    if (CollectPoints(2, p) != 2)
        return 0;
    Measure(p[0], p[1]);
    return 1;
}

void DistancePickStep::Measure(const Vec3& a0, const Vec3& b0) {
    first = a0;
    second = b0;
    const int16_t unit = GetDrawingUnit();
    Vec3 a, b;
    // Both points are converted before measuring, so the distance and the deltas share one unit:
    // in that unit, (1, 2, 0) to (4, 6, 0) gives 5 and the deltas 3, 4 and 0. The members first
    // and second stay in inches.
    PointInchesToUnit(a, first, unit);
    PointInchesToUnit(b, second, unit);
    distance = PointDistance(a, b);
    WriteField(0, distance);
    WriteField(1, b.x - a.x);
    WriteField(2, b.y - a.y);
    WriteField(3, b.z - a.z);
}

void DistancePickStep::OnActivate(int16_t on) {
    if (!on)
        return;
    FocusEdit(pairs[0].edit ? pairs[0].edit : pairs[1].edit);
}

bool DistancePickStep::TakePair(int index) {
    if (index < 0)
        return false;
    // The kind stays as set until a field of the other sort is taken; Measure writes all four
    // fields whatever it is.
    kind = index == 0 ? kPickDistance : kPickDelta;
    return DialogPickStep::TakePair(index);
}

DirectionPickStep::DirectionPickStep(DialogBase* owner, int16_t on, int32_t buttonId, int32_t xLabel,
                                     int32_t xEdit, int32_t yLabel, int32_t yEdit, int32_t zLabel,
                                     int32_t zEdit)
    : DialogPickStep(owner, on, buttonId, kPickDirection) {
    prompt = StringRef(5191).GetString();
    BindPair(0, xLabel, xEdit);
    BindPair(1, yLabel, yEdit);
    BindPair(2, zLabel, zEdit);
}

int16_t DirectionPickStep::Pick() {
    Vec3 p[2];
    if (CollectPoints(2, p) != 2)
        return 0;
    // A unit vector needs no conversion to the drawing's unit: picking (1, 1, 0) and (4, 5, 0)
    // gives 0.6, 0.8 and 0.
    Vec3 direction;
    (p[1] - p[0]).Normalize(direction);
    WriteField(0, direction.x);
    WriteField(1, direction.y);
    WriteField(2, direction.z);
    return 1;
}

AnglePickStep::AnglePickStep(DialogBase* owner, int16_t on, int32_t buttonId, int32_t angleLabel,
                             int32_t angleEdit, int32_t secondLabel, int32_t secondEdit,
                             const String& promptText)
    : DialogPickStep(owner, on, buttonId, kPickAngle) {
    prompt = promptText.IsEmpty() ? StringRef(5192).GetString() : promptText;
    BindPair(0, angleLabel, angleEdit);
    BindPair(1, secondLabel, secondEdit);
}

double AnglePickStep::AngleOfPoints(Vec3 a, const Vec3& b) {
    if (!RealsDiffer(PointDistance(a, b), 0.0))
        a = Vec3{0, 0, 0};
    if (!RealsDiffer(PointDistance(a, b), 0.0))
        return 0.0;
    Vec3 d = b - a;
    if (gCurrentCoordSystem) {
        Vec3 local;
        gCurrentCoordSystem->VectorToLocal(d, local);
        d = local;
    }
    // atan2 gives -180 to 180, and negative values are lifted by 360 before the direction is
    // reversed: a line towards (0, 5) is 90 and returns 270, one towards (0, -5) is -90, then 270,
    // and returns 90. A line along positive x returns 360, not 0.
    double degrees = std::atan2(d.y, d.x) * 180.0 / M_PI;
    if (degrees < 0)
        degrees += 360.0;
    return 360.0 - degrees;
}

int16_t AnglePickStep::Pick() {
    Vec3 p[2];
    if (CollectPoints(2, p) != 2)
        return 0;
    angle = AngleOfPoints(p[0], p[1]);
    WriteField(0, angle);
    return 1;
}

ThreePointAnglePickStep::ThreePointAnglePickStep(DialogBase* owner, int16_t on, int32_t buttonId,
                                                 int32_t angleLabel, int32_t angleEdit,
                                                 int32_t complementLabel, int32_t complementEdit)
    : DialogPickStep(owner, on, buttonId, kPickAngle) {
    prompt = StringRef(5193).GetString();
    BindPair(0, angleLabel, angleEdit);
    BindPair(1, complementLabel, complementEdit);
}

int16_t ThreePointAnglePickStep::Pick() {
    Vec3 p[3];
    if (CollectPoints(3, p) != 3)
        return 0;
    // Coinciding points make this 0, so Run sends no done event and the fields keep their values.
    return Measure(p);
}

int16_t ThreePointAnglePickStep::Measure(const Vec3* p) {
    if (!RealsDiffer(PointDistance(p[0], p[1]), 0.0) || !RealsDiffer(PointDistance(p[1], p[2]), 0.0) ||
        !RealsDiffer(PointDistance(p[0], p[2]), 0.0))
        return 0;
    Vec3 normal{0, 0, 1};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(normal);
    // The vertex is p[1]. The two fields add up to 360: an AngleAtVertex of 90 shows 270 in the
    // first and 90 in the second.
    angle = 360.0 - AngleAtVertex(p[0], p[1], p[2], normal);
    WriteField(0, angle);
    WriteField(1, 360.0 - angle);
    return 1;
}

bool PickStepTakeControlId(DialogPickStep* step, int32_t id) {
    return step && step->TakeControlId(id);
}
