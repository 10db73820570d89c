// The line-pattern table.
#include "Drafting/LinePatterns.h"

// Minimal until the line types are built: it will give the entry of the loaded line-type table; for now
// every line type has no values, which the polyline drawing draws solid.
void GetLinePattern(int, double, double* out) {
    out[0] = 0;
}
