// The line-pattern table: the dash, gap and dot lengths of each line type.
#pragma once

constexpr int kLinePatternValues = 20;

// Fills out[0] with the value count (held as a double) and out[1..count] with the entry's values times
// the scale: a positive value a dash, a negative one a gap, 0 a dot. A line type not below the table's
// count gives entry 0. `out` holds kLinePatternValues + 1 values.
void GetLinePattern(int lineType, double scale, double* out);
