// Units of length: unit codes and their factors to inches.
#include "Foundation/Units.h"

#include "Dialogs/PreferencesManager.h"

char16_t gFeetInchSeparator = u'\u2500';

namespace {

// How a value in a unit becomes inches: multiplied by `factor` for the larger units, divided by it
// for the smaller ones, so that each factor is an exact decimal (25.4 millimetres to the inch).
struct ToInches {
    double factor;
    bool multiply;
};

// False for the codes that are not converted (degrees, unknown codes).
bool FactorOf(int16_t unit, ToInches* f) {
    switch (unit == -1 ? GetDrawingUnit() : unit) {
    case 1:
        *f = {1.0, true};
        return true;
    case 2: // foot
    case 3: // feet and inches
        *f = {12.0, true};
        return true;
    case 4:
        *f = {25.4, false};
        return true;
    case 5:
        *f = {2.54, false};
        return true;
    case 6:
        *f = {0.0254, false};
        return true;
    case 8:
        *f = {36.0, true};
        return true;
    case 9:
        *f = {0.254, false};
        return true;
    case 10:
        *f = {72.0, false};
        return true;
    default:
        return false;
    }
}

} // namespace

int16_t GetDrawingUnit() {
    if (gPrefsManager && gPrefsManager->unitsGroup)
        return gPrefsManager->unitsGroup->unit;
    return 1;
}

double UnitToInches(double value, int16_t unit) {
    ToInches f;
    if (!FactorOf(unit, &f))
        return value;
    return f.multiply ? value * f.factor : value / f.factor;
}

double InchesToUnit(double value, int16_t unit) {
    ToInches f;
    if (!FactorOf(unit, &f))
        return value;
    return f.multiply ? value / f.factor : value * f.factor;
}
