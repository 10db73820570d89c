// The Construction Line dialog.
#include "Tools/ConstructionLineDialog.h"

#include "Curves/ConstructionLines.h"
#include "Curves/LineEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogPickStep.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

namespace {

// Each label's id is followed by that of its field; the pick steps are given both.
enum : int32_t {
    kLineAngleLabel = 101,
    kAngleField = 102,
    kOffsetLabel = 103,
    kOffsetField = 104,
    kXLabel = 105,
    kXField = 106,
    kYLabel = 107,
    kYField = 108,
};

constexpr ControlFlags kModalWithPickSteps = 0x81;

// Without a current coordinate system the work plane is the world's XY plane, so the point is
// returned as it is. PlaneZAxis follows the same rule with its preset (0, 0, 1); the two must
// agree.
Vec3 PlaneToWorld(const Vec3& local) {
    if (!gCurrentCoordSystem)
        return local;
    Vec3 world;
    return gCurrentCoordSystem->LocalToWorldPoint(local, world);
}

Vec3 PlaneZAxis() {
    Vec3 z{0, 0, 1};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(z);
    return z;
}

} // namespace

// Finds a point on the line and a second one in the direction of the angle, then moves both
// sideways. In an inch drawing without a coordinate system, point (1, 1), angle 0 and offset 2
// give p (1, 1) and q (2, 1); the normal is (0, 1, 0), so the result is p (1, 3) and q (2, 3).
void ConstructionLinePoints(const Vec3& planePoint, double angle, double offset, Vec3& p, Vec3& q) {
    Vec3 inches;
    PointUnitToInches(inches, planePoint, -1);
    p = PlaneToWorld(inches);
    PolarPointInWorkPlane(p, q, 1.0, angle);
    if (offset != 0.0) {
        // Z axis cross direction points to the left of the line; swapping the operands would turn
        // the side around. Only the direction of n counts, as SetLength gives it the offset in
        // inches.
        Vec3 n = Cross(PlaneZAxis(), q - p);
        n.SetLength(n, UnitToInches(offset, -1));
        p = p + n;
        // q still belongs to the unshifted line, so it is set again from the new p; otherwise the
        // line would lose its angle.
        PolarPointInWorkPlane(p, q, 1.0, angle);
    }
}

ConstructionLineDialog::ConstructionLineDialog()
    : DialogBase(nullptr, NumberedText(StringNo(2158)).Text(), IntRect{0, 0, 149, 132}, kModalWithPickSteps,
                 0, u"Construction Line") {
    // Without a window the step pointers stay null, which the deletes in the destructor accept.
    if (!Window())
        return;
    AddControl(
        new Label(this, kLineAngleLabel, 0, IntRect{2, 6, 70, 19}, NumberedText(StringNo(2160)).Text()));
    AddControl(new NumberEdit(this, kAngleField, 0, angle, IntRect{76, 3, 143, 24}, 0));
    AddControl(new Label(this, kOffsetLabel, 0, IntRect{2, 32, 70, 45}, NumberedText(StringNo(2161)).Text()));
    AddControl(new NumberEdit(this, kOffsetField, 0, offset, IntRect{76, 29, 143, 50}, -1));
    AddControl(new Label(this, kXLabel, 0, IntRect{2, 58, 70, 71}, NumberedText(StringNo(2162)).Text()));
    AddControl(new NumberEdit(this, kXField, 0, point.x, IntRect{76, 56, 143, 77}, -1));
    AddControl(new Label(this, kYLabel, 0, IntRect{2, 79, 70, 92}, NumberedText(StringNo(2163)).Text()));
    AddControl(new NumberEdit(this, kYField, 0, point.y, IntRect{76, 79, 143, 100}, -1));
    AddControl(new PushButton(this, kIdApply, kDefaultButton, NumberedText(StringNo(2159)).Text(),
                              IntRect{10, 105, 68, 128}));
    AddControl(
        new PushButton(this, kIdCancel, 0, NumberedText(StringNo(2221)).Text(), IntRect{79, 105, 137, 128}));

    // The steps name their labels and fields by id, matching the controls added above.
    mAngleStep = new AnglePickStep(this, 1, 0, kLineAngleLabel, kAngleField, 0, 0, String());
    mOffsetStep = new DistancePickStep(this, 1, 0, kOffsetLabel, kOffsetField, 0, 0, 0, 0, 0, 0);
    mPointStep = new PointPickStep(this, 1, 0, kXLabel, kXField, kYLabel, kYField, 0, 0);
    // The point step stays current for further picks, and reports work-plane coordinates.
    mPointStep->advance = 0;
    mPointStep->SetProjectToWorkPlane(1);
    AddPickStep(mAngleStep, false);
    AddPickStep(mOffsetStep, false);
    AddPickStep(mPointStep, false);
    FinishLayout(0x10000000, nullptr);
}

ConstructionLineDialog::~ConstructionLineDialog() {
    // The steps belong to the dialog's life but not to its control list.
    mPickSteps.clear();
    // The base destructor runs after this body, so the list and the current step are cleared
    // before the steps are deleted and it finds no pointers to them.
    mCurrentStep = nullptr;
    delete mAngleStep;
    delete mOffsetStep;
    delete mPointStep;
}

// Shows the public members in the fields, so values set between construction and RunModal appear.
// The casts are unchecked: these four ids must remain NumberEdit controls.
void ConstructionLineDialog::OnOpen() {
    if (auto* field = static_cast<NumberEdit*>(FindControl(kAngleField)))
        field->SetValue(angle);
    if (auto* field = static_cast<NumberEdit*>(FindControl(kOffsetField)))
        field->SetValue(offset);
    if (auto* field = static_cast<NumberEdit*>(FindControl(kXField)))
        field->SetValue(point.x);
    if (auto* field = static_cast<NumberEdit*>(FindControl(kYField)))
        field->SetValue(point.y);
}

// Every return of false comes before the line is inserted, so a failure leaves the drawing and the
// undo list unchanged. The values read stay in the members even then.
bool ConstructionLineDialog::Apply() {
    // A field that does not read keeps the value it had.
    double value = 0;
    if (GetControlDouble(kAngleField, &value))
        angle = value;
    if (GetControlDouble(kOffsetField, &value))
        offset = value;
    if (GetControlDouble(kXField, &value))
        point.x = value;
    if (GetControlDouble(kYField, &value))
        point.y = value;
    if (!gDrawing)
        return false;
    Vec3 p, q;
    ConstructionLinePoints(point, angle, offset, p, q);
    LineEntity* line = MakeConstructionLine(p, q);
    if (!line)
        return false;
    line->Regenerate();
    line->Display(kDrawInvalidate);
    EntityListNode* front = gDrawing->head;
    gDrawing->InsertEntityBefore(front, line);
    // One group around one creation record makes each Apply a separate undo step.
    BeginUndo(NumberedText(StringNo(316)).Text());
    line->RecordUndo(kUndoCreation, 0);
    EndUndo();
    return true;
}

// Apply leaves the dialog open whatever it returns, so pressing it again adds another line from
// the current fields. Cancel only closes the dialog; lines already added stay in the drawing.
void ConstructionLineDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        OnOpen();
        event.handled = 1;
    } else if (id == kIdApply && event.reason == kEventButtonClick) {
        Apply();
        event.handled = 1;
    } else if (id == kIdCancel && event.reason == kEventButtonClick) {
        EndModal(0);
        event.handled = 1;
    }
}

// A new dialog is built for each run, so angle, offset and point start from zero again.
void ConstructionLineCommand() {
    ConstructionLineDialog dialog;
    dialog.RunModal();
}
