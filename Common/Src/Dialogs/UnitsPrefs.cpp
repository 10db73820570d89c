// The units preferences.
#include "Dialogs/UnitsPrefs.h"

#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"

UnitsPrefs::UnitsPrefs() : PrefsGroup(1, 11, StringRef(3498).GetString(), kPrefsVendorName) {
    Load();
}

// Minimal until the units preferences are built: reads the four values; the unit and the precision keep
// their low 8 bits.
void UnitsPrefs::Load() {
    unit = static_cast<int16_t>(GetShort(u"UnitType", 1, false) & 0xff);
    precision = static_cast<int16_t>(GetShort(u"DisplayDecimalDigits", 3, false) & 0xff);
    decimalAngles = GetBool(u"DisplayDecimalAngles", 1, false);
    valueUnits = GetBool(u"DisplayValueUnits", 0, false);
    unitWritten = unit;
    precisionWritten = precision;
    decimalAnglesWritten = decimalAngles;
    valueUnitsWritten = valueUnits;
}

// Minimal until the units preferences are built: writes the changed values; the refresh of the unit
// displays will follow.
void UnitsPrefs::Save() {
    WriteVersion();
    const char16_t* section = mGroupName.Text();
    const String& path = GetUserFilePath();
    if (unit != unitWritten && IniPutShort(section, u"UnitType", unit, path.Text()))
        unitWritten = unit;
    if (precision != precisionWritten &&
        IniPutShort(section, u"DisplayDecimalDigits", precision, path.Text()))
        precisionWritten = precision;
    if (decimalAngles != decimalAnglesWritten &&
        IniPutBool(section, u"DisplayDecimalAngles", decimalAngles != 0, path.Text()))
        decimalAnglesWritten = decimalAngles;
    if (valueUnits != valueUnitsWritten &&
        IniPutBool(section, u"DisplayValueUnits", valueUnits != 0, path.Text()))
        valueUnitsWritten = valueUnits;
}
