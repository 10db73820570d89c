// The Edit menu's commands: undo and redo, the clipboard, selecting, and the commands on the selection.
#include "Shell/EditMenu.h"

#include "Foundation/StringTable.h"
#include "Model/EditCommands.h"
#include "Model/Regeneration.h"
#include "Model/SelectTool.h"
#include "Model/SelectionSet.h"
#include "Platform/SysEvents.h"
#include "Shell/CommandState.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"
#include "Tools/ChangeTypeDialog.h"
#include "Tools/EditTools.h"
#include "UserIo/UndoList.h"

namespace {

// Runs the Edit menu's items by number through the single switch in EditMenuCommand. Cases that
// break share the tail, which refreshes the quick bar and, when endsTool was set, puts
// gCommandState to 1; cases that return skip that tail. The pick option lives in gSelection, and
// CheckPickOption copies it to the menu's check mark.
constexpr int16_t kPickOptionItem = 12;

void CheckPickOption() {
    if (gMainMenuBar && gSelection)
        gMainMenuBar->CheckItem(kEditGroup, kPickOptionItem, gSelection->PickOption != 0);
}

} // namespace

void EditMenuCommand(int16_t item) {
    bool endsTool = false;
    switch (item) {
    case 1:
        if (gUndoList) {
            // Records added while the group is replayed must not empty the redo side.
            SetRedoInProgress(1);
            gUndoList->Undo(1, 0);
            SetRedoInProgress(0);
        }
        endsTool = true;
        break;
    case 2:
        if (gUndoList)
            gUndoList->Redo(1, 0);
        endsTool = true;
        break;
    case 4:
        // Sets the command state itself and returns, so the shared quick bar refresh is not run.
        DeleteSelectedEntities(1);
        gCommandState = 1;
        return;
    case 5:
        CopySelection(1);
        return;
    case 6:
        CopySelection(2);
        endsTool = true;
        break;
    case 7:
        // Holding Shift while the command runs selects paste mode 2 instead of 1.
        PasteClipboard(SYS_IsKeyDown(VK_SHIFT) ? 2 : 1);
        break;
    case 9:
        if (gSelection)
            gSelection->SelectAll(0, 0);
        break;
    case 10:
        if (gSelection)
            gSelection->DeselectAll(true);
        break;
    case 11:
        if (gSelection && gSelection->SelectConnectedCurves() == 0)
            RefreshQuickBarEntity();
        break;
    case kPickOptionItem:
        // Any nonzero option becomes 0 and 0 becomes 1. The check mark is a separate copy, so it
        // has to be updated afterwards.
        if (gSelection)
            gSelection->PickOption = gSelection->PickOption ? 0 : 1;
        CheckPickOption();
        return;
    case 17:
        ReverseCommand();
        break;
    case 18:
        ObjectResolutionCommand();
        break;
    case 19:
        ChangeLayerCommand();
        break;
    case 20:
        RunChangeType();
        break;
    case 21:
        SimplifySelection();
        break;
    case 23:
        ToggleControlPoints();
        break;
    case 25:
        // Only a failed regeneration shows the message; the entity points are refreshed either
        // way.
        if (!RegenerateDrawing(1))
            ShowMessageBox(1, StringRef(868).GetString(), StringRef(869).GetString());
        RefreshEntityPoints();
        endsTool = true;
        break;
    case 27:
        LinkEntitiesCommand(5);
        endsTool = true;
        break;
    default:
        // An unknown item leaves the quick bar and the command state untouched.
        return;
    }
    RefreshQuickBarEntity();
    if (endsTool)
        gCommandState = 1;
}
