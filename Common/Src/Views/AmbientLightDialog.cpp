// The Ambient Light Settings dialog.
#include "Views/AmbientLightDialog.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Platform/SysDraw.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/SliderControl.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

#include <algorithm>

namespace {

constexpr ControlFlags kEtchedLine = 0x2;

constexpr int32_t kNamedColours = 101;
// Edits and sliders are listed in the order red, green, blue, so one index serves both arrays,
// Component and mChangedBySlider.
constexpr int32_t kEdits[3] = {103, 106, 109};
constexpr int32_t kSliders[3] = {104, 107, 110};
constexpr int32_t kIntensityEdit = 112;
constexpr int32_t kIntensitySlider = 113;
// The intensity pair takes the slot after the three colour components in mChangedBySlider.
constexpr int kIntensityIndex = 3;
// The swatch is not a control: the dialog paints it itself and invalidates this rectangle when the
// colour changes.
constexpr IntRect kSwatch{231, 48, 291, 113};

// Returns a reference, so callers can write through it. Any index other than 0 or 1 means blue.
uint8_t& Component(RgbColor& color, int index) {
    return index == 0 ? color.red : index == 1 ? color.green : color.blue;
}

// Answers -1 for an id that is not in the list, which OnEvent uses to tell component controls from
// the rest.
int ComponentOfId(int32_t id, const int32_t (&ids)[3]) {
    for (int i = 0; i < 3; ++i)
        if (ids[i] == id)
            return i;
    return -1;
}

SliderControl* MakeComponentSlider(DialogBase* dialog, int32_t id, const IntRect& rect) {
    auto* slider = new SliderControl(dialog, id, 0, rect);
    // The slider's events carry its real value: the same numbers as its positions.
    slider->SetRealRange(0.0, 255.0, 255, 0);
    slider->SetRange(0, 255, 0);
    // Eight page steps of 32 cross the whole range, and a line step moves an eighth of a page.
    slider->SetLineStep(4);
    slider->SetPageStep(32);
    return slider;
}

} // namespace

// The two pointers are kept for the life of the dialog, so their targets must outlive it. They are
// written only when OK is pressed.
AmbientLightDialog::AmbientLightDialog(RgbColor* color, double* intensity, SysObject* owner,
                                       ControlFlags flags)
    : DialogBase(owner, NumberedText(2752).Text(), IntRect{50, 50, 444, 207},
                 flags | kModal | (owner ? 0 : kDialogNoOwner), 0, u"Ambient Light Settings"),
      mColor(color), mIntensity(intensity) {
    AddControl(new GroupBox(this, -1, 0, IntRect{4, 3, 302, 153}, NumberedText(2336).Text()));
    AddControl(new ComboBox(this, kNamedColours, 0, IntRect{11, 19, 294, 192}));
    const uint32_t labels[3] = {548, 549, 550};
    const int32_t labelIds[3] = {102, 105, 108};
    for (int i = 0; i < 3; ++i) {
        // The tops come out as 48, 72 and 95; the last row sits one unit higher to line up with
        // its slider.
        const int32_t top = 48 + 24 * i - (i == 2 ? 1 : 0);
        AddControl(
            new Label(this, labelIds[i], 0, IntRect{11, top, 59, top + 13}, NumberedText(labels[i]).Text()));
    }
    // The edits start empty and are filled by OnOpen.
    AddControl(new EditBox(this, kEdits[0], 0, u"", IntRect{68, 45, 115, 64}, -1));
    AddControl(MakeComponentSlider(this, kSliders[0], IntRect{121, 48, 224, 66}));
    AddControl(new EditBox(this, kEdits[1], 0, u"", IntRect{68, 69, 115, 89}, -1));
    AddControl(MakeComponentSlider(this, kSliders[1], IntRect{121, 72, 224, 90}));
    AddControl(new EditBox(this, kEdits[2], 0, u"", IntRect{68, 92, 115, 111}, -1));
    AddControl(MakeComponentSlider(this, kSliders[2], IntRect{121, 95, 224, 113}));
    AddControl(new BoxControl(this, -1, kEtchedLine, IntRect{4, 118, 302, 120}));
    AddControl(new Label(this, 111, 0, IntRect{11, 129, 59, 142}, NumberedText(2418).Text()));
    AddControl(new NumberEdit(this, kIntensityEdit, 0, 0.0, IntRect{68, 126, 115, 145}, -1));
    auto* intensitySlider = new SliderControl(this, kIntensitySlider, 0, IntRect{121, 129, 294, 147});
    intensitySlider->SetRealRange(0.0, 1.0, 100, 0);
    // Twenty line steps or five page steps cross the range from 0 to 1.
    intensitySlider->SetLineStepReal(0.05);
    intensitySlider->SetPageStepReal(0.2);
    AddControl(intensitySlider);
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{315, 9, 390, 32}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{315, 40, 390, 63}));
    // Called once all controls have been added.
    FinishLayout(0, nullptr);
}

void AmbientLightDialog::OnEvent(int32_t id, vekEvent& event) {
    // The dialog's own events end here, so the branches below see only events from controls.
    if (event.group == kGroupDialog) {
        if (event.reason == kEventDialogOpening) {
            OnOpen(static_cast<DialogEvent&>(event));
        } else if (event.reason == kEventPaint) {
            PaintSwatch();
            event.handled = 1;
        }
        return;
    }
    if (id == kNamedColours && event.reason == kEventListSelChange) {
        OnNamedColour();
        return;
    }
    const int edit = ComponentOfId(id, kEdits);
    if (edit >= 0 && event.reason == kEventTextChange) {
        OnComponentEdit(edit);
        event.handled = 1;
        return;
    }
    const int slider = ComponentOfId(id, kSliders);
    // The cast to the slider event is valid only after both the id and the range of reasons have
    // been checked.
    if (slider >= 0 && event.reason >= kEventSliderValChange && event.reason <= kEventSliderValMin) {
        OnComponentSlider(slider, event.reason, static_cast<vekEventSlider&>(event).value);
        if (event.reason != kEventSliderValDrop)
            event.handled = 1;
        return;
    }
    if (id == kIntensityEdit && event.reason == kEventTextChange) {
        // The mark means that the slider itself caused this change, so moving the slider again
        // would send the two round in a circle.
        if (mChangedBySlider[kIntensityIndex]) {
            mChangedBySlider[kIntensityIndex] = false;
        } else if (auto* s = static_cast<SliderControl*>(FindControl(kIntensitySlider))) {
            double value = 0.0;
            // Text that does not read as a number leaves the slider where it is.
            if (FindControl(kIntensityEdit)->GetDouble(&value))
                s->SetValue(value);
        }
        event.handled = 1;
        return;
    }
    if (id == kIntensitySlider && event.reason >= kEventSliderValChange &&
        event.reason <= kEventSliderValMin) {
        if (auto* edit = static_cast<NumberEdit*>(FindControl(kIntensityEdit))) {
            double value = 0.0;
            static_cast<SliderControl*>(FindControl(kIntensitySlider))->GetValue(&value);
            mChangedBySlider[kIntensityIndex] = true;
            edit->SetValue(value);
            // A text that did not change sends no change event to clear the mark.
            mChangedBySlider[kIntensityIndex] = false;
        }
        event.handled = 1;
        return;
    }
    // The caller's values change only here, so leaving the dialog any other way keeps them.
    if (id == kIdOk && event.group == kGroupButton && event.reason == kEventButtonClick) {
        if (mColor && mIntensity) {
            *mColor = mComponents;
            // Starts from the present intensity, and the result is stored only if the text can be
            // read; otherwise the old intensity stays.
            double value = *mIntensity;
            if (GetControlDouble(kIntensityEdit, &value))
                *mIntensity = value;
            EndModal(1);
        }
        event.handled = 1;
    }
}

void AmbientLightDialog::OnOpen(DialogEvent& event) {
    // Without both targets there is nothing to edit, so the dialog ends at once with 0.
    if (!mColor || !mIntensity) {
        EndModal(0);
        return;
    }
    // All editing works on this copy of the caller's colour.
    mComponents = *mColor;
    ShowComponent(1);
    ShowComponent(2);
    if (auto* edit = static_cast<NumberEdit*>(FindControl(kIntensityEdit)))
        edit->SetValue(*mIntensity);
    if (auto* slider = static_cast<SliderControl*>(FindControl(kIntensitySlider)))
        slider->SetValue(*mIntensity);
    for (int i = 0; i < 3; ++i)
        if (auto* slider = static_cast<SliderControl*>(FindControl(kSliders[i])))
            slider->SetPosition(Component(mComponents, i));
    if (auto* combo = static_cast<ComboBox*>(FindControl(kNamedColours)); combo && gNamedColors) {
        // Drawing is held back while the list is filled.
        combo->SetRedraw(false);
        mSortedNames.clear();
        for (int32_t i = 0; i < gNamedColors->Count(); ++i)
            if (!gNamedColors->Entry(i).name.IsEmpty())
                mSortedNames.push_back(i);
        // The order compares character codes, so "Zebra" comes before "apple". Equal names keep
        // their order in the colour table.
        std::stable_sort(mSortedNames.begin(), mSortedNames.end(), [](int32_t a, int32_t b) {
            return std::u16string_view(gNamedColors->Entry(a).name.Text()) <
                   std::u16string_view(gNamedColors->Entry(b).name.Text());
        });
        // Rows must be added in exactly the order of mSortedNames, because OnNamedColour uses the
        // row number as an index into it.
        for (int32_t index : mSortedNames)
            combo->AddItem(gNamedColors->Entry(index).name.Text(), index);
        combo->SetRedraw(true);
    }
    // Needs the filled list, since it selects an entry by its name.
    FollowColour();
    ShowComponent(0);
    if (auto* red = static_cast<EditBox*>(FindControl(kEdits[0]))) {
        red->SetFocus();
        red->SelectAll();
    }
    // Reports that the focus has already been placed, on the red edit.
    event.focusDone = 1;
    InvalidateSwatch();
}

void AmbientLightDialog::ShowComponent(int index) {
    if (DialogControl* edit = FindControl(kEdits[index]))
        edit->SetTextLong(Component(mComponents, index));
}

void AmbientLightDialog::OnComponentEdit(int index) {
    // A change that came from the slider is already in mComponents, so it only clears the mark.
    if (mChangedBySlider[index]) {
        mChangedBySlider[index] = false;
        return;
    }
    int16_t value = 0;
    DialogControl* edit = FindControl(kEdits[index]);
    // Empty or unreadable text leaves the component, slider and swatch at their last good value.
    if (!edit || !edit->GetShort(&value))
        return;
    // A component is one byte: typed numbers outside its range are taken as its nearest end.
    Component(mComponents, index) = static_cast<uint8_t>(std::clamp<int16_t>(value, 0, 255));
    // Only the slider shows the limited value; the typed text stays, so 300 sets the component to
    // 255 but is not rewritten under the user's hands.
    if (auto* slider = static_cast<SliderControl*>(FindControl(kSliders[index])))
        slider->SetPosition(Component(mComponents, index));
    InvalidateSwatch();
    FollowColour();
}

void AmbientLightDialog::OnComponentSlider(int index, int16_t reason, double value) {
    // The final value has already arrived with the earlier slider events, so a drop only brings
    // the named list up to date.
    if (reason == kEventSliderValDrop) {
        FollowColour();
        return;
    }
    // Adding 0.5 before the cut to an integer rounds to the nearest: 127.6 becomes 128. The limits
    // apply after the addition, so 255 gives 255.5 and is held at 255.
    const uint16_t position = static_cast<uint16_t>(std::clamp(value + 0.5, 0.0, 255.0));
    Component(mComponents, index) = static_cast<uint8_t>(position);
    SetEditFromSlider(index, position);
    // For the other slider reasons the search for a name waits until the drop.
    if (reason == kEventSliderValChange)
        FollowColour();
    InvalidateSwatch();
}

void AmbientLightDialog::SetEditFromSlider(int index, uint16_t value) {
    DialogControl* edit = FindControl(kEdits[index]);
    if (!edit)
        return;
    mChangedBySlider[index] = true;
    edit->SetTextUShort(value);
    // The change event comes at once; a text that did not change sends none, and the mark must not
    // swallow the user's next typing.
    mChangedBySlider[index] = false;
}

void AmbientLightDialog::OnNamedColour() {
    auto* combo = static_cast<ComboBox*>(FindControl(kNamedColours));
    if (!combo || !gNamedColors)
        return;
    int32_t index = -1;
    // Covers a list without a selection as well as a row that mSortedNames does not have.
    if (!combo->NativeGetSelection(&index, nullptr) || index < 0 || index >= int32_t(mSortedNames.size()))
        return;
    int16_t found = 0;
    RgbColor color;
    gNamedColors->GetRGB(color, mSortedNames[size_t(index)], &found);
    // A table entry that gives no colour leaves the current one unchanged.
    if (!found)
        return;
    // The whole colour must be in place before the first ShowComponent. The edits are set without
    // the slider mark, so their change events run OnComponentEdit, which moves the sliders and
    // looks up the name from all three components.
    mComponents = color;
    for (int i = 0; i < 3; ++i)
        ShowComponent(i);
    InvalidateSwatch();
}

void AmbientLightDialog::FollowColour() {
    auto* combo = static_cast<ComboBox*>(FindControl(kNamedColours));
    if (!combo || !gNamedColors)
        return;
    // The lookup goes by the exact current colour. If its name cannot be selected, the null text
    // is passed instead, so that the list does not keep showing the name of an earlier colour.
    const String& name = gNamedColors->NameOfRGB(mComponents);
    if (!combo->NativeSelectText(name.Text()))
        combo->NativeSelectText(nullptr);
}

void AmbientLightDialog::PaintSwatch() {
    // The fill uses the working colour, so the swatch previews the choice before OK. The black
    // pass must come second, or the fill would cover it.
    SYS_SetColorRGB(mComponents);
    SYS_FillRect(2, kSwatch.left, kSwatch.top, kSwatch.right, kSwatch.bottom, 0);
    SYS_SetColorRGB(RgbColor{0, 0, 0});
    SYS_FillRect(5, kSwatch.left, kSwatch.top, kSwatch.right, kSwatch.bottom, 0);
}

// Painting happens only in answer to the paint event; code that changes mComponents calls this
// afterwards to ask for one.
void AmbientLightDialog::InvalidateSwatch() {
    InvalidateRect(kSwatch, false);
}
