// Progress feedback.
#include "Shell/Progress.h"

// Minimal until progress feedback is built: it will show the text and the count in the progress window.
void ShowProgress(const String&, int32_t, int32_t) {}

// Minimal until progress feedback is built: it will close the progress window.
void EndProgress(int) {}

// Minimal until progress feedback is built: it will show the next wait cursor.
void SpinWaitCursor() {}
