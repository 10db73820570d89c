// The fill-pattern and colour popups of the attribute palettes: owner-drawn grids whose cell chosen goes to
// the selected entities (one undo group) or, with nothing suitable selected, becomes the current
// attribute; the colour grids have a strip that shows, edits and renames the chosen named colour.
#pragma once

#include "Foundation/String.h"
#include "Model/RgbColor.h"

#include <cstdint>

class PopupPalette;
struct LineAttributes;

constexpr int16_t kFillPatternPopup = 252;
constexpr int16_t kPenColorPopup = 251;
constexpr int16_t kFillColorPopup = 250;

// Builds the fill-pattern popup (id 252).
void BuildFillPatternPopup();
// Builds the pen colour and fill colour popups (ids 251 and 250).
void BuildColorPopups();
PopupPalette* BuildColorPopup(int16_t popupId, const char16_t* caption);

// The fill of the first selected pickable fillable entity when it is a polygon (fromCurrent 0), else the
// current fill (fromCurrent 1).
void GetSelectionFill(RgbColor* color, int16_t* pattern, int16_t* fromCurrent);
// The look of the first selected pickable entity (fromCurrent 0), else the current one (1).
const LineAttributes& GetPenPopupAttributes(int16_t* fromCurrent);

// The cell under a point of the palette's grid; -1 below or outside it.
int16_t PopupGridCell(const PopupPalette* palette, int32_t x, int32_t y);
// The palette's window title as last set.
const String& PopupWindowTitle(const PopupPalette* palette);

void DrawFillPatternPopup(PopupPalette* palette);
void FillPatternPressed(PopupPalette* palette, bool pressed);
void ChooseFillPattern(PopupPalette* palette);
void DrawColorPopup(PopupPalette* palette);
void DrawColorStrip(PopupPalette* palette);
void ColorPopupPressed(PopupPalette* palette, bool pressed);
void ColorStripClicked(PopupPalette* palette);
void EditPopupColor(PopupPalette* palette);
void RenamePopupColor(PopupPalette* palette);
void ChooseColor(PopupPalette* palette);
// The next colour grid size: 256 cells to 16, 64, 144, then 256 again.
void CycleColorGrid(PopupPalette* palette);
