// The command loops of the editing tool families.
#include "Tools/EditTools.h"

#include "Model/AppState.h"
#include "Model/SelectionSet.h"
#include "Shell/ToolTable.h"
#include "Solids/AssemblyPalette.h"
#include "Tools/AlignTools.h"
#include "Tools/CornerTools.h"
#include "Tools/DuplicateTools.h"
#include "Tools/EditPalettes.h"
#include "Tools/PathWarpTools.h"
#include "Tools/ShowHide.h"
#include "Tools/XFormTools.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"

// Turns the current cell of a tool palette into a running command. Each function finds its
// palette, asks it for the current cell and switches on that number, so the cases must keep the
// order of the cell tables in EditPalettes.cpp. The cell starts at -1, which sends a missing
// palette to WaitForCommand. The functions differ in how they end: some leave that to the tool
// they call, others call EndToolCommand themselves.
void CornerTool() {
    if (gSelection)
        gSelection->DeselectAll(true);
    PopupPalette* palette = gCornerPalette;
    if (!palette)
        FindPopupPalette(kCornerPalette, &palette);
    int16_t cell = -1, value = 0;
    if (palette)
        palette->GetCurrentTool(&cell, &value);
    switch (cell) {
    case 0:
        Fillet2Tool();
        break;
    case 1:
        Fillet3Tool();
        break;
    case 2:
        CurveFillTool();
        break;
    case 3:
        ChamferTool();
        break;
    case 4:
        AngledChamferTool();
        break;
    default:
        WaitForCommand();
        break;
    }
}

// Cells 0 to 3 fall out of the switch to the check of gCommandState at the end; the two duplicate
// tools and the default case return before it.
void XFormTool() {
    PopupPalette* palette = nullptr;
    int16_t cell = -1, value = 0;
    if (FindPopupPalette(kXFormPalette, &palette) && palette)
        palette->GetCurrentTool(&cell, &value);
    switch (cell) {
    case 0:
        MoveTool();
        break;
    case 1:
        XFormRotateTool();
        break;
    case 2:
        XFormScaleTool();
        break;
    case 3:
        XFormMirrorTool();
        break;
    case 4:
        LinearDuplicateTool();
        return;
    case 5:
        PolarDuplicateTool();
        return;
    default:
        WaitForCommand();
        return;
    }
    // A tool left without a new command (its selection cancelled) hands back to the Select tool.
    if (!gCommandState)
        EndToolCommand();
}

// Nothing follows the switch here, so ending the command is left to the tool that was called.
void XFormCopyTool() {
    PopupPalette* palette = nullptr;
    int16_t cell = -1, value = 0;
    if (FindPopupPalette(kXFormCopyPalette, &palette) && palette)
        palette->GetCurrentTool(&cell, &value);
    switch (cell) {
    case 0:
        PathMoveTool();
        break;
    case 1:
        XFormAlignTool();
        break;
    case 2:
        AssemblyCommand();
        break;
    case 3:
        WarpStretchTool();
        break;
    case 4:
        WarpTwistTool();
        break;
    default:
        WaitForCommand();
        break;
    }
}

void ShowHideTool() {
    // Without an application state there is no current window, and -1 is passed in its place.
    SetCursorMode(1, 0, gAppState ? gAppState->currentWindow : -1);
    PopupPalette* palette = nullptr;
    int16_t cell = -1, value = 0;
    if (FindPopupPalette(kShowHidePalette, &palette) && palette)
        palette->GetCurrentTool(&cell, &value);
    switch (cell) {
    case 0:
        ShowCommand();
        break;
    case 1:
        ShowAllCommand();
        break;
    case 2:
        ShowOnlyCommand();
        break;
    case 3:
        HideCommand();
        break;
    case 4:
        InvertShownCommand();
        break;
    case 5:
        // The parent commands leave the tool running for the next pick.
        ShowParentCommand();
        return;
    case 6:
        HideParentCommand();
        return;
    default:
        WaitForCommand();
        return;
    }
    // Reached by cells 0 to 4 only, whose commands are done after one call.
    EndToolCommand();
}
