// The area inquiry dialog.
#include "Dialogs/VerifyAreaDialog.h"

#include "Dialogs/DistanceDeltasDialog.h"
#include "Foundation/StringTable.h"
#include "UserIo/Buttons.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Shows three numbers with their unit texts under a caption in a modal dialog. ShowVerifyArea
// copies the caller's texts and values into the dialog's public fields and runs it. The labels are
// built with dummy texts, which Opened replaces from those fields when the opening event arrives.
// The control ids run without a gap, values 102 to 104 and units 105 to 107, and both the layout
// and Opened count on that.
constexpr int32_t kGroup = 101;
constexpr int32_t kFirstAreaValue = 102;
constexpr int32_t kFirstUnit = 105;

} // namespace

VerifyAreaDialog::VerifyAreaDialog(int32_t clientWord, ControlFlags style)
    : DialogBase(nullptr, NumberedText(2524).Text(), IntRect{0, 0, 167, 126}, style, clientWord,
                 u"Verify Area") {
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{46, 92, 121, 115}));
    AddControl(new GroupBox(this, kGroup, 0, IntRect{10, 11, 157, 84}, NumberedText(5096).Text()));
    const int tops[3] = {29, 46, 64};
    const char16_t* valueTexts[3] = {u"Val1", u"Val2", u"Val3"};
    const char16_t* unitTexts[3] = {u"Units1", u"Units2", u"Units3"};
    for (int i = 0; i < 3; ++i)
        AddControl(new Label(this, kFirstAreaValue + i, kRightAligned, IntRect{19, tops[i], 91, tops[i] + 13},
                             valueTexts[i]));
    for (int i = 0; i < 3; ++i)
        AddControl(
            new Label(this, kFirstUnit + i, 0, IntRect{103, tops[i], 149, tops[i] + 13}, unitTexts[i]));
    FinishLayout(0x10000000, nullptr);
}

void VerifyAreaDialog::Opened() {
    // Checks ids 101 to 107 up front, so the FindControl results below can be used without a null
    // test. If one is missing, the run ends with 0 before any text is set.
    for (int32_t id = kGroup; id <= kFirstUnit + 2; ++id) {
        if (!FindControl(id)) {
            EndModal(0);
            return;
        }
    }
    FindControl(kGroup)->SetText(caption.IsEmpty() ? u"* unknown *" : caption.Text());
    for (int i = 0; i < 3; ++i) {
        FindControl(kFirstAreaValue + i)
            ->SetDouble(values[i], kDefaultFormat, kDefaultFormat, kDefaultFormat);
        FindControl(kFirstUnit + i)->SetText(units[i].IsEmpty() ? u"???" : units[i].Text());
    }
}

void VerifyAreaDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kIdOk)
        VerifyDialog::OnOk(this, id, event);
    else if (id == kDialogId && event.reason == kEventDialogOpening)
        Opened();
}

int16_t ShowVerifyArea(const char16_t* caption, const char16_t* unit1, const char16_t* unit2,
                       const char16_t* unit3, const double* values) {
    if (!values)
        return 0;
    VerifyAreaDialog dialog(0, 1);
    // A null text becomes an empty one, because Opened tests for empty to choose the placeholder.
    dialog.caption = caption ? caption : u"";
    const char16_t* units[3] = {unit1, unit2, unit3};
    for (int i = 0; i < 3; ++i) {
        dialog.units[i] = units[i] ? units[i] : u"";
        dialog.values[i] = values[i];
    }
    return dialog.RunModal();
}
