// The palette of the assembly commands.
#include "Solids/AssemblyPalette.h"

#include "UserIo/PointInput.h"

// Minimal until the assembly commands are built: it will build and register palette 201.
void BuildAssemblyPopup() {}

// Minimal until the assembly commands are built: it will connect the picked parts; here it waits for
// another command.
void AssemblyCommand() {
    WaitForCommand();
}
