// The command loops of the view tool families.
#include "Views/ViewTools.h"

#include "UserIo/PointInput.h"

// Minimal until the auxiliary view tools are built: it will run the palette's current view tool.
void AuxViewTool() {
    WaitForCommand();
}
