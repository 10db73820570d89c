// The command loops of the view tool families.
#include "Views/ViewTools.h"

#include "UserIo/PointInput.h"

// Minimal until the auxiliary view tools are built: it will run the palette's current view tool.
void AuxViewTool() {
    WaitForCommand();
}

// Minimal until the analysis displays are built: it will switch the item's display on or off.
void AnalysisDisplayCommand(int16_t) {}
