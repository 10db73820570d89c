// Timers driven by a test clock: firing at the interval, one-shot and repeating notifications, slot
// reuse and timers that destroy themselves while they fire.
#include "Foundation/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

uint32_t gNow = 0;
uint32_t TestClock() {
    return gNow;
}

std::vector<int32_t> gCodes;
int32_t RecordCode(int32_t code) {
    gCodes.push_back(code);
    return code;
}

int gFired = 0;
int32_t CountFired(int32_t code) {
    if (code == kTimerFired)
        ++gFired;
    return 0;
}

Timer* gSelfDestroying = nullptr;
int32_t DestroyOnFire(int32_t code) {
    if (code == kTimerFired) {
        delete gSelfDestroying;
        gSelfDestroying = nullptr;
    }
    return 0;
}

Timer* gDestroyOnStop = nullptr;
int32_t DestroyOnStop(int32_t code) {
    if (code == kTimerStopped && gDestroyOnStop) {
        Timer* timer = gDestroyOnStop;
        gDestroyOnStop = nullptr;
        delete timer;
    }
    return 0;
}

int32_t IndexOf(Timer* timer) {
    int32_t index = -1;
    return gTimerList.Find(timer, &index) ? index : -1;
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gNow = 1000;
        gCodes.clear();
        gFired = 0;
        SetTickSource(TestClock);
    }
    void TearDown() override { SetTickSource(nullptr); }
};

} // namespace

TEST_F(TimerTest, RepeatingTimerFiresAtItsInterval) {
    Timer timer(CountFired, 10);
    timer.SetActive(true);
    std::vector<uint32_t> firedAt;
    for (uint32_t t = 1; t <= 50; ++t) {
        gNow = 1000 + t;
        int before = gFired;
        PollTimers();
        if (gFired != before)
            firedAt.push_back(t);
    }
    EXPECT_EQ(firedAt, (std::vector<uint32_t>{10, 20, 30, 40, 50}));
    EXPECT_TRUE(timer.IsActive());
    EXPECT_EQ(timer.GetDue(), 1060u);
}

TEST_F(TimerTest, ATimerDueAcrossTheTickWrapFiresOnlyWhenDue) {
    gNow = 0xFFFFFFF0u;
    Timer timer(CountFired, 32);
    timer.SetActive(true);
    EXPECT_EQ(timer.GetDue(), 0x10u);
    PollTimers();
    EXPECT_EQ(gFired, 0);
    gNow = 0x0Fu;
    PollTimers();
    EXPECT_EQ(gFired, 0);
    gNow = 0x10u;
    PollTimers();
    EXPECT_EQ(gFired, 1);
}

TEST_F(TimerTest, NotificationsOfRepeatingAndOneShotTimers) {
    Timer repeating(RecordCode, 5);
    EXPECT_EQ(gCodes, (std::vector<int32_t>{kTimerRegistered}));
    repeating.SetActive(true);
    gCodes.clear();
    gNow += 5;
    PollTimers();
    EXPECT_EQ(gCodes, (std::vector<int32_t>{kTimerStopped, kTimerFired, kTimerStarted}));
    EXPECT_EQ(repeating.GetDue(), gNow + 5);
    repeating.Stop();

    Timer oneShot(RecordCode, 5);
    oneShot.SetOneShot(true);
    oneShot.SetActive(true);
    gCodes.clear();
    gNow += 5;
    PollTimers();
    EXPECT_EQ(gCodes, (std::vector<int32_t>{kTimerStopped, kTimerFired}));
    EXPECT_FALSE(oneShot.IsActive());
}

TEST_F(TimerTest, StartingARunningTimerOrStoppingAStoppedOneChangesNothing) {
    Timer timer(RecordCode, 30);
    timer.SetActive(true);
    uint32_t due = timer.GetDue();
    gNow += 7;
    gCodes.clear();
    timer.SetActive(true);
    EXPECT_EQ(timer.GetDue(), due);
    timer.Stop();
    timer.Stop();
    EXPECT_EQ(gCodes, (std::vector<int32_t>{kTimerStopped}));
}

TEST_F(TimerTest, IntervalZeroFiresOnTheFirstPoll) {
    Timer timer(CountFired, 0);
    timer.SetActive(true);
    PollTimers();
    EXPECT_EQ(gFired, 1);
}

TEST_F(TimerTest, IntervalSetters) {
    Timer timer(nullptr, 0);
    struct Case {
        void (Timer::*set)(int32_t);
        int32_t n, ticks;
    } cases[] = {
        {&Timer::SetIntervalHundredths, 1, 1}, {&Timer::SetIntervalHundredths, 5, 3},
        {&Timer::SetIntervalTenths, 1, 6},     {&Timer::SetIntervalSeconds, 2, 120},
        {&Timer::SetIntervalMinutes, 2, 7200},
    };
    for (const Case& c : cases) {
        (timer.*c.set)(c.n);
        EXPECT_EQ(timer.GetInterval(), c.ticks) << c.n;
    }
}

TEST_F(TimerTest, TimerDestroyedByItsOwnCallbackLeavesANullSlot) {
    gSelfDestroying = new Timer(DestroyOnFire, 1);
    Timer next(CountFired, 1);
    int32_t slot = IndexOf(gSelfDestroying);
    gSelfDestroying->SetActive(true);
    next.SetActive(true);

    gNow += 1;
    PollTimers();
    EXPECT_EQ(gSelfDestroying, nullptr);
    EXPECT_EQ(gTimerList.At(slot), nullptr);
    EXPECT_EQ(gFired, 1); // the pass went on with the next slot

    Timer reused(nullptr, 1);
    EXPECT_EQ(IndexOf(&reused), slot);
}

TEST_F(TimerTest, RemovedTimerIsNotifiedAndItsSlotReused) {
    auto first = std::make_unique<Timer>(RecordCode, 1);
    int32_t slot = IndexOf(first.get());
    first->SetActive(true);
    gCodes.clear();
    first.reset();
    EXPECT_EQ(gCodes, (std::vector<int32_t>{kTimerStopped, kTimerRemoved}));
    EXPECT_EQ(gTimerList.Remove(nullptr), 0);

    Timer second(nullptr, 1);
    EXPECT_EQ(IndexOf(&second), slot);
}

TEST_F(TimerTest, TimerDestroyedWhenThePollStopsItIsNotFired) {
    gDestroyOnStop = new Timer(DestroyOnStop, 1);
    gDestroyOnStop->SetActive(true);
    gNow += 1;
    PollTimers();
    EXPECT_EQ(gDestroyOnStop, nullptr);
}
