// The frame is the active window again once a modal box or dialog that took the activation has closed,
// so that keys typed next reach it without a click first.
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
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"message box",
         [] {
             WhenActiveModal(
                 [](QDialog* box) { static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click(); });
             SYS_Alert(4, u"Saved.", u"Note");
         }},
        {"file dialog",
         [] {
             WhenActiveModal([](QDialog* dialog) { dialog->reject(); });
             String folder;
             SYS_FolderDialog(u"Folder", folder);
         }},
        {"program dialog",
         [] {
             OkDialog dialog;
             // The user's click in the dialog before OK makes it the active window.
             SYS_ScriptDialogAnswer(kIdOk, [](SysWindow* window) {
                 QWidget* shown = WidgetOf(window);
                 shown->activateWindow();
                 EXPECT_TRUE(BecomesActive(shown)) << "the dialog never became active";
             });
             EXPECT_EQ(dialog.RunModal(), 1);
         }},
    };
    for (const Case& c : cases) {
        FrameWindow()->activateWindow();
        ASSERT_TRUE(BecomesActive(FrameWindow())) << c.what;
        c.run();
        EXPECT_TRUE(BecomesActive(FrameWindow())) << "after the " << c.what << " the active window is "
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
