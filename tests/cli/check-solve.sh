#!/bin/sh
# zvl --solve: the solution as text on standard output, exit 0; bad input: one line on
# standard error, exit 2; --help.
set -u
zvl=$1
status=0
fail() { echo "FAIL: $*"; status=1; }

out=$("$zvl" --solve "3: 0, 1, 2, 5-7") || fail "case 5: exit $?"
for line in "Сокращенная ДНФ: ¬x1·¬x2 ∨ ¬x1·¬x3 ∨ ¬x2·x3 ∨ x2·¬x3 ∨ x1·x3 ∨ x1·x2" \
            "Тупиковая ДНФ №1: ¬x1·¬x3 ∨ ¬x2·x3 ∨ x1·x2 — минимальная" \
            "Минимальная ДНФ: ¬x1·¬x3 ∨ ¬x2·x3 ∨ x1·x2"; do
    printf '%s\n' "$out" | grep -qxF "$line" || fail "missing line: $line"
done
out=$("$zvl" --solve "2: 3 3 0") || fail "repeat: exit $?"
printf '%s\n' "$out" | grep -q "повтор" || fail "a repeated set is not marked"

for bad in "3: 0, 8" "3: 5" "3: 0-20" "9: 0, 1" "x: 0, 1" "0, 1, 2" "3: 1, zz"; do
    err=$("$zvl" --solve "$bad" 2>&1 >/dev/null)
    code=$?
    [ $code -eq 2 ] || fail "'$bad': exit $code"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && [ -n "$err" ] || fail "'$bad': not one line: $err"
done
"$zvl" --solve 2>/dev/null; [ $? -eq 2 ] || fail "--solve without its argument"
"$zvl" --help | grep -q -- "--solve" || fail "--help does not say how to use --solve"
[ $status -eq 0 ] && echo "solve: ok"
exit $status
