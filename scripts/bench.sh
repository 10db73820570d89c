#!/bin/sh
# Builds the benchmarks of Common/Bench in an optimised build of their own and runs each; every benchmark
# prints its time against the outside library's own call and the ratio.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVELTA_TESTS=OFF -DMORVELTA_BENCH=ON >/dev/null
cmake --build build/bench -j"${JOBS:-4}" --target EdgeEvalBench
for bench in build/bench/Common/Bench/*Bench; do
    QT_QPA_PLATFORM=offscreen "$bench"
done
