// The dimension tools' palette, defaults, start-up and tear-down.
#include "Drafting/DimensionTools.h"

#include "Drafting/DimensionCommandTools.h"
#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionSettings.h"
#include "Drafting/DimensionStyle.h"
#include "Drafting/DimensionStyleTable.h"
#include "Drafting/DimensionValueText.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Shell/ToolTable.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"

#include <new>

String gLinearDimText;
String gAngularDimText;
String gRadiusDimText;
String gDiameterDimText;
String gOrdinateDimText;
String gBalloonText1;
String gBalloonText2;
String gDatumTargetText1;
String gDatumTargetText2;
double gBalloonSize = 0.5;
double gBalloonLeader = 0.2;
double gCenterMarkSize = 1.5;
int16_t gAngularDecimals = 0;
int16_t gAngularTolDecimals = 0;
int16_t gDefaultTolType = 0;
uint16_t gDimensionLayer = kNoLayer;
DimensionEntity* gLastDimension = nullptr;
PopupPalette* gDimensionPalette = nullptr;

namespace {

constexpr uint32_t kPaletteTitle = StringNo(486);
constexpr int16_t kShownCells = 10;

// The command and tip are string numbers that BuildDimensionPalette turns into texts; `run` is
// what RunDimensionTool calls for the cell.
struct DimensionCell {
    const char* bitmap;
    uint32_t command;
    uint32_t tip;
    void (*run)();
};

// Cell 10 is defined but not shown (the palette has ten columns): the GD&T command runs when the cell
// becomes the current one, as a shortcut key bound to it makes it.
const DimensionCell kCells[] = {
    {"DIM_SMART.bmp", StringNo(3305), StringNo(3306), DimSmartTool},
    {"DIM_HORIZONTAL.bmp", StringNo(487), StringNo(488), DimHorizontalTool},
    {"DIM_VERTICAL.bmp", StringNo(489), StringNo(490), DimVerticalTool},
    {"DIM_PARALLEL.bmp", StringNo(491), StringNo(492), DimParallelTool},
    {"DIM_ORDINATE.bmp", StringNo(3295), StringNo(3296), DimOrdinateTool},
    {"DIM_RADIAL_IN.bmp", StringNo(493), StringNo(496), DimRadialTool},
    {"DIM_ANGULAR.bmp", StringNo(501), StringNo(502), DimAngularTool},
    {"DIM_CENTER_MARK.bmp", StringNo(503), StringNo(504), DimCenterMarkTool},
    {"DIM_BALLON_1.bmp", StringNo(505), StringNo(506), DimBalloonTool},
    {"DIM_LENGTH.bmp", StringNo(4597), StringNo(4598), DimLengthTool},
    {"DIM_GDT.bmp", StringNo(3307), StringNo(3308), DimGdtTool},
};
// Counted from the table, so a new row is registered and can be run without another change; it
// shows only if kShownCells covers it.
constexpr int16_t kCellCount = int16_t(sizeof(kCells) / sizeof(kCells[0]));

// Sizes and tolerances of new dimensions in a metric drawing, in the drawing's unit.
struct MetricDefaults {
    int16_t unit;
    double balloon, leader, centerMark, tolerance;
};
// The three rows describe the same sizes in different units: 10, 3 and 10 mm with a tolerance of
// 0.01 mm. A change to one row needs the matching change in the others.
const MetricDefaults kMetricDefaults[] = {
    {kUnitMillimetre, 10, 3, 10, 0.01},
    {kUnitCentimetre, 1, 0.3, 1, 0.001},
    {kUnitMetre, 0.01, 0.003, 0.01, 0.00001},
};

// "D#" and "D" with the diameter sign in front.
String WithDiameterSign(const char16_t* text) {
    String out(text);
    // The sign overwrites the first character instead of being inserted, so the text needs a
    // leading letter to give up: "D#" keeps its "#" and "D" becomes the sign alone.
    out.SetAt(0, kDiameterSign);
    return out;
}

PopupPalette* BuildDimensionPalette() {
    auto* palette = new (std::nothrow) PopupPalette(u"Dimension Popup");
    if (!palette)
        return nullptr;
    palette->columns = kShownCells;
    // All cells are declared although there are columns for only ten, which keeps the last one
    // selectable as the current cell.
    palette->cellCount = kCellCount;
    palette->rows = 1;
    palette->buttonWidth = gToolBarCellWidth;
    palette->buttonHeight = gToolBarCellHeight;
    palette->layout = kPaletteGrid;
    palette->windowKind = kPaletteHorizontal;
    palette->left = palette->top = 100;
    // Ten cell widths from the left edge at 100, plus 4 to spare; the bottom allows for one row in
    // the same way.
    palette->right = kShownCells * gToolBarCellWidth + 104;
    palette->bottom = gToolBarCellHeight + 104;
    palette->paletteNumber = kDimensionPalette;
    palette->parentGroup = kToolBarGroup;
    SetPaletteToolId(kToolBarGroup, kDimensionPalette, kDimensionToolBarCell);
    palette->SetName(NumberedText(kPaletteTitle).Text());
    for (int16_t cell = 0; cell < kCellCount; ++cell) {
        palette->cellBitmaps[cell] = kCells[cell].bitmap;
        palette->SetTool(cell, NumberedText(kCells[cell].command).Text(),
                         NumberedText(kCells[cell].tip).Text());
    }
    // A negative answer means the palette was not registered, so it is still owned here and is
    // deleted. Callers then see null.
    if (RegisterPopupPalette(palette, 0) < 0) {
        delete palette;
        return nullptr;
    }
    return palette;
}

// Whether the section of the file holds either tolerance key: the user then chose the tolerances.
bool HasToleranceKeys(const char16_t* path) {
    String value;
    int16_t usedDefault = 0;
    IniGetString(u"DefaultDim", u"UpperTolerance", u"", &value, path, &usedDefault);
    // The flag stays 0 when the key was found, whatever its value, so an empty entry also counts
    // as the user's choice. One of the two keys is enough.
    if (!usedDefault)
        return true;
    usedDefault = 0;
    IniGetString(u"DefaultDim", u"LowerTolerance", u"", &value, path, &usedDefault);
    return !usedDefault;
}

// The angular settings of the file, where it has them.
void LoadAngularDefaults(const char16_t* path) {
    int16_t valid = 0, missing = 0;
    uint16_t value = IniGetUShort(u"DefaultDim", u"DimAngularNumDec", 0, &valid, path, &missing);
    // The current value is replaced only by a number that is really in the file; the default of 0
    // passed to the reader never gets through. This lets the same function run over the shipped
    // file and then the user's.
    if (valid && !missing)
        gAngularDecimals = int16_t(value);
    valid = missing = 0;
    value = IniGetUShort(u"DefaultDim", u"DimAngularTol", 0, &valid, path, &missing);
    if (valid && !missing)
        gAngularTolDecimals = int16_t(value);
}

} // namespace

String DimensionDefaultsPath(bool user) {
    String path;
    if (user)
        GetSystemFilePath(3, 0, &path);
    else
        GetSystemFilePath(2, 22, &path);
    return path;
}

void InitDimensionTools() {
    delete gDimensionStyleTable;
    // On failure the table stays null; LoadDimensionDefaults then skips the lookup of the named
    // standard.
    gDimensionStyleTable = new (std::nothrow) DimensionStyleTable();
    gDimensionPalette = BuildDimensionPalette();
    // Must follow the creation of the table, in which the user's standard is looked up by name.
    LoadDimensionDefaults();
}

void DeleteDimensionStyleTable() {
    delete gDimensionStyleTable;
    gDimensionStyleTable = nullptr;
    // Only the pointer is cleared here; the palette object itself is not deleted.
    gDimensionPalette = nullptr;
}

void RunDimensionTool() {
    if (gSelection)
        gSelection->DeselectAll(false);
    // Without a palette the cell stays -1, and the tool falls through to waiting for a command.
    int16_t cell = -1, value = 0;
    if (gDimensionPalette)
        gDimensionPalette->GetCurrentTool(&cell, &value);
    gLastDimension = nullptr;
    // Checked against all defined cells, not the shown ones, so that the hidden cell can run too.
    if (cell >= 0 && cell < kCellCount)
        kCells[cell].run();
    else
        WaitForCommand();
}

void LoadDimensionDefaults() {
    // Everything is set again from scratch, then overridden in layers: built-in values, the ANSI
    // standard, the user's named standard, the shipped file, the user's file and last the metric
    // sizes. Moving a layer changes which setting wins.
    gLinearDimText = u"#";
    gAngularDimText = u"#";
    gRadiusDimText = u"R #";
    gDiameterDimText = WithDiameterSign(u"D#");
    gOrdinateDimText = u"#";
    gBalloonText1 = u"A";
    gBalloonText2 = u"B";
    gDatumTargetText1 = WithDiameterSign(u"D");
    gDatumTargetText2 = u"B";
    gBalloonSize = 0.5;
    gBalloonLeader = 0.2;
    gCenterMarkSize = 1.5;

    gDefaultDimStyle.InitStandard(3);
    gDefaultDimStyle.CopyFromTable(kStandardAnsi);
    // Angular settings start as the linear ones of the standard and are replaced further down only
    // where a file has its own keys.
    gAngularDecimals = int16_t(gDefaultDimStyle.linearNumDec);
    gDefaultTolType = gDefaultDimStyle.textToleranceType;
    gAngularTolDecimals = int16_t(gDefaultDimStyle.linearTol);
    gDefaultDimStyle.units = GetDrawingUnit();

    gDimensionLayer = FindDimensionLayer();

    const String shipped = DimensionDefaultsPath(false);
    const String user = DimensionDefaultsPath(true);
    if (gDimensionStyleTable) {
        String name;
        IniGetString(u"DefaultDim", u"DimStandard", u"", &name, user.Text());
        // The name is also tested for being empty, so that a missing key cannot pick an entry that
        // has no name.
        if (const DimensionStyleEntry* entry = gDimensionStyleTable->FindByName(name.Text(), nullptr);
            entry && !name.IsEmpty())
            gDefaultDimStyle.CopyFromTable(entry->style.index);
    }
    // The shipped file comes first so that the user's values, read second, replace it.
    gDefaultDimStyle.Load(u"DefaultDim", shipped.Text());
    gDefaultDimStyle.Load(u"DefaultDim", user.Text());
    // The angular settings are written by the menu; read them back, the user's winning.
    LoadAngularDefaults(shipped.Text());
    LoadAngularDefaults(user.Text());

    OnDrawingUnitChanged();

    const int16_t unit = GetDrawingUnit();
    // At most one row matches. In any other unit the inch sizes set at the top remain.
    for (const MetricDefaults& metric : kMetricDefaults) {
        if (metric.unit != unit)
            continue;
        // Sizes are stored in inches: the 10 of the millimetre row becomes about 0.394.
        gBalloonSize = UnitToInches(metric.balloon, -1);
        gBalloonLeader = UnitToInches(metric.leader, -1);
        gCenterMarkSize = UnitToInches(metric.centerMark, -1);
        // Tolerances the user saved stay: the metric ones only replace the standard's.
        if (!HasToleranceKeys(user.Text())) {
            gDefaultDimStyle.upperTolerance = UnitToInches(metric.tolerance, -1);
            // The lower tolerance is stored with its sign, as the value texts expect when they add
            // it to the measurement.
            gDefaultDimStyle.lowerTolerance = UnitToInches(-metric.tolerance, -1);
        }
    }
}
