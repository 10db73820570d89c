// The window table.
#include "Views/WindowTable.h"

#include "Foundation/String.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/SysWindows.h"
#include "Platform/WindowRecord.h"
#include "UserIo/PopupPalette.h"

WindowRecord* gWindows[kWindowPlaces] = {};

namespace {

void ClampSpan(int32_t* start, int32_t* size, int32_t low, int32_t high) {
    if (*size > high - low) {
        *start = 0;
        *size = high - low;
    } else if (*start + *size - 1 > high) {
        *start = high - *size;
    } else if (*start < low) {
        *start = low + 1;
    }
}

} // namespace

void ClampRectToScreen(int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
    // Several monitors make one rectangle's placement ambiguous: it is left to the user.
    if (SYS_GetMonitorCount() != 1)
        return;
    int32_t left, top, right, bottom;
    int16_t flag;
    SYS_GetScreenArea(&left, &top, &right, &bottom, &flag, 2);
    // Without a usable work area there is nothing to fit into; the rectangle stays as saved.
    if (right <= left || bottom <= top)
        return;
    ClampSpan(x, width, left, right);
    ClampSpan(y, height, top, bottom);
}

// Minimal until the window table is built: answers from the record's palette fields.
bool GetToolWindowState(int place, int32_t* left, int32_t* top, String* name, int16_t, int16_t* displayed) {
    if (place < 0 || place >= kWindowPlaces || !gWindows[place])
        return false;
    const WindowRecord& window = *gWindows[place];
    if (window.kind == kTrackballWindowKind) {
        *left = window.left;
        *top = window.top;
        *name = u"ViewBall";
        *displayed = 1;
        return true;
    }
    bool palette = window.kind == 2 || window.kind == 3 || window.kind == 4 || window.kind == 6;
    if (!palette || !window.palette)
        return false;
    *left = window.palette->left;
    *top = window.palette->top;
    *name = window.palette->name;
    *displayed = window.palette->displayed;
    return true;
}

int CountDrawingWindows(int limit) {
    int count = 0;
    for (int place = 0; place < kWindowPlaces && count < limit; ++place) {
        if (gWindows[place] && gWindows[place]->kind == kDrawingWindowKind)
            ++count;
    }
    return count;
}

// Minimal until the window table is built: it will redraw or hide the window.
void RefreshWindow(int16_t, int16_t) {}

// Minimal until the window table is built: it will answer the size of the window's record.
void GetWindowPixelRect(int, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
    *left = 0;
    *top = 0;
    *right = 400;
    *bottom = 400;
}

// Minimal until the window table is built: it will activate the window or save its drawing state.
void ActivateWindowById(int, int) {}

// Minimal until the window table is built: it will copy the drawing's state into the window's record.
bool SaveCurrentWindowState() {
    return false;
}

// Minimal until the window table is built: it will set the window's title.
void RetitleWindow(int) {}

// Minimal until the window table is built: it will mark the window's drawing modified.
void SetDocumentModified(int) {}

// Minimal until the window table is built: no new drawing window can be opened yet.
bool OpenDrawingWindow(int) {
    return false;
}
