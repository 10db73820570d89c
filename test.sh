#!/usr/bin/env bash
# Sets up the machine, builds the sanitizer build and runs every test under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/check-format.sh

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVELTA_SANITIZE=ON -DMORVELTA_BENCH=OFF >/dev/null
cmake --build "$build"

# A scenario drives the real program with real input and waits on what the screen shows; on a machine
# loaded by every other test at once such a wait can run out, so a failed test gets one more run. Its
# first failure stays in the output.
scripts/ctest.sh "$build" --output-on-failure --timeout 900 -j "$(nproc)" --repeat until-pass:2

# Every reader of outside files under its fuzz target, a short fixed number of runs each
# (scripts/fuzz.sh runs them for as long as asked).
./scripts/fuzz.sh smoke
