// Windows by number: 0-99 the windows of window records, 100 the frame, 101 the MDI client. The rest
// of the program names windows by these numbers only.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

struct SysBitmap;
struct SysDC;
class WindowRecord;

constexpr int16_t kFrameWindowNumber = 100;
constexpr int16_t kMdiClientNumber = 101;

// Empties all 102 slots (closing no window).
void SYS_ClearWindowTable();
// True for 0-101 when the slot holds a window.
bool SYS_IsValidWindow(int32_t n);
// The lowest free number 0-99, else -1.
int32_t SYS_FindFreeWindowSlot();
// A drawing window (a persistent canvas shown on the screen) at the given place; its number, or -1
// when the table is full.
int32_t SYS_CreateCanvasWindow(int32_t x, int32_t y, int32_t width, int32_t height);
// Creates and binds the native window of a record by its kind (1 a drawing window, 2, 3, 4, 6 and 9 a
// floating window whose client area covers the record's rectangle) in the lowest free number, which
// the record takes; false for other kinds or a full table.
bool SYS_CreateWindow(WindowRecord* record);
// The record of the window under a screen point, or null.
WindowRecord* SYS_WindowRecordFromPoint(int32_t x, int32_t y);
// Destroys the window and empties its slot.
bool SYS_DestroyWindowNumber(int32_t n);
// The drawing context of the window's canvas; null for an invalid number or a window without one.
SysDC* SYS_GetWindowContext(int32_t n);
// A new bitmap of the part of the window's canvas from (left, top) up to (right, bottom), window pixels,
// on the background where the part runs past the canvas: what the window itself shows, whatever lies
// over it on the screen. Null for a window without a canvas or an empty part.
SysBitmap* SYS_CopyWindowCanvas(int32_t n, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                const uint8_t background[3]);
// Makes the window's context current; modes 4 and 6 hide the window, 2, 3 and 5 show it. Nothing
// (true) in quiet mode.
bool SYS_SelectWindow(int32_t n, int16_t mode);
bool SYS_SetWindowTitle(int32_t n, const String& title);
// Marks the rectangle for repainting; right below left means the whole client area.
bool SYS_InvalidateWindowRect(int32_t n, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Runs now the paint of every drawing window that waits for the program to draw it again, so that what
// is drawn next at once (marks on the picture) is not painted over by that paint when it comes later.
void SYS_PaintPendingDrawingWindows();
// Client size (whole window for frame numbers); 0 and 0 for an invalid number.
bool SYS_GetWindowSize(int32_t n, int32_t* width, int32_t* height);
bool SYS_IsWindowIconic(int32_t n);
bool SYS_IsWindowZoomed(int32_t n);
int32_t SYS_GetMonitorCount();
// The number of the active drawing window (the MDI client's active child); -1 when none is active or
// it holds no number 0-99.
int32_t SYS_GetActiveWindowNumber();
// The client area in screen coordinates, or the whole window for frame numbers (100-102); answers
// the bottom. Zeros for an invalid number.
int32_t SYS_GetWindowRect(int32_t n, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
// The whole window in screen coordinates.
bool SYS_GetWindowFrameRect(int32_t n, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
// Moves the window without sizing it: without `exact`, a bound window's client area (a palette's
// caption) lands at (x, y); with it, or unbound, the window's own corner.
bool SYS_MoveWindow(int32_t n, int32_t x, int32_t y, bool exact);
// Sizes the window without moving it: a bound window's client area gets the size, an unbound window
// the size as given; 0, 0 maximises, -1, -1 minimises; 100 first shows the frame.
bool SYS_SizeWindow(int32_t n, int32_t width, int32_t height);
bool SYS_SetMouseCapture(int32_t n, bool on);
// Converts a point between the screen and the window's client area (signed 16-bit results).
bool SYS_ScreenToWindow(int32_t n, int16_t* x, int16_t* y);
bool SYS_WindowToScreen(int32_t n, int16_t* x, int16_t* y);
