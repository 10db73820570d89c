// Kernel edges and wires of the program's curves, edge queries and curve display points.
#pragma once

#include <cstdint>

// Frees the curve builder's cached buffers.
void AcisFreeCurveCaches();

class BODY;
class DrawingEntity;

// A kernel wire body following the entity's curve shape; 1 when one was made (`out` set), else 0.
int16_t AcisMakeWire(DrawingEntity* entity, BODY** out);
