// The window classes over Qt: the frame is a QMainWindow holding the MDI client (a QMdiArea) 76 pixels
// below the top of its client area, where the tool bar palettes lie; the classes' window procedures
// turn the messages of their widgets into the shared input state that the event pump reads.
#include "Platform/SysFrame.h"

#include "Dialogs/InterfacePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/DrawingFileName.h"
#include "Files/FilesFromOutside.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Platform/ModalRunner.h"
#include "Platform/QtApp.h"
#include "Platform/QtFrame.h"
#include "Platform/QtGL.h"
#include "Platform/QtPump.h"
#include "Platform/QtWindowTable.h"
#include "Platform/Sys3DMouse.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEntry.h"
#include "Platform/SysFonts.h"
#include "Platform/SysGL.h"
#include "Platform/SysOverlays.h"
#include "Platform/SysPrint.h"
#include "Platform/SysSmallCaption.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/WindowRecord.h"
#include "Shell/MenuBar.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/CursorRegistry.h"
#include "UserIo/DialogBase.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>

int16_t gStartupComplete = 0;

namespace {

constexpr int kMdiClientTop = 76; // the tool bar palettes lie above the drawing windows
// Marks the window list's items of the Window menu, which are made anew each time the menu opens.
constexpr const char* kWindowListProperty = "windowListItem";

const QString kFrameClass = QStringLiteral("VEK-TRAX Frame");
const QString kChildClass = QStringLiteral("VEK-TRAX Child");
const QString kMenuClass = QStringLiteral("VEK-TRAX Menu");
const QString kTooltipClass = QStringLiteral("VEK-TRAX ToolTip");
const QString kMdiClientClass = QStringLiteral("mdiclient");

bool gFrameClassesRegistered = false;
// Kept as widgets: during their destruction they are no longer a main window and an MDI area.
QPointer<QWidget> gFrame;
QPointer<QWidget> gMdiClient;

// The frame's client area: it keeps the MDI client below the palettes' strip whatever size it gets.
class FrameClientArea : public QWidget {
public:
    explicit FrameClientArea(QWidget* parent) : QWidget(parent) {}

protected:
    void resizeEvent(QResizeEvent*) override {
        if (gMdiClient)
            gMdiClient->setGeometry(0, kMdiClientTop, width(), std::max(0, height() - kMdiClientTop));
    }
};

// Command identifiers of the frame's window menu; the window list's items follow the first child's.
constexpr int kTileVertically = 35352;
constexpr int kTileHorizontally = 35353;
constexpr int kArrangeIcons = 35355;
constexpr int kFirstChildCommand = 35357;
constexpr int kChildCommands = 100;

// The frame's own name, which its title starts with.
QString gFrameName;
bool gFrameTitlePending = false;

void RetitleFrameNow() {
    if (!gFrame)
        return;
    QString title = gFrameName;
    QMdiArea* mdi = MdiClientWindow();
    QMdiSubWindow* sub = mdi ? mdi->currentSubWindow() : nullptr;
    if (sub && sub->widget() && !sub->widget()->windowTitle().isEmpty())
        title += QStringLiteral(" - [%1]").arg(sub->widget()->windowTitle());
    if (gFrame->windowTitle() != title)
        gFrame->setWindowTitle(title);
}

// The drawing window the MDI client holds as its current child; null without one.
QWidget* CurrentChildWidget() {
    QMdiArea* mdi = MdiClientWindow();
    QMdiSubWindow* sub = mdi ? mdi->currentSubWindow() : nullptr;
    return sub ? sub->widget() : nullptr;
}

void RunFrameCommand(int command) {
    switch (command) {
    case kTileVertically:
    case kTileHorizontally:
        if (QMdiArea* mdi = MdiClientWindow())
            mdi->tileSubWindows();
        // Sizing each window made its drawing current in turn: the drawing of the window the user has
        // in front is current again.
        SYS_ActivateWindowByHandle(CurrentChildWidget());
        return;
    case kArrangeIcons:
        SYS_ActivateWindowByHandle(CurrentChildWidget());
        return;
    default:
        break;
    }
    if (command >= kFirstChildCommand && command < kFirstChildCommand + kChildCommands) {
        if (QMdiArea* mdi = MdiClientWindow()) {
            const QList<QMdiSubWindow*> children = mdi->subWindowList();
            const int index = command - kFirstChildCommand;
            if (index < children.size())
                SYS_ActivateWindowByHandle(children[index]->widget());
        }
        return;
    }
    // The active one of the two menu bars runs the command's item.
    if (gMainMenuBar && gMainMenuBar->IsActive())
        gMainMenuBar->RunItem(command);
    else if (gSecondMenuBar && gSecondMenuBar->IsActive())
        gSecondMenuBar->RunItem(command);
}

void OpenHandedFile(const SysMessage& message) {
    auto* record = reinterpret_cast<FileHandOverRecord*>(message.wParam);
    if (!record)
        return;
    if (message.lParam)
        OpenFileFromNameAndFolder(String(record->name), String(record->folder), 0, 0);
    delete record;
}

// The drawing window that keys of the frame go to: the MDI client's active child, else the current one.
QWidget* ActiveDrawingWindow() {
    int32_t n = SYS_GetActiveWindowNumber();
    if (n < 0 && gAppState)
        n = gAppState->currentWindow;
    return n >= 0 && n < 100 ? WindowInSlot(n) : nullptr;
}

void PostToWindow(QWidget* window, const SysMessage& message) {
    QCoreApplication::postEvent(window, new SysMessageEvent(message.message, message.wParam, message.lParam));
}

// Keys that reach the frame itself go on to the active drawing window: key presses only when they make
// an event there (arrows, Delete, F-keys; Enter, Escape and Space just set their flags), characters always.
void ForwardFrameKey(const SysMessage& message) {
    QWidget* drawing = ActiveDrawingWindow();
    if (!drawing)
        return;
    if (message.message == WM_CHAR) {
        drawing->setFocus();
        SYS_ActivateWindowByHandle(drawing);
        PostToWindow(drawing, message);
        return;
    }
    const int16_t lastKey = gAppState ? gAppState->lastKey : 0;
    const int16_t eventCode = gEventCode;
    const bool forward = message.message == WM_KEYDOWN
                             ? SYS_OnKeyDown(static_cast<int32_t>(message.wParam), message.lParam)
                             : SYS_OnKeyUp(static_cast<int32_t>(message.wParam), message.lParam);
    if (!forward)
        return;
    if (gAppState)
        gAppState->lastKey = lastKey;
    gEventCode = eventCode;
    drawing->setFocus();
    SYS_ActivateWindowByHandle(drawing);
    PostToWindow(drawing, message);
}

// Whether the frame's focus child (the widget that takes the focus once the frame is active) is a control
// that takes it by a click, with the pointer over it.
bool ClickFocusedControl(QWidget* frame) {
    QWidget* focus = frame->focusWidget();
    if (!focus || focus == frame || !(focus->focusPolicy() & Qt::ClickFocus))
        return false;
    // The drawing, what lies in it and what holds it (its MDI window) are not such controls.
    QWidget* drawing = ActiveDrawingWindow();
    if (drawing && (focus == drawing || drawing->isAncestorOf(focus) || focus->isAncestorOf(drawing)))
        return false;
    return focus->rect().contains(focus->mapFromGlobal(QCursor::pos()));
}

bool FrameWndProc(QWidget* window, const SysMessage& message) {
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        ForwardFrameKey(message);
        return true;
    case WM_MOUSEWHEEL:
        if (QWidget* drawing = ActiveDrawingWindow()) {
            drawing->setFocus();
            PostToWindow(drawing, message);
        }
        return true;
    case WM_SIZE:
        if (message.wParam != 1)
            ResizePromptBar(PointX(message.lParam));
        if (message.wParam == 0)
            EndProgress(1);
        return false;
    case WM_ACTIVATE:
        SYS_ShowTooltip(0, 0, 0, nullptr);
        // The keys go to the drawing when the frame comes to the front, unless the click that brought it
        // there was on a control that takes them (a field of the prompt bar): the click has made that
        // control the frame's focus child by now, and giving the drawing the focus would lose the click.
        if (message.wParam && !ClickFocusedControl(window))
            if (QWidget* drawing = ActiveDrawingWindow())
                drawing->setFocus();
        return false;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        SYS_ShowTooltip(0, 0, 0, nullptr);
        return false;
    case WM_CLOSE:
        if (window->isMinimized())
            window->showNormal();
        // Without the shell's state nobody performs the request: the frame closes at once.
        if (!gAppState)
            return false;
        gAppState->windowRequest = 2;
        gCommandState = 1;
        return true;
    case WM_COMMAND:
        RunFrameCommand(static_cast<int>(message.wParam & 0xFFFF));
        return true;
    case WM_OPENHANDEDFILE:
        OpenHandedFile(message);
        return true;
    case WM_DROPFILES: {
        auto* drop = reinterpret_cast<SysDropFiles*>(message.wParam);
        SYS_OnDropFiles(drop, drop && drop->shift ? 1 : 2);
        return true;
    }
    case WM_USER:
        return true; // only wakes a waiting pump
    default:
        return false;
    }
}

// The shared key handlers of the MDI client, the drawing windows and the floating windows; true for a
// key message, which they answer.
bool OnKeyMessage(const SysMessage& message) {
    if (message.message == WM_KEYDOWN)
        SYS_OnKeyDown(static_cast<int32_t>(message.wParam), message.lParam);
    else if (message.message == WM_KEYUP)
        SYS_OnKeyUp(static_cast<int32_t>(message.wParam), message.lParam);
    else
        return false;
    return true;
}

bool MdiClientWndProc(QWidget*, const SysMessage& message) {
    if (message.message == WM_SETFOCUS || message.message == WM_KILLFOCUS)
        SYS_ShowTooltip(0, 0, 0, nullptr);
    // Files dropped between the drawing windows are the frame's to open.
    if (message.message == WM_DROPFILES && FrameWindow())
        return FrameWndProc(FrameWindow(), message);
    return OnKeyMessage(message);
}

// The characters of a drawing window feed the event code: Ctrl+Line feed is Enter.
void OnDrawingWindowChar(char16_t c) {
    AppState* state = gAppState;
    if (c == 10 && SYS_IsKeyDown(VK_CONTROL))
        c = 13;
    gEventCode = static_cast<int16_t>(c);
    if (!state)
        return;
    state->lastKey = static_cast<int16_t>(c);
    if (c == 13)
        state->enterDown = 1;
    else if (c == 27)
        state->escapeDown = 1;
    else if (c == 32)
        state->spaceDown = 1;
}

// The wheel zooms the view of the drawing window under the cursor about the cursor: turned away from the
// user by 0.75, towards the user by 1.25, the other way round when the interface preferences say so.
void ZoomByWheel(QWidget* window, const SysMessage& message) {
    const QPoint screen(PointX(message.lParam), PointY(message.lParam));
    QWidget* under = QApplication::widgetAt(screen);
    if (!under || (under != window && !window->isAncestorOf(under)))
        return;
    WindowRecord* record = SYS_GetWindowRecord(window);
    const auto delta = static_cast<int16_t>(static_cast<uint16_t>(message.wParam >> 16));
    if (!record || record->closing || !record->windowView || delta == 0)
        return;
    bool away = delta > 0;
    if (gPrefsManager && gPrefsManager->interfaceGroup && gPrefsManager->interfaceGroup->ReverseZoom)
        away = !away;
    const QPoint pixel = window->mapFromGlobal(screen);
    record->windowView->ZoomAtPixel(pixel.x(), pixel.y(), away ? 0.75 : 1.25);
}

// The button held, from the mouse-key bits of a mouse message.
int16_t ButtonHeld(uintptr_t keys) {
    if (keys & MK_LBUTTON)
        return 1;
    if (keys & MK_RBUTTON)
        return 3;
    if (keys & MK_MBUTTON)
        return 2;
    return 0;
}

// Double clicks are found by timing, so that a tool sees both presses of a double click.
struct PressMemory {
    int16_t button = 0;
    uint32_t time = 0;
    int32_t x = 0;
    int32_t y = 0;
};
PressMemory gLastDrawingPress;

bool IsDoubleClick(PressMemory& last, int16_t button, const SysMessage& message) {
    if (button != last.button)
        last.time = 0;
    bool isDouble = false;
    const auto interval = static_cast<uint32_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    if (last.time != 0 && message.time - last.time < interval) {
        last.time = 0;
        isDouble = std::abs(message.x - last.x) < 5 && std::abs(message.y - last.y) < 5;
    } else {
        last.time = message.time;
    }
    last.button = button;
    last.x = message.x;
    last.y = message.y;
    return isDouble;
}

// Floating windows share the press time and point with the drawing windows; every press counts,
// whatever its button, and a double click does not reset the time, so three quick presses give two.
// The point is shared too: a press in a drawing window soon after a click on a palette cell is compared
// with that cell, not with the drawing's own last press, which may lie under the pointer again.
bool IsFloatingDoubleClick(const SysMessage& message) {
    const auto interval = static_cast<uint32_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const bool isDouble = gLastDrawingPress.time != 0 && message.time - gLastDrawingPress.time < interval &&
                          std::abs(message.x - gLastDrawingPress.x) < 5 &&
                          std::abs(message.y - gLastDrawingPress.y) < 5;
    gLastDrawingPress.time = message.time;
    gLastDrawingPress.x = message.x;
    gLastDrawingPress.y = message.y;
    return isDouble;
}

// Hands a double click to the record of the window (or of the floating window around it), at the point
// in the window's client coordinates, when the pump reads it. The first press has not been read yet (Qt
// delivers both at once when the program is busy): the double click waits its turn behind it, so that
// it sees what the first click chose or selected.
void ReportDoubleClick(QWidget* window, int16_t button, const SysMessage& message) {
    PumpRecord record;
    record.window = window;
    const QPoint client = window->mapFromGlobal(QPoint(message.x, message.y));
    record.clientX = client.x();
    record.clientY = client.y();
    record.noOutput = true;
    record.doubleClickButton = button;
    QueuePumpRecord(record);
}

bool MenuWndProc(QWidget* window, const SysMessage& message) {
    if (OnKeyMessage(message))
        return true;
    switch (message.message) {
    case WM_MOUSEMOVE:
        gMouseButton = (message.wParam & MK_LBUTTON) ? 1 : (message.wParam & MK_RBUTTON) ? 3 : 0;
        if (!gMouseButton)
            RollUpToolWindows(WindowNumberOfWidget(window));
        return false;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        gMouseButton = message.message == WM_LBUTTONDOWN ? 1 : message.message == WM_RBUTTONDOWN ? 3 : 0;
        if (IsFloatingDoubleClick(message)) {
            ReportDoubleClick(window, gMouseButton, message);
            gMouseButton = 0;
        }
        return false;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        gMouseButton = 0;
        return false;
    case WM_MOUSEWHEEL:
        return true;
    case WM_COMMAND:
        if ((message.wParam & 0xFFFF) == kCaptionButtonCommand)
            if (WindowRecord* record = SYS_GetWindowRecord(window))
                record->ToggleZoom();
        return true;
    case WM_CLOSE:
        // A tool window is hidden, never destroyed, by its close box.
        if (WindowRecord* record = SYS_GetWindowRecord(window)) {
            record->Close();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// A drawing window is closed by the main loop, never under its feet: the request is noted once, and the
// window stays until the loop closes it.
bool RequestDrawingWindowClose(QWidget* window) {
    WindowRecord* record = SYS_GetWindowRecord(window);
    if (!record)
        return false;
    if (record->closing)
        return true;
    // The main loop closes the current window: the one asked to close becomes current first.
    SYS_ActivateWindowByHandle(window);
    if (gAppState)
        gAppState->windowRequest = 1;
    gCommandState = 1;
    record->closing = 1;
    return true;
}

// A drawing window is drawn again from the drawing: shaded views through the window's OpenGL context, then
// everything else into its canvas. Before start-up has finished there is nothing to draw yet.
void PaintDrawingWindowNow(QWidget* window, uintptr_t request) {
    PaintDrawingWindow(
        window,
        [window](SysDC* dc) {
            WindowRecord* record = SYS_GetWindowRecord(window);
            if (!gStartupComplete || !record || record->closing || SYS_IsWindowIconic(record->windowNumber))
                return;
            SYS_GLSetWindow(window);
            {
                DrawingContextScope scope(dc);
                record->Redraw();
            }
            SYS_GLSetWindow(nullptr);
        },
        request);
}

bool MdiChildWndProc(QWidget* window, const SysMessage& message) {
    if (OnKeyMessage(message))
        return true;
    switch (message.message) {
    case WM_PAINT:
        PaintDrawingWindowNow(window, message.wParam);
        return true;
    case WM_CLOSE:
        return RequestDrawingWindowClose(window);
    case WM_SIZE: {
        // A drawing window stays below the largest size that can be drawn into.
        int32_t largestWidth = 0;
        int32_t largestHeight = 0;
        SYS_GLGetMaxViewport(&largestWidth, &largestHeight);
        const QSize limit(std::max(1, largestWidth - 1), std::max(1, largestHeight - 1));
        if (window->maximumSize() != limit)
            window->setMaximumSize(limit);
        // The view follows the window's new size once the program runs.
        WindowRecord* record = SYS_GetWindowRecord(window);
        if (gStartupComplete && message.wParam != 1 && record && !record->closing) {
            record->Activate(1);
            record->OnSized();
        }
        return false;
    }
    case WM_CHAR:
        OnDrawingWindowChar(static_cast<char16_t>(message.wParam));
        return true;
    case WM_MOUSEMOVE:
        gMouseButton = ButtonHeld(message.wParam);
        if (!gMouseButton)
            RollUpToolWindows(WindowNumberOfWidget(window));
        return false;
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        window->setFocus();
        // A press in a window that is not the current one makes its drawing current before the press
        // reaches the loop that waits for it.
        SYS_ActivateWindowByHandle(window);
        gMouseButton = message.message == WM_LBUTTONDOWN ? 1 : message.message == WM_MBUTTONDOWN ? 2 : 3;
        if (IsDoubleClick(gLastDrawingPress, gMouseButton, message)) {
            ReportDoubleClick(window, gMouseButton, message);
            gMouseButton = 0;
        }
        return false;
    }
    case WM_MOUSEWHEEL:
        ZoomByWheel(window, message);
        return true;
    case WM_DROPFILES:
        if (WindowRecord* record = SYS_GetWindowRecord(window))
            if (!gAppState || gAppState->currentWindow != record->windowNumber)
                record->Activate(1);
        SYS_OnDropFiles(reinterpret_cast<SysDropFiles*>(message.wParam), 3);
        return true;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP:
        gMouseButton = 0;
        return false;
    default:
        return false;
    }
}

} // namespace

void ForgetLastWindowPress() {
    gLastDrawingPress.time = 0;
}

void SetFrameName(const QString& name) {
    gFrameName = name;
    RefreshFrameTitle();
}

void RefreshFrameTitle() {
    RetitleFrameNow();
    if (!gFrameTitlePending && gFrame) {
        gFrameTitlePending = true;
        QTimer::singleShot(0, gFrame.data(), [] {
            gFrameTitlePending = false;
            RetitleFrameNow();
        });
    }
}

bool SYS_ActivateWindowByHandle(QWidget* window) {
    WindowRecord* record = window ? SYS_GetWindowRecord(window) : nullptr;
    if (!record || record->closing || record->kind != kDrawingWindowKind)
        return false;
    QMdiArea* mdi = MdiClientWindow();
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (mdi && sub && mdi->currentSubWindow() != sub)
        mdi->setActiveSubWindow(sub);
    if (gAppState && gAppState->currentWindow != record->windowNumber && gAppState->currentWindow != -1)
        record->Activate(1);
    return true;
}

bool SYS_TranslateMdiKeys(const SysMessage& message) {
    const auto key = static_cast<int>(message.wParam);
    if (!SYS_IsKeyDown(VK_CONTROL) || (key != VK_TAB && key != VK_F6))
        return false;
    // The character of Ctrl+Tab goes with its key.
    if (message.message == WM_CHAR)
        return key == VK_TAB;
    if (message.message != WM_KEYDOWN)
        return false;
    QMdiArea* mdi = MdiClientWindow();
    if (!mdi || mdi->subWindowList().size() < 2)
        return true;
    if (SYS_IsKeyDown(VK_SHIFT))
        mdi->activatePreviousSubWindow();
    else
        mdi->activateNextSubWindow();
    SYS_ActivateWindowByHandle(CurrentChildWidget());
    if (QWidget* drawing = CurrentChildWidget())
        drawing->setFocus();
    return true;
}

void FillWindowListMenu(QMenu* menu) {
    for (QAction* action : menu->actions())
        if (action->property(kWindowListProperty).toBool())
            delete action;
    QMdiArea* mdi = MdiClientWindow();
    const QList<QMdiSubWindow*> children = mdi ? mdi->subWindowList() : QList<QMdiSubWindow*>();
    if (children.isEmpty())
        return;
    QAction* separator = menu->addSeparator();
    separator->setProperty(kWindowListProperty, true);
    QMdiSubWindow* current = mdi->currentSubWindow();
    for (int i = 0; i < children.size() && i < kChildCommands; ++i) {
        QWidget* window = children[i]->widget();
        const QString title = window ? window->windowTitle() : QString();
        // The first nine are chosen by their digit, as the system's own window lists offer them.
        QAction* item = menu->addAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(title)
                                              : QStringLiteral("%1 %2").arg(i + 1).arg(title));
        item->setProperty(kWindowListProperty, true);
        item->setCheckable(true);
        item->setChecked(children[i] == current);
        const int command = kFirstChildCommand + i;
        QObject::connect(item, &QAction::triggered,
                         [command] { SYS_PostFrameMessage(WM_COMMAND, static_cast<uint16_t>(command), 0); });
    }
}

QMainWindow* FrameWindow() {
    return qobject_cast<QMainWindow*>(gFrame.data());
}

QMdiArea* MdiClientWindow() {
    return qobject_cast<QMdiArea*>(gMdiClient.data());
}

int16_t WindowNumberOfWidget(QWidget* window) {
    if (!window)
        return -1;
    if (window == WindowInSlot(kFrameWindowNumber))
        return kFrameWindowNumber;
    if (window == WindowInSlot(kMdiClientNumber))
        return kMdiClientNumber;
    // Windows 0-99 go by their records.
    return static_cast<int16_t>(SYS_GetWindowNumber(window));
}

bool SYS_RegisterWindowClasses() {
    SetWindowProcedure(kFrameClass, FrameWndProc);
    SetWindowProcedure(kMdiClientClass, MdiClientWndProc);
    SetWindowProcedure(kChildClass, MdiChildWndProc);
    SetWindowProcedure(kMenuClass, MenuWndProc);
    gFrameClassesRegistered = true;
    return true;
}

void SYS_UnregisterWindowClasses() {
    for (const QString& name : {kMenuClass, kChildClass, kFrameClass, kTooltipClass, kMdiClientClass})
        SetWindowProcedure(name, nullptr);
    gFrameClassesRegistered = false;
}

bool SYS_CreateFrameWindow() {
    if (!gFrameClassesRegistered)
        return false;
    EnsureGuiApplication();
    QRect area(0, 0, 800, 600);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
        if (area.isEmpty())
            area = screen->geometry().adjusted(0, 0, 0, -32);
    }
    auto* frame = new QMainWindow;
    frame->setObjectName(kFrameClass);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    auto* client = new FrameClientArea(frame);
    frame->setCentralWidget(client);
    auto* mdi = new QMdiArea(client);
    mdi->setObjectName(kMdiClientClass);
    mdi->setAcceptDrops(true);
    // The drawing window the user brings forward becomes the current drawing, unless the main loop is
    // about to close the current one.
    QObject::connect(mdi, &QMdiArea::subWindowActivated, [](QMdiSubWindow* sub) {
        RefreshFrameTitle();
        if (!gStartupComplete || !sub || (gAppState && gAppState->windowRequest == 1))
            return;
        WindowRecord* record = SYS_GetWindowRecord(sub->widget());
        if (record && !record->closing && (!gAppState || gAppState->currentWindow != record->windowNumber))
            record->Activate(1);
    });
    gFrame = frame;
    gMdiClient = mdi;
    SetWindowSlot(kFrameWindowNumber, frame);
    SetWindowSlot(kMdiClientNumber, mdi);
    // The frame's end is the quit message: it ends a waiting pump with no event.
    QObject::connect(frame, &QObject::destroyed, [] {
        PumpRecord quit;
        quit.message.message = WM_QUIT;
        QueuePumpRecord(quit);
    });
    frame->setGeometry(area);
    frame->show();
    // Without a device or its driver the program runs on without one.
    SYS_Open3DMouse();
    return gFrame && gMdiClient;
}

bool SYS_CreateFrame() {
    return SYS_CreateFrameWindow();
}

void SYS_DestroyFrameWindow() {
    SYS_Close3DMouse();
    delete gMdiClient.data();
    delete gFrame.data();
}

bool SYS_FrameExists() {
    return !gFrame.isNull();
}

bool SYS_PostFrameMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!gFrame)
        return false;
    QCoreApplication::postEvent(gFrame.data(), new SysMessageEvent(message, wParam, lParam));
    return true;
}

void SYS_OnDropFiles(SysDropFiles* drop, int mode) {
    if (!drop)
        return;
    std::vector<std::u16string> paths;
    paths.swap(drop->paths);
    drop->shift = false;
    if (paths.empty() || mode < 1 || mode > 3)
        return;
    DrawingEntity* lastOld = mode != 2 ? LastEntity() : nullptr;
    WindowRecord* newWindow = nullptr;
    DrawingFileName newName;
    const int previous = gAppState ? gAppState->currentWindow : -1;
    int read = 0;
    for (const std::u16string& path : paths) {
        FileHandOverRecord split{};
        std::u16string full = path;
        if (full.size() > 255)
            continue;
        full.resize(sizeof split.folder / sizeof(char16_t) + sizeof split.name / sizeof(char16_t), 0);
        if (!SYS_SplitFullPath(full.data(), split.folder, split.name))
            continue;
        const String name(split.name);
        const String folder(split.folder);
        if (mode == 2) {
            const int before = gAppState ? gAppState->currentWindow : -1;
            lastOld = LastEntity();
            if (!OpenDrawingWindow(0))
                break;
            // A file that could not be read takes the window opened for it away again.
            if (!OpenFileFromNameAndFolder(name, folder, 0, 0)) {
                DiscardDrawingWindow(before);
                continue;
            }
            FinishDroppedFiles(lastOld, 1);
            continue;
        }
        if (mode == 1 && !newWindow) {
            if (!OpenDrawingWindow(0) || !FindCurrentWindowRecord(&newWindow) || !newWindow)
                return;
            newName = newWindow->file;
        }
        if (OpenFileFromNameAndFolder(name, folder, 1, 0))
            ++read;
    }
    if (mode == 2)
        return;
    if (read == 0) {
        // Nothing was read: the drawing opened for the files goes again.
        if (newWindow)
            DiscardDrawingWindow(previous);
        return;
    }
    FinishDroppedFiles(lastOld, 0);
    if (newWindow) {
        newWindow->file = newName;
        RetitleWindow(newWindow->windowNumber);
    }
}

bool SYS_RaiseFrame() {
    if (!gFrame)
        return false;
    if (gFrame->isMinimized())
        gFrame->showNormal();
    gFrame->raise();
    gFrame->activateWindow();
    RaiseHoldingModalWindow();
    return true;
}

void SYS_InitPlatform() {
    SYS_LoadPatternBitmaps();
    SYS_ClearWindowTable();
    SYS_BuildFontList();
    SYS_InitDialogClasses();
    // The wait cursor's frames are shown during long operations, when loading images would be too slow.
    if (gCursors)
        gCursors->PreloadSpinner();
}

void SYS_ShutdownPlatform() {
    // The printer set-up goes while the application that made it still runs.
    SYS_InitPrintSetup(0);
    SYS_FreePatternBitmaps();
    SYS_FreeXorLabels();
    SYS_ShowTooltip(3, 0, 0, nullptr);
    SYS_DestroyFrameWindow();
    SYS_FreeDialogClasses();
}
