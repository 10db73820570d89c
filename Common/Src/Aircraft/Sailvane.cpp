// The aircraft-design pack's tool dispatcher.
#include "Aircraft/Sailvane.h"

#include "Aircraft/AirfoilData.h"
#include "Aircraft/SailvanePalette.h"
#include "Aircraft/SailvaneTools.h"
#include "Model/SelectionSet.h"
#include "Solids/SurfaceCommands.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"

namespace {

constexpr int16_t kImportAirplaneCell = 10;

// Gives PolySurfCommand the argument-free form that the tool table needs.
void PolyconicSurface() {
    PolySurfCommand(1);
}

using Tool = void (*)();
// Indexed by the palette cell, so the order must match kCells in SailvanePalette.cpp: cell 7 runs
// PolyconicSurface, cell 10 the import.
constexpr Tool kTools[kSailvaneCells] = {
    AirfoilCommand,      ObscurationPlotCommand, WingCommand,           AreaCurveCommand,
    SumCurvesCommand,    MeanChordCommand,       PerimeterCommand,      PolyconicSurface,
    SpaceSplineCommand,  CurveIntegralCommand,   ImportAirplaneCommand, ReplaceCurveCommand,
    ExportCurvesCommand, PlotCurveCommand,
};

} // namespace

void RunSailvaneTool() {
    if (gSelection)
        gSelection->DeselectAll(true);
    // The -1 stands when there is no palette, so the range test below waits for a command instead
    // of indexing the table.
    int16_t cell = -1, value = 0;
    if (gSailvanePopup)
        gSailvanePopup->GetCurrentTool(&cell, &value);
    if (cell < 0 || cell >= kSailvaneCells) {
        WaitForCommand();
        return;
    }
    kTools[cell]();
    // The import runs once; the next click on the palette's face places an airfoil again.
    if (cell == kImportAirplaneCell && gSailvanePopup)
        gSailvanePopup->SetCurrentTool(0, value);
}

void DestroySailvanePopup() {
    // Cleared so that a later RunSailvaneTool finds no palette to ask.
    gSailvanePopup = nullptr;
    AirfoilLibrary::Release();
}
