#!/bin/sh
# zvl --solve: the solution as text on standard output, exit 0; --output writes the document;
# bad input: one line on standard error, exit 2; an output that cannot be written: exit 1.
. "$(dirname "$0")/common.sh"

# The case-5 function: every line form of the DNF part.
out=$("$zvl" --solve "3: 0, 1, 2, 5-7") || fail "case 5: exit $?"
for line in "Сокращенная ДНФ: ¬x1·¬x2 ∨ ¬x1·¬x3 ∨ ¬x2·x3 ∨ x2·¬x3 ∨ x1·x3 ∨ x1·x2" \
            "ТДНФ 1: ¬x1·¬x2 ∨ x2·¬x3 ∨ x1·x3 — конъюнкций: 3, литералов: 6 — минимальная — в главном окне №2" \
            "ТДНФ 2: ¬x1·¬x3 ∨ ¬x2·x3 ∨ x1·x2 — конъюнкций: 3, литералов: 6 — минимальная — в главном окне №1" \
            "ТДНФ 5: ¬x1·¬x3 ∨ ¬x2·x3 ∨ x2·¬x3 ∨ x1·x3 — конъюнкций: 4, литералов: 8" \
            "Тупиковых ДНФ: 5" \
            "В главном окне №1: ¬x1·¬x3 ∨ ¬x2·x3 ∨ x1·x2 — ТДНФ 2" \
            "Минимальная ДНФ: ¬x1·¬x2 ∨ x2·¬x3 ∨ x1·x3" \
            "    группа 0: 00– (0, 1) *" \
            "Сокращенная КНФ: (¬x1 ∨ x2 ∨ x3)·(x1 ∨ ¬x2 ∨ ¬x3)" \
            "ТКНФ 1: (¬x1 ∨ x2 ∨ x3)·(x1 ∨ ¬x2 ∨ ¬x3) — дизъюнкций: 2, литералов: 6 — минимальная" \
            "Тупиковых КНФ: 1" \
            "Минимальная КНФ: (¬x1 ∨ x2 ∨ x3)·(x1 ∨ ¬x2 ∨ ¬x3)"; do
    printf '%s\n' "$out" | grep -qxF "$line" || fail "case 5: missing line: $line"
done
printf '%s\n' "$out" | grep -q "^Тупиковая ДНФ №" && fail "case 5: the old dead-end lines are still there"

# The 4-variable function whose box №2 holds a redundant conjunction.
out=$("$zvl" --solve "4: 0, 1, 6, 9, 11, 12, 13, 14, 1") || fail "4 variables: exit $?"
printf '%s\n' "$out" | grep -q "^В главном окне №2: .* — не тупиковая: лишняя ¬x2·¬x3·x4$" ||
    fail "box 2 is not named as holding ¬x2·¬x3·x4 in vain"
printf '%s\n' "$out" | grep -qF ": ¬x1·¬x2·¬x3 ∨ x2·x3·¬x4 ∨ x1·¬x2·x4 ∨ x1·¬x3·x4 ∨ x1·x2·¬x4 — конъюнкций: 5" ||
    fail "the dead-end DNF the boxes miss is not listed"

# The constant 1, don't-cares, more than 20 ones.
out=$("$zvl" --solve "2: 0-3") || fail "constant 1: exit $?"
for line in "Сокращенная ДНФ: 1" "Минимальная ДНФ: 1" "Минимальная КНФ: 1"; do
    printf '%s\n' "$out" | grep -qxF "$line" || fail "constant 1: missing line: $line"
done
out=$("$zvl" --solve "4: 1, 3, 5; d: 7, 9") || fail "don't-cares: exit $?"
printf '%s\n' "$out" | grep -qxF "Безразличные наборы: 7, 9" || fail "don't-cares not said"
printf '%s\n' "$out" | grep -q "^В главном окне" && fail "boxes shown for a function the grid cannot take"
"$zvl" --solve "6: 0-29" >/dev/null || fail "30 ones: exit $?"

# Errors: one line, exit 2.
for bad in "3: 0, 8" "3: 0-20" "9: 0, 1" "x: 0, 1" "0, 1, 2" "3: 1, zz" "3: 1; d: 1"; do
    err=$("$zvl" --solve "$bad" 2>&1 >/dev/null)
    code=$?
    [ $code -eq 2 ] || fail "'$bad': exit $code"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && [ -n "$err" ] || fail "'$bad': not one line: $err"
done
for args in "" "3:0,1 3:0,1" "3:0,1 --output" "3:0,1 --full --full" "3:0,1 --full --output" "3:0,1 --fulll" "3:0,1 --full"; do
    # shellcheck disable=SC2086
    err=$("$zvl" --solve $args 2>&1 >/dev/null)
    code=$?
    [ $code -eq 2 ] || fail "--solve $args: exit $code"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "--solve $args: not one line: $err"
    printf '%s\n' "$err" | grep -q -- "--help" || fail "--solve $args: does not point to --help"
done
err=$("$zvl" --bogus 2>&1 >/dev/null); code=$?
[ $code -eq 2 ] && [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "unknown option: exit $code: $err"

# Standard output that cannot be written.
if [ -w /dev/full ]; then
    "$zvl" --solve "3: 0, 1" >/dev/full 2>/dev/null; code=$?
    [ $code -eq 1 ] || fail "/dev/full: exit $code"
fi

# --output: the document, HTML and PDF; an unwritable file: exit 1, one line.
"$zvl" --solve "3: 0, 1, 2, 5-7" --output "$tmp/a.html" || fail "--output html: exit $?"
head -c 15 "$tmp/a.html" | grep -q "<!DOCTYPE html>" || fail "--output html: no doctype"
grep -q 'lang="ru"' "$tmp/a.html" || fail "--output html: no lang"
grep -q "Метод Петрика" "$tmp/a.html" || fail "--output html: no Petrick"
"$zvl" --solve "3: 0, 1, 2, 5-7" --output "$tmp/a.pdf" || fail "--output pdf: exit $?"
head -c 5 "$tmp/a.pdf" | grep -q "%PDF-" || fail "--output pdf: not a PDF"
err=$("$zvl" --solve "3: 0, 1" --output "$tmp/missing/a.html" 2>&1 >/dev/null); code=$?
[ $code -eq 1 ] && [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "unwritable --output: exit $code: $err"

"$zvl" --help | grep -q -- "--solve" || fail "--help does not say how to use --solve"

# A formula: read, said back fully parenthesised, solved; its errors name the place, exit 2.
out=$("$zvl" --solve "(x1 → x2) ⊕ x3") || fail "formula: exit $?"
printf '%s\n' "$out" | grep -qxF "Формула, как она прочитана: (x1 → x2) ⊕ x3" || fail "formula not said back"
printf '%s\n' "$out" | grep -qxF "Единицы: 0, 2, 5, 6" || fail "formula: wrong ones"
"$zvl" --solve "4: x1x2 -> !x3" --output "$tmp/f.html" && [ -s "$tmp/f.html" ] || fail "formula --output: exit $?"
# …and it opens with the formula's truth table: a column per subformula, then f, before the
# solution's steps; set numbers have none.
table=$(printf '%s\n' "$out" | sed -n '/^Таблица истинности:$/,/^Исходная СДНФ/p')
printf '%s\n' "$table" | grep -qx "№  x1  x2  x3  x1 → x2  f" || fail "formula: no truth table header: $table"
printf '%s\n' "$table" | grep -qx "5  1   0   1   0        1" || fail "formula: truth table row 5: $table"
[ "$(printf '%s\n' "$table" | grep -c '^[0-7]  [01]   [01]   [01]   ')" -eq 8 ] || fail "formula: not 8 rows: $table"
printf '%s\n' "$table" | grep -qxF "f = 0 на наборах 1, 3, 4, 7: по ним строится СКНФ." || fail "formula: zeros: $table"
"$zvl" --solve "3: 0, 2, 5, 6" | grep -q "Таблица истинности" && fail "set numbers: a truth table"
grep -q "Таблица истинности" "$tmp/f.html" || fail "formula --output: no truth table"
[ "$("$zvl" --solve "8: x1x8 ⊕ x4" | grep -c '^ *[0-9]\{1,3\}  [01]   [01]   ')" -eq 256 ] || fail "8 variables: not 256 rows"
for bad in "x1 ∨" "3: x1 → x4" "(x1 ∨ x2" "x1 ↑ x2 ∨ x3"; do
    err=$("$zvl" --solve "$bad" 2>&1 >/dev/null)
    code=$?
    [ $code -eq 2 ] || fail "'$bad': exit $code"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && printf '%s\n' "$err" | grep -q "^zvl: позиция" || fail "'$bad': $err"
done
"$zvl" --help | grep -q "конъюнкция, ⊕, ∨, →, ↔" || fail "--help does not give the precedence"
[ $status -eq 0 ] && echo "solve: ok"
exit $status
