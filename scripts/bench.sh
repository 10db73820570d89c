#!/usr/bin/env bash
# Builds the benchmarks of Common/Bench optimised (build/bench) and runs every one of them, even after one
# fails; each compares our path with the outside library's own call on the same input and exits non-zero
# when a goal is missed. Prints one line a benchmark and a last line "N met, M missed"; the benchmarks' own
# output goes to build/bench/results/<name>.log.
#   scripts/bench.sh [runs]      every benchmark
# BENCH_TARGETS="KernelDataBench" picks benchmarks, BENCH_JOBS=3 caps the build's jobs, BENCH_TIMEOUT=900
# the seconds one benchmark may take. Never part of ./test.sh's pass or fail. Exits non-zero when any
# benchmark missed.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
# The benchmarks that draw through OpenGL need an X server: without one the script runs itself under a
# virtual one (the others keep Qt's offscreen platform).
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1920x1200x24" "$0" "$@"
fi
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVELTA_TESTS=OFF -DMORVELTA_BENCH=ON >/dev/null ||
    exit 1
targets=${BENCH_TARGETS:-$(cd Common/Bench && ls -- *Bench.cpp | sed 's/\.cpp$//')}
# The start-up benchmark compares with LibreCAD, an independent 2D CAD program, installed here when missing;
# without it that benchmark reports a miss and the others still run.
case " ${targets//$'\n'/ } " in
*" StartupBench "*)
    if ! dpkg-query -W -f='${Status}' librecad 2>/dev/null | grep -q "install ok installed"; then
        sudo=""
        if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
        echo "bench: installing librecad for StartupBench"
        { $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends librecad ||
            { $sudo apt-get update -qq &&
                $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends librecad; }; } \
            >"$build/librecad-install.log" 2>&1 || echo "bench: librecad could not be installed, see $build/librecad-install.log"
    fi
    ;;
esac
# Only the benchmarks asked for are built; CMAKE_BUILD_PARALLEL_LEVEL (or BENCH_JOBS) caps the build's jobs.
# One that does not build is reported as missed below, and the others still run: the programs are removed
# first, so that an earlier build of one that no longer links cannot run in its place.
for t in $targets; do
    rm -f "$build/Common/Bench/$t"
done
# shellcheck disable=SC2086
cmake --build "$build" ${BENCH_JOBS:+-j "$BENCH_JOBS"} --target $targets -- -k 0 >"$build/bench-build.log" 2>&1 ||
    echo "bench: some benchmarks did not build, see $build/bench-build.log"
results=$build/results
mkdir -p "$results"
limit=${BENCH_TIMEOUT:-900}
met=0
missed=0
ungoaled=0
for t in $targets; do
    log=$results/$t.log
    if [ ! -x "$build/Common/Bench/$t" ]; then
        echo "$t: missed: not built"
        missed=$((missed + 1))
        continue
    fi
    # One that hangs is stopped and reported, so that the others still run.
    QT_QPA_PLATFORM=offscreen timeout "$limit" "$build/Common/Bench/$t" "$@" >"$log" 2>&1
    status=$?
    [ "$status" -eq 124 ] && echo "timed out after $limit s" >>"$log"
    goals=$(grep -c ', goal .*: \(met\|missed\)$' "$log")
    if [ "$status" -eq 0 ] && [ "$goals" -eq 0 ]; then
        echo "$t: no goal"
        ungoaled=$((ungoaled + 1))
    elif [ "$status" -eq 0 ]; then
        echo "$t: met ($goals goal lines)"
        met=$((met + 1))
    else
        # The goals it missed and the outputs that differ, or how it ended when no line says so.
        why=$(grep -e ': missed$' -e ': not the same$' "$log" | paste -sd ';' -)
        echo "$t: missed: ${why:-exit status $status, $(tail -n 1 "$log")}"
        missed=$((missed + 1))
    fi
done
# A benchmark that times without a goal is neither met nor missed, and is counted apart.
if [ "$ungoaled" -gt 0 ]; then
    echo "$met met, $missed missed, $ungoaled without a goal"
else
    echo "$met met, $missed missed"
fi
[ "$missed" -eq 0 ]
