// How much memory the system can still hand out.
#pragma once

#include <cstdint>

// Available physical memory plus available swap, in bytes; the physical part through `physical`.
int64_t SYS_GetFreeMemory(int64_t* physical = nullptr);
