#!/usr/bin/env bash
# Builds the fuzz targets of Common/Fuzz (clang, libFuzzer, ASan, UBSan; optimised) and runs them.
#   scripts/fuzz.sh smoke      each target a short fixed number of runs over its corpus (./test.sh),
#                              at most 20 seconds each
#   scripts/fuzz.sh [seconds]  each target for that long (default 600), at most FUZZ_PARALLEL (4) at
#                              a time; logs, new inputs and findings under build/fuzz/runs/<target>/
#   scripts/fuzz.sh seeds      writes each target's seeds into its corpus with the program's writers
# FUZZ_TARGETS="DrawingFuzz IniFuzz" picks targets; a finding is kept as crash-*, leak-*, timeout-* or
# slow-unit-* in the target's run folder: mend it, then add the input to Common/Fuzz/Corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build/fuzz
mode=${1:-600}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVELTA_FUZZ=ON -DMORVELTA_TESTS=OFF \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzzers

targets=${FUZZ_TARGETS:-$(cd Common/Fuzz && ls -- *Fuzz.cpp | sed 's/\.cpp$//')}
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:allocator_may_return_null=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The flags of one run: the dictionary where the format has one, inputs slower than a second are
# findings, and no input may take more than 512 MB.
flags() {
    local dict=Common/Fuzz/Dict/$1.dict
    echo "-timeout=10 -report_slow_units=1 -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1" \
        "$([ -f "$dict" ] && echo "-dict=$root/$dict")"
}

case "$mode" in
seeds)
    for t in $targets; do
        mkdir -p "Common/Fuzz/Corpus/$t"
        MORVELTA_FUZZ_SEEDS="$root/Common/Fuzz/Corpus/$t" "$build/Common/Fuzz/$t"
        echo "fuzz: seeds of $t: $(ls "Common/Fuzz/Corpus/$t" | wc -l) files"
    done
    ;;
smoke)
    # A fixed number of runs, mutating the checked-in corpus (regression inputs included) into a scratch
    # folder that is thrown away; any finding fails the run.
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    for t in $targets; do
        mkdir -p "$work/$t"
        # shellcheck disable=SC2046
        if ! (cd "$work/$t" && "$root/$build/Common/Fuzz/$t" $(flags "$t") -runs="${FUZZ_SMOKE_RUNS:-200}" -max_total_time=20 \
            "$work/$t" "$root/Common/Fuzz/Corpus/$t" >"$work/$t.log" 2>&1); then
            tail -50 "$work/$t.log"
            echo "fuzz: $t failed (its log is above)"
            exit 1
        fi
        echo "fuzz: $t $(grep -o 'cov: [0-9]*' "$work/$t.log" | tail -1) ok"
    done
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
