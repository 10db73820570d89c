// Free memory as the system reports it.
#include "Platform/SysMemory.h"

#include <sys/sysinfo.h>

int64_t SYS_GetFreeMemory(int64_t* physical) {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) {
        if (physical)
            *physical = 0;
        return 0;
    }
    int64_t unit = info.mem_unit ? info.mem_unit : 1;
    int64_t ram = static_cast<int64_t>(info.freeram + info.bufferram) * unit;
    if (physical)
        *physical = ram;
    return ram + static_cast<int64_t>(info.freeswap) * unit;
}
