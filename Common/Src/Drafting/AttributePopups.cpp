// The fill-pattern and colour popups: their building, drawing, clicks and choices.
#include "Drafting/AttributePopups.h"

#include "Drafting/AttributeMenus.h"
#include "Drafting/AttributePalettes.h"
#include "Drafting/PenTable.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/PolygonFill.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EditCommands.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Platform/SysColorChooser.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/MessageBox.h"
#include "UserIo/DialogValues.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/PopupPalette.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

// Builds the pattern and colour popups, draws them and turns their clicks into attribute changes.
// A press callback first makes the clicked cell current, then ChooseFillPattern or ChooseColor
// puts the value into the current attributes and tries to apply it to the selection. If that
// changes something, the old current value comes back; otherwise the new one stays and is saved.
// Both finish in UpdateAttributePalettes, which redraws the popups. In the colour popup a cell
// number is also the index into gNamedColors.
constexpr int16_t kColorGridCells = 256;
constexpr int32_t kStripHeight = 24;

// Keeps the title of a palette that has no window yet, for PopupWindowTitle to return later. Keyed
// by address, so it holds one title per palette object.
std::map<const PopupPalette*, String> gPopupTitles;
// Set while ColorPopupPressed runs. Its dialogs and its pumping of mouse messages can bring in
// another press, which is dropped while this is true.
bool gColorPressRunning = false;

void SetPopupTitle(PopupPalette* palette, const String& title) {
    gPopupTitles[palette] = title;
    if (palette->windowNumber >= 0)
        SYS_SetWindowTitle(palette->windowNumber, title);
}

String PopupPreferencesPath() {
    String path;
    GetSystemFilePath(kUserSettingsFolder, 0, &path);
    return path;
}

void MakeDrawingTarget() {
    if (gAppState)
        RefreshWindow(gAppState->currentWindow, 0);
}

// Takes the first match in drawing order; with `fillable` entities that cannot take a fill are
// passed over. No drawing gives null.
DrawingEntity* FirstSelectedPickable(bool fillable) {
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* e = node->entity;
        if (e->attributes.selected && e->IsPickable(true) && (!fillable || IsFillable(e)))
            return e;
    }
    return nullptr;
}

bool AnySelectedPolygon() {
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* e = node->entity;
        if (e->attributes.selected && e->IsPickable(false) && e->Kind() == kPolygonKind)
            return true;
    }
    return false;
}

struct CellBox {
    int32_t x, y, width, height;
};

// The box has the full button size with its border. PopupGridCell steps by one pixel less, so
// neighbouring cells share a border line.
CellBox CellOf(const PopupPalette* palette, int16_t cell) {
    const IntPoint origin = palette->GridCellOrigin(cell, palette->buttonWidth, palette->buttonHeight);
    return CellBox{origin.x, origin.y, palette->buttonWidth, palette->buttonHeight};
}

// Draws in the palette's window, when it has one, outside the palette's own drawing.
void DrawInPopup(const PopupPalette* palette, const std::function<void()>& draw) {
    SysDC* dc = palette->windowNumber >= 0 ? SYS_GetWindowContext(palette->windowNumber) : nullptr;
    if (!dc)
        return;
    DrawingContextScope scope(dc);
    draw();
}

// Does nothing for a cell outside the grid or without a drawing context, so callers can pass
// selectedCell unchecked. The far corner is the last pixel of the cell, hence the - 1.
void OutlineCell(const PopupPalette* palette, int16_t cell, int16_t colorIndex) {
    if (cell < 0 || cell >= palette->cellCount || !gCurrentDC)
        return;
    const CellBox box = CellOf(palette, cell);
    SYS_SetColorIndex(colorIndex);
    SYS_DrawRectOutline(box.x, box.y, box.x + box.width - 1, box.y + box.height - 1);
}

RgbColor NamedColorAt(int32_t index) {
    RgbColor color;
    if (gNamedColors)
        gNamedColors->GetRGB(color, index, nullptr);
    return color;
}

// "text: name(r,g,b)" of entry j.
String NamedEntryMessage(uint32_t text, int32_t j) {
    const NamedColor& entry = gNamedColors->Entry(j);
    String message = NumberedText(text);
    String parts;
    // The casts match the %hd conversions, which expect short values.
    parts.Format(u": %s(%hd,%hd,%hd)", entry.name.Text(), int16_t(entry.color.red),
                 int16_t(entry.color.green), int16_t(entry.color.blue));
    message.Append(parts);
    return message;
}

// Runs the palette's drawing in its window's context when it is shown.
void RedrawPopup(PopupPalette* palette) {
    if (palette && palette->IsShown())
        PopupPalette::Show(palette, 0, -1, -1);
}

bool IsColorPopup(const PopupPalette* palette) {
    return palette->paletteNumber == kPenColorPopup || palette->paletteNumber == kFillColorPopup;
}

// The click made current the cell under it; a click below the grid keeps the current cell.
void TakeClickedCell(PopupPalette* palette) {
    const int16_t cell = PopupGridCell(palette, palette->clickX, palette->clickY);
    if (cell >= 0)
        palette->selectedCell = cell;
}

} // namespace

int16_t PopupGridCell(const PopupPalette* palette, int32_t x, int32_t y) {
    const int32_t stepX = palette->buttonWidth - 1, stepY = palette->buttonHeight - 1;
    // One pixel is added to the limits for the closing border line: 5 columns with step 19 accept
    // x from 0 to 95.
    if (stepX <= 0 || stepY <= 0 || palette->columns <= 0 || palette->rows <= 0 || x < 0 || y < 0 ||
        x >= palette->columns * stepX + 1 || y >= palette->rows * stepY + 1)
        return -1;
    // On the closing border the division gives one column too many, 95 / 19 = 5, and min brings it
    // back to 4.
    const int32_t column = std::min<int32_t>(x / stepX, palette->columns - 1);
    const int32_t row = std::min<int32_t>(y / stepY, palette->rows - 1);
    // A grid with fewer columns than rows counts down the columns, others count along the rows. In
    // the 5 by 8 pattern grid a click at (40, 20) is column 2, row 1 and so cell 2 * 8 + 1 = 17;
    // in the 16 by 16 grid the same place in the grid would be cell 1 * 16 + 2 = 18.
    const int32_t cell =
        palette->columns < palette->rows ? column * palette->rows + row : row * palette->columns + column;
    return cell < palette->cellCount ? int16_t(cell) : int16_t(-1);
}

const String& PopupWindowTitle(const PopupPalette* palette) {
    // Static because the function returns a reference, which must outlive the call when no title
    // is found.
    static const String none;
    const auto found = gPopupTitles.find(palette);
    return found == gPopupTitles.end() ? none : found->second;
}

// Starts from the current fill and replaces it only when the first fillable selected entity is a
// polygon. Null may be passed for a result that is not wanted.
void GetSelectionFill(RgbColor* color, int16_t* pattern, int16_t* fromCurrent) {
    DrawingEntity* first = FirstSelectedPickable(true);
    RgbColor c = gAppState ? gAppState->fillColor : RgbColor{};
    int16_t p = gCurrentFillPattern;
    int16_t current = 1;
    if (first && first->Kind() == kPolygonKind) {
        const auto* polygon = static_cast<const PolygonEntity*>(first);
        c = polygon->fillColor;
        p = polygon->fillPattern;
        current = 0;
    }
    if (color)
        *color = c;
    if (pattern)
        *pattern = p;
    if (fromCurrent)
        *fromCurrent = current;
}

// Returns a reference into the entity or the application state, not a copy, so it must not be kept
// beyond their lifetime. The static default serves when there is neither.
const LineAttributes& GetPenPopupAttributes(int16_t* fromCurrent) {
    static const LineAttributes none;
    DrawingEntity* first = FirstSelectedPickable(false);
    if (fromCurrent)
        *fromCurrent = first ? 0 : 1;
    if (first)
        return first->attributes.lineAttributes;
    return gAppState ? gAppState->lineAttributes : none;
}

void BuildFillPatternPopup() {
    PopupPalette* existing = nullptr;
    if (FindPopupPalette(kFillPatternPopup, &existing))
        return;
    auto* palette = new PopupPalette(u"Fill Pattern Popup");
    palette->paletteNumber = kFillPatternPopup;
    palette->left = 200;
    palette->top = 200;
    palette->right = 296;
    palette->bottom = 329;
    // The size follows from the grid with shared borders: 5 * 19 + 1 = 96 wide and 8 * 16 + 1 =
    // 129 high. Change columns, rows or button size and these change too.
    palette->width = 96;
    palette->height = 129;
    palette->columns = 5;
    palette->rows = 8;
    palette->cellCount = 40;
    palette->buttonWidth = 20;
    palette->buttonHeight = 17;
    palette->windowKind = kPaletteVertical;
    palette->postsCommands = 0;
    static const char* const kBitmaps[8] = {"SOLPAT_2.bmp", "SOLPAT_3.bmp", "SOLPAT_4.bmp", "SOLPAT_5.bmp",
                                            "SOLPAT_6.bmp", "SOLPAT_7.bmp", "SOLPAT_8.bmp", "SOLPAT_9.bmp"};
    for (int i = 0; i < 8; ++i)
        palette->cellBitmaps[i] = kBitmaps[i];
    palette->ownerDrawCallback = DrawFillPatternPopup;
    palette->pressCallback = FillPatternPressed;
    // When registration fails the palette still belongs to this function and is deleted here.
    if (RegisterPopupPalette(palette, 0) < 0) {
        delete palette;
        return;
    }
    palette->selectedCell = 0;
    SetPopupTitle(palette, NumberedText(StringNo(5515)));
}

PopupPalette* BuildColorPopup(int16_t popupId, const char16_t* caption) {
    PopupPalette* existing = nullptr;
    if (FindPopupPalette(popupId, &existing))
        return existing;
    auto* palette = new PopupPalette(u"Color Popup");
    palette->SetName(caption);
    palette->paletteNumber = popupId;
    palette->left = 200;
    palette->top = 100;
    palette->right = 345;
    palette->bottom = 269;
    palette->width = 146;
    // The grid takes 16 * 9 + 1 = 145 pixels and the strip below it another 24.
    palette->height = 169;
    palette->columns = 16;
    palette->rows = 16;
    palette->cellCount = kColorGridCells;
    palette->buttonWidth = 10;
    palette->buttonHeight = 10;
    palette->windowKind = 6; // the window with the caption button that steps the grid
    palette->postsCommands = 0;
    palette->ownerDrawCallback = DrawColorPopup;
    palette->pressCallback = ColorPopupPressed;
    palette->captionButtonHook = CycleColorGrid;
    if (RegisterPopupPalette(palette, 2) < 0) {
        delete palette;
        return nullptr;
    }
    palette->selectedCell = 2;
    SetPopupTitle(palette, String(caption));
    return palette;
}

void BuildColorPopups() {
    BuildColorPopup(kPenColorPopup, u"Pen");
    BuildColorPopup(kFillColorPopup, u"Fill");
}

void DrawFillPatternPopup(PopupPalette* palette) {
    SYS_SetColorRGB(palette->background);
    SYS_FillRect(2, 0, 0, palette->width, palette->height, 0);
    // The cell number is the pattern number. Cells 0 and 39 get no pattern and show the
    // background.
    for (int16_t n = 1; n <= 38; ++n) {
        const CellBox box = CellOf(palette, n);
        SYS_SetColorIndex(0);
        SYS_FillRect(4, box.x + 1, box.y + 1, box.x + box.width - 1, box.y + box.height - 1, n);
    }
    int16_t pattern = 0, fromCurrent = 1;
    GetSelectionFill(nullptr, &pattern, &fromCurrent);
    // The selected cell is read from the selection at each drawing, so this popup needs no syncing
    // from outside. Its outline comes last, or the pattern fills would cover part of it.
    palette->selectedCell = pattern;
    SetPopupTitle(palette, NumberedText(fromCurrent ? StringNo(3981) : StringNo(3982)));
    OutlineCell(palette, palette->selectedCell, 2);
}

// The press outlines the new cell and applies its pattern; the release only draws the outline
// again in the other colour.
void FillPatternPressed(PopupPalette* palette, bool pressed) {
    if (pressed)
        TakeClickedCell(palette);
    DrawInPopup(palette, [&] { OutlineCell(palette, palette->selectedCell, pressed ? 2 : 1); });
    if (pressed)
        ChooseFillPattern(palette);
}

void ChooseFillPattern(PopupPalette* palette) {
    MakeDrawingTarget();
    const int cell = palette->selectedCell;
    if (cell < 0 || cell >= palette->cellCount)
        return;
    // ApplyCurrentAttributes works from the current settings, so the choice is put there first. If
    // polygons took it, the old pattern returns and entities drawn later are not affected.
    const uint8_t remembered = gCurrentFillPattern;
    gCurrentFillPattern = uint8_t(cell);
    // Only polygons take a fill: a selection without one sets the current fill instead.
    if (AnySelectedPolygon() && ApplyCurrentAttributes(1, nullptr) > 0) {
        gCurrentFillPattern = remembered;
    } else {
        SetCurrentFillPattern(cell);
        IniPutShort(u"DefaultFill", u"FillPattern", int16_t(cell), PopupPreferencesPath().Text());
    }
    UpdateAttributePalettes(0);
}

void DrawColorPopup(PopupPalette* palette) {
    for (int16_t n = 0; n < palette->cellCount; ++n) {
        const CellBox box = CellOf(palette, n);
        SYS_SetColorIndex(1);
        SYS_DrawRectOutline(box.x, box.y, box.x + box.width, box.y + box.height);
        SYS_SetColorRGB(NamedColorAt(n));
        SYS_FillRect(2, box.x + 1, box.y + 1, box.x + box.width - 1, box.y + box.height - 1, 0);
    }
    SYS_SetColorIndex(1);
    SYS_DrawLine(palette->width - 1, 0, palette->width - 1, palette->height - kStripHeight);
    SYS_DrawLine(0, palette->height - 25, palette->width, palette->height - 25);
    String status;
    int16_t fromCurrent = 1;
    // The title says whose colour is shown: for the pen popup the selection's, the dimension pen's
    // or the current one; for the fill popup the selected polygon's or the current one.
    if (palette->paletteNumber == kPenColorPopup) {
        GetPenPopupAttributes(&fromCurrent);
        status = NumberedText(!fromCurrent               ? StringNo(3540)
                              : IsDimensionToolCurrent() ? StringNo(5514)
                                                         : StringNo(3539));
    } else if (palette->paletteNumber == kFillColorPopup) {
        GetSelectionFill(nullptr, nullptr, &fromCurrent);
        status = NumberedText(fromCurrent ? StringNo(3541) : StringNo(3542));
    } else {
        status = String(u"??????");
    }
    OutlineCell(palette, palette->selectedCell, 0);
    DrawColorStrip(palette);
    SetPopupTitle(palette, status);
}

// Draws the colour swatch at x 2 to 20 and the name bar from 22 to 2 pixels before the right edge.
// ColorStripClicked tests the same bounds, so both have to move together.
void DrawColorStrip(PopupPalette* palette) {
    const int32_t h = palette->height, w = palette->width;
    const RgbColor c = NamedColorAt(palette->selectedCell);
    SYS_SetColorRGB(c);
    SYS_FillRect(2, 2, h - 22, 20, h - 2, 0);
    SYS_SetColorIndex(0);
    SYS_DrawRectOutline(2, h - 22, 20, h - 2);
    SYS_DrawLine(0, h - kStripHeight, w, h - kStripHeight);
    SYS_SetColorIndex(1);
    SYS_FillRect(2, 22, h - 22, w - 2, h - 2, 0);
    SYS_SetColorIndex(0);
    SYS_DrawRectOutline(22, h - 22, w - 2, h - 2);
    if (gNamedColors) {
        SYS_SelectFont(9, 0, 0, 0.0);
        SYS_DrawText(24, h - 6, gNamedColors->NameOfRGB(c), 0);
        // Switches back to font 10 so that the smaller selection does not stay in force for later
        // text.
        SYS_SelectFont(10, 0, 0, 0.0);
    }
}

void ColorPopupPressed(PopupPalette* palette, bool pressed) {
    if (!IsColorPopup(palette) || gColorPressRunning)
        return;
    gColorPressRunning = true;
    if (!pressed) {
        DrawInPopup(palette, [&] { OutlineCell(palette, palette->selectedCell, 1); });
    } else if (palette->currentValue == 1) {
        EditPopupColor(palette);
    } else {
        TakeClickedCell(palette);
        // Comes before the redraw and ChooseColor, so a colour edited or renamed through the strip
        // is shown and applied in its new form.
        ColorStripClicked(palette);
        DrawInPopup(palette, [&] {
            OutlineCell(palette, palette->selectedCell, 0);
            DrawColorStrip(palette);
        });
        ChooseColor(palette);
    }
    // Pumped while the flag is still set, so presses delivered here are ignored.
    SYS_PumpMouseMessages();
    palette->currentValue = 0;
    gColorPressRunning = false;
}

void ColorStripClicked(PopupPalette* palette) {
    const int32_t x = palette->clickX, y = palette->clickY, h = palette->height, w = palette->width;
    // With 16 rows of step 9 and a height of 169 the grid ends at y 145 and the strip reacts to y
    // 148 to 166. The frame lines and the gap between swatch and name do nothing.
    if (y < palette->rows * (palette->buttonHeight - 1) + 1 || !(y > h - 22 && y < h - 2))
        return;
    if (x > 2 && x < 20)
        EditPopupColor(palette);
    else if (x > 22 && x < w - 2)
        RenamePopupColor(palette);
}

void EditPopupColor(PopupPalette* palette) {
    const int32_t i = palette->selectedCell;
    if (!gNamedColors || i < 0)
        return;
    // Entries 0 to 15 are fixed; a message is shown and the colour stays.
    if (i < 16) {
        ShowMessageBox(1, NumberedText(StringNo(943)), NumberedText(StringNo(944)));
        return;
    }
    RgbColor color = NamedColorAt(i);
    const int16_t index = int16_t(i);
    if (SYS_ChooseColor(&index, &color, 0)) {
        // A colour may stand in the table only once, because FindRGB and NameOfRGB look entries up
        // by colour. One that another entry has is refused with that entry's name; choosing the
        // same colour again changes nothing.
        const int32_t j = gNamedColors->FindRGB(color, -1, 0);
        if (j < 0) {
            gNamedColors->SetEntryRgb(i, color, gNamedColors->Entry(i).name.Text());
            gNamedColors->SaveFile();
        } else if (j != i) {
            ShowMessageBox(1, NamedEntryMessage(StringNo(4998), j), NumberedText(StringNo(944)));
        }
    }
    SYS_PumpMouseMessages();
}

void RenamePopupColor(PopupPalette* palette) {
    const int32_t i = palette->selectedCell;
    if (!gNamedColors || i < 0)
        return;
    if (i < 17) {
        ShowMessageBox(1, NumberedText(StringNo(945)), NumberedText(StringNo(946)));
        return;
    }
    String name = gNamedColors->Entry(i).name;
    if (!RunInputStringDialog(NumberedText(StringNo(947)), &name))
        return;
    // Names are kept unique in the same way: a name in use by another entry is refused, and an
    // unchanged one is neither stored nor saved.
    const int32_t j = gNamedColors->FindByName(name.Text(), -1);
    if (j < 0) {
        gNamedColors->SetEntryRgb(i, gNamedColors->Entry(i).color, name.Text());
        gNamedColors->SaveFile();
    } else if (j != i) {
        ShowMessageBox(1, NamedEntryMessage(StringNo(4997), j), NumberedText(StringNo(946)));
    }
}

void ChooseColor(PopupPalette* palette) {
    MakeDrawingTarget();
    if (!gAppState || palette->selectedCell < 0)
        return;
    const RgbColor color = NamedColorAt(palette->selectedCell);
    const String path = PopupPreferencesPath();
    if (palette->paletteNumber == kPenColorPopup) {
        LineAttributes& current = gAppState->lineAttributes;
        // The colour is set as current so that ApplyCurrentAttributes can hand it to the
        // selection. A result above 0 means entities took it, and the old current colour is
        // restored; otherwise the new one stays and is saved.
        const RgbColor remembered = current.color;
        current.SetColor(color);
        if (ApplyCurrentAttributes(0, nullptr) > 0) {
            current.color = remembered;
        } else {
            IniPutColor(u"DefaultPen", u"PenColor", color.red, color.green, color.blue, path.Text());
            IniPutShort(u"DefaultPen", u"PenStyle", int16_t(current.penIndex), path.Text());
        }
    } else if (palette->paletteNumber == kFillColorPopup) {
        const RgbColor remembered = gAppState->fillColor;
        gAppState->fillColor = color;
        // The polygon test comes first, so a selection without polygons sets the current fill
        // colour instead.
        if (AnySelectedPolygon() && ApplyCurrentAttributes(3, nullptr) > 0) {
            gAppState->fillColor = remembered;
        } else {
            IniPutColor(u"DefaultFill", u"FillColor", color.red, color.green, color.blue, path.Text());
        }
    }
    UpdateAttributePalettes(0);
}

void CycleColorGrid(PopupPalette* palette) {
    struct Grid {
        int16_t from, side, cell;
    };
    // Each row leads from the present cell count to the next grid: 256 cells to 4 by 4, then 8 by
    // 8, 12 by 12 and back to 16 by 16. The cells shrink as their number grows. A count not listed
    // keeps the grid.
    static const Grid kGrids[] = {{256, 4, 20}, {16, 8, 15}, {64, 12, 13}, {144, 16, 10}};
    for (const Grid& grid : kGrids)
        if (palette->cellCount == grid.from) {
            palette->columns = palette->rows = grid.side;
            palette->buttonWidth = palette->buttonHeight = grid.cell;
            break;
        }
    palette->cellCount = int16_t(palette->columns * palette->rows);
    palette->width = palette->columns * (palette->buttonWidth - 1) + 1;
    // Grid with its closing border plus the strip: 8 rows of step 14 give 112 + 25 = 137.
    palette->height = palette->rows * (palette->buttonHeight - 1) + 25;
    palette->right = palette->left + palette->width;
    palette->bottom = palette->top + palette->height;
    // A smaller grid may no longer hold the selected cell: cell 200 falls back to 0 on the step to
    // 16 cells, while cell 10 is kept.
    if (palette->selectedCell >= palette->cellCount)
        palette->selectedCell = 0;
    if (palette->windowNumber >= 0)
        SYS_SizeWindow(palette->windowNumber, palette->width, palette->height);
    RedrawPopup(palette);
}
