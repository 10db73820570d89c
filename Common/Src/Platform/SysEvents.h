// The event pump that every waiting loop of the program reads, the shared input state that the window
// procedures leave for it, key state with the modifier hooks, the clock and the 16 ms system timer.
#pragma once

#include <cstdint>

// Window messages as the program's window procedures see them.
enum SysMessageCode : uint32_t {
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_COMMAND = 0x0111,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MOUSEWHEEL = 0x020A,
    WM_DROPFILES = 0x0233,
    WM_USER = 0x0400,
};

// Whether a message is a key's: key down and up, their characters, and the system keys'.
inline bool SYS_IsKeyMessage(uint32_t message) {
    return message >= WM_KEYDOWN && message <= 0x0109;
}

class WindowRecord;

// The pointer moved over a program window, at a screen point: the window's record (or, without one,
// the palette tooltip) is told.
void SYS_OnMouseOverWindow(WindowRecord* record, int32_t x, int32_t y);

// Virtual keys of the keyboard, as key messages and SYS_IsKeyDown name them.
enum SysVirtualKey : int {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18, // Alt
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_ADD = 107,
    VK_SUBTRACT = 109,
    VK_F1 = 112,
    VK_F4 = 115,
    VK_F6 = 117,
    VK_F15 = 126,
    VK_OEM_PLUS = 187,
    VK_OEM_MINUS = 189,
    VK_OEM_4 = 219, // left bracket
    VK_OEM_6 = 221, // right bracket
};

// Event codes of gEventCode.
constexpr int16_t kNoEvent = 126;
constexpr int16_t kEventDelete = 8;
constexpr int16_t kEventArrowLeft = 128;
constexpr int16_t kEventArrowRight = 129;
constexpr int16_t kEventArrowUp = 130;
constexpr int16_t kEventArrowDown = 131;
constexpr int16_t kEventF1 = 240;

// A dispatched message: the native window (opaque), the message, its two parameters, its time in
// milliseconds and the screen point of the cursor.
struct SysMessage {
    void* window = nullptr;
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    uint32_t time = 0;
    int32_t x = 0;
    int32_t y = 0;
};

extern int16_t gEventCode;      // the current event code, kNoEvent when none
extern int16_t gMouseButton;    // button held: 0 none, 1 left, 2 middle, 3 right
extern SysMessage gLastMessage; // the last message dispatched
extern int32_t gCtrlHookAnswer; // non-zero when a Ctrl press has been used by a command

// The next event for a waiting loop. Mode 2 only looks (returning at once with no event when none is
// waiting); any other mode waits for the next message. x and y receive the point in the receiving
// window's client coordinates, `window` the number of the window that took a mouse or key message (-1
// otherwise). Every output may be null. Timer messages are handled on the way and never end a call.
int32_t SYS_GetEvent(int32_t* x, int32_t* y, int16_t* eventCode, int16_t* button, int16_t* window,
                     int16_t mode);

// Makes a waiting SYS_GetEvent return with no event. A modal loop whose dialog was ended by one of its
// controls calls it: the dialog's own messages never end a wait.
void SYS_WakeEventPump();

// The button held as the program has read its input so far: as the last message handed out left it
// while more messages wait, and gMouseButton once none waits. gMouseButton follows the messages as they
// are dispatched, and a quick drag's press, moves and release are often dispatched together before a
// loop has read its moves: a loop that reads moves while the button is held asks this.
int16_t SYS_MouseButtonAsRead();

// Handles at most one waiting mouse message; returns gMouseButton. Tools call it while they wait for a
// button to be released. A click that came whole while the program was busy, which no loop has read and
// whose press the program never saw held, is left waiting for the loop that waits for clicks: the answer
// is then 0, the button being up as the program has read its input. So is the next click once the
// message handled leaves the button up as read (the release waited for, or a move ahead of a press no
// loop has read): the wait is over, and that press is the next loop's. A wait begun with the button up as
// read leaves alike a press that came only in the pass under way, which no caller can have acted on.
int16_t SYS_PumpMouseMessages();

// Removes one waiting key press without dispatching it and returns its virtual key, else kNoEvent.
int32_t SYS_PeekKey();

// True while messages wait for a loop to read them.
bool SYS_HasWaitingEvents();

// Removes the waiting auto-repeated presses of a held key (with their characters) up to the first press
// that is no repeat; answers how many were removed.
int32_t SYS_DropKeyRepeats();

// True while the key is held.
bool SYS_IsKeyDown(int32_t virtualKey);

// The key handlers shared by the drawing, MDI client and floating windows. SYS_OnKeyDown sets the key
// flags and the event code of arrows, Delete and F-keys (an F-key only on its first press, not on
// repeats); true when gEventCode holds an event afterwards. SYS_OnKeyUp clears the flag of Enter, Ctrl,
// Escape or Space and is true for these four keys.
bool SYS_OnKeyDown(int32_t virtualKey, intptr_t keyData);
bool SYS_OnKeyUp(int32_t virtualKey, intptr_t keyData);

// Follows the state of Ctrl, Shift and Alt and notifies the application state's modifier hooks.
void SYS_OnModifierKeys();

// True when the key message was one of the zoom, redo and close shortcuts, which are then posted to the
// frame as menu commands.
bool SYS_TranslateZoomKeys(const SysMessage& message);

// Busy-waits n hundredths of a second.
void SYS_Delay(int32_t n);

using SysTimerCallback = void (*)();

// Stores the callback. With a callback and no running system timer, starts one 16 ms timer that
// calls the stored callback on the user-interface thread while events are processed; with null,
// stops it, so that a later callback starts it again.
void SYS_SetSystemTimer(SysTimerCallback callback);

// A monotonic clock from its first reading, in ticks of 1/60 s (unsigned, wrapping); also
// stored through out when given.
uint32_t SYS_GetTicks(uint32_t* out);

// True when tick `a` lies before tick `b`, also across the wrap of the tick counter (for spans of less
// than half its range).
inline bool SYS_TicksBefore(uint32_t a, uint32_t b) {
    return static_cast<int32_t>(a - b) < 0;
}

// Shows a cursor by id: an id of 0 or more from the named cursor registry (false when not registered),
// -1 and -2 change nothing (true), -3 shows the last cursor set again (false when none was set).
bool SYS_SetCursorById(int32_t id);
