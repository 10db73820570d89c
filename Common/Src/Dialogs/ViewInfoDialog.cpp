// The View Info dialog.
#include "Dialogs/ViewInfoDialog.h"

// Minimal until the View Info dialog is built: it will show and edit the view; answers Cancel.
int RunViewInfoDialog(int, ViewRecord*) {
    return 0;
}
