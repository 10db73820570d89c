// Timing for the benchmarks.
#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

double Median(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < std::max(runs, 1); ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Report(const char* name, double ours, double bare) {
    std::printf("%s: ours %.3f ms, bare %.3f ms, ratio %.2f\n", name, 1e3 * ours, 1e3 * bare,
                bare > 0 ? ours / bare : 0.0);
    std::fflush(stdout);
}

int Runs(int argc, char** argv, int fallback) {
    const int asked = argc > 1 ? std::atoi(argv[1]) : 0;
    return asked > 0 ? asked : fallback;
}

} // namespace bench
