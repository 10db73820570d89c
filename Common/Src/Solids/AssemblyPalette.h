// The palette of the assembly commands and the assembly connection.
#pragma once

// Builds and registers the assembly palette (201).
void BuildAssemblyPopup();
// The assembly connection: places a part by connecting faces or edges of it to another; runs until
// another command is chosen.
void AssemblyCommand();
