// The window table: every window of the program by place, drawing windows, palettes and the trackball.
#pragma once

#include <cstdint>

class String;
class WindowRecord;

constexpr int kWindowPlaces = 100;

// The window table; empty places are null.
extern WindowRecord* gWindows[kWindowPlaces];

// With exactly one monitor, keeps a rectangle on the work area: one narrower than the area is moved
// inside it, a wider one gets the area's left (top) edge and width (height).
void ClampRectToScreen(int32_t* x, int32_t* y, int32_t* width, int32_t* height);

// A palette window's (kinds 2, 3, 4, 6) left, top, name and displayed flag, or the trackball's left,
// top and the name "ViewBall"; false for other places.
bool GetToolWindowState(int place, int32_t* left, int32_t* top, String* name, int16_t flag,
                        int16_t* displayed);

// The number of drawing windows, counting up to the limit.
int CountDrawingWindows(int limit);

// Asks the platform to update a window: mode 0 plainly, 4 hides it; -1 is ignored.
void RefreshWindow(int16_t window, int16_t mode);

// (0, 0, width, height) of a window's record; (0, 0, 400, 400) when the id is not in the table.
void GetWindowPixelRect(int windowId, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
// Mode 2 saves the active drawing's state into the window's record.
void ActivateWindowById(int windowId, int mode);
// Saves the active drawing's state into the current window's record; false when there is none.
bool SaveCurrentWindowState();
// Rebuilds a drawing window's title from its document, the modified mark and the window view's name.
void RetitleWindow(int windowId);
// With 1 marks the current drawing modified, enables Save and retitles its window.
void SetDocumentModified(int modified);
// Opens a new drawing window with an empty drawing and makes it current; false when none was opened.
bool OpenDrawingWindow(int flag);
