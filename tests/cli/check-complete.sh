#!/bin/sh
# zvl --complete: Post's table, the verdict and the basis on standard output, exit 0 whether the
# set is complete or not; a function that does not read: one line on standard error, exit 2.
# zvl --solve ends with the section «Свойства функции».
. "$(dirname "$0")/common.sh"

# check "F1|F2|…" LINE…: zvl --complete F1 F2 … exits 0 and prints every LINE whole.
check() {
    functions=$1
    shift
    out=$(IFS='|'; set -f; "$zvl" --complete $functions) || { fail "--complete $functions: exit $?"; return; }
    for line in "$@"; do
        printf '%s\n' "$out" | grep -qxF -- "$line" || fail "--complete $functions: missing line: $line"
    done
}

check "x1 → x2|2: константа 0" \
    "      T0  T1  S  M  L  Функция" \
    "  f1  –   +   –  –  –  x1 → x2" \
    "  f2  +   –   –  +  +  2: константа 0" \
    "Система полна" \
    "Базис (наименьшая полная подсистема): f1, f2"
check "x1x2|x1 ∨ x2" \
    "Система не полна: все функции лежат в классе T0"
check "x1 ⊕ x2|2: 0-3" \
    "  f1  +   –   –  –  +  x1 ⊕ x2" \
    "Система не полна: все функции лежат в классе L"
check "(x1 ↑ x2)" \
    "  f1  –   –   –  –  –  x1 ↑ x2" \
    "Система полна" \
    "Базис (наименьшая полная подсистема): f1"
check "x1x2|x1 ∨ x2|¬x1|(x1 ↓ x2)" \
    "Система полна" \
    "Базис (наименьшая полная подсистема): f4"
check "x1x2 ∨ x1x3 ∨ x2x3|¬x1" \
    "Система не полна: все функции лежат в классе S"
# Set numbers with don't-cares: completed with zeros, and said.
check "3: 1, 2; d: 0, 7" \
    "У f1 есть безразличные наборы: её классы найдены для доопределения f = 0 на них." \
    "  f1  +   –   –  –  –  3: 1, 2; d: 0, 7"
# --complete=F and a function after --.
out=$("$zvl" --complete="x1 → x2" -- "2: константа 0") || fail "--complete=…: exit $?"
printf '%s\n' "$out" | grep -qxF "Система полна" || fail "--complete= and --: not complete"

# A bad function anywhere: one line naming it, exit 2, nothing on standard output.
for bad in "3: 0, 9" "x1 →" "9: 1"; do
    for args in "$bad" "x1 → x2|$bad"; do
        out=$(IFS='|'; set -f; "$zvl" --complete $args 2>"$tmp/err" || echo "exit $?")
        err=$(cat "$tmp/err")
        [ "$out" = "exit 2" ] || fail "--complete '$args': $out"
        [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && [ -n "$err" ] || fail "--complete '$args': not one line: $err"
    done
done
err=$("$zvl" --complete 2>&1 >/dev/null); code=$?
[ $code -eq 2 ] || fail "--complete without a function: exit $code"
"$zvl" --complete "x1" --output a.pdf >/dev/null 2>&1; code=$?
[ $code -eq 2 ] || fail "--complete --output: exit $code"
"$zvl" --help | grep -q -- "--complete" || fail "--help does not say --complete"

# --solve: the properties after the solution, the interface lines.
out=$("$zvl" --solve "x1 → x2") || fail "--solve: exit $?"
for line in "Свойства функции:" "Полином Жегалкина: 1 ⊕ x1 ⊕ x1·x2" "T0: нет — f(0,…,0) = 1" "T1: да" \
            "S: нет — f(0,0) = f(1,1) = 1" "M: нет — (0,0) ≤ (1,0), но f(0,0) = 1, f(1,0) = 0" \
            "L: нет — в полиноме есть член x1·x2" "Двойственная функция f*: единицы 1"; do
    printf '%s\n' "$out" | grep -qxF "$line" || fail "--solve: missing line: $line"
done
[ "$(printf '%s\n' "$out" | grep -c '^Полином Жегалкина: ')" -eq 1 ] || fail "--solve: not one polynomial line"
printf '%s\n' "$out" | tail -n 1 | grep -q "^f не самодвойственна" || fail "--solve: the properties do not end the text"
out=$("$zvl" --solve "3: константа 0") || fail "--solve constant: exit $?"
printf '%s\n' "$out" | grep -qxF "Полином Жегалкина: 0" || fail "constant 0: no polynomial 0"
exit $status
