// The units preferences (group 11): the drawing's length unit, the decimals shown and how angles and
// lengths appear in numeric fields.
#pragma once

#include "Dialogs/PrefsGroup.h"

#include <cstdint>

class UnitsPrefs : public PrefsGroup {
public:
    UnitsPrefs();
    void Load() override;
    // Writes the changed values; when one was written, refreshes what depends on the unit.
    void Save() override;
    void CreatePage(PreferencesDialog* dialog, PrefsPageList* pages) override;

    // The two switches of numeric fields; a stored 0xFFFF reads as off.
    int16_t GetDecimalAngles() const { return decimalAngles == -1 ? 0 : decimalAngles; }
    int16_t GetDisplayValueUnits() const { return valueUnits == -1 ? 0 : valueUnits; }

    int16_t unit = 1;          // "UnitType": the length unit code
    int16_t precision = 3;     // "DisplayDecimalDigits": decimal places (a fraction code in feet-inches)
    int16_t decimalAngles = 1; // "DisplayDecimalAngles"
    int16_t valueUnits = 0;    // "DisplayValueUnits"
    int16_t unitWritten = 1;
    int16_t precisionWritten = 3;
    int16_t decimalAnglesWritten = 1;
    int16_t valueUnitsWritten = 0;
};
