// The surface tool palettes, their tool loops, the surface commands' starting lengths and the prompt-bar
// editing of a selected surface.
#include "Solids/SurfacePalettes.h"

#include "Foundation/DynArray.h"
#include "Foundation/Units.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/QuickBar.h"
#include "Solids/SolidPalettes.h"
#include "Solids/SolidTools.h"
#include "Solids/SurfaceBooleanCommands.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfaceFeatureCommands.h"
#include "Solids/SurfaceLocalCommands.h"
#include "Solids/SurfacePopupCommands.h"
#include "Solids/SurfaceUtilsCommands.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"

// Builds the five surface popups from constant cell tables and runs the command of the cell that
// is current in each. The main and feature tools run one cell per call, while the utility, local
// and boolean tools keep running whichever cell is current until gCommandState is set. When a
// surface is edited on the prompt bar, its subtype picks a row of an editor table, which defines
// the fields and installs the callback. gEditedSurface and gLastSurfaces tell the callbacks in the
// popup commands what a typed value changes, so the tools here clear gEditedSurface before a
// command starts.
PopupPalette* gSurfacePopup = nullptr;
PopupPalette* gSurfaceFeaturePopup = nullptr;
PopupPalette* gSurfaceUtilsPopup = nullptr;
PopupPalette* gSurfaceLocalPopup = nullptr;
PopupPalette* gSurfaceUtils2Popup = nullptr;
SurfaceCommandDefaults gSurfaceDefaults;
SurfaceEntity* gEditedSurface = nullptr;
DynArray gLastSurfaces;

namespace {

// The row order is the cell number, counted from 0: the vector sweep stands sixth, which is
// kSweepPointsCell = 5, and the skin, cover and revolve commands name their cells 2, 3 and 4 in
// their own specs. A row put in above them shifts all of these.
const PaletteCell kSurfaceCells[] = {
    {"PLANESURF.bmp", 1537, 1538, InfinitePlaneCommand},
    {"NET.bmp", 1543, 1544, SurfNetCommand},
    {"SURFACE_SKIN.bmp", 1539, 1540, SurfSkinCommand},
    {"COONS.bmp", 1541, 1542, SurfCoverCommand},
    {"SURFACE_REVOLVE_2PTS.bmp", 1545, 1546, SurfRevolveCommand},
    {"SURFACE_SWEEP_2PTS.bmp", 1547, 1518, SurfSweepPointsCommand},
    {"SURFACE_SWEEP_1CURVE.bmp", 1547, 1519, SurfSweepPathCommand},
    {"SURFACE_SWEEP_2CURVES.bmp", 1547, 1520, SurfSweepCurvesCommand},
    {"TUBE.bmp", 1549, 1550, SurfTubeCommand},
};

const PaletteCell kSurfaceFeatureCells[] = {
    {"OFFSET.bmp", 1551, 1552, SurfOffsetCommand},
    {"BLENDSURF.bmp", 1553, 1554, SurfLoftCommand},
    {"DRAFTSURFACE.bmp", 1555, 1556, SurfDraftCommand},
    {"FILLET_SURFACE.bmp", 1557, 1558, SurfFilletCommand},
    {"TANGENT_COVER.bmp", 4593, 4594, SurfTangentCoverCommand},
};

const PaletteCell kSurfaceUtilsCells[] = {
    {"PLNSURF.bmp", 1560, 1561, PlaneSurfIntersectCommand},
    {"CRVSURFPROJ.bmp", 1562, 1563, CurveSurfProjectCommand},
    {"SURFSURF.bmp", 1564, 1565, SurfSurfIntersectCommand},
    {"CRVSURF.bmp", 1566, 1567, CurveSurfIntersectCommand},
    {"SILHOUETTE.bmp", 4815, 4816, SilhouetteCommand},
    {"EXPLODE_CURVE.bmp", 2126, 2125, ExtractSurfaceCurvesCommand},
    {"PROJECT_CURVE.bmp", 252, 253, SurfProjectCommand},
};

const PaletteCell kSurfaceLocalCells[] = {
    {"SURFACE_MATCH.bmp", 4499, 4500, SurfMatchCommand},
    {"SURFACE_REBUILD.bmp", 4501, 4502, SurfRebuildCommand},
    {"SURFACE_UNTRIM.bmp", 4503, 4504, SurfUntrimCommand},
    {"SURFACE_ELEVATE.bmp", 4505, 4506, SurfElevateCommand},
    {"SURFACE_ADDKNOT.bmp", 4507, 4508, SurfInsertKnotCommand},
};

const PaletteCell kSurfaceUtils2Cells[] = {
    {"SURFACE_BOOL_ADD.bmp", 1523, 1523, SurfUniteCommand},
    {"SURFACE_BOOL_SUBTRACT.bmp", 1524, 1524, SurfSubtractCommand},
    {"SURFACE_BOOL_INTERSECT.bmp", 1525, 1525, SurfIntersectCommand},
    {"NURB.bmp", 1570, 1571, SurfJoinCommand},
    {"TRIM_SURF.bmp", 1572, 1573, SurfSplitCommand},
};

const PaletteSpec kSurface{u"Surface Popup", kSurfacePalette,       17, 1536,
                           kSurfaceCells,    CountOf(kSurfaceCells)};
const PaletteSpec kSurfaceFeature{u"Surface Feature Popup", kSurfaceFeaturePalette,       19, 4592,
                                  kSurfaceFeatureCells,     CountOf(kSurfaceFeatureCells)};
const PaletteSpec kSurfaceUtils{u"Surface Utils Popup", kSurfaceUtilsPalette,       21, 1559,
                                kSurfaceUtilsCells,     CountOf(kSurfaceUtilsCells)};
const PaletteSpec kSurfaceLocal{u"Surface Local Popup", kSurfaceLocalPalette,       23, 4498,
                                kSurfaceLocalCells,     CountOf(kSurfaceLocalCells)};
const PaletteSpec kSurfaceUtils2{u"Surface Utils2 Popup", kSurfaceUtils2Palette,       25, 5339,
                                 kSurfaceUtils2Cells,     CountOf(kSurfaceUtils2Cells)};

void SurfacePaletteDeselectEverything() {
    if (gSelection)
        gSelection->DeselectAll(true);
}

// The tools whose commands end when another is chosen: the current cell's command runs until then.
void RunLoopingSurfaceTool(const PaletteSpec& spec, PopupPalette* palette) {
    gEditedSurface = nullptr;
    SurfacePaletteDeselectEverything();
    // The cell is read again on each pass, so a cell chosen while a command ran starts its own
    // command next. With gCommandState already set on entry nothing runs.
    while (gCommandState == 0) {
        RunPaletteCell(spec, CurrentPaletteCell(spec.number));
        if (palette)
            CheckPaletteCommandDone(palette);
    }
}

// The prompt-bar editors of the surface subtypes.
struct SurfaceFieldEditor {
    int subtype;
    void (*define)(SurfaceEntity*);
    PromptFieldCallback callback;
};

// Subtypes 20 and 32 are the tubes along a planar and a space curve, which share one field and one
// callback. The numbers must agree with the subtype constants of the commands that make the
// surfaces, or a selected surface would bring up no fields.
const SurfaceFieldEditor kSurfaceEditors[] = {
    {12, DefineSurfRevolveFields, RevolveAngleCallback}, {20, DefineTubeField, TubeDiameterCallback},
    {32, DefineTubeField, TubeDiameterCallback},         {28, DefineSweepVectorFields, SweepVectorCallback},
    {27, DefineDraftFields, DraftFieldsCallback},        {63, DefineTangentField, TangentValueCallback},
    {223, DefineOffsetField, OffsetValueCallback},
};

} // namespace

void BuildSurfacePalettes() {
    BuildSurfacePopup();
    BuildSurfaceUtilsPopup();
    BuildSurfaceLocalPopup();
    BuildSurfaceFeaturePopup();
    BuildSurfaceUtils2Popup();
    InitSurfaceCommandDefaults(GetDrawingUnit());
}

void BuildSurfacePopup() {
    gSurfacePopup = BuildToolPopup(kSurface);
}

void BuildSurfaceUtilsPopup() {
    gSurfaceUtilsPopup = BuildToolPopup(kSurfaceUtils);
}

void BuildSurfaceLocalPopup() {
    gSurfaceLocalPopup = BuildToolPopup(kSurfaceLocal);
}

void BuildSurfaceFeaturePopup() {
    gSurfaceFeaturePopup = BuildToolPopup(kSurfaceFeature);
}

void BuildSurfaceUtils2Popup() {
    gSurfaceUtils2Popup = BuildToolPopup(kSurfaceUtils2);
}

void InitSurfaceCommandDefaults(int16_t unit) {
    // Any other unit leaves gSurfaceDefaults as it stands, which at start-up means the inch values
    // of the struct.
    if (unit != kUnitMillimetre && unit != kUnitCentimetre)
        return;
    // The same lengths in both metric units: the centimetre values are the millimetre ones over ten.
    const double scale = unit == kUnitMillimetre ? 1.0 : 0.1;
    // Worked for the tube radius: a millimetre drawing converts 5 mm, a centimetre one 5 x 0.1 =
    // 0.5 cm, and both come to about 0.197 inches.
    auto metric = [&](double millimetres) { return UnitToInches(millimetres * scale, unit); };
    SurfaceCommandDefaults& d = gSurfaceDefaults;
    d.tubeRadius = metric(5);
    d.filletValue = metric(10);
    d.offsetValue = metric(10);
    d.draftValue = metric(20);
    // The starting vector points straight along z, so its length equals sweepZ and sweepLength
    // gets the same value.
    d.sweepX = d.sweepY = 0;
    d.sweepZ = metric(10);
    d.sweepLength = metric(10);
}

void SurfaceTool() {
    // The field callbacks prefer a live gEditedSurface to the surfaces just made, so one left over
    // from an earlier edit would take the values typed during the new command.
    gEditedSurface = nullptr;
    // The cell is read once and used for both the test and the run, so the selection is kept
    // exactly when the vector sweep is what starts.
    const int16_t cell = CurrentPaletteCell(kSurfacePalette);
    // The vector sweep sweeps the curves selected before it starts.
    if (cell != kSweepPointsCell)
        SurfacePaletteDeselectEverything();
    RunPaletteCell(kSurface, cell);
}

void SurfaceFeatureTool() {
    gEditedSurface = nullptr;
    SurfacePaletteDeselectEverything();
    RunPaletteCell(kSurfaceFeature, CurrentPaletteCell(kSurfaceFeaturePalette));
}

void SurfaceUtilsTool() {
    RunLoopingSurfaceTool(kSurfaceUtils, gSurfaceUtilsPopup);
}

void SurfaceLocalTool() {
    RunLoopingSurfaceTool(kSurfaceLocal, gSurfaceLocalPopup);
}

void SurfaceUtils2Tool() {
    RunLoopingSurfaceTool(kSurfaceUtils2, gSurfaceUtils2Popup);
}

void EditSurfaceOnQuickBar(SurfaceEntity* surface) {
    gLastSurfaces.RemoveAll(1, 0);
    if (!surface)
        return;
    // A subtype without a row falls through the loop and leaves the fields, the callback and
    // gEditedSurface as they were.
    for (const SurfaceFieldEditor& editor : kSurfaceEditors) {
        if (editor.subtype != surface->attributes.subtype)
            continue;
        gEditedSurface = surface;
        editor.define(surface);
        SetPromptCallback(editor.callback);
        SetActivePromptField(0);
        SetPromptEntity(surface);
        return;
    }
}
