// The grid preferences.
#include "Dialogs/GridPrefs.h"

#include "Foundation/StringTable.h"

GridPrefs::GridPrefs() : PrefsGroup(1, 15, StringRef(3503).GetString(), kPrefsVendorName) {}

// Minimal until the grid preferences are built: reads the grid in inches with the inch defaults; the
// metric defaults, the snap divisions and the writes will follow.
void GridPrefs::OnStartup() {
    gridDX = GetDouble(u"GridDX", 1.0, false);
    gridDY = GetDouble(u"GridDY", 1.0, false);
    sizeX = GetUShort(u"SizeX", 5, false);
    sizeY = GetUShort(u"SizeY", 5, false);
    GetColor(u"GridColor", RgbColor{150, 150, 150}, gridColor, false);
    gridColorWritten = gridColor;
    displayAsDots = GetBool(u"DisplayAsDots", 0, false);
    gridOnAtStart = GetBool(u"GridOnAtStart", 0, false);
    snapOnAtStart = GetBool(u"SnapOnAtStart", 0, false);
    gridShown = gridOnAtStart;
}
