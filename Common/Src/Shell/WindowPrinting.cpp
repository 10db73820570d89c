// Printing the current window, the printer set-up and the file summary.
#include "Shell/WindowPrinting.h"

// Minimal until the file summary is built: it will edit the drawing's summary fields.
void FileSummaryCommand() {}

// Minimal until the printer set-up is built: it will show the platform's set-up and refit the layouts.
void PrintSetupCommand() {}

// Minimal until window printing is built: it will print the window's picture.
bool PrintCurrentWindow(int16_t) {
    return false;
}
