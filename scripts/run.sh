#!/bin/sh
# Installs what is missing, builds the program alone (no tests, no benchmarks) in a tree of
# its own, build-run/, and starts it. The test trees (build/, build-asan/) are left alone.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
sh scripts/build.sh build-run -DCMAKE_BUILD_TYPE=Release -DZVL_TESTS=OFF -DZVL_BENCH=OFF
exec build-run/app/zvl "$@"
