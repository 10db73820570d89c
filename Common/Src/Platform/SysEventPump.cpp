// The event pump over Qt: the application-wide filter turns the events of the program's windows into
// messages, runs their window procedures and queues the results; SYS_GetEvent processes Qt's events
// until a result waits and hands it back. The same filter keeps the set of keys held, which Qt cannot
// poll, for SYS_IsKeyDown and the modifier hooks.
#include "Platform/QtPump.h"

#include "Model/AppState.h"
#include "Platform/QtApp.h"
#include "Platform/QtFrame.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysCursors.h"
#include "Platform/SysEntry.h"
#include "Platform/SysFrame.h"
#include "Platform/WindowRecord.h"
#include "UserIo/CursorRegistry.h"
#include "UserIo/PopupPalette.h"

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QThread>
#include <QWheelEvent>

#include <deque>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

int16_t gEventCode = kNoEvent;
int16_t gMouseButton = 0;
SysMessage gLastMessage;
int32_t gCtrlHookAnswer = 0;

namespace {

constexpr size_t kQueueLimit = 256;

std::deque<PumpRecord> gQueue;

// Counts the calls into the pump, each a pass of its own: the program looks at the buttons between two
// calls, and the messages that come while one call handles Qt's events were never seen by a loop before
// they were all there. A click whose press and release came in one pass was never seen held.
uint32_t gPass = 0;
std::set<int> gKeysHeld;
QHash<QString, WindowProcedure> gProcedures;

// While an operation only looks for an Escape press (SYS_PeekKey), a menu command chosen meanwhile is
// held: run there it would act on the drawing halfway through the operation (a save in the middle of an
// undo wrote the drawing with the undone step gone and the earlier state not yet back). Each is posted
// again once the look is over, so that it runs when the operation has returned to the pump.
int gKeyPeeks = 0;
std::vector<std::pair<QPointer<QWidget>, SysMessage>> gHeldCommands;

void PostHeldCommands() {
    std::vector<std::pair<QPointer<QWidget>, SysMessage>> held;
    held.swap(gHeldCommands);
    for (const auto& [window, message] : held)
        if (window)
            QCoreApplication::postEvent(window.data(),
                                        new SysMessageEvent(message.message, message.wParam, message.lParam));
}

QElapsedTimer& MessageClock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock;
}

bool IsMouseMessage(uint32_t message) {
    return message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL;
}

bool IsSentMessage(uint32_t message) {
    return message == WM_SIZE || message == WM_ACTIVATE || message == WM_SETFOCUS ||
           message == WM_KILLFOCUS || message == WM_PAINT;
}

// Follows a key event into the set of keys held. Auto-repeated releases do not count: the key stays
// down. A modifier that an input event reports up is up, even when its release went to another program.
// Likewise the mouse: a release that leaves no button down ends the held button wherever it went. A
// press into a dialog's field is reported to the dialog, which holds the button, but the field keeps its
// release; a held button that outlived the release would make the next key in a drawing window a click.
void TrackKeys(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        int vk = VirtualKeyOf(*key);
        if (vk == 0 || key->isAutoRepeat())
            break;
        if (event->type() == QEvent::KeyPress)
            gKeysHeld.insert(vk);
        else
            gKeysHeld.erase(vk);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel: {
        Qt::KeyboardModifiers held = static_cast<QInputEvent*>(event)->modifiers();
        if (!(held & Qt::ControlModifier))
            gKeysHeld.erase(VK_CONTROL);
        if (!(held & Qt::ShiftModifier))
            gKeysHeld.erase(VK_SHIFT);
        if (!(held & Qt::AltModifier))
            gKeysHeld.erase(VK_MENU);
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            gMouseButton = 0;
        break;
    }
    case QEvent::ApplicationDeactivate:
        gKeysHeld.clear();
        break;
    case QEvent::WindowUnblocked:
        // A release made while a modal window held this window up was never delivered: once the modal
        // window has gone, the button held is the one the toolkit knows of.
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            gMouseButton = 0;
        break;
    default:
        break;
    }
}

// The local files that a drag carries; empty for anything else.
std::vector<std::u16string> DroppedFiles(const QDropEvent& drop) {
    std::vector<std::u16string> paths;
    if (const QMimeData* data = drop.mimeData())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                paths.push_back(url.toLocalFile().toStdU16String());
    return paths;
}

// The files of the last drop, which its window procedure hands on.
SysDropFiles gDrop;

// The pump's steps before a key message is dispatched: the zoom shortcuts, and Tab typed without Ctrl.
// True when the message is consumed.
bool PreTranslate(const SysMessage& message) {
    if (SYS_TranslateMdiKeys(message)) {
        PumpRecord consumed;
        consumed.noOutput = true;
        QueuePumpRecord(consumed);
        return true;
    }
    if (SYS_TranslateZoomKeys(message)) {
        if (gAppState) {
            gAppState->ctrlTime = -1;
            gCtrlHookAnswer = gAppState->CallCtrlHook(1);
            gAppState->ctrlTime = 0;
        }
        PumpRecord consumed;
        consumed.noOutput = true;
        QueuePumpRecord(consumed);
        return true;
    }
    if (message.message == WM_CHAR && message.wParam == VK_TAB && !SYS_IsKeyDown(VK_CONTROL) && gAppState) {
        gAppState->tabDown = 1;
        gAppState->lastKey = 9;
    }
    return false;
}

class WindowProcedureFilter : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        const int16_t heldBefore = gMouseButton;
        TrackKeys(event);
        if (!object->isWidgetType() || gProcedures.isEmpty())
            return false;
        auto* window = static_cast<QWidget*>(object);
        // No double click spans a press on a window of no procedure (a popup menu's item, a dialog).
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
            !gProcedures.contains(window->window()->objectName()))
            ForgetLastWindowPress();
        auto found = gProcedures.constFind(window->objectName());
        if (found == gProcedures.constEnd())
            return false;
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Only files can be dropped on the program's windows.
            auto* drag = static_cast<QDropEvent*>(event);
            if (DroppedFiles(*drag).empty())
                return false;
            drag->acceptProposedAction();
            return true;
        }
        SysMessage messages[2];
        int count = TranslateEvent(window, event, messages);
        bool answered = false;
        for (int i = 0; i < count; ++i) {
            const SysMessage& message = messages[i];
            if (PreTranslate(message)) {
                answered = true;
                continue;
            }
            if (gKeyPeeks > 0 && message.message == WM_COMMAND) {
                gHeldCommands.emplace_back(window, message);
                answered = true;
                continue;
            }
            gLastMessage = message;
            gEventCode = kNoEvent;
            answered = (*found)(window, message) || answered;
            // Messages that the system sends while it handles others never end a wait.
            if (IsSentMessage(message.message))
                continue;
            PumpRecord record;
            record.message = message;
            record.window = window;
            record.eventCode = gEventCode;
            if (message.message == WM_LBUTTONDOWN || message.message == WM_MBUTTONDOWN ||
                message.message == WM_RBUTTONDOWN) {
                record.pressedButton = gMouseButton;
                record.firstPress = heldBefore == 0 && gMouseButton != 0;
            }
            if (IsMouseMessage(message.message)) {
                QPoint client = window->mapFromGlobal(QPoint(message.x, message.y));
                record.clientX = client.x();
                record.clientY = client.y();
            }
            QueuePumpRecord(record);
        }
        if (event->type() == SysMessageEvent::EventType())
            static_cast<SysMessageEvent*>(event)->delivered = true;
        // An answered close request keeps the window: the main loop performs it.
        if (answered && event->type() == QEvent::Close)
            event->ignore();
        return answered;
    }
};

void EnsureFilter() {
    static WindowProcedureFilter* filter = nullptr;
    EnsureGuiApplication();
    if (!filter) {
        filter = new WindowProcedureFilter;
        qApp->installEventFilter(filter);
    }
}

int32_t PressTime() {
    return PressTimeAt(SYS_GetTicks(nullptr));
}

bool Pending(int32_t time) {
    return time != 0 && time != -1;
}

void Wake() {
    SYS_PostFrameMessage(WM_USER, 0, 0);
}

// The number of a window for the pump's output: the window's own record; otherwise the parent's, which
// is reported only for the auxiliary window of kind 14 (the dialog whose controls take keys).
int16_t NumberForOutput(QWidget* window) {
    if (!window)
        return -1;
    int16_t number = WindowNumberOfWidget(window);
    if (number >= 0 && number < 100)
        return number;
    if (!gAppState || !window->parentWidget())
        return -1;
    int16_t parent = WindowNumberOfWidget(window->parentWidget());
    return parent >= 0 && parent < 100 && parent == gAppState->auxWindowIds[14] ? parent : int16_t(-1);
}

} // namespace

SysMessageEvent::SysMessageEvent(uint32_t code, uintptr_t wParam, intptr_t lParam) : QEvent(EventType()) {
    message.message = code;
    message.wParam = wParam;
    message.lParam = lParam;
}

SysMessageEvent::~SysMessageEvent() {
    if (!delivered && message.message == WM_OPENHANDEDFILE)
        delete reinterpret_cast<FileHandOverRecord*>(message.wParam);
}

QEvent::Type SysMessageEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void SYS_OnMouseOverWindow(WindowRecord* record, int32_t x, int32_t y) {
    if (record)
        record->OnMouseOver(x, y);
    else
        HideHoverTip();
}

int32_t PressTimeAt(uint32_t ticks) {
    const auto now = static_cast<int32_t>(ticks);
    return now == 0 ? 1 : now == -1 ? -2 : now;
}

uint32_t MessageTime() {
    return static_cast<uint32_t>(MessageClock().elapsed());
}

void SetWindowProcedure(const QString& className, WindowProcedure procedure) {
    EnsureFilter();
    if (procedure)
        gProcedures.insert(className, procedure);
    else
        gProcedures.remove(className);
}

// The button held as of the last message taken from the queue (SYS_MouseButtonAsRead).
int16_t gHeldAsRead = 0;

// What taking a message from the queue tells: the button its procedure left held.
void NoteTaken(const PumpRecord& record) {
    gHeldAsRead = record.heldAfter;
}

namespace {

// True for a waiting press that begins a click whose release came in the same pass: no loop has read
// the press, and none can have acted on the button held, which it never saw. A press that was seen held
// may have been acted on (a click outside a dialog closes it), and one that its procedure made a double
// click has been acted on: a wait for the release takes those as before.
bool IsUnseenClick(std::deque<PumpRecord>::const_iterator press) {
    if (!press->firstPress)
        return false;
    for (auto it = std::next(press); it != gQueue.end(); ++it)
        if (IsMouseMessage(it->message.message) && it->heldAfter == 0)
            return it->pass == press->pass;
    return false;
}

// True when no button is held as the program has read its input and the next button message waiting
// begins a click: a tool that read its click's release and then waits for the buttons to come up would
// otherwise take the next click, whose press no loop has read, as the rest of its own (a click on a tool
// bar right after a tool's last point was lost so). With onlyThisPass, only a press that came in the
// pass under way counts: one that came before may have been seen held and acted on by the caller.
bool NextClickWaits(bool onlyThisPass = false) {
    if (gHeldAsRead != 0)
        return false;
    for (const PumpRecord& record : gQueue) {
        const uint32_t message = record.message.message;
        if (IsMouseMessage(message) && message != WM_MOUSEMOVE && message != WM_MOUSEWHEEL)
            return record.firstPress && (!onlyThisPass || record.pass == gPass);
    }
    return false;
}

} // namespace

void QueuePumpRecord(const PumpRecord& record) {
    PumpRecord queued = record;
    queued.heldAfter = gMouseButton;
    queued.pass = gPass;
    // Loops other than the pump (Qt's own modal loops) dispatch messages too, and nobody reads their
    // records: mouse moves of one window are folded into the latest, and the oldest records give way.
    if (queued.message.message == WM_MOUSEMOVE && !gQueue.empty() &&
        gQueue.back().message.message == WM_MOUSEMOVE && gQueue.back().window == queued.window) {
        gQueue.back() = queued;
        return;
    }
    if (gQueue.size() >= kQueueLimit) {
        NoteTaken(gQueue.front());
        gQueue.pop_front();
    }
    gQueue.push_back(queued);
}

int VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 96 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Plus:
        return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Equal:
        return VK_OEM_PLUS;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    default:
        return 0;
    }
}

int TranslateEvent(QWidget* window, QEvent* event, SysMessage out[2]) {
    SysMessage base;
    base.window = window;
    base.time = MessageTime();
    // Input carries the window system's time of the input itself. Double clicks are timed by it, so that
    // two quick presses stay a double click however late a busy program gets round to them.
    if (event->isInputEvent())
        if (const auto stamp = static_cast<QInputEvent*>(event)->timestamp())
            base.time = static_cast<uint32_t>(stamp);
    const QEvent::Type type = event->type();
    // Only key, close and posted messages take the cursor's point from the display (a round trip);
    // mouse messages carry their own.
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::Close ||
        type == SysMessageEvent::EventType()) {
        const QPoint cursor = QCursor::pos();
        base.x = cursor.x();
        base.y = cursor.y();
    }
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool down = event->type() == QEvent::KeyPress;
        // Auto-repeated releases are not releases: the key is still held.
        if (!down && key->isAutoRepeat())
            return 0;
        int vk = VirtualKeyOf(*key);
        int count = 0;
        if (vk != 0) {
            out[count] = base;
            out[count].message = down ? WM_KEYDOWN : WM_KEYUP;
            out[count].wParam = static_cast<uintptr_t>(vk);
            // Bit 30 of the key data: the key was down before this message (a repeat).
            out[count].lParam = key->isAutoRepeat() ? (1 << 30) : 0;
            ++count;
        }
        if (down) {
            char16_t c = key->text().isEmpty() ? 0 : key->text().at(0).unicode();
            // Ctrl+Enter types a line feed, as the keyboard's character translation does.
            if (vk == VK_RETURN)
                c = (key->modifiers() & Qt::ControlModifier) ? 10 : 13;
            if (c != 0 && c != 127) {
                out[count] = base;
                out[count].message = WM_CHAR;
                out[count].wParam = c;
                ++count;
            }
        }
        return count;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Outside the contents (a floating window's caption and frame) the mouse is in the non-client
        // area, which the window handles itself.
        if (!window->contentsRect().contains(mouse->position().toPoint()) &&
            event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease)
            return 0;
        const bool press = event->type() != QEvent::MouseButtonRelease;
        uint32_t message = WM_MOUSEMOVE;
        if (event->type() != QEvent::MouseMove) {
            switch (mouse->button()) {
            case Qt::LeftButton:
                message = press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
                break;
            case Qt::RightButton:
                message = press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
                break;
            case Qt::MiddleButton:
                message = press ? WM_MBUTTONDOWN : WM_MBUTTONUP;
                break;
            default:
                return 0;
            }
        }
        out[0] = base;
        out[0].message = message;
        Qt::MouseButtons buttons = mouse->buttons();
        out[0].wParam = ((buttons & Qt::LeftButton) ? MK_LBUTTON : 0) |
                        ((buttons & Qt::RightButton) ? MK_RBUTTON : 0) |
                        ((buttons & Qt::MiddleButton) ? MK_MBUTTON : 0);
        const QPoint client = mouse->position().toPoint();
        out[0].lParam = PackPoint(client.x(), client.y());
        const QPoint screen = mouse->globalPosition().toPoint();
        out[0].x = screen.x();
        out[0].y = screen.y();
        return 1;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        out[0] = base;
        out[0].message = WM_MOUSEWHEEL;
        out[0].wParam = static_cast<uintptr_t>(static_cast<uint16_t>(wheel->angleDelta().y())) << 16;
        const QPoint screen = wheel->globalPosition().toPoint();
        out[0].x = screen.x();
        out[0].y = screen.y();
        out[0].lParam = PackPoint(screen.x(), screen.y());
        return 1;
    }
    case QEvent::Close:
        out[0] = base;
        out[0].message = WM_CLOSE;
        return 1;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        gDrop.paths = DroppedFiles(*drop);
        if (gDrop.paths.empty())
            return 0;
        gDrop.shift = drop->modifiers() & Qt::ShiftModifier;
        drop->acceptProposedAction();
        out[0] = base;
        out[0].message = WM_DROPFILES;
        out[0].wParam = reinterpret_cast<uintptr_t>(&gDrop);
        return 1;
    }
    case QEvent::Resize: {
        out[0] = base;
        out[0].message = WM_SIZE;
        out[0].wParam = window->isMinimized() ? 1 : window->isMaximized() ? 2 : 0;
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        out[0].lParam = PackPoint(size.width(), size.height());
        return 1;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        out[0] = base;
        out[0].message = WM_ACTIVATE;
        out[0].wParam = event->type() == QEvent::WindowActivate ? 1 : 0;
        return 1;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        out[0] = base;
        out[0].message = event->type() == QEvent::FocusIn ? WM_SETFOCUS : WM_KILLFOCUS;
        return 1;
    default:
        if (event->type() == SysMessageEvent::EventType()) {
            auto* posted = static_cast<SysMessageEvent*>(event);
            out[0] = base;
            out[0].message = posted->message.message;
            out[0].wParam = posted->message.wParam;
            out[0].lParam = posted->message.lParam;
            return 1;
        }
        return 0;
    }
}

void OnAcceleratorTranslated() {
    gCtrlHookAnswer = SYS_IsKeyDown(VK_CONTROL);
    if (gAppState) {
        gAppState->noEvent = 1;
        if (gCtrlHookAnswer) {
            gAppState->ctrlTime = -1;
            gCtrlHookAnswer = gAppState->CallCtrlHook(1);
            gAppState->ctrlTime = 0;
        }
    }
    PumpRecord consumed;
    consumed.noOutput = true;
    QueuePumpRecord(consumed);
}

void SYS_WakeEventPump() {
    PumpRecord wake;
    wake.noOutput = true;
    QueuePumpRecord(wake);
    // From outside a handler of the waiting loop the loop must also be woken up.
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::User));
}

int32_t SYS_GetEvent(int32_t* x, int32_t* y, int16_t* eventCode, int16_t* button, int16_t* window,
                     int16_t mode) {
    ++gPass;
    if (gAppState)
        gAppState->noEvent = 0;
    gEventCode = kNoEvent;
    if (window)
        *window = -1;
    if (eventCode)
        *eventCode = kNoEvent;
    SYS_OnModifierKeys();
    EnsureFilter();
    StartPendingSystemTimer();

    if (gQueue.empty()) {
        if (mode == 2) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        } else {
            // Timer events are handled inside and never end the wait: only a message of the program's
            // windows does.
            while (gQueue.empty())
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
    }
    if (gQueue.empty()) {
        if (gAppState)
            gAppState->noEvent = 1;
        if (button)
            *button = gMouseButton;
        return 0;
    }
    PumpRecord record = gQueue.front();
    gQueue.pop_front();
    NoteTaken(record);
    if (record.noOutput) {
        if (record.doubleClickButton && record.window) {
            WindowRecord* over = SYS_GetWindowRecord(record.window);
            if (!over && record.window->parentWidget())
                over = SYS_GetWindowRecord(record.window->parentWidget());
            if (over)
                over->OnDoubleClick(record.doubleClickButton, record.clientX, record.clientY);
        }
        if (gAppState)
            gAppState->noEvent = 1;
        // A wake-up carries no input: the caller sees the buttons as they are, as with nothing waiting.
        if (button)
            *button = gMouseButton;
        return 0;
    }
    gLastMessage = record.message;
    gEventCode = record.eventCode;
    SYS_OnModifierKeys();

    const uint32_t message = record.message.message;
    int16_t number = NumberForOutput(record.window);
    if (IsMouseMessage(message) && record.window) {
        // The window's own record, else its parent's; nothing is told over the frame's own children.
        WindowRecord* over = SYS_GetWindowRecord(record.window);
        QWidget* parent = record.window->parentWidget();
        const bool frameChild = !over && gAppState && parent && parent == FrameWindow();
        if (!over && gAppState && parent)
            over = SYS_GetWindowRecord(parent);
        if (!frameChild)
            SYS_OnMouseOverWindow(over, record.message.x, record.message.y);
    }
    if (window && number >= 0 && (IsMouseMessage(message) || SYS_IsKeyMessage(message)))
        *window = number;
    // A message made while no button was held reads none, though one is held now: the press came
    // after it (a key's release read once the mouse is down on the menu bar is no click).
    if (button)
        *button = record.pressedButton >= 0 ? record.pressedButton : record.heldAfter ? gMouseButton : 0;
    if (eventCode)
        *eventCode = gEventCode;
    if (IsMouseMessage(message)) {
        if (x)
            *x = static_cast<int16_t>(record.clientX);
        if (y)
            *y = static_cast<int16_t>(record.clientY);
    }
    return 1;
}

bool TakeMouseRecord(PumpRecord* out) {
    ++gPass;
    EnsureFilter();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    for (auto it = gQueue.begin(); it != gQueue.end(); ++it) {
        if (IsMouseMessage(it->message.message) && !it->noOutput) {
            if (out)
                *out = *it;
            NoteTaken(*it);
            gQueue.erase(it);
            return true;
        }
    }
    return false;
}

int16_t SYS_PumpMouseMessages() {
    ++gPass;
    EnsureFilter();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The mouse messages that arrived are taken here: their procedures have run, and no loop is to see
    // them again. Only a click that no one has seen stays, for the loop that waits for clicks: under load
    // its press and release may both have come before the wait looked at the buttons, and the button was
    // never down as far as the program knows. Nor is a wait begun with the button up as read a wait for
    // a press that came only now, after the caller last looked at the buttons: that click is the next
    // loop's (a tool that read its last click whole took the next line's first click so).
    if (NextClickWaits(true))
        return 0;
    for (auto it = gQueue.begin(); it != gQueue.end(); ++it) {
        if (!IsMouseMessage(it->message.message))
            continue;
        if (IsUnseenClick(it)) {
            gHeldAsRead = 0;
            return 0;
        }
        NoteTaken(*it);
        gQueue.erase(it);
        if (NextClickWaits())
            return 0;
        break;
    }
    return gMouseButton;
}

int16_t SYS_MouseButtonAsRead() {
    return gQueue.empty() ? gMouseButton : gHeldAsRead;
}

int32_t SYS_PeekKey() {
    ++gPass;
    EnsureFilter();
    ++gKeyPeeks;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (--gKeyPeeks == 0)
        PostHeldCommands();
    for (auto it = gQueue.begin(); it != gQueue.end(); ++it) {
        if (it->message.message != WM_KEYDOWN)
            continue;
        auto vk = static_cast<int32_t>(it->message.wParam);
        void* from = it->message.window;
        it = gQueue.erase(it);
        // The character of the same press goes with it.
        if (it != gQueue.end() && it->message.message == WM_CHAR && it->message.window == from)
            gQueue.erase(it);
        return vk;
    }
    return kNoEvent;
}

bool SYS_HasWaitingEvents() {
    return !gQueue.empty();
}

int32_t SYS_DropKeyRepeats() {
    ++gPass;
    EnsureFilter();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    int32_t dropped = 0;
    for (auto it = gQueue.begin(); it != gQueue.end();) {
        if (it->message.message != WM_KEYDOWN) {
            ++it;
            continue;
        }
        // Bit 30 of the key data marks a press of a key that was already down.
        if (!(it->message.lParam & (1 << 30)))
            break;
        void* from = it->message.window;
        it = gQueue.erase(it);
        if (it != gQueue.end() && it->message.message == WM_CHAR && it->message.window == from)
            it = gQueue.erase(it);
        ++dropped;
    }
    return dropped;
}

bool SYS_IsKeyDown(int32_t virtualKey) {
    return gKeysHeld.count(virtualKey) != 0;
}

bool SYS_OnKeyDown(int32_t virtualKey, intptr_t keyData) {
    AppState* state = gAppState;
    switch (virtualKey) {
    case VK_RETURN:
        if (state) {
            state->enterDown = 1;
            state->lastKey = 7;
        }
        break;
    case VK_CONTROL:
        if (state) {
            state->ctrlDown = 1;
            state->lastKey = 10;
        }
        break;
    case VK_ESCAPE:
        if (state)
            state->escapeDown = 1;
        break;
    case VK_SPACE:
        if (state)
            state->spaceDown = 1;
        break;
    case VK_LEFT:
        gEventCode = kEventArrowLeft;
        break;
    case VK_UP:
        gEventCode = kEventArrowUp;
        break;
    case VK_RIGHT:
        gEventCode = kEventArrowRight;
        break;
    case VK_DOWN:
        gEventCode = kEventArrowDown;
        break;
    case VK_DELETE:
        gEventCode = kEventDelete;
        break;
    default:
        // Function keys count once per press: a repeat (the key was down before) gives no event.
        if (virtualKey >= VK_F1 && virtualKey <= VK_F15 && !(keyData & (1 << 30)))
            gEventCode = static_cast<int16_t>(kEventF1 + (virtualKey - VK_F1));
        break;
    }
    if (gEventCode != kNoEvent && state && virtualKey != VK_RETURN && virtualKey != VK_CONTROL)
        state->lastKey = gEventCode;
    return gEventCode != kNoEvent;
}

bool SYS_OnKeyUp(int32_t virtualKey, intptr_t keyData) {
    (void)keyData;
    AppState* state = gAppState;
    switch (virtualKey) {
    case VK_RETURN:
        if (state)
            state->enterDown = 0;
        return true;
    case VK_CONTROL:
        if (state)
            state->ctrlDown = 0;
        return true;
    case VK_ESCAPE:
        if (state)
            state->escapeDown = 0;
        return true;
    case VK_SPACE:
        if (state)
            state->spaceDown = 0;
        return true;
    default:
        return false;
    }
}

void SYS_OnModifierKeys() {
    AppState* s = gAppState;
    if (!s || s->currentWindow == -1)
        return;
    if (SYS_IsKeyDown(VK_CONTROL)) {
        if (Pending(s->shiftTime)) {
            s->ctrlShiftTime = PressTime();
            s->CallCtrlShiftHook(0);
            s->shiftTime = -1;
            Wake();
            s->CallShiftHook(0);
        } else if (gCtrlHookAnswer == 0 && s->ctrlTime == 0) {
            s->ctrlTime = PressTime();
            s->CallCtrlHook(0);
        } else if (s->ctrlShiftTime != 0) {
            s->CallCtrlShiftHook(0);
        }
    } else {
        if (Pending(s->ctrlShiftTime)) {
            s->shiftTime = PressTime();
            s->CallShiftHook(0);
            s->ctrlShiftTime = -1;
            Wake();
            s->CallCtrlShiftHook(0);
        } else if (gCtrlHookAnswer == 0 && Pending(s->ctrlTime)) {
            s->ctrlTime = -1;
            Wake();
            s->CallCtrlHook(0);
        } else {
            gCtrlHookAnswer = 0;
            s->ctrlShiftTime = 0;
            s->ctrlTime = 0;
        }
    }
    if (SYS_IsKeyDown(VK_SHIFT)) {
        if (Pending(s->ctrlTime)) {
            s->ctrlShiftTime = PressTime();
            s->CallCtrlShiftHook(0);
            s->ctrlTime = -1;
            Wake();
            gCtrlHookAnswer = s->CallCtrlHook(1);
        } else if (s->shiftTime == 0) {
            s->shiftTime = PressTime();
            s->CallShiftHook(0);
        } else if (s->ctrlShiftTime != 0) {
            s->CallCtrlShiftHook(0);
        }
    } else {
        if (Pending(s->ctrlShiftTime)) {
            s->ctrlTime = PressTime();
            s->CallCtrlHook(0);
            s->ctrlShiftTime = -1;
            Wake();
            s->CallCtrlShiftHook(0);
        } else if (Pending(s->shiftTime)) {
            s->shiftTime = -1;
            Wake();
            s->CallShiftHook(0);
        } else {
            s->ctrlShiftTime = 0;
            s->shiftTime = 0;
        }
    }
    if (SYS_IsKeyDown(VK_MENU)) {
        if (s->altTime == 0) {
            s->altTime = PressTime();
            Wake();
        }
    } else {
        s->altTime = 0;
    }
}

bool SYS_TranslateZoomKeys(const SysMessage& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return false;
    const auto key = static_cast<int>(message.wParam);
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || !SYS_IsKeyDown(VK_CONTROL))
        return false;
    const bool shift = SYS_IsKeyDown(VK_SHIFT);
    int command = 0;
    if (shift && (key == 'A' || key == 'a'))
        command = 33290;
    else if (shift && (key == 'Z' || key == 'z'))
        command = 33282;
    else if (key == VK_ADD || key == VK_OEM_PLUS || key == VK_OEM_6)
        command = 33813;
    else if (key == VK_SUBTRACT || key == VK_OEM_MINUS || key == VK_OEM_4)
        command = 33814;
    else if (key == VK_F4)
        command = 33028;
    if (command == 0)
        return false;
    // The accelerator form of a menu command: the command in the low word, 1 in the high word.
    SYS_PostFrameMessage(WM_COMMAND, static_cast<uintptr_t>(command) | (uintptr_t(1) << 16), 0);
    return true;
}

void SYS_Delay(int32_t n) {
    // The thread sleeps: a pause must not hold a processor core spinning.
    if (n > 0)
        QThread::msleep(static_cast<unsigned long>(n) * 10);
}

bool SYS_SetCursorById(int32_t id) {
    static SysCursor* remembered = nullptr;
    if (id >= 0) {
        SysCursor* cursor = gCursors ? gCursors->GetHandle(id) : nullptr;
        if (!cursor)
            return false;
        remembered = cursor;
        SYS_SetCursor(cursor);
        return true;
    }
    if (id == -1 || id == -2)
        return true;
    if (id == -3 && remembered) {
        SYS_SetCursor(remembered);
        return true;
    }
    return false;
}
