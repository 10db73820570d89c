// How much memory the system can still hand out.
#pragma once

#include <cstdint>

// Available physical memory plus free swap, in bytes, as 64-bit values (no cap); the physical part
// through `physical` when given. 0 when the system does not say.
int64_t SYS_GetAvailableMemory(int64_t* physical = nullptr);

// Reads "MemAvailable" and "SwapFree" (in kB) from text in the form of the system's memory report;
// a missing line counts 0. False when neither line is there.
bool ParseMemoryReport(const char* text, int64_t* availableBytes, int64_t* swapFreeBytes);
