// The Shade Options command.
#include "Views/ShadeOptions.h"

// Minimal until the Shade Options dialog is built: it will run the dialog on the current display options
// and apply the result; here the options stay as they are.
void ShadeOptionsCommand() {}
