// The tool table: each tool-bar item runs the command loop of its tool family, which reads the current
// tool of its flyout palette and runs it until the command state is set.
#include "Shell/ToolTable.h"

#include "Curves/CurveTools.h"
#include "Drafting/DimensionTools.h"
#include "Drafting/DraftingTools.h"
#include "Model/AppState.h"
#include "Model/SelectPalette.h"
#include "Model/SelectTool.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/QuickBar.h"
#include "Solids/SolidTools.h"
#include "Tools/EditTools.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"
#include "Views/LightTools.h"
#include "Views/ViewPopups.h"
#include "Views/ViewTools.h"

#include <cstdlib>

namespace {

void ToolPaletteTable(int16_t item) {
    switch (item) {
    case 1:
        SelectTool();
        break;
    case 2:
        RunSelectPalette();
        break;
    case 3:
        PointTool();
        break;
    case 4:
        LineTool();
        break;
    case 5:
        ArcTool();
        break;
    case 6:
        CircleTool();
        break;
    case 7:
        ConicTool();
        break;
    case 8:
        EllipseTool();
        break;
    case 9:
        PolygonTool();
        break;
    case 10:
        SplineTool();
        break;
    case 11:
        CornerTool();
        break;
    case 12:
        TrimTool();
        break;
    case 13:
        TextTool();
        break;
    case 14:
        RunDimensionTool();
        break;
    case 15:
        XFormTool();
        break;
    case 16:
        XFormCopyTool();
        break;
    case 17:
        SurfaceTool();
        break;
    case 18:
        SolidPrimitivesTool();
        break;
    case 19:
        SurfaceFeatureTool();
        break;
    case 20:
        SolidProfilesTool();
        break;
    case 21:
        SurfaceUtilsTool();
        break;
    case 22:
        SolidFeaturesTool();
        break;
    case 23:
        SurfaceLocalTool();
        break;
    case 24:
        LocalFaceTool();
        break;
    case 25:
        SurfaceUtils2Tool();
        break;
    case 26:
        SolidUtilsTool();
        break;
    case 27:
        RunLightPopupTool();
        break;
    case 28:
        AuxViewTool();
        break;
    case 29:
    case 30:
        // Their flyout numbers name no palette: nothing runs, and the main loop waits for a command.
        WaitForCommand();
        break;
    case 31:
        DynamicViewTool();
        break;
    case 32:
        ViewTool();
        break;
    default:
        WaitForCommand();
        break;
    }
}

// A cell that shows a flyout's current tool stands for that tool: a double click on the cell is the
// tool's double click, which the tool reads from its own palette.
void PassDoubleClickToFlyout(const PopupPalette& toolBar, int16_t item) {
    if (item < 0 || item >= kPaletteCells || toolBar.flyoutLinks[item] == -1)
        return;
    PopupPalette* flyout = nullptr;
    if (FindPopupPalette(std::abs(toolBar.flyoutLinks[item]), &flyout) && flyout && flyout != &toolBar)
        flyout->currentValue = 1;
}

} // namespace

void RunToolPaletteItem(int16_t item, int16_t /*previous*/) {
    PopupPalette* toolBar = nullptr;
    if (FindPopupPalette(kToolBarGroup, &toolBar) && toolBar) {
        // The tool bar's current tool is what runs; it agrees with the posted item whenever the command
        // came from the tool bar.
        int16_t doubleClick = 0;
        toolBar->GetCurrentTool(&item, &doubleClick);
        if (doubleClick) {
            if ((item == 1 || item == 2) && gSelection) {
                // The Select tool keeps the set active while it runs; a double click on its cell takes
                // everything the current filter allows.
                gSelection->selectAllowed = 1;
                gSelection->SelectAll(2, 0);
            } else {
                PassDoubleClickToFlyout(*toolBar, item);
            }
            toolBar->currentValue = 0;
        }
    }
    ToolPaletteTable(item);
}

void EndToolCommand() {
    if (!gAppState)
        return;
    gAppState->PostCommand(kToolBarGroup, kSelectToolItem);
    gCommandState = 1;
    // Shows the pending item as the current cell of the palette that posts its group, closing any open
    // flyout; without such a palette the current window is refreshed.
    SelectPaletteTool(gAppState->pendingGroup, gAppState->pendingItem);
}

void EndQuickBarCommand() {
    if (gQuickBar)
        gQuickBar->EndCommand();
}
