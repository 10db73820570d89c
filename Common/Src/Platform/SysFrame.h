// The program's window classes and its frame: a multiple-document frame whose client area holds the
// drawing windows. Windows are created and addressed through the platform layer only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Set by the shell's start-up once it has finished; until then a new drawing window only sets up its
// drawing on creation.
extern int16_t gStartupComplete;

// Registers the four window classes ("VEK-TRAX Frame", "VEK-TRAX Child", "VEK-TRAX Menu",
// "VEK-TRAX ToolTip") with their window procedures; true when all are registered.
bool SYS_RegisterWindowClasses();
// Unregisters them, in the order menu, child, frame, tooltip.
void SYS_UnregisterWindowClasses();

// Creates the frame window and its MDI client over the primary screen's work area; true when both
// exist. SYS_CreateFrame is the shell's call of it.
bool SYS_CreateFrameWindow();
bool SYS_CreateFrame();
// Destroys the MDI client, then the frame.
void SYS_DestroyFrameWindow();
// True while the frame window exists.
bool SYS_FrameExists();

// Posts a message to the frame window, handled later in its normal message flow; false without a frame.
bool SYS_PostFrameMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

// Restores the frame when minimised, else brings it to the front; false without a frame.
bool SYS_RaiseFrame();

// The platform's share of the shell's start-up: pattern bitmaps, an empty window table and the font
// list; and of its tear-down, which also destroys the frame.
void SYS_InitPlatform();
void SYS_ShutdownPlatform();

// The files of one drop on a program window, as full paths, and whether Shift was held.
struct SysDropFiles {
    std::vector<std::u16string> paths;
    bool shift = false;
};

// Opens the dropped files: mode 1 all into one new drawing, 2 each as a new drawing of its own, 3 into
// the current drawing. Paths of more than 255 characters are passed over. The drop is released (emptied)
// in every mode.
void SYS_OnDropFiles(SysDropFiles* drop, int mode);

// The tooltip window: mode 2 creates it, 1 shows the text (cut to 256 characters) near the screen
// point without activating it, 0 hides it, 3 destroys it.
void SYS_ShowTooltip(int mode, int32_t x, int32_t y, const char16_t* text);
