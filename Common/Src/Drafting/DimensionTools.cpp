// The dimension tools' start-up and tear-down.
#include "Drafting/DimensionTools.h"

#include "Drafting/DimensionStyleTable.h"

// Minimal until the dimension tool palette is built: it will create the dimension style table and
// build and register palette 8.
void InitDimensionTools() {}

void DeleteDimensionStyleTable() {
    delete gDimensionStyleTable;
    gDimensionStyleTable = nullptr;
}
