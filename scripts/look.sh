#!/bin/sh
# Drives the real program under Xvfb with xdotool and saves screenshots to a folder:
#   scripts/look.sh <out-dir>
# case5-input.png / case5-result.png: the function 000, 001, 010, 101, 110, 111 minimised;
# const1.png and about.png: the constant 1, then the About dialog over it;
# chain-end.png: the 18-conjunction chain with its 127 boxes, scrolled to the end.
set -eu
out=$1
mkdir -p "$out"
cd "$(dirname "$0")/.."
for p in xvfb imagemagick xdotool; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
        { apt-get update -qq && apt-get install -y -qq --no-install-recommends "$p"; }
done
Xvfb :83 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=:83
# The window is centred: its client area starts at (162, 96) on a 1024 × 768 screen.
WX=162
WY=96
pos=0
start() { build/app/zvl 2>/dev/null & app=$!; sleep 1.5; pos=0; }
stop() { kill $app 2>/dev/null || true; sleep 0.3; }
sizes() {
    xdotool mousemove $((WX + 78 + 147 + 30)) $((WY + 2 + 11 + 10)) click 1; sleep 0.4
    xdotool type "$1"; xdotool key Return; sleep 0.4
    xdotool mousemove $((WX + 78 + 361 + 30)) $((WY + 2 + 11 + 10)) click 1; sleep 0.4
    xdotool type "$2"; xdotool key Return; sleep 0.4
}
cell() { xdotool mousemove $((WX + 2 + 40 + 23 * $2)) $((WY + 64 + 45 + 30 * $1 - pos)) click 1; }
# Clicks every literal to be negated: enter <variables> <Value words…>
enter() {
    n=$1; shift
    r=0
    for v in "$@"; do
        if [ $r -eq 15 ]; then  # the rows below need the input area scrolled to its end
            xdotool mousemove $((WX + 300)) $((WY + 300)); sleep 0.2
            i=0; while [ $i -lt 60 ]; do xdotool click 5; i=$((i + 1)); done
            pos=$((30 * $# + 62 - 484)); sleep 0.3
        fi
        c=0
        while [ $c -lt "$n" ]; do
            [ $(((v >> (n - 1 - c)) & 1)) -eq 0 ] && cell $r $c
            c=$((c + 1))
        done
        r=$((r + 1))
    done
    sleep 0.3
}
minimise() { xdotool mousemove $((WX + 513 + 20)) $((WY + 2 + 19)) click 1; sleep 1.5; xdotool mousemove 5 5; sleep 0.3; }
shot() { import -window root "$out/$1"; }

start
sizes 6 3
enter 3 0 1 2 5 6 7
shot case5-input.png
minimise
shot case5-result.png
stop

start
sizes 4 2
enter 2 0 1 2 3
minimise
shot const1.png
xdotool mousemove $((WX + 39 + 20)) $((WY + 2 + 19)) click 1; sleep 1
shot about.png
stop

start
sizes 18 6
enter 6 0 2 5 6 7 16 17 36 37 41 42 43 46 49 52 57 60 62
minimise
# drag the result area's scroll bar to its end
xdotool mousemove $((WX + 682)) $((WY + 64 + 28)) mousedown 1 mousemove $((WX + 682)) $((WY + 300)) \
    mousemove $((WX + 682)) $((WY + 700)) mouseup 1; sleep 0.8
shot chain-end.png
stop
