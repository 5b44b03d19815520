#!/bin/sh
# zvl --check: one verdict line, exit 0 for ВЕРНО, 1 for another verdict, 2 for a function or
# an answer that cannot be read; --check-file: a verdict per answer in order and a summary;
# --exercises: the same seed gives the same sheet (HTML, text and PDF), and every minimal DNF
# and CNF of the key passes --check; sheets made to order (--unique, --literals, --variants,
# --title) hold what was asked, each variant with its own key, and what cannot be made fails
# with one line and no file.
. "$(dirname "$0")/common.sh"
work=$tmp

f="3: 0, 1, 2, 5-7"
# answer | exit | the line's beginning
while IFS='|' read -r answer code start; do
    out=$("$zvl" --check "$f" "$answer" 2>"$work/err")
    got=$?
    [ "$got" -eq "$code" ] || fail "--check '$answer': exit $got, expected $code"
    case "$out" in
        "$start"*) ;;
        *) fail "--check '$answer': '$out' does not start with '$start'" ;;
    esac
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "--check '$answer': not one line: $out"
    [ -s "$work/err" ] && fail "--check '$answer': standard error: $(cat "$work/err")"
done <<'EOF'
¬x1¬x3 ∨ ¬x2x3 ∨ x1x2|0|ВЕРНО: это минимальная ДНФ (литералов: 6) — ТДНФ
(x1 + x2' + x3')(x1' + x2 + x3)|0|ВЕРНО: это минимальная КНФ (литералов: 6)
¬x1 ∨ x1x2|1|НЕ ИМПЛИКАНТА: 1-я конъюнкция ¬x1 — не импликанта: на наборе 3 (011)
(x1 ∨ ¬x2)(¬x1 ∨ x2 ∨ x3)|1|НЕ ИМПЛИЦЕНТА: 1-я дизъюнкция (x1 ∨ ¬x2)
¬x1¬x3 ∨ ¬x2x3|1|НЕ РАВНА: на наборе 6 (110)
¬x1¬x2¬x3 ∨ ¬x1¬x3 ∨ ¬x2x3 ∨ x1x2|1|НЕ ПРОСТАЯ: 1-я конъюнкция
¬x1¬x3 ∨ ¬x2x3 ∨ x1x2 ∨ x1x3|1|ЛИШНЯЯ: 4-я конъюнкция x1·x3
¬x1¬x2 ∨ ¬x1¬x3 ∨ ¬x2x3 ∨ x2¬x3 ∨ x1x3 ∨ x1x2|1|ЛИШНЯЯ: это сокращённая ДНФ: все простые импликанты; 1-я конъюнкция
¬x1¬x3 ∨ ¬x2x3 ∨ x2¬x3 ∨ x1x3|1|НЕ МИНИМАЛЬНАЯ: это тупиковая ДНФ (ТДНФ
x1 ∨|2|ОШИБКА ЗАПИСИ: позиция 5: 
x1 ∨ x4|2|ОШИБКА ЗАПИСИ: позиция 6: переменной x4 нет
EOF
# Don't-cares in the function.
"$zvl" --check "3: 1, 3; d: 5, 7" "x3" >/dev/null || fail "--check with don't-cares"
# A function that cannot be read, or the wrong arguments: one line on standard error, exit 2.
for args in "3: 0, 8|x1" "9: 0|x1" "3 0 1|x1"; do
    func=${args%|*}
    out=$("$zvl" --check "$func" "${args#*|}" 2>"$work/err")
    code=$?
    [ $code -eq 2 ] || fail "--check '$func': exit $code"
    [ -z "$out" ] || fail "--check '$func': printed $out"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "--check '$func': not one line on standard error"
done
"$zvl" --check "$f" 2>/dev/null; [ $? -eq 2 ] || fail "--check without the answer"
"$zvl" --check "$f" "x1" "x2" 2>/dev/null; [ $? -eq 2 ] || fail "--check with two answers"

# --check-file: names kept, order kept, CRLF, blank lines and «#» comments taken in stride; a
# first line that is no answer is a heading and said so; the score last; exit 0 only when every
# answer is right.
# file (\t, \n as printf reads them) | exit | the lines printed (verdicts without evidence), | between
while IFS='|' read -r text code lines; do
    printf "$text" >"$work/answers.txt"
    out=$("$zvl" --check-file "$f" "$work/answers.txt" 2>"$work/err" | sed 's/^\([^	]*	[^:]*\):.*/\1/')
    expected=$(printf '%s\n' "$lines" | tr '|' '\n')
    [ "$out" = "$expected" ] || fail "--check-file '$text': printed
$out
expected
$expected"
    "$zvl" --check-file "$f" "$work/answers.txt" >/dev/null 2>&1
    got=$?
    [ $got -eq "$code" ] || fail "--check-file '$text': exit $got, expected $code"
done <<'TABLE'
Иванов\t¬x1¬x3 ∨ ¬x2x3 ∨ x1x2\r\n\nПетрова\t¬x1¬x3 ∨ ¬x2x3\nСидоров\t(x1 ∨ ¬x2 ∨ ¬x3)(¬x1 ∨ x2 ∨ x3)\n|1|Иванов	ВЕРНО|Петрова	НЕ РАВНА|Сидоров	ВЕРНО|Ответов: 3; НЕ РАВНА: 1, ВЕРНО: 2|Итого: верно 2 из 3
Иванов\t¬x1¬x3 ∨ ¬x2x3 ∨ x1x2\nСидоров\t(x1 ∨ ¬x2 ∨ ¬x3)(¬x1 ∨ x2 ∨ x3)|0|Иванов	ВЕРНО|Сидоров	ВЕРНО|Ответов: 2; ВЕРНО: 2|Итого: верно 2 из 2
# группа 101\nФамилия\tОтвет\n\n  # ещё комментарий\nИванов\tx1x2 ∨ ¬x1¬x3 ∨ ¬x2x3\n|0|Строка 2 — заголовок, не ответ: Фамилия	Ответ|Иванов	ВЕРНО|Ответов: 1; ВЕРНО: 1|Итого: верно 1 из 1
a\tx1 ∨\nb без табуляции\nc\tx1x2 ∨ ¬x1¬x3 ∨ ¬x2x3\n|1|a	ОШИБКА ЗАПИСИ|строка 2	ОШИБКА ЗАПИСИ|c	ВЕРНО|Ответов: 3; ВЕРНО: 1, ОШИБКА ЗАПИСИ: 2|Итого: верно 1 из 3
Имя\tОтвет\nИмя\tОтвет\n|1|Строка 1 — заголовок, не ответ: Имя	Ответ|Имя	ОШИБКА ЗАПИСИ|Ответов: 1; ВЕРНО: 0, ОШИБКА ЗАПИСИ: 1|Итого: верно 0 из 1
# только комментарий\n|2|
Иванов;¬x1¬x3 ∨ ¬x2x3 ∨ x1x2\nПетрова;¬x1¬x3 ∨ ¬x2x3\n|1|Иванов	ВЕРНО|Петрова	НЕ РАВНА|Ответов: 2; НЕ РАВНА: 1, ВЕРНО: 1|Итого: верно 1 из 2
"Иванов, И.",x1x2 ∨ ¬x1¬x3 ∨ ¬x2x3\n"Петрова ""Аня""",¬x1¬x3\n|1|Иванов, И.	ВЕРНО|Петрова "Аня"	НЕ РАВНА|Ответов: 2; НЕ РАВНА: 1, ВЕРНО: 1|Итого: верно 1 из 2
Иванов Иван  x1x2 ∨ ¬x1¬x3 ∨ ¬x2x3\nПетрова А. В. ¬x1¬x3 ∨ ¬x2x3 ∨ x1x2\nx1x2 ∨ ¬x1¬x3\n|1|Иванов Иван	ВЕРНО|Петрова А. В.	ВЕРНО|строка 3	НЕ РАВНА|Ответов: 3; НЕ РАВНА: 1, ВЕРНО: 2|Итого: верно 2 из 3
Иванов\tx1x2 ∨ ¬x1¬x3 ∨ ¬x2x3\nСидоров\n|1|Иванов	ВЕРНО|Сидоров	ОШИБКА ЗАПИСИ|Ответов: 2; ВЕРНО: 1, ОШИБКА ЗАПИСИ: 1|Итого: верно 1 из 2
Фамилия\tОтвет\n|2|Строка 1 — заголовок, не ответ: Фамилия	Ответ
TABLE
# A spreadsheet's file in Windows-1251 with «;»: the names as they are, the encoding said once
# on standard error; a file in no encoding it could be is refused at its first odd byte.
printf "Фамилия;Ответ\nЁлкина Жанна;x1x2 + x1'x3' + x2'x3\n" | iconv -f UTF-8 -t CP1251 >"$work/cp1251.csv"
out=$("$zvl" --check-file "$f" "$work/cp1251.csv" 2>"$work/err"); code=$?
[ $code -eq 0 ] && printf '%s\n' "$out" | grep -q "^Ёлкина Жанна	ВЕРНО" || fail "--check-file CP1251: exit $code: $out"
grep -qxF "zvl: --check-file: файл «$work/cp1251.csv» прочитан в кодировке Windows-1251" "$work/err" || fail "CP1251 not said: $(cat "$work/err")"
printf 'Иванов\tx1\n' | iconv -f UTF-8 -t KOI8-R >"$work/koi8.txt"
"$zvl" --check-file "$f" "$work/koi8.txt" >"$work/out" 2>"$work/err"; code=$?
[ $code -eq 2 ] && [ ! -s "$work/out" ] && grep -qF "строка 1, позиция 1: байт 0xE9 — не UTF-8" "$work/err" || fail "--check-file KOI8-R: exit $code: $(cat "$work/err")"
# The read error keeps its evidence on the line.
printf 'a\tx1 ∨\n' >"$work/bad.txt"
"$zvl" --check-file "$f" "$work/bad.txt" | sed -n 1p | grep -q "^a	ОШИБКА ЗАПИСИ: позиция 5" || fail "--check-file: the read error's position"
# --output: the same verdicts as a table, as text, HTML and PDF.
printf 'Фамилия\tОтвет\nИванов\t¬x1¬x3 ∨ ¬x2x3 ∨ x1x2\nПетрова <б>\t¬x1¬x3 ∨ ¬x2x3\n' >"$work/class.txt"
for ext in txt html pdf; do
    "$zvl" --check-file "$f" "$work/class.txt" --output "$work/report.$ext" >"$work/printed"
    [ $? -eq 1 ] || fail "--check-file --output report.$ext: exit"
    grep -qxF "Итого: верно 1 из 2" "$work/printed" || fail "--check-file --output report.$ext: the score not printed"
    case $ext in
        txt) cp "$work/report.txt" "$work/report-text" ;;
        html) grep -q '<html lang="ru">' "$work/report.html" || fail "report.html: not a page"
              grep -q '<td>Петрова &lt;б&gt;</td><td>¬x1¬x3 ∨ ¬x2x3</td><td>НЕ РАВНА</td><td>на наборе 6 (110)' "$work/report.html" ||
                  fail "report.html: Петрова's row" ;;
        pdf) [ "$(head -c 4 "$work/report.pdf")" = "%PDF" ] || fail "report.pdf: not a PDF"
             if command -v pdftotext >/dev/null; then pdftotext -layout "$work/report.pdf" "$work/report-text"; fi ;;
    esac
    if [ -f "$work/report-text" ]; then
        grep -q "Студент[[:space:]]*Ответ[[:space:]]*Заключение[[:space:]]*Причина" "$work/report-text" || fail "report.$ext: no column heads"
        grep -q "Иванов[[:space:]]*¬x1¬x3 ∨ ¬x2x3 ∨ x1x2[[:space:]]*ВЕРНО[[:space:]]*это минимальная ДНФ" "$work/report-text" || fail "report.$ext: Иванов's row"
        grep -q "Петрова <б>[[:space:]]*¬x1¬x3 ∨ ¬x2x3[[:space:]]*НЕ РАВНА[[:space:]]*на наборе 6 (110)" "$work/report-text" || fail "report.$ext: Петрова's row"
        grep -q "Строка 1 — заголовок, не ответ" "$work/report-text" || fail "report.$ext: the heading not said"
        grep -q "Итого: верно 1 из 2" "$work/report-text" || fail "report.$ext: no score"
        rm -f "$work/report-text"
    fi
done
"$zvl" --check-file "$f" "$work/class.txt" --output "$work/report.doc" 2>/dev/null >/dev/null
[ $? -eq 2 ] || fail "--check-file --output report.doc: exit"
[ -e "$work/report.doc" ] && fail "--check-file: a report written with a suffix it does not know"
"$zvl" --check-file "$f" "$work/class.txt" --output 2>/dev/null >/dev/null
[ $? -eq 2 ] || fail "--check-file --output without a file: exit"
"$zvl" --check-file "$f" "$work/нет-такого.txt" 2>/dev/null; [ $? -eq 2 ] || fail "--check-file: a missing file"
"$zvl" --check-file "$work/good.txt" 2>/dev/null; [ $? -eq 2 ] || fail "--check-file without the function"

# --exercises: the same seed, the same sheet; another seed, another.
ex() { "$zvl" --exercises "$@"; }
ex 6 --vars 4 --dont-cares 2 --seed 7 --output "$work/a.html" || fail "--exercises html: exit $?"
ex 6 --vars 4 --seed 7 --dont-cares 2 --output "$work/b.html" || fail "--exercises html again: exit $?"
cmp -s "$work/a.html" "$work/b.html" || fail "--exercises: the same seed gave another HTML"
grep -q '<html lang="ru">' "$work/a.html" || fail "--exercises html: not a page"
grep -q 'class="key"' "$work/a.html" || fail "--exercises html: no key heading"
[ "$(grep -o '<table' "$work/a.html" | wc -l)" -eq 6 ] || fail "--exercises html: not six truth tables"
grep -q 'Фамилия, имя: _' "$work/a.html" || fail "--exercises html: no line for the name"
grep -q 'f(x₁, x₂, x₃, x₄) = Σ(' "$work/a.html" || fail "--exercises html: no function as a course writes it"
ex 6 --vars 4 --dont-cares 2 --seed 7 --output "$work/a.txt" || fail "--exercises txt: exit $?"
ex 6 --vars 4 --dont-cares 2 --seed 7 --output "$work/b.txt" || fail "--exercises txt again: exit $?"
cmp -s "$work/a.txt" "$work/b.txt" || fail "--exercises: the same seed gave another text"
ex 6 --vars 4 --dont-cares 2 --seed 8 --output "$work/c.txt"
cmp -s "$work/a.txt" "$work/c.txt" && fail "--exercises: another seed gave the same text"
[ "$(grep -c '^[1-6]\. f(x1, x2, x3, x4) = Σ(.*), d(' "$work/a.txt")" -eq 6 ] || fail "--exercises txt: not six exercises"
[ "$(grep -c '^[1-6]\. 4: .*; d: ' "$work/a.txt")" -eq 6 ] || fail "--exercises txt: not six keys in the input syntax"
ex 2 --vars 3 --seed 1 --output "$work/a.pdf" || fail "--exercises pdf: exit $?"
[ "$(head -c 4 "$work/a.pdf")" = "%PDF" ] || fail "--exercises pdf: not a PDF"
[ "$(grep -ac '/Type */Page\b' "$work/a.pdf")" -ge 2 ] || fail "--exercises pdf: the key is not on a page of its own"

# Every minimal DNF and CNF of a key passes --check: a single one and each of a list.
ex 8 --vars 5 --seed 3 --output "$work/five.txt" || fail "--exercises 5 variables: exit $?"
checked=0
listed=0
for sheet in "$work/a.txt" "$work/five.txt"; do
    # The key: "N. function", then its lines; a single form's cost follows " — ".
    sed -n '/^Ответы/,$p' "$sheet" >"$work/key"
    while IFS= read -r line; do
        form=
        case "$line" in
            [0-9]*". "*) func=${line#*. } ;;
            "Минимальная ДНФ: "* | "Минимальная КНФ: "*)
                form=${line#*: }
                form=${form%% — *} ;;
            "Минимальных "*) listed=$((listed + 1)) ;;
            "  "[0-9]*") "*) form=${line#*) } ;;
        esac
        if [ -n "$form" ]; then
            out=$("$zvl" --check "$func" "$form")
            [ $? -eq 0 ] || fail "key of '$func': --check '$form': $out"
            checked=$((checked + 1))
        fi
    done <"$work/key"
done
[ $checked -eq 75 ] || fail "key answers checked: $checked, expected 75"
[ $listed -eq 21 ] || fail "keys with several minimal forms: $listed, expected 21"
# The PDF's key says what the text's does: the same counts of minimal and dead-end forms.
if command -v pdftotext >/dev/null; then
    ex 4 --vars 5 --seed 3 --output "$work/five.pdf" || fail "--exercises pdf 5 variables: exit $?"
    ex 4 --vars 5 --seed 3 --output "$work/five.txt" || fail "--exercises txt 5 variables: exit $?"
    counts() { grep -o 'Минимальн[ыа][ях] [ДК]НФ: [0-9]*\( (литералов: [0-9]*)\)\?\|Тупиковых [ДК]НФ: [0-9]*' "$1"; }
    pdftotext "$work/five.pdf" "$work/five-pdf.txt"
    counts "$work/five.txt" >"$work/counts-txt"
    counts "$work/five-pdf.txt" >"$work/counts-pdf"
    [ "$(wc -l <"$work/counts-txt")" -eq 16 ] || fail "five.txt: not 16 key lines with counts"
    cmp -s "$work/counts-txt" "$work/counts-pdf" || fail "the PDF's key differs from the text's: $(diff "$work/counts-txt" "$work/counts-pdf")"
else
    echo "pdftotext is missing: the PDF's key is not compared (scripts/install-deps.sh installs it)"
    status=1
fi

# Made to order: --unique gives one minimal form a side, each passing --check; --literals
# keeps the minimal DNF's literals in range; three variants, each with its own key; the same
# command, the same bytes (text, HTML, PDF).
ex 4 --vars 4 --unique --literals 7-9 --seed 5 --output "$work/u.txt" || fail "--unique --literals: exit $?"
[ "$(grep -c '^Минимальных' "$work/u.txt")" -eq 0 ] || fail "--unique: a key with several minimal forms"
[ "$(grep -c '^Минимальная [ДК]НФ: ' "$work/u.txt")" -eq 8 ] || fail "--unique: not one minimal DNF and CNF each"
sed -n '/^Ответы/,$p' "$work/u.txt" | while IFS= read -r line; do
    case "$line" in
        [0-9]*". "*) func=${line#*. } ;;
        "Минимальная ДНФ: "*)
            form=${line#*: }; form=${form%% — *}
            lits=${line##*литералов: }
            [ "$lits" -ge 7 ] && [ "$lits" -le 9 ] || echo "FAIL: --literals 7-9: $lits in $func"
            "$zvl" --check "$func" "$form" >/dev/null || echo "FAIL: --unique key of $func: $form" ;;
    esac
done >"$work/unique-fails"
[ -s "$work/unique-fails" ] && fail "$(cat "$work/unique-fails")"
for ext in txt html pdf; do
    ex 3 --vars 4 --variants 3 --title "Контрольная работа" --seed 11 --output "$work/v1.$ext" || fail "--variants $ext: exit $?"
    ex 3 --vars 4 --variants 3 --title "Контрольная работа" --seed 11 --output "$work/v2.$ext" || fail "--variants $ext again"
    cmp -s "$work/v1.$ext" "$work/v2.$ext" || fail "--variants: the same command wrote another $ext"
done
[ "$(grep -c '^Контрольная работа$' "$work/v1.txt")" -eq 3 ] || fail "--variants: not three sheets with the title"
[ "$(grep -c '^Фамилия, имя: _.*Группа: _' "$work/v1.txt")" -eq 3 ] || fail "--variants: not three name lines"
for v in 1 2 3; do
    grep -q "^Ответы, вариант $v (--seed 11):$" "$work/v1.txt" || fail "--variants: no key of variant $v"
    # Variant v's exercises, in order, are the functions its key states.
    sheet=$(sed -n "/^Вариант $v\$/,/^\$/p" "$work/v1.txt" | grep -c '^[1-3]\. f(')
    [ "$sheet" -eq 3 ] || fail "--variants: variant $v has $sheet exercises"
done
if command -v pdfinfo >/dev/null; then
    pages=$(pdfinfo "$work/v1.pdf" | sed -n 's/^Pages: *//p')
    [ "$pages" -ge 6 ] || fail "--variants 3: $pages pages, a sheet and a key each need six"
    # Each variant's page and each key's page begins with its own heading.
    for v in 1 2 3; do
        found=0
        p=1
        while [ $p -le "$pages" ]; do
            pdftotext -f $p -l $p "$work/v1.pdf" - | grep -q "^Вариант $v\$" && found=$((found + 1))
            pdftotext -f $p -l $p "$work/v1.pdf" - | head -3 | grep -q "^Ответы, вариант $v\$" && found=$((found + 1))
            p=$((p + 1))
        done
        [ $found -eq 2 ] || fail "--variants pdf: variant $v found $found times on its pages"
    done
fi
# Constraints that cannot be met: one line, exit 2, no file (an old file stays as it was).
echo "old" >"$work/keep.txt"
for args in "2 --vars 4 --literals 1-1" "2 --vars 2" "2 --vars 4 --literals 40-50" "2 --vars 4 --literals 9-5" \
            "2 --vars 4 --literals x" "50 --vars 4 --variants 5" "2 --vars 4 --variants 0" "2 --vars 4 --title"; do
    # shellcheck disable=SC2086
    "$zvl" --exercises $args --output "$work/keep.txt" 2>"$work/err" >/dev/null
    code=$?
    [ $code -eq 2 ] || fail "--exercises $args: exit $code"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "--exercises $args: not one line on standard error"
    [ "$(cat "$work/keep.txt")" = old ] || fail "--exercises $args: the file was changed"
done
"$zvl" --exercises 2 --vars 4 --literals 1-1 --output "$work/none.txt" 2>"$work/err"
grep -q "^zvl: --exercises: не удалось подобрать функцию, которую стоит решать, для упражнения 1 за 1000 попыток" "$work/err" ||
    fail "--literals 1-1: the reason not said: $(cat "$work/err")"
[ -e "$work/none.txt" ] && fail "--literals 1-1: a file was written"
ex 4 --vars 3 --any-function --seed 2 --output "$work/any.txt" || fail "--any-function: exit $?"
# Any function means any: the constant 0 and a function of two variables with one dead-end form.
ex 1 --vars 2 --ones 0 --any-function --seed 3 >"$work/zero.txt" || fail "--ones 0 --any-function: exit $?"
grep -q "^1\. f(x1, x2) = Σ()$" "$work/zero.txt" || fail "--ones 0 --any-function: not the constant 0"
ex 5 --vars 2 --any-function --seed 3 >/dev/null || fail "--exercises 5 --vars 2 --any-function: exit $?"

# Options that cannot work: one line on standard error, exit 2; a file that cannot be written: 1.
for args in "0 --vars 4 --output $work/x.txt" "3 --vars 9 --output $work/x.txt" "3 --vars 9" \
            "3 --output $work/x.txt" "3 --vars 4 --output $work/x.doc" "3 --vars 3 --ones 8 --output $work/x.txt" \
            "3 --vars 4 --colour 2 --output $work/x.txt" "3 --vars 4 --seed -1 --output $work/x.txt"; do
    # shellcheck disable=SC2086
    "$zvl" --exercises $args 2>"$work/err" >/dev/null
    code=$?
    [ $code -eq 2 ] || fail "--exercises $args: exit $code"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "--exercises $args: not one line on standard error"
done
[ -e "$work/x.txt" ] && fail "--exercises: a file written for bad options"
"$zvl" --exercises 2 --vars 3 --output "$work/нет/такой/папки.txt" 2>/dev/null
[ $? -eq 1 ] || fail "--exercises: an unwritable file"

[ $status -eq 0 ] && echo "check and exercises: ok"
# A formula as the function.
out=$("$zvl" --check "(x1 → x2) ⊕ x3" "¬x1¬x3 ∨ x2¬x3 ∨ x1¬x2x3") || fail "formula --check: exit $?"
case "$out" in ВЕРНО*) ;; *) fail "formula --check: $out" ;; esac
"$zvl" --check "(x1 → x2) ⊕ x3" "x1 ∨ x2" >/dev/null; [ $? -eq 1 ] || fail "formula --check of a wrong answer"

exit $status
