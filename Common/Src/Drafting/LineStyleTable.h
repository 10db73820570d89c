// The pen table: numbered line styles with colour, width, line type and dash scale.
#pragma once

#include "Model/RgbColor.h"

#include <cstdint>

struct LineStyleEntry {
    RgbColor color;
    double lineWidth = 1.0; // negative: drawing units
    int lineType = 0;
    double lineTypeScale = 1.0;
};

class LineStyleTable {
public:
    int Count() const;
    // Entry n, counted from 1; null outside the table.
    const LineStyleEntry* At(int n) const;
};

// Null until the pen table is loaded.
extern LineStyleTable* gLineStyleTable;

// Reloads the pen table (imperial or metric pen widths) and refreshes the pen palettes after a change
// of the drawing's unit.
void ReloadPenTable();
