// The point inquiry: the coordinates of one point in the drawing's unit, which the user may retype or
// pick anew; OK hands back only the coordinates that were really changed.
#pragma once

#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class NumberEdit;
class PointPickStep;

class VerifyXYZDialog : public DialogBase {
public:
    // `point` (three doubles in inches) is read now and written on OK; it must outlive the dialog. An
    // empty caption shows text 2271.
    VerifyXYZDialog(double* point, const String& caption, int32_t clientWord, ControlFlags style);
    ~VerifyXYZDialog() override;
    void OnEvent(int32_t id, vekEvent& event) override;

    VerifyXYZDialog(const VerifyXYZDialog&) = delete;
    VerifyXYZDialog& operator=(const VerifyXYZDialog&) = delete;

    // Nonzero when OK stored at least one coordinate.
    int16_t WasChanged() const { return mChanged; }
    // Mouse buttons on Cancel are swallowed; a click ends the modal run with 0. Also Cancel of other
    // dialogs that share this behaviour.
    static void OnCancel(DialogBase* dialog, int32_t id, vekEvent& event);
    PointPickStep* PickStep() const { return mPickStep; }

private:
    void OnOk(vekEvent& event);

    double* mPoint = nullptr;
    String mCaption;
    NumberEdit* mEdits[3] = {nullptr, nullptr, nullptr};
    PointPickStep* mPickStep = nullptr;
    int16_t mChanged = 0;
};
