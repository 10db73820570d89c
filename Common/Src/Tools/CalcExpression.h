// The calculator's expression reader: arithmetic, functions, variables and numbers with units and
// fractions. Internal to the calculator; callers use Tools/Calculator.h.
#pragma once

#include "Foundation/String.h"

#include <cstddef>
#include <cstdint>

// The unit into which numbers written with a unit name are converted during the evaluation in
// progress (-1 the drawing's unit). Kept process-wide so that macros evaluated on the way use it too.
extern int16_t gCalcTargetUnit;

// Reads one expression of `text` (NUL-terminated) from the start: true when it evaluated and is
// followed by the end of the text or by ")". `*restAt` receives the index where reading stopped.
// Evaluation is bounded: nesting and macro expansion beyond fixed limits fail instead of recursing.
bool CalcReadExpression(const char16_t* text, double* value, size_t* restAt);

// The text of a statement or macro prepared for reading: blanks trimmed at both ends, decimal commas
// made points, the feet-inch separator turned into a blank so that formatted lengths read back.
String CalcCleanText(const char16_t* text);

// Evaluates a cleaned macro or settings text with the expression grammar only (no statement forms);
// the unread rest after a closing parenthesis is discarded. Bounded like CalcReadExpression.
bool CalcEvaluateText(const char16_t* text, double* value);

// The unit code of the unit name that begins at `text`, or 0; `*length` receives the name's length.
int16_t CalcMatchUnitName(const char16_t* text, size_t* length);
