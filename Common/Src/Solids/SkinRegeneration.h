// The rebuilders of skin and loft solids.
#pragma once

#include <cstdint>

class SolidEntity;

// Subtype 55 (the branched skin through its kind-119 curves), 224 (the skin through its kind-64 profiles
// with kind-109 guides, or the loft between the faces of two solid profiles) and 226 (the loft between
// its kind-101 faces): the rebuild result; -1 for any other subtype.
int16_t RegenerateSkinOrLoft(SolidEntity* solid);
