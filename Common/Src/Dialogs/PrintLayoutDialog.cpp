// The print layout dialog of a drawing window.
#include "Dialogs/PrintLayoutDialog.h"

// Minimal until the print layout dialog is built: it will edit the layout's sheet, scale and pages.
int16_t PrintLayoutDialog::RunModal() {
    return 0;
}
