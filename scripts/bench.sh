#!/bin/sh
# Builds the benchmarks in an optimised build folder of their own and runs each; they print their ratios.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVELTA_TESTS=OFF -DMORVELTA_BENCH=ON >/dev/null
cmake --build build/bench --target SoftwareRenderersBench
QT_QPA_PLATFORM=offscreen build/bench/Common/Bench/SoftwareRenderersBench
