// The eye dropper.
#include "Model/EyeDropper.h"

#include "UserIo/PointInput.h"

// Minimal until the eye dropper is built: it will take one entity's properties and give them to the
// entities picked next; meanwhile it waits for the next command.
void EyeDropperTool() {
    WaitForCommand();
}
