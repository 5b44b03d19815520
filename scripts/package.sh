#!/bin/sh
# Builds the Debian package from a clean tree: scripts/package.sh [output folder = dist]
# Installs what is missing first (as root). The package is dist/zvl_<version>_<arch>.deb.
set -eu
cd "$(dirname "$0")/.."
out=${1:-dist}
sh scripts/install-deps.sh
rm -rf build-deb
sh scripts/build.sh build-deb -DCMAKE_BUILD_TYPE=Release -DZVL_TESTS=OFF -DZVL_BENCH=OFF
mkdir -p "$out"
(cd build-deb && cpack -G DEB -B "$PWD/cpack" >/dev/null)
cp build-deb/cpack/zvl_*.deb "$out"/
ls "$out"/zvl_*.deb
