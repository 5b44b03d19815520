#!/bin/sh
# zvl --solve-system: a system minimised together as text on standard output, exit 0; the
# result lines exactly; --output writes the text or the document; functions of different
# variable counts, a function that does not read, too few or too many: one line naming the
# function, exit 2.
. "$(dirname "$0")/common.sh"

# x1x2x3 serves f1 and f2: 8 literals together, 11 alone.
out=$("$zvl" --solve-system "3: 1, 7" "3: 7" "3: 6, 7") || fail "three outputs: exit $?"
expected="Минимальная система ДНФ: конъюнкций: 3, литералов: 8
  f1 = ¬x1·¬x2·x3 ∨ x1·x2·x3
  f2 = x1·x2·x3
  f3 = x1·x2"
printf '%s\n' "$out" | grep -A3 -xF "Минимальная система ДНФ: конъюнкций: 3, литералов: 8" | head -4 >"$tmp/dnf"
[ "$(cat "$tmp/dnf")" = "$expected" ] || fail "the DNF system's lines: $(cat "$tmp/dnf")"
for line in "  Общие конъюнкции: x1·x2·x3 — {f1, f2}" \
            "  3 111 (7) {f1, f2, f3}" \
            "  P1 11– x1·x2      {f3}         простая импликанта f3" \
            "  f3: 6: P1 (ядро)" \
            "Система КНФ:"; do
    printf '%s\n' "$out" | grep -qxF -- "$line" || fail "missing line: $line"
done
printf '%s\n' "$out" | grep -q "^Минимальная система КНФ: дизъюнкций: [0-9]*, литералов: [0-9]*$" ||
    fail "no CNF heading line"
[ "$(printf '%s\n' "$out" | grep -c '^  f[1-3] = ')" -ge 6 ] || fail "not a line per output on both sides"

# Any way a function is entered: a truth column, a formula, the course's notation.
"$zvl" --solve-system "3: 01010101" "x1 ⊕ x2 ⊕ x3" "3: Σ(1, 2) + d(7)" >"$tmp/mixed" || fail "mixed entries: exit $?"
grep -q "^  f2 = " "$tmp/mixed" || fail "mixed entries: no f2 line"

# Faults: exit 2, one line naming the function.
check_refused() {
    what=$1
    pattern=$2
    shift 2
    "$zvl" "$@" >"$tmp/out" 2>"$tmp/err"
    code=$?
    [ "$code" = 2 ] || fail "$what: exit $code, not 2"
    [ "$(wc -l <"$tmp/err")" = 1 ] || fail "$what: not one line: $(cat "$tmp/err")"
    grep -qF -- "$pattern" "$tmp/err" || fail "$what: message $(cat "$tmp/err")"
    [ -s "$tmp/out" ] && fail "$what: printed on standard output"
}
check_refused "variable counts" "zvl: --solve-system: f3 — функция 4 переменных, а у системы их 3" \
    --solve-system "3: 1" "3: 2" "4: 3"
check_refused "a bad function" "zvl: --solve-system: f2: " --solve-system "3: 1" "3: 9"
check_refused "one function" "ожидаются от 2 до 16 функций" --solve-system "3: 1"
set -- --solve-system
i=0
while [ $i -lt 17 ]; do set -- "$@" "3: $((i % 8))"; i=$((i + 1)); done
check_refused "17 functions" "в системе 17 функций, а бывает от 2 до 16" "$@"
check_refused "--full without --output" "--solve-system: --full бывает только с --output" \
    --solve-system "3: 1" "3: 2" --full
check_refused "an unknown suffix" "«$tmp/x.doc» — ожидается имя с расширением .pdf, .html, .htm или .txt" \
    --solve-system "3: 1" "3: 2" --output "$tmp/x.doc"
grep -q "LaTeX" "$tmp/err" && fail "an unknown suffix: LaTeX offered: $(cat "$tmp/err")"
check_refused "a LaTeX file" "--solve-system: файл «$tmp/x.tex» — система пишется в .pdf, .html, .htm или .txt" \
    --solve-system "3: 1" "3: 2" --output "$tmp/x.tex"
[ -e "$tmp/x.tex" ] && fail "a LaTeX file: written"

# 16 functions of 8 variables: proven.
set -- --solve-system
i=0
while [ $i -lt 16 ]; do set -- "$@" "8: $((i * 7))-$((i * 7 + 60)), $((200 - i))"; i=$((i + 1)); done
"$zvl" "$@" >"$tmp/big" || fail "16 outputs of 8 variables: exit $?"
grep -q "^Минимальная система ДНФ: " "$tmp/big" || fail "16 outputs of 8 variables: not proven"

# The documents.
"$zvl" --solve-system "4: 1, 3, 5, 7, 9; d: 15" "4: 3, 7, 11, 12, 13" "4: 0-3, 7" --output "$tmp/s.txt" ||
    fail "text file: exit $?"
grep -qxF "Минимальная система ДНФ: конъюнкций: 6, литералов: 16" "$tmp/s.txt" || fail "text file: no result line"
"$zvl" --solve-system "4: 1, 3, 5, 7, 9; d: 15" "4: 3, 7, 11, 12, 13" "4: 0-3, 7" --output "$tmp/s.html" ||
    fail "HTML file: exit $?"
grep -qF "одинаковые конъюнкции разных функций здесь считаются каждый раз" "$tmp/s.html" || fail "HTML file: the DNF's comparison"
grep -qF "одинаковые дизъюнкции разных функций здесь считаются каждый раз" "$tmp/s.html" || fail "HTML file: the CNF's comparison"
"$zvl" --solve-system "4: 1, 3, 5, 7, 9; d: 15" "4: 3, 7, 11, 12, 13" "4: 0-3, 7" --output "$tmp/s.html" ||
    fail "HTML: exit $?"
grep -q "Минимальная система ДНФ: конъюнкций: 6, литералов: 16" "$tmp/s.html" || fail "HTML: no result line"
[ "$(grep -o '<svg[^>]*aria-label="Карта Карно' "$tmp/s.html" | wc -l)" = 6 ] ||
    fail "HTML: not six maps (three outputs, two sides)"
[ "$(grep -o '<svg[^>]*aria-label="Схема системы в базисе' "$tmp/s.html" | wc -l)" = 4 ] ||
    fail "HTML: not four circuits (И, ИЛИ, НЕ and И-НЕ of the DNF, И, ИЛИ, НЕ and ИЛИ-НЕ of the CNF)"
# The system's circuits in the text: the gate lines, the outputs f1 … f3, the summary counting them.
awk '
    /^Схема системы в базисе / { n++; gates = 0; inputs = 0; outs = 0; net = 0 }
    n && /^Схема:$/ { net = 1; next }
    net && /^  Э[0-9]+ = (И|ИЛИ|НЕ|И-НЕ|ИЛИ-НЕ)\(/ { gates++; inputs += gsub(/, /, ", ") + 1; next }
    net && /^  f[0-9]+ = / { outs++; next }
    net && /^Элементов: / {
        if ($0 != "Элементов: " gates ", входов: " inputs || outs != 3) bad = bad " " n
        net = 0; checked++
    }
    END { if (checked != 4 || bad != "") { print "circuits checked " checked ", wrong:" bad; exit 1 } }
' "$tmp/s.txt" || fail "text file: the system's circuits"
grep -qxF "Общие элементы нескольких функций: Э6 — f2, f3." "$tmp/s.txt" || fail "text file: the shared gate"
"$zvl" --solve-system "4: 1, 3, 5, 7, 9; d: 15" "4: 3, 7, 11, 12, 13" "4: 0-3, 7" --output "$tmp/s.pdf" --full ||
    fail "PDF: exit $?"
[ "$(head -c 4 "$tmp/s.pdf")" = "%PDF" ] || fail "PDF: not a PDF"

"$zvl" --help | grep -q -- "--solve-system" || fail "--help does not name --solve-system"
exit $status
