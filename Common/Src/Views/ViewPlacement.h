// The view placement kept in a window record and stored in drawing files as the window view record.
#pragma once

#include <cstdint>
#include <cstdio>

// Minimal until the window records keep their view placement: a default record with no fields.
class ViewPlacement {
public:
    // 101 written.
    int16_t Write(FILE* file, int16_t type, int fileVersion);
    // 101 read, 100 when the record is not a placement, 102 when damaged.
    int16_t Read(FILE* file, int16_t type);
};

// The active window's placement, or null when no window is active.
ViewPlacement* GetActiveViewPlacement();
