// The command loops of the curve tool families.
#include "Curves/CurveTools.h"

#include "Curves/CurvePalettes.h"
#include "Curves/LineTools.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/QuickBar.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/UndoList.h"

uint8_t gCurveToolRunning = 0;
uint8_t gCircleSubtype = 0;
DrawingEntity* gLastCircle = nullptr;
int16_t gEllipseMethod = 0;

namespace {

constexpr int kUndoTextCircle = 147;

// How a family's command differs from the others around the shared loop.
struct FamilyLoop {
    const CurvePaletteSpec& spec;
    PopupPalette*& palette;
    bool quietProgress; // no progress feedback while the tool runs
    bool curveToolFlag; // gCurveToolRunning is set while it runs
    bool loops;         // the trim command runs its method once: each trim method loops itself
    bool circleSubtype; // the circle and arc methods start from no subtype
    bool storesEllipse; // the ellipse methods read their tool from gEllipseMethod
};

int16_t CurrentTool(PopupPalette* palette) {
    if (!palette)
        return -1;
    int16_t cell = -1, value = 0;
    palette->GetCurrentTool(&cell, &value);
    return cell;
}

// The method of the palette's current tool; the idle wait for a tool without one, and for a palette
// that could not be built.
void RunCurrentMethod(const FamilyLoop& family, int16_t tool) {
    const CurvePaletteSpec& spec = family.spec;
    if (tool >= 0 && tool < spec.count && spec.cells[tool].method)
        spec.cells[tool].method();
    else
        WaitForCommand();
}

void RunFamily(const FamilyLoop& family) {
    AppState* state = gAppState;
    const uint8_t savedFeedback = state ? state->busyFeedback : 1;
    if (family.quietProgress && state)
        state->busyFeedback = 0;
    if (family.curveToolFlag)
        gCurveToolRunning = 1;
    if (family.loops && gSelection)
        gSelection->DeselectAll(true);
    if (!family.loops) {
        RunCurrentMethod(family, CurrentTool(family.palette));
    } else {
        while (!gCommandState) {
            if (family.circleSubtype)
                gCircleSubtype = 0;
            const int16_t tool = CurrentTool(family.palette);
            if (family.storesEllipse)
                gEllipseMethod = tool;
            RunCurrentMethod(family, tool);
            if (!family.palette)
                break;
            CheckPaletteCommandDone(family.palette);
        }
    }
    if (family.curveToolFlag)
        gCurveToolRunning = 0;
    if (family.quietProgress && state)
        state->busyFeedback = savedFeedback;
}

} // namespace

void PointTool() {
    RunFamily({kPointPaletteSpec, gPointPopup, false, false, true, false, false});
}

void LineTool() {
    InitLineToolDefaults();
    RunFamily({kLinePaletteSpec, gLinePopup, false, true, true, false, false});
}

void ArcTool() {
    RunFamily({kArcPaletteSpec, gArcPopup, true, true, true, true, false});
}

void CircleTool() {
    RunFamily({kCirclePaletteSpec, gCirclePopup, true, true, true, true, false});
}

void ConicTool() {
    RunFamily({kConicPaletteSpec, gConicPopup, true, false, true, false, false});
}

void EllipseTool() {
    RunFamily({kEllipsePaletteSpec, gEllipsePopup, true, true, true, false, true});
}

void SplineTool() {
    RunFamily({kSplinePaletteSpec, gSplinePopup, true, false, true, false, false});
}

void TrimTool() {
    RunFamily({kTrimPaletteSpec, gTrimPopup, false, true, false, false, false});
}

int16_t CircleTool_CreateCircle(DrawingEntity* entity) {
    if (!entity || entity->pointCount == 0)
        return 0;
    if (gAppState)
        entity->attributes.lineAttributes = gAppState->lineAttributes;
    if (gDrawing)
        gDrawing->AddEntity(entity);
    entity->Regenerate();
    SetPromptEntity(entity);
    BeginUndo(StringRef(kUndoTextCircle).GetText());
    entity->RecordUndo(4, 0);
    EndUndo();
    gLastCircle = entity;
    return 1;
}
