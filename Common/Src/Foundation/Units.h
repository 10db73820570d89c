// Units of length: the conversions between a unit code and inches (lengths are stored in inches),
// the drawing's current unit and the separator the length formatter puts between feet and inches.
#pragma once

#include <cstdint>

// The drawing's unit: the units preferences' unit type, or 1 (inch) while there are no preferences.
int16_t GetDrawingUnit();

// A value in `unit` converted to inches (-1 the drawing's unit); codes without a factor (degrees,
// unknown codes) return the value.
double UnitToInches(double value, int16_t unit);

// A value in inches converted to `unit` (-1 the drawing's unit); the inverse of UnitToInches.
double InchesToUnit(double value, int16_t unit);

// The character between feet and inches in formatted lengths (a blank or U+2500); the calculator
// reads it back as a blank.
extern char16_t gFeetInchSeparator;
