// The Input String dialog and the numbers asked through it.
#include "UserIo/DialogValues.h"

#include "Foundation/NumberText.h"
#include "Foundation/StringTable.h"
#include "Platform/SysDialogWindows.h"
#include "Tools/Calculator.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/PointInput.h"
#include "UserIo/ToolkitEvents.h"

// Asks for one line of text in a modal dialog and builds number entry on top of it. The caller's
// string is held by pointer, so it must outlive the dialog: it fills the field at the opening
// event and is written only by an OK click. The number functions format the old value into such a
// string, run the dialog without an owner and evaluate the text that comes back. Cancel or text
// that does not evaluate leaves the caller's number as it was.
InputStringDialog::InputStringDialog(DialogBase* owner, const String& prompt, String* text)
    : DialogBase(owner, StringRef(3536).GetString().Text(), IntRect{50, 50, 210, 131},
                 kModal | (owner ? 0 : kDialogNoOwner), 0, u"Input String"),
      mPrompt(prompt), mText(text) {
    AddControl(new DialogControl(this, kKindGroupBox, kInputPromptId, kStyleContainer,
                                 SYS_CreateGroupBox(Window(), kInputPromptId, IntRect{4, 4, 156, 46},
                                                    StringRef(5070).GetString().Text(), 0)));
    AddControl(new EditBox(this, kInputTextId, 0, u"", IntRect{8, 20, 152, 41}, -1));
    AddControl(new PushButton(this, kIdOk, kDefaultButton, StringRef(128).GetString().Text(),
                              IntRect{4, 54, 76, 77}));
    AddControl(
        new PushButton(this, kIdCancel, 0, StringRef(129).GetString().Text(), IntRect{84, 54, 156, 77}));
    if (owner) {
        CenterOver(owner->Window());
    } else {
        // A saved place wins over the centre of the screen.
        CenterOver(nullptr);
        SetAutoPlace();
        FinishLayout(0, nullptr);
    }
}

void InputStringDialog::OnEvent(int32_t id, vekEvent& event) {
    if (event.group == kGroupDialog && event.reason == kEventDialogOpening) {
        SetControlText(kInputPromptId, mPrompt.Text());
        SetControlText(kInputTextId, mText ? mText->Text() : u"");
        if (auto* edit = static_cast<EditBox*>(FindControl(kInputTextId))) {
            edit->SetFocus();
            edit->SelectAll();
        }
        static_cast<DialogEvent&>(event).focusDone = 1;
        return;
    }
    // Only OK is acted on here. The text is copied out before EndModal(1), and that 1 is what
    // RunInputStringDialog tests for.
    if (event.group == kGroupButton && event.reason == kEventButtonClick && id == kIdOk) {
        if (mText)
            GetControlText(kInputTextId, *mText);
        EndModal(1);
        event.handled = 1;
    }
}

int16_t RunInputStringDialog(const String& prompt, String* text) {
    InputStringDialog dialog(nullptr, prompt, text);
    return dialog.RunModal() == 1 ? 1 : 0;
}

int16_t InputNumberDialog(const String& prompt, double* value) {
    if (!value)
        return 0;
    String text;
    FormatReal(*value, &text, 1, 0);
    if (RunInputStringDialog(prompt, &text) != 1)
        return 0;
    // The result goes to a local first: starting from 5, a text that fails to evaluate returns 0
    // and the caller still has 5.
    double typed = 0;
    if (!EvaluateExpression(text.Text(), &typed, -1))
        return 0;
    *value = typed;
    return 1;
}

bool ConfirmDialogValue(unsigned prompt, double& value) {
    const bool stored = InputNumberDialog(StringRef(prompt).GetString(), &value) == 1;
    // Repeats until a call reports nothing more to drain, and runs after a cancel as well as after
    // OK.
    while (DrainMouseMessages()) {
    }
    return stored;
}
