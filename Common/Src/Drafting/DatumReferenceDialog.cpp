// The Datum Reference dialog: three radios choose the datum, three more its kind; the letter edits and
// modifier combos show the chosen datum. Invalid letters are never reported in words: OK stays disabled.
#include "Drafting/DatumReferenceDialog.h"

#include "Drafting/GdtFramePanes.h"
#include "Foundation/StringTable.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/Buttons.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Edits a private copy of three datums and writes it back only on OK. The constructor fills
// mWorking, the datum radios set mCurrent, and each edit goes straight into mWorking[mCurrent], so
// changing datum needs no saving step. ShowKind and ShowDatum carry that entry to the controls,
// and UpdateOk checks the letters after each change of datum, kind or letter. The id arrays are
// indexed by datum or kind number, so their order matters.
constexpr int32_t kDatumRadios[] = {102, 103, 104};
constexpr int32_t kKindRadios[] = {106, 107, 108};
// Runs parallel to kKindRadios: 106 stores -1 for an unused datum, 107 stores 1 for a single
// letter field, and 108 stores 2 for both letter fields.
constexpr int16_t kDatumKinds[] = {-1, 1, 2};
constexpr int32_t kLetter = 109;
constexpr int32_t kModifier = 110;
constexpr int32_t kDash = 111;
constexpr int32_t kSecondLetter = 112;
constexpr int32_t kSecondModifier = 113;
constexpr int32_t kOk = 97;
constexpr ControlFlags kGroupStart = 0x20000000;

// Sets all three radios, not just the chosen one, so the other two are cleared. An id without a
// control is passed over.
void Check(DialogBase& dialog, const int32_t (&ids)[3], int chosen) {
    for (int i = 0; i < 3; ++i)
        if (auto* radio = static_cast<RadioButton*>(dialog.FindControl(ids[i])))
            radio->SetCheck(i == chosen);
}

bool IsChecked(DialogBase& dialog, int32_t id) {
    auto* radio = static_cast<RadioButton*>(dialog.FindControl(id));
    return radio && radio->IsChecked();
}

} // namespace

DatumReferenceDialog::DatumReferenceDialog(SysObject* owner, GdtDatumRef* datums, int32_t toolkitArgument,
                                           ControlFlags style)
    : DialogBase(owner, NumberedText(StringNo(3694)).Text(), IntRect{0, 0, 406, 87},
                 style | (owner ? 0 : kDialogNoOwner), toolkitArgument, u"Datum Reference"),
      mTarget(datums) {
    // With no datums given, the working copy keeps its default values and OK has nothing to write
    // back.
    if (datums)
        for (int i = 0; i < 3; ++i)
            mWorking[i] = datums[i];
    // The controls need the window as their parent, so without one none are made.
    if (!Window())
        return;
    AddControl(
        new GroupBox(this, 101, kGroupFlags, IntRect{2, 3, 91, 84}, NumberedText(StringNo(3686)).Text()));
    AddControl(new RadioButton(this, 102, kGroupStart, NumberedText(StringNo(3687)).Text(),
                               IntRect{10, 21, 85, 37}));
    AddControl(new RadioButton(this, 103, 0, NumberedText(StringNo(3688)).Text(), IntRect{10, 40, 85, 56}));
    AddControl(new RadioButton(this, 104, 0, NumberedText(StringNo(3689)).Text(), IntRect{10, 59, 85, 76}));
    AddControl(
        new GroupBox(this, 105, kGroupFlags, IntRect{97, 3, 342, 42}, NumberedText(StringNo(3690)).Text()));
    AddControl(new RadioButton(this, 106, kGroupStart, NumberedText(StringNo(3691)).Text(),
                               IntRect{106, 19, 155, 35}));
    AddControl(new RadioButton(this, 107, 0, NumberedText(StringNo(3692)).Text(), IntRect{161, 19, 230, 35}));
    AddControl(new RadioButton(this, 108, 0, NumberedText(StringNo(3693)).Text(), IntRect{239, 19, 340, 35}));
    auto* letter = new EditBox(this, kLetter, kGroupStart, u"", IntRect{108, 51, 157, 74}, -1);
    AddControl(letter);
    AddControl(new MaterialModifierCombo(this, kModifier, IntRect{166, 50, 204, 350}));
    AddControl(new Label(this, kDash, kCentred, IntRect{215, 56, 227, 69}, u"-"));
    auto* second = new EditBox(this, kSecondLetter, 0, u"", IntRect{237, 51, 287, 74}, -1);
    AddControl(second);
    AddControl(new MaterialModifierCombo(this, kSecondModifier, IntRect{296, 50, 334, 350}));
    AddControl(new PushButton(this, kOk, kDefaultButton, NumberedText(StringNo(2159)).Text(),
                              IntRect{348, 9, 403, 32}));
    // The dialog's own showing of the letters is no edit of the user's.
    letter->SetMarkProgramText(1);
    second->SetMarkProgramText(1);
}

// A kind outside kDatumKinds leaves all three radios clear. It ends by showing the rest of the
// datum, so a caller that changes mCurrent needs no separate ShowDatum.
void DatumReferenceDialog::ShowKind() {
    const int16_t kind = mWorking[mCurrent].kind;
    for (int i = 0; i < 3; ++i)
        if (auto* radio = static_cast<RadioButton*>(FindControl(kKindRadios[i])))
            radio->SetCheck(kind == kDatumKinds[i]);
    ShowDatum();
}

void DatumReferenceDialog::ShowDatum() {
    const GdtDatumRef& datum = mWorking[mCurrent];
    const bool used = datum.kind == 1 || datum.kind == 2;
    const bool common = datum.kind == 2;
    // Only the field is blanked for an unused datum; the letter stays in mWorking. The same holds
    // for the second letter, so going from kind 2 to 1 and back shows it again.
    SetControlText(kLetter, used ? datum.letter.Text() : u"");
    EnableControl(kLetter, used);
    static_cast<MaterialModifierCombo*>(FindControl(kModifier))->SelectCode(datum.modifier);
    EnableControl(kModifier, used);
    EnableControl(kDash, common);
    SetControlText(kSecondLetter, common ? datum.secondLetter.Text() : u"");
    EnableControl(kSecondLetter, common);
    static_cast<MaterialModifierCombo*>(FindControl(kSecondModifier))->SelectCode(datum.secondModifier);
    EnableControl(kSecondModifier, common);
    // Datums are filled in order: the second needs the first in use, the third needs both. With
    // kinds {1, -1, 1} radio 103 is enabled and 104 is not, though the third datum keeps its kind.
    EnableControl(103, mWorking[0].kind != -1);
    EnableControl(104, mWorking[0].kind != -1 && mWorking[1].kind != -1);
}

// Checks the datums in order up to the first unused one. Kinds {1, -1, 1} test only the first
// datum's letters, and with the first unused OK is enabled at once. The second letter counts only
// for kind 2, so a stale one left from an earlier choice does not block OK.
void DatumReferenceDialog::UpdateOk() {
    for (const GdtDatumRef& datum : mWorking) {
        if (datum.kind == -1)
            break;
        if (datum.kind != 1 && datum.kind != 2)
            continue;
        if (!IsDatumLetters(datum.letter) || (datum.kind == 2 && !IsDatumLetters(datum.secondLetter))) {
            EnableControl(kOk, false);
            return;
        }
    }
    EnableControl(kOk, true);
}

void DatumReferenceDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId) {
        // The controls get their first contents here, from datum 0, since the constructor makes
        // them with empty letters and no radio checked.
        if (event.reason == kEventDialogOpening) {
            Check(*this, kDatumRadios, mCurrent);
            ShowKind();
            UpdateOk();
            event.handled = 1;
        } else if (event.reason == kEventCloseRequest) {
            // Ends with 0 and leaves the caller's datums untouched; OK ends with 1.
            EndModal(0);
            event.handled = 1;
        }
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (id == kDatumRadios[i] && event.reason == kEventRadioClick) {
            // Only a radio that is now checked may change the state; a click event from one that
            // is not is marked handled and otherwise ignored.
            if (IsChecked(*this, id)) {
                mCurrent = int16_t(i);
                ShowKind();
                UpdateOk();
            }
            event.handled = 1;
            return;
        }
        if (id == kKindRadios[i] && event.reason == kEventRadioClick) {
            if (IsChecked(*this, id)) {
                mWorking[mCurrent].kind = kDatumKinds[i];
                // The kind radios already show the choice, so ShowKind is not needed, but the
                // letter fields and the datum radios depend on the kind and must be refreshed.
                ShowDatum();
                UpdateOk();
            }
            event.handled = 1;
            return;
        }
    }
    if ((id == kLetter || id == kSecondLetter) && event.reason == kEventTextChange) {
        DialogControl* edit = FindControl(id);
        // The flag marks text set by ShowDatum. Storing that text would wipe the kept letter
        // whenever a field is blanked for display, so the flag is only cleared, and the next
        // change by the user is stored.
        if (edit && edit->GetTextChangedFlag()) {
            edit->ClearTextChangedFlag();
        } else if (edit) {
            String text;
            edit->GetText(text);
            (id == kLetter ? mWorking[mCurrent].letter : mWorking[mCurrent].secondLetter) = text;
            UpdateOk();
        }
        event.handled = 1;
        return;
    }
    if ((id == kModifier || id == kSecondModifier) && event.reason == kEventListSelChange) {
        // UpdateOk is not called because it looks at kinds and letters only, not at modifiers.
        const int16_t code = static_cast<MaterialModifierCombo*>(FindControl(id))->GetCode();
        (id == kModifier ? mWorking[mCurrent].modifier : mWorking[mCurrent].secondModifier) = code;
        event.handled = 1;
        return;
    }
    if (id == kOk && event.reason == kEventButtonClick) {
        // All three datums are copied, including letters that the current kind hides. Without a
        // target the dialog still ends with 1.
        if (mTarget)
            for (int i = 0; i < 3; ++i)
                mTarget[i] = mWorking[i];
        EndModal(1);
        event.handled = 1;
    }
}
