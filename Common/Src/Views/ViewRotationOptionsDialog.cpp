// The "View Rotation Options" dialog.
#include "Views/ViewRotationOptionsDialog.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingExtents.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogPickStep.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Lets the user choose how the view turns: the axes, the step angle and the origin. The
// constructor copies the caller's values and builds the controls and two pick steps. On opening,
// OnOpen sets the buttons from those values, and UpdateOrigin then makes the labels, fields and
// current pick step follow the checked origin button. Clicks on the radio buttons come through
// OnEvent, which keeps each pair exclusive. OnOk reads the controls back into the members and ends
// the dialog with 1, after which the getters give the result.
constexpr int32_t kTypeGroup = 101;
constexpr int32_t kTypeModel = 102;
constexpr int32_t kTypeScreen = 103;
constexpr int32_t kStepGroup = 104;
constexpr int32_t kStepEdit = 105;
constexpr int32_t kOriginFixed = 106;
constexpr int32_t kOriginCentre = 107;
constexpr int32_t kLabelX = 108;
constexpr int32_t kEditX = 109;
constexpr int32_t kLabelY = 110;
constexpr int32_t kEditY = 111;
constexpr int32_t kLabelZ = 112;
constexpr int32_t kEditZ = 113;

// Over the frame when there is one.
ControlFlags OwnerFlag() {
    return SYS_FrameExists() ? 0 : kDialogNoOwner;
}

// The cast is unchecked, so the id must belong to a radio button; a control that is not found
// stays null, and the callers test for that.
RadioButton* Radio(DialogBase& dialog, int32_t id) {
    return static_cast<RadioButton*>(dialog.FindControl(id));
}

// Checks one button of a pair and clears the other, whatever the platform does with groups.
void CheckOneOf(DialogBase& dialog, int32_t on, int32_t off) {
    if (RadioButton* button = Radio(dialog, on))
        button->SetCheck(true);
    if (RadioButton* button = Radio(dialog, off))
        button->SetCheck(false);
}

// A missing button counts as not checked.
bool IsChecked(DialogBase& dialog, int32_t id) {
    RadioButton* button = Radio(dialog, id);
    return button && button->IsChecked();
}

// A field's number; an unreadable one leaves the value.
void ReadNumber(DialogBase& dialog, int32_t id, double& value) {
    double read = 0;
    if (dialog.GetControlDouble(id, &read))
        value = read;
}

} // namespace

ViewRotationOptionsDialog::ViewRotationOptionsDialog(int16_t rotationType, int16_t originMode,
                                                     const Vec3* origin, double stepAngle,
                                                     int16_t interfaceMode, ControlFlags style)
    : DialogBase(nullptr, NumberedText(2549).Text(), IntRect{212, 116, 465, 270}, style | OwnerFlag(),
                 interfaceMode, u"View Rotation Options"),
      mRotationType(rotationType), mOriginMode(originMode), mStepAngle(stepAngle) {
    // Must come before the coordinate fields are built, because they take their first numbers from
    // mOrigin. Without an origin it stays at 0, 0, 0.
    if (origin)
        mOrigin = *origin;
    AddControl(new GroupBox(this, kTypeGroup, 0, IntRect{4, 4, 163, 45}, NumberedText(2417).Text()));
    AddControl(new RadioButton(this, kTypeModel, 0, NumberedText(2540).Text(), IntRect{19, 22, 71, 38}));
    AddControl(new RadioButton(this, kTypeScreen, 0, NumberedText(2541).Text(), IntRect{94, 22, 149, 38}));
    AddControl(new GroupBox(this, kStepGroup, 0, IntRect{170, 4, 248, 45}, NumberedText(2542).Text()));
    // Starts empty; OnOpen writes the step angle into it when the field is offered.
    auto* step = new EditBox(this, kStepEdit, 0, u"", IntRect{175, 21, 243, 40}, 0);
    step->SetAngleField(true);
    AddControl(step);
    AddControl(new GroupBox(this, -1, 0, IntRect{4, 46, 248, 119}, NumberedText(2543).Text()));
    AddControl(new RadioButton(this, kOriginFixed, 0, NumberedText(2544).Text(), IntRect{23, 64, 103, 81}));
    AddControl(new RadioButton(this, kOriginCentre, 0, NumberedText(2545).Text(), IntRect{137, 64, 225, 81}));
    AddControl(new Label(this, kLabelX, 0, IntRect{10, 92, 22, 105}, NumberedText(2546).Text()));
    AddControl(new NumberEdit(this, kEditX, 0, mOrigin.x, IntRect{23, 87, 83, 110}, 0));
    AddControl(new Label(this, kLabelY, 0, IntRect{89, 92, 101, 105}, NumberedText(2163).Text()));
    AddControl(new NumberEdit(this, kEditY, 0, mOrigin.y, IntRect{103, 87, 163, 110}, 0));
    AddControl(new Label(this, kLabelZ, 0, IntRect{169, 92, 181, 105}, NumberedText(136).Text()));
    AddControl(new NumberEdit(this, kEditZ, 0, mOrigin.z, IntRect{182, 87, 242, 110}, 0));
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{25, 126, 113, 149}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{137, 126, 225, 149}));
    FinishLayout(0, nullptr);
    // The steps belong to the members of this dialog and AddPickStep gets plain pointers, so both
    // must live as long as the dialog uses them. UpdateOrigin switches between the two.
    mPointStep =
        std::make_unique<PointPickStep>(this, 1, 0, kLabelX, kEditX, kLabelY, kEditY, kLabelZ, kEditZ);
    // The centre of the drawing is not picked: this step takes no input while it is current.
    mInertStep = std::make_unique<DialogPickStep>(this, 1, 0, 0);
    AddPickStep(mPointStep.get(), false);
    AddPickStep(mInertStep.get(), false);
}

// Defined here and not in the header, where DialogPickStep is only declared: the unique_ptr
// members need the complete type to delete their steps.
ViewRotationOptionsDialog::~ViewRotationOptionsDialog() = default;

void ViewRotationOptionsDialog::OnEvent(int32_t id, vekEvent& event) {
    // Events of the dialog itself end here, so the tests of control ids below see only the other
    // groups.
    if (event.group == kGroupDialog) {
        if (event.reason == kEventDialogOpening)
            OnOpen();
        return;
    }
    if (event.reason == kEventRadioClick && (id == kOriginFixed || id == kOriginCentre)) {
        // The pair must be settled before UpdateOrigin runs, as that reads the mode back from the
        // buttons.
        CheckOneOf(*this, id, id == kOriginFixed ? kOriginCentre : kOriginFixed);
        UpdateOrigin();
        return;
    }
    if (event.reason == kEventRadioClick && (id == kTypeModel || id == kTypeScreen)) {
        CheckOneOf(*this, id, id == kTypeModel ? kTypeScreen : kTypeModel);
        return;
    }
    if (id == kIdOk && event.group == kGroupButton && event.reason == kEventButtonClick) {
        OnOk();
        event.handled = 1;
    }
}

void ViewRotationOptionsDialog::OnOpen() {
    // CheckOneOf passes over missing buttons silently, so their presence is tested once here; if
    // one is missing the dialog ends with 0, as not accepted.
    for (int32_t id : {kTypeModel, kTypeScreen, kOriginFixed, kOriginCentre}) {
        if (!FindControl(id)) {
            EndModal(0);
            return;
        }
    }
    // With the value 1 the type is shown as the model's axes and cannot be changed, and the step
    // is hidden. OnOk reads these controls only for the value 2, so the caller's type and step
    // come back unchanged.
    if (UserValue() == 1) {
        SetText(NumberedText(2548).Text());
        CheckOneOf(*this, kTypeModel, kTypeScreen);
        DisableControl(kTypeScreen);
        HideControl(kStepGroup);
        HideControl(kStepEdit);
    } else {
        SetText(NumberedText(2549).Text());
        if (mRotationType == 2)
            CheckOneOf(*this, kTypeScreen, kTypeModel);
        else if (mRotationType == 1)
            CheckOneOf(*this, kTypeModel, kTypeScreen);
        SetControlDouble(kStepEdit, mStepAngle, 0, 16, 0);
    }
    if (mOriginMode == 2)
        CheckOneOf(*this, kOriginCentre, kOriginFixed);
    else if (mOriginMode == 1)
        CheckOneOf(*this, kOriginFixed, kOriginCentre);
    UpdateOrigin();
}

void ViewRotationOptionsDialog::UpdateOrigin() {
    // The button decides, not the old member: centre checked gives 2, anything else 1.
    mOriginMode = IsChecked(*this, kOriginCentre) ? 2 : 1;
    if (mOriginMode == 1) {
        SetControlText(kLabelX, NumberedText(2546).Text());
        SetControlText(kLabelY, NumberedText(2163).Text());
        SetControlText(kLabelZ, NumberedText(2547).Text());
        SetCurrentPickStep(mPointStep.get());
    } else {
        Vec3 min, max;
        // Replaces mOrigin with the centre, which the fields below then show; min and max are not
        // used further. Going back to the fixed point therefore starts from the centre's
        // coordinates.
        ComputeVisibleExtents(2, mOrigin, min, max);
        SetControlText(kLabelX, NumberedText(134).Text());
        SetControlText(kLabelY, NumberedText(135).Text());
        SetControlText(kLabelZ, NumberedText(136).Text());
        SetCurrentPickStep(mInertStep.get());
    }
    // Both modes end here, so the fields agree with mOrigin after each switch.
    const double values[3] = {mOrigin.x, mOrigin.y, mOrigin.z};
    const int32_t fields[3] = {kEditX, kEditY, kEditZ};
    for (int i = 0; i < 3; ++i)
        if (auto* field = static_cast<NumberEdit*>(FindControl(fields[i])))
            field->SetValue(values[i]);
}

void ViewRotationOptionsDialog::OnOk() {
    if (UserValue() == 2) {
        mRotationType = IsChecked(*this, kTypeModel) ? 1 : 2;
        // The field is read as an angle first and as a plain number only if that fails. When both
        // fail, mStepAngle keeps its value.
        double angle = mStepAngle;
        if (GetControlAngle(kStepEdit, &angle, 0, 0, 0) || GetControlDouble(kStepEdit, &angle))
            mStepAngle = angle;
    }
    mOriginMode = IsChecked(*this, kOriginCentre) ? 2 : 1;
    // In centre mode the fields hold the computed centre, so the same reading serves both modes.
    // Each coordinate is read on its own: if only Y is unreadable, X and Z are still taken.
    ReadNumber(*this, kEditX, mOrigin.x);
    ReadNumber(*this, kEditY, mOrigin.y);
    ReadNumber(*this, kEditZ, mOrigin.z);
    EndModal(1);
}
