// Entries of the solid commands and edit entries that are still to come: each waits for the next command.
#include "Solids/SolidCommands.h"

#include "Solids/ProfileCommands.h"
#include "UserIo/PointInput.h"

// Minimal until the solid-from-faces command is built: it will build its solid; here it waits for another
// command.
void SolidFromFacesCommand() {
    WaitForCommand();
}

// Minimal until the deform-face command is built: it will build its solid; here it waits for another command.
void DeformFaceCommand() {
    WaitForCommand();
}

// Minimal until the loft command is built: it will join two faces of solids; here it waits for another
// command.
void LoftCommand() {
    WaitForCommand();
}

// Minimal until the cut-out command is built: it will cut a profile into a solid; here it waits for another
// command.
void CutoutCommand() {
    WaitForCommand();
}

// Minimal until the protrusion command is built: it will extrude a profile out of a solid; here it waits
// for another command.
void ProtrudeCommand() {
    WaitForCommand();
}

// Minimal until the branch command is built: it will join curve branches; here it waits for another
// command.
void BranchCommand() {
    WaitForCommand();
}

// Minimal until the thicken command is built: it will give a surface a thickness; here it waits for another
// command.
void ThickenCommand() {
    WaitForCommand();
}

// Minimal until the cut-out and protrusion commands are built: their callback will change the edited
// solid; here typed values change nothing.
void ProtrusionFieldCallback(const String*, const uint8_t*, uint8_t, int16_t) {}
