// The system timer as one QTimer, and the tick clock over Qt's monotonic clock.
#include "Platform/SysEvents.h"

#include "Platform/QtPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace {

SysTimerCallback gCallback = nullptr;
QTimer* gSystemTimer = nullptr;

QElapsedTimer& ProcessClock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock;
}

void SystemTimerTick() {
    if (gCallback)
        gCallback();
}

} // namespace

// The timer runs whenever Qt processes events (the pump's wait among them). It can only be started once
// the application object exists: a callback stored earlier starts it on the pump's first call.
void SYS_SetSystemTimer(SysTimerCallback callback) {
    gCallback = callback;
    if (callback && !gSystemTimer && QCoreApplication::instance()) {
        gSystemTimer = new QTimer(QCoreApplication::instance());
        gSystemTimer->setInterval(16);
        QObject::connect(gSystemTimer, &QTimer::timeout, SystemTimerTick);
        // The application deletes the timer with itself; forget it then.
        QObject::connect(gSystemTimer, &QObject::destroyed, [] { gSystemTimer = nullptr; });
        gSystemTimer->start();
    } else if (!callback && gSystemTimer) {
        delete gSystemTimer;
        gSystemTimer = nullptr;
    }
}

uint32_t SYS_GetTicks(uint32_t* out) {
    // 64-bit arithmetic, so the count wraps only at 2^32 ticks (about 828 days).
    uint32_t ticks = static_cast<uint32_t>(static_cast<uint64_t>(ProcessClock().elapsed()) * 60 / 1000);
    if (out)
        *out = ticks;
    return ticks;
}

void StartPendingSystemTimer() {
    if (gCallback && !gSystemTimer)
        SYS_SetSystemTimer(gCallback);
}
