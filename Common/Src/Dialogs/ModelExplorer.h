// The model explorer window's object tree.
#pragma once

#include <cstdint>

// 1 after a regeneration pass, 0 from the selection.
void UpdateObjectTree(int mode);
// The window's command entry: -2 toggles it, 0 destroys it, 100 saves whether it is shown and 99
// shows it at start-up when it was.
int32_t ModelExplorerCommand(int16_t code, int32_t argument);

// Counts a drawing change for the model explorer.
void RefreshExplorerIfChanged(int mode);
