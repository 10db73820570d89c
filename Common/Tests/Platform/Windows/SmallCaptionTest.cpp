// Narrow-caption floating windows: the strip's geometry, the close and maximise boxes that act only on a
// release inside them, and the floating window procedure's buttons and double clicks, timed by the input.
#include "Platform/QtPump.h"
#include "Platform/QtSmallCaption.h"
#include "Platform/SysFrame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

constexpr uint32_t kTopCaption = kCaptionHorizontal | WS_BORDER | WS_SYSMENU | WS_MAXIMIZEBOX;

// Counts the caption-button commands that reach a window.
class CaptionCommandSpy : public QObject {
public:
    QObject* window = nullptr;
    int commands = 0;
    // Commands for other windows are not counted. The event type is tested before the casts, which
    // are valid only for a SysMessageEvent, and returning false lets the event go on to its
    // target.
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target == window && event->type() == SysMessageEvent::EventType() &&
            static_cast<SysMessageEvent*>(event)->message.message == WM_COMMAND &&
            static_cast<SysMessageEvent*>(event)->message.wParam == kCaptionButtonCommand)
            ++commands;
        return false;
    }
};

// Shows one floating window with close and maximise boxes and watches its commands through a
// filter on the whole application.
class SmallCaptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        window = new SmallCaptionWindow(kTopCaption, nullptr);
        window->setGeometry(200, 200, 160, 100);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        spy.window = window;
        qApp->installEventFilter(&spy);
    }
    void TearDown() override {
        qApp->removeEventFilter(&spy);
        // The window is held by a QPointer, which turns null if the window is destroyed earlier,
        // and deleting null does nothing.
        delete window.data();
        SYS_UnregisterWindowClasses();
    }
    QPoint Centre(const SysRect& r) const { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    // A left press and release at the point, stamped with the time of the input; whether the press was
    // taken for the second click of a double click.
    bool Click(QPoint at, unsigned long time) {
        const QPointF point(at), global(window->mapToGlobal(at));
        QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, {});
        // The timestamp is set by hand, in milliseconds, so a test decides how far apart two
        // clicks are without really waiting.
        press.setTimestamp(time);
        QCoreApplication::sendEvent(window, &press);
        // This must be read between press and release. A press taken as the second click of a pair
        // leaves gMouseButton at 0, while an ordinary left press sets it.
        const bool isDouble = gMouseButton == 0;
        QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, {}, {});
        release.setTimestamp(time + 30);
        QCoreApplication::sendEvent(window, &release);
        return isDouble;
    }
    SysRect CloseBox() const { return window->Geometry().CloseBoxRect(window->WindowRect()); }
    SysRect MaximizeBox() const { return window->Geometry().MaximizeBoxRect(window->WindowRect()); }

    QPointer<SmallCaptionWindow> window;
    CaptionCommandSpy spy;
};

} // namespace

TEST(SmallCaptionGeometry, ATopCaptionTakesHalfTheSystemCaptionPlusOne) {
    // For a system caption of 19, half is 9 in whole numbers, and one more gives 10.
    SmallCaptionGeometry g{kTopCaption, SmallCaptionGeometry::CaptionSizeFor(19)};
    EXPECT_EQ(g.captionSize, 10);
    SysRect client{100, 100, 200, 150};
    SysRect window = g.AdjustRect(client);
    EXPECT_EQ(window.left, 99);
    EXPECT_EQ(window.right, 201);
    EXPECT_EQ(window.bottom, 151);
    // The window's top lies above the client by the caption and the frame: 100 less 10 is 90, and
    // the frame comes on top of that.
    EXPECT_EQ(client.top - (window.top + g.FrameWidth()), 10);

    SysRect caption = g.CaptionRect(window);
    EXPECT_EQ(caption.top, 100 - 10);
    EXPECT_EQ(caption.bottom - caption.top, 10);
    SysRect close = g.CloseBoxRect(window);
    EXPECT_EQ(close.right, caption.right - 1);
    EXPECT_EQ(close.right - close.left, 9);
    SysRect maximize = g.MaximizeBoxRect(window);
    // The close box starts 1 in from the caption's right end and is 9 wide, so the maximise box
    // ends at 10, directly beside it.
    EXPECT_EQ(maximize.right, caption.right - 10);
}

TEST(SmallCaptionGeometry, ALeftCaptionCountsItsBoxesFromTheBottom) {
    SmallCaptionGeometry g{kCaptionVertical | WS_BORDER | WS_SYSMENU, 10};
    SysRect window = g.AdjustRect(SysRect{0, 0, 50, 80});
    // One for the border and 10 for the caption put the left edge at 0 - 11.
    EXPECT_EQ(window.left, -11);
    SysRect close = g.CloseBoxRect(window);
    EXPECT_EQ(close.bottom, 80 - 1);
    EXPECT_EQ(close.left, -10);
    // The style has no WS_MAXIMIZEBOX, so that box is an empty rectangle.
    EXPECT_TRUE(g.MaximizeBoxRect(window).IsEmpty());
}

TEST(SmallCaptionGeometry, WithoutACaptionStyleThereIsNoStripAndADialogFrameGivesWayToACaption) {
    SmallCaptionGeometry g{WS_BORDER | WS_SYSMENU, 10};
    EXPECT_TRUE(g.CaptionRect(SysRect{0, 0, 50, 50}).IsEmpty());
    // WS_SYSMENU alone gives no close box, since there is no strip to hold it.
    EXPECT_TRUE(g.CloseBoxRect(SysRect{0, 0, 50, 50}).IsEmpty());
    EXPECT_EQ(SmallCaptionGeometry::StyleAtCreation(kCaptionHorizontal | WS_DLGFRAME), kCaptionHorizontal);
    EXPECT_EQ(SmallCaptionGeometry::StyleAtCreation(WS_DLGFRAME), WS_DLGFRAME);
}

TEST_F(SmallCaptionTest, TheCloseBoxClosesOnlyOnAReleaseInsideIt) {
    const QPoint box = Centre(CloseBox());
    QTest::mousePress(window, Qt::LeftButton, {}, box);
    // The pointer leaves the box with the button still down, so the release falls outside and the
    // window stays open.
    QTest::mouseMove(window, QPoint(box.x() - 60, box.y() + 40));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(box.x() - 60, box.y() + 40));
    EXPECT_TRUE(window->isVisible());

    QTest::mousePress(window, Qt::LeftButton, {}, box);
    QTest::mouseRelease(window, Qt::LeftButton, {}, box);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SmallCaptionTest, TheMaximizeBoxSendsItsCommandAndCaptionDoubleClicksDoNothing) {
    const QPoint box = Centre(MaximizeBox());
    QTest::mousePress(window, Qt::LeftButton, {}, box);
    QTest::mouseRelease(window, Qt::LeftButton, {}, box);
    // The command may be posted instead of sent, so the events are run before the spy's count is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.commands, 1);

    const SysRect caption = window->Geometry().CaptionRect(window->WindowRect());
    // This point is at the left end of the strip, away from the boxes, which sit at the right.
    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(caption.left + 5, caption.top + 3));
    EXPECT_TRUE(window->isVisible());
    QTest::mouseDClick(window, Qt::LeftButton, {}, Centre(CloseBox()));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SmallCaptionTest, FloatingWindowButtonsAndDoubleClicks) {
    const QPoint inside = window->contentsRect().center();
    QTest::mousePress(window, Qt::MiddleButton, {}, inside);
    EXPECT_EQ(gMouseButton, 0);
    QTest::mouseRelease(window, Qt::MiddleButton, {}, inside);
    // The double-click interval passes before the left presses begin.
    QTest::qWait(QApplication::doubleClickInterval() + 50);

    // Three quick presses of the left button: the second and the third are double clicks.
    int doubles = 0;
    // The presses are stamped 100000, 100100 and 100200. The third counts as a double click as
    // well, so a double click does not start the pairing afresh; if it did, the total would be 1.
    for (int i = 0; i < 3; ++i)
        doubles += Click(inside, 100000 + 100 * i) ? 1 : 0;
    EXPECT_EQ(doubles, 2);
}

TEST_F(SmallCaptionTest, PressesAreTimedByWhenTheUserPressedNotByWhenTheyAreHandled) {
    const QPoint inside = window->contentsRect().center();
    const int interval = QApplication::doubleClickInterval();
    struct Case {
        int apart;   // between the two presses, by the input's own time
        int handled; // real time that passes before the second press is handled
        bool isDouble;
    };
    // The second case is the telling one: the presses are 100 ms apart by their stamps but handled
    // later than the interval allows, and still form a double click. The third is handled at once,
    // yet its stamps are too far apart.
    const Case cases[] = {{100, 0, true}, {100, interval + 100, true}, {interval + 100, 0, false}};
    unsigned long time = 200000;
    for (const Case& c : cases) {
        // Each case starts 100000 ms after the one before, so its first press cannot pair with the
        // previous case's last.
        time += 100000;
        Click(inside, time);
        QTest::qWait(c.handled);
        EXPECT_EQ(Click(inside, time + c.apart), c.isDouble) << c.apart << " ms apart, handled " << c.handled;
    }
}
