#!/usr/bin/env bash
# Runs ctest over a build folder as every test expects it: each test with a fresh home and temporary
# folder of its own (set in cmake/MorveltaArea.cmake), a private runtime folder, and a virtual X server.
#   scripts/ctest.sh <build folder> [ctest arguments...]
set -euo pipefail
build=${1:?usage: scripts/ctest.sh <build folder> [ctest arguments...]}
shift

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# One run at a time in a build folder: a second would empty the homes of the tests the first is running.
# The lock is held by flock itself, not inherited by the tests and X server, so that a run that is
# stopped leaves no process behind that holds it.
if [ -z "${MORVELTA_CTEST_LOCKED:-}" ]; then
    MORVELTA_CTEST_LOCKED=1 exec flock -o "$build/.ctest.lock" "$0" "$build" "$@"
fi
# Never the real user's settings and documents: every test's home starts empty on every run...
rm -rf "$build/test-home"
# ...and has a temporary folder of its own, so that fixed temporary file names never meet across tests
# (made by one mkdir: one process for each of some four hundred tests is seconds of processor time).
ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p' | sed "s|.*|$build/test-home/&/tmp|" |
    tr '\n' '\0' | xargs -0 -r mkdir -p
# The scenarios' shared OCR readings start empty too, so that none outlives the run that read it.
rm -rf "$build/acceptance/ocr-readings"
XDG_RUNTIME_DIR="$(cd "$build" && pwd)/test-runtime"
export XDG_RUNTIME_DIR
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
exec xvfb-run -a -s "-screen 0 1600x1200x24" ctest --test-dir "$build" "$@"
