// The window table: every window of the program, drawing windows, palettes and the trackball, kept in
// slots 0 to gWindowCount - 1 and found by their window numbers; drawing windows with their documents.
#pragma once

#include <cstdint>

class String;
class WindowRecord;
struct IntPoint;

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
// Closes the current drawing window unasked: it was opened for a file that could not be read and holds
// nothing of the user's. The window `previous` becomes current again when it is still open.
void DiscardDrawingWindow(int previous);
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
// 1 with the platform's rectangle of the first drawing window of the table and its slot; 0 and slot -1
// when there is none.
int GetFirstDrawingWindowRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom, int* outIndex);
// 1 with the number and record of the drawing window under the screen point; 0 over anything else.
int DrawingWindowAtPoint(int32_t x, int32_t y, int16_t* outId, WindowRecord** outRecord);
int DrawingWindowAtEventPoint(const IntPoint& point, int16_t* outId, WindowRecord** outRecord);
// Fills the current window with the background colour, unless drawing is suspended or an OpenGL pass
// is drawing it.
void ClearWindowBackground();

// What the caption menu of a tool window (or of a dialog with roll-up edges) offers and shows checked.
struct RollUpMenuState {
    int16_t layoutEnabled = 0;
    int16_t layoutHorizontal = 0; // the palette is laid out as kind 2
    int16_t layoutVertical = 0;   // kind 3
    int16_t rollTop = 0, rollRight = 0, rollBottom = 0, rollLeft = 0;
    void* dialog = nullptr; // the owning dialog; null for a window
    int16_t windowId = -1;
};
// Shows the caption menu at the screen point: items 1 and 2 the layouts, 4 to 7 the roll-up edges top,
// right, bottom and left. The chosen item, 0 for none.
int ShowRollUpMenu(const RollUpMenuState& state, int32_t x, int32_t y);
// Applies a caption-menu choice to the four roll-up edges: an edge toggles, and the opposite edge is
// cleared when it became set.
void ApplyRollUpChoice(int item, int16_t* rollTop, int16_t* rollRight, int16_t* rollBottom,
                       int16_t* rollLeft);
// A right click on a tool window's caption: the menu of its layout and roll-up edges, and the choice
// applied.
void ToolWindowCaptionMenu(int windowId, int32_t x, int32_t y);
// Places a tool window at the screen point: a palette window through its palette, the trackball window
// kept in size and on the screen, shown when asked.
void PlaceToolWindow(WindowRecord* record, int32_t x, int32_t y, int show);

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
