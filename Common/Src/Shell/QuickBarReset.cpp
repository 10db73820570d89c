// Clearing the prompt bar's input fields when a sub-tool is chosen.
#include "Shell/QuickBar.h"

// Minimal until the prompt bar's sub-tool row is built: it will clear the input fields when a sub-tool
// cell is clicked.
void QuickBar::ResetFields() {}
