// The model explorer window's object tree.
#pragma once

#include <cstdint>

// 1 after a regeneration pass, 0 from the selection.
void UpdateObjectTree(int mode);
// The window's command entry: -2 toggles it, 0 destroys it, 100 saves whether it is shown and 99
// shows it at start-up when it was.
int32_t ModelExplorerCommand(int16_t code, int32_t argument);

// The layers pane of the explorer: the layer its tree starts under and the layer types it lists.
struct LayersPane {
    int parentLayer = -1; // -1: the tree's root
    int filterTypes = 255;
};
// The explorer's layers pane, the explorer being made (not shown) when missing; null when it has none.
LayersPane* GetLayersPane(int open);

// Counts a drawing change for the model explorer.
void RefreshExplorerIfChanged(int mode);
