// Healing of kernel bodies: sewing loose faces together and checking what comes out.
#pragma once

#include <cstdint>

class ENTITY_LIST;

// The healing options: the first switch, a second word, the sewing tolerance, a second value, a switch,
// whether the bodies are merged into one first, and whether the healed body must pass the kernel check.
struct HealOptions {
    int16_t firstSwitch = 0;
    int16_t secondWord = 0;
    double tolerance = 0.001;
    double secondValue = 0;
    int16_t switchValue = 1;
    int16_t preMerge = 0;
    int16_t bodyCheck = 1;
};

// Heals the bodies into one body added to `out`: 1 when it is closed, -1 when it is open, -2 when the
// options ask for a body check and the kernel check fails; 0 when there is nothing to heal or healing
// failed (nothing is added).
int16_t AcisHealAndCheck(ENTITY_LIST& bodies, ENTITY_LIST& out, const HealOptions& options);
