// The record of one window of the window table: its number, kind, placement, and for a drawing window the
// drawing context that sleeps in the record while another window is current.
#pragma once

#include "Files/DrawingFileName.h"
#include "Views/PrintLayout.h"

#include <cstdint>

class CoordSystem;
class EntityList;
class LayerTree;
class PopupPalette;
class SnapManager;
class UndoList;
class ViewRecord;

// The first field of every record, which the window binding checks.
constexpr int16_t kWindowRecordMarker = 12345;

// Window kinds of the table.
constexpr int16_t kDrawingWindowKind = 1;
constexpr int16_t kTrackballWindowKind = 9;
constexpr int16_t kPaletteButtonWindowKind = 6; // a palette window with a maximise button

// The kinds that show a palette: horizontal (2) and vertical (3) strips, the borderless popup (4) and the
// palette window with a maximise button (6).
constexpr bool IsPaletteWindowKind(int16_t kind) {
    return kind == 2 || kind == 3 || kind == 4 || kind == kPaletteButtonWindowKind;
}

constexpr int kWindowChildren = 25;

// Made only by AddWindow; freed by CloseWindowById or CloseAllWindowRecords.
class WindowRecord {
public:
    // Copies the current drawing globals into the record (drawing windows only).
    void SaveState();
    // Makes the record's drawing current: doSwitch 1 a switch the user sees, 0 a temporary one for
    // drawing into this window.
    void Activate(int doSwitch);
    // The closing work of one record: a drawing window leaves the table, a tool window is hidden.
    void Close();
    // Repaints the window by kind.
    void Redraw();
    void OnBecameCurrent();
    void OnLeftCurrent();
    // The native window was moved or sized: the record follows the platform's rectangle.
    void OnMoved();
    void OnSized();
    // A double click (nothing when flag is 0): a palette window calls the palette hook with its palette,
    // a drawing window the drawing-window hook with its number.
    void OnDoubleClick(int flag, int32_t x, int32_t y);
    // The pointer moved over the window, at a screen point: a palette window's palette shows the tip of
    // the cell under it; over any other window the palette tooltip goes.
    void OnMouseOver(int32_t x, int32_t y);
    // The pointer rests over the window: while tool tips are on, a palette window's palette shows the
    // tip of the cell under the screen point; over any other window the tip goes.
    void OnHover(int32_t x, int32_t y);
    // The caption's zoom button: a drawing window toggles between the work area and its saved rectangle.
    void ToggleZoom();
    // Stores a rectangle (ignored while rolled up) and repaints.
    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // A tool window with roll-up edges shrinks to a 10-pixel strip along them, and grows back.
    void RollUp();
    void Unroll();
    // Moves and sizes the window and stores the rectangle left, top, left + width, top + height.
    void SetPlacement(int32_t left, int32_t top, int32_t width, int32_t height);

    int16_t marker = kWindowRecordMarker;
    int32_t left = 100, right = 300, top = 100, bottom = 300;
    int16_t windowNumber = -1; // the platform's number 0-99; -1 until the native window exists
    int16_t kind = 0;          // 1 drawing window; 2, 3, 4, 6 palette windows; 9 the trackball
    DrawingFileName file;
    int16_t closing = 0; // 1 from a close request until the window is gone
    uint8_t modified = 0;
    // The saved drawing context of a drawing window.
    EntityList* drawing = nullptr;
    EntityList* namedViews = nullptr;
    ViewRecord* windowView = nullptr;
    LayerTree* layers = nullptr;
    CoordSystem* coordSystem = nullptr;
    UndoList* undoList = nullptr;
    SnapManager* snapManager = nullptr;
    WindowRecord* children[kWindowChildren] = {};
    int32_t savedLeft = 10, savedRight = 100, savedTop = 10, savedBottom = 100;
    PrintLayout printLayout; // the drawing's sheet and print settings
    int16_t zoomState = 0;
    int16_t rollLeft = 0, rollRight = 0, rollTop = 0, rollBottom = 0;
    int16_t rolledUp = 0;
    PopupPalette* palette = nullptr; // the palette of a palette window
};
