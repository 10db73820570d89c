// Kernel edges and wires of the program's curves, edge queries and curve display points.
#pragma once

// Frees the curve builder's cached buffers.
void AcisFreeCurveCaches();
