// The Short Cut Manager dialog: editing the keys of the shortcut table and its key sets.
#include "Shell/ShortcutManager.h"

// Minimal until the Short Cut Manager dialog is built: it will run the dialog over the shortcut table.
int16_t RunShortcutManager() {
    return 0;
}
