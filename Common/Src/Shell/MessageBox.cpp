// Message boxes.
#include "Shell/MessageBox.h"

// Minimal until message boxes are built: it will show the box through the platform layer; no answer yet.
int16_t ShowMessageBox(int, const String&, const String&) {
    return 0;
}
