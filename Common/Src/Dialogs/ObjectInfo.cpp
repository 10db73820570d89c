// The Object Info dialog.
#include "Dialogs/ObjectInfo.h"

// Minimal until the Object Info dialog is built: it will refresh the values it shows.
void RefreshObjectInfo(int) {}
