// The command loops of the editing tool families.
#include "Tools/EditTools.h"

#include "Model/AppState.h"
#include "Shell/ToolTable.h"
#include "Tools/ShowHide.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"

// Minimal until the corner tools are built: it will run the palette's current corner tool.
void CornerTool() {
    WaitForCommand();
}

// Minimal until the transform tools are built: it will run the palette's current transform.
void XFormTool() {
    WaitForCommand();
}

// Minimal until the transformed-copy tools are built: it will run the palette's current copy tool.
void XFormCopyTool() {
    WaitForCommand();
}

void ShowHideTool() {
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
    EndToolCommand();
}

// Minimal until the selection transforms are built: it will apply the item's transform.
void ApplyTransformToSelection(int16_t) {}

// Minimal until the Change Type dialog is built: it will change the kind of the entity, or of the
// selection.
void ChangeTypeDialog(DrawingEntity*) {}
