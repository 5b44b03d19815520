# Sourced by the X11 checks: a folder of this run only ($dir, also the runtime folder and the
# program's settings), a real X server (Xvfb) with a window manager (openbox) on a display of
# its own, all of it (and the program, once $app is set) ended on exit; `within CONDITION`
# polls the condition for up to 5 seconds.
dir=$(mktemp -d)
chmod 700 "$dir"
export XDG_RUNTIME_DIR="$dir"
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$dir/config"  # the program's settings, of this run only
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
xvfb=$!
i=0
while [ ! -s "$dir/display" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
export DISPLAY=":$(cat "$dir/display")"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
app=""
cleanup() { kill $app $wm $xvfb 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
sleep 1

within() { i=0; while [ $i -lt 50 ]; do eval "$1" && return 0; sleep 0.1; i=$((i + 1)); done; return 1; }
