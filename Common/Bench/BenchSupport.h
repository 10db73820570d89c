// Timing for the benchmarks: the median of repeated runs, and one line a comparison with its ratio.
#pragma once

#include <functional>
#include <utility>

namespace bench {

// Seconds on the steady clock of the median of `runs` calls of `work`.
double Median(int runs, const std::function<void()>& work);

// The medians, in seconds, of `runs` calls each of `ours` and `bare`, called in turn, so that a change in
// the machine's load while they run weighs on both alike.
std::pair<double, double> MedianPair(int runs, const std::function<void()>& ours,
                                     const std::function<void()>& bare);

// Prints "<name>: ours <a> ms, bare <b> ms, ratio <a/b>"; the ratio is what a target is judged on.
void Report(const char* name, double ours, double bare);

// The fastest and the median times, in seconds, of our call and of the bare one.
struct Timings {
    double oursMin, oursMedian, bareMin, bareMedian;
};
// `runs` calls each of `ours` and `bare` after one call of each to warm up, in pairs whose order
// alternates (ours first, then bare first, ...), so that neither side always runs on what the other left
// in the caches and a change of the machine's load weighs on both alike.
Timings Interleaved(int runs, const std::function<void()>& ours, const std::function<void()>& bare);
// As Interleaved, for work that measures itself: each call returns its own measure (seconds, or another
// quantity such as bytes), for a measure that is only part of the call, as the start-up of a program
// that is then ended.
Timings InterleavedMeasures(int runs, const std::function<double()>& ours,
                            const std::function<double()>& bare);
// Prints "<name>: ours <median> ms, bare <median> ms, ratio <min> / <median> (min / median), goal <goal>";
// true when the ratio of the medians is within the goal.
bool ReportGoal(const char* name, const Timings& t, double goal);
// As ReportGoal, with the other side named `other` (instead of "bare") and the measures printed times
// `scale` in `unit` (instead of seconds in ms).
bool ReportGoal(const char* name, const Timings& t, double goal, const char* other, const char* unit,
                double scale);

// As ReportGoal for a goal of a time over the bare call's: prints "..., ours over bare <ms> ms (median),
// goal +<ms> ms: met" (or missed); true when the medians' difference is within `goalSeconds`.
bool ReportOverGoal(const char* name, const Timings& t, double goalSeconds);

// Prints "<what>: ours <a>, bare <b>", followed by ": not the same" when they differ; true when equal. The
// outputs both sides made, so that a ratio is only judged on the same work.
bool SameCount(const char* what, long long ours, long long bare);

// As SameCount for outputs that can only be brought near each other: prints "<what>: ours <a>, bare <b>,
// within <tolerance> %" and ": not the same" when they are further apart than `tolerance` (a fraction of
// ours); true when within.
bool SameCountWithin(const char* what, long long ours, long long bare, double tolerance);

// The number of runs: the first argument of the program when given, else `fallback`.
int Runs(int argc, char** argv, int fallback);

} // namespace bench
