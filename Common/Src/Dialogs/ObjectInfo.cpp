// The Object Info dialog.
#include "Dialogs/ObjectInfo.h"

// Minimal until the Object Info dialog is built: it will refresh the values it shows.
void RefreshObjectInfo(int) {}

// Minimal until the Object Info dialog is built: it will open the dialog or save and restore its open
// state.
void ObjectInfoCommand(int16_t) {}
