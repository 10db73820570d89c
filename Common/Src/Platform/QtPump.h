// The event pump in Qt terms: window classes route their widgets' events through window procedures,
// and what the procedures make of each message waits in a queue for SYS_GetEvent. For the platform
// layer's sources and tests only.
#pragma once

#include "Platform/SysEvents.h"

#include <QEvent>
#include <QPointer>
#include <QString>
#include <QWidget>

class QKeyEvent;

// A window procedure: handles one message of a widget of its class; true when the message is answered
// and Qt's own handling of the event is to be skipped.
using WindowProcedure = bool (*)(QWidget* window, const SysMessage& message);

// Binds a window class (the widgets' object name) to its procedure, and installs the application-wide
// filter that routes events and keeps the key state. A null procedure unbinds the class.
void SetWindowProcedure(const QString& className, WindowProcedure procedure);

// A dispatched message with what its window procedure made of it, waiting for the pump.
struct PumpRecord {
    SysMessage message;
    QPointer<QWidget> window;
    int16_t eventCode = kNoEvent;
    int32_t clientX = 0;
    int32_t clientY = 0;
    bool noOutput = false; // consumed before dispatch: the pump returns without outputs
    // A window's double click (its button), told to the window's record when the pump reads
    // the record: after the press before it has been read, as the second press follows the first.
    int16_t doubleClickButton = 0;
    // For a button press: the button held once its procedure ran (0 when it made a double click); -1
    // for every other message. A quick click's release is often handled before the pump hands out
    // the press, and the press must still read as one.
    int16_t pressedButton = -1;
    // The button held once this message's procedure ran (see SYS_MouseButtonAsRead).
    int16_t heldAfter = 0;
    // A press made while no button was held that its procedure left a press (no double click, no copy of
    // a press that a child window took first): it begins a click.
    bool firstPress = false;
    // The pass of Qt's event handling that dispatched the message (see SYS_PumpMouseMessages).
    uint32_t pass = 0;
};

void QueuePumpRecord(const PumpRecord& record);

// Lets Qt deliver what is pending (paint events among them), then takes the first waiting mouse
// message out of the queue, leaving the other messages for the pump; false when none waits. The
// mouse-tracking loops of the overlays read the pointer this way.
bool TakeMouseRecord(PumpRecord* out);

// The widget that a message names.
inline QWidget* WindowOf(const SysMessage& message) {
    return static_cast<QWidget*>(message.window);
}

// The virtual key of a key event; 0 for a key the program does not know.
int VirtualKeyOf(const QKeyEvent& event);

// The messages of one Qt event of a window: none, one, or for a key press with text the key-down
// and the character. Returns the count.
int TranslateEvent(QWidget* window, QEvent* event, SysMessage out[2]);

// The process clock in milliseconds, the time of every message.
uint32_t MessageTime();

// The press time that the modifier tracking keeps for a clock reading in ticks: the reading itself,
// except that it never reads as one of the two marks 0 (idle) and -1 (handed over), which the tick
// counter passes when it wraps.
int32_t PressTimeAt(uint32_t ticks);

// Runs after the frame's accelerator table translated a key into a command (the pump's step for
// accelerators): the Ctrl hook learns that the Ctrl press was used, and the pump returns with no event.
void OnAcceleratorTranslated();

// Packs a client point into a message's second parameter, as mouse messages carry it.
inline intptr_t PackPoint(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                                 static_cast<uint32_t>(x & 0xFFFF));
}
inline int PointX(intptr_t lParam) {
    return static_cast<int16_t>(lParam & 0xFFFF);
}
inline int PointY(intptr_t lParam) {
    return static_cast<int16_t>((lParam >> 16) & 0xFFFF);
}

// Mouse-key bits of the first parameter of mouse messages.
constexpr uintptr_t MK_LBUTTON = 0x01;
constexpr uintptr_t MK_RBUTTON = 0x02;
constexpr uintptr_t MK_MBUTTON = 0x10;

// A message posted to a window (the frame's private messages, menu commands, the wake-up message).
class SysMessageEvent : public QEvent {
public:
    static QEvent::Type EventType();
    SysMessageEvent(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // A posted open-file message that was never handled still owns its record.
    ~SysMessageEvent() override;

    SysMessage message;
    bool delivered = false;
};

// Starts the system timer when a callback was stored before the application object existed.
void StartPendingSystemTimer();
