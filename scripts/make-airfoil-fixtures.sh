#!/bin/sh
# Writes the reference NACA sections of the aircraft tests with Debian's xfoil (plotting off, driven by
# piped commands): one contour file per section, trailing edge first over the upper side.
# Usage: scripts/make-airfoil-fixtures.sh [output folder]   (default Common/Tests/Data/Aircraft)
set -eu
out=${1:-Common/Tests/Data/Aircraft}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for section in 0012 2412 23012; do
    (cd "$work" && printf 'PLOP\nG\n\nNACA %s\nPSAV naca%s.dat\n\nQUIT\n' "$section" "$section" |
        xfoil >/dev/null 2>&1)
    test -s "$work/naca$section.dat" || { echo "xfoil wrote no naca$section.dat" >&2; exit 1; }
    cp "$work/naca$section.dat" "$out/xfoil-naca$section.dat"
done
