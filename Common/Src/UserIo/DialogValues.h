// Asking the user for one value: the Input String dialog (one line of text under a prompt) and the
// number asked through it, its text evaluated by the calculator.
#pragma once

#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

// Control ids of the Input String dialog.
constexpr int32_t kInputPromptId = 101;
constexpr int32_t kInputTextId = 102;

class InputStringDialog : public DialogBase {
public:
    // Centred on an owner dialog; without one the saved place is used, else the screen's centre. The
    // text is shown when the dialog opens and receives what was typed when OK ends it.
    InputStringDialog(DialogBase* owner, const String& prompt, String* text);
    void OnEvent(int32_t id, vekEvent& event) override;

private:
    String mPrompt;
    String* mText;
};

// Runs the dialog without owner; 1 when OK ended it (the text is then replaced).
int16_t RunInputStringDialog(const String& prompt, String* text);

// Shows the value as text in the Input String dialog and evaluates what was typed in the drawing's
// unit; 1 (and the new value) only when OK ended the dialog and the text evaluated.
int16_t InputNumberDialog(const String& prompt, double* value);

// Asks for a number with a numbered prompt, starting from value, then lets the waiting mouse messages
// pass; true when a new value was stored.
bool ConfirmDialogValue(unsigned prompt, double& value);
