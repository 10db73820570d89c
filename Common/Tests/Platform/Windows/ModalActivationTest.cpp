// The frame is the active window again once a modal box or dialog that took the activation has closed,
// so that keys typed next reach it without a click first; while one runs, a click on the frame leaves it
// on top and active, and so does the frame brought forward for a second start.
#include "Platform/QtControls.h"
#include "Platform/QtFrame.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysAlerts.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFileDialog.h"
#include "Platform/SysFrame.h"
#include "UserIo/DialogBase.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// A program dialog with OK alone, run modally over the event pump.
class OkDialog : public DialogBase {
public:
    OkDialog() : DialogBase(nullptr, u"Confirm", IntRect{200, 200, 420, 300}, kModal | kDialogNoOwner) {
        SysWindow* ok = SYS_CreatePushButton(mWindow, kIdOk, IntRect{10, 40, 100, 70}, u"OK", 0, nullptr);
        AddControl(new DialogControl(this, kKindPushButton, kIdOk, 0, ok));
    }
    void OnEvent(int32_t id, vekEvent& event) override {
        if (event.group == kGroupButton && event.reason == kEventButtonClick && id == kIdOk) {
            EndModal(1);
            event.handled = 1;
        }
    }
};

// Whether the window becomes the active one within a few seconds (the X server answers in its time).
bool BecomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000);
}

// Once the toolkit's modal window shows and has taken the activation, as a user's box would, `close`
// ends it; one that never takes it is ended all the same after a few seconds, so that the test goes on.
void WhenActiveModal(std::function<void(QDialog*)> close) {
    auto* timer = new QTimer;
    QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, [timer, close, deadline] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || (QApplication::activeWindow() != modal && !deadline.hasExpired()))
            return;
        EXPECT_EQ(QApplication::activeWindow(), modal) << "the modal window never became active";
        timer->stop();
        timer->deleteLater();
        close(modal);
    });
    timer->start(10);
}

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t XWindow(const QWidget* window) {
    return static_cast<xcb_window_t>(window->winId());
}

// Whether `upper` lies above `lower` in the X server's stacking of the screen's top-level windows.
bool LiesAbove(const QWidget* upper, const QWidget* lower) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    int upperAt = -1, lowerAt = -1;
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (children[i] == XWindow(upper))
            upperAt = i;
        if (children[i] == XWindow(lower))
            lowerAt = i;
    }
    return lowerAt >= 0 && upperAt > lowerAt;
}

bool HasInputFocus(const QWidget* window) {
    xcb_connection_t* connection = Connection();
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return focus && focus->focus == XWindow(window);
}

// The frame comes over the running modal window, as a window shown meanwhile would; then a click on the
// frame, sent to it as the X server sends a press and a release, must put the modal window back on top
// and leave it the active window.
void ClickFrameRaisedOver(QWidget* modal) {
    QMainWindow* frame = FrameWindow();
    frame->raise();
    ASSERT_TRUE(QTest::qWaitFor([&] { return LiesAbove(frame, modal); }, 5000));
    xcb_connection_t* connection = Connection();
    for (const uint8_t type : {uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_BUTTON_RELEASE)}) {
        xcb_button_press_event_t click = {};
        click.response_type = type;
        click.detail = 1;
        click.time = XCB_CURRENT_TIME;
        click.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        click.event = XWindow(frame);
        click.event_x = click.event_y = 40;
        click.root_x = static_cast<int16_t>(frame->x() + 40);
        click.root_y = static_cast<int16_t>(frame->y() + 40);
        click.state = type == XCB_BUTTON_RELEASE ? uint16_t(XCB_BUTTON_MASK_1) : uint16_t(0);
        click.same_screen = 1;
        xcb_send_event(connection, 0, XWindow(frame), XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&click));
    }
    xcb_flush(connection);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return LiesAbove(modal, frame) && HasInputFocus(modal) && QApplication::activeWindow() == modal;
        },
        5000))
        << (LiesAbove(modal, frame) ? "the modal window lost the activation"
                                    : "the modal window stayed under the frame");
}

// The modal windows: each run is given its window once the window is active, before it is closed.
struct ModalKind {
    const char* what;
    std::function<void(const std::function<void(QWidget*)>&)> run;
};
const ModalKind kModalKinds[] = {
    {"message box",
     [](const std::function<void(QWidget*)>& meanwhile) {
         WhenActiveModal([meanwhile](QDialog* box) {
             meanwhile(box);
             static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
         });
         SYS_Alert(4, u"Saved.", u"Note");
     }},
    {"file dialog",
     [](const std::function<void(QWidget*)>& meanwhile) {
         WhenActiveModal([meanwhile](QDialog* dialog) {
             meanwhile(dialog);
             dialog->reject();
         });
         String folder;
         SYS_FolderDialog(u"Folder", folder);
     }},
    {"program dialog",
     [](const std::function<void(QWidget*)>& meanwhile) {
         OkDialog dialog;
         // The user's click in the dialog before OK makes it the active window.
         SYS_ScriptDialogAnswer(kIdOk, [meanwhile](SysWindow* window) {
             QWidget* shown = WidgetOf(window);
             shown->activateWindow();
             EXPECT_TRUE(BecomesActive(shown)) << "the dialog never became active";
             meanwhile(shown);
         });
         EXPECT_EQ(dialog.RunModal(), 1);
     }},
};

class ModalActivationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        ASSERT_TRUE(SYS_InitDialogClasses());
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(ModalActivationTest, TheFrameIsActiveAgainWhenAModalWindowCloses) {
    for (const ModalKind& kind : kModalKinds) {
        FrameWindow()->activateWindow();
        ASSERT_TRUE(BecomesActive(FrameWindow())) << kind.what;
        kind.run([](QWidget*) {});
        EXPECT_TRUE(BecomesActive(FrameWindow())) << "after the " << kind.what << " the active window is "
                                                  << (QApplication::activeWindow() ? "another" : "none");
    }
}

// Activating the frame for a dialog that never held the activation would change what the program shows
// as it starts (the frame's first activation brings its drawing window forward): with no window active,
// none is made active.
TEST_F(ModalActivationTest, ADialogThatNeverHeldTheActivationLeavesNoneActive) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t* connection = x11->connection();
    // The frame shown again without taking the activation: no window has it, as before the first click.
    QMainWindow* frame = FrameWindow();
    frame->hide();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, 5000));
    frame->setAttribute(Qt::WA_ShowWithoutActivating);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    OkDialog dialog;
    SYS_ScriptDialogAnswer(kIdOk);
    EXPECT_EQ(dialog.RunModal(), 1);
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    ASSERT_TRUE(focus);
    EXPECT_NE(focus->focus, static_cast<xcb_window_t>(frame->winId()));
}

TEST_F(ModalActivationTest, AClickOnTheFrameLeavesTheModalWindowOnTopAndActive) {
    for (const ModalKind& kind : kModalKinds) {
        SCOPED_TRACE(kind.what);
        FrameWindow()->activateWindow();
        ASSERT_TRUE(BecomesActive(FrameWindow()));
        kind.run(ClickFrameRaisedOver);
    }
}

// A second start brings the frame forward; a modal window that runs stays over it and active.
TEST_F(ModalActivationTest, TheFrameRaisedForASecondStartLeavesTheModalWindowOnTop) {
    for (const ModalKind& kind : kModalKinds) {
        SCOPED_TRACE(kind.what);
        FrameWindow()->activateWindow();
        ASSERT_TRUE(BecomesActive(FrameWindow()));
        kind.run([](QWidget* modal) {
            ASSERT_TRUE(SYS_RaiseFrame());
            QMainWindow* frame = FrameWindow();
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return LiesAbove(modal, frame) && QApplication::activeWindow() == modal; }, 5000))
                << (LiesAbove(modal, frame) ? "the modal window lost the activation"
                                            : "the modal window went under the frame");
        });
    }
}
