// The Arrow Sizes dialog: the length and width of a pen's arrow heads, and the same pair seen as the
// length of a head's side and its opening angle; and the OK handler that many dialogs share.
#pragma once

#include "Model/LineAttributes.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

// A static control that shows a bitmap of the tool-icon folders.
class BitmapControl : public DialogControl {
public:
    BitmapControl(SysObject* owner, const IntRect& rect, const char* bitmap);
    ~BitmapControl() override = default;
};

// Edits the arrow sizes of the target, which the caller keeps alive while the dialog exists. Every value
// typed goes into the target at once; Cancel puts back what it held when the dialog opened.
class ArrowSizesDialog : public DialogBase {
public:
    // A title prefix (may be null) goes in front of the dialog's own title.
    ArrowSizesDialog(LineAttributes* target, const char16_t* titlePrefix, int32_t toolkitArgument,
                     ControlFlags style);
    ~ArrowSizesDialog() override = default;
    void OnEvent(int32_t id, vekEvent& event) override;

    // The edit with the id was typed into (0: the dialog opened): stores its value in the target and
    // shows the others from it.
    void Update(int32_t id);
    // The edit's value in inches (the angle in degrees); false when it does not read as a number.
    bool ReadField(int32_t id, double* value);

private:
    LineAttributes* mTarget;
    LineAttributes mSaved;
    int16_t mUpdating = 0;
};

// The OK button of a dialog was clicked: the dialog ends with 1 and the event is handled. Events of any
// other reason are left alone.
void OnOkButton(DialogBase* dialog, vekEvent& event);
