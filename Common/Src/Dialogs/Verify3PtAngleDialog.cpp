// The three-point angle inquiry dialog.
#include "Dialogs/Verify3PtAngleDialog.h"

#include "Dialogs/DistanceDeltasDialog.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogPickStep.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"

namespace {

constexpr int32_t kAngleGroup = 101;
constexpr int32_t kOtherSenseEdit = 103;
constexpr int32_t kAngleEdit = 105;

} // namespace

Verify3PtAngleDialog::Verify3PtAngleDialog(int32_t clientWord, ControlFlags style)
    : DialogBase(nullptr, NumberedText(4320).Text(), IntRect{291, 85, 431, 188}, style | kRunsPickSteps,
                 clientWord, u"Verify3PtAngleDlg") {
    AddControl(new GroupBox(this, kAngleGroup, 0, IntRect{5, 3, 135, 71}, NumberedText(4648).Text()));
    // The labels reach further left and right than the boxes they name leave room for: "CCW:" does not fit
    // 22 pixels in the dialog font and was cut to "CW:".
    AddControl(new Label(this, 102, kRightAligned, IntRect{6, 22, 35, 35}, NumberedText(4649).Text()));
    AddControl(new NumberEdit(this, kOtherSenseEdit, kReadOnly, 0.0, IntRect{37, 19, 130, 42}, 0));
    AddControl(new Label(this, 104, kRightAligned, IntRect{6, 46, 35, 59}, NumberedText(4650).Text()));
    AddControl(new NumberEdit(this, kAngleEdit, kReadOnly, 0.0, IntRect{37, 43, 130, 66}, 0));
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{35, 77, 105, 100}));
    // The step writes 360 - a into its first pair and a into its second.
    mPickStep = new ThreePointAnglePickStep(this, 1, kAngleGroup, 102, kOtherSenseEdit, 104, kAngleEdit);
    AddPickStep(mPickStep, false);
    FinishLayout(0x10000000, nullptr);
}

Verify3PtAngleDialog::~Verify3PtAngleDialog() {
    mPickSteps.clear();
    mCurrentStep = nullptr;
    delete mPickStep;
}

void Verify3PtAngleDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kIdOk)
        VerifyDialog::OnOk(this, id, event);
}
