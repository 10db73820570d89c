// Message boxes.
#include "Shell/MessageBox.h"

#include "Foundation/String.h"
#include "Platform/SysAlerts.h"

int16_t ShowMessageBox(int kind, const String& text, const String& caption) {
    // The platform's alert picks icon and buttons by kind; only a Yes to a question answers 1.
    return SYS_Alert(kind, text.Text(), caption.Text()) && kind == 2 ? 1 : 0;
}
