// Popup tool palettes: small windows of icon cells, one tool each. A click makes a cell the palette's
// current tool and posts (palette id, cell) as the next command, which ends the running tool; a tool
// family's palette flies out of a tool-bar cell while the button is held and can be torn off into a
// floating palette. Palettes live in a registry of 45 slots from start-up to shut-down.
#pragma once

#include "Foundation/String.h"
#include "Model/RgbColor.h"

#include <cstdint>
#include <vector>

class WindowRecord;
struct IntPoint;

constexpr int kPaletteCells = 40;
constexpr int kPaletteSlots = 45;

// Window kinds of palettes.
constexpr int16_t kPaletteHorizontal = 2;
constexpr int16_t kPaletteVertical = 3;
constexpr int16_t kPaletteFlyout = 4;

// Layouts: a grid of equal cells, or a list of cell rectangles.
constexpr uint8_t kPaletteGrid = 2;
constexpr uint8_t kPaletteList = 3;

// A cell of a palette laid out by rectangles (layout 3): its rectangle in window pixels, its group (0 a
// plain command cell, 1-100 a radio group, 101-200 an on/off toggle, 201-300 a momentary button) and its
// state (1 on).
struct PaletteCellRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int16_t group = 0;
    int16_t state = 0;
};

class PopupPalette {
public:
    // The key name: the family's name followed by " Popup"; the settings key of the palette's window.
    explicit PopupPalette(const char16_t* keyName = nullptr);
    ~PopupPalette();
    PopupPalette(const PopupPalette&) = delete;
    PopupPalette& operator=(const PopupPalette&) = delete;

    void SetName(const char16_t* text) { displayName = String(text ? text : u""); }
    // The cell's command name and tip ("tip|help name"); cells outside 0..39 are ignored.
    void SetTool(int16_t cell, const char16_t* command, const char16_t* tip);
    bool IsShown() const { return displayed != 0; }
    // Moves the window to x, y (unless -1), refreshes it with the mode and draws every cell.
    static void Show(PopupPalette* palette, int mode, int x, int y);
    void GetCurrentTool(int16_t* cell, int16_t* value) const;
    // Redraws the old and the new current cell.
    void SetCurrentTool(int16_t cell, int16_t value);
    // The cell under a window pixel, -1 outside.
    int16_t HitTestCell(int32_t x, int32_t y) const;
    // The pixel origin of a cell for the cell size.
    IntPoint GridCellOrigin(int16_t cell, int32_t cellWidth, int32_t cellHeight) const;
    // State 1 draws the cell highlighted.
    void DrawCell(int16_t state, int16_t cell);
    // Codes 1 and 2 redraw the palette, 3 one cell (state 1 highlighted).
    void Invalidate(int16_t code, int16_t state, int16_t cell);
    // A click at a window pixel; see the palette rules. The current cell through `current`; 1 when a
    // cell was taken.
    int16_t OnClick(int16_t* current, int32_t x, int32_t y);
    // Makes the cell current and posts its command (through the parent palette for a flyout).
    void SelectCell(int16_t cell);
    // The tip for display: without the help name and without anything from the first '(' on.
    String GetCellTip(int16_t cell) const;
    // The help name after the tip's '|', else empty.
    String GetCellHelpName(int16_t cell) const;
    void MoveTo(int32_t x, int32_t y, bool markShown);
    // Re-lays the palette out as a horizontal (2) or vertical (3) strip. A registered palette gets a
    // window of its own: the old window and its record go, the palette registers anew, and the window's
    // roll-up edges turn with it.
    void Flip(int16_t kind);
    // The pointer moved over the palette's window, at a screen point: the tip of the cell under it, with
    // its shortcut key, is shown after the hover delay.
    void OnMouseOver(int32_t x, int32_t y);
    // Switches the palette to a list of cell rectangles (layout 3), which the builder appends to
    // `cellRects` in cell order.
    void CreateCellRects(int16_t growStep);
    // The pixel origin of a cell: its rectangle's corner in a list palette, else its grid origin.
    IntPoint CellOrigin(int16_t cell) const;
    // Turns a grouped cell of a list palette on (radio: the other cells of its group off; toggle: flips;
    // momentary: back to 0) and redraws its group.
    void SetCellState(int16_t cell);
    // Redraws every cell of the cell's group (the cell alone when it has none).
    void RedrawCellGroup(int16_t cell);
    // The cell's group in a list palette; 0 for a plain cell and in a grid.
    int16_t CellGroup(int16_t cell) const;

    // The fields the builders set, in the shape the layout code reads them.
    String name;
    String displayName;
    String cellTexts[kPaletteCells];
    String cellTips[kPaletteCells];
    String cellCommands[kPaletteCells];
    int16_t cellHasHelp[kPaletteCells] = {};
    const char* cellBitmaps[kPaletteCells] = {};
    double cellHighlights[kPaletteCells] = {};
    int16_t flyoutLinks[kPaletteCells];
    uint8_t toggleStates[kPaletteCells] = {};
    int16_t mirrorIds[kPaletteCells];
    int16_t clickX = 0, clickY = 0;
    int32_t left = 0, top = 0, right = 100, bottom = 16;
    int32_t width = 100, height = 16;
    int16_t columns = 0, rows = 0;
    int16_t buttonWidth = 0, buttonHeight = 0; // cell size
    int16_t cellCount = 0;
    int16_t paletteNumber = 0; // the palette id; a click posts (palette id, cell)
    int16_t windowNumber = -1;
    int16_t windowKind = -200;
    uint8_t postsCommands = 1;
    int16_t parentGroup = -1;
    int16_t selectedCell = -1; // the current tool
    uint8_t highlightShown = 0;
    int16_t displayed = 0;
    RgbColor background{255, 255, 255};
    int16_t currentValue = 0;
    uint8_t flyoutBusy = 0;
    uint8_t layout = 2;
    uint8_t lastHitCell = 0xFF;
    void (*clickCallback)(PopupPalette*, int16_t) = nullptr;
    void (*afterDrawCallback)(PopupPalette*) = nullptr;
    void (*hideCallback)(PopupPalette*) = nullptr;
    void (*captionButtonHook)(PopupPalette*) = nullptr; // the maximise button of a kind-6 window
    // An owner-drawn palette draws its whole window itself and is told of every click (clickX, clickY
    // hold the point) in place of the cells' own drawing and choosing; it keeps the size its builder gave.
    void (*ownerDrawCallback)(PopupPalette*) = nullptr;
    void (*pressCallback)(PopupPalette*, bool pressed) = nullptr;
    bool IsOwnerDrawn() const { return ownerDrawCallback != nullptr; }
    std::vector<PaletteCellRect> cellRects; // layout 3 only

private:
    // The bitmap a cell shows: the current tool of its flyout when it mirrors one, else its own.
    const char* CellBitmap(int16_t cell) const;
    void DrawListCell(int16_t state, int16_t cell);
};

// The tool-bar cell size (32 at start; 34, or 26 with small icons). Icons are 24 pixels large when the
// width is 26, else 32.
extern int16_t gToolBarCellWidth;
extern int16_t gToolBarCellHeight;

// Sizes the palette, opens its window and puts it into the first free slot; the slot, or -1 with a
// warning when every slot is taken.
int16_t RegisterPopupPalette(PopupPalette* palette, int16_t currentCell);
// 1 and the palette when the id (negative gives 0) is registered, else 0 and null.
bool FindPopupPalette(int id, PopupPalette** out);
// The palette in a registry slot (0..44), null for an empty slot or one outside the registry.
PopupPalette* PaletteInSlot(int slot);
PopupPalette* FindPaletteOfWindow(int16_t windowNumber);
// The cell of the registered palette with that id shows the current tool of palette `value`.
int16_t SetPaletteToolId(int16_t paletteId, int16_t value, int16_t cell);
void SelectPaletteTool(int16_t paletteId, int16_t cell);
// Clears the command state when the pending command is the palette's current cell, so that choosing
// the running tool again does not end it.
void CheckPaletteCommandDone(PopupPalette* palette);
// Takes every current-cell highlight away (of the one palette when it does not post commands).
void ClearFlyoutHighlights(PopupPalette* palette);
// Makes `newCurrent` the current cell of the flyout linked from that cell of the palette.
void SelectFlyoutTool(int16_t paletteId, int16_t cell, int16_t newCurrent);
// The tip, bitmap name and help mark of the pending command's tool: the pending cell of its palette,
// or the current cell of the flyout that cell links to. False when the pending command is no palette's.
bool GetPendingToolBitmap(String* tip, const char** bitmap, int16_t* hasHelp);
// Opens the help page of the pending command's tool (as above) when the page exists; false otherwise.
bool OpenPaletteToolHelp();
// The palette double-click hook of the application state: the palette's current value becomes 1 and
// its click callback is told.
int PaletteClickHook(void* palette);
// Palette events by code: 0 hide (and tell), 1 show at x, y, 2 hide (-1 all) and clear shown, 3 show in
// place of mode 2, 4 hide by window number, 5 redraw every shown palette, 6 mark shown by window number,
// 7 hide keeping the shown flag, 8 mark shown and refresh by window number.
void HandlePaletteEvent(int value, int x, int y, int code);
// Shows again, where it stands, every palette that was hidden keeping its shown flag (palette event 7),
// with its current cell highlighted as before.
void ShowKeptPalettes();
// A click on a palette window at a window pixel; 0 when no palette owns the window.
int16_t HandlePaletteClick(int16_t windowNumber, int32_t x, int32_t y);
// Makes the hover-tip timer and builds the palettes of the tool families (the tool bar, the surface,
// solid, colour and view palettes are the tool-bar set-up's).
void BuildPopupPalettes();
// Deletes the hover-tip timer and every registered palette, empties the registry and releases what the
// builders made beside their palettes.
void DestroyPopupPalettes();

// "tip  [k]" for keys 33-127, "tip  [Fn]" for the function keys 240-254; other keys leave the tip.
String FormatTipWithKey(const String& tip, int32_t key);
// The help page of a help name: trimmed, punctuation removed, ".htm" appended, in the help folder.
String ToolHelpPagePath(const String& helpName);

// The keys of a palette or trackball ("ViewBall") window in the section of the file: its name = left,
// top, the name + "Displayed", the name + "Collapse" (its roll-up edges, when it has any) and for strips
// the name + "Flip". Load places, shows or hides the window from them; `flipped` tells that the palette
// changed orientation, which gives it a new window and record (the one passed in is then gone).
void SavePaletteWindowState(WindowRecord* window, const char16_t* file, const char16_t* section);
void LoadPaletteWindowState(WindowRecord* window, const char16_t* file, const char16_t* section,
                            bool* flipped);
// The hover tip of a cell of a window (any identity: a palette, a dialog's window) at a screen point:
// shown after the delay (0.8 s) once the pointer rests in the cell, at once for further cells of the
// same window once a tip has been shown, following the pointer while shown. An empty text, or tooltips
// switched off in the preferences, hides it.
void ShowHoverTip(const void* window, int16_t cell, int32_t x, int32_t y, const String& text);
// Hides the palette tooltip and forgets its cell; `restart` resets the delay.
void HideHoverTip(bool restart = true);
// While off, ShowHoverTip does nothing.
void SetHoverTipsEnabled(bool on);
// Whether the hover tip is showing.
bool IsHoverTipShown();

// Snaps a small window being dragged (top-left x, y in screen pixels) to the edges of the shown palettes
// and the screen; `edge` receives which edges met (0 none).
void SnapWindowToPalettes(int32_t window, int32_t* x, int32_t* y, int32_t width, int32_t height,
                          int16_t* edge);

// Places a tooltip of the size near the screen point: its top-left corner 6 pixels right of and 16 below
// the point; left of the point when it would cross the usable screen area's right edge, above it when it
// would cross the bottom edge.
void PlaceTooltipRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t* left, int32_t* top);
