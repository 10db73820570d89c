// The program's own timers, counted in ticks of 1/60 s and polled from one 16 ms system timer.
#pragma once

#include "Foundation/DynArray.h"

#include <cstdint>

// Notification codes a timer passes to its callback or to an overriding Notify.
enum TimerCode : int32_t {
    kTimerRegistered = 0,
    kTimerStarted = 1,
    kTimerFired = 2,
    kTimerStopped = 3,
    kTimerRemoved = 4,
};

using TimerCallback = int32_t (*)(int32_t code);

// A timer of the global timer list. It is registered from construction to destruction; a running
// timer fires when the poll finds its due tick reached. A timer may be destroyed from inside its own
// callback or Notify.
class Timer {
public:
    Timer(TimerCallback callback, int32_t interval);
    virtual ~Timer();

    // Starts (due = now + interval, notifies 1) or stops (notifies 3); nothing when already in that state.
    virtual void SetActive(bool active);
    virtual void Stop() { SetActive(false); }
    // Fired (2): stops, calls the callback with 2 and, unless one-shot, starts again. Other codes go
    // to the callback alone. Returns the callback's result (0 without one).
    virtual int32_t Notify(int32_t code);

    void SetIntervalHundredths(int32_t n);
    void SetIntervalTenths(int32_t n);
    void SetIntervalSeconds(int32_t n);
    void SetIntervalMinutes(int32_t n);

    bool IsActive() const { return mActive != 0; }
    int32_t GetInterval() const { return mInterval; }
    uint32_t GetDue() const { return mDue; }
    void SetOneShot(bool oneShot) { mOneShot = oneShot ? 1 : 0; }

protected:
    int16_t mActive = 0;
    int32_t mInterval = 0;
    uint32_t mDue = 0;
    TimerCallback mCallback = nullptr;
    int16_t mOneShot = 0;

private:
    friend class TimerList;
    // Set while Notify runs, so that a timer destroyed by its own callback is not touched afterwards.
    bool* mDestroyed = nullptr;
};

// Every timer of the program. A removed timer leaves a null slot that the next registration reuses,
// so the list never shrinks and removal during a poll is safe.
class TimerList : public DynArray {
public:
    ~TimerList() override;
    // Registers the timer (first free slot, else appended), notifies 0 and makes sure the system poll
    // runs. 0 for a null timer.
    int32_t Add(Timer* timer);
    // Empties the timer's slot, stops it and notifies 4. 0 for a null or unlisted timer.
    int32_t Remove(Timer* timer);
};

extern TimerList gTimerList;

// The system poll: fires every active timer whose due tick has come.
void PollTimers();

// The current tick (1/60 s, unsigned 32-bit, wrapping); also stored through out when given.
uint32_t GetTicks(uint32_t* out);
uint32_t GetTicksThunk(uint32_t* out);

// Replaces the clock behind GetTicks (null restores the platform clock), so that tests can drive time.
using TickSource = uint32_t (*)();
void SetTickSource(TickSource source);
