// Print Layers: prints a range of layers, each alone on its own printout of the current window, in one
// print job, and puts the layers' visibility, the work layer and the saved state back afterwards.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

class ValueControl;

// Asks for the first and the last layer of the range. Its lists follow the layers pane's filter and
// parent layer, so that they show the layers the way the pane does.
class PrintLayersDialog : public DialogBase {
public:
    // 0xFFFF for the first layer starts at the work layer.
    explicit PrintLayersDialog(uint16_t firstLayer);
    void OnEvent(int32_t id, vekEvent& event) override;
    // The layer printed after `layer`: the next one the to-list showed, 0xFFFF after the last layer of
    // the range or of the list.
    uint16_t NextLayerToPrint(uint16_t layer) const;

    uint16_t firstLayer;
    uint16_t lastLayer = 0xFFFF;
    // The layer kinds and the parent whose sub-layers the from-list shows (no kind without a pane).
    int filterTypes = 0;
    uint16_t parentLayer = 0;

private:
    void FillFromList();
    void FillToList();
    // Reads both selections; false when either list has none.
    bool ReadSelections();

    ValueControl* mFromList = nullptr;
    ValueControl* mToList = nullptr;
};

// Prints the chosen range of layers, starting the dialog at the layer (0xFFFF: the work layer). True
// when the dialog and the Print dialog were both confirmed, whether or not every page printed.
bool PrintLayersCommand(uint16_t layer);
