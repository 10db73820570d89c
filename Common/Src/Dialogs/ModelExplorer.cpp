// The model explorer.
#include "Dialogs/ModelExplorer.h"

// Minimal until the model explorer is built: it will refresh its object tree.
void UpdateObjectTree(int) {}

// Minimal until the model explorer is built: it will create, toggle, save and restore the window.
int32_t ModelExplorerCommand(int16_t, int32_t) {
    return 0;
}

// Minimal until the model explorer is built: it will count the change and refresh the tree when it shows.
void RefreshExplorerIfChanged(int) {}

// Minimal until the model explorer is built: it will answer the explorer window's layers pane with the
// parent layer and filter the user chose there; meanwhile a pane over every layer under the root.
LayersPane* GetLayersPane(int) {
    static LayersPane pane;
    return &pane;
}
