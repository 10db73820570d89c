// The native controls of the dialog toolkit: creation by kind, and the small functions that drive
// them (text, check state, item lists, slider and progress), plus the window functions the toolkit
// uses on any native window. Every function checks its handle and answers false, 0 or null for none.
#pragma once

#include "Foundation/String.h"
#include "Platform/SysHandles.h"

#include <cstdint>

// A rectangle of 32-bit edges; in a parent's client coordinates for controls. Right below left or
// bottom below top is empty.
struct IntRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;
    void Set(int32_t l, int32_t t, int32_t r, int32_t b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    bool IsEmpty() const { return right < left || bottom < top; }
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

// The style word of a toolkit object; its low bits choose the native styles of each kind.
using ControlFlags = uint32_t;

// Kind codes of toolkit objects and their native controls.
enum ControlKind : int16_t {
    kKindDialog = 1,
    kKindLabel = 2,
    kKindEdit = 3,
    kKindRadio = 4,
    kKindCheckBox = 5,
    kKindPushButton = 6,
    kKindGroupBox = 7,
    kKindListBox = 8,
    kKindBox = 9,
    kKindBitmap = 10,
    kKindTabSet = 11,
    kKindDropList = 12,
    kKindAnimate = 13,
    kKindProgress = 14,
    kKindSlider = 15,
    kKindSpin = 16,
    kKindOwnerDraw = 17,
};

// Flag bits shared by several kinds.
constexpr ControlFlags kFlagInOwnerDraw = 0x01000000; // the parent may be an owner-drawn control window
constexpr ControlFlags kFlagFixedFont = 0x02000000;
constexpr ControlFlags kFlagTabStop = 0x10000000;
constexpr ControlFlags kFlagGroup = 0x20000000;

// Creation: (parent dialog window, control id, rectangle, text, flags). Null when the parent is not a
// dialog window (the radio button does not check it) or the control cannot be made.
SysWindow* SYS_CreateStatic(SysWindow* parent, int32_t id, const IntRect& rect, const char16_t* text,
                            ControlFlags flags);
// Edit flags: 0x1 several lines, 0x2 read-only, 0x4 a plain box frame, 0x8 (several lines) Enter makes a
// new line instead of pressing the dialog's default button.
SysWindow* SYS_CreateEdit(SysWindow* parent, int32_t id, const IntRect& rect, const char16_t* text,
                          ControlFlags flags);
SysWindow* SYS_CreateRadioButton(SysWindow* parent, int32_t id, const IntRect& rect, const char16_t* text,
                                 ControlFlags flags);
SysWindow* SYS_CreateCheckBox(SysWindow* parent, int32_t id, const IntRect& rect, const char16_t* text,
                              ControlFlags flags);
// Flag 0x1 default button, 0x2 bitmap button showing `bitmap`, 0x4 owner-drawn.
SysWindow* SYS_CreatePushButton(SysWindow* parent, int32_t id, const IntRect& rect, const char16_t* text,
                                ControlFlags flags, const SysBitmap* bitmap);
SysWindow* SYS_CreateGroupBox(SysWindow* parent, int32_t id, const IntRect& rect, const char16_t* text,
                              ControlFlags flags);
// Flag 0x1 several selected items; 0x2 owner-drawn items of `itemHeight` (when non-zero).
SysWindow* SYS_CreateListBox(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags,
                             int32_t itemHeight);
// Flag 0x2 etched frame, else 0x1 filled; 0x8 white, 0x10 grey, else black.
SysWindow* SYS_CreateBoxStatic(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags);
SysWindow* SYS_CreateComboBox(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags);
// Flag 0x4 vertical.
SysWindow* SYS_CreateProgressBar(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags);
// Flag 0x1 the scroll-bar form, else a trackbar (ticks: 0x4 below or right, 0x8 above or left);
// 0x2 vertical.
SysWindow* SYS_CreateSlider(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags);
// Destroys a control made by the functions above and clears the handle.
void SYS_DestroyControl(SysWindow*& window);

// The control id a control was created with; -1 for none.
int32_t SYS_GetControlId(SysWindow* window);
// The kind a control was created with; 0 for none.
int16_t SYS_GetControlKind(SysWindow* window);

// Edit boxes.
bool SYS_SetEditLimit(SysWindow* window, int32_t length);
bool SYS_SetEditSelection(SysWindow* window, int32_t first, int32_t last);
// Switches the edit box's change notifications off or on; the previous setting (true: on).
bool SYS_SetEditNotify(SysWindow* window, bool on);

// Radio buttons and check boxes (state 0 unchecked, 1 checked, 2 indeterminate).
bool SYS_SetRadioCheck(SysWindow* window, int16_t on);
bool SYS_GetRadioCheck(SysWindow* window);
bool SYS_SetCheckState(SysWindow* window, int16_t state);
int16_t SYS_GetCheckState(SysWindow* window);

// List boxes. Index -1 appends (insert) or clears the selection (set).
bool SYS_ListInsertString(SysWindow* window, int32_t index, const char16_t* text);
bool SYS_ListGetText(SysWindow* window, int32_t index, char16_t* buffer, int32_t size, int32_t* length);
bool SYS_ListSetItemData(SysWindow* window, int32_t index, int32_t data);
bool SYS_ListGetItemData(SysWindow* window, int32_t index, int32_t* data);
bool SYS_ListFindString(SysWindow* window, const char16_t* text, int32_t* index);
bool SYS_ListDeleteString(SysWindow* window, int32_t index);
bool SYS_ListGetCount(SysWindow* window, int32_t* count);
bool SYS_ListGetCurSel(SysWindow* window, int32_t* index, char16_t* buffer, int32_t size, int32_t* length);
bool SYS_ListSetCurSel(SysWindow* window, int32_t index);
bool SYS_ListSelectString(SysWindow* window, const char16_t* text);
bool SYS_ListReset(SysWindow* window);
bool SYS_ListGetTextLength(SysWindow* window, int32_t index, int32_t* length);
// Selection of one item of a multiple-selection list; index -1 stands for all items.
bool SYS_ListSetSel(SysWindow* window, int32_t index, bool on);
bool SYS_ListGetSel(SysWindow* window, int32_t index, bool* on);
// The same for the item found by its whole text (letter case ignored); false when there is none.
bool SYS_ListSetSelString(SysWindow* window, const char16_t* text, bool on);
bool SYS_ListGetSelString(SysWindow* window, const char16_t* text, bool* on);
bool SYS_ListSetTopIndex(SysWindow* window, int32_t index);
bool SYS_ListGetTopIndex(SysWindow* window, int32_t* index);
// The item under a point (on the screen when asked, else in the list's client coordinates); -1 when
// the point lies on no item. With a buffer also the item's text.
bool SYS_ListItemFromPoint(SysWindow* window, int32_t x, int32_t y, bool onScreen, int32_t* index,
                           char16_t* buffer, int32_t size);
// The item's rectangle in the list's client coordinates.
bool SYS_ListGetItemRect(SysWindow* window, int32_t index, IntRect* rect);
bool SYS_ListSetItemHeight(SysWindow* window, int32_t height, int32_t index);

// Drop-down lists: the same on the drop-down's items; a null text clears the selection.
bool SYS_ComboInsertString(SysWindow* window, int32_t index, const char16_t* text);
bool SYS_ComboGetText(SysWindow* window, int32_t index, char16_t* buffer, int32_t size, int32_t* length);
bool SYS_ComboFindString(SysWindow* window, const char16_t* text, int32_t* index);
bool SYS_ComboDeleteString(SysWindow* window, int32_t index);
bool SYS_ComboGetCount(SysWindow* window, int32_t* count);
bool SYS_ComboGetCurSel(SysWindow* window, int32_t* index, char16_t* buffer, int32_t size, int32_t* length);
bool SYS_ComboSetCurSel(SysWindow* window, int32_t index);
bool SYS_ComboSelectString(SysWindow* window, const char16_t* text);
bool SYS_ComboReset(SysWindow* window);
bool SYS_ComboGetTextLength(SysWindow* window, int32_t index, int32_t* length);

// Tab controls: the pages' controls are the tab control's siblings, so every function that inserts,
// counts, selects or measures first sends the tab control to the bottom of the z-order.
SysWindow* SYS_CreateTabControl(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags);
// Index -1 appends; false without text.
bool SYS_InsertTab(SysWindow* window, int32_t index, const char16_t* text);
bool SYS_DeleteTab(SysWindow* window, int32_t index);
bool SYS_GetTabText(SysWindow* window, int32_t index, char16_t* buffer, int32_t size);
// The selected tab (-1 none), and its text when a buffer of more than one character is given.
bool SYS_GetCurrentTab(SysWindow* window, int32_t* index, char16_t* buffer, int32_t size);
bool SYS_SetCurrentTab(SysWindow* window, int32_t index);
// Compares the tab texts case-sensitively.
bool SYS_FindTabByText(SysWindow* window, const char16_t* text, int32_t* index);
bool SYS_SelectTabByText(SysWindow* window, const char16_t* text);
bool SYS_GetTabCount(SysWindow* window, int32_t* count);
// How many pixels wider the control must be to show every tab of its row whole, negative when it has
// that much to spare; a control too narrow scrolls its row.
bool SYS_GetTabRowShortfall(SysWindow* window, int32_t* pixels);
// The pages' display area in the dialog's coordinates, its top one pixel lower and its right and
// bottom three pixels further in.
bool SYS_GetTabPageRect(SysWindow* window, IntRect* rect);

// Sliders of both forms. A line step of -1 or a page step of 0xffff leaves that step unchanged.
bool SYS_IsScrollBarWindow(SysWindow* window);
bool SYS_SetSliderRange(SysWindow* window, int16_t minimum, int16_t maximum, int16_t page);
bool SYS_GetSliderRange(SysWindow* window, int16_t* minimum, int16_t* maximum);
bool SYS_SetSliderSteps(SysWindow* window, int16_t lineStep, uint16_t pageStep);
bool SYS_GetSliderSteps(SysWindow* window, int16_t* lineStep, int16_t* pageStep);
bool SYS_SetSliderPos(SysWindow* window, int16_t position);
bool SYS_GetSliderPos(SysWindow* window, int16_t* position);

// Progress bars run 0 to 100: the position shown is value modulo 101.
bool SYS_SetProgressPos(SysWindow* window, int32_t value);
bool SYS_GetProgressPos(SysWindow* window, int32_t* value);

// Window functions for any native window.
int32_t SYS_GetWindowTextLength(SysWindow* window);
bool SYS_SetWindowText(SysWindow* window, const char16_t* text);
bool SYS_GetWindowText(SysWindow* window, char16_t* buffer, int32_t size);
bool SYS_GetWindowString(SysWindow* window, String& text);
bool SYS_SetFocus(SysWindow* window);
// Shows without activating, or hides; returns whether the window was visible before. Hiding a dialog
// window gives the keyboard focus to its owner.
bool SYS_ShowWindow(SysWindow* window, bool show);
// Lays a dialog out now, shown or not, for the controls it shows, and keeps the width that takes as the
// least it has from then on: a dialog of pages calls it with each page shown before it first shows, so that
// turning to a page with wider texts does not widen it on screen.
void SYS_KeepDialogWideEnough(SysWindow* window);
// Keeps the control as wide as the text needs from now on, besides its own text: a label that names a unit
// the user may change keeps the room of every unit's name, so that nothing beside it moves at a change.
bool SYS_KeepRoomForText(SysWindow* window, const char16_t* text);
bool SYS_IsWindowVisible(SysWindow* window);
bool SYS_EnableWindow(SysWindow* window, bool on);
bool SYS_IsWindowEnabled(SysWindow* window);
bool SYS_MoveControl(SysWindow* window, int32_t x, int32_t y);
bool SYS_SizeControl(SysWindow* window, int32_t width, int32_t height);
// Refused for an empty rectangle; a dialog window's rectangle is its client area.
bool SYS_SetWindowRect(SysWindow* window, const IntRect& rect);
// On the screen, or in its parent dialog's client coordinates when asked and the parent is a dialog.
bool SYS_GetControlRect(SysWindow* window, IntRect* rect, bool inDialog);
bool SYS_GetClientRect(SysWindow* window, IntRect* rect);
// Draws the text word-wrapped inside the rectangle on the current drawing context in its current font,
// left, centred (1) or right (2) aligned, as a control's own text is drawn; 0 when the window does not
// exist, else 1.
int32_t SYS_DrawControlText(SysWindow* window, int16_t align, int32_t left, int32_t top, int32_t right,
                            int32_t bottom, const char16_t* text);
int32_t SYS_DrawControlTextRect(SysWindow* window, int16_t align, const IntRect& rect, const char16_t* text);
bool SYS_Redraw(SysWindow* window, bool erase);
// Invalidates the rectangle (the whole window when it is empty) and updates at once.
bool SYS_InvalidateRect(SysWindow* window, const IntRect& rect, bool erase);
bool SYS_RedrawIfStatic(SysWindow* window);
bool SYS_BringToTop(SysWindow* window);
bool SYS_SendToBottom(SysWindow* window);
bool SYS_SetZOrder(SysWindow* window, bool onTop);
bool SYS_CaptureWindowMouse(SysWindow* window);
// Converts between two windows' coordinates; null stands for the screen. The point is cut to 16 bits.
bool SYS_MapPoint(int32_t* x, int32_t* y, SysWindow* from, SysWindow* to);
bool SYS_MapRect(IntRect* rect, SysWindow* from, SysWindow* to);

// A font of `height` pixels (style 1 bold, 2 italic, 4 underlined) set on the window without redraw;
// null for a null face, a height of 0 or a dialog window. The caller owns the font.
SysFont* SYS_SetWindowFont(SysWindow* window, const char16_t* face, int32_t height, int16_t style);
// The same with the face of font-list entry `index`; null outside the list.
SysFont* SYS_SetWindowFontByIndex(SysWindow* window, int32_t index, int32_t height, int16_t style);
void SYS_DeleteFont(SysFont* font);
// Sets a font made before on a window, without redraw.
bool SYS_SetWindowFontObject(SysWindow* window, const SysFont* font);

// The text colour of a label (red, green, blue); false for no window.
bool SYS_SetControlTextColor(SysWindow* window, uint8_t red, uint8_t green, uint8_t blue);
// The background colour a label fills its rectangle with; false for no window.
bool SYS_SetControlBackColor(SysWindow* window, uint8_t red, uint8_t green, uint8_t blue);
// Gives a control the platform's colours back (its dialog's); false for no window.
bool SYS_ClearControlColors(SysWindow* window);
// The width in pixels of the text in the window's font family at `height` pixels with the style bits of
// SYS_SetWindowFont (height 0: the window's font as it is); 0 for no window.
int32_t SYS_GetControlTextWidth(SysWindow* window, const char16_t* text, int32_t height, int16_t style);

// Push button pictures and bitmap statics.
bool SYS_SetButtonBitmap(SysWindow* window, const SysBitmap* bitmap);
const SysBitmap* SYS_GetButtonBitmap(SysWindow* window);
// Flag 0x1 a border; shows `bitmap`.
SysWindow* SYS_CreateBitmapStatic(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags,
                                  const SysBitmap* bitmap);
bool SYS_SetStaticBitmap(SysWindow* window, const SysBitmap* bitmap);

// The system's version: platform word 1 and a version code (1, 2, 3 for the three versions the program
// tells apart, 0 for any other).
struct OSVersionInfo {
    int16_t platform = 0;
    int16_t version = 0;
};
bool SYS_GetOSVersion(OSVersionInfo* info);
bool SYS_SetRedraw(SysWindow* window, bool on);

// Key and button state of every toolkit event.
constexpr uint32_t kInputPrimaryDown = 1;
constexpr uint32_t kInputSecondaryDown = 2;
constexpr uint32_t kInputMiddleDown = 4;
constexpr uint32_t kInputCtrl = 24;
constexpr uint32_t kInputShift = 96;
constexpr uint32_t kInputPrimaryUp = 128;
constexpr uint32_t kInputSecondaryUp = 256;
constexpr uint32_t kInputMiddleUp = 512;
uint32_t SYS_GetInputState();

// The cursor on the screen; with `button` the held mouse button (gMouseButton), with `windowNumber` the
// number of the program window under the cursor (-1 for none or one outside the window table).
bool SYS_GetCursorPos(int16_t* x, int16_t* y, int16_t* button, int16_t* windowNumber);

// A message box owned by a dialog window: kind 1 information (98), 2 warning with OK and Cancel
// (98 or 99), 4 question with Yes and No (93 or 92), else warning with OK (the box's own code).
// 0 without showing anything when the owner is not a dialog window or the text is missing.
int32_t SYS_MessageBox(SysWindow* owner, int16_t kind, const char16_t* text, const char16_t* caption);
