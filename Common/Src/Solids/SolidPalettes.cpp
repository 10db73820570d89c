// The solid tool palettes, their tool loops and the metric defaults of the feature commands.
#include "Solids/SolidPalettes.h"

#include "Foundation/StringTable.h"
#include "Model/SelectionSet.h"
#include "Shell/ToolTable.h"
#include "Solids/ConeCommand.h"
#include "Solids/SlabCommand.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidTools.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"

#include <new>

// Each pointer is set by its Build function below and stays null when BuildToolPopup fails. The
// tool loops don't read them: they look the palette up by number through CurrentPaletteCell.
PopupPalette* gSolidPrimitivesPopup = nullptr;
PopupPalette* gSolidProfilesPopup = nullptr;
PopupPalette* gSolidFeaturesPopup = nullptr;
PopupPalette* gSolidUtilsPopup = nullptr;
PopupPalette* gLocalFacePopup = nullptr;
FeatureDefaults gFeatureDefaults;

namespace {

// A row's position is its cell number: RunPaletteCell indexes the table with the current cell, so
// cell 8 runs SlabCommand. Moving a row moves its bitmap, texts and command together.
const PaletteCell kPrimitiveCells[] = {
    {"SPHERE_1PT.bmp", 1276, 1277, SphereCommand},        {"BLOCKUIO_3PT.bmp", 1280, 1281, BlockCommand},
    {"CYLINDERUIO_2PT.bmp", 1282, 1283, CylinderCommand}, {"CONEUIO_3PT.bmp", 1284, 1285, ConeCommand},
    {"TORUSUIO_2PT.bmp", 1286, 1287, TorusCommand},       {"PRISM_3PT.bmp", 1288, 1289, PrismCommand},
    {"PYRAMID_3PT.bmp", 1290, 1291, PyramidCommand},      {"ELLIPSOID_1PT.bmp", 2089, 2090, EllipsoidCommand},
    {"SOLID_SLAB.bmp", 1278, 1279, SlabCommand},
};

// Order matters beyond the layout: SolidProfilesTool keeps the selection for cells 0 to 3, so a
// row inserted among the first four changes which commands see it. It also takes cell 11 for
// itself, so a twelfth row would never run its own command.
const PaletteCell kProfileCells[] = {
    {"SOLID_LATHE.bmp", 1293, 1294, [] { ExtrudeProfiles(8); }},
    {"SOLID_EXTRUDE.bmp", 1295, 1296, [] { ExtrudeProfiles(9); }},
    {"SOLID_SWEEP.bmp", 1297, 1298, [] { ExtrudeProfiles(10); }},
    {"SOLID_2RAIL_SWEEP.bmp", 4396, 4687, [] { ExtrudeProfiles(15); }},
    {"SOLID_CUTOUT.bmp", 1316, 1317, [] { ExtrudeProfiles(21); }},
    {"SOLID_PROTRUSION.bmp", 1318, 1319, [] { ExtrudeProfiles(22); }},
    {"SOLID_SKIN.bmp", 1301, 1302, SkinCommand},
    {"SOLID_PIPE.bmp", 1299, 1300, [] { ExtrudeProfiles(11); }},
    {"SOLID_BRANCH.bmp", 5418, 5419, [] { ExtrudeProfiles(31); }},
};

const PaletteCell kFeatureCells[] = {
    {"BLEND_CONSTANT.bmp", 1308, 1309, FilletCommand}, {"CHAMFER_CONSTANT.bmp", 1310, 1311, ChamferCommand},
    {"HOLE_SINK.bmp", 1312, 1313, HoleCommand},        {"SOLID_BOSS.bmp", 1314, 1315, BossCommand},
    {"SOLID_SHELL.bmp", 1327, 1328, ShellCommand},     {"SOLID_BEND.bmp", 4043, 4044, BendCommand},
};

// Eight rows, cells 0 to 7. SetUtilsExtraTexts writes cells 8 and 9 after the table's texts, so a
// ninth row would have its texts replaced.
const PaletteCell kUtilCells[] = {
    {"BOOL_ADD_1PT.bmp", 1155, 1155, UniteCommand},
    {"BOOL_SUBTRACT_2PT.bmp", 1156, 1156, SubtractCommand},
    {"BOOL_INTERSECT_3PT.bmp", 1157, 1157, IntersectCommand},
    {"SOLID_TRIM.bmp", 4450, 4451, SolidTrimCommand},
    {"SOLID_SPLIT.bmp", 1323, 1324, SplitCommand},
    {"SOLID_FACES.bmp", 1325, 1326, SolidFromFacesCommand},
    {"SOLID_THICKEN.bmp", 1333, 1334, [] { ExtrudeProfiles(41); }},
    {"SOLID_LOFT.bmp", 2059, 2060, [] { ExtrudeProfiles(12); }},
};

const PaletteCell kLocalFaceCells[] = {
    {"LOCAL_DRAFT.bmp", 2464, 4408, DraftFacesCommand},
    {"LOCAL_MATCH.bmp", 3841, 4414, MatchFacesCommand},
    {"LOCAL_MOVE.bmp", 3836, 4409, MoveFacesCommand},
    {"LOCAL_OFFSET.bmp", 3837, 4410, OffsetFacesCommand},
    {"LOCAL_REMOVE.bmp", 3835, 4411, RemoveFacesCommand},
    {"LOCAL_REPLACE.bmp", 4412, 4413, ReplaceFacesCommand},
    {"SOLID_PARTLINE.bmp", 1330, 4416, PartingLineCommand},
    {"DEFORM_PRESSURE.bmp", 3095, 3096, DeformFaceCommand},
    {"SOLID_PATTERN.bmp", 5681, 5681, PatternCommand},
};

// The cell count is taken from the array, so adding a row widens the palette and extends the range
// RunPaletteCell accepts. A spec without the last member has no extra texts, and BuildToolPopup
// skips that step.
const PaletteSpec kPrimitives{u"Solid Primitives Popup", kSolidPrimitivesPalette, 18, 1275,
                              kPrimitiveCells,           CountOf(kPrimitiveCells)};
const PaletteSpec kProfiles{u"Solid Profiles Popup", kSolidProfilesPalette, 20, 1292,
                            kProfileCells,           CountOf(kProfileCells)};
const PaletteSpec kFeatures{u"Solid Features Popup", kSolidFeaturesPalette, 22, 1307,
                            kFeatureCells,           CountOf(kFeatureCells)};
// Declared ahead because kUtils below stores its address before the definition.
void SetUtilsExtraTexts(PopupPalette* palette);
const PaletteSpec kUtils{u"Solid Utils Popup", kSolidUtilsPalette, 26, 1320, kUtilCells,
                         CountOf(kUtilCells),  SetUtilsExtraTexts};
const PaletteSpec kLocalFace{u"Local Face Popup", kLocalFacePalette,       24, 4415,
                             kLocalFaceCells,     CountOf(kLocalFaceCells)};

void SetCellTexts(PopupPalette* palette, int16_t cell, uint32_t first, uint32_t second) {
    palette->SetTool(cell, StringRef(first).GetString().Text(), StringRef(second).GetString().Text());
}

// Two more cells' texts, beyond the cells the palette shows.
void SetUtilsExtraTexts(PopupPalette* palette) {
    SetCellTexts(palette, 8, 4039, 4040);
    SetCellTexts(palette, 9, 4041, 4042);
}

// A tool loop: the command of the palette's current cell, or the idle wait for a cell without one (and
// for a palette that could not be built).
void RunSolidTool(const PaletteSpec& spec, bool keepSelection) {
    // Cleared before the command runs, so that it doesn't start with a solid left from an earlier
    // edit.
    gEditedSolid = nullptr;
    // Deselecting has to come before the command, which would otherwise start with the old
    // selection still in place.
    if (!keepSelection && gSelection)
        gSelection->DeselectAll(true);
    RunPaletteCell(spec, CurrentPaletteCell(spec.number));
}

} // namespace

// One row of tool-icon cells at (100, 100), opened from its cell of the main palette.
PopupPalette* BuildToolPopup(const PaletteSpec& spec) {
    auto* palette = new (std::nothrow) PopupPalette(spec.name);
    if (!palette)
        return nullptr;
    // Columns and cell count both equal the table's size, which with the single row gives one
    // column per tool.
    palette->columns = spec.count;
    palette->cellCount = spec.count;
    palette->rows = 1;
    palette->windowKind = kPaletteHorizontal;
    palette->layout = 2;
    palette->buttonWidth = gToolBarCellWidth;
    palette->buttonHeight = gToolBarCellHeight;
    palette->left = palette->top = 100;
    palette->paletteNumber = spec.number;
    palette->parentGroup = kToolBarGroup;
    SetPaletteToolId(kToolBarGroup, spec.number, spec.mainCell);
    for (int16_t cell = 0; cell < spec.count; ++cell)
        palette->cellBitmaps[cell] = spec.cells[cell].bitmap;
    palette->SetName(StringRef(spec.title).GetString().Text());
    for (int16_t cell = 0; cell < spec.count; ++cell)
        SetCellTexts(palette, cell, spec.cells[cell].firstText, spec.cells[cell].secondText);
    // Runs after the table's own texts, so a text set here wins for a cell that has both.
    if (spec.moreTexts)
        spec.moreTexts(palette);
    // A negative result means the palette wasn't registered: it is still owned here and is
    // deleted, and the caller gets null. After success CurrentPaletteCell can find it by its
    // number.
    if (RegisterPopupPalette(palette, 0) < 0) {
        delete palette;
        return nullptr;
    }
    return palette;
}

// Gives -1 when no palette has the number, and also when GetCurrentTool leaves the cell untouched.
// RunPaletteCell turns -1 into the idle wait.
int16_t CurrentPaletteCell(int16_t number) {
    PopupPalette* palette = nullptr;
    if (!FindPopupPalette(number, &palette) || !palette)
        return -1;
    int16_t cell = -1, value = 0;
    palette->GetCurrentTool(&cell, &value);
    return cell;
}

// The range is tested before the table is indexed, so -1 or a cell past the end never reads
// outside it. With the eight utility rows, cell 7 runs its command and cell 8 waits.
void RunPaletteCell(const PaletteSpec& spec, int16_t cell) {
    if (cell >= 0 && cell < spec.count && spec.cells[cell].command)
        spec.cells[cell].command();
    else
        WaitForCommand();
}

// The builds don't depend on each other: one that fails leaves its own pointer null and the rest
// still run.
void BuildSolidPalettes() {
    BuildSolidPrimitivesPopup();
    BuildSolidProfilesPopup();
    BuildSolidFeaturesPopup();
    BuildSolidUtilsPopup();
    BuildLocalFacePopup();
    InitSolidCommandDefaults();
}

void BuildSolidPrimitivesPopup() {
    gSolidPrimitivesPopup = BuildToolPopup(kPrimitives);
}

void BuildSolidProfilesPopup() {
    gSolidProfilesPopup = BuildToolPopup(kProfiles);
}

void BuildSolidFeaturesPopup() {
    gSolidFeaturesPopup = BuildToolPopup(kFeatures);
}

void BuildSolidUtilsPopup() {
    gSolidUtilsPopup = BuildToolPopup(kUtils);
}

void BuildLocalFacePopup() {
    gLocalFacePopup = BuildToolPopup(kLocalFace);
}

// Without a metric preferred unit nothing changes, and InitProfileCommandDefaults isn't called
// either.
void InitSolidCommandDefaults() {
    if (!PreferredUnitIsMetric())
        return;
    FeatureDefaults& d = gFeatureDefaults;
    // Each call passes a metric figure with the field's present value, and the result replaces the
    // field.
    d.filletRadius = PreferredUnitDefault(10, d.filletRadius);
    d.filletEndRadius = PreferredUnitDefault(10, d.filletEndRadius);
    d.bossHeight = PreferredUnitDefault(10, d.bossHeight);
    d.holeRadius = PreferredUnitDefault(10, d.holeRadius);
    d.holeDepth = PreferredUnitDefault(10, d.holeDepth);
    d.boreDepth = PreferredUnitDefault(30, d.boreDepth);
    d.boreRadius = PreferredUnitDefault(20, d.boreRadius);
    d.sinkRadius = PreferredUnitDefault(20, d.sinkRadius);
    // Taken by reference, so the array itself is updated and not a copy.
    for (double& length : d.facesLengths)
        length = PreferredUnitDefault(1, length);
    d.offsetLength = PreferredUnitDefault(3, d.offsetLength);
    d.shellThickness = PreferredUnitDefault(3, d.shellThickness);
    for (double& distance : d.chamferDistances)
        distance = PreferredUnitDefault(10, distance);
    d.bendLength = PreferredUnitDefault(10, d.bendLength);
    InitProfileCommandDefaults();
}

void SolidPrimitivesTool() {
    RunSolidTool(kPrimitives, false);
}

void SolidProfilesTool() {
    // Revolve, extrude and the sweeps use profiles selected before the tool starts.
    const int16_t cell = CurrentPaletteCell(kSolidProfilesPalette);
    // Caught before RunSolidTool, where cell 11 lies past the nine rows and would only wait. The
    // selection is left as it is on this path.
    if (cell == 11) {
        // The thin-wall extrusion has no cell of its own.
        gEditedSolid = nullptr;
        ExtrudeProfiles(40);
        return;
    }
    // Cell 2 keeps the selection and runs ExtrudeProfiles(10); cell 4 drops it first and runs
    // ExtrudeProfiles(21). With no current cell (-1) the selection is dropped too, and the tool
    // waits.
    RunSolidTool(kProfiles, cell >= 0 && cell <= 3);
}

void SolidFeaturesTool() {
    RunSolidTool(kFeatures, false);
}

// Cells 8 and 9 have texts but no row in the table, so either one as the current cell ends in
// WaitForCommand.
void SolidUtilsTool() {
    RunSolidTool(kUtils, false);
}

// The selection is dropped even when no cell is current, since RunSolidTool deselects before it
// looks the cell up.
void LocalFaceTool() {
    RunSolidTool(kLocalFace, false);
}
