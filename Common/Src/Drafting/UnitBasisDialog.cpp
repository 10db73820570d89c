// The Unit Basis dialog: the tolerance, a slash, the length, an X and the width, with the edits enabled
// as the chosen kind needs them. A length that cannot be read disables OK; there is no message.
#include "Drafting/UnitBasisDialog.h"

#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/Buttons.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Edits a private copy of the basis, mWorking, and hands it back only when OK is clicked. The
// constructor copies the basis and adds the controls; the opening event then checks the radio for
// the kind and calls ShowKind. ShowKind writes the lengths into the edits and ends in UpdateOk,
// which reads them back into mWorking and enables or disables OK. Radio clicks go the same way,
// while typing in an edit calls UpdateOk alone. Lengths are held in inches and converted each time
// they pass to or from an edit.
constexpr int32_t kNoBasis = 102;
constexpr int32_t kPerLength = 103;
constexpr int32_t kPerArea = 104;
constexpr int32_t kToleranceLabel = 105;
constexpr int32_t kSlash = 106;
constexpr int32_t kBasisLength = 107;
constexpr int32_t kTimes = 108;
constexpr int32_t kBasisWidth = 109;
constexpr int32_t kBasisOk = 97;
constexpr int32_t kCancel = 99;
constexpr int16_t kLengthPrecision = 8;

} // namespace

UnitBasisDialog::UnitBasisDialog(SysObject* owner, double tolerance, GdtUnitBasis* basis,
                                 int32_t toolkitArgument, ControlFlags style)
    : DialogBase(owner, NumberedText(StringNo(3705)).Text(), IntRect{0, 0, 345, 79},
                 style | (owner ? 0 : kDialogNoOwner), toolkitArgument, u"Unit Basis"),
      mTolerance(tolerance), mTarget(basis) {
    // Without a basis, mWorking keeps its defaults and OK has nowhere to write.
    if (basis)
        mWorking = *basis;
    // No window means no controls; the handlers below therefore test what FindControl returns
    // before using it.
    if (!Window())
        return;
    AddControl(
        new GroupBox(this, 101, kGroupFlags, IntRect{2, 3, 281, 45}, NumberedText(StringNo(3706)).Text()));
    AddControl(
        new RadioButton(this, kNoBasis, 0, NumberedText(StringNo(3691)).Text(), IntRect{14, 21, 74, 37}));
    AddControl(
        new RadioButton(this, kPerLength, 0, NumberedText(StringNo(3707)).Text(), IntRect{79, 21, 179, 37}));
    AddControl(
        new RadioButton(this, kPerArea, 0, NumberedText(StringNo(3708)).Text(), IntRect{185, 21, 273, 37}));
    AddControl(new Label(this, kToleranceLabel, kRightAligned, IntRect{13, 55, 59, 68}, u"0.001"));
    AddControl(new Label(this, kSlash, kCentred, IntRect{67, 55, 79, 68}, u"/"));
    auto* length = new EditBox(this, kBasisLength, 0, u"", IntRect{86, 50, 166, 72}, -1);
    AddControl(length);
    AddControl(new Label(this, kTimes, kCentred, IntRect{173, 55, 185, 68}, u"X"));
    auto* width = new EditBox(this, kBasisWidth, 0, u"", IntRect{192, 50, 272, 72}, -1);
    AddControl(width);
    AddControl(new PushButton(this, kBasisOk, kDefaultButton, NumberedText(StringNo(2159)).Text(),
                              IntRect{287, 9, 342, 32}));
    AddControl(
        new PushButton(this, kCancel, 0, NumberedText(StringNo(129)).Text(), IntRect{287, 34, 342, 57}));
    // The dialog's own showing of the lengths is no edit of the user's.
    length->SetMarkProgramText(1);
    width->SetMarkProgramText(1);
}

// Sets the controls from mWorking.kind: 1 enables the slash and length, 2 the X and width as well,
// and any other kind neither. Set mWorking.kind before calling.
void UnitBasisDialog::ShowKind() {
    const int16_t kind = mWorking.kind;
    const bool length = kind == 1 || kind == 2;
    const bool width = kind == 2;
    EnableControl(kSlash, length);
    EnableControl(kBasisLength, length);
    EnableControl(kTimes, width);
    EnableControl(kBasisWidth, width);
    // An edit the kind does not use is only emptied on screen. mWorking keeps the number, so going
    // from per length to no basis and back shows the same length again.
    if (length)
        SetControlDouble(kBasisLength, InchesToUnit(mWorking.length, -1), kLengthPrecision, kDefaultFormat,
                         kDefaultFormat);
    else
        SetControlText(kBasisLength, u"");
    if (width)
        SetControlDouble(kBasisWidth, InchesToUnit(mWorking.width, -1), kLengthPrecision, kDefaultFormat,
                         kDefaultFormat);
    else
        SetControlText(kBasisWidth, u"");
    UpdateOk();
}

// Reads the edits the kind uses into mWorking and sets OK to match. With no basis nothing is read
// and OK is enabled. A value that cannot be read leaves the former one in mWorking, which does no
// harm as OK is then disabled.
void UnitBasisDialog::UpdateOk() {
    bool ok = true;
    if (mWorking.kind == 1 || mWorking.kind == 2) {
        double value = 0;
        if (GetControlDouble(kBasisLength, &value))
            mWorking.length = UnitToInches(value, -1);
        else
            ok = false;
    }
    // An unreadable width disables OK whatever the length gave; a length failure is carried in ok
    // to the last line, so a good width cannot enable OK again.
    if (mWorking.kind == 2) {
        double value = 0;
        if (!GetControlDouble(kBasisWidth, &value)) {
            EnableControl(kBasisOk, false);
            return;
        }
        mWorking.width = UnitToInches(value, -1);
    }
    EnableControl(kBasisOk, ok);
}

void UnitBasisDialog::OnEvent(int32_t id, vekEvent& event) {
    // Mouse button events on the radios and OK are marked handled and go no further here; the work
    // is done on the click events below.
    if (event.reason == kEventMouseButton &&
        (id == kNoBasis || id == kPerLength || id == kPerArea || id == kBasisOk)) {
        event.handled = 1;
        return;
    }
    // The cast relies on the constructor having made an EditBox under this id; ids that are not
    // edits must not be passed.
    auto focusEdit = [this](int32_t edit) {
        if (auto* box = static_cast<EditBox*>(FindControl(edit))) {
            box->SetFocus();
            box->SelectAll();
        }
    };
    auto checked = [this](int32_t radio) {
        auto* button = static_cast<RadioButton*>(FindControl(radio));
        return button && button->IsChecked();
    };
    switch (id) {
    case kDialogId:
        if (event.reason == kEventDialogOpening) {
            // The tolerance is already in the drawing's unit, so unlike the lengths it is shown
            // without conversion.
            SetControlDouble(kToleranceLabel, mTolerance, kDefaultFormat, kDefaultFormat, kDefaultFormat);
            const int32_t radios[] = {kNoBasis, kPerLength, kPerArea};
            const int16_t kinds[] = {-1, 1, 2};
            // The two arrays run in step: radios[2] is per area and kinds[2] is 2. A kind outside
            // -1, 1 and 2 checks no radio, and then no branch below moves the focus.
            for (int i = 0; i < 3; ++i)
                if (auto* radio = static_cast<RadioButton*>(FindControl(radios[i])))
                    radio->SetCheck(mWorking.kind == kinds[i]);
            // Must come before the focus is set, so that the edit is enabled and filled when
            // focusEdit selects its text.
            ShowKind();
            if (checked(kNoBasis)) {
                if (DialogControl* radio = FindControl(kNoBasis))
                    radio->SetFocus();
            } else if (checked(kPerLength)) {
                focusEdit(kBasisLength);
            } else if (checked(kPerArea)) {
                focusEdit(kBasisWidth);
            }
            static_cast<DialogEvent&>(event).focusDone = 1;
            event.handled = 1;
        } else if (event.reason == kEventCloseRequest) {
            EndModal(0);
            event.handled = 1;
        }
        return;
    case kNoBasis:
    case kPerLength:
    case kPerArea:
        // Only a click that leaves the radio checked changes the kind.
        if (event.reason == kEventRadioClick && checked(id)) {
            mWorking.kind = id == kNoBasis ? -1 : id == kPerLength ? 1 : 2;
            ShowKind();
            if (id == kPerLength)
                focusEdit(kBasisLength);
            else if (id == kPerArea)
                focusEdit(kBasisWidth);
            event.handled = 1;
        }
        return;
    case kBasisLength:
    case kBasisWidth:
        if (event.reason == kEventTextChange) {
            DialogControl* edit = FindControl(id);
            // Text set by the program carries the flag: it is cleared here and nothing is read.
            // ShowKind calls UpdateOk itself once both edits are set, so the lengths are not read
            // halfway through. Typing finds the flag clear and is read at once.
            if (edit && edit->GetTextChangedFlag())
                edit->ClearTextChangedFlag();
            else
                UpdateOk();
            event.handled = 1;
        }
        return;
    case kBasisOk:
        if (event.reason == kEventButtonClick) {
            // The only write to the caller's basis. UpdateOk has already brought mWorking up to
            // date with the edits, so nothing is read again here.
            if (mTarget)
                *mTarget = mWorking;
            EndModal(1);
            event.handled = 1;
        }
        return;
    case kCancel:
        if (event.reason == kEventButtonClick) {
            // Cancel and the close request both end with 0, and mWorking is dropped with the
            // dialog.
            EndModal(0);
            event.handled = 1;
        }
        return;
    default:
        return;
    }
}
