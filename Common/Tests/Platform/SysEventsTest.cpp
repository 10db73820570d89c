// The event pump's clock and its system timer: ticks of 1/60 s, and a timer that calls back only while
// events are processed and stops when its callback is cleared.
#include "Platform/SysEvents.h"

#include "Platform/QtApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

int gTicks = 0;
void CountTick() {
    ++gTicks;
}

void ProcessEventsFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

TEST(SysEvents, TicksAreSixtiethsOfASecond) {
    QElapsedTimer clock;
    clock.start();
    uint32_t stored = 0;
    uint32_t first = SYS_GetTicks(&stored);
    EXPECT_EQ(stored, first);
    QThread::msleep(50);
    uint32_t second = SYS_GetTicks(nullptr);
    qint64 elapsed = clock.elapsed();
    EXPECT_GE(second - first, 2u);
    EXPECT_LE(second - first, static_cast<uint32_t>(elapsed * 60 / 1000 + 1));
}

TEST(SysEvents, SystemTimerRunsWhileEventsAreProcessed) {
    EnsureGuiApplication();
    gTicks = 0;
    SYS_SetSystemTimer(CountTick);
    SYS_SetSystemTimer(CountTick); // a second start keeps the one timer
    QElapsedTimer clock;
    clock.start();
    while (gTicks < 3 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(gTicks, 3);

    SYS_SetSystemTimer(nullptr);
    int stopped = gTicks;
    ProcessEventsFor(60);
    EXPECT_EQ(gTicks, stopped);
}
