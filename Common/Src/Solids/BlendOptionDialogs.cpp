// The Advanced Blend Options and Advanced Skin Options dialogs, built in code.
#include "Solids/BlendOptionDialogs.h"

#include "Foundation/StringTable.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/RectOps.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Builds two modal option dialogs in their constructors and moves values between public members
// and controls. The caller sets the box members before the dialog runs. The opening event copies
// them into the check boxes, and OK copies the controls back before ending with 1, while Cancel
// ends with 0. In the skin dialog, clicks on boxes 107 and 108 also write members while the dialog
// is still open. EditSkinOptions wraps the skin dialog and copies values out only after OK.
constexpr ControlFlags kVisibleBox = 0x10000000;

// The String is returned by value, so at the call sites it is a temporary that lives only to the
// end of the full expression; do not keep the result of its Text() in a variable.
String OptionText(uint32_t number) {
    return StringRef(number).GetString();
}

// A check box of the dialog at the rectangle, added to it.
CheckBox* AddOptionBox(DialogBase* dialog, int32_t id, uint32_t text, const IntRect& rect) {
    auto* box = new CheckBox(dialog, id, kVisibleBox, OptionText(text).Text(), rect);
    dialog->AddControl(box);
    return box;
}

// The two ids are the ones OnEvent tests in both dialogs, so a button given another id here would
// no longer close them.
void AddOkCancel(DialogBase* dialog, const IntRect& ok, const IntRect& cancel) {
    dialog->AddControl(new PushButton(dialog, kIdOk, kDefaultButton, OptionText(128).Text(), ok));
    dialog->AddControl(new PushButton(dialog, kIdCancel, 0, OptionText(129).Text(), cancel));
}

// A null box counts as unchecked, and the result is exactly 0 or 1, ready for the int16_t members.
int16_t Checked(const CheckBox* box) {
    return box && box->IsChecked() ? 1 : 0;
}

bool IsCancel(int32_t id, const vekEvent& event) {
    return id == kIdCancel && event.reason == kEventButtonClick;
}

} // namespace

// --- Advanced Blend Options ---

AdvancedBlendOptionsDialog::AdvancedBlendOptionsDialog(int16_t shortForm, SysObject* parent,
                                                       ControlFlags style)
    : DialogBase(parent, OptionText(shortForm ? 3107 : 2150).Text(), IntRect{0, 0, 260, 120}, style, 0,
                 u"Advanced Blend Options"),
      shortForm(shortForm) {
    FinishLayout(0x10000000, nullptr);
    // Rows are 20 high: 12 to 32, 32 to 52 and, in the full form, 52 to 72, which ends above the
    // buttons at 79.
    IntRect rect{12, 12, 248, 32};
    check102 = AddOptionBox(this, 102, 2148, rect);
    RectOffset(rect, 0, 20);
    check104 = AddOptionBox(this, 104, 3040, rect);
    RectOffset(rect, 0, 20);
    // In the short form check103 stays null, so OnEvent tests it before use and box103 keeps what
    // the caller put there.
    if (!shortForm) {
        check103 = AddOptionBox(this, 103, 2182, rect);
        RectOffset(rect, 0, 20);
    }
    AddOkCancel(this, IntRect{46, 79, 121, 102}, IntRect{138, 79, 213, 102});
}

void AdvancedBlendOptionsDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        check102->SetCheck(box102);
        check104->SetCheck(box104);
        if (check103)
            check103->SetCheck(box103);
        event.handled = 1;
    } else if (id == kIdOk && event.reason == kEventButtonClick) {
        box102 = Checked(check102);
        box104 = Checked(check104);
        if (check103)
            box103 = Checked(check103);
        // The members are stored before the dialog ends, so the caller finds them filled in once
        // the modal run returns.
        EndModal(1);
        event.handled = 1;
    } else if (IsCancel(id, event)) {
        EndModal(0);
        event.handled = 1;
    }
}

// --- Advanced Skin Options ---

AdvancedSkinOptionsDialog::AdvancedSkinOptionsDialog(int16_t shortForm, SysObject* parent, ControlFlags style)
    : DialogBase(parent, OptionText(3554).Text(), IntRect{0, 0, 218, shortForm ? 210 : 225}, style, 0,
                 u"Advanced Skin Options"),
      shortForm(shortForm) {
    // The same height as in the base constructor call, which runs before this body; change both
    // together. The full form is 15 taller, exactly the one extra check box row.
    const int32_t h = shortForm ? 210 : 225;
    FinishLayout(0x10000000, nullptr);
    AddControl(new GroupBox(this, 101, 0x800000, IntRect{4, 4, 214, h - 35}, OptionText(2146).Text()));
    IntRect rect{16, 19, 206, 34};
    // Each call moves the shared rect down one row, so the order of the calls sets the layout,
    // whatever the ids. Seven rows from 19 put the first number row at 124; six put it at 109.
    auto next = [&](int32_t id, uint32_t text) {
        CheckBox* box = AddOptionBox(this, id, text, rect);
        RectOffset(rect, 0, 15);
        return box;
    };
    if (!shortForm)
        check107 = next(107, 3555);
    check106 = next(106, 3556);
    check105 = next(105, 3557);
    check103 = next(103, 3558);
    check104 = next(104, 3559);
    check102 = next(102, 4701);
    check108 = next(108, 3980);
    // A number row reaches 6 below the 15-high rect, so it is 21 high and the rect then moves by
    // the same 21.
    auto numberRow = [&](int32_t labelId, uint32_t text, int32_t editId) {
        AddControl(new Label(this, labelId, 4,
                             IntRect{rect.left + 10, rect.top, rect.left + 90, rect.bottom + 6},
                             OptionText(text).Text()));
        auto* edit = new EditBox(this, editId, 0, u"0.0",
                                 IntRect{rect.left + 100, rect.top, rect.left + 180, rect.bottom + 6}, 0);
        AddControl(edit);
        RectOffset(rect, 0, 21);
        return edit;
    };
    edit109 = numberRow(110, 2117, 109);
    edit111 = numberRow(112, 2118, 111);
    AddOkCancel(this, IntRect{28, h - 27, 103, h - 4}, IntRect{115, h - 27, 190, h - 4});
}

// Gives null for an unknown id, and for 107 in the short form, where that box is not created.
CheckBox* AdvancedSkinOptionsDialog::Box(int32_t id) const {
    switch (id) {
    case 102:
        return check102;
    case 103:
        return check103;
    case 104:
        return check104;
    case 105:
        return check105;
    case 106:
        return check106;
    case 107:
        return check107;
    case 108:
        return check108;
    default:
        return nullptr;
    }
}

void AdvancedSkinOptionsDialog::EnableNumbers(bool on) {
    edit109->Enable(on);
    edit111->Enable(on);
}

// Reads the members and not the controls, which were unchecked when box 107 was checked.
void AdvancedSkinOptionsDialog::RestoreBoxes103And104() {
    check103->SetCheck(box103);
    check104->SetCheck(box104);
    check103->Enable(true);
    check104->Enable(true);
}

void AdvancedSkinOptionsDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        if (check107)
            check107->SetCheck(box107);
        // The two arrays pair up by index. Box 107 is left out because it may be null; the other
        // six exist in both forms.
        const int16_t values[] = {box102, box106, box105, box103, box104, box108};
        const int32_t ids[] = {102, 106, 105, 103, 104, 108};
        for (int i = 0; i < 6; ++i)
            Box(ids[i])->SetCheck(values[i]);
        edit109->SetDouble(firstNumber, -99, -99, -99);
        edit111->SetDouble(secondNumber, -99, -99, -99);
        EnableNumbers(box108 != 0);
        event.handled = 1;
    } else if (id == 107 && event.reason == kEventCheckClick) {
        if (!check107 || !check107->IsChecked()) {
            RestoreBoxes103And104();
        } else {
            // Must be read before the unchecking below, or both would be stored as 0. With 103
            // checked and 104 not, 1 and 0 are kept and come back when 107 is unchecked.
            box103 = Checked(check103);
            box104 = Checked(check104);
            check103->Uncheck();
            check104->Uncheck();
            check103->Enable(false);
            check104->Enable(false);
        }
        event.handled = 1;
    } else if (id == 108 && event.reason == kEventCheckClick) {
        // The member changes on the click, even if Cancel follows; EditSkinOptions ignores it then
        // because it returns before copying.
        box108 = Checked(check108);
        EnableNumbers(box108 != 0);
        event.handled = 1;
    } else if (id == kIdOk && event.reason == kEventButtonClick) {
        box107 = check107 ? Checked(check107) : 0;
        box106 = Checked(check106);
        box102 = Checked(check102);
        box105 = Checked(check105);
        box108 = Checked(check108);
        // With box 108 off the numbers keep the values they had at opening, and anything typed
        // before it was switched off is dropped.
        if (box108) {
            edit109->GetDouble(&firstNumber);
            edit111->GetDouble(&secondNumber);
        }
        // While 107 is checked the controls of 103 and 104 do not show the user's choice, so the
        // members keep the values stored earlier.
        if (box107 == 0) {
            box103 = Checked(check103);
            box104 = Checked(check104);
        }
        EndModal(1);
        event.handled = 1;
    } else if (IsCancel(id, event)) {
        EndModal(0);
        event.handled = 1;
    }
}

void EditSkinOptions(SkinOptionValues& v, bool fullForm, bool showPerpendicular) {
    // The constructor takes the short form flag, the opposite of fullForm.
    AdvancedSkinOptionsDialog dialog(fullForm ? 0 : 1, nullptr, 1);
    dialog.box103 = v.arcLength;
    dialog.box104 = v.noTwist;
    dialog.box105 = v.align;
    dialog.box106 = v.simplify;
    dialog.box108 = v.anglesOn;
    dialog.firstNumber = v.angle1;
    dialog.secondNumber = v.angle2;
    if (fullForm) {
        dialog.box102 = showPerpendicular ? v.perpendicular : 0;
        dialog.box107 = v.closed;
    }
    // On Cancel the caller's values stay as they were, since only the dialog's own copies have
    // changed.
    if (!dialog.RunModal())
        return;
    v.arcLength = dialog.box103;
    v.noTwist = dialog.box104;
    v.align = dialog.box105;
    v.simplify = dialog.box106;
    v.anglesOn = dialog.box108;
    v.angle1 = dialog.firstNumber;
    v.angle2 = dialog.secondNumber;
    if (fullForm) {
        v.perpendicular = dialog.box102;
        v.closed = dialog.box107;
    }
}
