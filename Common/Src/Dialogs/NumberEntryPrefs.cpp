// The number-entry preferences.
#include "Dialogs/NumberEntryPrefs.h"

#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"

NumberEntryPrefs::NumberEntryPrefs() : PrefsGroup(1, 18, StringRef(3504).GetString(), kPrefsVendorName) {
    Load();
}

// Minimal until the number-entry preferences are built: reads the one flag.
void NumberEntryPrefs::Load() {
    CommaAsDecimal = GetBool(u"CommaAsDecimal", 0, false);
    CommaAsDecimalWritten = CommaAsDecimal;
}

// Minimal until the number-entry preferences are built: writes the flag when it changed.
void NumberEntryPrefs::Save() {
    WriteVersion();
    if (CommaAsDecimal != CommaAsDecimalWritten) {
        IniPutBool(mGroupName.Text(), u"CommaAsDecimal", CommaAsDecimal != 0, GetUserFilePath().Text());
        CommaAsDecimalWritten = CommaAsDecimal;
    }
}
