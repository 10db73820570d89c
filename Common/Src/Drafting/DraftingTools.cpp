// The command loops of the drafting tool families.
#include "Drafting/DraftingTools.h"

#include "Drafting/DraftingPalettes.h"
#include "Drafting/TextTools.h"
#include "Model/SelectionSet.h"
#include "Platform/SysFrame.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"

// The palette's current text tool, again and again until another command is chosen.
void TextTool() {
    if (gSelection)
        gSelection->DeselectAll(true);
    while (!gCommandState && SYS_FrameExists()) {
        int16_t cell = -1, value = 0;
        if (gTextPalette)
            gTextPalette->GetCurrentTool(&cell, &value);
        switch (cell) {
        case 0:
            PlaceTextTool();
            break;
        case 1:
            TextAlongPathTool();
            break;
        case 2:
            TextAtAngleTool();
            break;
        case 3:
            TextInBoxTool();
            break;
        default:
            WaitForCommand();
            break;
        }
        if (!gTextPalette)
            break;
        CheckPaletteCommandDone(gTextPalette);
    }
}
