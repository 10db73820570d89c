// The edge display preferences.
#include "Dialogs/EdgePrefs.h"

#include "Foundation/StringTable.h"

EdgePrefs::EdgePrefs() : PrefsGroup(1, 17, StringRef(3499).GetString(), kPrefsVendorName) {
    Load();
}

// Minimal until the edge display preferences are built: they will read the three display records
// through their named-value tables; until then only the version is read.
void EdgePrefs::Load() {
    ReadVersion();
}

// Minimal until the edge display preferences are built: it will answer the record's "Resolution".
int EdgePrefs::GetResolution(int) const {
    return 2;
}
