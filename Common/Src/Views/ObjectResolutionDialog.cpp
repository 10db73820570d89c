// The "Object Resolution" dialog.
#include "Views/ObjectResolutionDialog.h"

#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

#include <utility>

namespace {

// Lets a check box show a third, indeterminate state, which stands for entities whose values
// differ.
constexpr ControlFlags kThreeState = 0x1;
constexpr const char16_t* kResolutionSection = u"Object Resolution";

constexpr int32_t kLevelGroup = 101;
// The level buttons from the top down, and the level each stands for.
constexpr int32_t kLevelButtons[5] = {102, 103, 104, 105, 106};
constexpr int16_t kLevelOfButton[5] = {4, 5, 3, 2, 1};
constexpr uint32_t kLevelTexts[5] = {3007, 3008, 3009, 3010, 3011};
// The numbers from here to kOverrideBox must stay consecutive and belong to surface controls only,
// because OnOpen hides them as one range. kCurveBox lies outside the range and is shown or hidden
// by itself.
constexpr int32_t kCountGroup = 111;
constexpr int32_t kULabel = 112;
constexpr int32_t kUEdit = 113;
constexpr int32_t kVLabel = 114;
constexpr int32_t kVEdit = 115;
constexpr int32_t kKeepEqual = 116;
constexpr int32_t kStyleBox = 117;
constexpr int32_t kOverrideBox = 118;
constexpr int32_t kCurveBox = 119;

} // namespace

// Only lays out the controls. The values arrive afterwards through the Add methods and reach the
// controls when the opening event runs OnOpen.
ObjectResolutionDialog::ObjectResolutionDialog()
    : DialogBase(nullptr, NumberedText(3006).Text(), IntRect{50, 50, 363, 200}, kModal | kDialogNoOwner, 0,
                 kResolutionSection) {
    AddControl(new GroupBox(this, kLevelGroup, 0, IntRect{4, 3, 126, 147}, NumberedText(2111).Text()));
    for (int i = 0; i < 5; ++i) {
        // The buttons stand 23 pixels apart, with tops at 22, 45, 68, 91 and 114.
        const int32_t top = 22 + 23 * i;
        AddControl(new RadioButton(this, kLevelButtons[i], 0, NumberedText(kLevelTexts[i]).Text(),
                                   IntRect{14, top, 120, top + 17}));
    }
    AddControl(new GroupBox(this, kCountGroup, 0, IntRect{134, 3, 226, 90}, NumberedText(3012).Text()));
    AddControl(new Label(this, kULabel, 0, IntRect{140, 23, 176, 36}, NumberedText(3013).Text()));
    AddControl(new EditBox(this, kUEdit, 0, u"", IntRect{178, 19, 220, 40}, 0));
    AddControl(new Label(this, kVLabel, 0, IntRect{140, 46, 176, 59}, NumberedText(3014).Text()));
    AddControl(new EditBox(this, kVEdit, 0, u"", IntRect{178, 42, 220, 63}, 0));
    AddControl(new CheckBox(this, kKeepEqual, 0, NumberedText(3015).Text(), IntRect{140, 67, 224, 84}));
    AddControl(
        new CheckBox(this, kStyleBox, kThreeState, NumberedText(3016).Text(), IntRect{134, 94, 309, 111}));
    AddControl(new CheckBox(this, kOverrideBox, kThreeState, NumberedText(4063).Text(),
                            IntRect{134, 113, 309, 130}));
    AddControl(
        new CheckBox(this, kCurveBox, kThreeState, NumberedText(4388).Text(), IntRect{134, 132, 309, 149}));
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{234, 6, 309, 29}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{234, 35, 309, 58}));
    FinishLayout(0, nullptr);
}

// Marks that there are surfaces, without which OnOpen hides the count fields and their boxes and
// the ForceUV setting is neither read nor written. The flags are stored as 1 and 0 so that they
// share the MultiValue type of the counts.
void ObjectResolutionDialog::AddSurfaceValues(int16_t uCount, int16_t vCount, bool style, bool overrideMark) {
    mSurfaces = true;
    mU.Add(uCount);
    mV.Add(vCount);
    mStyle.Add(style ? 1 : 0);
    mOverride.Add(overrideMark ? 1 : 0);
}

// An unchanged value is answered with the base, and so is one to which no entity contributed.
// GetChanged overwrites it only when it has a new value to report.
int16_t ObjectResolutionDialog::Changed(MultiValue<int16_t>& value, bool* changed) {
    int16_t out = value.base;
    const bool differs = value.count > 0 && value.GetChanged(&out);
    if (changed)
        *changed = differs;
    return out;
}

// The -1 that OnOpen stores for a mixed level must be tested before the clamp, which would turn it
// into 1. Otherwise 0 becomes 1 and 7 becomes 5.
int ObjectResolutionDialog::GetLevel(bool* changed) {
    const int16_t level = Changed(mLevel, changed);
    if (level == -1)
        return -1;
    return level >= 6 ? 5 : level <= 0 ? 1 : level;
}

void ObjectResolutionDialog::OnEvent(int32_t id, vekEvent& event) {
    if (event.group == kGroupDialog) {
        if (event.reason == kEventDialogOpening)
            OnOpen();
        return;
    }
    if (event.reason == kEventRadioClick) {
        // The level buttons form one group: the clicked one is the level.
        for (int i = 0; i < 5; ++i)
            if (auto* button = static_cast<RadioButton*>(FindControl(kLevelButtons[i])))
                button->SetCheck(id == kLevelButtons[i]);
        return;
    }
    if ((id == kUEdit || id == kVEdit) && event.reason == kEventTextChange) {
        OnCount(id);
        return;
    }
    if (id == kKeepEqual && event.reason == kEventCheckClick) {
        OnKeepEqual();
        return;
    }
    if ((id == kStyleBox || id == kOverrideBox || id == kCurveBox) && event.reason == kEventCheckClick) {
        // A click on an indeterminate box makes it a plain two-state box.
        auto* box = static_cast<CheckBox*>(FindControl(id));
        if (box && box->IsIndeterminate())
            box->SetCheck(1);
        return;
    }
    if (id == kIdOk && event.group == kGroupButton && event.reason == kEventButtonClick) {
        // The boxes and level buttons are read only here, while the counts are taken over as they
        // are typed. It has to happen before EndModal so that the getters see the final state.
        ReadBoxes();
        // Without surfaces the box is hidden and was not loaded from the settings, so writing it
        // would replace the stored choice with a meaningless one.
        if (mSurfaces) {
            auto* keep = static_cast<CheckBox*>(FindControl(kKeepEqual));
            IniPutBool(kResolutionSection, u"ForceUV", keep && keep->IsChecked(), GetSettingsFile().Text());
        }
        EndModal(1);
        event.handled = 1;
    }
}

void ObjectResolutionDialog::OnOpen() {
    for (int i = 0; i < 5; ++i)
        if (auto* button = static_cast<RadioButton*>(FindControl(kLevelButtons[i])))
            button->SetCheck(!mLevel.mixed && mLevel.count > 0 && mLevel.current == kLevelOfButton[i]);
    // No button stands for -1, so a level the user leaves alone comes out of GetLevel as -1
    // instead of as the level of one of the entities.
    if (mLevel.mixed)
        mLevel.base = mLevel.current = -1;
    auto showBox = [this](int32_t id, const MultiValue<int16_t>& value) {
        // A mixed value is shown as -1, the indeterminate state, which ReadBoxes later skips.
        if (auto* box = static_cast<CheckBox*>(FindControl(id)))
            box->SetCheck(value.mixed ? -1 : value.current);
    };
    // The curve box appears only when at least one curve reported its flag.
    if (DialogControl* curve = FindControl(kCurveBox))
        curve->Show(mCurveFlag.count > 0);
    showBox(kCurveBox, mCurveFlag);
    if (!mSurfaces) {
        for (int32_t id = kCountGroup; id <= kOverrideBox; ++id)
            if (DialogControl* control = FindControl(id))
                control->Show(false);
    } else {
        mKeepEqual = IniGetBool(kResolutionSection, u"ForceUV", 0, GetSettingsFile().Text());
        if (auto* keep = static_cast<CheckBox*>(FindControl(kKeepEqual)))
            keep->SetCheck(mKeepEqual ? 1 : 0);
        for (auto [id, value] : {std::pair<int32_t, MultiValue<int16_t>*>{kUEdit, &mU}, {kVEdit, &mV}}) {
            DialogControl* edit = FindControl(id);
            if (!edit)
                continue;
            // Marking is switched on before the first text is set, so that OnCount can tell the
            // dialog's own text from typing. Without it, opening the dialog would count as an
            // edit.
            edit->SetMarkProgramText(1);
            if (value->mixed)
                edit->SetTextMarked(u"");
            else
                edit->SetTextLong(value->current);
        }
        showBox(kStyleBox, mStyle);
        showBox(kOverrideBox, mOverride);
    }
}

void ObjectResolutionDialog::OnCount(int32_t id) {
    DialogControl* edit = FindControl(id);
    if (!edit)
        return;
    // The dialog's own setting of a field is no edit of the user's.
    if (edit->GetTextChangedFlag()) {
        edit->ClearTextChangedFlag();
        return;
    }
    int32_t number = 0;
    // Text that gives no number is taken as 0.
    if (!edit->GetLong(&number))
        number = 0;
    MultiValue<int16_t>& value = id == kUEdit ? mU : mV;
    value.Choose(static_cast<int16_t>(number));
    mLastCount = id;
    if (!mKeepEqual)
        return;
    const int32_t otherId = id == kUEdit ? kVEdit : kUEdit;
    MultiValue<int16_t>& other = id == kUEdit ? mV : mU;
    // Both values are chosen, not just the text copied, because the results are read from mU and
    // mV. Typing 12 in the U field with the box checked makes both counts 12.
    other.Choose(static_cast<int16_t>(number));
    if (DialogControl* otherEdit = FindControl(otherId))
        otherEdit->SetTextLong(number);
}

void ObjectResolutionDialog::OnKeepEqual() {
    auto* keep = static_cast<CheckBox*>(FindControl(kKeepEqual));
    mKeepEqual = keep && keep->IsChecked();
    // Nothing is copied when the counts already agree.
    if (!mKeepEqual || (!mU.mixed && !mV.mixed && mU.current == mV.current))
        return;
    // The field edited last wins.
    const int32_t from = mLastCount == kVEdit ? kVEdit : kUEdit;
    MultiValue<int16_t>& source = from == kUEdit ? mU : mV;
    // A mixed source has no single number to hand over, so both fields stay as they are until one
    // is typed.
    if (source.mixed)
        return;
    MultiValue<int16_t>& target = from == kUEdit ? mV : mU;
    target.Choose(source.current);
    if (DialogControl* edit = FindControl(from == kUEdit ? kVEdit : kUEdit))
        edit->SetTextLong(source.current);
}

void ObjectResolutionDialog::ReadBoxes() {
    // The checked level button is the level.
    for (int i = 0; i < 5; ++i) {
        auto* button = static_cast<RadioButton*>(FindControl(kLevelButtons[i]));
        // At most one button is checked, and none when a mixed level was left alone, in which case
        // no level is chosen.
        if (button && button->IsChecked() && mLevel.count > 0)
            mLevel.Choose(kLevelOfButton[i]);
    }
    const std::pair<int32_t, MultiValue<int16_t>*> boxes[3] = {
        {kStyleBox, &mStyle}, {kOverrideBox, &mOverride}, {kCurveBox, &mCurveFlag}};
    for (const auto& [id, value] : boxes) {
        auto* box = static_cast<CheckBox*>(FindControl(id));
        // An indeterminate box was not clicked, so its entities keep their differing values.
        if (box && value->count > 0 && !box->IsIndeterminate())
            value->Choose(box->IsChecked() ? 1 : 0);
    }
}
