// The rows of the named cursor table, read once when the registry is built.
#pragma once

struct ResourceCursorRow {
    const char* name;
    int id;
};

// A cursor composed of a pointer image (top-left; null for none) over a tool image (bottom-right); a hot
// spot coordinate of -1 takes the pointer image's default.
struct ComposedCursorRow {
    const char* name;
    int id;
    const char* pointerImage;
    const char* toolImage;
    int hotX;
    int hotY;
};

extern const ResourceCursorRow kResourceCursors[];
extern const int kResourceCursorCount;
extern const ComposedCursorRow kComposedCursors[];
extern const int kComposedCursorCount;
extern const int kComposedCursorsFirst;
