// Entries of the surface commands that are still to come: each waits for the next command.
#include "Solids/SurfaceCommands.h"

#include "UserIo/PointInput.h"

// Minimal until the polyconic surface command is built: it will build the surface from picked control
// curves; here it waits for another command.
void PolySurfCommand(int16_t) {
    WaitForCommand();
}
