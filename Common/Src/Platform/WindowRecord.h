// The record of one window of the window table: its number, kind, drawing file and placement.
#pragma once

#include "Files/DrawingFileName.h"

#include <cstdint>

class PopupPalette;

// The first field of every record, which the window binding checks.
constexpr int16_t kWindowRecordMarker = 12345;

// Window kinds of the table.
constexpr int16_t kDrawingWindowKind = 1;
constexpr int16_t kTrackballWindowKind = 9;

// Minimal until window classes are built: the fields that the window layout and the file commands use.
class WindowRecord {
public:
    // Moves and sizes the window and stores the rectangle left, top, left + width, top + height.
    void SetPlacement(int32_t left, int32_t top, int32_t width, int32_t height);

    int16_t marker = kWindowRecordMarker;
    int16_t windowNumber = -1;
    int16_t kind = 0;    // 1 drawing window; 2, 3, 4, 6 palette windows; 9 the trackball
    int16_t closing = 0; // 1 from a close request until the main loop closes the window
    DrawingFileName file;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    PopupPalette* palette = nullptr; // the palette of a palette window
};
