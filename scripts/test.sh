#!/bin/sh
# Installs what is missing, builds everything twice (a plain build, and one under
# AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test headless in both.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh

sh scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
sh scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVL_SANITIZE=ON -DZVL_BENCH=OFF

# Any sanitizer report fails the run; leaks included.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

status=0
echo "== tests =="
ctest --test-dir build --output-on-failure -j"$(nproc)" || status=1
echo "== tests under AddressSanitizer + UndefinedBehaviorSanitizer =="
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" || status=1
exit $status
