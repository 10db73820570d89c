// Asking the user for one number through the input dialog.
#pragma once

// Asks for a number with a numbered prompt, starting from value; true when a new value was stored.
bool ConfirmDialogValue(unsigned prompt, double& value);
