// The line-pattern table.
#include "Drafting/LinePatterns.h"

// Minimal until the line-pattern table is built from "TRAX.LIN": it will give the table entry's dash
// values; for now every line type is the continuous line, which the polyline drawing draws solid.
void GetLinePatternDashes(int, double, double* out) {
    out[0] = 0;
}
