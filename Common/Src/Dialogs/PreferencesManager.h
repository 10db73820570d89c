// The preferences manager: the one owner of the preference groups. Other parts read a group's
// values through gPrefsManager and the manager's field for the group, at the moment of use.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

// Minimal until the preference groups are built: only the fields that the foundation's number and
// unit formatting read, with their defaults.
class UnitsPrefs {
public:
    int16_t unit = 1;      // "UnitType": the drawing's length unit code
    int16_t precision = 3; // "DisplayDecimalDigits": decimal places shown (a fraction code in feet-inches)
};

// Minimal until the preference groups are built.
class NumberEntryPrefs {
public:
    int16_t CommaAsDecimal = 0; // numbers shown with a decimal comma
};

// Minimal until the preference groups are built: the skin that names the folder of the current skin.
class InterfacePrefs {
public:
    String Skin = u"sys"; // "Skin": the current skin's folder under the skins folder
};

// Minimal until the preferences manager is built: the group fields that the foundation and the
// system folders read.
class PreferencesManager {
public:
    UnitsPrefs* unitsGroup = nullptr;
    NumberEntryPrefs* numberEntryGroup = nullptr;
    InterfacePrefs* interfaceGroup = nullptr;
};

// The one manager; null before start-up creates it and after tear-down.
extern PreferencesManager* gPrefsManager;
