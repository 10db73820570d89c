// The animated icon button: a click turns its direction round and runs it through its icons on its
// timer, telling the dialog of the start, each step, the end reached and the stop.
#include "Foundation/Timer.h"
#include "Platform/QtControls.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogBase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <tuple>
#include <vector>

namespace {

// Runs an animated button on a fake clock, so that time passes only when a test moves it. RunTimer
// advances gNow by the button's step interval and polls the timers; the resulting events reach the
// dialog, which logs them in heard for comparison with an expected sequence. SetUp installs the
// clock before any button starts, and TearDown takes it out again. The value of gNow carries over
// from one test to the next.
uint32_t gNow = 1000;
uint32_t FakeTicks() {
    return gNow;
}

using Heard = std::vector<std::tuple<int, int, int>>; // reason, direction, index

class AnimationDialog : public DialogBase {
public:
    AnimationDialog() : DialogBase(nullptr, u"Animation", IntRect{100, 100, 300, 200}, kDialogNoOwner) {
        button = new AnimatedIconButton(this, 101, 0, IntRect{10, 10, 42, 42});
        EXPECT_TRUE(AddControl(button));
    }
    void OnEvent(int32_t, vekEvent& event) override {
        // The group is checked before the cast, since only animation events have a direction. The
        // index is read from the button while the event is being handled, so a step logged with 1
        // shows that the index had already moved.
        if (event.group == kGroupAnimated)
            heard.emplace_back(event.reason, static_cast<AnimatedButtonEvent&>(event).direction,
                               button->CurrentIndex());
    }
    AnimatedIconButton* button = nullptr;
    Heard heard;
};

class AnimatedButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_InitDialogClasses());
        SetTickSource(FakeTicks);
    }
    void TearDown() override { SetTickSource(nullptr); }
    // Lets the button's timer come due and fire.
    void RunTimer(AnimatedIconButton* button, int times) {
        // The count is an upper limit: the loop leaves as soon as the button stops, and a button
        // that never stopped would fail the checks instead of hanging the test.
        for (int i = 0; i < times && button->IsRunning(); ++i) {
            gNow += static_cast<uint32_t>(button->StepTimer().GetInterval());
            PollTimers();
        }
    }
};

TEST_F(AnimatedButtonTest, AClickRunsForwardThroughThreeIconsAndStopsAtTheLast) {
    AnimationDialog dialog;
    for (const char* name : {"ZoomIn", "ZoomOut", "ZoomAll"})
        dialog.button->AddIcon(name);
    // RunModal hands control back here with the dialog open, which is what lets the test send
    // clicks afterwards.
    ASSERT_EQ(dialog.RunModal(), 1);
    QTest::mouseClick(WidgetOf(dialog.button->Window()), Qt::LeftButton);
    EXPECT_EQ(dialog.button->Direction(), 0) << "the first click turns the initial backward direction";
    EXPECT_TRUE(dialog.button->IsRunning());
    RunTimer(dialog.button, 10);
    // Three icons need two steps, from 0 to 1 to 2. The end and stop events then carry direction
    // -1 while the index stays at 2.
    EXPECT_EQ(dialog.heard, (Heard{{kEventAnimationStarted, 0, 0},
                                   {kEventAnimationStepped, 0, 1},
                                   {kEventAnimationStepped, 0, 2},
                                   {kEventAnimationAtEnd, -1, 2},
                                   {kEventAnimationStopped, -1, 2}}));
    EXPECT_FALSE(dialog.button->IsRunning());
    EXPECT_STREQ(dialog.button->CurrentIconName(), "ZoomAll");

    // The next click runs back from the last icon.
    dialog.heard.clear();
    // The log was cleared first, so its front entry belongs to this run: direction 1, starting
    // from index 2 and finishing at 0.
    QTest::mouseClick(WidgetOf(dialog.button->Window()), Qt::LeftButton);
    RunTimer(dialog.button, 10);
    ASSERT_FALSE(dialog.heard.empty());
    EXPECT_EQ(dialog.heard.front(), std::make_tuple(int(kEventAnimationStarted), 1, 2));
    EXPECT_EQ(dialog.button->CurrentIndex(), 0);
}

TEST_F(AnimatedButtonTest, TwoIconsSwitchAtOnceAndIndexesAreClamped) {
    AnimationDialog dialog;
    dialog.button->AddIcon("ZoomIn");
    dialog.button->AddIcon("ZoomOut");
    // With two icons the switch is finished inside Start, so no timer has to be run: one stop
    // event is logged, with the index already at 1.
    dialog.button->Start(0);
    EXPECT_FALSE(dialog.button->IsRunning());
    EXPECT_EQ(dialog.heard, (Heard{{kEventAnimationStopped, 0, 1}}));
    // Out-of-range indexes go to the nearest end: -4 becomes 0, and 9 becomes 1, the last of two
    // icons.
    EXPECT_EQ(dialog.button->SetIndex(-4), 1);
    EXPECT_EQ(dialog.button->CurrentIndex(), 0);
    dialog.button->SetIndex(9);
    EXPECT_EQ(dialog.button->CurrentIndex(), 1);
}

} // namespace
