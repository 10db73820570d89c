// The two-rail constructions: a profile carried between two rails, for surfaces of subtype 23 and for the
// two-rail solid.
#pragma once

#include <cstdint>

class SurfaceEntity;

// The subtype-23 rebuild (option A 1: sections of one profile along the rails; 3: the sweep along two
// rails): true when the surface received a body.
bool RegenerateTwoRails(SurfaceEntity* surface);
