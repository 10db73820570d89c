// A virtual X screen of a scenario's own: its X server, the windows on it, real input through the XTest
// extension and screenshots. Scenarios see the program only through this and the disk.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct _XDisplay;

namespace Acceptance {

// One top-level window of the screen.
struct TopWindow {
    unsigned long id = 0;
    std::string title;
    QRect frame; // in screen coordinates
};

// Pointer buttons as X numbers them.
enum Button { LeftButton = 1, MiddleButton = 2, RightButton = 3, WheelAway = 4, WheelTowards = 5 };

// Modifier keys held around a key press.
enum Modifier { NoModifier = 0, Shift = 1, Control = 2, Alt = 4 };

class Desktop {
public:
    Desktop() = default;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    ~Desktop();

    // Starts an X server on a free display with one 1600 x 1200 screen, its log in logPath, and connects
    // to it. False, with the reason in error, when it does not come up within 10 s.
    bool Start(const std::string& logPath, std::string& error);
    void Stop();
    // ":N", for the DISPLAY of programs started on this screen.
    const std::string& DisplayName() const { return displayName; }

    // Every mapped top-level window, bottom first.
    std::vector<TopWindow> Windows() const;
    // The first mapped top-level window whose title contains the text (an empty text matches none).
    bool FindWindow(const std::string& titlePart, TopWindow* found = nullptr) const;
    // The window that the window is a transient of (its WM_TRANSIENT_FOR: a window manager keeps it above
    // that one); 0 when it names none.
    unsigned long TransientFor(unsigned long window) const;
    // The top-level window that holds the keyboard focus (the focus window or the top-level one it lies
    // in); 0 when the focus follows the pointer or is on the root.
    unsigned long FocusWindow() const;
    // Whether the program has drawn over all of the window since the server last mapped it. Until then a
    // new window shows whatever lay under it (the toolkit gives its windows no background of their own),
    // which may be another window's text, or even the same pixels a moment ago.
    bool DrawnSinceMapped(unsigned long window) const;

    // Input: each call reaches the server before it returns.
    void MoveTo(int x, int y);
    void Press(Button button = LeftButton);
    void Release(Button button = LeftButton);
    // Moves there, presses, holds for the time and releases.
    void Click(int x, int y, Button button = LeftButton,
               std::chrono::milliseconds hold = std::chrono::milliseconds(60));
    void DoubleClick(int x, int y);
    // The program's double-click interval: its toolkit's, which on an X server that runs no settings
    // daemon (as the scenario's own does not) is the toolkit's default.
    static constexpr std::chrono::milliseconds kDoubleClickInterval{400};
    // Waits out what remains of the double-click interval since the last press, so that the next press
    // is a click of its own, never the second of a double click, wherever it lands.
    void WaitOutDoubleClick() const;
    // Moves in small steps, so that the program sees a drag rather than a jump.
    void Glide(int x, int y, int steps = 8);
    // One key by its X name ("Return", "Escape", "Tab", "Delete", "z", "F4"...), with modifiers held.
    void Key(const std::string& keyName, int modifiers = NoModifier);
    // Holds the modifier keys down, or lets them go, for presses and drags made while they are held.
    void HoldModifiers(int modifiers, bool down);
    // Types the text key by key (printable ASCII), holding Shift where the keyboard needs it.
    void Type(const std::string& text);
    // Types into a Qt file dialog, which reads its keys from the event queue in order and never polls the
    // keyboard: no rest between keys is needed, where a long path at a hand's pace cost seconds a save.
    void TypePath(const std::string& path);
    // The same, typed from its last character back to its first, each one put before those typed already:
    // the field then holds only the path's endings on the way, never one of its beginnings.
    void TypePathFromItsEnd(const std::string& path);
    // Holds a key by its X name ("Control_L", "Shift_L") down until KeyUp, as a user keeps it pressed.
    void KeyDown(const std::string& keyName);
    void KeyUp(const std::string& keyName);

    // The whole screen, or a part of it, as the server shows it now.
    QImage Grab() const;
    QImage Grab(const QRect& region) const;

private:
    int KeyCodeOf(unsigned long keysym, bool* needsShift) const;
    // Each key event is followed by a hand's rest unless rest is false.
    void SendKey(int keycode, bool down, bool rest = true);
    void TypeKeys(const std::string& text, bool rest);
    void Pause(int milliseconds) const;

    // A scenario grabs the screen many times a second while it waits. Each grab is written into a
    // picture no caller holds any more, so that waiting does not map and fault in a fresh screen's worth
    // of memory every time.
    QImage* FreePicture(const QSize& size) const;

    // When the server had taken the last press (of any button), for WaitOutDoubleClick.
    std::chrono::steady_clock::time_point lastPress;
    void NotePress(unsigned button);

    // The screen shared with the server, when it offers shared memory: a grab then copies no picture
    // through the connection.
    struct SharedScreen;
    mutable SharedScreen* shared = nullptr;
    mutable bool sharedTried = false;
    SharedScreen* Shared(int width, int height) const;

    // Takes the server's reports of windows mapped, moved and drawn on, in the order the server made them.
    void TakeEvents() const;
    struct Mapped {
        QRect frame;   // as far as it lies on the screen
        QRegion drawn; // within the frame, since it was mapped
    };
    mutable std::map<unsigned long, Mapped> mapped;
    int damageEvents = 0;

    int serverPid = -1;
    _XDisplay* display = nullptr;
    std::string displayName;
    mutable std::vector<QImage> pictures;
};

} // namespace Acceptance
