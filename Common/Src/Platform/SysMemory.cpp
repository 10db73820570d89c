// Free memory as the system reports it.
#include "Platform/SysMemory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>

namespace {

// The value of a "Name:   1234 kB" line in bytes; false when the line is absent or holds no number.
bool ReadKilobytes(const char* text, const char* name, int64_t* bytes) {
    const size_t length = std::strlen(name);
    for (const char* line = text; line && *line;) {
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            char* end = nullptr;
            const long long kilobytes = std::strtoll(line + length + 1, &end, 10);
            if (end == line + length + 1 || kilobytes < 0)
                return false;
            // A report beyond 8 EiB is nonsense; keep the sum from overflowing rather than trust it.
            constexpr long long kMaxKilobytes = std::numeric_limits<int64_t>::max() / 4096;
            *bytes = int64_t(kilobytes > kMaxKilobytes ? kMaxKilobytes : kilobytes) * 1024;
            return true;
        }
        line = std::strchr(line, '\n');
        if (line)
            ++line;
    }
    return false;
}

} // namespace

bool ParseMemoryReport(const char* text, int64_t* availableBytes, int64_t* swapFreeBytes) {
    int64_t available = 0, swapFree = 0;
    const bool haveAvailable = text && ReadKilobytes(text, "MemAvailable", &available);
    const bool haveSwap = text && ReadKilobytes(text, "SwapFree", &swapFree);
    if (availableBytes)
        *availableBytes = available;
    if (swapFreeBytes)
        *swapFreeBytes = swapFree;
    return haveAvailable || haveSwap;
}

int64_t SYS_GetAvailableMemory(int64_t* physical) {
    // The report is a file to open and parse, and it is asked for around every entity faceted or drawn:
    // a reading a few milliseconds old is given again, as the figures move on no finer time than that
    // matters to the callers' margins.
    constexpr auto kFresh = std::chrono::milliseconds(10);
    static std::mutex guard;
    static std::chrono::steady_clock::time_point readAt;
    static bool read = false;
    static int64_t available = 0, swapFree = 0;
    const std::lock_guard<std::mutex> lock(guard);
    const auto now = std::chrono::steady_clock::now();
    if (!read || now - readAt >= kFresh) {
        std::string report;
        if (FILE* file = std::fopen("/proc/meminfo", "r")) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
                report.append(buffer, n);
            std::fclose(file);
        }
        available = swapFree = 0;
        ParseMemoryReport(report.c_str(), &available, &swapFree);
        read = true;
        readAt = now;
    }
    if (physical)
        *physical = available;
    return available + swapFree;
}
