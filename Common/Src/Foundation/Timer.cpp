// The timer list, the timers' state changes and the poll that fires them.
#include "Foundation/Timer.h"

#include "Platform/SysEvents.h"

TimerList gTimerList;

namespace {

TickSource gTickSource = nullptr;

} // namespace

uint32_t GetTicks(uint32_t* out) {
    uint32_t now = gTickSource ? gTickSource() : SYS_GetTicks(nullptr);
    if (out)
        *out = now;
    return now;
}

uint32_t GetTicksThunk(uint32_t* out) {
    return GetTicks(out);
}

void SetTickSource(TickSource source) {
    gTickSource = source;
}

Timer::Timer(TimerCallback callback, int32_t interval) : mInterval(interval), mCallback(callback) {
    gTimerList.Add(this);
}

Timer::~Timer() {
    gTimerList.Remove(this);
    if (mDestroyed)
        *mDestroyed = true;
}

void Timer::SetActive(bool active) {
    if (IsActive() == active)
        return;
    mActive = active ? 1 : 0;
    if (active)
        mDue = GetTicks(nullptr) + static_cast<uint32_t>(mInterval);
    Notify(active ? kTimerStarted : kTimerStopped);
}

int32_t Timer::Notify(int32_t code) {
    if (code != kTimerFired)
        return mCallback ? mCallback(code) : 0;

    Stop();
    int32_t result = 0;
    if (mCallback) {
        // The callback may delete this timer; the flag tells us not to restart a dead object.
        bool destroyed = false;
        bool* outer = mDestroyed;
        mDestroyed = &destroyed;
        result = mCallback(code);
        if (destroyed) {
            if (outer)
                *outer = true;
            return result;
        }
        mDestroyed = outer;
    }
    if (!mOneShot)
        SetActive(true);
    return result;
}

void Timer::SetIntervalHundredths(int32_t n) {
    mInterval = n * 60 / 100;
    if (mInterval < 1)
        mInterval = 1;
}

void Timer::SetIntervalTenths(int32_t n) {
    mInterval = n * 60 / 10;
}
void Timer::SetIntervalSeconds(int32_t n) {
    mInterval = n * 60;
}
void Timer::SetIntervalMinutes(int32_t n) {
    mInterval = n * 3600;
}

TimerList::~TimerList() {
    SYS_SetSystemTimer(nullptr);
}

int32_t TimerList::Add(Timer* timer) {
    if (!timer)
        return 0;
    bool placed = false;
    for (int32_t i = 0, n = GetCount(); i < n && !placed; ++i) {
        if (!At(i))
            placed = SetAt(i, timer) != 0;
    }
    if (!placed && !Append(timer, nullptr))
        return 0;
    timer->Notify(kTimerRegistered);
    SYS_SetSystemTimer(PollTimers);
    return 1;
}

int32_t TimerList::Remove(Timer* timer) {
    int32_t index = -1;
    if (!timer || !Find(timer, &index))
        return 0;
    SetAt(index, nullptr);
    timer->Stop();
    timer->Notify(kTimerRemoved);
    return 1;
}

void PollTimers() {
    // Timers appended during the pass wait for the next one; removed ones leave null slots.
    int32_t count = gTimerList.GetCount();
    uint32_t now = GetTicks(nullptr);
    for (int32_t i = 0; i < count; ++i) {
        Timer* timer = static_cast<Timer*>(gTimerList.At(i));
        // Compared as a difference, so that a timer due just past the counter's wrap does not fire at once.
        if (!timer || !timer->IsActive() || SYS_TicksBefore(now, timer->GetDue()))
            continue;
        timer->Stop();
        // A callback may have destroyed the timer when it heard of the stop.
        if (gTimerList.At(i) == timer)
            timer->Notify(kTimerFired);
    }
}
