// The line-pattern table: the dash, gap and dot lengths of each line type.
#pragma once

// The most dash values a caller's buffer must hold after the count.
constexpr int kLinePatternValues = 20;

// Fills out[0] with the dash count (held as a double) and out[1..count] with the entry's values times
// the scale: a positive value a dash, a negative one a gap, 0 a dot. A line type at or past the table's
// count gives entry 0, the continuous line (count 0). `out` holds kLinePatternValues + 1 values.
void GetLinePatternDashes(int lineType, double scale, double* out);
