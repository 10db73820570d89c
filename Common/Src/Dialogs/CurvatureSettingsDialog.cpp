// The Curvature Settings dialog.
#include "Dialogs/CurvatureSettingsDialog.h"

#include "Foundation/NumberText.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

namespace {

// Edits the two program-wide curvature comb settings, the sample count and the scale, in a small
// modal dialog. The constructor copies the current values out of gAppState and builds the fields;
// the opening event then writes the values into them. From there on text changes lead to Validate,
// which switches OK and Apply on or off together. Both buttons run Apply, which reads the fields
// once more, stores the values in gAppState and redraws the current view; OK also ends the modal
// run.
constexpr int32_t kSamplesEdit = 102;
constexpr int32_t kScaleEdit = 104;
// These four bounds are inclusive and feed both the tooltips and the range checks, so a changed
// bound shows up in both.
constexpr uint32_t kFewestSamples = 10;
constexpr uint32_t kMostSamples = 4000;
constexpr double kSmallestScale = 0.0001;
constexpr double kLargestScale = 1000000;

// A bound as the tooltip shows it: four decimals at most, trailing zeros trimmed to one.
String Bound(double value) {
    // Four decimals are just enough for the smallest scale, 0.0001; with three it would read as
    // zero.
    String text;
    FormatReal(value, &text, 1, 4);
    return text;
}

} // namespace

// Without a gAppState the dialog starts from 40 samples and a scale of 1. Both fields are created
// empty, because their values are written only when the dialog opens.
CurvatureSettingsDialog::CurvatureSettingsDialog(int32_t clientWord, ControlFlags style)
    : DialogBase(nullptr, NumberedText(4646).Text(), IntRect{0, 0, 214, 59}, style | kModal, clientWord,
                 u"Curvature Settings"),
      mSamples(gAppState ? uint32_t(gAppState->combSamples) : 40),
      mScale(gAppState ? gAppState->combScale : 1.0) {
    String samplesTip, scaleTip;
    samplesTip.Format(u"%s / %s: %lu --> %lu", NumberedText(5205).Text(), NumberedText(2851).Text(),
                      kFewestSamples, kMostSamples);
    // The strings returned by Bound are temporaries that live until the end of this statement, so
    // their text stays valid while Format reads it.
    scaleTip.Format(u"%s / %s: %s --> %s", NumberedText(5206).Text(), NumberedText(2851).Text(),
                    Bound(kSmallestScale).Text(), Bound(kLargestScale).Text());
    auto* samplesLabel =
        new Label(this, 101, kRightAligned, IntRect{5, 8, 70, 21}, NumberedText(4647).Text());
    AddControl(samplesLabel);
    mSamplesEdit = new EditBox(this, kSamplesEdit, 0, u"", IntRect{74, 5, 134, 26}, 0);
    // An edit that cannot be added is deleted and its pointer set to null, which is why the other
    // methods test both pointers before use.
    if (AddControl(mSamplesEdit)) {
        samplesLabel->SetTipText(samplesTip.Text(), 0);
        mSamplesEdit->SetTipText(samplesTip.Text(), 0);
    } else {
        delete mSamplesEdit;
        mSamplesEdit = nullptr;
    }
    auto* scaleLabel = new Label(this, 103, kRightAligned, IntRect{5, 34, 70, 47}, NumberedText(873).Text());
    AddControl(scaleLabel);
    mScaleEdit = new EditBox(this, kScaleEdit, 0, u"", IntRect{74, 31, 134, 52}, 0);
    if (AddControl(mScaleEdit)) {
        scaleLabel->SetTipText(scaleTip.Text(), 0);
        mScaleEdit->SetTipText(scaleTip.Text(), 0);
    } else {
        delete mScaleEdit;
        mScaleEdit = nullptr;
    }
    AddControl(new PushButton(this, kIdOk, 0, NumberedText(128).Text(), IntRect{154, 5, 209, 27}));
    AddControl(
        new PushButton(this, kIdApply, kDefaultButton, NumberedText(2159).Text(), IntRect{154, 32, 209, 54}));
    FinishLayout(0x10000000, nullptr);
}

bool CurvatureSettingsDialog::ValidSamples(uint32_t samples) {
    return samples >= kFewestSamples && samples <= kMostSamples;
}

// Both comparisons are false for a NaN, so it is refused as well.
bool CurvatureSettingsDialog::ValidScale(double scale) {
    return scale >= kSmallestScale && scale <= kLargestScale;
}

void CurvatureSettingsDialog::Validate() {
    uint32_t samples = 0;
    double scale = 0;
    // The order matters: the pointers are tested before they are used, and a range is checked only
    // after its read has succeeded. With 9 samples the chain stops there and both buttons go off,
    // whatever the scale holds.
    const bool valid = mSamplesEdit && mScaleEdit && mSamplesEdit->GetULong(&samples, true) &&
                       ValidSamples(samples) && mScaleEdit->GetDouble(&scale) && ValidScale(scale);
    EnableControl(kIdOk, valid);
    EnableControl(kIdApply, valid);
}

void CurvatureSettingsDialog::Apply() {
    uint32_t samples = 0;
    double scale = 0;
    // OK and Apply are only enabled over valid fields; read again all the same, so that nothing outside
    // the ranges ever reaches the comb drawing.
    if (!mSamplesEdit || !mScaleEdit || !mSamplesEdit->GetULong(&samples, true) || !ValidSamples(samples) ||
        !mScaleEdit->GetDouble(&scale) || !ValidScale(scale) || !gAppState)
        return;
    mSamples = samples;
    mScale = scale;
    gAppState->combScale = scale;
    // The count is kept as a double in gAppState and turned back into an integer by the
    // constructor; whole numbers up to 4000 survive this exactly.
    gAppState->combSamples = double(samples);
    SYS_RefreshWindow(gAppState->currentWindow);
    if (gCurrentView && gRenderOptions)
        gCurrentView->Redraw(gRenderOptions->StaticMode, 1);
    SYS_SetCursorById(0);
}

void CurvatureSettingsDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        if (mSamplesEdit)
            mSamplesEdit->SetTextULong(mSamples);
        if (mScaleEdit)
            mScaleEdit->SetDouble(mScale, kDefaultFormat, kDefaultFormat, kDefaultFormat);
        // Sets the buttons for the values just written, before the user has typed anything.
        Validate();
        return;
    }
    if ((id == kSamplesEdit || id == kScaleEdit) && event.reason == kEventTextChange) {
        DialogControl* edit = id == kSamplesEdit ? mSamplesEdit : mScaleEdit;
        // An event that finds the changed flag set only clears it; the fields are validated on an
        // event that finds it clear.
        if (edit && edit->GetTextChangedFlag())
            edit->ClearTextChangedFlag();
        else
            Validate();
        event.handled = 1;
        return;
    }
    if (event.reason != kEventButtonClick)
        return;
    if (id == kIdApply) {
        Apply();
        event.handled = 1;
    } else if (id == kIdOk) {
        // Apply has to come before EndModal, since it reads the values from the dialog's own
        // edits.
        Apply();
        EndModal(1);
        event.handled = 1;
    }
}

void CurvatureSettingsTool() {
    // A new dialog is built on each call, so it starts from the comb values in force at that
    // moment.
    CurvatureSettingsDialog dialog(0, 0x8000001);
    dialog.RunModal();
}
