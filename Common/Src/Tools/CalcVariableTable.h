// The calculator's table of named variables, constants and macros, kept between evaluations and
// saved to "UserMacros.ini" at shut-down.
#pragma once

#include "Foundation/String.h"

#include <cstddef>
#include <cstdint>

// Longest name a slot holds; longer names are cut to this length.
constexpr size_t kCalcNameMax = 32;
constexpr int kCalcSlotCount = 200;

// One slot of the table; an empty name marks a free slot.
struct CalcVariable {
    char16_t name[kCalcNameMax + 1] = {};
    double value = 0.0; // for a macro: unused, its text is evaluated at each use
    String macroText;   // the macro's text, when hasMacro is set
    bool hasMacro = false;
    int16_t readOnly = 0; // 1 for a constant
};

class CalcVariableTable {
public:
    // Defines the built-in constants: pi, the screen and canvas sizes, QBarHt and TicksPerSec.
    CalcVariableTable();
    CalcVariableTable(const CalcVariableTable&) = delete;
    // Sets the screen and canvas size constants from the screen as it is now.
    void MeasureScreen();
    CalcVariableTable& operator=(const CalcVariableTable&) = delete;

    // An existing name is changed only with `force` and when it is not a constant: the value is
    // stored and a macro becomes a plain variable. A new name takes the first free slot. An empty
    // name succeeds without defining anything. False when nothing was stored (table full, name
    // refused, existing name not forced or read-only).
    bool SetValue(const char16_t* name, double value, bool force);

    // Defines a read-only name; false, and nothing changed, for an empty or existing name.
    bool DefineConstant(const char16_t* name, double value);

    // Stores the text of a macro, evaluated at each use of its name. An existing name gets the new
    // text only with `force` (its read-only flag stays). False when nothing was stored.
    bool SetMacro(const char16_t* name, const char16_t* text, bool force);

    // The value of a name: a macro's text evaluated now, else the stored value. False for an
    // empty or unknown name, and for a macro whose text does not evaluate.
    bool GetValue(const char16_t* name, double* value) const;

    // Reads macros, constants and parameters, in that order, from the sections of an ini file
    // (an empty section name is skipped); a key whose text does not evaluate is skipped, and names
    // already defined as constants keep their values. A null file means "UserMacros.ini" in the
    // user's settings folder. False when there is no file.
    bool LoadUserMacros(const char16_t* file = nullptr, const char16_t* paramsSection = u"Params",
                        const char16_t* macrosSection = u"Macros", const char16_t* constsSection = u"Consts");

    // Writes the table into the sections "Macros", "Consts" and "Params" of an ini file, replacing
    // them; names beginning with "$" are temporary and not written. False when the file could not
    // be written. SaveUserMacros writes "UserMacros.ini" through it.
    bool SaveSections(const char16_t* file) const;

private:
    int Find(const char16_t* name) const;
    // Takes the first free slot for a new name; -1 when the table is full or the name cannot be
    // stored (see AcceptableName).
    int NewSlot(const char16_t* name);

    CalcVariable mSlots[kCalcSlotCount];
};

// The one table, built at program load.
extern CalcVariableTable gCalcVariables;
