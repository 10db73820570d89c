// The "Change Layer" dialog.
#include "Drafting/LayerChooser.h"

// Minimal until the layer dialogs are built: it will show the "Change Layer" dialog; until then the
// choice counts as cancelled.
bool ChooseLayer(const String&, uint16_t&) {
    return false;
}
