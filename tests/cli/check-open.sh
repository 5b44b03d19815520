#!/bin/sh
# zvl --open FILE: a file that cannot be read or is not a function's file is exit 2 with one
# line naming the file (and the line at fault) on standard error, before any window; --open
# is refused twice and with a command.
export LC_ALL=C.UTF-8
. "$(dirname "$0")/common.sh"
cd "$tmp" || exit 1
printf '# zvl\nфункция: 4: 1, 3; d: 7x\n' >broken.zvl
printf 'функция: 3: 1\n' >good.zvl
mkfifo fifo
# No display: a good file gets as far as the window, a bad one never does.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# arguments | status | what the one line says
while IFS='|' read -r args want says; do
    [ -n "$args" ] || continue
    set -f
    # shellcheck disable=SC2086
    "$zvl" $args >out 2>err
    got=$?
    set +f
    [ "$got" = "$want" ] || fail "$args: exit $got, not $want: $(cat err)"
    [ "$(wc -l <err)" = 1 ] || fail "$args: not one line on standard error: $(cat err)"
    [ ! -s out ] || fail "$args: standard output: $(cat out)"
    grep -qF -- "$says" err || fail "$args: '$(cat err)' does not say '$says'"
done <<'TABLE'
--open missing.zvl|2|zvl: файл «missing.zvl» не открыть: нет такого файла или папки
--open fifo|2|zvl: файл «fifo» — не обычный файл
--open=missing.zvl|2|«missing.zvl» не открыть
--open .|2|это папка
--open broken.zvl|2|zvl: файл «broken.zvl», строка 2, позиция 22: безразличные наборы: непонятная запись «7x»
--open good.zvl --open good.zvl|2|параметр --open задан дважды
--solve 3:1 --open good.zvl|2|--solve: параметр --open бывает только без команды
--open|2|после --open ожидается значение
--open good.zvl|1|окно не открыть: нет дисплея
TABLE
exit $status
