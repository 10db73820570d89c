// Checks and properties of kernel bodies.
#pragma once

#include <cstdint>

class ENTITY;

// 1 when the body is closed: it has faces and every edge with geometry lies between two coedges (a body
// of edgeless faces, such as a whole sphere, is closed); 0 when it is open.
int16_t AcisIsBodyClosed(ENTITY* body, int16_t draw);
