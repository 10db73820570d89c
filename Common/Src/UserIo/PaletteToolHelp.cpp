// The help page of the running palette tool.
#include "UserIo/PopupPalette.h"

// Minimal until the palettes' help pages are built: the page of the pending command's current tool will
// be opened when it exists; here nothing opens.
void OpenPaletteToolHelp() {}
