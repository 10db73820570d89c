// The layer tree.
#include "Model/LayerTree.h"

LayerTree* gLayers = nullptr;

// Minimal until the layer tree is built: it will test the layer's visibility bit.
bool LayerTree::IsLayerVisible(uint16_t) const {
    return true;
}

// Minimal until the layer tree is built: it will walk the layer and its ancestors for the override bit.
bool LayerTree::UsesLayerColor(uint16_t) const {
    return false;
}

// Minimal until the layer tree is built: it will answer the colour of the outermost overriding ancestor.
RgbColor LayerTree::GetLayerColor(uint16_t) const {
    return RgbColor();
}

// Minimal until the layer tree is built: it will answer the work layer's id.
uint16_t LayerTree::GetWorkLayer() const {
    return 0;
}
