#!/bin/sh
# Starts the program under Xvfb and saves a screenshot of the screen:
#   scripts/screenshot.sh <out.png> [seconds to wait]
set -eu
out=$1
wait=${2:-2}
cd "$(dirname "$0")/.."
for p in xvfb imagemagick; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
        { apt-get update -qq && apt-get install -y -qq --no-install-recommends "$p"; }
done
Xvfb :77 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=:77 build/app/zvl &
app=$!
sleep "$wait"
DISPLAY=:77 import -window root "$out"
kill $app 2>/dev/null || true
kill $xvfb 2>/dev/null || true
