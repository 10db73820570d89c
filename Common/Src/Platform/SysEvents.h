// The event pump's clock and its 16 ms system timer, on which the program's own timers run.
#pragma once

#include <cstdint>

using SysTimerCallback = void (*)();

// Stores the callback. With a callback and no running system timer, starts one 16 ms timer that
// calls the stored callback on the user-interface thread while events are processed; with null,
// stops it, so that a later callback starts it again.
void SYS_SetSystemTimer(SysTimerCallback callback);

// A monotonic clock from its first reading, in ticks of 1/60 s (unsigned, wrapping); also
// stored through out when given.
uint32_t SYS_GetTicks(uint32_t* out);
