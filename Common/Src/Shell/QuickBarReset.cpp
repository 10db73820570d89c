// Clearing the prompt bar's input fields when a sub-tool is chosen.
#include "Shell/QuickBar.h"

#include "UserIo/DialogBase.h"

void QuickBar::ResetFields() {
    // The next value a tool sets shows again, whatever the field held before.
    for (int i = 0; i < kPromptFields; ++i) {
        if (edits[i])
            edits[i]->SetText(u"");
        values[i] = kNoFieldValue;
    }
}
