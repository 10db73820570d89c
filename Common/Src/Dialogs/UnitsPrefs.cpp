// The units preferences.
#include "Dialogs/UnitsPrefs.h"

#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"

UnitsPrefs::UnitsPrefs() : PrefsGroup(1, 11, StringRef(3498).GetString(), kPrefsVendorName) {
    Load();
}

void UnitsPrefs::Load() {
    // Only the low 8 bits of the unit and the precision are kept.
    precision = static_cast<int16_t>(GetShort(u"DisplayDecimalDigits", 3, false) & 0xff);
    unit = static_cast<int16_t>(GetShort(u"UnitType", 1, false) & 0xff);
    decimalAngles = GetBool(u"DisplayDecimalAngles", 1, false);
    valueUnits = GetBool(u"DisplayValueUnits", 0, false);
    unitWritten = unit;
    precisionWritten = precision;
    decimalAnglesWritten = decimalAngles;
    valueUnitsWritten = valueUnits;
}

void UnitsPrefs::Save() {
    WriteVersion();
    const String path = GetUserFilePath();
    if (path.IsEmpty() || mGroupName.IsEmpty())
        return;
    const char16_t* section = mGroupName.Text();
    bool written = false;
    if (precision != precisionWritten) {
        IniPutShort(section, u"DisplayDecimalDigits", precision, path.Text());
        precisionWritten = precision;
        written = true;
    }
    if (unit != unitWritten) {
        IniPutShort(section, u"UnitType", unit, path.Text());
        unitWritten = unit;
        written = true;
    }
    if (decimalAngles != decimalAnglesWritten) {
        IniPutBool(section, u"DisplayDecimalAngles", decimalAngles != 0, path.Text());
        decimalAnglesWritten = decimalAngles;
        written = true;
    }
    if (valueUnits != valueUnitsWritten) {
        IniPutBool(section, u"DisplayValueUnits", valueUnits != 0, path.Text());
        valueUnitsWritten = valueUnits;
        written = true;
    }
    if (written)
        RefreshAfterUnitChange();
}
