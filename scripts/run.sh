#!/bin/sh
# Installs what is missing, builds the program and starts it.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
sh scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
if [ -x build/app/zvl ]; then
    exec build/app/zvl
else
    echo "run: the program is not part of this build yet; built: engine, tests, benchmarks"
fi
