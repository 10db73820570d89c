// The point-input loop driven through the event pump with mouse and key events sent to a real drawing
// window: an input context's points and preview codes (click, press-hold-drag, right-button finish),
// Escape and Enter, arrow-key panning, the rubber-band rectangle and the stroke gesture's tracking.
#include "UserIo/PointInput.h"
#include "Curves/LineEntity.h"
#include "Foundation/ShortcutTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/SnapManager.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/WindowRecord.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogPickStep.h"
#include "UserIo/EditControls.h"
#include "UserIo/InputContext.h"
#include "UserIo/StrokeGestures.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// RecordCode is a plain function with nowhere to keep state, so the codes go into a global; SetUp
// empties it for the next test.
std::vector<int> gCodes;

// A dialog that records the pick-step events it hears and can refuse a finished pick.
class PickDialog : public DialogBase {
public:
    PickDialog() : DialogBase(nullptr, u"Pick", IntRect{300, 100, 600, 300}, kDialogNoOwner) {}
    // Only reasons between activated and deactivated are kept, so that other control events do not
    // disturb the exact list a test compares. Setting handled on the done event is the refusal:
    // the step's Run then returns 0 although the point was picked.
    void OnEvent(int32_t, vekEvent& event) override {
        if (event.reason >= kEventPickStepActivated && event.reason <= kEventPickStepDeactivated)
            reasons.push_back(event.reason);
        if (event.reason == kEventPickStepDone && refuse)
            event.handled = 1;
    }
    std::vector<int> reasons;
    // Read at every done event, so a test can switch it between two runs of the same step.
    bool refuse = false;
};

// In the sequences the tests expect, 0 comes with a move of the free cursor, 1 with a press, 4
// with the release of a click, 2 with a move while dragging, 3 with the release of a drag and 20
// with a request to draw the preview again.
int16_t RecordCode(InputContext*, Vec3, int16_t code) {
    gCodes.push_back(code);
    return 0;
}

// A frame with one drawing window of 200 x 150 pixels, seen from above at 10 pixels per inch with the
// world origin at its centre; an empty drawing and a snap manager with the grid off.
class PointInputTest : public ::testing::Test {
protected:
    // The globals are pointed at members of this fixture, so TearDown has to clear them before the
    // members die. The application state comes first, then the window classes, the frame and the
    // drawing window.
    void SetUp() override {
        gAppState = &state;
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        record.kind = kDrawingWindowKind;
        record.left = 0;
        record.top = 0;
        record.right = 200;
        record.bottom = 150;
        ASSERT_TRUE(SYS_CreateWindow(&record));
        // A borrowed pointer: TearDown takes the window down by its number, and nothing here
        // deletes the widget.
        drawing = WindowInSlot(record.windowNumber);
        drawing->show();
        state.currentWindow = static_cast<int16_t>(record.windowNumber);
        view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetScreenRect(0, 0, 200, 150);
        // 20 by 15 units over 200 by 150 pixels give 10 pixels to the unit both ways. World() and
        // many expected values below are worked out from these numbers, so they must change
        // together.
        view.SetViewWindow(Vec3{-10, -7.5, 0}, Vec3{10, 7.5, 0});
        gCurrentView = &view;
        gDrawing = &list;
        // With the grid mode on, a click would land on a grid point and not on the world point of
        // its pixel, which most tests compare with.
        snaps.SetModeFlag(SnapGridPoint, false, false);
        snaps.alignAngleCount = snaps.creationAngleCount = 0; // no alignment lines through the points
        gSnapManager = &snaps;
        // The tests read 1 here as a command that was ended, by Escape for example, so a value
        // left from an earlier test would falsify the next one.
        gCommandState = 0;
        gInputFinishRequested = 0;
        gCodes.clear();
        // Presses of one test must never pair with those of another into a double click.
        savedDoubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
        // Creating and showing the window raises events of its own; they are read off here so that
        // a script starts with an empty queue.
        Drain();
    }
    // The waiting events are read while the window and the globals still exist. gAppState is
    // cleared only after the window, the frame and the classes are gone.
    void TearDown() override {
        Drain();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(savedDoubleClick);
        state.SetDrawingWindowHook(nullptr);
        gSnapManager = nullptr;
        gCurrentView = nullptr;
        gDrawing = nullptr;
        SYS_DestroyWindowNumber(record.windowNumber);
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        gAppState = nullptr;
        gCommandState = 0;
    }
    // Reads events and drops them until the pump reports that there was none. The limit of 50
    // reads keeps a steady stream of events from hanging the test; without an application state
    // there is no flag to look at and all 50 reads are made.
    static void Drain() {
        for (int i = 0; i < 50; ++i) {
            SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
            if (gAppState && gAppState->noEvent)
                break;
        }
    }

    // Steps played one after another while the loop under test waits; each waits its delay (ms) first.
    void Script(std::vector<std::pair<int, std::function<void()>>> steps) {
        // The steps left of an earlier script are dropped with their owner.
        scriptOwner = std::make_unique<QObject>();
        script = std::move(steps);
        next = 0;
        // This only starts the first timer and returns. The steps are played later, while the call
        // under test pumps events, so that call has to follow Script.
        PlayNext();
    }
    // Just one timer is pending at a time, since the next is started after the step has run. The
    // delays therefore add up: a press after 20 ms, a move after 1 and a release after 1 put the
    // release at least 22 ms after the start.
    void PlayNext() {
        if (next >= script.size())
            return;
        QTimer::singleShot(script[next].first, scriptOwner.get(), [this] {
            // A step waits while a gate set before it is closed, so that a loaded machine cannot
            // deliver a release and the next press within one poll of the loop; and it waits until
            // the loop has read every event sent before it, since the loop sees the button that is
            // down when it reads a press, not when the press was sent.
            // A gate that never opens (the loop took another path) lets the script go on after a
            // while, so that the test fails instead of hanging.
            if (((gate && !gate()) || SYS_HasWaitingEvents()) && ++gateWaits < 200) {
                // The same step is timed again with its full delay, so a 20 ms step looks at its
                // gate about every 20 ms and goes ahead regardless at the 200th look, after some 4
                // seconds.
                PlayNext();
                return;
            }
            // The gate is cleared before the step is called, because an Until step sets a new gate
            // in its body; clearing it afterwards would wipe that out and let the following step
            // through at once.
            gate = nullptr;
            gateWaits = 0;
            script[next++].second();
            PlayNext();
        });
    }

    // Returns a step and sends nothing yet. The event is built when the step is played, so it uses
    // the modifiers and the pressed flag of that moment, not those of the time the script was
    // written.
    std::function<void()> Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        return [this, type, x, y, button] {
            QPointF at(x, y);
            // Qt reports the buttons that are down after the event: the pressed one for a press,
            // none for a release.
            Qt::MouseButtons held =
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
            // A move is given the left button by default, which only holds if a press was played
            // before it. Without one the move has to report no button, or the loop would see a
            // drag.
            if (type == QEvent::MouseMove && !pressed)
                held = Qt::NoButton;
            if (type == QEvent::MouseButtonPress)
                pressed = true;
            if (type == QEvent::MouseButtonRelease)
                pressed = false;
            QMouseEvent event(type, at, drawing->mapToGlobal(at),
                              type == QEvent::MouseMove ? Qt::NoButton : button, held, mouseModifiers);
            // The event is delivered straight to the widget and handled before this returns; the
            // real pointer of the desktop does not move.
            QCoreApplication::sendEvent(drawing, &event);
        };
    }
    std::function<void()> Move(int x, int y) { return Mouse(QEvent::MouseMove, x, y); }
    std::function<void()> Press(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
        return Mouse(QEvent::MouseButtonPress, x, y, b);
    }
    std::function<void()> Release(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
        return Mouse(QEvent::MouseButtonRelease, x, y, b);
    }
    // A key held down: its press and then repeats of it, all waiting before the loop reads them.
    std::function<void()> HeldKey(int key, const QString& text, int repeats) {
        // The first pass sends the true press and the later ones carry the auto-repeat flag, so 3
        // repeats make four presses followed by one release.
        return [this, key, text, repeats] {
            for (int i = 0; i <= repeats; ++i) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, i > 0);
                QCoreApplication::sendEvent(drawing, &press);
            }
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(drawing, &release);
        };
    }
    // One half of a key stroke, for a key that is held while the loop reads on.
    std::function<void()> KeyHalf(QEvent::Type type, int key, const QString& text = {}) {
        // Whoever sends just the press has to send the release too, as the Escape and Shift tests
        // do after their loop, or the key counts as down in the next round.
        return [this, type, key, text] {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(drawing, &event);
        };
    }
    std::function<void()> Key(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
        return [this, key, text, modifiers] {
            QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
            QCoreApplication::sendEvent(drawing, &press);
            QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
            QCoreApplication::sendEvent(drawing, &release);
        };
    }
    // A step that holds the next one back until the loop under test has got as far as the condition.
    std::function<void()> Until(std::function<bool()> condition) {
        return [this, condition] { gate = condition; };
    }
    // A gate that opens once the loop has taken n points and ended n clicks.
    static std::function<bool()> Clicked(const InputContext& context, int32_t n) {
        // The context is captured by reference and must outlive the script. Both counts are
        // needed: a point that is already stored while its click has not yet reported code 4 keeps
        // the gate closed. Without RecordCode as the callback gCodes stays empty and the gate
        // cannot open.
        return
            [&context, n] { return context.count >= n && std::count(gCodes.begin(), gCodes.end(), 4) >= n; };
    }
    // A step that ends a loop which should already have ended, so that a fault fails instead of hanging.
    std::function<void()> Bail() {
        // A loop that had to be ended this way leaves gCommandState at 1, which is why tests check
        // for 0 after a run that should have ended by itself.
        return [this] { Key(Qt::Key_Escape, "\x1b")(); };
    }

    // The world point under a pixel of the window.
    static Vec3 World(int x, int y) { return Vec3{-10 + x / 10.0, 7.5 - y / 10.0, 0}; }
    // A pixel is 0.1 unit, so 0.11 lets a point be one pixel off in x and y. The height has to be
    // that of the plane.
    static void ExpectNear(const Vec3& p, const Vec3& q) {
        EXPECT_NEAR(p.x, q.x, 0.11);
        EXPECT_NEAR(p.y, q.y, 0.11);
        EXPECT_NEAR(p.z, q.z, 1e-6);
    }

    AppState state;
    WindowRecord record;
    QWidget* drawing = nullptr;
    ViewRecord view;
    EntityList list;
    SnapManager snaps;
    std::vector<std::pair<int, std::function<void()>>> script;
    size_t next = 0;
    // Empty while no Until step is in force; the next step then waits only for its delay and for
    // events not yet read.
    std::function<bool()> gate;
    int gateWaits = 0;
    bool pressed = false;
    Qt::KeyboardModifiers mouseModifiers; // the modifiers the mouse events report
    // TearDown also runs when an ASSERT stops SetUp early, and then puts this value back because
    // the real one was never read.
    int savedDoubleClick = 400;
    // Being the last member it is destroyed first, so no timer can fire once the script and the
    // gate are gone.
    std::unique_ptr<QObject> scriptOwner = std::make_unique<QObject>(); // its timers die with it
};

} // namespace

TEST_F(PointInputTest, TwoClicksGiveTwoPointsWithTheirPreviewCodes) {
    // The arguments are the fewest and the most points. With both at 2 the run ends by itself at
    // the second point.
    InputContext context(2, 2);
    context.callback = RecordCode;
    Script({{20, Move(50, 50)},
            {20, Press(50, 50)},
            {20, Release(50, 50)},
            {0, Until(Clicked(context, 1))},
            {20, Move(80, 100)},
            {20, Press(80, 100)},
            {20, Release(80, 100)},
            {500, Bail()}});
    EXPECT_EQ(context.Run(1), 0);
    EXPECT_EQ(gCommandState, 0);
    ASSERT_EQ(context.count, 2);
    ExpectNear(context.points[0], World(50, 50));
    // Pixel (80, 100) is world (-10 + 8, 7.5 - 10), that is (-2, -2.5).
    ExpectNear(context.points[1], World(80, 100));
    EXPECT_EQ(gCodes, (std::vector<int>{0, 1, 4, 0, 1, 4}));
}

TEST_F(PointInputTest, PressHoldAndDragMakesTheReleasePointTheSecondPoint) {
    InputContext context(2, 2);
    context.callback = RecordCode;
    // Holding the button still for 400 ms before the first move is what makes this a drag. The
    // next test makes its move after 1 ms and gets a plain click.
    Script({{20, Move(50, 50)},
            {20, Press(50, 50)},
            {400, Move(70, 50)},
            {20, Move(90, 110)},
            {20, Release(90, 110)},
            {500, Bail()}});
    context.Run(1);
    EXPECT_EQ(gCommandState, 0);
    ASSERT_EQ(context.count, 2);
    ExpectNear(context.points[0], World(50, 50));
    ExpectNear(context.points[1], World(90, 110));
    // The release of a drag reports 3 and not 4, so a gate made with Clicked would stay closed in
    // a script like this one.
    EXPECT_EQ(gCodes, (std::vector<int>{0, 1, 2, 2, 3}));
}

TEST_F(PointInputTest, AQuickPressMoveReleaseIsAPlainClick) {
    InputContext context(2, 2);
    context.callback = RecordCode;
    // The release lies 40 pixels from the press but only a few milliseconds after it, so distance
    // alone does not make a drag. One point of two is then missing, and here the Escape is the
    // expected end.
    Script({{20, Press(50, 50)}, {1, Move(90, 50)}, {1, Release(90, 50)}, {300, Bail()}});
    context.Run(1);
    EXPECT_EQ(context.count, 1) << "no drag point";
    EXPECT_EQ(gCommandState, 1) << "the run waited for its second point until Escape";
}

TEST_F(PointInputTest, EscapeLeavesTheCommandWithoutAPoint) {
    InputContext context(2, 2);
    context.callback = RecordCode;
    // No closing Bail is needed, since the Escape under test ends the loop itself.
    Script({{20, Move(50, 50)}, {20, Key(Qt::Key_Escape, "\x1b")}});
    context.Run(1);
    EXPECT_EQ(gCommandState, 1);
    // The place the cursor had moved to is a preview and is not left behind as a point.
    EXPECT_EQ(context.count, 0);
}

TEST_F(PointInputTest, TheRightButtonFinishesAnOpenEndedInput) {
    InputContext context(2, 200);
    context.callback = RecordCode;
    context.rightButtonFinishes = 1;
    context.previewEntity = &view; // any entity: the callback is asked to draw it again
    // Mode 2 first waits for the buttons to come up: the first press waits until the run is past that
    // wait (it switches snap tracking on), so a slow start cannot swallow the first click.
    snaps.trackingSwitch = 0;
    Script({{0, Until([this] { return snaps.trackingSwitch == 1; })},
            {20, Press(50, 50)},
            {20, Release(50, 50)},
            {0, Until(Clicked(context, 1))},
            {20, Press(80, 60)},
            {20, Release(80, 60)},
            {0, Until(Clicked(context, 2))},
            {20, Press(100, 60)},
            {20, Release(100, 60)},
            {0, Until(Clicked(context, 3))},
            {20, Press(120, 70, Qt::RightButton)},
            {20, Release(120, 70, Qt::RightButton)},
            {500, Bail()}});
    // A finish on request returns a value other than 0; a run that reaches its full number of
    // points returns 0, as in the two-click test.
    EXPECT_NE(context.Run(2), 0);
    EXPECT_EQ(gCommandState, 0);
    // The right press at (120, 70) ends the list without adding a point of its own.
    EXPECT_EQ(context.count, 3);
    ASSERT_FALSE(gCodes.empty());
    EXPECT_EQ(gCodes.back(), 20);
    // Suppression of the context menu must not outlast the run.
    EXPECT_EQ(gSuppressContextMenu, 0);
}

TEST_F(PointInputTest, AFinishRequestInModeOneEndsTheRun) {
    InputContext context(2, 2);
    context.rightButtonFinishes = 1;
    // No callback is set here, so gCodes stays empty and Clicked gates are of no use; the delays
    // and the wait for unread events pace the steps.
    Script({{20, Press(50, 50)},
            {20, Release(50, 50)},
            {20, Press(60, 60, Qt::RightButton)},
            {20, Release(60, 60, Qt::RightButton)},
            {500, Bail()}});
    // The request ends the run although just one of the two points asked for has been given.
    EXPECT_NE(context.Run(1), 0);
    EXPECT_EQ(gCommandState, 0) << "the run ended on the request, not on the safety Escape";
    EXPECT_EQ(context.count, 1);
}

TEST_F(PointInputTest, EnterEndsAPointListWithoutCountingTheCursorPoint) {
    Vec3 points[10];
    // Going in as 0, the count leaves the list open until Enter. The grid rounding test below
    // passes 1, and there the call ends after a single click.
    int32_t count = 0;
    int16_t button = 0;
    Script({{20, Press(50, 50)},
            {20, Release(50, 50)},
            {20, Move(80, 60)},
            {20, Key(Qt::Key_Return, "\r")},
            {500, Bail()}});
    GetPointWithPreview(&count, points, 1, &button, 0, nullptr);
    EXPECT_EQ(gCommandState, 0);
    EXPECT_EQ(count, 1);
    ExpectNear(points[0], World(50, 50));
    // 13 is the carriage return that the Return key delivered as its text.
    EXPECT_EQ(state.lastKey, 13);
}

TEST_F(PointInputTest, ArrowKeysPanTheViewByTwoPercent) {
    struct Case {
        int key;
        double dx, dy;
    };
    // Two percent of a view 20 wide and 15 high is 0.4 across and 0.3 up or down. Left and down
    // lower the view's minimum, right and up raise it.
    const Case cases[] = {
        {Qt::Key_Left, -0.4, 0}, {Qt::Key_Right, 0.4, 0}, {Qt::Key_Up, 0, 0.3}, {Qt::Key_Down, 0, -0.3}};
    for (const Case& c : cases) {
        const Vec3 min = view.viewMin;
        Key(c.key)();
        int32_t x = 0, y = 0;
        // The call is repeated while the key comes back as the 126 it went in with, so another
        // event ahead of the key does not end the round. Five calls are the limit.
        int16_t key = 126, button = 0, window = -1;
        for (int i = 0; i < 5 && key == 126; ++i)
            GetPointRaw(&x, &y, &key, &button, 2, &window);
        // Reads off the key's release, which would otherwise be waiting when the next case begins.
        Drain();
        EXPECT_NEAR(view.viewMin.x - min.x, c.dx, 1e-9) << c.key;
        EXPECT_NEAR(view.viewMin.y - min.y, c.dy, 1e-9) << c.key;
        EXPECT_EQ(gCommandState, 0);
    }
}

TEST_F(PointInputTest, AClickInAScreenRectangleRequestGivesAPickSquare) {
    int32_t l = 0, t = 0, r = 0, b = 0;
    int16_t click = 0, swapped = 0;
    Script({{20, Press(40, 40)}, {20, Release(41, 41)}, {500, Bail()}});
    ASSERT_EQ(GetScreenRect(&l, &t, &r, &b, 0, &click, &swapped), 1);
    EXPECT_EQ(click, 1);
    EXPECT_EQ(r - l, 8) << "the pick-box size";
    EXPECT_EQ(b - t, 8);
    // The square is centred on the press and not on the release: 40 - 4 is 36, whereas a square
    // around (41, 41) would begin at 37.
    EXPECT_EQ(l, 36);
    EXPECT_EQ(t, 36);

    // Starting a new script also drops the Escape of the first one if it has not been played yet;
    // otherwise it could end this second request.
    Script(
        {{20, Press(120, 30)}, {20, Move(60, 50)}, {20, Move(40, 90)}, {20, Release(40, 90)}, {500, Bail()}});
    ASSERT_EQ(GetScreenRect(&l, &t, &r, &b, 0, &click, &swapped), 1);
    EXPECT_EQ(click, 0);
    // The pointer went from x 120 to x 40, right to left, which sets the flag. The rectangle
    // itself comes back ordered, with 40 as left and 120 as right, whichever way it was dragged.
    EXPECT_EQ(swapped, 1);
    EXPECT_EQ((std::vector<int32_t>{l, t, r, b}), (std::vector<int32_t>{40, 30, 120, 90}));
}

TEST_F(PointInputTest, AKeyThatEndsStrokeTrackingLeavesNoStrokeCode) {
    // Sends both halves of the chord, Control and then Shift. Each press already reports both
    // modifiers, each release none.
    auto chord = [this](QEvent::Type type) {
        for (int key : {Qt::Key_Control, Qt::Key_Shift}) {
            QKeyEvent event(type, key,
                            type == QEvent::KeyPress ? Qt::ControlModifier | Qt::ShiftModifier
                                                     : Qt::KeyboardModifiers{});
            QCoreApplication::sendEvent(drawing, &event);
        }
    };
    chord(QEvent::KeyPress);
    // A mouse event carries modifiers of its own; left empty, they would say that no key is held
    // while the chord is down.
    mouseModifiers = Qt::ControlModifier | Qt::ShiftModifier;
    // The pump has to read the two presses before tracking starts; the time checked next shows
    // that it has seen the chord.
    Drain();
    ASSERT_NE(state.ctrlShiftTime, 0);

    // A drag first: zoom in, code 5.
    StrokePoint start, end;
    int16_t code = -1;
    Script({{20, Press(20, 20)}, {20, Move(60, 50)}, {20, Move(100, 80)}, {20, Release(100, 80)}});
    ASSERT_TRUE(TrackStroke(&start, &end, &code));
    EXPECT_EQ(code, kStrokeZoomIn);
    EXPECT_EQ((std::vector<int32_t>{start.x, start.y, end.x, end.y}),
              (std::vector<int32_t>{20, 20, 100, 80}));

    // Then a key: the stroke has no code, so performing it does nothing.
    Script({{20, Key(Qt::Key_A, "a", Qt::ControlModifier | Qt::ShiftModifier)}});
    // Set to a value that is no result, so that a call which writes nothing cannot pass with the
    // code of the drag before it.
    code = -1;
    ASSERT_TRUE(TrackStroke(&start, &end, &code));
    EXPECT_EQ(code, kStrokeNone);
    // A copy, since the stroke would change the view in place. It must not move at all, hence the
    // exact comparison below.
    const Vec3 min = view.viewMin;
    EXPECT_EQ(ExecuteStroke(code, start, end), 0);
    EXPECT_EQ(view.viewMin.x, min.x);
    EXPECT_EQ(state.GetCtrlShiftHook(), &ZoomWindowHook) << "the hook is installed again";
    // The keys go up here so that TearDown reads their releases and no later test starts with the
    // chord held.
    chord(QEvent::KeyRelease);
}

TEST_F(PointInputTest, APointStepFillsTheFieldsItHasAndTheDialogMayRefuse) {
    ASSERT_TRUE(SYS_InitDialogClasses());
    PickDialog dialog;
    auto* x = new NumberEdit(&dialog, 106, 0x80000000u, 0, IntRect{10, 10, 100, 30}, 0);
    auto* y = new NumberEdit(&dialog, 108, 0x80000000u, 0, IntRect{10, 40, 100, 60}, 0);
    auto* plain = new PushButton(&dialog, 109, 0, u"Not a field", IntRect{10, 70, 100, 90});
    auto* button = new PushButton(&dialog, 110, 0, u"Pick", IntRect{120, 10, 200, 30});
    for (DialogControl* c : std::vector<DialogControl*>{x, y, plain, button})
        ASSERT_TRUE(dialog.AddControl(c));

    // After the button's id 110 come three pairs of ids, the field being the second of each: 106
    // takes x, 108 takes y, and 109 is a push button. That third pair therefore stays without a
    // field, and the step works with the other two.
    PointPickStep step(&dialog, 1, 110, 105, 106, 107, 108, 0, 109);
    EXPECT_EQ(step.pairs[2].edit, nullptr) << "a control that is no number field is refused";
    String caption;
    button->GetText(caption);
    EXPECT_TRUE(caption == u"Pick*");
    step.SetButton(110);
    button->GetText(caption);
    EXPECT_TRUE(caption == u"Pick*") << "the star is added once";
    EXPECT_TRUE(step.OwnsControlId(108));
    // The step owns the ids of its fields; the button that starts it does not count among them.
    EXPECT_FALSE(step.OwnsControlId(110));

    Script({{20, Press(50, 50)}, {20, Release(50, 50)}, {500, Bail()}});
    ASSERT_EQ(step.Run(), 1);
    double vx = 0, vy = 0;
    x->GetValueDouble(&vx);
    y->GetValueDouble(&vy);
    // Pixel (50, 50) is world (-5, 2.5), and each coordinate lands in the field of its own pair.
    // The tolerance is one pixel.
    EXPECT_NEAR(vx, -5.0, 0.11);
    EXPECT_NEAR(vy, 2.5, 0.11);
    EXPECT_EQ(dialog.reasons, (std::vector<int>{kEventPickStepDone}));

    dialog.refuse = true;
    Script({{20, Press(80, 100)}, {20, Release(80, 100)}, {500, Bail()}});
    EXPECT_EQ(step.Run(), 0) << "the dialog refused the pick";

    Script({{20, Key(Qt::Key_Escape, "\x1b")}});
    // Run returns 0 both for a refusal by the dialog and for Escape, so its result alone does not
    // tell the two apart.
    EXPECT_EQ(step.Run(), 0);
    EXPECT_EQ(gCommandState, 1);
}

TEST(AnglePickStepTest, CoincidingPointsMeasureFromTheOrigin) {
    // Angles run clockwise from the X axis: the direction from the first point to the second is 45
    // degrees counter-clockwise, and 360 - 45 is 315.
    EXPECT_NEAR(AnglePickStep::AngleOfPoints(Vec3{0, 0, 0}, Vec3{1, 1, 0}), 315.0, 1e-9);
    // Equal points give no direction, so the line from the origin to the point is taken: atan2(4,
    // 3) is 53.13 degrees, which gives 306.87. With both points at the origin no direction is
    // left, and the answer is 0.
    EXPECT_NEAR(AnglePickStep::AngleOfPoints(Vec3{3, 4, 0}, Vec3{3, 4, 0}),
                360.0 - std::atan2(4.0, 3.0) * 180.0 / M_PI, 1e-9);
    EXPECT_EQ(AnglePickStep::AngleOfPoints(Vec3{0, 0, 0}, Vec3{0, 0, 0}), 0.0);
}

TEST_F(PointInputTest, ADistanceStepFollowsTheFieldClickedAndFillsDistanceAndDeltas) {
    ASSERT_TRUE(SYS_InitDialogClasses());
    PickDialog dialog;
    std::vector<NumberEdit*> edits;
    // The fields get the ids 201, 203, 205 and 207; the even ids before them are handed to the
    // step as well, but no control is made for them.
    for (int i = 0; i < 4; ++i) {
        edits.push_back(new NumberEdit(&dialog, 201 + 2 * i, 0x80000000u, 0,
                                       IntRect{10, 10 + 30 * i, 100, 30 + 30 * i}, 0));
        ASSERT_TRUE(dialog.AddControl(edits.back()));
    }
    DistancePickStep step(&dialog, 1, 0, 200, 201, 202, 203, 204, 205, 206, 207);
    EXPECT_TRUE(step.TakeControlId(203));
    EXPECT_EQ(step.kind, kPickDelta);
    // The kind follows the field taken last. Going back to 201 leaves the step measuring a
    // distance for the run below, while an id that is not its own is turned down.
    EXPECT_TRUE(step.TakeControlId(201));
    EXPECT_EQ(step.kind, kPickDistance);
    EXPECT_FALSE(step.TakeControlId(300));

    Script({{20, Press(50, 50)},
            {20, Release(50, 50)},
            {20, Press(80, 90)},
            {20, Release(80, 90)},
            {500, Bail()}});
    ASSERT_EQ(step.Run(), 1);
    double values[4] = {};
    for (int i = 0; i < 4; ++i)
        edits[i]->GetValueDouble(&values[i]);
    // The points are (-5, 2.5) and (-2, -1.5), so the deltas are 3 and -4 and the distance is 5.
    // The distance gets a wider tolerance because both coordinates may be off by a pixel.
    EXPECT_NEAR(values[0], 5.0, 0.15);
    EXPECT_NEAR(values[1], 3.0, 0.11);
    EXPECT_NEAR(values[2], -4.0, 0.11);
    EXPECT_NEAR(values[3], 0.0, 1e-9);
    ExpectNear(step.first, World(50, 50));
    ExpectNear(step.second, World(80, 90));
}

TEST_F(PointInputTest, ADoubleClickFinishesAnOpenEndedInput) {
    // A full minute, so that the two clicks still pair on a machine that plays the script slowly.
    // TearDown puts the saved interval back.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000);
    InputContext context(1, 99);
    context.callback = RecordCode;
    // A middle press first, so that no left press of an earlier test pairs with the first one here.
    Script({{20, Press(150, 120, Qt::MiddleButton)},
            {20, Release(150, 120, Qt::MiddleButton)},
            {20, Press(50, 50)},
            {20, Release(50, 50)},
            {0, Until(Clicked(context, 1))},
            {20, Press(50, 50)},
            {20, Release(50, 50)},
            {500, Bail()}});
    EXPECT_NE(context.Run(2), 0);
    EXPECT_EQ(gCommandState, 0) << "finished by the double click, not by the safety Escape";
    // The second click of the pair lies on the first and only finishes the input; it does not
    // count as another point.
    EXPECT_EQ(context.count, 1);
    EXPECT_EQ(state.drawingWindowHook, nullptr) << "the hook goes with the input";
}

TEST_F(PointInputTest, AHeldShortcutKeyRunsItsCommandOnce) {
    ShortcutTable table;
    table.AddCommand(120, 7, 0, 1, 'k', String(u"Test:Key"), String());
    ShortcutTable* saved = gShortcutTable;
    gShortcutTable = &table;
    // All four presses are waiting before the loop reads the first, as after a long key hold on a
    // busy machine.
    HeldKey(Qt::Key_K, "k", 3)();
    int32_t x = 0, y = 0;
    int16_t key = 126, button = 0, window = -1;
    // Reading stops as soon as the command is set, so repeats still in the queue would show up in
    // the peek at the end.
    for (int i = 0; i < 10 && !gCommandState; ++i)
        GetPointRaw(&x, &y, &key, &button, 2, &window);
    // The table is a local variable, so the global is put back before the test can return.
    gShortcutTable = saved;
    EXPECT_EQ(gCommandState, 1);
    EXPECT_EQ(state.pendingGroup, 120);
    EXPECT_EQ(state.pendingItem, 7);
    EXPECT_EQ(SYS_PeekKey(), kNoEvent) << "the repeats of the held key were dropped";
}

TEST_F(PointInputTest, KeyCOverASnapNearTheOriginPutsTheWorkPlaneThere) {
    CoordSystem plane;
    CoordSystem* saved = gCurrentCoordSystem;
    gCurrentCoordSystem = &plane;
    // The grid point under the window's centre is the world origin, 0.07 from the plane's origin: within
    // 1 % of the 20-unit view. Without the grid there is nothing to snap to and the key does nothing.
    for (bool grid : {false, true}) {
        snaps.SetModeFlag(SnapGridPoint, grid, false);
        plane.worldOrigin = plane.localOrigin = Vec3{0.05, 0.05, 0};
        plane.SetWorkPlaneActive(false);
        // Pixel (100, 75) is the window's centre and world (0, 0). The key acts at the place of
        // the pointer, so the move has to come first.
        Move(100, 75)();
        Key(Qt::Key_C, "c")();
        int32_t x = 0, y = 0;
        int16_t key = 126, button = 0, window = -1;
        // All ten reads are made in both cases: nothing here ends the command, and without the
        // grid nothing changes that the loop could watch for.
        for (int i = 0; i < 10; ++i)
            GetPointRaw(&x, &y, &key, &button, 2, &window);
        EXPECT_EQ(plane.IsWorkPlaneActive(), grid);
        ExpectNear(plane.worldOrigin, grid ? Vec3{0, 0, 0} : Vec3{0.05, 0.05, 0});
        EXPECT_EQ(gCommandState, 0);
    }
    // The plane is switched off and the saved one restored while the local object still exists.
    plane.SetWorkPlaneActive(false);
    gCurrentCoordSystem = saved;
}

TEST_F(PointInputTest, WithoutSnappingAClickIsRoundedToTheGridWhileTheGridModeIsOn) {
    // This turns snapping off as a whole, but the grid mode is a separate flag and still rounds
    // the click.
    snaps.SetSnapEnabled(0, false);
    for (bool grid : {false, true}) {
        snaps.SetModeFlag(SnapGridPoint, grid, false);
        Vec3 points[3];
        int32_t count = 1;
        int16_t button = 0;
        Script({{20, Press(52, 48)}, {20, Release(52, 48)}, {500, Bail()}});
        GetPointWithPreview(&count, points, 1, &button, 0, nullptr);
        EXPECT_EQ(gCommandState, 0);
        ASSERT_EQ(count, 1);
        // Pixel (52, 48) is world (-4.8, 2.7). With the grid on, each coordinate goes to the
        // nearest whole unit, which gives (-5, 3); with it off the click is kept exactly.
        const Vec3 expected = grid ? Vec3{-5, 3, 0} : World(52, 48);
        EXPECT_NEAR(points[0].x, expected.x, 1e-9) << grid;
        EXPECT_NEAR(points[0].y, expected.y, 1e-9) << grid;
    }
}

TEST_F(PointInputTest, AClickStrokeShowsOrHidesTheControlPointsOfTheEntityUnderIt) {
    UndoList undo;
    UndoList* savedUndo = gUndoList;
    gUndoList = &undo;
    auto* line = new LineEntity(Vec3{-5, 0, 0}, Vec3{5, 0, 0});
    list.AddEntity(line);
    // The line is put into the list directly and not by a drawing command, so its snap points are
    // built by hand.
    snaps.BuildEntitySnapPoints(line);
    const StrokePoint onLine{100, 75}; // the line's midpoint
    ASSERT_EQ(ExecuteStroke(kStrokeClick, onLine, onLine), 1);
    EXPECT_EQ(line->attributes.displayFlags & 1, 1);
    ASSERT_EQ(ExecuteStroke(kStrokeClick, onLine, onLine), 1);
    EXPECT_EQ(line->attributes.displayFlags & 1, 0);
    // Taking back one step undoes only the second toggle, so the points show again. Had both
    // toggles shared a step, the flag would read 0.
    undo.Undo(1, 0);
    EXPECT_EQ(line->attributes.displayFlags & 1, 1) << "each toggle is one undo step";
    // Pixel (30, 20) is world (-7, 5.5), well off the line on y = 0, so the stroke finds no entity
    // and returns 0.
    const StrokePoint away{30, 20};
    EXPECT_EQ(ExecuteStroke(kStrokeClick, away, away), 0);
    // The undo list is a local too; it is emptied and the global put back before it goes out of
    // scope.
    undo.ClearAll();
    gUndoList = savedUndo;
}

TEST_F(PointInputTest, OnlyToolCursorIdsBecomeTheToolCursor) {
    int32_t previous = 0;
    EXPECT_EQ(SetToolCursor(19, &previous), 0);
    // A refused id does not leave the cursor as it was: it falls back to 1.
    EXPECT_EQ(gToolCursorId, 1);
    EXPECT_EQ(SetToolCursor(145, &previous), 1);
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(GetToolCursorId(), 145);
    EXPECT_EQ(state.toolCursorId, 145);
    // Refused again, now with a tool cursor in force. The old id 145 is still reported as the
    // previous one, and the cursor goes back to 1.
    EXPECT_EQ(SetToolCursor(459, &previous), 0);
    EXPECT_EQ(previous, 145);
    EXPECT_EQ(GetToolCursorId(), 1);
}

TEST_F(PointInputTest, DeleteEndsTheCommandOnlyWhenSomethingIsSelected) {
    auto* line = new LineEntity(Vec3{-5, 0, 0}, Vec3{5, 0, 0});
    list.AddEntity(line);
    for (bool selected : {false, true}) {
        line->attributes.selected = selected ? 1 : 0;
        gCommandState = 0;
        Key(Qt::Key_Delete)();
        int32_t x = 0, y = 0;
        int16_t key = 126, button = 0, window = -1;
        // With nothing selected the state stays 0 and all five reads are made, which shows that
        // the key was read and had no effect.
        for (int i = 0; i < 5 && !gCommandState; ++i)
            GetPointRaw(&x, &y, &key, &button, 2, &window);
        EXPECT_EQ(gCommandState, selected ? 1 : 0) << selected;
    }
    gCommandState = 0;
}

TEST_F(PointInputTest, EscapeEndsAnOpenEndedInputWithItsPointsOnlyAboveTheMinimum) {
    struct Case {
        int16_t minimum;
        bool leaves;
    };
    // Both cases hold two points when Escape comes. Two is more than a minimum of 1, so the input
    // ends with its points and the command goes on; it is not more than a minimum of 2, so the
    // command is left.
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        InputContext context(c.minimum, 99);
        context.callback = RecordCode;
        // Clicked counts the codes 4 from the start of the list, so those of the first case would
        // open the gates of the second too early.
        gCodes.clear();
        gCommandState = 0;
        Script({{20, Press(40, 50)},
                {20, Release(40, 50)},
                {0, Until(Clicked(context, 1))},
                {20, Press(70, 50)},
                {20, Release(70, 50)},
                {0, Until(Clicked(context, 2))},
                {20, KeyHalf(QEvent::KeyPress, Qt::Key_Escape, "\x1b")},
                {500, Bail()}});
        context.Run(2);
        // Only the press was scripted, so the key is still held when Run returns. The release is
        // sent and read before the state is checked.
        KeyHalf(QEvent::KeyRelease, Qt::Key_Escape)();
        Drain();
        EXPECT_EQ(gCommandState, c.leaves ? 1 : 0) << c.minimum;
        EXPECT_EQ(context.count, 2);
    }
    gCommandState = 0;
}

TEST_F(PointInputTest, AViewRedrawDuringTheRunAsksForThePreviewAgain) {
    InputContext context(1, 1);
    context.callback = RecordCode;
    context.previewEntity = &view; // any entity: the callback is asked to draw it again
    Script({{20, Move(50, 50)},
            {20, [this] { state.CallRedrawHook(0); }},
            {20, Move(60, 50)},
            {20, Press(60, 50)},
            {20, Release(60, 50)},
            {500, Bail()}});
    context.Run(1);
    EXPECT_EQ(gCommandState, 0);
    EXPECT_EQ(context.count, 1);
    // The redraw between the two moves adds exactly one 20, and the run goes on as before with 0,
    // 1 and 4.
    EXPECT_EQ(gCodes, (std::vector<int>{0, 20, 0, 1, 4}));
    EXPECT_EQ(state.GetRedrawHook(), nullptr) << "the hook goes with the run";
}

TEST_F(PointInputTest, ShiftArrowKeysTurnTheViewByFiveDegrees) {
    struct Case {
        int key;
        bool vertical;
    };
    // The eye is 500 from its target, so a turn of 5 degrees moves it 500 * sin(5), about 43.58
    // units, to the side.
    const double step = 500 * std::sin(5 * M_PI / 180);
    for (const Case& c : {Case{Qt::Key_Left, false}, Case{Qt::Key_Right, false}, Case{Qt::Key_Up, true},
                          Case{Qt::Key_Down, true}}) {
        // Each case starts from the same camera, or the turns of the earlier keys would add up.
        view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        KeyHalf(QEvent::KeyPress, Qt::Key_Shift)();
        Key(c.key, {}, Qt::ShiftModifier)();
        int32_t x = 0, y = 0;
        int16_t key = 126, button = 0, window = -1;
        for (int i = 0; i < 5 && key == 126; ++i)
            GetPointRaw(&x, &y, &key, &button, 2, &window);
        KeyHalf(QEvent::KeyRelease, Qt::Key_Shift)();
        Drain();
        // Only the size of the turn and its axis are compared; the sign, and with it the direction
        // of each key, is left open.
        EXPECT_NEAR(std::fabs(view.eye.x), c.vertical ? 0.0 : step, 1e-6) << c.key;
        EXPECT_NEAR(std::fabs(view.eye.y), c.vertical ? step : 0.0, 1e-6) << c.key;
        EXPECT_EQ(gCommandState, 0);
    }
}

TEST_F(PointInputTest, AHorizontalStrokeAddsAConstructionLineThroughItsStartPoint) {
    const StrokePoint start{100, 55}, end{160, 58}; // start at world (0, 2)
    ASSERT_EQ(ExecuteStroke(ClassifyStroke(start.x, start.y, end.x, end.y), start, end), 1);
    ASSERT_NE(list.head, nullptr);
    DrawingEntity* line = list.head->entity;
    EXPECT_EQ(line->attributes.subtype, 3);
    ASSERT_GE(line->pointCount, 2);
    // The height comes from the start point, 7.5 - 5.5 = 2. The end of the stroke lies at 1.7,
    // outside the tolerance, so a line through it would fail.
    EXPECT_NEAR(line->points[0].y, 2.0, 0.11);
    EXPECT_NEAR(line->points[1].y, line->points[0].y, 1e-9) << "along the work plane's X axis";
    // The view spans x from -10 to 10, so both ends have to lie outside it.
    EXPECT_LT(line->points[0].x, -10.0) << "across the whole view";
    EXPECT_GT(line->points[1].x, 10.0);
}
