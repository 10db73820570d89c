// The attribute palettes: the menus and the three attribute popups kept in step with the selection.
#include "Drafting/AttributePalettes.h"

#include "Drafting/AttributeMenus.h"
#include "Drafting/AttributePopups.h"
#include "Drafting/PenTable.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/PopupPalette.h"

// Builds one summary of the selection, refreshes the menus from it and redraws the popups that are
// shown. A non-zero sync moves the colour popups to the cell of the summary's colour, if it is
// named and inside the grid; 0 keeps the cell just clicked. The pattern popup picks its cell while
// drawing.
void UpdateAttributePalettes(int sync) {
    AttributeSummary summary;
    UpdateAttributeMenus(summary);
    for (int16_t id : {kPenColorPopup, kFillColorPopup}) {
        PopupPalette* palette = nullptr;
        if (!FindPopupPalette(id, &palette) || !palette || !palette->IsShown())
            continue;
        const RgbColor& color = id == kPenColorPopup ? summary.color : summary.fillColor;
        const int32_t named = gNamedColors ? gNamedColors->FindRGB(color, -1, 0) : -1;
        if (sync && named >= 0 && named < palette->cellCount)
            palette->selectedCell = int16_t(named);
        PopupPalette::Show(palette, 0, -1, -1);
    }
    PopupPalette* patterns = nullptr;
    if (FindPopupPalette(kFillPatternPopup, &patterns) && patterns && patterns->IsShown())
        PopupPalette::Show(patterns, 0, -1, -1);
}
