// The solid that is another solid less what it shares with a second one (subtype 246): the piece of the
// two solids' regions that keeps what the first has beyond the second.
#pragma once

#include <cstdint>

class SolidEntity;

// Splits A (input 1 of kind 120) by B (input 2) into the regions that lie within A and binds the first
// whose volume is at least V(A) - V(B) - 0.001: 1. 0, the solid keeping its body, without an input, when
// the regions cannot be made or when none is large enough.
int16_t RegenerateSubtractOrIntersect(SolidEntity* solid);
