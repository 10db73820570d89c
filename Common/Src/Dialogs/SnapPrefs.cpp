// The snap preferences.
#include "Dialogs/SnapPrefs.h"

#include "Foundation/StringTable.h"

SnapPrefs::SnapPrefs() : PrefsGroup(1, 12, StringRef(3500).GetString(), kPrefsVendorName) {
    Load();
}

// Minimal until the snap preferences are built: they will create the snap manager and load its hit
// radius, percent point and angle lists; until then only the version is read.
void SnapPrefs::Load() {
    ReadVersion();
}
