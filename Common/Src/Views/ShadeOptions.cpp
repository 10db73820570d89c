// The Shade Options dialog and the command that applies it.
#include "Views/ShadeOptions.h"

#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Shell/MenuBar.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/SliderControl.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <string>

namespace {

// The check boxes in the order of the row's switches (the culling last).
constexpr int32_t kSwitchIds[8] = {104, 105, 106, 107, 108, 109, 110, 111};
// Parallel to kSwitchIds: entry i is the string number of the caption for control 104 + i. Both
// arrays and mSwitches must keep the same order.
constexpr uint32_t kSwitchTexts[8] = {2538, 3193, 3194, 3592, 4737, 4738, 5099, 5100};

// The current window shown again in the stored static mode.
void RedrawCurrentView() {
    if (!gAppState || !gRenderOptions)
        return;
    SYS_RefreshWindow(gAppState->currentWindow);
    if (gCurrentView)
        gCurrentView->Redraw(gRenderOptions->StaticMode, 1);
}

} // namespace

// Creates the controls without their values; the lists, check marks and slider position are set
// from the members when the opening event reaches OnEvent.
ShadeOptionsDialog::ShadeOptionsDialog(const ShadeOptionsRow& row)
    : DialogBase(nullptr, NumberedText(2533).Text(), IntRect{60, 60, 400, 330}, kModal | kDialogNoOwner, 0,
                 u"Shade Options") {
    // Mode codes count from 1 and list indices from 0, so mode 3 is kept as index 2, and mode 0
    // becomes -1, no choice. CopyTo adds the 1 back.
    const int16_t modes[3] = {row.staticMode, row.dynamicMode, row.nowMode};
    for (int i = 0; i < 3; ++i)
        mModes[i] = int16_t(modes[i] - 1);
    // The index alone ties a switch to its check box, so this order has to match kSwitchIds and
    // the pointer array in CopyTo.
    const int16_t switches[8] = {row.flipNormals, row.antiAlias,       row.zBufCurves,    row.eyeClip,
                                 row.facetEdges,  row.useTransparency, row.useClipPlanes, row.culling};
    for (int i = 0; i < 8; ++i)
        mSwitches[i] = switches[i] ? 1 : 0;
    mIntensity = row.intensity;

    const uint32_t captions[3] = {2534, 2535, 2536};
    // The combo ids count up from kShadeStaticCombo: 101 static, 102 dynamic, 103 render-now. The
    // rows start at 8, 34 and 60.
    for (int i = 0; i < 3; ++i) {
        const int top = 8 + 26 * i;
        AddControl(
            new Label(this, -1, 0, IntRect{8, top + 3, 150, top + 21}, NumberedText(captions[i]).Text()));
        auto* combo = new ComboBox(this, kShadeStaticCombo + i, 0, IntRect{156, top, 332, top + 200});
        AddControl(combo);
    }
    for (int i = 0; i < 7; ++i) {
        // Two columns: 104, 106, 108 on the left beside 105, 107, 109; 110 below them.
        const int column = i < 6 ? i % 2 : 0, line = i < 6 ? i / 2 : 3;
        const int left = 8 + 166 * column, top = 90 + 24 * line;
        AddControl(new CheckBox(this, kSwitchIds[i], 0, NumberedText(kSwitchTexts[i]).Text(),
                                IntRect{left, top, left + 160, top + 20}));
    }
    AddControl(new Label(this, kShadeIntensityLabel, 0, IntRect{8, 190, 40, 208}, u"0"));
    auto* slider = new SliderControl(this, kShadeIntensitySlider, 0, IntRect{44, 186, 332, 212});
    AddControl(slider);
    slider->SetRealRange(0, 100, 100, 0);
    slider->SetLineStepReal(1);
    slider->SetPageStepReal(20);
    // The culling box is index 7 in the arrays but is placed apart from the others, across the
    // full width below the slider.
    AddControl(new CheckBox(this, kSwitchIds[7], 0, NumberedText(kSwitchTexts[7]).Text(),
                            IntRect{8, 216, 332, 236}));
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{100, 242, 180, 264}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{188, 242, 268, 264}));
    CenterOver(nullptr);
    SetAutoPlace();
    FinishLayout(0, nullptr);
}

// Rounds for the label alone: 49.5 shows as 50 and 49.4 as 49, while the slider and mIntensity
// keep the fraction.
void ShadeOptionsDialog::ShowIntensity(double value) {
    String text;
    text.FromUtf8(std::to_string(int(std::floor(value + 0.5))).c_str());
    SetControlText(kShadeIntensityLabel, text.Text());
}

// The intensity matters only with transparency on, so the label and slider follow that check box.
// Disabling them does not reset the value, and OK still reads it.
void ShadeOptionsDialog::EnableIntensity() {
    auto* box = static_cast<CheckBox*>(FindControl(kShadeTransparency));
    const bool on = box && box->IsChecked();
    EnableControl(kShadeIntensityLabel, on);
    EnableControl(kShadeIntensitySlider, on);
}

// Handles four cases: filling the controls on opening, a click on the transparency box, a slider
// move, and the two buttons. The members change only on OK, so until then the controls alone hold
// the user's edits.
void ShadeOptionsDialog::OnEvent(int32_t id, vekEvent& event) {
    if (event.group == kGroupDialog && event.reason == kEventDialogOpening) {
        for (int i = 0; i < 3; ++i) {
            auto* combo = static_cast<ComboBox*>(FindControl(kShadeStaticCombo + i));
            if (!combo)
                continue;
            // Codes are added in ascending order from 1, which makes the position of a code equal
            // to code - 1, the form mModes uses.
            for (uint8_t code = 1; code <= 8; ++code)
                combo->AddItem(RenderOptions::GetModeName(code, 1).Text(), code);
            combo->NativeSelectIndex(mModes[i]);
        }
        for (int i = 0; i < 8; ++i)
            if (auto* box = static_cast<CheckBox*>(FindControl(kSwitchIds[i])))
                box->SetCheck(mSwitches[i]);
        ShowIntensity(mIntensity);
        if (auto* slider = static_cast<SliderControl*>(FindControl(kShadeIntensitySlider)))
            slider->SetValue(mIntensity);
        // Has to follow the SetCheck loop, because it reads the state of the transparency box.
        EnableIntensity();
        return;
    }
    if (event.group == kGroupCheckBox && event.reason == kEventCheckClick && id == kShadeTransparency) {
        EnableIntensity();
        return;
    }
    if (event.group == kGroupSlider && id == kShadeIntensitySlider && event.reason >= kEventSliderValChange &&
        event.reason <= kEventSliderValMin) {
        // The cast relies on the group test above. The value goes to the label and the display but
        // not to mIntensity or the render options, so a cancelled preview can be undone from the
        // stored intensity.
        const double value = static_cast<vekEventSlider&>(event).value;
        ShowIntensity(value);
        event.handled = 1;
        // The user sees the transparency change while dragging.
        SYS_GLSetOpacity(float(value));
        RedrawCurrentView();
        return;
    }
    if (event.group == kGroupButton && event.reason == kEventButtonClick && id == kIdOk) {
        // Starting at -1 makes a list that reports no index fail the test below.
        int32_t indices[3] = {-1, -1, -1};
        bool allChosen = true;
        for (int i = 0; i < 3; ++i) {
            auto* combo = static_cast<ComboBox*>(FindControl(kShadeStaticCombo + i));
            allChosen =
                allChosen && combo && combo->NativeGetSelection(&indices[i], nullptr) && indices[i] >= 0;
        }
        // The values are taken together or not at all: if one list has no selection, the members
        // keep what the constructor gave them, and the dialog still closes with 1.
        if (allChosen) {
            for (int i = 0; i < 3; ++i)
                mModes[i] = int16_t(indices[i]);
            for (int i = 0; i < 8; ++i) {
                auto* box = static_cast<CheckBox*>(FindControl(kSwitchIds[i]));
                mSwitches[i] = box && box->IsChecked() ? 1 : 0;
            }
            // Preset with the old intensity, so that it survives if the slider is not found.
            double value = mIntensity;
            if (auto* slider = static_cast<SliderControl*>(FindControl(kShadeIntensitySlider)))
                slider->GetValue(&value);
            mIntensity = float(value);
        }
        EndModal(1);
        event.handled = 1;
        return;
    }
    if (event.group == kGroupButton && event.reason == kEventButtonClick && id == kIdCancel) {
        EndModal(0);
        event.handled = 1;
    }
}

// Reverses the constructor's conversion: index 2 goes back to mode 3. It reads the members and not
// the controls, so it can run after the dialog has closed.
void ShadeOptionsDialog::CopyTo(ShadeOptionsRow& row) const {
    row.staticMode = int16_t(mModes[0] + 1);
    row.dynamicMode = int16_t(mModes[1] + 1);
    row.nowMode = int16_t(mModes[2] + 1);
    int16_t* switches[8] = {&row.flipNormals, &row.antiAlias,       &row.zBufCurves,    &row.eyeClip,
                            &row.facetEdges,  &row.useTransparency, &row.useClipPlanes, &row.culling};
    for (int i = 0; i < 8; ++i)
        *switches[i] = mSwitches[i];
    row.intensity = mIntensity;
}

// On Cancel the row is left exactly as the caller passed it.
int16_t RunShadeOptionsDialog(ShadeOptionsRow& row) {
    ShadeOptionsDialog dialog(row);
    const int16_t result = dialog.RunModal();
    if (result)
        dialog.CopyTo(row);
    return result;
}

// Works on a copy of the settings, so the render options stay as they were until OK. It then finds
// out what changed, stores the new values and redraws if the picture is affected.
void ShadeOptionsCommand() {
    RenderOptions* options = gRenderOptions;
    if (!options || !gAppState)
        return;
    ShadeOptionsRow row;
    row.staticMode = options->StaticMode;
    row.dynamicMode = options->DynamicMode;
    row.nowMode = options->NowMode;
    row.flipNormals = options->FlipNormals;
    row.antiAlias = options->AntiAlias;
    row.zBufCurves = options->ZBufCurves;
    row.eyeClip = options->EyeClip;
    row.facetEdges = options->FacetEdges;
    row.useTransparency = options->UseTransparency;
    row.useClipPlanes = options->UseClipPlanes;
    row.intensity = options->TransparencyIntensity;
    // The culling switch lives in the application state, not in the render options, and is
    // therefore compared and stored apart from the seven others.
    row.culling = gAppState->backFaceCull;

    if (!RunShadeOptionsDialog(row)) {
        // Undoes a preview of the slider.
        SYS_GLSetOpacity(options->TransparencyIntensity);
        RedrawCurrentView();
        return;
    }
    // Paired by index with the fields array below; a switch added to one must be added to the
    // other at the same place.
    const uint8_t switches[7] = {uint8_t(row.flipNormals),  uint8_t(row.antiAlias),
                                 uint8_t(row.zBufCurves),   uint8_t(row.eyeClip),
                                 uint8_t(row.facetEdges),   uint8_t(row.useTransparency),
                                 uint8_t(row.useClipPlanes)};
    uint8_t* fields[7] = {&options->FlipNormals,  &options->AntiAlias,  &options->ZBufCurves,
                          &options->EyeClip,      &options->FacetEdges, &options->UseTransparency,
                          &options->UseClipPlanes};
    // A new dynamic or render-now mode alone needs no redraw.
    bool changed = row.staticMode != options->StaticMode || row.culling != gAppState->backFaceCull;
    // The comparison has to come before the fields are overwritten further down. Because the
    // dialog returns 0 or 1, a stored switch with another non-zero value counts as changed.
    for (int i = 0; i < 7; ++i)
        changed = changed || switches[i] != *fields[i];
    if (row.intensity != options->TransparencyIntensity) {
        changed = true;
        SYS_GLSetOpacity(row.intensity);
    }
    options->StaticMode = uint8_t(row.staticMode);
    options->DynamicMode = uint8_t(row.dynamicMode);
    options->NowMode = uint8_t(row.nowMode);
    for (int i = 0; i < 7; ++i)
        *fields[i] = switches[i];
    options->TransparencyIntensity = row.intensity;
    gAppState->backFaceCull = row.culling;
    // Runs after the new values are stored, since RedrawCurrentView reads the static mode from the
    // render options.
    if (changed) {
        RedrawCurrentView();
        UpdateDisplayModeButtons();
    }
    // Remembers the last shaded static mode. Choosing an unshaded one leaves the earlier memory in
    // place.
    if (IsShadedMode(options->StaticMode))
        options->UserShadedStaticMode = options->StaticMode;
}
