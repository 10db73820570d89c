#!/usr/bin/env bash
# The fuzz targets of Common/Fuzz: every reader of outside files under its harness.
#   scripts/fuzz.sh smoke [build]  each target's corpus replayed and 200 mutations of it (at most 20 s a
#                                  target) through FuzzReplay, which the tests' sanitizer build holds
#                                  (default build/test, built by ./test.sh); targets run side by side
#   scripts/fuzz.sh [seconds]      each target under libFuzzer for that long (default 600), at most
#                                  FUZZ_PARALLEL (4) at a time; logs, new inputs and findings under
#                                  build/fuzz/runs/<target>/ (a clang build of its own, made here)
#   scripts/fuzz.sh seeds          writes each target's seeds into its corpus with the program's writers
# FUZZ_TARGETS="DrawingFuzz IniFuzz" picks targets; a finding is kept as crash-*, leak-*, timeout-* or
# slow-unit-* in the target's run folder (finding-* in the smoke's): mend it, then add the input to
# Common/Fuzz/Corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build/fuzz
mode=${1:-600}

targets=${FUZZ_TARGETS:-$(cd Common/Fuzz && ls -- *Fuzz.cpp | sed 's/\.cpp$//')}
# Allocations over 512 MB fail as they would on a small machine; a reader must say so, not crash.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:allocator_may_return_null=1:max_allocation_size_mb=512:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The flags of one run: the dictionary where the format has one, inputs slower than a second are
# findings, and no input may take more than 512 MB.
flags() {
    local dict=Common/Fuzz/Dict/$1.dict
    echo "-timeout=10 -report_slow_units=1 -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1" \
        "$([ -f "$dict" ] && echo "-dict=$root/$dict")"
}

if [ "$mode" != smoke ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVELTA_FUZZ=ON -DMORVELTA_TESTS=OFF \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build "$build" --target fuzzers
fi

case "$mode" in
seeds)
    for t in $targets; do
        mkdir -p "Common/Fuzz/Corpus/$t"
        MORVELTA_FUZZ_SEEDS="$root/Common/Fuzz/Corpus/$t" "$build/Common/Fuzz/$t"
        echo "fuzz: seeds of $t: $(ls "Common/Fuzz/Corpus/$t" | wc -l) files"
    done
    ;;
smoke)
    # The corpus checked in (regression inputs included) and mutations of it, in a scratch folder that is
    # thrown away unless it holds a finding; any finding fails the run.
    replay=$root/${2:-build/test}/Common/Fuzz/FuzzReplay
    # Every sanitizer report ends in an abort, which the replay catches to keep the input.
    export ASAN_OPTIONS=${ASAN_OPTIONS/abort_on_error=0/abort_on_error=1}
    export UBSAN_OPTIONS="$UBSAN_OPTIONS:abort_on_error=1"
    [ -x "$replay" ] || { echo "fuzz: $replay is not built (./test.sh builds it)"; exit 2; }
    work=$(mktemp -d)
    smoke_one() {
        mkdir -p "$work/$1"
        if (cd "$work/$1" && "$replay" "$1" -runs="${FUZZ_SMOKE_RUNS:-200}" -max_total_time=20 \
            "$root/Common/Fuzz/Corpus/$1" >"$work/$1.log" 2>&1); then
            tail -1 "$work/$1.log"
        else
            tail -60 "$work/$1.log"
            mkdir -p "$root/build/fuzz-findings/$1" && cp "$work/$1"/finding-* "$root/build/fuzz-findings/$1/" 2>/dev/null
            echo "fuzz: $1 FAILED (its log is above; its finding, if any, in build/fuzz-findings/$1/)"
            return 1
        fi
    }
    export -f smoke_one
    export root replay work
    status=0
    # shellcheck disable=SC2086
    printf '%s\n' $targets | xargs -P "$(nproc)" -I{} bash -c 'smoke_one {}' || status=$?
    rm -rf "$work"
    count=$(printf '%s\n' $targets | wc -l)
    if [ $status -eq 0 ]; then
        echo "fuzz smoke: all $count targets replayed and mutated, no finding"
    else
        echo "fuzz smoke: FAILED: a finding in the targets above ($count targets run)"
        exit 1
    fi
    ;;
*)
    [[ "$mode" =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [smoke | seeds | seconds]"; exit 2; }
    # One target for the time asked; it stops at its first finding.
    run_long() {
        local t=$1 out=$root/$build/runs/$1 status=0
        mkdir -p "$out/corpus"
        # shellcheck disable=SC2046
        (cd "$out" && "$root/$build/Common/Fuzz/$t" $(flags "$t") -max_total_time="$mode" \
            "$out/corpus" "$root/Common/Fuzz/Corpus/$t" >"$out/log" 2>&1) || status=$?
        echo "fuzz: $t exit $status runs $(sed -n 's/^stat::number_of_executed_units: *//p' "$out/log")" \
            "$(grep -o 'cov: [0-9]* ft: [0-9]*' "$out/log" | tail -1)"
    }
    export -f run_long flags
    export root build mode
    # shellcheck disable=SC2086
    printf '%s\n' $targets | xargs -P "${FUZZ_PARALLEL:-4}" -I{} bash -c 'run_long {}'
    ;;
esac
