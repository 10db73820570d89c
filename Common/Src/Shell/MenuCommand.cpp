// The dispatch of menu commands to the handler of their command group. Menu commands run inside the
// event pump, possibly while a tool waits for input: handlers that must stop the tool set the command
// state, and those that start an interactive command post it or run it themselves.
#include "Shell/MenuCommand.h"

#include "Aircraft/Sailvane.h"
#include "Drafting/AttributeMenus.h"
#include "Drafting/DimensionMenus.h"
#include "Drafting/TextMenus.h"
#include "Foundation/MeasureCommands.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EditCommands.h"
#include "Model/GroupEntity.h"
#include "Model/SnapManager.h"
#include "Shell/EditMenu.h"
#include "Shell/FileMenu.h"
#include "Shell/HelpLinks.h"
#include "Shell/ViewMenu.h"
#include "Tools/EditTools.h"
#include "Views/NamedViews.h"
#include "Views/ViewTools.h"
#include "Views/WorkPlanes.h"

namespace {

// Runs the handler of the group; false when the group has none.
bool RunGroupHandler(int16_t group, int16_t item) {
    switch (group) {
    case 113:
        RunSailvaneTool();
        return true;
    case 129:
        FileMenuCommand(item);
        return true;
    case 130:
        EditMenuCommand(item);
        return true;
    case 132:
        ViewMenuCommand(item);
        return true;
    case 133:
        WorkPlaneCommand(item);
        return true;
    case 134:
    case 147:
    case 187:
    case 188:
    case 189:
    case 190:
    case 191:
    case 192:
    case 207:
    case 208:
        OnAttributeMenu(group, item);
        return true;
    case 135:
    case 144:
    case 146:
    case 156:
        OnTextMenu(group, item);
        return true;
    case 136:
    case 174:
    case 176:
    case 177:
    case 181:
    case 184:
    case 186:
    case 195:
    case 196:
        OnDimensionMenu(group, item);
        return true;
    case 137:
        RunMeasureCommand(item);
        return true;
    case 138:
        PaletteMenuCommand(item);
        return true;
    case 139:
        HelpLinkCommand(item);
        return true;
    case 140:
        // The saved views are listed by their negated numbers.
        SelectStandardView(-item);
        return true;
    case 141:
        GroupMenuCommand(item);
        return true;
    case 148:
        DeleteSavedView(item);
        return true;
    case 166:
        ShortcutOnlyCommand(item);
        return true;
    case 182:
        ApplyTransformToSelection(item);
        return true;
    case 183:
        ArrangeMenuCommand(item);
        return true;
    case 204:
        AnalysisDisplayCommand(item);
        return true;
    default:
        return false;
    }
}

} // namespace

int32_t MenuCommand(int16_t group, int16_t item) {
    if (gAppState)
        gAppState->CallMenuHook(group, item, 1);
    if (gSnapManager) {
        // A menu command starts from plain snapping, without the points of the tool it interrupts.
        gSnapManager->ClearState();
    }
    const bool handled = RunGroupHandler(group, item);
    if (gAppState) {
        gAppState->CallMenuHook(group, item, 0);
        if (gAppState->extentsStale)
            RefreshAllExtents(1);
    }
    return handled ? 1 : 0;
}
