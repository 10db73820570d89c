// Healing of kernel bodies.
#include "AcisGEI/AcisHeal.h"

// Minimal until healing is built: it will sew the bodies into one, fix it and check it; meanwhile nothing
// is healed.
int16_t AcisHealAndCheck(ENTITY_LIST&, ENTITY_LIST&, const HealOptions&) {
    return 0;
}
