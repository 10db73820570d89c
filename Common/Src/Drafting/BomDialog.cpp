// The attributes and bill-of-materials dialog.
#include "Drafting/BomDialog.h"

// Minimal until the bill-of-materials dialog is built: it will save and restore its open state.
void BomDialogCommand(int16_t) {}

// Minimal until the attributes panel is built: it will list the selected entities' attributes.
void RefreshAttBomPanel() {}
