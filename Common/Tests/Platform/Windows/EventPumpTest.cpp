// The event pump: keys of a drawing window become event codes, the key flags follow presses and
// releases, the modifier hooks run in their order, shortcuts become frame commands, and the clock's
// press times never read as the idle or handed-over marks.
#include "Model/AppState.h"
#include "Platform/QtFrame.h"
#include "Platform/QtPump.h"
#include "Platform/QtSmallCaption.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFileDialog.h"
#include "Platform/SysFrame.h"
#include "Platform/SysGL.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/WindowRecord.h"
#include "UserIo/DialogBase.h"

#include "FrameSpy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gHookCalls;
int gCtrlAnswer = 0;

int ShiftHook(int arg) {
    gHookCalls.push_back("shift " + std::to_string(arg));
    return 0;
}
int CtrlHook(int arg) {
    gHookCalls.push_back("ctrl " + std::to_string(arg));
    return arg == 1 ? gCtrlAnswer : 0;
}
int CtrlShiftHook(int arg) {
    gHookCalls.push_back("ctrlshift " + std::to_string(arg));
    return 0;
}

int gDoubleClickedWindow = -1;
int OnDrawingWindowDoubleClick(int windowId) {
    gDoubleClickedWindow = windowId;
    return 1;
}

class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        gAppState = &state;
        state.currentWindow = 0;
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        qApp->installEventFilter(&commands);
        child = new QWidget(MdiClientWindow());
        child->setObjectName("VEK-TRAX Child");
        child->show();
        Drain();
        gHookCalls.clear();
    }
    void TearDown() override {
        qApp->removeEventFilter(&commands);
        ReleaseAll();
        Drain();
        delete child;
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        Drain();
        gAppState = nullptr;
    }
    // Handles what waits and empties the pump's queue.
    static void Drain() {
        for (int i = 0; i < 50; ++i) {
            SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
            if (gAppState && gAppState->noEvent)
                break;
        }
    }
    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {},
             bool repeat = false) {
        QKeyEvent event(type, key, modifiers, text, repeat);
        QCoreApplication::sendEvent(child, &event);
    }
    void ReleaseAll() {
        for (int key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt})
            Key(QEvent::KeyRelease, key);
    }
    // The event codes of the pump's calls until it has nothing more.
    static std::vector<int> Codes() {
        std::vector<int> codes;
        for (int i = 0; i < 10; ++i) {
            int16_t code = 0;
            SYS_GetEvent(nullptr, nullptr, &code, nullptr, nullptr, 2);
            if (gAppState->noEvent)
                break;
            if (code != kNoEvent)
                codes.push_back(code);
        }
        return codes;
    }

    // A drawing window of 200 x 150 with its record.
    static bool OpenDrawingWindow(WindowRecord& record) {
        record.kind = kDrawingWindowKind;
        record.left = 0;
        record.top = 0;
        record.right = 200;
        record.bottom = 150;
        return SYS_CreateWindow(&record);
    }
    // The drawing window shown, with what showing it sent handled; null when it could not be opened.
    static QWidget* ShownDrawingWindow(WindowRecord& record) {
        if (!OpenDrawingWindow(record))
            return nullptr;
        QWidget* drawing = WindowInSlot(record.windowNumber);
        drawing->show();
        Drain();
        return drawing;
    }
    // The drawing window shown and made the current one.
    bool ShowCurrentDrawingWindow(WindowRecord& record, QWidget** drawing) {
        if (!OpenDrawingWindow(record))
            return false;
        *drawing = WindowInSlot(record.windowNumber);
        (*drawing)->show();
        state.currentWindow = static_cast<int16_t>(record.windowNumber);
        Drain();
        return true;
    }

    // A left-button input of the window at a point, with the buttons held after it; at a time of the input
    // in milliseconds when one is given.
    static void SendLeft(QWidget* window, QEvent::Type type, QPointF at, quint64 time = 0) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, window->mapToGlobal(at), button, held, {});
        if (time)
            event.setTimestamp(time);
        QCoreApplication::sendEvent(window, &event);
    }

    // The button that the pump gives with the first press it hands out, and the press's x; -1 when it hands
    // out no press.
    static int16_t ReadPress(int32_t* x = nullptr) {
        for (int i = 0; i < 10 && SYS_HasWaitingEvents(); ++i) {
            int16_t button = -1;
            int32_t at = -1;
            if (SYS_GetEvent(&at, nullptr, nullptr, &button, nullptr, 2) &&
                gLastMessage.message == WM_LBUTTONDOWN) {
                if (x)
                    *x = at;
                return button;
            }
        }
        return -1;
    }

    AppState state;
    QWidget* child = nullptr;
    CommandSpy commands;
};

} // namespace

TEST_F(EventPumpTest, AnEmptyQueueGivesNoEventAtOnce) {
    int16_t code = 0;
    int16_t window = 0;
    SYS_GetEvent(nullptr, nullptr, &code, nullptr, &window, 2);
    EXPECT_EQ(state.noEvent, 1);
    EXPECT_EQ(code, kNoEvent);
    EXPECT_EQ(window, -1);
}

TEST_F(EventPumpTest, KeysOfADrawingWindowGiveTheirEventCodes) {
    struct Case {
        int key;
        QString text;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {Qt::Key_Left, "", {128}},  {Qt::Key_Right, "", {129}},    {Qt::Key_Up, "", {130}},
        {Qt::Key_Down, "", {131}},  {Qt::Key_Delete, "\x7f", {8}}, {Qt::Key_F1, "", {240}},
        {Qt::Key_F15, "", {254}},   {Qt::Key_Return, "\r", {13}},  {Qt::Key_Escape, "\x1b", {27}},
        {Qt::Key_Space, " ", {32}}, {Qt::Key_A, "a", {'a'}},
    };
    for (const Case& c : cases) {
        Key(QEvent::KeyPress, c.key, {}, c.text);
        EXPECT_EQ(Codes(), c.codes) << c.key;
        Key(QEvent::KeyRelease, c.key, {}, c.text);
        Codes();
    }
}

TEST_F(EventPumpTest, AFunctionKeyCountsOncePerPress) {
    Key(QEvent::KeyPress, Qt::Key_F5);
    EXPECT_EQ(Codes(), std::vector<int>{244});
    Key(QEvent::KeyPress, Qt::Key_F5, {}, {}, true);
    Key(QEvent::KeyPress, Qt::Key_F5, {}, {}, true);
    EXPECT_TRUE(Codes().empty());
    Key(QEvent::KeyRelease, Qt::Key_F5);
    Key(QEvent::KeyPress, Qt::Key_F5);
    EXPECT_EQ(Codes(), std::vector<int>{244});
}

TEST_F(EventPumpTest, EnterEscapeAndSpaceFlagsFollowTheKey) {
    Key(QEvent::KeyPress, Qt::Key_Return, {}, "\r");
    Codes();
    EXPECT_EQ(state.enterDown, 1);
    EXPECT_EQ(state.lastKey, 13);
    Key(QEvent::KeyRelease, Qt::Key_Return);
    Codes();
    EXPECT_EQ(state.enterDown, 0);
    Key(QEvent::KeyPress, Qt::Key_Escape, {}, "\x1b");
    Codes();
    EXPECT_EQ(state.escapeDown, 1);
    Key(QEvent::KeyRelease, Qt::Key_Escape);
    Codes();
    EXPECT_EQ(state.escapeDown, 0);
}

TEST_F(EventPumpTest, CtrlEnterIsEnterAndTheKeyIsHeldUntilReleased) {
    Key(QEvent::KeyPress, Qt::Key_Control);
    EXPECT_TRUE(SYS_IsKeyDown(VK_CONTROL));
    Key(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, "\r");
    std::vector<int> codes = Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), 13);
    EXPECT_EQ(state.enterDown, 1);
    Key(QEvent::KeyRelease, Qt::Key_Return, Qt::ControlModifier);
    Key(QEvent::KeyRelease, Qt::Key_Control);
    EXPECT_FALSE(SYS_IsKeyDown(VK_CONTROL));
}

TEST_F(EventPumpTest, ModifierHooksRunInTheirOrder) {
    state.SetCtrlHook(CtrlHook);
    state.SetShiftHook(ShiftHook);
    state.SetCtrlShiftHook(CtrlShiftHook);
    gCtrlAnswer = 7;
    Key(QEvent::KeyPress, Qt::Key_Control);
    SYS_OnModifierKeys();
    EXPECT_EQ(gHookCalls, std::vector<std::string>{"ctrl 0"});
    EXPECT_NE(state.ctrlTime, 0);
    EXPECT_NE(state.ctrlTime, -1);

    gHookCalls.clear();
    Key(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier);
    SYS_OnModifierKeys();
    EXPECT_EQ(gHookCalls, (std::vector<std::string>{"ctrlshift 0", "ctrl 1"}));
    EXPECT_EQ(gCtrlHookAnswer, 7);
    EXPECT_EQ(state.ctrlTime, -1);

    gHookCalls.clear();
    Key(QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier);
    SYS_OnModifierKeys();
    EXPECT_EQ(gHookCalls, (std::vector<std::string>{"ctrlshift 0", "ctrl 0", "ctrlshift 0"}));
    EXPECT_EQ(state.ctrlShiftTime, -1);
    gCtrlAnswer = 0;
}

TEST_F(EventPumpTest, ShiftAloneNotifiesItsHookOnPressAndRelease) {
    state.SetShiftHook(ShiftHook);
    Key(QEvent::KeyPress, Qt::Key_Shift);
    SYS_OnModifierKeys();
    SYS_OnModifierKeys();
    Key(QEvent::KeyRelease, Qt::Key_Shift);
    SYS_OnModifierKeys();
    SYS_OnModifierKeys();
    EXPECT_EQ(gHookCalls, (std::vector<std::string>{"shift 0", "shift 0"}));
    EXPECT_EQ(state.shiftTime, 0);
}

TEST_F(EventPumpTest, ZoomShortcutsPostTheirMenuCommands) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int command;
    };
    const Case cases[] = {
        {Qt::Key_Minus, Qt::ControlModifier, 33814},
        {Qt::Key_BracketLeft, Qt::ControlModifier, 33814},
        {Qt::Key_Equal, Qt::ControlModifier, 33813},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 33813},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 33282},
        {Qt::Key_F4, Qt::ControlModifier, 33028},
    };
    for (const Case& c : cases) {
        commands.commands.clear();
        Key(QEvent::KeyPress, Qt::Key_Control);
        if (c.modifiers & Qt::ShiftModifier)
            Key(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier);
        Key(QEvent::KeyPress, c.key, c.modifiers);
        Drain();
        ReleaseAll();
        Drain();
        ASSERT_EQ(commands.commands.size(), 1u) << c.key;
        EXPECT_EQ(commands.commands[0], uintptr_t(c.command) | (uintptr_t(1) << 16)) << c.key;
    }
}

TEST_F(EventPumpTest, MouseButtonsAreHeldUntilReleased) {
    QPointF at(10, 12);
    QMouseEvent press(QEvent::MouseButtonPress, at, child->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      {});
    QCoreApplication::sendEvent(child, &press);
    int32_t x = 0;
    int32_t y = 0;
    int16_t button = 0;
    SYS_GetEvent(&x, &y, nullptr, &button, nullptr, 2);
    EXPECT_EQ(button, 3);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 12);
    QMouseEvent release(QEvent::MouseButtonRelease, at, child->mapToGlobal(at), Qt::RightButton, {}, {});
    QCoreApplication::sendEvent(child, &release);
    EXPECT_EQ(SYS_PumpMouseMessages(), 0);
}

TEST_F(EventPumpTest, AClickWhoseReleaseCameFirstStillReadsAsAPress) {
    WindowRecord record;
    QWidget* drawing = ShownDrawingWindow(record);
    ASSERT_NE(drawing, nullptr);
    // Both halves of a click with no hold reach the window before the pump hands out the press.
    const struct {
        Qt::MouseButton button;
        int16_t pressed;
    } cases[] = {{Qt::LeftButton, 1}, {Qt::RightButton, 3}};
    for (const auto& c : cases) {
        QPointF at(60 + c.pressed, 40);
        QMouseEvent press(QEvent::MouseButtonPress, at, drawing->mapToGlobal(at), c.button, c.button, {});
        QCoreApplication::sendEvent(drawing, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, drawing->mapToGlobal(at), c.button, {}, {});
        QCoreApplication::sendEvent(drawing, &release);
        int16_t button = -1;
        SYS_GetEvent(nullptr, nullptr, nullptr, &button, nullptr, 2);
        EXPECT_EQ(button, c.pressed);
        for (int i = 0; i < 10 && !state.noEvent; ++i)
            SYS_GetEvent(nullptr, nullptr, nullptr, &button, nullptr, 2);
        EXPECT_EQ(button, 0) << "after the release";
    }
    // The press that makes a double click is none for the loops. The double click itself waits in the
    // queue ahead of it and gives the loops nothing.
    QPointF at(63, 40);
    QMouseEvent press(QEvent::MouseButtonPress, at, drawing->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, {});
    QCoreApplication::sendEvent(drawing, &press);
    int16_t button = -1;
    for (int i = 0; i < 3 && button == -1; ++i)
        SYS_GetEvent(nullptr, nullptr, nullptr, &button, nullptr, 2);
    EXPECT_EQ(button, 0);
    QMouseEvent release(QEvent::MouseButtonRelease, at, drawing->mapToGlobal(at), Qt::RightButton, {}, {});
    QCoreApplication::sendEvent(drawing, &release);
    Drain();
    SYS_DestroyWindowNumber(record.windowNumber);
    Drain();
}

TEST_F(EventPumpTest, AQuickDragReadsHeldUntilItsReleaseIsRead) {
    WindowRecord record;
    QWidget* drawing = ShownDrawingWindow(record);
    ASSERT_NE(drawing, nullptr);
    // Press, a move 50 pixels to the left and the release all reach the window before a drag loop reads
    // the move: the loop must still see the button held while it reads the move.
    QPointF from(120, 40), to(70, 40);
    QMouseEvent press(QEvent::MouseButtonPress, from, drawing->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, {});
    QCoreApplication::sendEvent(drawing, &press);
    QMouseEvent move(QEvent::MouseMove, to, drawing->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(drawing, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, drawing->mapToGlobal(to), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(drawing, &release);
    EXPECT_EQ(gMouseButton, 0);

    int16_t button = -1;
    SYS_GetEvent(nullptr, nullptr, nullptr, &button, nullptr, 2);
    EXPECT_EQ(button, 1);
    EXPECT_EQ(SYS_MouseButtonAsRead(), 1) << "after the press";
    int32_t x = -1, y = -1;
    SYS_GetEvent(&x, &y, nullptr, nullptr, nullptr, 2);
    EXPECT_EQ(x, 70);
    EXPECT_EQ(SYS_MouseButtonAsRead(), 1) << "after the move";
    for (int i = 0; i < 10 && SYS_HasWaitingEvents(); ++i)
        SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
    EXPECT_EQ(SYS_MouseButtonAsRead(), 0) << "after the release";
    Drain();
    SYS_DestroyWindowNumber(record.windowNumber);
    Drain();
}

// A press that shows a modal box (a refused point) holds the drawing window up before its release
// comes, and the toolkit never delivers the release there. Had the button stayed held, the tool would
// take the same click again once the box has gone, and show the box again.
TEST_F(EventPumpTest, AReleaseMadeWhileAModalBoxHeldTheWindowUpEndsTheHeldButton) {
    WindowRecord record;
    QWidget* drawing = ShownDrawingWindow(record);
    ASSERT_NE(drawing, nullptr);
    // Through the window system, as the toolkit holds up the input of a blocked window only there.
    QWindow* frame = drawing->window()->windowHandle();
    ASSERT_NE(frame, nullptr);
    const QPoint at = drawing->window()->mapFromGlobal(drawing->mapToGlobal(QPoint(60, 40)));
    QTest::mousePress(frame, Qt::LeftButton, {}, at);
    ASSERT_EQ(ReadPress(), 1);
    {
        QDialog box;
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QTest::mouseRelease(frame, Qt::LeftButton, {}, at);
        EXPECT_EQ(gMouseButton, 1) << "the release reached the window held up";
    }
    Drain();
    EXPECT_EQ(SYS_PumpMouseMessages(), 0);
    EXPECT_EQ(SYS_MouseButtonAsRead(), 0);
    SYS_DestroyWindowNumber(record.windowNumber);
    Drain();
}

// Under load a whole click can reach the window before a loop that waits for the buttons to come up
// looks: the wait leaves it for the loop that waits for clicks.
TEST_F(EventPumpTest, AWaitForTheButtonsToComeUpLeavesAClickThatCameWhole) {
    WindowRecord record;
    QWidget* drawing = ShownDrawingWindow(record);
    ASSERT_NE(drawing, nullptr);
    const struct {
        const char* what;
        bool moveFirst;    // the pointer moved onto the spot first
        bool earlierPress; // a press was read, and its release waits ahead of the click
    } cases[] = {
        {"a click alone", false, false},
        {"a move, then a click", true, false},
        {"the release of a press read, then a click", false, true},
    };
    int32_t clickX = 20;
    for (const auto& c : cases) {
        // Far enough from the last press to make no double click.
        clickX += 30;
        const QPointF at(clickX, 40);
        if (c.earlierPress) {
            SendLeft(drawing, QEvent::MouseButtonPress, at - QPointF(15, 0));
            ASSERT_EQ(ReadPress(), 1) << c.what;
            SendLeft(drawing, QEvent::MouseButtonRelease, at - QPointF(15, 0));
        }
        if (c.moveFirst)
            SendLeft(drawing, QEvent::MouseMove, at);
        SendLeft(drawing, QEvent::MouseButtonPress, at);
        SendLeft(drawing, QEvent::MouseButtonRelease, at);
        for (int i = 0; i < 10 && SYS_PumpMouseMessages() != 0; ++i) {
        }
        EXPECT_EQ(SYS_MouseButtonAsRead(), 0) << c.what;
        int32_t x = -1;
        EXPECT_EQ(ReadPress(&x), 1) << c.what;
        EXPECT_EQ(x, clickX) << c.what;
        Drain();
    }
    SYS_DestroyWindowNumber(record.windowNumber);
    Drain();
}

// A tool reads its last click whole and then waits for the buttons to come up; under load the next
// click, on the tool bar say, is on its way by then: its press is no part of the wait.
TEST_F(EventPumpTest, AWaitForTheButtonsToComeUpAfterAClickReadLeavesTheNextClick) {
    WindowRecord record;
    QWidget* drawing = ShownDrawingWindow(record);
    ASSERT_NE(drawing, nullptr);
    const struct {
        const char* what;
        bool releaseRead; // the loop read the release of its click, not only the press
    } cases[] = {
        {"the release read, then a move and a press held", true},
        {"the release waiting, then a move and a press held", false},
    };
    int32_t clickX = 20;
    for (const auto& c : cases) {
        clickX += 50;
        const QPointF read(clickX - 25, 40), next(clickX, 40);
        SendLeft(drawing, QEvent::MouseButtonPress, read);
        ASSERT_EQ(ReadPress(), 1) << c.what;
        SendLeft(drawing, QEvent::MouseButtonRelease, read);
        if (c.releaseRead) {
            int16_t button = -1;
            SYS_GetEvent(nullptr, nullptr, nullptr, &button, nullptr, 2);
            ASSERT_EQ(gLastMessage.message, uint32_t(WM_LBUTTONUP)) << c.what;
            ASSERT_EQ(button, 0) << c.what;
        }
        SendLeft(drawing, QEvent::MouseMove, next);
        SendLeft(drawing, QEvent::MouseButtonPress, next);
        for (int i = 0; i < 10 && SYS_PumpMouseMessages() != 0; ++i) {
        }
        EXPECT_EQ(SYS_MouseButtonAsRead(), 0) << c.what;
        int32_t x = -1;
        EXPECT_EQ(ReadPress(&x), 1) << c.what;
        EXPECT_EQ(x, clickX) << c.what;
        SendLeft(drawing, QEvent::MouseButtonRelease, next);
        Drain();
    }
    SYS_DestroyWindowNumber(record.windowNumber);
    Drain();
}

// The same wait begun with the release read and nothing waiting: the next press, which comes only while
// the wait handles its first events, was looked at by no loop and is the next loop's. A press that came
// before the wait began may have been seen held by its caller (a click that breaks an operation), and the
// wait takes it.
TEST_F(EventPumpTest, AWaitForTheButtonsToComeUpBegunAfterTheReleaseLeavesAPressThatComesDuringIt) {
    WindowRecord record;
    QWidget* drawing = ShownDrawingWindow(record);
    ASSERT_NE(drawing, nullptr);
    const struct {
        const char* what;
        bool duringWait;   // the press is handled within the wait, not before it
        int16_t readAfter; // the button the next loop reads with that press; -1 when it reads none
    } cases[] = {
        {"the press comes during the wait", true, 1},
        {"the press came before the wait", false, -1},
    };
    int32_t clickX = 20;
    for (const auto& c : cases) {
        clickX += 50;
        const QPointF read(clickX - 25, 40), next(clickX, 40);
        SendLeft(drawing, QEvent::MouseButtonPress, read);
        ASSERT_EQ(ReadPress(), 1) << c.what;
        SendLeft(drawing, QEvent::MouseButtonRelease, read);
        int16_t button = -1;
        SYS_GetEvent(nullptr, nullptr, nullptr, &button, nullptr, 2);
        ASSERT_EQ(gLastMessage.message, uint32_t(WM_LBUTTONUP)) << c.what;
        ASSERT_FALSE(SYS_HasWaitingEvents()) << c.what;
        if (c.duringWait)
            QCoreApplication::postEvent(drawing, new QMouseEvent(QEvent::MouseButtonPress, next,
                                                                 drawing->mapToGlobal(next), Qt::LeftButton,
                                                                 Qt::LeftButton, {}));
        else
            SendLeft(drawing, QEvent::MouseButtonPress, next);
        for (int i = 0; i < 10 && SYS_PumpMouseMessages() != 0; ++i) {
            if (i == 0)
                SendLeft(drawing, QEvent::MouseButtonRelease, next);
        }
        int32_t x = -1;
        EXPECT_EQ(ReadPress(&x), c.readAfter) << c.what;
        if (c.readAfter != -1) {
            EXPECT_EQ(x, clickX) << c.what;
        }
        SendLeft(drawing, QEvent::MouseButtonRelease, next);
        Drain();
    }
    SYS_DestroyWindowNumber(record.windowNumber);
    Drain();
}

// What the program has acted on is not read again after a wait for the buttons to come up: the second
// press of a double click, which its window reported as one, and a press that the program saw held (a
// loop that read a move ahead of it found the button down, as a dialog does that closes at a click
// outside it).
TEST_F(EventPumpTest, AWaitForTheButtonsToComeUpTakesAPressAlreadyActedOn) {
    WindowRecord record;
    QWidget* drawing = ShownDrawingWindow(record);
    ASSERT_NE(drawing, nullptr);
    state.SetDrawingWindowHook(OnDrawingWindowDoubleClick);
    {
        gDoubleClickedWindow = -1;
        // Long after any press that came before, and 50 ms apart.
        const quint64 time = MessageTime() + 100000;
        const QPointF at(50, 40);
        SendLeft(drawing, QEvent::MouseButtonPress, at, time);
        SendLeft(drawing, QEvent::MouseButtonRelease, at, time + 20);
        SendLeft(drawing, QEvent::MouseButtonPress, at, time + 50);
        SendLeft(drawing, QEvent::MouseButtonRelease, at, time + 70);
        ASSERT_EQ(ReadPress(), 1);
        for (int i = 0; i < 10 && gDoubleClickedWindow == -1 && SYS_HasWaitingEvents(); ++i)
            SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
        ASSERT_EQ(gDoubleClickedWindow, record.windowNumber);
        for (int i = 0; i < 10 && SYS_PumpMouseMessages() != 0; ++i) {
        }
        EXPECT_EQ(ReadPress(), -1) << "the double click's press was read again";
        Drain();
    }
    {
        const QPointF at(120, 40);
        SendLeft(drawing, QEvent::MouseMove, at);
        SendLeft(drawing, QEvent::MouseButtonPress, at);
        SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
        ASSERT_EQ(gLastMessage.message, uint32_t(WM_MOUSEMOVE));
        ASSERT_EQ(gMouseButton, 1);
        SendLeft(drawing, QEvent::MouseButtonRelease, at);
        for (int i = 0; i < 10 && SYS_PumpMouseMessages() != 0; ++i) {
        }
        EXPECT_EQ(ReadPress(), -1) << "the press seen held was read again";
        Drain();
    }
    state.SetDrawingWindowHook(nullptr);
    SYS_DestroyWindowNumber(record.windowNumber);
    Drain();
}

TEST_F(EventPumpTest, PeekKeyTakesAWaitingKeyPress) {
    Key(QEvent::KeyPress, Qt::Key_Escape, {}, "\x1b");
    EXPECT_EQ(SYS_PeekKey(), VK_ESCAPE);
    EXPECT_EQ(SYS_PeekKey(), kNoEvent);
}

// A menu command chosen while an operation only looks for Escape waits until the operation is back in the
// pump: run inside the look it would act on the drawing halfway through the operation.
TEST_F(EventPumpTest, AMenuCommandChosenWhileEscapeIsLookedForRunsAfterTheLook) {
    constexpr uintptr_t kTileVerticallyCommand = 35352;
    QMdiArea* mdi = MdiClientWindow();
    ASSERT_NE(mdi, nullptr);
    FrameWindow()->resize(600, 400);
    FrameWindow()->show();
    QMdiSubWindow* first = mdi->addSubWindow(new QWidget);
    QMdiSubWindow* second = mdi->addSubWindow(new QWidget);
    first->setGeometry(0, 0, 80, 60);
    second->setGeometry(20, 20, 80, 60);
    first->show();
    second->show();
    Drain();
    const QRect before = second->geometry();
    ASSERT_TRUE(SYS_PostFrameMessage(WM_COMMAND, kTileVerticallyCommand, 0));
    EXPECT_EQ(SYS_PeekKey(), kNoEvent);
    EXPECT_EQ(second->geometry(), before) << "the command ran inside the look for Escape";
    Drain();
    EXPECT_NE(second->geometry(), before) << "the held command never ran";
    delete first;
    delete second;
}

TEST_F(EventPumpTest, DrainingAfterADialogHandlesEveryWaitingMessageThroughThePump) {
    Key(QEvent::KeyPress, Qt::Key_A, {}, "a");
    Key(QEvent::KeyPress, Qt::Key_B, {}, "b");
    SYS_DrainEvents();
    EXPECT_EQ(state.noEvent, 0);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(EventPumpTest, AKeyMadeBeforeALaterPressReadsNoButtonHeld) {
    WindowRecord record;
    QWidget* drawing = nullptr;
    ASSERT_TRUE(ShowCurrentDrawingWindow(record, &drawing));
    const int32_t n = record.windowNumber;
    // The key waits in the queue while the button goes down: a tool that reads the key must not take it
    // for a click, and the press that follows is still read as one.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, {});
    QCoreApplication::sendEvent(drawing, &f5);
    QPointF at(20, 30);
    QMouseEvent press(QEvent::MouseButtonPress, at, drawing->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      {});
    QCoreApplication::sendEvent(drawing, &press);
    ASSERT_EQ(gMouseButton, 1);
    int16_t code = kNoEvent, button = -1;
    for (int i = 0; i < 10 && code == kNoEvent; ++i)
        SYS_GetEvent(nullptr, nullptr, &code, &button, nullptr, 2);
    EXPECT_EQ(code, 244);
    EXPECT_EQ(button, 0) << "with the key";
    int16_t pressed = 0;
    for (int i = 0; i < 10 && pressed == 0 && SYS_HasWaitingEvents(); ++i)
        SYS_GetEvent(nullptr, nullptr, nullptr, &pressed, nullptr, 2);
    EXPECT_EQ(pressed, 1) << "with the press";
    QMouseEvent release(QEvent::MouseButtonRelease, at, drawing->mapToGlobal(at), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(drawing, &release);
    QKeyEvent f5up(QEvent::KeyRelease, Qt::Key_F5, {});
    QCoreApplication::sendEvent(drawing, &f5up);
    Drain();
    SYS_DestroyWindowNumber(n);
    Drain();
}

TEST_F(EventPumpTest, ADrawingWindowReportsItsNumberAndTakesTheFramesKeys) {
    WindowRecord record;
    QWidget* drawing = nullptr;
    ASSERT_TRUE(ShowCurrentDrawingWindow(record, &drawing));
    const int32_t n = record.windowNumber;

    QPointF at(20, 30);
    QMouseEvent press(QEvent::MouseButtonPress, at, drawing->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      {});
    QCoreApplication::sendEvent(drawing, &press);
    int16_t window = -1;
    int16_t button = 0;
    SYS_GetEvent(nullptr, nullptr, nullptr, &button, &window, 2);
    EXPECT_EQ(window, n);
    EXPECT_EQ(button, 1);
    QMouseEvent release(QEvent::MouseButtonRelease, at, drawing->mapToGlobal(at), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(drawing, &release);
    Drain();

    // A key that makes an event goes on to the drawing window, which reports it as its own.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, {});
    QCoreApplication::sendEvent(FrameWindow(), &f5);
    int16_t code = kNoEvent;
    for (int i = 0; i < 10 && code == kNoEvent; ++i)
        SYS_GetEvent(nullptr, nullptr, &code, nullptr, &window, 2);
    EXPECT_EQ(code, 244);
    EXPECT_EQ(window, n);
    QKeyEvent f5up(QEvent::KeyRelease, Qt::Key_F5, {});
    QCoreApplication::sendEvent(FrameWindow(), &f5up);

    // Space on the frame only sets its flag.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, {});
    QCoreApplication::sendEvent(FrameWindow(), &space);
    EXPECT_EQ(state.spaceDown, 1);
    Drain();
    SYS_DestroyWindowNumber(n);
}

TEST_F(EventPumpTest, TwoQuickPressesOfOneButtonAreADoubleClickOfTheDrawingWindow) {
    WindowRecord record;
    QWidget* drawing = ShownDrawingWindow(record);
    ASSERT_NE(drawing, nullptr);
    state.SetDrawingWindowHook(OnDrawingWindowDoubleClick);
    auto click = [drawing](Qt::MouseButton button, QPointF at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, drawing->mapToGlobal(at), button, button, {});
        QCoreApplication::sendEvent(drawing, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, drawing->mapToGlobal(at), button, {}, {});
        QCoreApplication::sendEvent(drawing, &release);
    };
    // Presses of two buttons are no double click, nor are two presses far apart: the second of them
    // only ends the first.
    gDoubleClickedWindow = -1;
    click(Qt::LeftButton, QPointF(150, 100));
    click(Qt::RightButton, QPointF(20, 30));
    click(Qt::RightButton, QPointF(40, 30));
    click(Qt::RightButton, QPointF(42, 31));
    Drain();
    EXPECT_EQ(gDoubleClickedWindow, -1);
    // The next quick press near the last is the second click. It is told when the pump reads it, after
    // the presses before it, as a tool that reads the first press must have done with it first.
    click(Qt::RightButton, QPointF(43, 32));
    EXPECT_EQ(gMouseButton, 0);
    EXPECT_EQ(gDoubleClickedWindow, -1) << "told before the first press was read";
    Drain();
    EXPECT_EQ(gDoubleClickedWindow, record.windowNumber);
    // A third quick press starts a new pair.
    gDoubleClickedWindow = -1;
    click(Qt::RightButton, QPointF(43, 32));
    Drain();
    EXPECT_EQ(gDoubleClickedWindow, -1);
    state.SetDrawingWindowHook(nullptr);
    Drain();
    SYS_DestroyWindowNumber(record.windowNumber);
    Drain();
}

// A press on a palette between two presses on one spot of a drawing window parts them: the second is
// measured from the palette's press, which is just as recent and far away.
TEST_F(EventPumpTest, APaletteClickBetweenTwoDrawingPressesIsNoDoubleClick) {
    WindowRecord record, paletteRecord;
    ASSERT_TRUE(OpenDrawingWindow(record));
    paletteRecord.kind = 2;
    paletteRecord.left = 300;
    paletteRecord.top = 300;
    paletteRecord.right = 360;
    paletteRecord.bottom = 330;
    ASSERT_TRUE(SYS_CreateWindow(&paletteRecord));
    QWidget* drawing = WindowInSlot(record.windowNumber);
    auto* floating = dynamic_cast<SmallCaptionWindow*>(WindowInSlot(paletteRecord.windowNumber));
    ASSERT_NE(floating, nullptr);
    drawing->show();
    floating->show();
    Drain();
    state.SetDrawingWindowHook(OnDrawingWindowDoubleClick);
    auto click = [](QWidget* window, QPointF at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, {});
        QCoreApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, window->mapToGlobal(at), Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(window, &release);
    };
    gDoubleClickedWindow = -1;
    click(drawing, QPointF(60, 60));
    Drain();
    click(floating->Client(), QPointF(10, 10));
    Drain();
    click(drawing, QPointF(60, 60));
    Drain();
    EXPECT_EQ(gDoubleClickedWindow, -1);
    state.SetDrawingWindowHook(nullptr);
    SYS_DestroyWindowNumber(paletteRecord.windowNumber);
    SYS_DestroyWindowNumber(record.windowNumber);
    Drain();
}

// A click on a window that is neither a drawing nor a floating window parts two right presses on one spot
// of a drawing window just as well: the second right click after an item chosen in the first one's
// context menu opens the menu again.
TEST_F(EventPumpTest, AClickOnAMenuOrDialogBetweenTwoDrawingPressesIsNoDoubleClick) {
    WindowRecord record;
    QWidget* drawing = ShownDrawingWindow(record);
    ASSERT_NE(drawing, nullptr);
    state.SetDrawingWindowHook(OnDrawingWindowDoubleClick);
    QMenu menu;
    QAction* item = menu.addAction("Item");
    QWidget dialog;
    dialog.setGeometry(400, 300, 120, 80);
    auto send = [](QWidget* window, QEvent::Type type, Qt::MouseButton button, QPointF at, quint64 time) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
        QMouseEvent event(type, at, window->mapToGlobal(at), button, held, {});
        event.setTimestamp(time);
        QCoreApplication::sendEvent(window, &event);
    };
    const struct {
        const char* what;
        QWidget* between;
    } cases[] = {{"a popup menu", &menu}, {"a dialog", &dialog}};
    // Long after any press that came before; the presses on the spot 200 ms apart.
    quint64 time = MessageTime() + 100000;
    const QPointF spot(60, 60);
    for (const auto& c : cases) {
        time += 10000;
        gDoubleClickedWindow = -1;
        send(drawing, QEvent::MouseButtonPress, Qt::RightButton, spot, time);
        send(drawing, QEvent::MouseButtonRelease, Qt::RightButton, spot, time + 20);
        Drain();
        QPointF on(20, 20);
        if (c.between == &menu) {
            menu.popup(drawing->mapToGlobal(spot.toPoint()));
            on = menu.actionGeometry(item).center();
        } else {
            dialog.show();
        }
        send(c.between, QEvent::MouseButtonPress, Qt::LeftButton, on, time + 100);
        send(c.between, QEvent::MouseButtonRelease, Qt::LeftButton, on, time + 120);
        c.between->hide();
        Drain();
        send(drawing, QEvent::MouseButtonPress, Qt::RightButton, spot, time + 200);
        int16_t button = -1;
        for (int i = 0; i < 10 && SYS_HasWaitingEvents(); ++i)
            if (SYS_GetEvent(nullptr, nullptr, nullptr, &button, nullptr, 2) &&
                gLastMessage.message == WM_RBUTTONDOWN)
                break;
        EXPECT_EQ(button, 3) << c.what;
        send(drawing, QEvent::MouseButtonRelease, Qt::RightButton, spot, time + 220);
        Drain();
        EXPECT_EQ(gDoubleClickedWindow, -1) << c.what;
    }
    state.SetDrawingWindowHook(nullptr);
    SYS_DestroyWindowNumber(record.windowNumber);
    Drain();
}

TEST_F(EventPumpTest, ADrawingWindowClosedTwiceIsAskedToCloseOnce) {
    WindowRecord record;
    ASSERT_TRUE(OpenDrawingWindow(record));
    QWidget* drawing = WindowInSlot(record.windowNumber);
    gCommandState = 0;
    state.windowRequest = 0;
    EXPECT_FALSE(drawing->close());
    EXPECT_EQ(state.windowRequest, 1);
    EXPECT_EQ(gCommandState, 1);
    EXPECT_EQ(record.closing, 1);

    state.windowRequest = 0;
    gCommandState = 0;
    EXPECT_FALSE(drawing->close());
    EXPECT_EQ(state.windowRequest, 0);
    EXPECT_EQ(gCommandState, 0);
    EXPECT_NE(WindowInSlot(record.windowNumber), nullptr);
    SYS_DestroyWindowNumber(record.windowNumber);
    Drain();
}

TEST_F(EventPumpTest, ADrawingWindowStaysBelowTheLargestDrawableSize) {
    WindowRecord record;
    ASSERT_TRUE(OpenDrawingWindow(record));
    QWidget* drawing = WindowInSlot(record.windowNumber);
    drawing->parentWidget()->resize(5000, 5000);
    QCoreApplication::processEvents();
    int32_t largestWidth = 0;
    int32_t largestHeight = 0;
    SYS_GLGetMaxViewport(&largestWidth, &largestHeight);
    EXPECT_LT(drawing->width(), std::max(largestWidth, 2));
    EXPECT_LT(drawing->height(), std::max(largestHeight, 2));
    SYS_DestroyWindowNumber(record.windowNumber);
    Drain();
}

TEST_F(EventPumpTest, TheTooltipShowsNearItsPointAndHides) {
    SYS_ShowTooltip(2, 0, 0, nullptr);
    SYS_ShowTooltip(1, 300, 200, u"Line");
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "VEK-TRAX ToolTip")
            tip = w;
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->geometry().topLeft(), QPoint(306, 216));
    SYS_ShowTooltip(0, 0, 0, nullptr);
    EXPECT_FALSE(tip->isVisible());
    SYS_ShowTooltip(3, 0, 0, nullptr);
    Drain();
}

TEST_F(EventPumpTest, MouseMovesOfAWindowAreFoldedIntoTheLatest) {
    for (int i = 0; i < 5; ++i) {
        QPointF at(10 + i, 10);
        QMouseEvent move(QEvent::MouseMove, at, child->mapToGlobal(at), Qt::NoButton, {}, {});
        QCoreApplication::sendEvent(child, &move);
    }
    int32_t x = 0;
    SYS_GetEvent(&x, nullptr, nullptr, nullptr, nullptr, 2);
    EXPECT_EQ(x, 14);
    SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
    EXPECT_EQ(state.noEvent, 1);
}

TEST(CursorById, NegativeIdsKeepOrRefuse) {
    EXPECT_TRUE(SYS_SetCursorById(-1));
    EXPECT_TRUE(SYS_SetCursorById(-2));
    EXPECT_FALSE(SYS_SetCursorById(-4));
}

TEST(TickArithmetic, OrderHoldsAcrossTheWrap) {
    EXPECT_TRUE(SYS_TicksBefore(0xFFFFFFF0u, 0x10u));
    EXPECT_FALSE(SYS_TicksBefore(0x10u, 0xFFFFFFF0u));
    EXPECT_TRUE(SYS_TicksBefore(5, 6));
    EXPECT_FALSE(SYS_TicksBefore(6, 6));
}

TEST(TickArithmetic, PressTimesNeverReadAsIdleOrHandedOverWhenTheCounterWraps) {
    const struct {
        uint32_t ticks;
        int32_t time;
    } cases[] = {{0, 1}, {0xFFFFFFFFu, -2}, {5, 5}, {0x80000000u, INT32_MIN}, {0xFFFFFFFEu, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(PressTimeAt(c.ticks), c.time) << c.ticks;
}
