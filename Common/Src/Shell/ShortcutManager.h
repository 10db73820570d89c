// The Short Cut Manager dialog: editing the keys of the shortcut table and its key sets.
#pragma once

#include <cstdint>

// Runs the dialog modally; 1 after OK, 0 after Cancel.
int16_t RunShortcutManager();
