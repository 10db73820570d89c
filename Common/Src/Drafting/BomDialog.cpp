// The attributes and bill-of-materials dialog.
#include "Drafting/BomDialog.h"

// Minimal until the bill-of-materials dialog is built: it will save and restore its open state.
void BomDialogCommand(int16_t) {}

// Minimal until the attributes panel is built: it will list the selected entities' attributes.
void RefreshAttBomPanel() {}

// Minimal until bill-of-materials tables are built: it will copy the entity's linked tables to the copy;
// meanwhile a drawing holds no such tables.
void CopyBomRecords(DrawingEntity*, DrawingEntity*, DynArray*) {}

// Minimal until bill-of-materials tables are built: it will duplicate the entity's linked tables.
void DuplicateBomRecords(DrawingEntity*, DynArray*) {}

// Minimal until bill-of-materials tables are built: it will link pasted tables to their entities.
void RelinkPastedBomRecords(DynArray*) {}
