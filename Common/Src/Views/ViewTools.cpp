// The command loops of the view tool families.
#include "Views/ViewTools.h"

#include "UserIo/PointInput.h"

// Minimal until the auxiliary view tools are built: it will run the palette's current view tool.
void AuxViewTool() {
    WaitForCommand();
}

// Minimal until the dynamic view tools are built: it will pan, zoom and rotate interactively.
void DynamicViewTool() {
    WaitForCommand();
}

// Minimal until the zoom tools are built: it will zoom in or out by the palette's current tool.
void ViewTool() {
    WaitForCommand();
}
