// The palette of the assembly commands.
#pragma once

// Builds and registers the assembly palette (201).
void BuildAssemblyPopup();
