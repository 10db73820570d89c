// The split solid (subtype 205): a node without a body of its own whose pieces, solids of subtype 204,
// follow the solid it splits and the plane, surface or solid that splits it.
#pragma once

#include <cstdint>

class SolidEntity;

// Splits the source (input 1 of kind 52) by the splitter (input 2) and hands the pieces to the split's
// old pieces, matched by shape, or to new pieces; old pieces left over are hidden. 1; 0 without an input
// or when the split fails.
int16_t RegenerateSplitSolid(SolidEntity* split);
