#!/bin/sh
# Loops drawn on the real Karnaugh map of «Ход решения» under a real X server with a window
# manager (Xvfb + openbox), the mouse driven by xdotool: the map found on the screen and its
# cells' ground read back from the screen's pixels (map-cells.py). Practice is on from the
# settings file, as a run before left it: the map opens without groups.
#   check-loops.sh <zvl executable>
set -u
zvl=$1
here=$(dirname "$0")
fail() { echo "FAIL: $*"; status=1; }
status=0

. "$here/session.sh"
mkdir -p "$XDG_CONFIG_HOME/ZVL"
printf '[practice]\non=true\n' >"$XDG_CONFIG_HOME/ZVL/zvl.conf"
# A don't-care: the function goes straight into «Ход решения».
printf 'функция: 4: 0, 2, 5, 7, 8, 10, 13, 14, 15; d: 1\n' >"$dir/f.zvl"
"$zvl" --open "$dir/f.zvl" >"$dir/out" 2>&1 &
app=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Ход решения" | head -1)
[ -n "$win" ] || { echo "FAIL: the solution window did not appear"; cat "$dir/out"; exit 1; }
info() { xwininfo -id "$win" | sed -n "s/^ *$1: *//p"; }
wx=$(info "Absolute upper-left X"); wy=$(info "Absolute upper-left Y")
ww=$(info "Width"); wh=$(info "Height")

# The first step's tab is covered: a click on the cover gives its view the keys, and Ctrl+Tab
# goes on to «Карта Карно», the sixth tab.
xdotool mousemove $((wx + ww / 5)) $((wy + wh * 4 / 5)) click 1
for k in 1 2 3 4 5; do xdotool key ctrl+Tab; done
map() { grid=$(python3 "$here/map-cells.py" grid "$wx" "$wy" "$ww" "$wh") && [ -n "$grid" ]; }
within map || { fail "no Karnaugh map on the screen"; exit 1; }
set -- $grid
ground() { python3 "$here/map-cells.py" ground $grid "$@"; }
# Without the forms' groups and without crosses: every cell white.
[ "$(ground 0 2 5 7 8 10 13 14 15)" = "white white white white white white white white white" ] ||
    fail "practice: the map is not the function alone: $(ground 0 2 5 7 8 10 13 14 15)"

# A click on a cell gives the map the keys; Tab, Tab goes past the legend to «Обводить
# группы», Space ticks it. Then every 1 is outside the loops: crossed out on red.
centre() {  # set → "x y" of its cell; 4 variables: rows and columns in Gray order 00 01 11 10
    python3 -c "
import sys
l, t, c, s = float(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
o = [0, 1, 3, 2]
print(int(l + (o.index(s & 3) + 0.5 + float(sys.argv[5])) * c), int(t + (o.index(s >> 2) + 0.5 + float(sys.argv[6])) * c))
" $grid "$1" "${2:-0}" "${3:-0}"
}
away() { xdotool mousemove $((wx + 5)) $((wy + wh - 5)); }
xdotool mousemove $(centre 3) click 1
xdotool key Tab Tab space
away
drawn() { map && set -- $grid && [ "$(ground 0 2 5 7)" = "red red red red" ]; }
within drawn || fail "«Обводить группы» did not show the ones outside the loops: $(ground 0 2 5 7)"

# A drag: press on a cell, moves, release on another (set, then cells right and down).
drag() {
    xdotool mousemove $(centre "$1") mousedown 1
    xdotool mousemove $(centre "$1" $(($2 / 2)) $(($3 / 2)))
    xdotool mousemove $(centre "$1" "$2" "$3")
    xdotool mouseup 1
    away
}
shot=0
expect() {  # what, sets, grounds
    within "map && [ \"\$(ground $2)\" = \"$3\" ]" || fail "$1: cells $2 are $(ground $2), not $3"
    # ZVL_LOOP_SHOTS=<folder>: a picture of the screen after each step, to look at.
    shot=$((shot + 1))
    [ -z "${ZVL_LOOP_SHOTS:-}" ] || import -window root "$ZVL_LOOP_SHOTS/loops-$shot.png"
}
drag 5 1 1
expect "the square 5, 7, 13, 15" "5 7 13 15 0" "white white white white red"
# Past the map's left edge the loop goes on from the right edge: 0 and 2.
drag 0 -1 0
expect "0 and 2 across the edge" "0 2 8 10" "white white red red"
# Three in a row is refused: 8 stays outside any loop, the zero 9 is not taken.
drag 8 2 0
expect "the refused 8, 9, 11" "8 9 11" "red white white"
# The four corners: from 10 right and down, past both edges.
drag 10 1 1
expect "the corners 8, 10, 0, 2" "8 10" "white white"
# A loop that takes the zero 12: the zero crossed out.
drag 12 1 0
expect "12, 13 taking a zero" "12 13" "red white"
# The right button on 12 takes that loop away.
xdotool mousemove $(centre 12) click 3
away
expect "the loop taken away" "12 14" "white red"

kill $app 2>/dev/null
exit $status
