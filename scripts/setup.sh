#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Morvelta needs.
# Does nothing when all of them are present already, so it is cheap to call from run.sh and test.sh.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ pkg-config clang-format
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev
  qt6-base-dev libqt6opengl6-dev qt6-svg-dev
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libocct-data-exchange-dev libocct-ocaf-dev libocct-visualization-dev libtbb-dev
  libgl-dev libglu1-mesa-dev libegl-dev
  zlib1g-dev libminizip-dev libspnav-dev libquicktime-dev
  xvfb xauth libgl1-mesa-dri
  libx11-dev libxtst-dev libxdamage-dev libxcb1-dev libtesseract-dev tesseract-ocr-eng mold
  python3-ezdxf python3-pil python3-scipy python3-stl poppler-utils occt-draw libocct-draw-dev
  admesh assimp-utils libcoin-dev lib3ds-dev imagemagick ghostscript pstoedit libreoffice-impress unzip
  fonts-liberation2 fonts-dejavu-core fonts-symbola fontconfig
  libxml2-utils
  python3-fonttools hershey-fonts-data xfoil
)

# The 3DM test fixtures are written by npm's rhino3dm (Common/Tests/Data/Files/Rhino3dm/make-fixtures.mjs),
# kept in build/node at a pinned version. The fixtures are committed, so only writing them again needs it:
# without npm or a network the set-up says so and goes on.
rhino3dm_version=8.17.0
node_dir="$(cd "$(dirname "$0")/.." && pwd)/build/node"
if ! grep -qs "\"version\": \"$rhino3dm_version\"" "$node_dir/node_modules/rhino3dm/package.json"; then
  if command -v npm >/dev/null 2>&1; then
    echo "setup: installing rhino3dm $rhino3dm_version into build/node"
    mkdir -p "$node_dir"
    timeout 180 npm install --no-audit --no-fund --silent --prefix "$node_dir" "rhino3dm@$rhino3dm_version" >/dev/null ||
      echo "setup: rhino3dm could not be installed; only the 3DM fixtures' generator needs it"
  else
    echo "setup: no npm, so no rhino3dm; only the 3DM fixtures' generator needs it"
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
