// The point inquiry dialog.
#include "Dialogs/VerifyXYZDialog.h"

#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/SysControls.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogPickStep.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Shows a point's three coordinates in the drawing's unit, to be retyped or picked. The
// constructor converts the caller's inches for display and registers a pick step tied to the same
// edits. OK converts each changed coordinate back to inches and writes it straight into the
// caller's array, while Cancel leaves the array alone.
constexpr int32_t kEdits[3] = {202, 204, 206};
constexpr int32_t kXyzGroup = 207;
constexpr uint32_t kButtonFlags = kInputPrimaryDown | kInputSecondaryDown;

} // namespace

VerifyXYZDialog::VerifyXYZDialog(double* point, const String& caption, int32_t clientWord, ControlFlags style)
    : DialogBase(nullptr, NumberedText(2525).Text(), IntRect{0, 0, 195, 90}, style | kRunsPickSteps,
                 clientWord, u"Verify XYZ"),
      mPoint(point), mCaption(caption) {
    const uint32_t labels[3] = {2521, 2522, 2523};
    for (int i = 0; i < 3; ++i) {
        const int top = 18 + 21 * i;
        // Each label's id is one below its edit's, giving 201, 203 and 205, the ids handed to the
        // pick step below.
        AddControl(new Label(this, kEdits[i] - 1, 0, IntRect{18, top + 3, 36, top + 16},
                             NumberedText(labels[i]).Text()));
        // Without a point the edits start at 0, and OK then stores nothing.
        const double shown = point ? InchesToUnit(point[i], kUnitDrawing) : 0.0;
        mEdits[i] = new NumberEdit(this, kEdits[i], 0, shown, IntRect{43, top, 102, top + 19}, 0);
        AddControl(mEdits[i]);
    }
    AddControl(new GroupBox(this, kXyzGroup, 0, IntRect{3, 2, 115, 87},
                            caption.IsEmpty() ? NumberedText(2271).Text() : caption.Text()));
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{123, 6, 191, 29}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{123, 37, 191, 60}));
    mPickStep = new PointPickStep(this, 1, kXyzGroup, 201, kEdits[0], 203, kEdits[1], 205, kEdits[2]);
    AddPickStep(mPickStep, false);
    FinishLayout(0x10000000, nullptr);
}

VerifyXYZDialog::~VerifyXYZDialog() {
    // The base's step list and current step are emptied before the delete, so the base destructor,
    // which runs afterwards, finds no pointer to a deleted step.
    mPickSteps.clear();
    mCurrentStep = nullptr;
    delete mPickStep;
}

void VerifyXYZDialog::OnCancel(DialogBase* dialog, int32_t, vekEvent& event) {
    if (event.reason == kEventMouseButton) {
        if (event.state & kButtonFlags)
            event.handled = 1;
    } else if (event.reason == kEventButtonClick) {
        dialog->EndModal(0);
        event.handled = 1;
    }
}

// Primary and secondary button presses are marked handled without ending the run; the click event
// does the storing.
void VerifyXYZDialog::OnOk(vekEvent& event) {
    if (event.reason == kEventMouseButton) {
        if (event.state & kButtonFlags)
            event.handled = 1;
        return;
    }
    if (event.reason != kEventButtonClick)
        return;
    for (int i = 0; i < 3; ++i) {
        double value = 0.0;
        // An edit answers only for a number typed over what it was given, so the rounding of the
        // shown text never moves the point.
        if (!mEdits[i] || !FindControl(kEdits[i]) || !mEdits[i]->GetValue(&value) || !mPoint)
            continue;
        // Coordinates are stored one by one: retyping y alone writes mPoint[1] and leaves x and z
        // exactly as they were, with no round trip through the unit.
        mPoint[i] = UnitToInches(value, kUnitDrawing);
        mChanged = 1;
    }
    // The run ends with 1 even when no coordinate changed; WasChanged tells the two cases apart.
    EndModal(1);
    event.handled = 1;
}

void VerifyXYZDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kIdOk) {
        OnOk(event);
    } else if (id == kIdCancel) {
        OnCancel(this, id, event);
    } else if (id == kDialogId && event.reason == kEventDialogOpening) {
        // Cleared at each opening, so the answer belongs to the latest run.
        mChanged = 0;
        event.handled = 1;
    } else if ((id == kEdits[0] || id == kEdits[1] || id == kEdits[2]) && event.reason == kEventTextChange) {
        // Only this edit is checked: OK follows whether the text just typed is a number.
        double value = 0.0;
        DialogControl* edit = FindControl(id);
        if (edit)
            EnableControl(kIdOk, edit->GetDouble(&value));
    }
}
