// The drawing's layer tree: visibility, colour override and the work layer of each layer id.
#pragma once

#include "Model/RgbColor.h"

#include <cstdint>

class LayerTree {
public:
    bool IsLayerVisible(uint16_t id) const;
    // Whether the layer or an ancestor below the root overrides entity colours.
    bool UsesLayerColor(uint16_t id) const;
    RgbColor GetLayerColor(uint16_t id) const;
    uint16_t GetWorkLayer() const;
};

// The current drawing's layer tree; null while no drawing is open.
extern LayerTree* gLayers;
