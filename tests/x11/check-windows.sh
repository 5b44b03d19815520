#!/bin/sh
# The program under a real X server with a window manager (Xvfb + openbox), driven with
# xdotool and wmctrl: what the window system gets for titles, hints and transience, the
# closing rules, and the exit status.
#   check-windows.sh <zvl executable>
set -u
zvl=$1
fail() { echo "FAIL: $*"; status=1; }
status=0

. "$(dirname "$0")/session.sh"

"$zvl" >"$dir/out" 2>&1 &
app=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name "^Минимизация логических функций" | head -1)
[ -n "$main" ] || { echo "FAIL: the main window did not appear"; cat "$dir/out"; exit 1; }
sleep 0.5

prop() { xprop -id "$1" "$2" | sed 's/^[^=]*= //'; }
[ "$(prop "$main" _NET_WM_NAME)" = '"Минимизация логических функций методом Квайна - Мак-Класки"' ] ||
    fail "main window title: $(prop "$main" _NET_WM_NAME)"

# "О программе": the second tool button.
xdotool mousemove --window "$main" 58 21 click 1
about=$(timeout 10 xdotool search --sync --onlyvisible --name "^О программе" | head -1)
[ -n "$about" ] || { fail "the About window did not appear"; exit 1; }
sleep 0.5
[ "$(prop "$about" _NET_WM_NAME)" = '"О программе"' ] || fail "About title: $(prop "$about" _NET_WM_NAME)"
xprop -id "$about" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$main")" ||
    fail "About not transient for the main window: $(xprop -id "$about" WM_TRANSIENT_FOR)"
hints=$(xprop -id "$about" WM_NORMAL_HINTS)
echo "$hints" | grep -q "minimum size: 295 by 279" && echo "$hints" | grep -q "maximum size: 295 by 279" ||
    fail "About size not fixed: $hints"
# Motif hints: functions and decorations without minimise and maximise.
mwm=$(prop "$about" _MOTIF_WM_HINTS)
funcs=$(echo "$mwm" | cut -d, -f2)
decor=$(echo "$mwm" | cut -d, -f3)
[ $((funcs & 0x19)) -eq 0 ] && [ $((funcs & 0x20)) -ne 0 ] || fail "About functions: $mwm"
[ $((decor & 0x61)) -eq 0 ] || fail "About decorations: $mwm"

# Close requests on the disabled main window are ignored.
wmctrl -i -c "$main"
sleep 0.7
kill -0 $app 2>/dev/null || { fail "the program ended on a close request while the About window was open"; exit 1; }
xdotool search --onlyvisible --name "^Минимизация логических функций" >/dev/null || fail "the main window went away"

# A click on the disabled main window leaves the About window above it.
xdotool mousemove --window "$main" 300 300 click 1
sleep 0.5
stack=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //')
top=$(echo "$stack" | tr ',' '\n' | tail -1 | tr -d ' ')
[ "$((top))" -eq "$about" ] || fail "the About window is not on top after a click on the main window: $stack"

# Minimising it (openbox offers that for every window) does not take it away.
xdotool windowminimize "$about"
sleep 0.3
within 'xprop -id "$about" WM_STATE | grep -q "window state: Normal"' ||
    fail "the About window stayed minimised: $(xprop -id "$about" WM_STATE)"
xdotool windowactivate --sync "$about" 2>/dev/null
sleep 0.3

# Return on the focused "ОК" closes it; the main window is enabled again.
xdotool key Return
within '! xdotool search --onlyvisible --name "^О программе" >/dev/null 2>&1' ||
    fail "Return on ОК did not close the About window"

# With «Ход решения» open, About stays in front of every window of the program and takes
# the input, also when the solution window is activated as a task bar does; closing About
# gives the other windows back.
top() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //' | tr ',' '\n' | tail -1 | tr -d ' '; }
active() { xdotool getactivewindow 2>/dev/null; }
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key F9
sleep 0.5
xdotool mousemove --window "$main" $((552 + 20)) 21 click 1  # the tool button «Ход решения»
solution=$(timeout 10 xdotool search --sync --onlyvisible --name "^Ход решения" | head -1)
if [ -z "$solution" ]; then
    fail "the solution window did not appear"
else
    xdotool windowactivate --sync "$main" 2>/dev/null
    xdotool key F1
    about=$(timeout 10 xdotool search --sync --onlyvisible --name "^О программе" | head -1)
    [ -n "$about" ] || fail "F1 did not open the About window"
    xdotool mousemove --window "$solution" 200 200 click 1
    sleep 0.5
    within '[ "$(($(top)))" -eq "$about" ] && [ "$(active)" = "$about" ]' ||
        fail "a click on the solution window took the About window's place: top $(top), active $(active)"
    wmctrl -i -a "$solution"
    sleep 0.5
    within '[ "$(($(top)))" -eq "$about" ] && [ "$(active)" = "$about" ]' ||
        fail "the solution window, activated, came in front of the About window: top $(top), active $(active)"
    xdotool key Return
    within '! xdotool search --onlyvisible --name "^О программе" >/dev/null 2>&1' ||
        fail "Return did not close the About window"
    wmctrl -i -a "$solution"
    within '[ "$(active)" = "$solution" ]' || fail "the solution window takes no input after About closed"
    wmctrl -i -c "$solution"
    within '! xdotool search --onlyvisible --name "^Ход решения" >/dev/null 2>&1' ||
        fail "the solution window did not close"
fi

# Ctrl+S saves the grid's function through the save dialog; Ctrl+Shift+O asks for one to open.
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key ctrl+s
save=$(timeout 10 xdotool search --sync --onlyvisible --name "^Сохранить функцию" | head -1)
if [ -z "$save" ]; then
    fail "Ctrl+S did not open the save dialog"
else
    xdotool key ctrl+a
    xdotool type "$dir/saved"
    xdotool key Return
    within '[ -s "$dir/saved.zvl" ]' || fail "the function was not saved as saved.zvl"
    grep -qx "функция: 2: 3, 3" "$dir/saved.zvl" 2>/dev/null || fail "saved: $(cat "$dir/saved.zvl" 2>&1)"
fi
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key ctrl+shift+o
within 'xdotool search --onlyvisible --name "^Открыть функцию" >/dev/null 2>&1' ||
    fail "Ctrl+Shift+O did not open the open dialog"
xdotool key Escape
within '! xdotool search --onlyvisible --name "^Открыть функцию" >/dev/null 2>&1' ||
    fail "Escape did not close the open dialog"

# «Ввести функцию» (Ctrl+O) by real clicks: a cell of the Karnaugh map, then a value of the
# truth table; ОК puts the function into the grid, and Ctrl+S saves what the grid holds. The
# grid of the start has no negated literal, so the dialog opens with nothing typed: the
# constant 0 of two variables, and each click makes one set 1. The
# places are those of the dialog's layout (ui/entry/ValueViews.cpp): both views have their
# top-left corner at (22, 219) in the dialog with this server's fonts; in the table the value
# of set s is at x 30 + 14·2 … +26, rows of 18 px below a 20 px head; in the map of two
# variables the cell of set 0 is at (30, 36), 28 px square; the tab «Карта Карно» is the second
# one, at (218, 197); ОК is the left one of the two buttons at the bottom right.
origin() { xwininfo -id "$1" | sed -n "s/^ *Absolute upper-left $2: *//p"; }
size() { xwininfo -id "$1" | sed -n "s/^ *$2: *//p"; }
click() { xdotool mousemove "$(($(origin "$1" X) + $2))" "$(($(origin "$1" Y) + $3))" click 1; }
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key ctrl+o
entry=$(timeout 10 xdotool search --sync --onlyvisible --name "^Ввод функции" | head -1)
if [ -z "$entry" ]; then
    fail "Ctrl+O did not open «Ввод функции»"
else
    within 'xprop -id "$entry" WM_STATE | grep -q "window state: Normal"' ||
        fail "«Ввод функции» is not in the normal state: $(xprop -id "$entry" WM_STATE)"
    w=$(size "$entry" Width)
    h=$(size "$entry" Height)
    click "$entry" 218 197                                 # the tab «Карта Карно»
    click "$entry" $((22 + 30 + 14)) $((219 + 36 + 14))    # the map: set 0 → 1
    click "$entry" 100 197                                 # the tab «Таблица истинности»
    click "$entry" $((22 + 30 + 28 + 13)) $((219 + 20 + 18 + 9))  # the table: set 1 → 1
    click "$entry" $((w - 138)) $((h - 24))                # ОК
    within '! xdotool search --onlyvisible --name "^Ввод функции" >/dev/null 2>&1' ||
        fail "ОК did not close «Ввод функции» (the dialog is ${w}×${h}; the places above are for 759×631)"
    xdotool windowactivate --sync "$main" 2>/dev/null
    xdotool key ctrl+s
    if ! timeout 10 xdotool search --sync --onlyvisible --name "^Сохранить функцию" >/dev/null; then
        fail "Ctrl+S did not open the save dialog after «Ввод функции»"
    else
        xdotool key ctrl+a
        xdotool type "$dir/entered"
        xdotool key Return
        within '[ -s "$dir/entered.zvl" ]' || fail "the entered function was not saved as entered.zvl"
        grep -qx "функция: 2: 0, 1" "$dir/entered.zvl" 2>/dev/null ||
            fail "the clicks in «Ввод функции» gave: $(cat "$dir/entered.zvl" 2>&1) (the dialog is ${w}×${h})"
    fi
fi

# Now the close box ends the program with exit status 0.
wmctrl -i -c "$main"
i=0
while kill -0 $app 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
if kill -0 $app 2>/dev/null; then
    fail "the program did not end when its window was closed"
else
    wait $app
    code=$?
    [ $code -eq 0 ] || { fail "exit status $code"; cat "$dir/out"; }
fi
app=""

# --open with a function the grid cannot hold: «Ход решения» opens with it beside the window.
printf 'функция: 4: 1, 3; d: 7\n' >"$dir/dc.zvl"
"$zvl" --open "$dir/dc.zvl" >"$dir/out" 2>&1 &
app=$!
timeout 20 xdotool search --sync --onlyvisible --name "^Ход решения" >/dev/null ||
    fail "--open did not show the function in «Ход решения»"
kill $app 2>/dev/null
wait $app 2>/dev/null
app=""
[ $status -eq 0 ] && echo "x11 windows: all checks passed"
exit $status
