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

// The number of runs: the first argument of the program when given, else `fallback`.
int Runs(int argc, char** argv, int fallback);

} // namespace bench
