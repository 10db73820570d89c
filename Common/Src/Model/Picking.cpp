// Base hit tests of picking.
#include "Model/Picking.h"

// Minimal until picking is built: it will test the entity's points against the pick box.
int16_t PickVertices(DrawingEntity*, PickRequest*, PickBox*, PickRecord*) {
    return 0;
}

// Minimal until picking is built: it will test the entity's float points against the pick box.
int16_t PickSecondaryPoints(DrawingEntity*, PickRequest*, PickBox*, PickRecord*) {
    return 0;
}
