// The current tool's name, icon and help page, found through the pending command's palette.
#include "UserIo/CurrentTool.h"

#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Platform/SysHelp.h"
#include "UserIo/PopupPalette.h"

#include <cstdlib>

namespace {

// The palette and cell of the pending command, following the cell's flyout to its current tool.
bool CurrentToolCell(PopupPalette** palette, int16_t* cell) {
    if (!gAppState || gAppState->pendingGroup < 0)
        return false;
    PopupPalette* found = nullptr;
    if (!FindPopupPalette(gAppState->pendingGroup, &found) || !found)
        return false;
    int16_t at = found->selectedCell;
    if (at < 0 || at >= kPaletteCells)
        at = gAppState->pendingItem;
    if (at < 0 || at >= kPaletteCells)
        return false;
    PopupPalette* flyout = nullptr;
    if (found->flyoutLinks[at] != -1 && FindPopupPalette(std::abs(found->flyoutLinks[at]), &flyout) &&
        flyout && flyout != found && flyout->selectedCell >= 0 && flyout->selectedCell < kPaletteCells) {
        found = flyout;
        at = flyout->selectedCell;
    }
    *palette = found;
    *cell = at;
    return true;
}

} // namespace

int16_t GetCurrentToolInfo(String* name, String* bitmap, int16_t* hasHelp) {
    PopupPalette* palette = nullptr;
    int16_t cell = -1;
    if (!CurrentToolCell(&palette, &cell))
        return 0;
    if (name) {
        const String& tip = palette->cellTips[cell];
        int end = tip.FindOneOf(u"[|");
        if (end < 0)
            end = tip.Length();
        *name = tip.Mid(0, end);
        name->Trim();
    }
    if (bitmap) {
        bitmap->Clear();
        if (palette->cellBitmaps[cell])
            bitmap->AssignNarrow(palette->cellBitmaps[cell]);
    }
    if (hasHelp)
        *hasHelp = palette->cellHasHelp[cell] == 1 ? 1 : 0;
    return 1;
}

void ShowToolHelp() {
    PopupPalette* palette = nullptr;
    int16_t cell = -1;
    if (!CurrentToolCell(&palette, &cell))
        return;
    const String page = ToolHelpPagePath(palette->GetCellHelpName(cell));
    if (!page.IsEmpty())
        SYS_OpenHelpPage(page.Text());
}
