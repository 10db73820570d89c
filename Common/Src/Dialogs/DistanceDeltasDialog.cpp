// The distance inquiry dialog and the inquiry dialogs' shared OK handler.
#include "Dialogs/DistanceDeltasDialog.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogPickStep.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Shows a distance and its three components in read-only edits, filled in one of two ways chosen
// by the client word. With 0 the constructor creates a pick step that is given the ids of the
// edits; with any other value OnEvent copies the values field into them when the dialog opens.
// ShowDistanceDeltas wraps the second way in one modal call.
constexpr int32_t kDistanceGroup = 101;
constexpr int32_t kDistanceEdit = 102;
constexpr int32_t kDeltaGroup = 103;
// The label of each edit has the id just below it, 104, 106 and 108. The constructor relies on
// this, and hands the same ids to the pick step.
constexpr int32_t kDeltaEdits[3] = {105, 107, 109};

// "Distance (mm)": a group title followed by the drawing unit's short name in brackets.
String GroupTitle(uint32_t number) {
    String unit;
    GetUnitName(kUnitDrawing, 2, unit, true);
    String title;
    title.Format(u"%s (%s)", NumberedText(number).Text(), unit.Text());
    return title;
}

} // namespace

void VerifyDialog::OnOk(DialogBase* dialog, int32_t, vekEvent& event) {
    if (event.reason != kEventButtonClick)
        return;
    dialog->EndModal(1);
    event.handled = 1;
}

DistanceDeltasDialog::DistanceDeltasDialog(const char16_t* title, int32_t clientWord, ControlFlags style)
    : DialogBase(nullptr, title ? title : NumberedText(4322).Text(), IntRect{291, 85, 431, 259},
                 style | kRunsPickSteps, clientWord, u"DistanceDeltasDlg") {
    AddControl(new GroupBox(this, kDistanceGroup, 0, IntRect{5, 3, 135, 47}, GroupTitle(236).Text()));
    AddControl(new NumberEdit(this, kDistanceEdit, kReadOnly, 0.0, IntRect{10, 19, 130, 42}, 0));
    AddControl(new GroupBox(this, kDeltaGroup, 0, IntRect{5, 50, 135, 142}, GroupTitle(2754).Text()));
    const uint32_t axisTexts[3] = {2864, 2865, 2866};
    for (int i = 0; i < 3; ++i) {
        // Rows are 24 apart, with tops at 66, 90 and 114. The last edit ends at 137, inside the
        // group box that ends at 142.
        const int top = 66 + 24 * i;
        AddControl(new Label(this, kDeltaEdits[i] - 1, kRightAligned, IntRect{10, top + 3, 32, top + 16},
                             NumberedText(axisTexts[i]).Text()));
        AddControl(new NumberEdit(this, kDeltaEdits[i], kReadOnly, 0.0, IntRect{37, top, 130, top + 23}, 0));
    }
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{35, 148, 105, 171}));
    if (clientWord == 0) {
        mPickStep = new DistancePickStep(this, 1, kDistanceGroup, kDistanceGroup, kDistanceEdit, 104,
                                         kDeltaEdits[0], 106, kDeltaEdits[1], 108, kDeltaEdits[2]);
        AddPickStep(mPickStep, false);
    }
    FinishLayout(0x10000000, nullptr);
}

DistanceDeltasDialog::~DistanceDeltasDialog() {
    // The toolkit must not reach the step while the base tears the dialog down.
    mPickSteps.clear();
    mCurrentStep = nullptr;
    // The dialog owns the step. In a caller-filled dialog it is null, and deleting null does
    // nothing.
    delete mPickStep;
}

void DistanceDeltasDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kIdOk) {
        VerifyDialog::OnOk(this, id, event);
    } else if (id == kDialogId && event.reason == kEventDialogOpening && UserValue() != 0) {
        // The two arrays run in parallel, so value and edit must keep the same order.
        const double shown[4] = {values.distance, values.deltaX, values.deltaY, values.deltaZ};
        const int32_t edits[4] = {kDistanceEdit, kDeltaEdits[0], kDeltaEdits[1], kDeltaEdits[2]};
        for (int i = 0; i < 4; ++i)
            if (auto* edit = static_cast<NumberEdit*>(FindControl(edits[i])))
                edit->SetValue(shown[i]);
    }
}

int16_t ShowDistanceDeltas(const DistanceDeltas* values) {
    if (!values)
        return 0;
    DistanceDeltasDialog dialog(NumberedText(2972).Text(), 1, 1);
    // Has to be set before the modal run, because the opening event reads it. Client word 1 above
    // is what selects this way of filling.
    dialog.values = *values;
    return dialog.RunModal();
}
