// The grid preferences: unit-dependent defaults, the start-up read and the incremental write.
#include "Dialogs/GridPrefs.h"

#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/SnapManager.h"
#include "Shell/MenuBar.h"
#include "Views/ViewRecord.h"

namespace {

// The grid's menu item (work-plane commands).
constexpr int kGridMenuGroup = 133;
constexpr int kGridMenuItem = 16;
// Spacings at or below this are unusable: the grid display divides by them.
constexpr double kTinySpacing = 1e-6;
constexpr int kRedrawView = 1000;

void CheckGridItem(int16_t on) {
    if (gMainMenuBar)
        gMainMenuBar->CheckItem(kGridMenuGroup, kGridMenuItem, on != 0);
}

RgbColor ReadColor(const char16_t* section, const char16_t* key, const RgbColor& fallback,
                   const char16_t* file) {
    RgbColor color = fallback;
    uint8_t r, g, b;
    if (IniGetColor(section, key, &r, &g, &b, file))
        color = RgbColor{r, g, b};
    return color;
}

} // namespace

void ReadGridDefaults(const char16_t* section, const char16_t* file, GridValues& out, uint16_t* divisions) {
    const bool metric = IsMetricUnit(GetDrawingUnit());
    const double spacing = metric ? 100.0 / 25.4 : 1.0;
    const uint16_t defaultDivisions = metric ? 10 : 4;
    out.gridDX = IniGetReal(section, u"GridDX", spacing, file);
    out.gridDY = IniGetReal(section, u"GridDY", spacing, file);
    uint16_t div = IniGetUShort(section, u"SnapDiv", defaultDivisions, nullptr, file);
    if (div == 0)
        div = 1;
    out.snapDX = out.gridDX / div;
    out.snapDY = out.gridDY / div;
    out.sizeX = IniGetUShort(section, u"SizeX", 5, nullptr, file);
    out.sizeY = IniGetUShort(section, u"SizeY", 5, nullptr, file);
    out.gridColor = ReadColor(section, u"GridColor", RgbColor{150, 150, 150}, file);
    out.displayAsDots = IniGetBool(section, u"DisplayAsDots", 0, file) ? 1 : 0;
    out.gridOnAtStart = IniGetBool(section, u"GridOnAtStart", 0, file) ? 1 : 0;
    out.snapOnAtStart = IniGetBool(section, u"SnapOnAtStart", 0, file) ? 1 : 0;
    if (divisions)
        *divisions = div;
}

GridPrefs::GridPrefs() : PrefsGroup(1, 15, StringRef(3503).GetString(), kPrefsVendorName) {}

GridValues GridPrefs::Values() const {
    GridValues v;
    v.gridDX = gridDX;
    v.gridDY = gridDY;
    v.snapDX = snapDX;
    v.snapDY = snapDY;
    v.sizeX = sizeX;
    v.sizeY = sizeY;
    v.displayAsDots = displayAsDots;
    v.gridOnAtStart = gridOnAtStart;
    v.snapOnAtStart = snapOnAtStart;
    v.gridColor = gridColor;
    return v;
}

void GridPrefs::SetValues(const GridValues& v) {
    gridDX = v.gridDX;
    gridDY = v.gridDY;
    snapDX = v.snapDX;
    snapDY = v.snapDY;
    sizeX = v.sizeX;
    sizeY = v.sizeY;
    displayAsDots = v.displayAsDots;
    gridOnAtStart = v.gridOnAtStart;
    snapOnAtStart = v.snapOnAtStart;
    gridColor = v.gridColor;
}

void GridPrefs::OnStartup() {
    gridBoxMin = Vec3();
    gridBoxMax = Vec3();
    String shipped;
    GetSystemFile(shipped);
    GridValues d;
    uint16_t divisions = 1;
    ReadGridDefaults(mGroupName.Text(), shipped.Text(), d, &divisions);

    String user;
    GetUserFile(user);
    const char16_t* section = mGroupName.Text();
    const char16_t* file = user.Text();
    gridDX = IniGetReal(section, u"GridDX", d.gridDX, file);
    if (!(gridDX > kTinySpacing))
        gridDX = 1.0;
    gridDY = IniGetReal(section, u"GridDY", d.gridDY, file);
    if (!(gridDY > kTinySpacing))
        gridDY = 1.0;
    snapDX = IniGetReal(section, u"SnapDX", gridDX / divisions, file);
    if (!(snapDX > kTinySpacing))
        snapDX = gridDX / divisions;
    snapDY = IniGetReal(section, u"SnapDY", gridDY / divisions, file);
    if (!(snapDY > kTinySpacing))
        snapDY = gridDY / divisions;
    sizeX = IniGetUShort(section, u"SizeX", d.sizeX, nullptr, file);
    sizeY = IniGetUShort(section, u"SizeY", d.sizeY, nullptr, file);
    displayAsDots = IniGetBool(section, u"DisplayAsDots", d.displayAsDots, file) ? 1 : 0;
    gridOnAtStart = IniGetBool(section, u"GridOnAtStart", d.gridOnAtStart, file) ? 1 : 0;
    SetGridShown(gridOnAtStart);
    snapOnAtStart = IniGetBool(section, u"SnapOnAtStart", d.snapOnAtStart, file) ? 1 : 0;
    if (gSnapManager)
        gSnapManager->SetModeFlag(SnapGridPoint, snapOnAtStart != 0, false);
    gridColor = ReadColor(section, u"GridColor", d.gridColor, file);
    written = Values();
}

void GridPrefs::Save() {
    WriteVersion();
    const String path = GetUserFilePath();
    const char16_t* section = mGroupName.Text();
    if (!(gridDX > kTinySpacing))
        gridDX = 1.0;
    if (!(gridDY > kTinySpacing))
        gridDY = 1.0;
    if (!(snapDX > kTinySpacing))
        snapDX = 0.25 * written.gridDX;
    if (!(snapDY > kTinySpacing))
        snapDY = 0.25 * written.gridDY;

    bool redraw = false;
    auto real = [&](const char16_t* key, double value, double& copy, bool redraws) {
        if (value == copy)
            return;
        IniPutReal(section, key, value, path.Text());
        copy = value;
        redraw |= redraws;
    };
    real(u"GridDX", gridDX, written.gridDX, true);
    real(u"GridDY", gridDY, written.gridDY, true);
    real(u"SnapDX", snapDX, written.snapDX, false);
    real(u"SnapDY", snapDY, written.snapDY, false);
    auto size = [&](const char16_t* key, uint16_t value, uint16_t& copy) {
        if (value == copy)
            return;
        IniPutUShort(section, key, value, path.Text());
        copy = value;
    };
    size(u"SizeX", sizeX, written.sizeX);
    size(u"SizeY", sizeY, written.sizeY);
    auto flag = [&](const char16_t* key, int16_t value, int16_t& copy, bool redraws) {
        if (value == copy)
            return;
        IniPutBool(section, key, value != 0, path.Text());
        copy = value;
        redraw |= redraws;
    };
    flag(u"DisplayAsDots", displayAsDots, written.displayAsDots, true);
    flag(u"GridOnAtStart", gridOnAtStart, written.gridOnAtStart, false);
    flag(u"SnapOnAtStart", snapOnAtStart, written.snapOnAtStart, false);
    if (gridColor.Differs(written.gridColor)) {
        IniPutColor(section, u"GridColor", gridColor.red, gridColor.green, gridColor.blue, path.Text());
        written.gridColor = gridColor;
        redraw = true;
    }
    if (redraw && gCurrentView)
        gCurrentView->ViewCommand(kRedrawView);
}

int16_t GridPrefs::SetGridShown(int16_t shown) {
    const int16_t previous = gridShown;
    gridShown = shown;
    CheckGridItem(shown);
    return previous;
}

int16_t GridPrefs::ToggleGrid() {
    gridShown = gridShown ? 0 : 1;
    CheckGridItem(gridShown);
    return gridShown;
}
