// The dialog window class "VEK-TRAX Dialog": creation by the dialog's flags, the toolkit object it
// carries, modal owner disabling, and the key pre-filter that turns keys into toolkit events.
#pragma once

#include "Platform/SysControls.h"
#include "Platform/SysEvents.h"

#include <cstdint>

class DialogBase;

// Dialog flags read by the window class.
constexpr ControlFlags kDialogClickActivates = 0x1;
constexpr ControlFlags kDialogNoOwner = 0x2;
constexpr ControlFlags kDialogNoTitle = 0x4;
constexpr ControlFlags kDialogSizable = 0x8;
constexpr ControlFlags kDialogOwnerStaysEnabled = 0x10;
constexpr ControlFlags kDialogChild = 0x40;
constexpr ControlFlags kDialogToolWindow = 0x04000000;
constexpr ControlFlags kDialogSystemMenu = 0x08000000;
constexpr ControlFlags kDialogVisible = 0x40000000;
constexpr ControlFlags kDialogDisabled = 0x80000000;

// The private message a dialog posts to itself for an edit box's focus change: wParam the edit event
// reason (2049 or 2050), lParam the edit control's window.
constexpr uint32_t WM_DEFERREDEDITEVENT = WM_USER + 100;

// Registers the dialog class and makes the dialog fonts; true once registered.
bool SYS_InitDialogClasses();
void SYS_FreeDialogClasses();

bool SYS_IsWindowOfClass(SysWindow* window, const char16_t* className);
bool SYS_IsDialogWindow(SysWindow* window);
bool SYS_IsOwnerDrawWindow(SysWindow* window);

// An owner-drawn control's window in a dialog (flag 0x1 sunken edge, else 0x2 plain border); null when
// the parent is not a dialog window.
SysWindow* SYS_CreateOwnerDrawWindow(SysWindow* parent, int32_t id, const IntRect& rect, ControlFlags flags);
// Makes the dialog's own drawing context current; false when the window is not a dialog window.
bool SYS_GetDialogDC(SysWindow* window);

// Creates a dialog window whose client area is `rect` (a child dialog, flag 0x40, is placed exactly
// there). The owner is none with flag 0x2, else `owner` when it is a dialog window, else the frame;
// null when there is no owner or the window cannot be made.
SysWindow* SYS_CreateDialogWindow(SysWindow* owner, const char16_t* title, const IntRect& rect,
                                  ControlFlags flags);
// Unregisters, forgets the toolkit object, destroys the window and clears the handle.
void SYS_DestroyDialogWindow(SysWindow*& window);
// The toolkit object of a dialog window; both report whether the window is a dialog window.
bool SYS_SetDialogObject(SysWindow* window, DialogBase* object);
bool SYS_GetDialogObject(SysWindow* window, DialogBase** object);
SysWindow* SYS_GetParentDialog(SysWindow* window);
// The id of the dialog's default push button; -1 for none.
int32_t SYS_GetDefaultButtonId(SysWindow* dialog);

// A modal run disables the dialog's owner unless the dialog keeps it enabled (flag 0x10, or a current
// pick step); the end enables it again when the dialog is the top of the modal stack.
void SYS_BeginModal(SysWindow* window);
void SYS_EndModal(SysWindow* window);

// Converts between a dialog's client and outer window rectangles; only for dialog windows with a
// toolkit object.
bool SYS_ClientToWindowRect(SysWindow* window, const IntRect& client, IntRect* outer);
bool SYS_WindowToClientRect(SysWindow* window, const IntRect& outer, IntRect* client);

// Takes in the window system's exposes and dispatches every waiting paint request; no input and no
// timer is handled.
void PumpPaintMessages();
// For a window shown while the program reads no events (the start-up splash): waits up to the time for
// the X server to expose it, running no input, then has its paint reach the screen. False when it was
// not exposed in time.
bool SYS_ShowPaintedNow(SysWindow* window, int milliseconds);

// Centres the window over the reference (the frame when none), kept on the screen.
void SYS_CenterWindow(SysWindow* reference, SysWindow* window);

// The list of dialog windows of the keyboard navigation; a removed one leaves an empty slot.
void SYS_RegisterDialogWindow(SysWindow* window);
void SYS_UnregisterDialogWindow(SysWindow* window);

// Turns a key-down or character message of a dialog or one of its controls into a toolkit KEYDOWN
// event; non-zero when the message was used.
int32_t SYS_PreTranslateDialogMessage(const SysMessage& message);
