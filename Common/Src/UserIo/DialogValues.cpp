// Asking the user for one number.
#include "UserIo/DialogValues.h"

// Minimal until the input dialog is built: it will show the calculator's input dialog; answers Cancel.
bool ConfirmDialogValue(unsigned, double&) {
    return false;
}
