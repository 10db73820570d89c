// The "File Summary" dialog: the eight texts of the drawing's summary.
#include "Dialogs/FileSummaryDialog.h"

// Minimal until the File Summary dialog is built: it will edit the eight texts and answer 1 on OK.
int16_t FileSummaryDialog::RunModal() {
    return 0;
}
