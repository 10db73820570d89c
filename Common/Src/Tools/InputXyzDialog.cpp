// The Input XYZ dialog.
#include "Tools/InputXyzDialog.h"

#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// These ids are the link between the constructor, which creates the controls, and OnEvent and
// Accept, which fill and read the fields by id. Position i in kFieldIds goes with position i in
// mValues, so the order must stay x, y, z.
constexpr int32_t kGroupId = 101;
constexpr int32_t kFieldIds[3] = {102, 103, 104};
constexpr int32_t kMessageId = 105;
// A coordinate that does not evaluate: the text and the caption of its warning.
constexpr uint32_t kUnreadableText = StringNo(5920);
constexpr uint32_t kUnreadableCaption = StringNo(2388);

} // namespace

// The fields are created empty; OnEvent puts the numbers in when the dialog opens. The pointers
// are kept, not the values, so the three doubles must outlive the dialog.
InputXyzDialog::InputXyzDialog(const String& message, double* x, double* y, double* z)
    : DialogBase(nullptr, NumberedText(StringNo(2711)).Text(), IntRect{302, 97, 475, 223},
                 kModal | kDialogNoOwner, 0, u"Input XYZ"),
      mMessage(message), mValues{x, y, z} {
    if (!Window())
        return;
    AddControl(new DialogControl(this, kKindGroupBox, kGroupId, kStyleContainer,
                                 SYS_CreateGroupBox(Window(), kGroupId, IntRect{4, 4, 107, 93},
                                                    NumberedText(StringNo(2271)).Text(), 0)));
    const uint32_t captions[3] = {StringNo(2521), StringNo(2522), StringNo(2523)};
    const IntRect labels[3] = {{13, 24, 31, 37}, {13, 46, 31, 59}, {13, 69, 31, 82}};
    const IntRect fields[3] = {{40, 21, 98, 40}, {40, 43, 98, 63}, {40, 66, 98, 85}};
    // Label, caption, field and id of a coordinate share one index, so the arrays must keep the
    // same order and length.
    for (int i = 0; i < 3; ++i) {
        AddControl(new Label(this, -1, 0, labels[i], NumberedText(captions[i]).Text()));
        AddControl(new EditBox(this, kFieldIds[i], 0, u"", fields[i], -1));
    }
    AddControl(new PushButton(this, kIdOk, kDefaultButton, NumberedText(StringNo(128)).Text(),
                              IntRect{115, 11, 169, 34}));
    AddControl(
        new PushButton(this, kIdCancel, 0, NumberedText(StringNo(129)).Text(), IntRect{115, 38, 169, 61}));
    AddControl(new DialogControl(this, kKindGroupBox, -1, 0,
                                 SYS_CreateGroupBox(Window(), -1, IntRect{4, 97, 169, 121}, u"", 0)));
    AddControl(new Label(this, kMessageId, 0, IntRect{10, 103, 163, 116}, mMessage.Text()));
    CenterOver(nullptr);
    SetAutoPlace();
    FinishLayout(0, nullptr);
}

// Works in two passes: what was typed goes into a local array first, and the caller's values
// change only once all three have evaluated. If x and y read but z does not, x and y keep their
// old values too.
bool InputXyzDialog::Accept() {
    double typed[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (!GetControlDouble(kFieldIds[i], &typed[i])) {
            MessageBox(1, NumberedText(kUnreadableText).Text(), NumberedText(kUnreadableCaption).Text());
            // The cast holds because the constructor creates each of these ids as an EditBox. With
            // several unreadable fields, the first in x, y, z order gets the focus.
            if (auto* field = static_cast<EditBox*>(FindControl(kFieldIds[i]))) {
                field->SetFocus();
                field->SelectAll();
            }
            return false;
        }
    }
    // A coordinate may have a null pointer: OnEvent shows 0 for it, and what is typed there is
    // dropped.
    for (int i = 0; i < 3; ++i)
        if (mValues[i])
            *mValues[i] = typed[i];
    return true;
}

void InputXyzDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        for (int i = 0; i < 3; ++i)
            SetControlDouble(kFieldIds[i], mValues[i] ? *mValues[i] : 0.0, kDefaultFormat, kDefaultFormat,
                             kDefaultFormat);
        return;
    }
    if (event.reason != kEventButtonClick)
        return;
    if (id == kIdOk) {
        // A coordinate that does not read keeps the dialog open rather than taking a stale value.
        if (Accept())
            EndModal(1);
        event.handled = 1;
    } else if (id == kIdCancel) {
        EndModal(0);
        event.handled = 1;
    }
}

int16_t RunInputXyzDialog(const String& message, double* x, double* y, double* z) {
    InputXyzDialog dialog(message, x, y, z);
    return dialog.RunModal() == 1 ? 1 : 0;
}

// The outputs are zeroed before the dialog opens, so after Cancel they hold 0 and not what the
// caller had in them. A null pointer returns 0 before anything is touched. In a drawing whose unit
// is the millimetre, 25.4 typed for x comes back as 1.
int16_t InputTypedPoint(double* x, double* y, double* z) {
    if (!x || !y || !z)
        return 0;
    String unit;
    GetUnitName(GetDrawingUnit(), 1, unit, true);
    String message = NumberedText(StringNo(1584));
    message.Append(u" ");
    message.Append(unit.Text());
    *x = *y = *z = 0.0;
    if (RunInputXyzDialog(message, x, y, z) != 1)
        return 0;
    *x = UnitToInches(*x, -1);
    *y = UnitToInches(*y, -1);
    *z = UnitToInches(*z, -1);
    return 1;
}
