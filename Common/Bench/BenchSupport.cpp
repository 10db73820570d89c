// Timing for the benchmarks.
#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

namespace {

// Times callables on the steady clock and reduces the samples to medians and minima. Interleaved
// wraps each side in Seconds and hands it to InterleavedMeasures, whose Timings go to ReportGoal
// or ReportOverGoal; these print one line and return the verdict that a benchmark can turn into
// its exit code. The functions share no state, so what the callables capture carries over from
// call to call.
double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes its own copy to sort, so the caller's samples keep their order. An even count gives the
// upper of the two middle values: of 4 samples, index 2, the third smallest. The list must not be
// empty.
double MedianOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

double Median(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    // At least one run, even for zero or less, since MedianOf reads an element.
    for (int i = 0; i < std::max(runs, 1); ++i)
        times.push_back(Seconds(work));
    return MedianOf(times);
}

std::pair<double, double> MedianPair(int runs, const std::function<void()>& ours,
                                     const std::function<void()>& bare) {
    std::vector<double> a, b;
    for (int i = 0; i < std::max(runs, 1); ++i) {
        a.push_back(Seconds(ours));
        b.push_back(Seconds(bare));
    }
    return {MedianOf(a), MedianOf(b)};
}

void Report(const char* name, double ours, double bare) {
    std::printf("%s: ours %.3f ms, bare %.3f ms, ratio %.2f\n", name, 1e3 * ours, 1e3 * bare,
                bare > 0 ? ours / bare : 0.0);
    // Callers may end in std::abort, which need not write out buffered output; flushing keeps the
    // lines already printed.
    std::fflush(stdout);
}

Timings InterleavedMeasures(int runs, const std::function<double()>& ours,
                            const std::function<double()>& bare) {
    // The warm-up results are dropped, but the calls count: work that uses up one prepared input a
    // call needs runs + 1 of them.
    ours();
    bare();
    std::vector<double> a, b;
    for (int i = 0; i < std::max(runs, 1); ++i) {
        if (i % 2 == 0) {
            a.push_back(ours());
            b.push_back(bare());
        } else {
            b.push_back(bare());
            a.push_back(ours());
        }
    }
    // The order must match the fields of Timings. The two minima may come from different rounds.
    return {*std::min_element(a.begin(), a.end()), MedianOf(a), *std::min_element(b.begin(), b.end()),
            MedianOf(b)};
}

Timings Interleaved(int runs, const std::function<void()>& ours, const std::function<void()>& bare) {
    return InterleavedMeasures(
        runs, [&] { return Seconds(ours); }, [&] { return Seconds(bare); });
}

bool ReportGoal(const char* name, const Timings& t, double goal) {
    return ReportGoal(name, t, goal, "bare", "ms", 1e3);
}

bool ReportGoal(const char* name, const Timings& t, double goal, const char* other, const char* unit,
                double scale) {
    const double least = t.bareMin > 0 ? t.oursMin / t.bareMin : 0;
    const double median = t.bareMedian > 0 ? t.oursMedian / t.bareMedian : 0;
    // A zero bare median leaves the ratio at 0, which would pass any positive goal, so it counts
    // as missed.
    const bool met = t.bareMedian > 0 && median <= goal;
    std::printf("%s: ours %.3f %s, %s %.3f %s, ratio %.2f / %.2f (min / median), goal %.2f: %s\n", name,
                scale * t.oursMedian, unit, other, scale * t.bareMedian, unit, least, median, goal,
                met ? "met" : "missed");
    std::fflush(stdout);
    return met;
}

bool ReportOverGoal(const char* name, const Timings& t, double goalSeconds) {
    const double least = t.bareMin > 0 ? t.oursMin / t.bareMin : 0;
    const double median = t.bareMedian > 0 ? t.oursMedian / t.bareMedian : 0;
    const double over = t.oursMedian - t.bareMedian;
    // Only the difference decides: 5 ms against 3 ms is 2 ms over, whatever the printed ratio.
    const bool met = t.bareMedian > 0 && over <= goalSeconds;
    std::printf("%s: ours %.3f ms, bare %.3f ms, ratio %.2f / %.2f (min / median), ours over bare %.3f ms "
                "(median), goal +%.2f ms: %s\n",
                name, 1e3 * t.oursMedian, 1e3 * t.bareMedian, least, median, 1e3 * over, 1e3 * goalSeconds,
                met ? "met" : "missed");
    std::fflush(stdout);
    return met;
}

bool SameCount(const char* what, long long ours, long long bare) {
    std::printf("%s: ours %lld, bare %lld%s\n", what, ours, bare, ours == bare ? "" : ": not the same");
    std::fflush(stdout);
    return ours == bare;
}

bool SameCountWithin(const char* what, long long ours, long long bare, double tolerance) {
    // With ours 1000 and a tolerance of 0.02, bare may differ by up to 20. If ours is 0, only 0
    // matches.
    const bool within = std::llabs(ours - bare) <= tolerance * double(std::llabs(ours));
    std::printf("%s: ours %lld, bare %lld, within %.1f %%%s\n", what, ours, bare, 100 * tolerance,
                within ? "" : ": not the same");
    std::fflush(stdout);
    return within;
}

int Runs(int argc, char** argv, int fallback) {
    // atoi gives 0 for text that is no number, so that, like a negative count, takes the fallback.
    const int asked = argc > 1 ? std::atoi(argv[1]) : 0;
    return asked > 0 ? asked : fallback;
}

} // namespace bench
