// The number-entry preferences.
#include "Dialogs/NumberEntryPrefs.h"

#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"

NumberEntryPrefs::NumberEntryPrefs() : PrefsGroup(1, 18, StringRef(3504).GetString(), kPrefsVendorName) {
    Load();
}

void NumberEntryPrefs::Load() {
    CommaAsDecimal = GetBool(u"CommaAsDecimal", 0, false);
    CommaAsDecimalWritten = CommaAsDecimal;
}

void NumberEntryPrefs::Save() {
    WriteVersion();
    if (CommaAsDecimal != CommaAsDecimalWritten) {
        IniPutBool(mGroupName.Text(), u"CommaAsDecimal", CommaAsDecimal != 0, GetUserFilePath().Text());
        CommaAsDecimalWritten = CommaAsDecimal;
    }
}
