#!/usr/bin/env bash
# Sets up the machine, builds the optimised program and starts it; arguments are drawing files.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVELTA_TESTS=OFF >/dev/null
cmake --build "$build" --target Morvelta

# Tool windows rely on exact placement, which Wayland does not give: run under X11.
if [ -n "${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=xcb; fi
exec "$build/Morvelta" "$@"
