// The Stitching Options dialog.
#include "Tools/StitchingOptions.h"

#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"

namespace {

enum : int32_t {
    kGroup = 101,
    kFirstLabel = 102,
    kFirstField = 103,
    kSecondLabel = 104,
    kSecondField = 105,
    kFirstBox = 106,
    kSecondBox = 107,
    kThirdBox = 108,
};

} // namespace

StitchingOptionsDialog::StitchingOptionsDialog(SysObject* owner, int32_t style)
    : DialogBase(owner, NumberedText(StringNo(2528)).Text(), IntRect{0, 0, 263, 173},
                 static_cast<ControlFlags>(style) | kModal, 0, u"Stitching Options") {
    if (!Window())
        return;
    AddControl(new DialogControl(this, kKindGroupBox, kGroup, kStyleContainer,
                                 SYS_CreateGroupBox(Window(), kGroup, IntRect{4, 3, 259, 140},
                                                    NumberedText(StringNo(2146)).Text(), 0)));
    AddControl(
        new Label(this, kFirstLabel, 0, IntRect{11, 22, 172, 35}, NumberedText(StringNo(2529)).Text()));
    AddControl(new EditBox(this, kFirstField, 0, u"", IntRect{178, 17, 248, 40}, -1));
    AddControl(
        new Label(this, kSecondLabel, 0, IntRect{11, 46, 172, 59}, NumberedText(StringNo(2530)).Text()));
    AddControl(new EditBox(this, kSecondField, 0, u"", IntRect{178, 41, 248, 64}, -1));
    AddControl(
        new CheckBox(this, kFirstBox, 0, NumberedText(StringNo(2531)).Text(), IntRect{14, 72, 253, 88}));
    AddControl(
        new CheckBox(this, kSecondBox, 0, NumberedText(StringNo(2532)).Text(), IntRect{14, 93, 253, 109}));
    AddControl(
        new CheckBox(this, kThirdBox, 0, NumberedText(StringNo(5095)).Text(), IntRect{14, 114, 253, 130}));
    AddControl(new PushButton(this, kIdOk, kDefaultButton, NumberedText(StringNo(128)).Text(),
                              IntRect{44, 145, 119, 168}));
    AddControl(
        new PushButton(this, kIdCancel, 0, NumberedText(StringNo(129)).Text(), IntRect{143, 145, 217, 168}));
    FinishLayout(0x10000000, nullptr);
}

int16_t StitchingOptionsDialog::SetLength(double& length, double inches, int16_t clamp) const {
    if (inches >= mMinimum && inches <= mMaximum) {
        length = inches;
        return 1;
    }
    if (clamp != 0)
        length = inches > mMaximum ? mMaximum : mMinimum;
    return clamp;
}

int16_t StitchingOptionsDialog::SetFirstLength(double inches, int16_t clamp) {
    return SetLength(mFirstLength, inches, clamp);
}

int16_t StitchingOptionsDialog::SetSecondLength(double inches, int16_t clamp) {
    return SetLength(mSecondLength, inches, clamp);
}

void StitchingOptionsDialog::SetFirstFlag(int16_t on) {
    mFirstFlag = on ? 1 : 0;
}

void StitchingOptionsDialog::SetSecondFlag(int16_t on) {
    mSecondFlag = on ? 1 : 0;
}

void StitchingOptionsDialog::SetThirdFlag(int16_t state) {
    if (state == 2) {
        mThirdFlag = 0;
        HideControl(kThirdBox);
        if (auto* box = static_cast<CheckBox*>(FindControl(kThirdBox)))
            box->SetCheck(0);
        return;
    }
    mThirdFlag = state ? 1 : 0;
}

bool StitchingOptionsDialog::ReadLength(int32_t id, double* inches) {
    double value = 0;
    if (!GetControlDouble(id, &value))
        return false;
    *inches = UnitToInches(value, -1);
    return true;
}

bool StitchingOptionsDialog::LengthsValid() {
    double first = 0, second = 0;
    return ReadLength(kFirstField, &first) && ReadLength(kSecondField, &second) && first >= mMinimum &&
           first <= mMaximum && second >= mMinimum && second <= mMaximum;
}

void StitchingOptionsDialog::OnEvent(int32_t id, vekEvent& event) {
    auto box = [this](int32_t boxId) { return static_cast<CheckBox*>(FindControl(boxId)); };
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        SetControlDouble(kFirstField, InchesToUnit(mFirstLength, -1), kDefaultFormat, kDefaultFormat,
                         kDefaultFormat);
        SetControlDouble(kSecondField, InchesToUnit(mSecondLength, -1), kDefaultFormat, kDefaultFormat,
                         kDefaultFormat);
        if (box(kFirstBox))
            box(kFirstBox)->SetCheck(mFirstFlag);
        if (box(kSecondBox))
            box(kSecondBox)->SetCheck(mSecondFlag);
        if (box(kThirdBox))
            box(kThirdBox)->SetCheck(mThirdFlag);
        event.handled = 1;
        return;
    }
    if ((id == kFirstField || id == kSecondField) && event.reason == kEventTextChange) {
        EnableControl(kIdOk, LengthsValid());
        return;
    }
    if (event.reason != kEventButtonClick)
        return;
    if (id == kIdOk) {
        double inches = 0;
        if (ReadLength(kFirstField, &inches))
            SetFirstLength(inches, 1);
        if (ReadLength(kSecondField, &inches))
            SetSecondLength(inches, 1);
        mFirstFlag = box(kFirstBox) && box(kFirstBox)->IsChecked() ? 1 : 0;
        mSecondFlag = box(kSecondBox) && box(kSecondBox)->IsChecked() ? 1 : 0;
        SetThirdFlag(box(kThirdBox) && box(kThirdBox)->IsChecked() ? 1 : 0);
        EndModal(1);
        event.handled = 1;
    } else if (id == kIdCancel) {
        EndModal(0);
        event.handled = 1;
    }
}
