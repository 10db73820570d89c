// The scripted drawing window of the tests that drive the program's input loops.
#include "ScriptedDrawingWindow.h"

#include "Curves/LineEntity.h"
#include "Dialogs/SelectionPrefs.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysWindowNumbers.h"
#include "UserIo/DialogBase.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

// Opens a real drawing window in a frame, points the program's globals at the fixture's own
// objects, and plays mouse and key steps into the window while the code under test runs its input
// loop. Script only stores the steps and starts the first timer, so it comes before the call that
// waits; each timer plays one step and then starts the next. EndScript follows that call and drops
// whatever is left. TearDown stops the script before it takes the globals and windows down.
void ScriptedDrawingWindow::SetUp() {
    gAppState = &state;
    gPrefsManager = &prefs;
    gRenderOptions = &options;
    gSelection = &selection;
    ASSERT_TRUE(SYS_RegisterWindowClasses());
    ASSERT_TRUE(SYS_CreateFrameWindow());
    record.kind = kDrawingWindowKind;
    record.left = 0;
    record.top = 0;
    record.right = 200;
    record.bottom = 150;
    ASSERT_TRUE(SYS_CreateWindow(&record));
    drawing = WindowInSlot(record.windowNumber);
    drawing->show();
    state.currentWindow = static_cast<int16_t>(record.windowNumber);
    view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetScreenRect(0, 0, 200, 150);
    // The window spans 20 by 15 units over 200 by 150 pixels, the scale World counts on: pixel
    // (50, 30) is the point (-5, 4.5).
    view.SetViewWindow(Vec3{-10, -7.5, 0}, Vec3{10, 7.5, 0});
    gCurrentView = gWindowView = &view;
    gDrawing = &list;
    snaps.SetModeFlag(SnapGridPoint, false, false);
    snaps.alignAngleCount = snaps.creationAngleCount = 0;
    gSnapManager = &snaps;
    prefs.selectionGroup->ambiguityPopup = 0;
    prefs.selectionGroup->entireExtents = 1;
    gLastSelectRequest = selection.defaultRequest;
    gCommandState = 0;
    a = Line(20, 30, 80, 30);
    b = Line(20, 60, 80, 60);
    c = Line(20, 100, 180, 100);
    // Presses of one step must never pair with those of another into a double click.
    savedDoubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    Drain();
}

void ScriptedDrawingWindow::TearDown() {
    // The owner goes first: a timer still pending would otherwise send its event to a window that
    // is being destroyed.
    scriptOwner.reset();
    Drain();
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(savedDoubleClick);
    selection.DeselectAll(false);
    list.Clear(true);
    gSnapManager = nullptr;
    gCurrentView = gWindowView = nullptr;
    gDrawing = nullptr;
    SYS_DestroyWindowNumber(record.windowNumber);
    SYS_DestroyFrameWindow();
    SYS_UnregisterWindowClasses();
    gSelection = nullptr;
    gRenderOptions = nullptr;
    gPrefsManager = nullptr;
    gAppState = nullptr;
    gCommandState = 0;
}

void ScriptedDrawingWindow::Drain() {
    // Reading stops at the first call that finds no event; the limit of 50 keeps a window that
    // goes on producing events from holding the test up.
    for (int i = 0; i < 50; ++i) {
        SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
        if (gAppState && gAppState->noEvent)
            break;
    }
}

LineEntity* ScriptedDrawingWindow::Line(int x0, int y0, int x1, int y1) {
    const Vec3 ends[2] = {World(x0, y0), World(x1, y1)};
    LineEntity* line = MakeLineEntity(ends, 2); // added to the drawing
    line->UpdateExtents(17);
    return line;
}

void ScriptedDrawingWindow::Script(std::vector<Step> steps) {
    // Replacing the owner cancels a timer left from an earlier script, which would otherwise play
    // a step of the new one.
    scriptOwner = std::make_unique<QObject>();
    script = std::move(steps);
    next = 0;
    PlayNext();
}

void ScriptedDrawingWindow::EndScript() {
    scriptOwner.reset();
    modifiers = 0;
    pressed = false;
    Drain();
}

void ScriptedDrawingWindow::PlayNext() {
    if (next >= script.size())
        return;
    QTimer::singleShot(script[next].first, scriptOwner.get(), [this] {
        // A step waits until the code under test has read every event sent before it; one that never
        // gets read lets the script go on after a while, so that the test fails instead of hanging.
        if (SYS_HasWaitingEvents() && ++waits < 200) {
            // The same step is timed again with its full delay, so an unread event holds a 20 ms
            // step for about 4 seconds and Bail's 600 ms step for about 2 minutes.
            PlayNext();
            return;
        }
        waits = 0;
        script[next++].second();
        PlayNext();
    });
}

std::function<void()> ScriptedDrawingWindow::Mouse(QEvent::Type type, int x, int y) {
    return [this, type, x, y] {
        QPointF at(x, y);
        // The button state changes when the step plays, before the event is built: as in Qt's own
        // events, a press already counts its button as held and a release no longer does.
        if (type == QEvent::MouseButtonPress)
            pressed = true;
        if (type == QEvent::MouseButtonRelease)
            pressed = false;
        const Qt::MouseButtons held = pressed ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, drawing->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendEvent(drawing, &event);
    };
}

std::vector<Step> ScriptedDrawingWindow::Click(int x, int y) {
    return {{20, Mouse(QEvent::MouseButtonPress, x, y)}, {20, Mouse(QEvent::MouseButtonRelease, x, y)}};
}

std::vector<Step> ScriptedDrawingWindow::Fence(int x0, int y0, int x1, int y1) {
    return {{20, Mouse(QEvent::MouseButtonPress, x0, y0)},
            {20, Mouse(QEvent::MouseMove, (x0 + x1) / 2, (y0 + y1) / 2)},
            {20, Mouse(QEvent::MouseMove, x1, y1)},
            {20, Mouse(QEvent::MouseButtonRelease, x1, y1)}};
}

std::vector<Step> ScriptedDrawingWindow::Shift(bool down) {
    return {{20, [this, down] {
                 // Mouse steps played later carry this modifier too, until Shift(false) or
                 // EndScript clears it.
                 modifiers = down ? Qt::ShiftModifier : Qt::NoModifier;
                 QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                                 Qt::KeyboardModifiers(modifiers));
                 QCoreApplication::sendEvent(drawing, &event);
             }}};
}

std::vector<Step> ScriptedDrawingWindow::Bail() {
    // The long delay gives the loop time to end by itself; EndScript then drops this step before
    // it plays.
    return {{600, [this] {
                 for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                     QKeyEvent event(type, Qt::Key_Escape, Qt::NoModifier, "\x1b");
                     QCoreApplication::sendEvent(drawing, &event);
                 }
             }}};
}

std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
