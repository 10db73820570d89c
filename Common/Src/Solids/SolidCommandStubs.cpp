// Entries of the solid commands and edit entries that are still to come: each waits for the next command.
#include "Solids/SolidCommands.h"

#include "Solids/ProfileCommands.h"
#include "UserIo/PointInput.h"

// Minimal until the deform-face command is built: it will build its solid; here it waits for another command.
void DeformFaceCommand() {
    WaitForCommand();
}
