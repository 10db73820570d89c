// The pen table.
#include "Drafting/LineStyleTable.h"

LineStyleTable* gLineStyleTable = nullptr;

// Minimal until the pen table is built: it will answer the number of pens loaded.
int LineStyleTable::Count() const {
    return 0;
}

// Minimal until the pen table is built: it will answer pen n.
const LineStyleEntry* LineStyleTable::At(int) const {
    return nullptr;
}

// Minimal until the pen table is built: it will reload the pens for the drawing's unit system.
void ReloadPenTable() {}
