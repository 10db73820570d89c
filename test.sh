#!/usr/bin/env bash
# Sets up the machine, builds the sanitizer build and runs every test under a virtual X server, then every
# fuzz target's smoke run. The last lines are the tests' summary and the fuzz smoke's.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/check-format.sh

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVELTA_SANITIZE=ON -DMORVELTA_BENCH=OFF >/dev/null
cmake --build "$build"

# A scenario drives the real program with real input and waits on what the screen shows; on a machine
# loaded by every other test at once such a wait can run out, so a failed test gets one more run. Its
# first failure stays in the output, and the tests that passed only on their second run are named at the
# end: each is a fault to mend.
# Scenarios wait on the program much of the time, so more than twice as many as there are processors run
# at once (measured on two processors: five at a time the scenarios alone took 841 s and none failed, where
# four at a time had taken about 1,040 s); each holds a program, an X server and the driver, so at most one
# for every 1.5 GB of memory.
cores=$(nproc)
memory_gb=$(awk '/^MemTotal/ { print int($2 / 1048576) }' /proc/meminfo)
jobs=$((cores * 2 + 1))
[ "$jobs" -gt $((memory_gb * 2 / 3)) ] && jobs=$((memory_gb * 2 / 3))
[ "$jobs" -ge 1 ] || jobs=1
log=$build/ctest.log
tests=0
scripts/ctest.sh "$build" --output-on-failure --timeout 900 -j "$jobs" --repeat until-pass:2 2>&1 |
    tee "$log" || tests=$?

# The fuzz smoke runs whatever the tests gave, so that a run reports both.
fuzz=0
./scripts/fuzz.sh smoke "$build" >"$build/fuzz.log" 2>&1 || fuzz=$?
grep -v '^fuzz smoke:' "$build/fuzz.log" || true

flaky=$(awk '
    match($0, /Test +#[0-9]+: [^ ]+ \.+ *\*\*\*/) { split(substr($0, RSTART, RLENGTH), f, " "); failed[f[3]] = 1 }
    match($0, /Test +#[0-9]+: [^ ]+ \.+ +Passed/) { split(substr($0, RSTART, RLENGTH), p, " ");
                                                     if (p[3] in failed && !(p[3] in named)) { named[p[3]] = 1; list = list (list ? ", " : "") p[3] } }
    END { print list }' "$log")
echo
[ -z "$flaky" ] || echo "flaky: $flaky"
grep -E '^[0-9]+% tests passed' "$log" | tail -1 || echo "tests: no summary (the run failed before its end)"
grep '^fuzz smoke:' "$build/fuzz.log" || echo "fuzz smoke: no summary (status $fuzz)"
[ "$tests" -eq 0 ] && [ "$fuzz" -eq 0 ]
