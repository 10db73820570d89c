#!/usr/bin/env bash
# Builds the benchmarks of Common/Bench optimised (build/bench) and runs them; each prints the medians of
# our path and of the outside library's own call on the same input, and their ratio.
#   scripts/bench.sh [runs]      every benchmark
# BENCH_TARGETS="KernelDataBench" picks benchmarks, BENCH_JOBS=3 caps the build's jobs. Never part of
# ./test.sh's pass or fail.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVELTA_TESTS=OFF -DMORVELTA_BENCH=ON >/dev/null
targets=${BENCH_TARGETS:-$(cd Common/Bench && ls -- *Bench.cpp | sed 's/\.cpp$//')}
# Only the benchmarks asked for are built; CMAKE_BUILD_PARALLEL_LEVEL (or BENCH_JOBS) caps the build's jobs.
# shellcheck disable=SC2086
cmake --build "$build" ${BENCH_JOBS:+-j "$BENCH_JOBS"} --target $targets
for t in $targets; do
    echo "bench: $t"
    QT_QPA_PLATFORM=offscreen "$build/Common/Bench/$t" "$@"
done
