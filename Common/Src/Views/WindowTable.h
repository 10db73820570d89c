// The window table: every window of the program, drawing windows, palettes and the trackball, kept in
// slots 0 to gWindowCount - 1 and found by their window numbers; drawing windows with their documents.
#pragma once

#include <cstdint>

class String;
class WindowRecord;

constexpr int kWindowPlaces = 100;

// The window table: slots 0 to gWindowCount - 1 are used, without holes; later slots are null. A
// record's slot is not its window number: look records up by number.
extern WindowRecord* gWindows[kWindowPlaces];
extern int16_t gWindowCount;

// Empties the table (closing nothing); called once at start-up.
void ClearWindowTable();
// A new record of the kind with its native window in slot gWindowCount; 0 with a message when the table
// is full, 0 when the native window cannot be made. outId takes the new window number.
int AddWindow(int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t kind, void* palette,
              int16_t* outId);
// 1 and the record with that window number; 0 and null for numbers not in the table.
int FindWindowRecord(int windowId, WindowRecord** outRecord);
int FindCurrentWindowRecord(WindowRecord** outRecord);
// Takes the record out of the table (later records move down a slot) and destroys its native window;
// the record itself stays.
void RemoveWindowRecord(int windowId);
// At shut-down: destroys and frees every record.
void CloseAllWindowRecords();
// 1 when the window (-1 the current one) and the current drawing are both marked modified.
int IsWindowModified(int windowId);
// Stores the platform's rectangle of the window in its record.
void UpdateWindowRect(int windowId);

// Opens a new drawing window with an empty untitled drawing and makes it current; startUp only for
// the first window of the start-up. False when no window was opened.
bool OpenDrawingWindow(int startUp);
// Makes the new drawing's globals for the record in the slot; 1 on success.
int OpenDocumentState(int slotIndex, int windowId);
// The first free "Untitled n" of the table.
String MakeUntitledName();
// 1 when the window was closed; 0 when it does not exist or the user kept it.
int CloseWindowById(int windowId);
// The quit path: closes every drawing window until one is kept, which withdraws the quit request.
void CloseAllWindows();
// After a drawing window left the table: makes the frame's active drawing window current, else puts
// the program into the no-drawing state (answers 0).
int ActivateNextDrawingWindow(int closedId);
// Rebuilds the menus that list what the current drawing holds: its saved views and its fonts.
void RefreshDocumentMenus();
// Refreshes the model explorer's object tree while its window is shown.
void RefreshObjectTreeIfShown();

// Repaints every tool window, and the drawing windows too when asked; the current window stays the
// drawing target.
void RefreshAllWindows(int includeDrawingWindows);

// The pointer moved over a window: that window is unrolled, every other tool window rolled up.
void RollUpToolWindows(int windowId);

// With exactly one monitor, keeps a rectangle on the work area: one narrower than the area is moved
// inside it, a wider one gets the area's left (top) edge and width (height).
void ClampRectToScreen(int32_t* x, int32_t* y, int32_t* width, int32_t* height);

// A palette window's (kinds 2, 3, 4, 6) left, top, name and displayed flag, or the trackball's left,
// top and the name "ViewBall"; false for other places.
bool GetToolWindowState(int place, int32_t* left, int32_t* top, String* name, int16_t flag,
                        int16_t* displayed);

// The number of drawing windows, counting up to the limit.
int CountDrawingWindows(int limit);

// Makes the window the drawing target; modes 2, 3, 5 also show it, 4 and 6 hide it. 0 for window -1;
// nothing is asked of the platform while drawing is suspended.
int16_t RefreshWindow(int16_t window, int16_t mode);

// (0, 0, width, height) of a window's record; (0, 0, 400, 400) when the id is not in the table.
void GetWindowPixelRect(int windowId, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
// Mode 1 makes the window's drawing current, mode 2 saves the current drawing's state into its record.
void ActivateWindowById(int windowId, int mode);
// Saves the active drawing's state into the current window's record; false when there is none.
bool SaveCurrentWindowState();
// Rebuilds a drawing window's title: file name, "*" when modified, "--", the window view's name and
// the read-only mark.
void RetitleWindow(int windowId);
// Marks the current drawing modified (1) or saved (0), enables Save and retitles its window.
void SetDocumentModified(int modified);
