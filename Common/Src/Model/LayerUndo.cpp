// The undo objects of the layer operations.
#include "Model/LayerUndo.h"

// Minimal until the layer undo items are built: each record function will hand the open undo group
// its object and answer true; until then nothing is recorded.
bool RecordLayerSetBit(LayerItem*, uint32_t, bool) {
    return false;
}

// Minimal until the layer undo items are built (see RecordLayerSetBit).
bool RecordLayerCreate(uint16_t) {
    return false;
}

// Minimal until the layer undo items are built (see RecordLayerSetBit).
bool RecordLayerDelete(LayerItem*, bool) {
    return false;
}

// Minimal until the layer undo items are built (see RecordLayerSetBit).
bool RecordLayerSetWork(uint16_t) {
    return false;
}

// Minimal until the layer undo items are built (see RecordLayerSetBit).
bool RecordLayerColor(uint16_t, const RgbColor&) {
    return false;
}

// Minimal until the layer undo items are built (see RecordLayerSetBit).
bool RecordLayerColorId(uint16_t, uint8_t) {
    return false;
}

// Minimal until the layer undo items are built (see RecordLayerSetBit).
bool RecordLayerRename(uint16_t, const String&) {
    return false;
}

// Minimal until the layer undo items are built (see RecordLayerSetBit).
bool RecordLayerMove(uint16_t, bool) {
    return false;
}
