// The rebuilders of the hole and boss features.
#pragma once

#include <cstdint>

class SolidEntity;

// Subtypes 212-214 (holes, placed on their parent's face under their placement entity when they have one)
// and 215 (the boss): the feature's result (1 bound, 0 failed); -1 for any other subtype.
int16_t RegenerateHoleOrBoss(SolidEntity* solid);
