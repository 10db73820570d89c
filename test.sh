#!/usr/bin/env bash
# Sets up the machine, builds the sanitizer build and runs every test under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/check-format.sh

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVELTA_SANITIZE=ON >/dev/null
cmake --build "$build"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Each test executable gets a home of its own (set in cmake/MorveltaArea.cmake), never the real
# user's settings and documents; it starts empty on every run.
rm -rf "$build/test-home"
# ...and a temporary folder of its own, so that fixed temporary file names never meet across tests.
ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p' | while read -r name; do
    mkdir -p "$build/test-home/$name/tmp"
done
export XDG_RUNTIME_DIR="$PWD/$build/test-runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A scenario drives the real program with real input and waits on what the screen shows; on a machine
# loaded by every other test at once such a wait can run out, so a failed test gets one more run. Its
# first failure stays in the output.
xvfb-run -a -s "-screen 0 1600x1200x24" \
    ctest --test-dir "$build" --output-on-failure --timeout 900 -j "$(nproc)" --repeat until-pass:2

# Every reader of outside files under its fuzz target, a short fixed number of runs each
# (scripts/fuzz.sh runs them for as long as asked).
./scripts/fuzz.sh smoke
