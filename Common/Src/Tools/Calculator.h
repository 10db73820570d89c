// The calculator behind every numeric entry: a text with arithmetic, functions, variables,
// constants, macros and numbers with length units and fractions (5' 6in, 1 1/2, 3/4in, 25mm)
// becomes one double in the caller's unit. A text beginning with "@" also defines a name.
#pragma once

#include <cstdint>

class String;

// Evaluates a statement or expression with target unit `unit` (-1 the drawing's unit, 1 inches):
// numbers written with a unit name are converted into it, others taken as they stand. The unread
// rest after a closing parenthesis that closes nothing is discarded. False when the text does not
// evaluate; `*value` is then left alone. Shows no message: the caller reports the failure.
bool EvaluateExpression(const char16_t* text, double* value, int16_t unit);

// As EvaluateExpression, and `*rest` receives the text from a closing parenthesis that closes
// nothing (empty when the whole text was used). Statements: "@name=expr" sets a variable,
// "@name=#expr" defines a constant, "@name=@text" stores a macro evaluated at each use.
bool EvaluateStatement(const char16_t* text, double* value, String* rest, int16_t unit);

// The text with every decimal comma (a comma between digits, outside parentheses) made a point, so
// that "2,5" reads as 2.5 while the commas between a function's arguments stay. The evaluation does
// this itself; readers of their own (angles) call it first.
String WithDecimalPoints(const String& text);

// Reads the variables, macros and constants of a file's sections into the table (the dialog
// descriptions' "DlgParams" and "DlgMacros", the palette-position file's own). False without a file.
bool LoadCalculatorSections(const char16_t* file, const char16_t* paramsSection = u"Params",
                            const char16_t* macrosSection = u"Macros",
                            const char16_t* constsSection = u"Consts");

// Sets a variable, replacing a previous value or macro of the name; false for an empty name, a
// constant or a full table.
bool SetCalculatorVariable(const char16_t* name, double value);

// Writes the table to "UserMacros.ini" in the user's settings folder; called once at shut-down.
void SaveUserMacros();
