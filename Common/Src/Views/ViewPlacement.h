// The view placement kept in a window record and stored in drawing files as the window view record.
#pragma once

#include <cstdint>
#include <cstdio>

// The placement record of a window. The window's view itself is saved with the drawing's views (the view
// list), so the record has no fields of its own: it writes nothing behind the mark that the drawing body
// writes before it, and reads nothing back.
class ViewPlacement {
public:
    // 101 written.
    int16_t Write(FILE* file, int16_t type, int fileVersion);
    // 101 read, 100 when the record is not a placement.
    int16_t Read(FILE* file, int16_t type);
};

// The active window's placement, or null when no window is active.
ViewPlacement* GetActiveViewPlacement();
