#!/bin/sh
# zvl --check-steps: a line per step given, its label as written and ВЕРНО or ОШИБКА with every
# fault, the score last; exit 0 when every step is right, 1 when one is not, 2 when the steps
# cannot be read (the line and the position named) or the arguments are wrong; the file or
# standard input, read within bounds. Also --check naming every fault of an answer at once.
. "$(dirname "$0")/common.sh"
work=$tmp

# "4: 2, 3, 7, 8, 12; d: 0": step 1 gives 00–0, –000, 001–, 0–11, 1–00; step 2 nothing; the
# same five are the primes, 0–11 and 1–00 the core.
f="4: 2, 3, 7, 8, 12; d: 0"
cat >"$work/right.txt" <<'STEPS'
# a right solution, in any order
ДНФ
ядро: 1-00, 0–11
шаг 1: 00-0, -000, 001-, x1'x3x4, 1-00

простые: 00-0, -000, 001-, 0-11, 1-00   # the reduced DNF
шаг 2:
ответ: x1'x2'x3 + x1'x3x4 + x1x3'x4'
STEPS
out=$("$zvl" --check-steps "$f" "$work/right.txt" 2>"$work/err")
code=$?
expected='ядро: ВЕРНО
шаг 1: ВЕРНО
простые: ВЕРНО
шаг 2: ВЕРНО
ответ: ВЕРНО
Итого: верно 5 из 5'
[ "$code" -eq 0 ] || fail "right steps: exit $code: $out $(cat "$work/err")"
[ "$out" = "$expected" ] || fail "right steps: $out"
[ -s "$work/err" ] && fail "right steps: standard error: $(cat "$work/err")"

cat >"$work/wrong.txt" <<'STEPS'
Шаг 1: 001-, 0-11, 1-00, -000, 0-00, 001-
шаг 2: 0-1-
простые: 00-0, 001-, 0000, 1-00, -000, 0-11
ядро: 1-00, -000
ответ: x1'x3 + x1x3'x4'
STEPS
out=$("$zvl" --check-steps "$f" - <"$work/wrong.txt" 2>"$work/err")
code=$?
expected='Шаг 1: ОШИБКА: 0–00 не получается склеиванием: набор 4 — нуль; 001– записана повторно (6-й член списка, впервые — 1-й); не хватает 1 импликанты
шаг 2: ОШИБКА: 0–1– не получается склеиванием: набор 6 — нуль
простые: ОШИБКА: 0000 — не простая импликанта: можно вычеркнуть любой из литералов ¬x1, ¬x3
ядро: ОШИБКА: –000 не входит в ядро: её набор 8 (1000) покрывает и простая импликанта x1·¬x3·¬x4; в ядре не хватает простой импликанты, которая одна покрывает набор 7 (0111)
ответ: ОШИБКА: НЕ ИМПЛИКАНТА: 1-я конъюнкция ¬x1·x3 — не импликанта: на наборе 6 (0110) она равна 1, а функция равна 0
Итого: верно 0 из 5'
[ "$code" -eq 1 ] || fail "wrong steps: exit $code"
[ "$out" = "$expected" ] || fail "wrong steps: $out"
[ -s "$work/err" ] && fail "wrong steps: standard error: $(cat "$work/err")"

# The CNF side: zeros 1, 4, 5, 6, 9, 10, 11, 13, 14, 15; one step right, one wrong.
printf 'КНФ\r\nшаг 3: -1--, 1---\r\nответ: (x1 + x3)\r\n' >"$work/cnf.txt"
out=$("$zvl" --check-steps "$f" "$work/cnf.txt" 2>&1)
code=$?
[ "$code" -eq 1 ] || fail "cnf: exit $code: $out"
case "$out" in
    "шаг 3: ОШИБКА: –1–– не получается склеиванием: набор 7 — единица; 1––– не получается склеиванием: набор 8 — единица
ответ: ОШИБКА: НЕ РАВНА: "*"Итого: верно 0 из 2") ;;
    *) fail "cnf: $out" ;;
esac

# Unreadable steps: exit 2, one line on standard error with the line and the position.
while IFS='|' read -r text where; do
    printf '%b' "$text" >"$work/bad.txt"
    out=$("$zvl" --check-steps "$f" "$work/bad.txt" 2>"$work/err")
    code=$?
    [ "$code" -eq 2 ] || fail "'$text': exit $code"
    [ -z "$out" ] || fail "'$text': printed $out"
    grep -q "^zvl: --check-steps: в файле «.*bad.txt»: $where" "$work/err" || fail "'$text': $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "'$text': not one line: $(cat "$work/err")"
done <<'EOF2'
шаг 1: 0-0\n|строка 1, позиция 8: в кубе 3 знака, а переменных 4
\n\nпростые: 0000, x1 + x2|строка 3, позиция 16: ожидается одна конъюнкция
петрик: 0000|строка 1, позиция 1: неизвестное название шага «петрик»
ответ: x1 ∨|строка 1, позиция 12: 
шаг 1: 0000\nшаг 1: 0001|строка 2, позиция 1: «шаг 1» уже есть в строке 1
шаг 1: 0000\nКНФ|строка 2, позиция 1: «ДНФ» или «КНФ» пишется один раз
ядро 0000|строка 1, позиция 1: нет двоеточия
EOF2

# Long steps (a line of 20,000 cubes each, repeats among them): every fault named, a line a step.
awk 'BEGIN { srand(3); for (s = 0; s < 3; ++s) { printf "%s", (s == 0 ? "шаг 2: " : s == 1 ? "простые: " : "ядро: ");
      for (i = 0; i < 20000; ++i) { c = ""; for (k = 0; k < 8; ++k) c = c substr("01-", int(rand() * 3) + 1, 1);
      printf "%s%s", (i ? ", " : ""), c } printf "\n" } }' >"$work/long.txt"
out=$("$zvl" --check-steps "8: 0-99" "$work/long.txt" 2>"$work/err")
code=$?
[ "$code" -eq 1 ] || fail "long steps: exit $code $(cat "$work/err")"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 4 ] || fail "long steps: not four lines"
[ "$(printf '%s\n' "$out" | grep -c 'записана повторно')" -eq 3 ] || fail "long steps: repeats not named"

# No step at all: said so, no score, exit 2.
printf '# nothing\n\n' >"$work/empty.txt"
out=$("$zvl" --check-steps "$f" "$work/empty.txt" 2>"$work/err")
[ $? -eq 2 ] || fail "no steps: exit"
[ -z "$out" ] || fail "no steps: $out"
grep -q "нет ни одного шага" "$work/err" || fail "no steps: $(cat "$work/err")"

# Bounded: a line without end (/dev/zero) and a missing file end with exit 2.
"$zvl" --check-steps "$f" /dev/zero >/dev/null 2>"$work/err"
[ $? -eq 2 ] || fail "/dev/zero: exit"
grep -q "длиннее 256 КиБ" "$work/err" || fail "/dev/zero: $(cat "$work/err")"
"$zvl" --check-steps "$f" "$work/none.txt" >/dev/null 2>"$work/err"
[ $? -eq 2 ] || fail "missing file: exit"
grep -q "не удалось прочитать файл" "$work/err" || fail "missing file: $(cat "$work/err")"
# The arguments: the file missing, an option of another command, a bad function.
"$zvl" --check-steps "$f" >/dev/null 2>&1; [ $? -eq 2 ] || fail "no file: exit"
"$zvl" --check-steps "$f" "$work/right.txt" --output x.pdf >/dev/null 2>&1; [ $? -eq 2 ] || fail "--output: exit"
"$zvl" --check-steps=9: "$work/right.txt" >/dev/null 2>&1; [ $? -eq 2 ] || fail "bad function: exit"
"$zvl" --help | grep -q -- "--check-steps" || fail "--help does not name --check-steps"

# --check names every fault at once: the two non-implicants and the five ones left out.
out=$("$zvl" --check "4: 0-2, 5-10, 14" "x1'x4 + x2x3")
code=$?
[ "$code" -eq 1 ] || fail "--check all faults: exit $code"
[ "$out" = "НЕ ИМПЛИКАНТА: 1-я конъюнкция ¬x1·x4 — не импликанта: на наборе 3 (0011) она равна 1, а функция равна 0; 2-я конъюнкция x2·x3 — не импликанта: на наборе 15 (1111) она равна 1, а функция равна 0; на наборе 0 (0000) функция равна 1, а ответ равен 0 (всего таких наборов 5: 0, 2, 8, 9, 10)" ] ||
    fail "--check all faults: $out"
exit $status
